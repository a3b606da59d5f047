// The award button and the awards room's tooltip over the engine's services
// on the Null device (an 800 x 600 screen), stepped by a manual clock: the
// button's pictures per state and event, the tooltip's progress line, its
// place beside the button and its fades in real time.

#include "award_views_world.h"

using namespace Engine;
using namespace ui_test;
using namespace AwardViewsTest;

namespace
{

const std::string kEntry = R"(<Award><TipText>Serve clients</TipText>
  <Button Visible="1" Enable="1" Picture="Awards/medal.png" texture_disabled="Awards/medal_grey.png"
          progress_type="1" position="100 100" size="64 64">
    <Additive Visible="1" Picture="Awards/medal.png" size="70 70"/>
  </Button></Award>)";

TEST_F(AwardViews, ANotObtainedAwardKeepsItsDisabledPictureThroughEveryEvent)
{
    cAwardButton* btn = button(AWARD01_X_CLIENTS_SERVICED, kEntry);
    ASSERT_NE(btn->getNormalTexture(), nullptr);
    ASSERT_NE(btn->getDisabledTexture(), btn->getNormalTexture());
    EXPECT_EQ(btn->getTipText(), u"Serve clients");
    EXPECT_EQ(btn->getProgressType(), 1);
    EXPECT_FALSE(btn->getAdditive()->isVisible());

    btn->hide();
    btn->setObtained(false);
    EXPECT_TRUE(btn->isVisible()) << "setObtained shows the button";
    struct sEvent
    {
        const char* name;
        void (*run)(cAwardButton*);
    };
    const sEvent events[] = {
        {"setObtained", [](cAwardButton* _b) { _b->setObtained(false); }},
        {"enabled", [](cAwardButton* _b) { _b->enabled(); }},
        {"disabled", [](cAwardButton* _b) { _b->disabled(); }},
        {"hovered", [](cAwardButton* _b) { _b->hovered(); }},
        {"unhovered", [](cAwardButton* _b) { _b->unhovered(); }},
    };
    for (const sEvent& event : events)
    {
        event.run(btn);
        EXPECT_EQ(btn->getPicture(), btn->getDisabledTexture()) << event.name;
        EXPECT_EQ(btn->getFlags() & 0x20u, 0u) << event.name;
    }
    btn->setObtained(true);
    EXPECT_EQ(btn->getPicture(), btn->getNormalTexture());
    EXPECT_EQ(btn->getFlags() & 0x20u, 0x20u);
}

TEST_F(AwardViews, WithoutADisabledPictureOnlyTheFilteringChanges)
{
    cAwardButton* btn = button(AWARD05_X_GARBAGE_BAGS_CLEANED,
                               R"(<Award><Button Visible="1" Enable="1" Picture="Awards/medal.png"
                                   size="64 64"/></Award>)");
    btn->setObtained(false);
    EXPECT_EQ(btn->getPicture(), btn->getNormalTexture());
    EXPECT_EQ(btn->getFlags() & 0x20u, 0u);
    btn->setObtained(true);
    EXPECT_EQ(btn->getPicture(), btn->getNormalTexture());
    EXPECT_EQ(btn->getFlags() & 0x20u, 0x20u);
    EXPECT_EQ(btn->getProgressType(), 0);
}

// A button not enabled along its ancestors gets only the base's hover: the
// hover state with the normal picture, and no highlight.
TEST_F(AwardViews, AHoverWhileNotAbsolutelyEnabledShowsNoHighlight)
{
    cAwardButton* btn = button(AWARD01_X_CLIENTS_SERVICED, kEntry);
    btn->setObtained(false);
    btn->disable();
    btn->hovered();
    EXPECT_FALSE(btn->getAdditive()->isVisible());
    btn->enable();
    btn->hovered();
    EXPECT_TRUE(btn->getAdditive()->isVisible());
    btn->unhovered();
    EXPECT_FALSE(btn->getAdditive()->isVisible());
}

