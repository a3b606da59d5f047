// The tutorial manager's first rules: off, it shows nothing and records
// nothing; on, a tip that is not done and meets no other tip becomes the
// active tip, a pausing one pauses the level, and completing or cancelling a
// tip ends that pause.

#include <gtest/gtest.h>

#include "level/game.h"
#include "level_world_for_tips.h"
#include "units/game_unit.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

using TutorialManager = TipsWorld;

// Drives the manager through its public calls and reads the result back from three places: the
// active tip's index, the done flags and the level's own pause. Each test calls running() first,
// takes the global manager and sets its enabled flag before the first request. Showing, pausing
// and being done are separate states, so the tests check them one by one after each step. The null
// control and kNowhere passed to the requests leave the tips without anything to point at.
const Vector2 kNowhere(0.0f, 0.0f);

TEST_F(TutorialManager, OffItShowsNoTipAndRecordsNothing)
{
    cGame& game = running();
    cTutorialManager& tutorial = *getTutorialManager();
    tutorial.setEnabled(false);
    // The request asks for a pause, so the checks below also catch a disabled manager that refuses
    // the tip but still stops the level.
    EXPECT_FALSE(tutorial.checkAndShow(TIP00_LEVEL_START, cTutorialManager::TT_Common, true,
                                       nullptr, kNowhere, false));
    EXPECT_EQ(tutorial.getActiveTipIndex(), -1);
    EXPECT_FALSE(tutorial.isGamePausedByTip());
    EXPECT_FALSE(game.isPaused());
    // A completion reported while the manager is off is dropped, not kept for later.
    tutorial.setDone(TIP05_CAKE_ORDERED);
    EXPECT_FALSE(tutorial.isDone(TIP05_CAKE_ORDERED));
    // With no tip on screen there is nothing to stop, and the call says so by returning false.
    EXPECT_FALSE(tutorial.stopCurrentTip());
}

TEST_F(TutorialManager, OnATipNotDoneShowsWhenNoOtherTipIsOnScreen)
{
    running();
    cTutorialManager& tutorial = *getTutorialManager();
    tutorial.setEnabled(true);
    // Tip 3 shows; tip 4 meets tip 3 on screen; tip 3 again is on screen
    // already; once stopped, tip 3 is done and tip 4 shows.
    EXPECT_TRUE(tutorial.checkAndShow(TIP03_ESPRESSO_CUPS_READY, cTutorialManager::TT_Common, false,
                                      nullptr, kNowhere, false));
    EXPECT_EQ(tutorial.getActiveTipIndex(), TIP03_ESPRESSO_CUPS_READY);
    EXPECT_FALSE(tutorial.checkAndShow(TIP04_COFFEE_TAKEN, cTutorialManager::TT_Arrow, false,
                                       nullptr, kNowhere, false));
    EXPECT_FALSE(tutorial.checkAndShow(TIP03_ESPRESSO_CUPS_READY, cTutorialManager::TT_Common,
                                       false, nullptr, kNowhere, false));
    EXPECT_EQ(tutorial.getActiveTipIndex(), TIP03_ESPRESSO_CUPS_READY);
    // Stopping completes the active tip as well as removing it, whereas cancelActiveTip() leaves
    // it open.
    EXPECT_TRUE(tutorial.stopCurrentTip());
    EXPECT_TRUE(tutorial.isDone(TIP03_ESPRESSO_CUPS_READY));
    EXPECT_EQ(tutorial.getActiveTipIndex(), -1);
    EXPECT_FALSE(tutorial.checkAndShow(TIP03_ESPRESSO_CUPS_READY, cTutorialManager::TT_Common,
                                       false, nullptr, kNowhere, false))
        << "a done tip never shows again";
    EXPECT_TRUE(tutorial.checkAndShow(TIP04_COFFEE_TAKEN, cTutorialManager::TT_Action, false,
                                      nullptr, kNowhere, false));
    EXPECT_EQ(tutorial.getActiveTipIndex(), TIP04_COFFEE_TAKEN);
}

