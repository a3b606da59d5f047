// The task diary in the real program, tried as a new player would on a
// machine where every tip was done: in the first day the diary button opens
// the diary over the paused day with a row for each task of the café's
// first level; Escape closes it and the day goes on; the button opens it
// again and Enter closes it. Where things stand follows from data/Game.xml
// "LevelUI" (the diary button at (500, 26)) and data/UI/TaskDiaryPanel.xml
// (row 0's cream plate from (170, 120) to (590, 176)).
// Set KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

const std::pair<int, int> kDiaryButton{500, 26};
// Row 0's plate right of its texts, and row 2's; row 3 stays empty with the
// three tasks of the first level (the panel's own cream background is
// lighter there: milk-tinted dialog).
const std::pair<int, int> kFirstRow{580, 170};
const std::pair<int, int> kThirdRow{580, 290};

class DiaryRun : public cGameRunTest
{
protected:
    // The diary opened by its button and faded in.
    bool openDiary(Window _window)
    {
        clickThenAway(_window, kDiaryButton);
        if (!waitPixel(_window, kFirstRow, kCream) || !waitPixel(_window, kThirdRow, kCream))
            return false;
        std::this_thread::sleep_for(600ms);
        return true;
    }
};

TEST_F(DiaryRun, TheDiaryButtonOpensTheDiaryOverThePausedDayAndTheKeysCloseIt)
{
    markTipsDoneOnThisMachine();
    cGameProcess game(m_folder);
    const Window window = playAs(game, 4, "Anna");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitLog("Day started: week 0, day 0")) << m_log;
    ASSERT_TRUE(skipSeenTips(window));
    m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);
    ASSERT_TRUE(clockMoves(window, 30s)) << "the day runs";

    ASSERT_TRUE(openDiary(window)) << "a row for each task";
    shot(window, "diary");
    EXPECT_FALSE(clockMoves(window, 4s)) << "the diary pauses the day";
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, kFirstRow, kCream)) << "Escape closes the diary";
    EXPECT_TRUE(clockMoves(window, 30s)) << "and the day goes on";

    ASSERT_TRUE(openDiary(window));
    m_desktop->typeText(window, "", true);
    EXPECT_TRUE(waitGone(window, kFirstRow, kCream)) << "Enter closes it too";
    EXPECT_TRUE(clockMoves(window, 30s));

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

}  // namespace
