// The in-level HUD over the demo café drawn on the OpenGL backend, in a
// window of a virtual X server of its own (Xvfb with Mesa's software
// rasteriser), compared with golden images in tests/fixtures/hud/golden: the
// top of the window in the Timed mode (the day's money against its goal,
// with the goal's bar part filled) and in the Relaxed mode (the money alone,
// the player's savings with the day's), and the day clock blinking at the
// day's end (its red overlay at full strength over the face).
//
// When the HUD's layout or pictures change, the images change with them:
// delete the golden image, run the test once (it writes the frame and
// fails), look at the new image and commit it.

#include "../ui/golden_image.h"
#include "clients/generator.h"
#include "hud/level_ui.h"
#include "hud/watch.h"
#include "level/cafe_ledger.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_demo_gl_world.h"
#include "profiles/profile.h"
#include "ui/picture.h"
#include "ui/pyro_effect.h"
#include "ui/text_line.h"
#include "ui/view_registry.h"

#include <vector>

using namespace Engine;
using namespace LevelTest;

namespace
{

// The figures the HUD reads, set as a day would have left them.
struct sFigures : cGame
{
    static void setScores(cGame& _game, Int _global, Int _level)
    {
        _game.*(&sFigures::m_global_score) = _global;
        _game.*(&sFigures::m_level_score) = _level;
    }
    static void setGoal(cGame& _game, Int _goal)
    {
        _game.*(&sFigures::m_day_clients_count) = _goal;
    }
};

// The band of the window the HUD holds: the score plate, the stars bar, the
// diary and recipe buttons, the clock, the date and the menu button.
const GraphicsTest::sRegion kHudBand{0, 0, 800, 90};
// The clock's picture (data/Game.xml "LevelUI/Watch", 64 by 64 at 628, 42).
const GraphicsTest::sRegion kClock{596, 10, 64, 64};

class HudGl : public LevelDemoGlWorld
{
protected:
    // The demo café on the third day with twelve clients planned, its day
    // started as the loading screen starts a later day, in the mode given.
    cGame& dayIn(Bool _timed)
    {
        getGameConfig().setGameMode(_timed);
        cProfile::setIntProperty(u"T_DayNumber", 2);
        cProfile::setIntProperty(u"R_DayNumber", 2);
        cGame& game = build([](cGame& _game) { _game.getGenerator()->setClientsNumber(12); });
        game.alphaShow();
        game.startGame_step1();
        game.startGame_step21();
        game.startGame_step22();
        game.startGame_step3();
        for (Int i = 0; i < 20; ++i)
            step();
        return game;
    }
    // The HUD with the figures given shown, a second later.
    cLevelUI& withScores(cGame& _game, Int _global, Int _level, Int _goal)
    {
        sFigures::setScores(_game, _global, _level);
        sFigures::setGoal(_game, _goal);
        cLevelUI* ui = _game.getLevelUI();
        ui->updateScoreText();
        for (Int i = 0; i < 60; ++i)
            step();
        // The effects' particles are random by nature: left out of the frame.
        for (cView* view : UI::allViews())
            if (auto* effect = dynamic_cast<cPyroEffect*>(view))
                effect->hide();
        return *ui;
    }
};

}  // namespace

TEST_F(HudGl, TheTimedModeShowsTheDaysMoneyAgainstItsGoal)
{
    cGame& game = dayIn(true);
    cLevelUI& ui = withScores(game, 700, 120, 200);
    ASSERT_EQ(ui.getScoreText()->getText(), u"120");
    ASSERT_EQ(ui.getCalculatedScoreText()->getText(), u"200");
    ASSERT_TRUE(ui.getCalculatedScoreText()->isVisible());
    ASSERT_EQ(ui.getWeekDayText()->getText(), getGameConfig().week_days_full[2]);
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "hud_timed", kHudBand);
}

TEST_F(HudGl, TheRelaxedModeShowsTheSavingsWithTheDaysMoneyAlone)
{
    cGame& game = dayIn(false);
    cLevelUI& ui = withScores(game, 1000, 250, 200);
    ASSERT_EQ(ui.getScoreText()->getText(), u"1250");
    ASSERT_FALSE(ui.getCalculatedScoreText()->isVisible());
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "hud_relaxed", kHudBand);
}

TEST_F(HudGl, TheClockBlinksRedAtTheDaysEnd)
{
    cGame& game = dayIn(true);
    withScores(game, 0, 120, 200);
    cWatch* watch = game.getLevelUI()->getWatch();
    game.getGenerator()->setLevelTime(game.getMaxLevelTime());
    step();
    ASSERT_TRUE(watch->isOverlayOn());
    // Into the blink's strong half: the overlay at full strength.
    for (Int i = 0; i < 600 && watch->getOverlay()->getAlpha() < 1.0f; ++i)
        step();
    ASSERT_TRUE(watch->isOverlayOn());
    ASSERT_TRUE(watch->getOverlay()->isVisible());
    ASSERT_GE(watch->getOverlay()->getAlpha(), 1.0f);
    const std::vector<DWORD> blinking = drawFrame();
    GraphicsTest::compareWithGolden(blinking, kWidth, "hud_clock_blinking", kClock);

    // The same frame without the overlay: the face is no longer tinted.
    watch->getOverlay()->hide();
    const std::vector<DWORD> plain = drawFrame();
    Int tinted = 0;
    for (Int y = kClock.top; y < kClock.top + kClock.height; ++y)
        for (Int x = kClock.left; x < kClock.left + kClock.width; ++x)
        {
            const std::size_t at = std::size_t(y) * kWidth + std::size_t(x);
            tinted += blinking[at] != plain[at] ? 1 : 0;
        }
    EXPECT_GT(tinted, kClock.width * kClock.height / 4) << "the overlay tints the face";
}
