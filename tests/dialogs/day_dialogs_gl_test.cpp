// The day's dialogs over the demo café drawn on the OpenGL backend, in a
// window of a virtual X server of its own (Xvfb with Mesa's software
// rasteriser), compared with golden images in tests/fixtures/dialogs/golden:
// the calendar on the tenth day with the profits of the nine before, the
// Timed results of a day that missed its goal, and the first star's dialog
// (its fireworks, random by nature, are left out of the frame).
//
// When a layout or its pictures change, the images change with them: delete
// the golden image, run the test once (it writes the frame and fails), look
// at the new image and commit it.

#include "../ui/golden_image.h"
#include "clients/generator.h"
#include "day_dialogs_world.h"
#include "dialogs/calendar_panel.h"
#include "dialogs/got_new_star_dlg.h"
#include "dialogs/level_achievements.h"
#include "hud/task_completed_banner.h"
#include "level/mode_profile.h"
#include "level_demo_gl_world.h"
#include "profiles/profile.h"
#include "ui/pyro_effect.h"

using namespace Engine;
using namespace LevelTest;
using DayDialogsTest::sBooks;

namespace
{

class DayDialogsGl : public LevelDemoGlWorld
{
protected:
    // The demo café on day index _day with twelve clients planned, its day
    // started as the loading screen starts a later day.
    cGame& dayOn(Int _day)
    {
        cProfile::setIntProperty(u"T_WeekNumber", _day / 7);
        cProfile::setIntProperty(u"T_DayNumber", _day % 7);
        cGame& game = build([](cGame& _game) { _game.getGenerator()->setClientsNumber(12); });
        game.alphaShow();
        game.startGame_step1();
        game.startGame_step21();
        game.startGame_step22();
        game.startGame_step3();
        for (Int i = 0; i < 20; ++i)
            step();
        // A task the start steps completed slides its banner over the café
        // for a few seconds; the dialogs are drawn once it has gone.
        for (Int i = 0; i < 600 && game.getTaskCompletedBanner() &&
                        game.getTaskCompletedBanner()->isVisible();
             ++i)
            step();
        return game;
    }
    // Steps until the view's fade has ended.
    void fadedIn(cAlphaBack& _view)
    {
        for (Int i = 0; i < 600 && _view.getAlphaState() != cAlphaBack::AS_NONE; ++i)
            step();
        step();
    }
};

}  // namespace

TEST_F(DayDialogsGl, TheCalendarOnTheTenthDay)
{
    const Int profits[] = {120, 85, -40, 0, 230, 310, 95, 150, 60};
    for (Int d = 0; d < 9; ++d)
        cProfile::setIntProperty(u"T_Profit" + toWString(d), profits[d]);
    cGame& game = dayOn(9);
    game.showCalendarPanel();
    cCalendarPanel* panel = game.getCalendarPanel();
    fadedIn(*panel);
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "calendar_day_10", {120, 20, 560, 560});
}

TEST_F(DayDialogsGl, TheTimedResultsOfADayThatMissedItsGoal)
{
    cGame& game = dayOn(9);
    game.pause();
    sBooks::set(game, sBooks::kSatisfied, 10);
    sBooks::set(game, sBooks::kUnsatisfied, 2);
    sBooks::setPleasure(game, 90.0f);
    sBooks::set(game, sBooks::kPlayerDrinks, 4);
    sBooks::set(game, sBooks::kGoal, 980);
    sBooks::set(game, sBooks::kExpenses, 120);
    sBooks::set(game, sBooks::kSalaries, 60);
    sBooks::set(game, sBooks::kGlobalScore, 700);
    cLevelAchievements* results = game.getLevelAchievements();
    results->start(950);
    fadedIn(*results);
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "results_timed", {160, 20, 480, 500});
}

TEST_F(DayDialogsGl, TheFirstStarsDialog)
{
    cGame& game = dayOn(9);
    ASSERT_TRUE(game.showGotNewStarPanel());
    cGotNewStarDlg* dialog = game.getNewStarDlg();
    fadedIn(*dialog);
    for (cPyroEffect* effect : dialog->getEffects())
        effect->hide();
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "new_star_1", {180, 110, 440, 380});
}
