// The awards in the real program, tried as a new user would: the harness's
// player plays a day without a click (the staff serve). At the day's end the
// panel of the award for a day without a click shows (after the panel of
// any other award the day earned) with its name and picture; Enter
// dismisses it and the day's results follow. Between days, Escape opens the
// pause menu, whose awards button opens the awards room: that award in
// colour, the others greyed; resting on it shows its tip; Escape brings the
// pause menu back.
//
// What happened is read from the log "game" of the writable folder (each
// award panel and the results write what they show) and from the window's
// pixels. Set KORVANE_SHOTS to a folder to get the window at each step as a
// PPM.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

constexpr unsigned kGameSpeed = 64;
// What the panel of the award for a day without a click writes: the name
// and the picture of its entry in data/Awards/Awards.xml (the resources
// name files in lower case).
const std::string kNoClickShown = "Award shown: Hands Off (awards/award_10_no_click.png)\n";
// data/Awards/AwardInfoPanel.xml: the award's picture (64 px drawn at 96)
// at 400, 215; a spot of its face inside the inner ring, off its star.
const std::pair<int, int> kPanelIconFace{379, 236};
// data/Awards/Awards.xml: the room's buttons (64 px) five to a row from
// 160, 160, 120 px apart across and 90 px down; the same spot of the face
// as above. Award 10 (no click) starts the third row, award 1 is the
// second of the first.
const std::pair<int, int> kNoClickButton{160, 340};
const std::pair<int, int> kNoClickFace{146, 354};
const std::pair<int, int> kSecondAwardFace{266, 174};
// Out of every award button and the room's return button.
const std::pair<int, int> kOutOfTheWay{760, 60};
// data/palette.txt: an award's face (latte), greyed (ash), the tip's and a
// button's colours (cream, mint).
constexpr unsigned long kLatte = 0xD9B48Aul;
constexpr unsigned long kAsh = 0xB9B1A6ul;
constexpr unsigned long kMint = 0x7CC7A4ul;

class AwardsRun : public cBalanceRunTest
{
protected:
    // How many pixels of the room around the no-click award's button are
    // cream (the tip's body).
    int creamAroundTheAward(Window _window)
    {
        const std::vector<unsigned long> pixels = m_desktop->pixels(_window, 40, 250, 520, 260);
        int count = 0;
        for (unsigned long pixel : pixels)
            count += near(pixel, kCream) ? 1 : 0;
        return count;
    }
};

TEST_F(AwardsRun, ADayWithoutAClickEndsWithItsAwardWhichTheRoomShowsInColour)
{
    installHarnessPlayer();
    cGameProcess game(m_folder);
    const Window window = playAs(game, kGameSpeed, nullptr);
    ASSERT_NE(window, 0u);
    m_desktop->movePointer(window, kOutOfTheWay.first, kOutOfTheWay.second, false);
    ASSERT_FALSE(waitLog(std::regex("Day started: week 0, day 0"), 60s).empty()) << m_log;
    ASSERT_FALSE(waitLog(std::regex("Day finished: "), 900s).empty()) << m_log;

    // The panels of the day's awards in turn: Enter dismisses each one
    // before the no-click award's. Both counts come from one reading of the
    // log: the no-click panel showing between two readings would otherwise
    // look like another award's, and Enter would take it.
    int dismissed = 0;
    for (auto until = Clock::now() + 60s; Clock::now() < until; std::this_thread::sleep_for(1s))
    {
        const std::string log = gameLog();
        if (countIn(log, kNoClickShown) > 0)
            break;
        const int shown = countIn(log, "Award shown: ");
        if (shown > dismissed)
        {
            std::this_thread::sleep_for(1s);
            m_desktop->typeText(window, "", true);
            dismissed = shown;
        }
    }
    ASSERT_EQ(logCount(kNoClickShown), 1) << gameLog();
    EXPECT_EQ(logCount("Results shown: "), 0) << "the results wait for the award";
    EXPECT_TRUE(waitPixel(window, kPanelIconFace, kLatte)) << "its picture";
    shot(window, "award_panel");

    // Enter dismisses it, and the day's results follow. Its fanfare
    // silenced the music (the music logs each silence) in between.
    std::this_thread::sleep_for(1s);
    m_desktop->typeText(window, "", true);
    ASSERT_TRUE(waitLog("Results shown: ")) << m_log;
    const std::size_t award_at = m_log.find(kNoClickShown);
    const std::size_t results_at = m_log.find("Results shown: ");
    EXPECT_LT(award_at, results_at);
    const std::size_t silence_at = m_log.find("music: silence", award_at);
    EXPECT_LT(silence_at, results_at) << "the fanfare silenced the music";

    // Enter takes the results; the next day opens with the balance panel
    // (Enter also closes a new star's dialog and diary, should the day have
    // brought the star).
    for (auto until = Clock::now() + 90s; Clock::now() < until && buttonsShown("Balance") == 0;
         std::this_thread::sleep_for(2s))
        m_desktop->typeText(window, "", true);
    const std::pair<int, int> interior = balanceButton("InteriorButton");
    for (auto until = Clock::now() + 90s;
         Clock::now() < until &&
         !near(m_desktop->pixel(window, interior.first, interior.second), kBalanceMint);
         std::this_thread::sleep_for(2s))
        m_desktop->typeText(window, "", true);
    shot(window, "next_day");
    ASSERT_TRUE(waitPixel(window, kBalanceSubstrate, kBalanceWalnut)) << gameLog();
    ASSERT_TRUE(waitPixel(window, interior, kBalanceMint)) << gameLog();

    // Escape: the pause menu; its awards button: the room, the no-click
    // award in colour, the second award (never earned) greyed.
    m_desktop->typeEscape(window);
    ASSERT_TRUE(pauseMenuShown(window)) << "the pause menu";
    shot(window, "pause_menu_between_days");
    clickThenAway(window, pauseMenuButton("AwardsBtn"), kOutOfTheWay);
    EXPECT_TRUE(waitPixel(window, kNoClickFace, kLatte)) << "the award in colour";
    EXPECT_TRUE(waitPixel(window, kSecondAwardFace, kAsh)) << "an award not earned, greyed";
    std::this_thread::sleep_for(500ms);
    shot(window, "awards_room");

    // Resting on the award shows its tip (a cream panel beside it) after the
    // hover delay.
    const int without_tip = creamAroundTheAward(window);
    m_desktop->movePointer(window, kNoClickButton.first, kNoClickButton.second, false);
    bool tip = false;
    for (auto until = Clock::now() + 10s; !tip && Clock::now() < until;
         std::this_thread::sleep_for(100ms))
        tip = creamAroundTheAward(window) > without_tip + 5000;
    EXPECT_TRUE(tip) << "the award's tip";
    shot(window, "award_tip");

    // Escape: back to the pause menu.
    m_desktop->movePointer(window, kOutOfTheWay.first, kOutOfTheWay.second, false);
    m_desktop->typeEscape(window);
    EXPECT_TRUE(waitGone(window, kNoClickFace, kLatte)) << "the room closed";
    EXPECT_TRUE(pauseMenuShown(window)) << "the pause menu is back";
    EXPECT_TRUE(waitPixel(window, pauseMenuButton("AwardsBtn"), kMint));

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace
