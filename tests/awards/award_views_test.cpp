// The award button and the awards room's tooltip over the engine's services
// on the Null device (an 800 x 600 screen), stepped by a manual clock: the
// button's pictures per state and event, the tooltip's progress line, its
// place beside the button and its fades in real time.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "awards/award.h"
#include "effects/game_sounds.h"
#include "level/game_config.h"
#include "awards/award_button.h"
#include "awards/award_info_panel.h"
#include "awards/award_tip.h"
#include "awards/awards_room.h"
#include "control_test_support.h"
#include "files/xml.h"
#include "graphics/rect.h"
#include "hud/unit_progress.h"
#include "profiles/profile.h"
#include "ui/multiline_text.h"
#include "ui/pyro_effect.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;
using namespace ui_test;

namespace
{

// A tooltip 200 x 100 with a 10 10 gap, waiting 0.5 s and fading in 0.25 s.
const char* const kTip = R"(<?xml version="1.0" encoding="utf-8"?>
<AwardTip delay_hover_before_showing_time="0.5" time_per_alpha="0.25">
  <Text Visible="1" Enable="1" position="0 -10" size="180 60"/>
  <ProgressText Visible="1" Enable="1" position="0 30" size="180 20"/>
  <Panel Visible="1" Enable="1" size="200 100" Offset="10 10"/>
</AwardTip>
)";

// A panel fading in and out in 0.2 s whose icon stands at (300, 200).
const char* const kPanel = R"(<AwardInfoPanel ShowTime="0.2" HideTime="0.2" Enable="1">
  <AwardIcon Visible="1" position="300 200" size="40 40"/>
  <OkBtn Visible="1" Enable="1" position="300 300" size="100 40"/>
  <RoomBtn Visible="1" Enable="1" position="420 300" size="100 40"/>
</AwardInfoPanel>
)";

class AwardViews : public ControlWorld
{
protected:
    void beforeStart() override
    {
        const std::string page = GraphicsTest::fixture("ui", "page_512x256.png");
        world.writeData("Awards/medal.png", page);
        world.writeData("Awards/medal_grey.png", page);
        world.writeData("Awards/AwardTip.xml", kTip);
        world.writeData("Awards/Awards.xml", roomLayout());
        world.writeData("Awards/AwardInfoPanel.xml", kPanel);
        writeFixture("sound", "chime_stereo.ogg", "Sounds/click.ogg");
        writeFixture("sound", "loop_mono.ogg", "Sounds/hover.ogg");
        // The configuration the fanfare reads its silence of the music from.
        world.writeData("Game.xml", "<Game music_fade_time=\"3.5\"/>");
        world.writeData("Units/common.xml", "<Common/>");
        world.writeData("Effects/get-award.xml",
                        "<GetAward><Effect pyro_file=\"Effects/sparkle.pyro\" Visible=\"1\" "
                        "Enable=\"1\"/></GetAward>");
        world.writeData("Effects/sparkle.pyro",
                        GraphicsTest::readBytes(std::string(KORVANE_DATA_SOURCE) +
                                                "/Effects/sparkle.pyro"));
        world.writeData("Textures/Particles/spark.png",
                        GraphicsTest::readBytes(std::string(KORVANE_DATA_OUT) +
                                                "/Textures/Particles/spark.png"));
    }
    // A room fading in and out in 0.2 s, with a button per award in a row.
    static std::string roomLayout()
    {
        std::string text = "<AwardsRoom ShowTime=\"0.2\" HideTime=\"0.2\" Visible=\"0\" "
                           "Enable=\"1\"><AwardPyro pyro_file=\"Effects/sparkle.pyro\" Visible=\"1\" "
                           "Enable=\"1\"/><Awards>";
        for (Int i = 0; i < kAwardsCount; ++i)
            text += std::string(i == 0 ? "<Award><NameText>Good Host</NameText>"
                                         "<DescText>Serve 20 happy clients.</DescText>"
                                         "<Icon Visible=\"1\" Picture=\"Awards/medal.png\" "
                                         "size=\"96 96\"/>"
                                       : "<Award>") +
                    "<Button Visible=\"1\" Enable=\"1\" Picture=\"Awards/medal.png\" "
                    "position=\"" + std::to_string(30 + 40 * i) + " 100\" size=\"32 32\"/>"
                    "</Award>";
        return text + "</Awards></AwardsRoom>";
    }
    void SetUp() override
    {
        ControlWorld::SetUp();
        new cAwardManager();
    }
    void TearDown() override
    {
        for (cView* view : m_views)
            delete view;
        delete getAwards();
        delete getAwardManager();
        cProfile::clearProperties();
        ControlWorld::TearDown();
    }