TEST_F(AwardViews, TheProgressLineCountsOrTellsTheTimePlayed)
{
    struct sCase
    {
        Int type;
        UInt done;
        UInt of;
        const char16_t* line;
    };
    const sCase cases[] = {
        {1, 12, 50, u"12/50"},
        {3, 0, 1000, u"0/1000"},
        {2, 3590, 3600, u"00:00:10/01:00:00"},
        {2, 3600, 3600, u"00:00:00/01:00:00"},
        {2, 3589, 3599, u"00:10/59:59"},
        {2, 4000, 3600, u"00:00:00/01:00:00"},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(cAwardTip::progressLine(c.type, c.done, c.of), WString(c.line))
            << c.type << " " << c.done << "/" << c.of;
}

// Beside the point towards the middle of the screen; exactly at the middle
// counts as the left (upper) half.
TEST_F(AwardViews, TheTipStandsOnTheSideTowardsTheMiddle)
{
    cAwardTip* t = tip();
    struct sCase
    {
        Vector2 point;
        Vector2 at;
        Bool mirrored_x;
        Bool mirrored_y;
    };
    const sCase cases[] = {
        {{500, 200}, {390, 260}, true, false},
        {{400, 300}, {510, 360}, false, false},
        {{401, 301}, {291, 241}, true, true},
        {{100, 500}, {210, 440}, false, true},
    };
    for (const sCase& c : cases)
    {
        t->updatePos(c.point);
        EXPECT_EQ(t->getPosition().x, c.at.x) << c.point.x << " " << c.point.y;
        EXPECT_EQ(t->getPosition().y, c.at.y) << c.point.x << " " << c.point.y;
        EXPECT_EQ(t->getInverceX(), c.mirrored_x) << c.point.x;
        EXPECT_EQ(t->getInverceY(), c.mirrored_y) << c.point.y;
    }
}

TEST_F(AwardViews, ATipOverTheEdgeIsPlacedAgainTheNextFrame)
{
    cAwardTip* t = tip();
    t->setPosition(Vector2(750, 310));
    t->show();
    t->enable();
    step();
    EXPECT_EQ(t->getPosition().x, 650.0f);
    EXPECT_EQ(t->getPosition().y, 260.0f);
    EXPECT_TRUE(t->getInverceX());
    EXPECT_TRUE(t->getInverceY());
}

TEST_F(AwardViews, ATipLeftBeforeItsDelayNeverShows)
{
    cAwardTip* t = tip();
    t->enable();
    cAwardButton* a = button(AWARD01_X_CLIENTS_SERVICED, kEntry);
    a->setObtained(true);
    t->setShowing(a);
    EXPECT_TRUE(t->isVisible());
    run(0.3f);
    EXPECT_EQ(t->getAlpha(), 0.0f);
    t->setHiding(a);
    step();
    EXPECT_EQ(t->getAlpha(), 0.0f);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(t->getAwardButton(), nullptr);
    run(1.0f);
    EXPECT_EQ(t->getAlpha(), 0.0f);
}

// B hovered while A's tip is up: A's tip fades out wholly, then B's waits the
// whole delay and fades in, its text set only then.
TEST_F(AwardViews, ASecondButtonWaitsForTheFirstTipsWholeFadeOut)
{
    cAwardTip* t = tip();
    t->enable();
    cAwardButton* a = button(AWARD01_X_CLIENTS_SERVICED, kEntry);
    cAwardButton* b =
        button(AWARD02_X_DRINKS_DONE, "<Award><TipText>Make drinks</TipText></Award>");
    a->setObtained(true);
    b->setObtained(true);
    t->setShowing(a);
    run(0.8f);
    ASSERT_EQ(t->getAlpha(), 1.0f);
    // Moving from A to B: A's button lets go first.
    t->setHiding(a);
    t->setShowing(b);
    EXPECT_EQ(t->getNextAwardButton(), b);
    EXPECT_EQ(t->getText()->getText(), u"Serve clients");
    run(0.12f);
    EXPECT_GT(t->getAlpha(), 0.0f) << "still fading out";
    EXPECT_EQ(t->getAwardButton(), a);
    run(0.15f);
    EXPECT_EQ(t->getAwardButton(), b);
    EXPECT_EQ(t->getText()->getText(), u"Make drinks");
    run(0.45f);
    EXPECT_EQ(t->getAlpha(), 0.0f) << "the whole delay again";
    run(0.35f);
    EXPECT_EQ(t->getAlpha(), 1.0f);
}

// The fade runs on real time: at game speed 2 it still takes 0.25 s.
TEST_F(AwardViews, TheTipFadesInRealTime)
{
    cAwardTip* t = tip();
    t->enable();
    cAwardButton* a = button(AWARD01_X_CLIENTS_SERVICED, kEntry);
    a->setObtained(true);
    m_timer->setSpeed(2.0f);
    t->setShowing(a);
    run(0.5f + 0.12f);
    EXPECT_GT(t->getAlpha(), 0.3f);
    EXPECT_LT(t->getAlpha(), 0.7f);
    run(0.15f);
    EXPECT_EQ(t->getAlpha(), 1.0f);
}

// Pressed and released over it, an award button plays no click sound and
// takes no pressed look, whatever sounds its layout names; the hover sound
// plays as for any button.
TEST_F(AwardViews, AClickOnAnAwardButtonPlaysNothing)
try
{
    cAwardButton* btn = button(AWARD01_X_CLIENTS_SERVICED, R"(<Award>
      <Button Visible="1" Enable="1" Picture="Awards/medal.png" position="100 100" size="64 64">
        <Sounds Click="Sounds/click.ogg" Hover="Sounds/hover.ogg"/>
      </Button></Award>)");
    btn->setObtained(true);
    startSounds();
    cursor = Vector2(100.0f, 100.0f);
    m_script->moveMouse(1, 1);
    step();
    ASSERT_EQ(m_sounds->played, std::vector<std::string>{"sounds/hover.ogg"}) << "over it";
    const eButtonState hovered = btn->getState();
    for (const Bool sound_on_unclick : {false, true})
    {
        btn->setSoundOnUnclick(sound_on_unclick);
        m_script->pressButton(0);
        step();
        EXPECT_EQ(btn->getState(), hovered) << "no pressed look";
        m_script->releaseButton(0);
        step();
        EXPECT_EQ(m_sounds->played, std::vector<std::string>{"sounds/hover.ogg"})
            << "SoundOnUnclick " << sound_on_unclick;
    }
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

// A copy of a loaded tip has children of its own and behaves as the loaded
// one: the same delay, offsets and progress line, and it outlives it.
TEST_F(AwardViews, ACopiedTipShowsAsTheOriginal)
try
{
    const std::string text = "<R><Awards><A Need=\"50\"/></Awards></R>";
    cXML needs(text.data(), int(text.size()));
    getAwardManager()->loadXML(&needs);
    setAwardCounter(AWARD01_X_CLIENTS_SERVICED, 12);
    cAwardTip* original = tip();
    auto* copy = new cAwardTip(*original);
    m_views.insert(m_views.begin(), copy);
    EXPECT_NE(copy->getText(), original->getText());
    EXPECT_EQ(copy->getText()->getParent(), copy);
    EXPECT_EQ(copy->getProgressText()->getParent(), copy);
    EXPECT_EQ(copy->getProgress()->getParent(), copy);
    EXPECT_EQ(copy->getSize(), original->getSize());

    cAwardButton* a = button(AWARD01_X_CLIENTS_SERVICED, kEntry);
    a->setObtained(false);
    m_views.erase(std::find(m_views.begin(), m_views.end(), original));
    delete original;
    copy->setHiding(nullptr);
    a->hovered();
    copy->setShowing(a);
    EXPECT_EQ(copy->getProgressText()->getText(), u"12/50");
    const Float line = copy->getProgressText()->getBoundingRect().getSize().y;
    EXPECT_EQ(copy->getText()->getPosition().y, copy->getPosition().y - 10.0f - line)
        << "the text's offset copied";
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

// An award not yet obtained shows the counter over its Need and lifts the
// text by the progress line's height; an obtained one shows no line.
TEST_F(AwardViews, TheProgressLineIsForAwardsNotYetObtained)
{
    const std::string text = "<R><Awards><A Need=\"50\"/></Awards></R>";
    cXML needs(text.data(), int(text.size()));
    getAwardManager()->loadXML(&needs);
    setAwardCounter(AWARD01_X_CLIENTS_SERVICED, 12);
    cAwardTip* t = tip();
    cAwardButton* a = button(AWARD01_X_CLIENTS_SERVICED, kEntry);
    a->setObtained(false);
    t->setShowing(a);
    EXPECT_EQ(t->getProgressText()->getText(), u"12/50");
    EXPECT_TRUE(t->getProgressText()->isVisible());
    const Float line = t->getProgressText()->getBoundingRect().getSize().y;
    EXPECT_GT(line, 0.0f);
    EXPECT_EQ(t->getText()->getPosition().x, t->getPosition().x);
    EXPECT_EQ(t->getText()->getPosition().y, t->getPosition().y - 10.0f - line);

    t->setHiding(nullptr);
    run(0.5f);
    a->setObtained(true);
    t->setShowing(a);
    EXPECT_FALSE(t->getProgressText()->isVisible());
    EXPECT_FALSE(t->getProgress()->isVisible());
    EXPECT_EQ(t->getText()->getPosition().y, t->getPosition().y - 10.0f);
}

// Made on the first opening and kept; each opening shows the profile's awards
// as they are then; Return calls the opener back at once, during the
// fade-out, and only once.
TEST_F(AwardViews, TheRoomCallsItsOpenerBackOncePerOpening)
try
{
    s_room_calls = 0;
    cAwardManager& manager = *getAwardManager();
    auto* opener = new cPicture(nullptr);
    m_views.push_back(opener);
    manager.showAwardsRoom(&onRoomLeft, opener);
    cAwards* room = getAwards();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(manager.getPanelState(), cAwardManager::PANEL_AWARDS_ROOM);
    EXPECT_FALSE(room->getAwardButton(1)->isObtained());
    EXPECT_FALSE(room->getAwardPyro()->isVisible());
    run(0.3f);
    EXPECT_TRUE(room->getReturnButton()->isAbsoluteEnabled());

    cAwardManager::setAwardObtained(AWARD02_X_DRINKS_DONE, true);
    EXPECT_FALSE(room->getAwardButton(1)->isObtained()) << "not refreshed while open";
    cAwards::onReturn(nullptr);
    EXPECT_EQ(s_room_calls, 1);
    EXPECT_EQ(s_room_caller, opener);
    EXPECT_EQ(manager.getPanelState(), cAwardManager::PANEL_NONE);
    EXPECT_TRUE(room->isClosing());
    cAwards::onReturn(nullptr);
    EXPECT_EQ(s_room_calls, 1);
    run(0.3f);
    EXPECT_FALSE(room->isVisible());

    manager.showAwardsRoom(&onRoomLeft, opener);
    EXPECT_EQ(getAwards(), room);
    EXPECT_TRUE(room->getAwardButton(1)->isObtained());
    EXPECT_FALSE(room->getReturnButton()->isEnabled()) << "until the fade-in ends";
    run(0.3f);
    EXPECT_TRUE(room->getReturnButton()->isEnabled());
    cAwards::onReturn(nullptr);
    EXPECT_EQ(s_room_calls, 2);
    run(0.3f);
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

TEST_F(AwardViews, OneHoverEffectAtATime)
try
{
    getAwardManager()->showAwardsRoom(&onRoomLeft, nullptr);
    cAwards* room = getAwards();
    run(0.3f);
    cAwardButton* a = room->getAwardButton(0);
    cAwardButton* b = room->getAwardButton(3);
    room->showPyroForBtn(a, true);
    ASSERT_NE(room->getBtnPyro(), nullptr);
    EXPECT_EQ(room->getBtnPyro()->getPosition().x, a->getPosition().x);
    room->showPyroForBtn(b, true);
    EXPECT_EQ(room->getBtnPyro()->getPosition().x, b->getPosition().x);
    EXPECT_FALSE(room->getAwardPyro()->isVisible());
    room->showPyroForBtn(a, false);
    EXPECT_EQ(room->getBtnPyro(), nullptr) << "any unhover removes it";
    room->showPyroForBtn(b, true);
    cAwards::onReturn(nullptr);
    EXPECT_EQ(room->getBtnPyro(), nullptr) << "Return removes it at once";
    run(0.3f);
}
catch (const String& _trail)
{
    FAIL() << _trail;
}

}  // namespace

namespace
{

// Without a manager, which would have read the awards file before the test
// writes its own.
class AwardRoomAlone : public AwardViews
{
protected:
    void SetUp() override { ControlWorld::SetUp(); }
};

// A room whose layout names an effect file that is not there fails to open,
// and what it made before (its tooltip, a view of its own) goes with it.
TEST_F(AwardRoomAlone, ARoomThatCannotLoadLeavesNoViewBehind)
{
    world.writeData("Awards/Awards.xml",
                    "<AwardsRoom><AwardPyro pyro_file=\"Effects/none.pyro\"/></AwardsRoom>");
    try
    {
        delete new cAwards(nullptr);
        FAIL() << "opened";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("cAwards::cAwards"), String::npos) << _trail;
    }
    EXPECT_EQ(getAwards(), nullptr);
}

}  // namespace

namespace
{

String loadError(cAward* _award, const std::string& _text)
{
    cXML doc(_text.data(), int(_text.size()));
    try
    {
        _award->loadXML(&doc);
    }
    catch (const String& _trail)
    {
        return _trail;
    }
    return "loaded";
}

// An award view takes its entry by position: its texts and its picture,
// drawn with linear filtering; a file without the entry or without "Awards"
// is refused with the award's number.
TEST_F(AwardViews, AnAwardViewIsItsEntry)
{
    auto* award = new cAward(nullptr, AWARD01_X_CLIENTS_SERVICED);
    m_views.push_back(award);
    EXPECT_EQ(award->getNameText(), u"Good Host");
    EXPECT_EQ(award->getDescText(), u"Serve 20 happy clients.");
    EXPECT_EQ(award->getPictureName(), "awards/medal.png") << "the resource names are lower case";
    EXPECT_EQ(award->getSize().x, 96.0f);
    EXPECT_EQ(award->getFlags() & 0x20u, 0x20u);

    auto* sixth = new cAward(nullptr, AWARD06_GOT_ALL_UPGRADES);
    m_views.push_back(sixth);
    EXPECT_TRUE(sixth->getNameText().empty());
    const std::string five = "<R><Awards><A/><A/><A/><A/><A/></Awards></R>";
    EXPECT_NE(loadError(sixth, five).find("cAward::loadXML(): award with index 5 was not found"),
              String::npos)
        << loadError(sixth, five);
    EXPECT_NE(loadError(sixth, "<R><A/></R>").find("Awards is not found."), String::npos);
    EXPECT_EQ(loadError(award, five), "loaded") << "the first entry is there";
}

TEST_F(AwardViews, OnlyModesSixAndEightKeepTheAnimationWhereItIs)
{
    auto* award = new cAward(nullptr, AWARD01_X_CLIENTS_SERVICED);
    m_views.push_back(award);
    const struct
    {
        cAward::eMode mode;
        Float position;
    } cases[] = {{cAward::eMode(6), 0.5f},
                 {cAward::eMode(8), 0.5f},
                 {cAward::eMode(2), 0.0f},
                 {cAward::eMode(0), 0.0f}};
    for (const auto& c : cases)
    {
        award->setAnimPosition(0.5f);
        award->setMode(c.mode);
        EXPECT_EQ(award->getAnimPosition(), c.position) << c.mode;
        EXPECT_EQ(award->getMode(), c.mode);
    }
}

}  // namespace
