#pragma once
// A level of one floor unit (over level_world.h) for the tutorial's and
// tooltips' suites: a level object is built so that a pausing tip has a level
// to pause; it is unpaused by hand, as the day's start would.
//
// The tutorial's data is the test's own (tipsXml, 49 tips without delays or
// prerequisites unless a test's fixture gives them) and so are the tip
// layouts, with known offsets: the common tip's text 20 above its point and
// its OK 50 below, the arrow's box 100 x 80 from its target and the arrow's
// rest 30 x 20 from the box, and no arrow frequency. The pictures are the
// build's. A manager made with freshManager reads them; the frame timer takes
// steps of 0.25 s with frame().

#include <map>
#include <string>

#include "core/timer.h"
#include "level_world.h"
#include "profiles/profile.h"
#include "tutorial/help_tips.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"

namespace TipsTest
{

// One tip element of a test's data: its attributes as they stand.
struct sTipXml
{
    std::string attributes;
    std::string text;
};

// A "Tutorial/Tutorial.xml" of 49 tips, "Tip <n>" each, with the given
// attributes for some of them.
inline std::string tipsXml(const std::map<Engine::Int, sTipXml>& _tips = {},
                           const std::string& _root = R"(Visible="1" Enable="1")")
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tutorial " + _root + ">\n<Tips>\n";
    for (Engine::Int tip = 0; tip < kTipsCount; ++tip)
    {
        const auto it = _tips.find(tip);
        const std::string attributes = it != _tips.end() ? it->second.attributes : "";
        const std::string text = it != _tips.end() && !it->second.text.empty()
                                     ? it->second.text
                                     : "Tip " + std::to_string(tip);
        xml += "<Tip " + attributes + "><Text>" + text + "</Text></Tip>\n";
    }
    return xml + "</Tips>\n</Tutorial>\n";
}

// The children every tip layout of the tests has.
inline const std::string kTipChildren = R"(
  <Image Visible="1" Picture="Tutorial/tip_box.png" position="0 0" size="360 180" deep="1200"/>
  <Text Visible="1" Enable="1" position="0 -20" size="320 100" deep="1201" Localized="0"
        WrapText="1" Interlinear="26" Multiplier="1.5"
        Font="Fonts/main.fnt" Texture="Fonts/main.png" Color="FF2E1C13"/>
  <OkButton Visible="1" Enable="1" position="0 50" size="140 44" deep="1201"
            Picture="UI/button.png" anim_columns="1" anim_rows="4" frames_count="4"
            frame_normal="0" frame_hover="1" frame_pressed="2" frame_disabled="3"/>
  <ImageCheckbox Visible="1" Enable="1" Picture="Tutorial/tip_box_skip.png" position="0 0" size="360 240"
                 deep="1200"/>
  <StopTutorBtn Visible="1" Enable="1" position="-150 94" size="32 32" deep="1201"
                Picture="UI/checkbox.png" anim_columns="1" anim_rows="4" frames_count="4"
                frame_normal="0" frame_hover="1" frame_pressed="2" frame_disabled="3"/>
  <SkipTutorText Visible="1" Enable="1" position="10 94" size="280 30" deep="1201"
                 Font="Fonts/main.fnt" Texture="Fonts/main.png" Color="FF2E1C13"/>
)";

inline const std::string kArrowChild = R"(
  <Arrow Visible="1" Picture="Tutorial/tip_arrow.png" position="0 0" size="64 64" deep="1202"/>
)";

class TipsWorld : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override
    {
        return demoLevel() ? UnitBaseTest::builtData("level.xml") : LevelTest::kRugLevel;
    }
    // The shipped demo level (a player, staff, "Walls") instead of one rug.
    virtual bool demoLevel() const { return false; }
    // The tutorial's data of the fixture.
    virtual std::string tutorialXml() const { return tipsXml(); }
    // The root attributes of the tip layouts.
    virtual std::string tipRootAttributes() const { return R"(Visible="1" Enable="1")"; }
    // The arrow's rest from the box.
    virtual std::string arrowOffset() const { return "30 20"; }

    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        // The demo level sells its syrup machine; this player has bought it
        // (a unit's level is kept one up), so that it stands on the floor.
        if (demoLevel())
            setModeProfileInt(u"SyrupMachine", 1);
    }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        if (demoLevel())
            writeDemoGame();
        world.writeData("Tutorial/Tutorial.xml", tutorialXml());
        const std::string root = tipRootAttributes();
        world.writeData("Tutorial/CommonHelpTip.xml",
                        "<CommonHelpTip " + root + ">" + kTipChildren + "</CommonHelpTip>\n");
        const std::string pointing =
            R"( PointedOffset="100 80" ArrowOffset=")" + arrowOffset() + "\">";
        world.writeData(
            "Tutorial/ArrowHelpTip.xml",
            "<ArrowHelpTip " + root + pointing + kTipChildren + kArrowChild + "</ArrowHelpTip>\n");
        world.writeData("Tutorial/ActionTip.xml", "<ActionTip " + root + pointing + kTipChildren +
                                                      kArrowChild + "</ActionTip>\n");
        for (const char* built : {"Tutorial/tip_box.png", "Tutorial/tip_box_skip.png",
                                  "Tutorial/tip_arrow.png", "UI/checkbox.png", "UI/tick.png"})
            world.writeData(built, UnitBaseTest::builtData(built));
    }

    void TearDown() override
    {
        delete getTutorialManager();
        delete Engine::getProfile();
        getTooltipManager()->resetAll();
        getTooltipManager()->disable();
        LevelTest::LevelWorld::TearDown();
    }

    // A built level, running.
    cGame& running()
    {
        cGame& game = build();
        // Whatever the start steps left, a paused level then resumed runs.
        game.pause();
        game.unpause();
        return game;
    }

    // The manager of a player of that name made anew (none: no profile
    // object, the store alone), reading the test's data.
    static cTutorialManager& freshManager(const char16_t* _player = u"Tess")
    {
        delete getTutorialManager();
        if (!Engine::getProfile() || Engine::getProfile()->getName() != Engine::WString(_player))
        {
            delete Engine::getProfile();
            new Engine::cProfile(_player);
        }
        return *new cTutorialManager();
    }

    // One frame of 0.25 s.
    void frame()
    {
        Engine::getTimer()->setMinFps(2.0f);
        m_clock.advance(250);
        m_logic->process();
    }
    // Frames until the fades have ended (each about 0.3 s).
    void settle()
    {
        for (Engine::Int i = 0; i < 8; ++i)
            frame();
    }
};

}  // namespace TipsTest