TEST_F(TutorialManager, APausingTipPausesTheLevelUntilATipIsDoneOrItIsCancelled)
{
    cGame& game = running();
    cTutorialManager& tutorial = *getTutorialManager();
    tutorial.setEnabled(true);

    // Completing any tip lifts the pause a tip made.
    ASSERT_TRUE(tutorial.checkAndShow(TIP07_TRASH_ORDER_LEFT, cTutorialManager::TT_Common, true,
                                      nullptr, kNowhere, false));
    EXPECT_TRUE(game.isPaused());
    EXPECT_TRUE(tutorial.isGamePausedByTip());
    EXPECT_EQ(tutorial.getPausingTipIndex(), TIP07_TRASH_ORDER_LEFT);
    // Tip 20 was never shown. Completing it still lifts the pause that tip 7 made, while the
    // active index stays 7, so the pause and the tip on screen end independently.
    tutorial.setDone(TIP20_SYRUP_MACHINE_AFFORDABLE);
    EXPECT_FALSE(game.isPaused());
    EXPECT_FALSE(tutorial.isGamePausedByTip());
    EXPECT_EQ(tutorial.getActiveTipIndex(), TIP07_TRASH_ORDER_LEFT)
        << "the tip itself is still on screen";
    // Tip 7 has to leave the screen first, or the request for tip 8 below would be refused.
    EXPECT_TRUE(tutorial.stopCurrentTip());

    // Cancelling ends the tip and its pause, and leaves the tip open.
    cGameUnitPtr rug = game.getUnitById(u"Rug");
    ASSERT_TRUE(rug);
    ASSERT_TRUE(tutorial.checkAndShow(TIP08_DUSTBIN, cTutorialManager::TT_Arrow, true, nullptr,
                                      kNowhere, false));
    // The target is set after the tip shows, so the cancel below must be what clears it.
    cGameUnit::setTutorTarget(rug);
    EXPECT_TRUE(game.isPaused());
    tutorial.cancelActiveTip();
    EXPECT_FALSE(game.isPaused());
    EXPECT_FALSE(tutorial.isGamePausedByTip());
    EXPECT_EQ(tutorial.getActiveTipIndex(), -1);
    EXPECT_FALSE(tutorial.isDone(TIP08_DUSTBIN));
    EXPECT_EQ(cGameUnit::getTutorTarget(), cGameUnitPtr()) << "no unit is the tutorial's target";
    // This request asks for no pause, so the level has to keep running once the tip is back.
    EXPECT_TRUE(tutorial.checkAndShow(TIP08_DUSTBIN, cTutorialManager::TT_Arrow, false, nullptr,
                                      kNowhere, false))
        << "a cancelled tip shows again";
    EXPECT_FALSE(game.isPaused());
}

TEST_F(TutorialManager, AnUnknownKindOfTipIsAnErrorAfterThePause)
{
    cGame& game = running();
    cTutorialManager& tutorial = *getTutorialManager();
    tutorial.setEnabled(true);
    // Type 3 is none of the known kinds. The request also asks for a pause, which is taken before
    // the kind is checked.
    const std::string error = LevelTest::errorOf(
        [&] { tutorial.checkAndShow(TIP09_ICECREAM_ORDERED, 3, true, nullptr, kNowhere, false); });
    // Only the first line of the error is compared, so text after a line break does not matter.
    EXPECT_EQ(error.substr(0, error.find('\n')),
              "cTutorialManager::checkAndShow(): unknown type of tip: 3");
    // After the throw no tip is active, yet the pause stays and still counts as one made by a tip.
    EXPECT_EQ(tutorial.getActiveTipIndex(), -1);
    EXPECT_TRUE(game.isPaused());
    EXPECT_TRUE(tutorial.isGamePausedByTip());
}

}  // namespace