    // A button loaded from an entry written here.
    cAwardButton* button(eAward _award, const std::string& _entry)
    {
        auto* btn = new cAwardButton(nullptr, _award);
        m_views.push_back(btn);
        cXML entry(_entry.data(), int(_entry.size()));
        btn->loadXML(&entry);
        return btn;
    }
    cAwardTip* tip()
    {
        auto* result = new cAwardTip(nullptr);
        m_views.insert(m_views.begin(), result);
        iXML* doc = world.resources->getXML("Awards/AwardTip.xml");
        result->loadXML(doc);
        doc->release();
        return result;
    }
    // Steps of 0.01 s of real time until _seconds have passed.
    void run(Float _seconds)
    {
        for (Int i = 0; i < Int(_seconds * 100.0f + 0.5f); ++i)
            step();
    }

    std::vector<cView*> m_views;
};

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
    cAwardButton* b = button(AWARD02_X_DRINKS_DONE,
                             "<Award><TipText>Make drinks</TipText></Award>");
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

Int s_room_calls = 0;
cView* s_room_caller = nullptr;
void onRoomLeft(cView* _caller)
{
    ++s_room_calls;
    s_room_caller = _caller;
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
    EXPECT_EQ(manager.getPanelState(), 2);
    EXPECT_FALSE(room->getAwardButton(1)->isObtained());
    EXPECT_FALSE(room->getAwardPyro()->isVisible());
    run(0.3f);
    EXPECT_TRUE(room->getReturnButton()->isAbsoluteEnabled());

    cAwardManager::setAwardObtained(AWARD02_X_DRINKS_DONE, true);
    EXPECT_FALSE(room->getAwardButton(1)->isObtained()) << "not refreshed while open";
    cAwards::onReturn(nullptr);
    EXPECT_EQ(s_room_calls, 1);
    EXPECT_EQ(s_room_caller, opener);
    EXPECT_EQ(manager.getPanelState(), 0);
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
    } cases[] = {{cAward::eMode(6), 0.5f}, {cAward::eMode(8), 0.5f}, {cAward::eMode(2), 0.0f},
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
    EXPECT_EQ(getAwardManager()->getPanelState(), 2);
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
        std::string text = "<AwardsRoom ShowTime=\"0.2\" HideTime=\"0.2\" Visible=\"0\" Enable=\"1\">"
                           "<AwardPyro pyro_file=\"Effects/sparkle.pyro\"/><Awards>";
        for (Int i = 0; i < GetParam(); ++i)
            text += "<Award><Button Visible=\"1\" Enable=\"1\" Picture=\"Awards/medal.png\" "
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
    EXPECT_EQ(manager.getPanelState(), 0);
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
    const std::string catalogue = "<GameSounds><Sounds><s id=\"fanfare_bonus\" "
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
        EXPECT_EQ(manager.getPanelState(), 1);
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
        EXPECT_EQ(manager.getPanelState(), 1);
        EXPECT_EQ(m_sounds->played.size(), 2u) << "a fanfare of its own";
        EXPECT_EQ(s_closings, 0) << "the handler waits for the last award";

        cAwardInfoPanel::s_onOkBtn(second->getOkButton());
        run(0.3f);
        EXPECT_EQ(manager.getPanelState(), 0);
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
