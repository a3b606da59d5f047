// The new-award panel, the awards room's buttons and entries, and the award
// manager's queue of announcements, over the award views' test world.

#include "award_views_world.h"

using namespace Engine;
using namespace ui_test;
using namespace AwardViewsTest;

namespace
{

Int s_panel_closed = 0;
void onPanelClosed(cView*)
{
    ++s_panel_closed;
}

class AwardPanel : public AwardViews
{
protected:
    void SetUp() override
    {
        AwardViews::SetUp();
        s_panel_closed = 0;
        m_panel = new cAwardInfoPanel(getAwardManager());
        m_views.push_back(m_panel);
    }
    // A queued award's view: under the panel, hidden and disabled.
    cAward* awardView(eAward _award)
    {
        auto* award = new cAward(m_panel, _award);
        award->hide();
        award->disable();
        return award;
    }

    cAwardInfoPanel* m_panel = nullptr;
};

TEST_F(AwardPanel, ShowsNothingUntilAnAwardAndThenOnlyTheLastOne)
try
{
    EXPECT_FALSE(m_panel->isVisible());
    EXPECT_EQ(m_panel->getAwardEffect()->getPosition(), Vector2(300, 200)) << "at the icon";
    cAward* first = awardView(AWARD02_X_DRINKS_DONE);
    m_panel->showAward(first);
    cAward* second = awardView(AWARD01_X_CLIENTS_SERVICED);
    m_panel->showAward(second);
    EXPECT_TRUE(m_panel->isVisible());
    EXPECT_EQ(m_panel->getShownAward(), second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(m_panel->getAwardName()->getText(), u"Good Host");
    EXPECT_EQ(m_panel->getInfoText()->getText(), u"Serve 20 happy clients.");
    EXPECT_EQ(m_panel->getAwardIcon()->getPictureName(), "awards/medal.png");
    EXPECT_EQ(m_panel->getAwardIcon()->getSize(), Vector2(96, 96)) << "the award's size";
    EXPECT_TRUE(m_panel->getAwardEffect()->isVisible());
    EXPECT_FALSE(m_panel->isClosing());
    run(0.3f);
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

// OK fades the panel out and tells the manager once the fade has ended, once
// however often it is pressed meanwhile; Escape and Enter are OK while the
// panel is shown and enabled, and nothing after.
TEST_F(AwardPanel, OkTellsTheManagerOnceAfterTheFadeOut)
try
{
    struct sCase
    {
        const char* name;
        std::uint8_t key;
    };
    const sCase cases[] = {{"click", 0}, {"Escape", 1}, {"Enter", 28}};
    for (const sCase& c : cases)
    {
        s_panel_closed = 0;
        getAwardManager()->setOnPanelClosed(&onPanelClosed, nullptr);
        m_panel->showAward(awardView(AWARD01_X_CLIENTS_SERVICED));
        run(0.3f);
        if (c.key == 0)
            cAwardInfoPanel::s_onOkBtn(m_panel->getOkButton());
        else
        {
            m_script->strokeKey(c.key);
            step();
        }
        EXPECT_TRUE(m_panel->isClosing()) << c.name;
        EXPECT_FALSE(m_panel->getAwardEffect()->isVisible()) << c.name;
        cAwardInfoPanel::s_onOkBtn(m_panel->getOkButton());
        m_script->strokeKey(28);
        step();
        EXPECT_EQ(s_panel_closed, 0) << c.name << ": not before the fade-out ends";
        run(0.3f);
        EXPECT_FALSE(m_panel->isVisible()) << c.name;
        EXPECT_EQ(s_panel_closed, 1) << c.name;
        m_script->strokeKey(1);
        step();
        EXPECT_EQ(s_panel_closed, 1) << c.name << ": the keys are let go";
    }
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

// Another screen over the panel disables it: Escape is let go until the
// panel is enabled again.
TEST_F(AwardPanel, TheKeysActOnlyWhileThePanelIsEnabled)
try
{
    m_panel->showAward(awardView(AWARD01_X_CLIENTS_SERVICED));
    run(0.3f);
    m_panel->disable();
    m_script->strokeKey(1);
    step();
    EXPECT_FALSE(m_panel->isClosing());
    m_panel->enable();
    showFrame();
    m_script->strokeKey(1);
    step();
    EXPECT_TRUE(m_panel->isClosing());
    run(0.3f);
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

// The panel comes over screens it knows nothing of: while it is shown a
// button lying under its OK takes no click and Escape bound by another view
// does not reach it; once the panel has gone, both do again.
TEST_F(AwardPanel, WhileShownItHoldsThePointerAndTheKeys)
try
{
    static int s_clicks_under = 0;
    static int s_escapes_elsewhere = 0;
    s_clicks_under = 0;
    s_escapes_elsewhere = 0;
    auto* under = new cButtonPrototype(nullptr);
    m_views.push_back(under);
    under->setPosition(m_panel->getOkButton()->getPosition());
    under->setSize(Vector2(120.0f, 60.0f));
    under->setClickCallback([](cButtonPrototype*) { ++s_clicks_under; });
    under->show();
    under->enable();
    auto* elsewhere = new cView(nullptr);
    m_views.push_back(elsewhere);
    m_input->bind(
        1, [](cView*) { ++s_escapes_elsewhere; }, elsewhere);
    const auto clickOk = [this]
    {
        cursor = m_panel->getOkButton()->getPosition();
        m_script->moveMouse(1, 1);
        step();
        m_script->pressButton(0);
        step();
        m_script->releaseButton(0);
        step();
    };

    m_panel->showAward(awardView(AWARD01_X_CLIENTS_SERVICED));
    run(0.3f);
    showFrame();
    m_script->strokeKey(1);
    step();
    EXPECT_TRUE(m_panel->isClosing()) << "Escape is the panel's OK";
    EXPECT_EQ(s_escapes_elsewhere, 0) << "Escape also reached a view under the panel";
    run(0.3f);

    m_panel->showAward(awardView(AWARD02_X_DRINKS_DONE));
    run(0.3f);
    clickOk();
    EXPECT_TRUE(m_panel->isClosing()) << "the click is OK's";
    EXPECT_EQ(s_clicks_under, 0) << "the click on OK also pressed the button under it";
    run(0.3f);
    ASSERT_FALSE(m_panel->isVisible());

    clickOk();
    EXPECT_EQ(s_clicks_under, 1) << "the button under it is let go with the panel";
    m_script->strokeKey(1);
    step();
    EXPECT_EQ(s_escapes_elsewhere, 1);
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

// The room opens once the panel has faded out; leaving it brings the panel
// back with the same award and without the burst.
TEST_F(AwardPanel, TheRoomButtonComesBackToThePanel)
try
{
    getAwardManager()->setOnPanelClosed(&onPanelClosed, nullptr);
    cAward* award = awardView(AWARD01_X_CLIENTS_SERVICED);
    m_panel->showAward(award);
    run(0.3f);
    cAwardInfoPanel::s_onShowAwardsRoomBtn(m_panel->getRoomButton());
    EXPECT_TRUE(m_panel->isClosing());
    EXPECT_EQ(getAwards(), nullptr) << "not before the fade-out ends";
    run(0.3f);
    ASSERT_NE(getAwards(), nullptr);
    EXPECT_EQ(getAwardManager()->getPanelState(), cAwardManager::PANEL_AWARDS_ROOM);
    EXPECT_FALSE(m_panel->isVisible());
    run(0.3f);
    cAwards::onReturn(nullptr);
    EXPECT_TRUE(m_panel->isVisible());
    EXPECT_EQ(m_panel->getShownAward(), award);
    EXPECT_FALSE(m_panel->getAwardEffect()->isVisible());
    run(0.3f);
    cAwardInfoPanel::s_onOkBtn(m_panel->getOkButton());
    run(0.3f);
    EXPECT_EQ(s_panel_closed, 1);
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

}  // namespace

namespace
{

// In the room a hovered obtained award gets the tip and the effect, and
// leaving it takes both away; Escape is Return while the room is up, Enter
// nothing.
TEST_F(AwardViews, TheRoomsButtonsBringTheTipAndTheEffect)
try
{
    s_room_calls = 0;
    cAwardManager::setAwardObtained(AWARD01_X_CLIENTS_SERVICED, true);
    getAwardManager()->showAwardsRoom(&onRoomLeft, nullptr);
    cAwards* room = getAwards();
    run(0.3f);
    cAwardButton* obtained = room->getAwardButton(0);
    cAwardButton* greyed = room->getAwardButton(1);
    ASSERT_TRUE(obtained->isObtained());
    obtained->hovered();
    EXPECT_EQ(room->getAwardTip()->getAwardButton(), obtained);
    EXPECT_TRUE(obtained->getAdditive()->isVisible());
    ASSERT_NE(room->getBtnPyro(), nullptr);
    obtained->unhovered();
    EXPECT_EQ(room->getBtnPyro(), nullptr);
    EXPECT_FALSE(obtained->getAdditive()->isVisible());
    EXPECT_LT(room->getAwardTip()->getFade(), 0.0f);

    greyed->hovered();
    EXPECT_EQ(room->getAwardTip()->getNextAwardButton(), greyed);
    EXPECT_EQ(room->getBtnPyro(), nullptr) << "no effect for an award not obtained";
    EXPECT_EQ(greyed->getPicture(), greyed->getDisabledTexture());
    greyed->unhovered();

    m_script->strokeKey(28);
    step();
    EXPECT_EQ(s_room_calls, 0) << "Enter";
    m_script->strokeKey(1);
    step();
    EXPECT_EQ(s_room_calls, 1) << "Escape";
    run(0.3f);
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

}  // namespace

namespace
{

// A layout with fewer entries than award types leaves the missing buttons out
// and opens all the same; one with more keeps 19 buttons.
class RoomOfEntries : public AwardViews, public ::testing::WithParamInterface<Int>
{
protected:
    void beforeStart() override
    {
        AwardViews::beforeStart();
        std::string text =
            "<AwardsRoom ShowTime=\"0.2\" HideTime=\"0.2\" Visible=\"0\" Enable=\"1\">"
            "<AwardPyro pyro_file=\"Effects/sparkle.pyro\"/><Awards>";
        for (Int i = 0; i < GetParam(); ++i)
            text +=
                "<Award><Button Visible=\"1\" Enable=\"1\" Picture=\"Awards/medal.png\" "
                "size=\"32 32\"/></Award>";
        world.writeData("Awards/Awards.xml", text + "</Awards></AwardsRoom>");
    }
};

TEST_P(RoomOfEntries, KeepsAButtonForEachEntryUpToNineteen)
try
{
    const Int entries = GetParam();
    cAwardManager::setAwardObtained(AWARD20_STAR5, true);
    getAwardManager()->showAwardsRoom(&onRoomLeft, nullptr);
    cAwards* room = getAwards();
    ASSERT_NE(room, nullptr);
    for (Int i = 0; i < kAwardsCount; ++i)
        EXPECT_EQ(room->getAwardButton(i) != nullptr, i < entries) << i;
    if (entries > kAwardsCount)
    {
        EXPECT_TRUE(room->getAwardButton(AWARD20_STAR5)->isObtained());
    }
    run(0.3f);
    cAwards::onReturn(nullptr);
    run(0.3f);
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

INSTANTIATE_TEST_SUITE_P(FewAndMany, RoomOfEntries, ::testing::Values(5, 25));

}  // namespace

namespace
{

Int s_closings = 0;
cView* s_closing_arg = nullptr;
void onAnnouncementsOver(cView* _arg)
{
    ++s_closings;
    s_closing_arg = _arg;
}

using AwardQueue = AwardViews;

// A grant queues one hidden, disabled view under the current panel; a second
// grant of the same award, one obtained in an earlier game and a star queue
// nothing; a counter queues at its Need and not after.
TEST_F(AwardQueue, AGrantQueuesOneViewAndAStarNone)
try
{
    cAwardManager& manager = *getAwardManager();
    const std::string text = "<R><Awards><A Need=\"5\"/></Awards></R>";
    cXML needs(text.data(), int(text.size()));
    manager.loadXML(&needs);
    setAwardCounter(AWARD01_X_CLIENTS_SERVICED, 4);
    addAwardCounter(AWARD01_X_CLIENTS_SERVICED, 1);
    ASSERT_EQ(manager.getNewAwards().size(), 1u);
    const cAward* view = manager.getNewAwards().front();
    EXPECT_EQ(view->getAwardType(), AWARD01_X_CLIENTS_SERVICED);
    EXPECT_EQ(view->getParent(), manager.getAwardInfoPanel());
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(view->isEnabled());
    EXPECT_FALSE(manager.getAwardInfoPanel()->isVisible()) << "nothing announced yet";

    addAwardCounter(AWARD01_X_CLIENTS_SERVICED, 1);
    cAwardManager::setAward(AWARD01_X_CLIENTS_SERVICED);
    cAwardManager::setAwardObtained(AWARD13_FRIDAY_13, true);
    cAwardManager::setAward(AWARD13_FRIDAY_13);
    cAwardManager::setAward(AWARD16_STAR1);
    EXPECT_TRUE(cAwardManager::isAwardObtained(AWARD16_STAR1));
    EXPECT_EQ(manager.getNewAwards().size(), 1u);
    EXPECT_EQ(manager.getPanelState(), cAwardManager::PANEL_NONE);
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

// Two awards of one frame: each in a new panel of its own, the second after
// the first's OK has faded it out; after the second the state is back to
// nothing and the handler has run once with its argument. Without a handler
// only the state changes.
TEST_F(AwardQueue, TwoGrantsAreAnnouncedInTurnAndTheHandlerRunsOnce)
try
{
    const std::string catalogue =
        "<GameSounds><Sounds><s id=\"fanfare_bonus\" "
        "path=\"Sounds/click.ogg\"/></Sounds></GameSounds>";
    cXML catalogue_doc(catalogue.data(), int(catalogue.size()));
    const std::unique_ptr<cGameSounds> sounds = std::make_unique<cGameSounds>(&catalogue_doc);
    // Recorded from here: the catalogue loads without a sound service.
    startSounds();
    ASSERT_EQ(getGameConfig().music_fade_time, 3.5f);
    const Float music_fade_time = 3.5f;
    for (const Bool with_handler : {true, false})
    {
        SCOPED_TRACE(with_handler ? "with a handler" : "without");
        s_closings = 0;
        s_closing_arg = nullptr;
        cProfile::clearProperties();
        cAwardManager& manager = *getAwardManager();
        auto* opener = new cPicture(nullptr);
        m_views.push_back(opener);
        if (with_handler)
            manager.setOnPanelClosed(&onAnnouncementsOver, opener);
        cAwardManager::setAward(AWARD02_X_DRINKS_DONE);
        cAwardManager::setAward(AWARD01_X_CLIENTS_SERVICED);
        m_sounds->played.clear();
        ASSERT_TRUE(manager.tryShowAwardPanel());
        EXPECT_EQ(m_sounds->played, std::vector<std::string>{"sounds/click.ogg"}) << "the fanfare";
        EXPECT_EQ(sounds->getGameMusicFadeTime(), music_fade_time) << "the music silenced";
        EXPECT_EQ(manager.getPanelState(), cAwardManager::PANEL_NEW_AWARD);
        cAwardInfoPanel* first = manager.getAwardInfoPanel();
        ASSERT_NE(first->getShownAward(), nullptr);
        EXPECT_EQ(first->getShownAward()->getAwardType(), AWARD02_X_DRINKS_DONE);
        ASSERT_EQ(manager.getNewAwards().size(), 1u);
        EXPECT_EQ(manager.getNewAwards().front()->getParent(), first) << "moved to the new panel";
        run(0.3f);
        EXPECT_TRUE(first->isVisible());

        cAwardInfoPanel::s_onOkBtn(first->getOkButton());
        run(0.3f);
        cAwardInfoPanel* second = manager.getAwardInfoPanel();
        ASSERT_NE(second, first);
        ASSERT_NE(second->getShownAward(), nullptr);
        EXPECT_EQ(second->getShownAward()->getAwardType(), AWARD01_X_CLIENTS_SERVICED);
        EXPECT_TRUE(manager.getNewAwards().empty());
        EXPECT_EQ(manager.getPanelState(), cAwardManager::PANEL_NEW_AWARD);
        EXPECT_EQ(m_sounds->played.size(), 2u) << "a fanfare of its own";
        EXPECT_EQ(s_closings, 0) << "the handler waits for the last award";

        cAwardInfoPanel::s_onOkBtn(second->getOkButton());
        run(0.3f);
        EXPECT_EQ(manager.getPanelState(), cAwardManager::PANEL_NONE);
        EXPECT_EQ(m_sounds->played.size(), 2u);
        EXPECT_EQ(s_closings, with_handler ? 1 : 0);
        EXPECT_EQ(s_closing_arg, with_handler ? opener : nullptr);
        EXPECT_FALSE(manager.tryShowAwardPanel());
        EXPECT_EQ(s_closings, with_handler ? 1 : 0);
    }
    destroyGameConfig();
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

// The awards never announced and the current panel go with their manager
// (the panel would call a manager that is gone); the next profile's manager
// starts with an empty queue and copies the profile's flags.
TEST_F(AwardQueue, ADestroyedManagerDiscardsItsQueueAndItsPanel)
try
{
    cScavenger::freeAll();
    const std::size_t live = UI::allViews().size();
    delete getAwardManager();
    cScavenger::freeAll();
    const std::size_t manager_alone = live - UI::allViews().size();

    new cAwardManager();
    cAwardManager::setAward(AWARD01_X_CLIENTS_SERVICED);
    cAwardManager::setAward(AWARD02_X_DRINKS_DONE);
    ASSERT_EQ(getAwardManager()->getNewAwards().size(), 2u);
    delete getAwardManager();
    EXPECT_EQ(getAwardManager(), nullptr);
    cScavenger::freeAll();
    EXPECT_EQ(UI::allViews().size(), live - manager_alone) << "no view of the manager left";

    new cAwardManager();
    EXPECT_FALSE(getAwardManager()->hasNewAwards());
    EXPECT_TRUE(cAwardManager::isAwardObtained(AWARD02_X_DRINKS_DONE));
    EXPECT_THROW(cAwardManager(), const char*) << "one manager at a time";
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

}  // namespace
