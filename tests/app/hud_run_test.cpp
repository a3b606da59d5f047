// The in-level HUD and its pause menu in the real program, tried as a new
// player would on a machine where every tip was done: the score plate, the
// stars bar and the clock stand at the top of the window, the date reads
// Monday the first (as the game's log records the HUD's texts), and the
// clock's time layer moves; the menu button opens the pause menu and the clock
// stands while it is open; Escape resumes; Replay and No bring the menu
// back, Options and Enter too; Replay and Yes start the same day again; the
// diary button pauses it. Where things stand follows from
// data/Game.xml "LevelUI" and data/UI/YesNo.xml; the pause menu's buttons
// are found by name where the game's log says the menu put them.
// Set KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// The score plate (cream, above its texts), the stars bar's right end (its
// latte substrate right of the last star, which the bar, filling from the
// left, leaves bare in a new café) and the clock.
const std::pair<int, int> kScorePlate{130, 12};
const std::pair<int, int> kStarsEnd{458, 26};
const std::pair<int, int> kDiaryButton{500, 26};
constexpr unsigned long kLatte = 0xD9B48Aul;
constexpr unsigned long kMint = 0x7CC7A4ul;

class HudRun : public cGameRunTest
{
protected:
    bool menuShown(Window _window) { return pauseMenuShown(_window); }
    std::pair<int, int> resume() { return pauseMenuButton("ResumeBtn"); }
};

TEST_F(HudRun, TheHudShowsTheDayAndItsButtonsOpenThePauseMenuAndTheDiary)
{
    markTipsDoneOnThisMachine();
    cGameProcess game(m_folder);
    // At eight times the real time the clock's picture changes every 3 s or
    // so, and the day still lasts well beyond the few seconds the test lets
    // it run.
    const Window window = playAs(game, 8, "Anna");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitLog("Day started: week 0, day 0")) << m_log;
    ASSERT_TRUE(skipSeenTips(window));
    m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);

    // The date as the HUD shows it: the first day is a Monday, the first.
    EXPECT_EQ(logCount("Date shown: Monday 1\n"), 1) << m_log;
    EXPECT_TRUE(waitPixel(window, kScorePlate, kCream)) << "the score plate";
    EXPECT_TRUE(waitPixel(window, kStarsEnd, kLatte)) << "the stars bar";
    shot(window, "hud");
    EXPECT_TRUE(clockMoves(window, 30s)) << "the clock's time layer";

    // The menu button: the pause menu, and the clock stands.
    clickThenAway(window, shownButton("LevelUI", "MenuButton").centre());
    ASSERT_TRUE(menuShown(window));
    shot(window, "menu");
    EXPECT_FALSE(clockMoves(window, 4s)) << "paused";
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, resume(), kMint)) << "Escape resumes";

    // Escape, Replay, No: the menu again; Resume.
    std::this_thread::sleep_for(500ms);
    m_desktop->typeEscape(window);
    ASSERT_TRUE(menuShown(window));
    clickThenAway(window, pauseMenuButton("ReplayBtn"));
    const std::pair<int, int> no = questionButton("NoButton");
    ASSERT_TRUE(waitPixel(window, no, kMint)) << "the replay question";
    std::this_thread::sleep_for(600ms);
    shot(window, "replay_question");
    clickThenAway(window, no);
    ASSERT_TRUE(menuShown(window)) << "No brings the menu back";
    clickThenAway(window, resume());
    EXPECT_TRUE(waitGone(window, resume(), kMint));

    // Escape, Options, Enter: the menu again; Resume.
    std::this_thread::sleep_for(500ms);
    m_desktop->typeEscape(window);
    ASSERT_TRUE(menuShown(window));
    clickThenAway(window, pauseMenuButton("OptionsBtn"));
    EXPECT_TRUE(waitGone(window, resume(), kMint)) << "the menu gives way to the options";
    std::this_thread::sleep_for(1s);
    shot(window, "options");
    m_desktop->typeText(window, "", true);
    ASSERT_TRUE(menuShown(window)) << "Enter on the options brings the menu back";
    clickThenAway(window, resume());
    EXPECT_TRUE(waitGone(window, resume(), kMint));

    // Escape, Replay, Yes: the same day again.
    const int started = logCount("Day started: week 0, day 0");
    m_desktop->typeEscape(window);
    ASSERT_TRUE(menuShown(window));
    clickThenAway(window, pauseMenuButton("ReplayBtn"));
    const std::pair<int, int> yes = questionButton("YesButton");
    ASSERT_TRUE(waitPixel(window, yes, kMint));
    std::this_thread::sleep_for(600ms);
    clickThenAway(window, yes);
    EXPECT_TRUE(waitLogCount("Day started: week 0, day 0", started + 1)) << m_log;

    // The diary button pauses the day for the diary; its panel is the
    // diary's own and takes no key yet, so the program is closed over it.
    m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);
    EXPECT_TRUE(clockMoves(window, 30s)) << "the new day runs";
    clickThenAway(window, kDiaryButton);
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(clockMoves(window, 4s)) << "the diary pauses the day";

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

}  // namespace
