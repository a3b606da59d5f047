// The dialogs of a day's end in the real program, at the game's own speed and
// sped up: the harness's player, with every task of the first star done but
// the day to play, plays a short day without a click (one client, served by
// the staff). The panel of the award for a day without a click comes over
// the café, drawn above its units; once it has faded in, a click on its OK
// closes it. The day's results follow, and a Return that went down before
// they came does not close them; a click on their OK brings the new-star
// dialog, whose OK ends the level. Each dialog is looked at where the café's
// first table and its chairs stand under it.
//
// What happened is read from the log "game" of the writable folder and from
// the window's pixels. Set KORVANE_SHOTS to a folder to get the window at
// each step as a PPM.

#include <gtest/gtest.h>

#include <algorithm>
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

// data/level.xml: the table "Table1" at 480, 360 (its top drawn higher by its
// height offset) and the backs of its two chairs, between the lines of the
// dialogs' texts; at café level 0 the panel and both dialogs lie over them.
const std::vector<std::pair<int, int>> kUnderTheDialogs{{480, 330}, {460, 332}, {500, 332}};
// data/Awards/AwardInfoPanel.xml: OK left of its caption, on the cream back.
const std::pair<int, int> kPanelOk{240, 420};
// data/UI/Achievements_Timed.xml and data/UI/TasksCompleteWindow.xml: OK left
// of its caption.
const std::pair<int, int> kResultsOk{260, 530};
const std::pair<int, int> kNewStarOk{260, 440};
// On the floor, right of every dialog and under no button.
const std::pair<int, int> kAway{770, 300};
// data/palette.txt: the panel's back (cream), a live button (mint), and
// UI/dialog.png's plate: cream under a veil of walnut.
constexpr unsigned long kMint = 0x7CC7A4ul;
constexpr unsigned long kShadedCream = 0xDFCEB4ul;

class AwardPanelRun : public cBalanceRunTest, public ::testing::WithParamInterface<unsigned>
{
protected:
    // The first day of café level 0 (data/Generator_Timed.xml) of the game's
    // copy has one client, who comes after a second.
    void shortenFirstDay()
    {
        const fs::path file = m_folder.data("Generator_Timed.xml");
        std::string text = readText(file);
        const std::regex first_row(
            R"(<n start_value="12" max_value="12"([^>]*) first_client_caming_delay="20,20")");
        ASSERT_TRUE(std::regex_search(text, first_row)) << "the first row is not as it was";
        text = std::regex_replace(
            text, first_row,
            R"(<n start_value="1" max_value="1"$1 first_client_caming_delay="1,1")",
            std::regex_constants::format_first_only);
        writeText(file, text);
    }
    // Whether, within 30 s, no spot over the table and its chairs shows a
    // dialog's colour.
    bool cafeShowsThrough(Window _window)
    {
        const auto dialogAt = [&](const std::pair<int, int>& _spot)
        {
            const unsigned long pixel = m_desktop->pixel(_window, _spot.first, _spot.second);
            return near(pixel, kCream) || near(pixel, kShadedCream);
        };
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            if (std::none_of(kUnderTheDialogs.begin(), kUnderTheDialogs.end(), dialogAt))
                return true;
        return false;
    }
    // Whether every spot over the table and its chairs has the colour.
    bool overTheTable(Window _window, unsigned long _colour)
    {
        bool all = true;
        for (const auto& [x, y] : kUnderTheDialogs)
        {
            const unsigned long pixel = m_desktop->pixel(_window, x, y);
            if (!near(pixel, _colour))
            {
                ADD_FAILURE() << std::hex << pixel << " at " << std::dec << x << "," << y;
                all = false;
            }
        }
        return all;
    }
};

TEST_P(AwardPanelRun, TheDaysDialogsLieOverTheCafeAndTakeClicksOnceFadedIn)
{
    installHarnessPlayer();
    addHarnessPlayerProp("String", "T_Tasks0", "101");
    shortenFirstDay();
    cGameProcess game(m_folder);
    const Window window = playAs(game, GetParam(), nullptr);
    ASSERT_NE(window, 0u);
    m_desktop->movePointer(window, kAway.first, kAway.second, false);
    ASSERT_FALSE(waitLog(std::regex("Day started: week 0, day 0"), 60s).empty()) << m_log;
    // The table and its chairs stand there, in their browns, once the day's
    // dialog has gone.
    EXPECT_TRUE(cafeShowsThrough(window)) << "no unit under the dialogs' spots";
    shot(window, "cafe");
    ASSERT_FALSE(waitLog(std::regex("Day finished: 1 of 1 clients served"), 300s).empty()) << m_log;

    // The award's panel: above the table, and its OK live once faded in.
    ASSERT_TRUE(waitLog("Award shown: Hands Off")) << m_log;
    ASSERT_TRUE(waitPixel(window, kPanelOk, kMint)) << "OK is live";
    shot(window, "award_panel");
    EXPECT_TRUE(overTheTable(window, kCream)) << "the panel's back over the table";
    EXPECT_EQ(logCount("Results shown: "), 0) << "the results wait for the panel";

    // Return goes down before the results come; OK closes the panel.
    m_desktop->holdReturn(window, true);
    clickThenAway(window, kPanelOk, kAway);
    ASSERT_TRUE(waitLog("Results shown: ")) << m_log;
    ASSERT_TRUE(waitPixel(window, kResultsOk, kMint)) << "the results' OK is live";
    EXPECT_TRUE(overTheTable(window, kShadedCream)) << "the results' plate over the table";
    shot(window, "results");
    // Let go once they show: the stroke began before them and is not theirs.
    m_desktop->holdReturn(window, false);
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(near(m_desktop->pixel(window, kResultsOk.first, kResultsOk.second), kMint))
        << "a Return from before the results closed them";

    // Their OK: the new star's dialog, above the table too; its OK ends the
    // level.
    clickThenAway(window, kResultsOk, kAway);
    ASSERT_TRUE(waitPixel(window, kNewStarOk, kMint)) << "the new star's OK is live";
    EXPECT_TRUE(overTheTable(window, kShadedCream)) << "the new star's plate over the table";
    shot(window, "new_star");
    EXPECT_EQ(logCount("Level ended"), 0) << m_log;
    clickThenAway(window, kNewStarOk, kAway);
    EXPECT_TRUE(waitLog("Level ended")) << m_log;

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    EXPECT_EQ(errors(), "");
}

// 0 is the game's own speed, 8 the one the fault was seen at.
INSTANTIATE_TEST_SUITE_P(Speeds, AwardPanelRun, ::testing::Values(0u, 8u),
                         [](const ::testing::TestParamInfo<unsigned>& _info) {
                             return _info.param == 0 ? std::string("Normal")
                                                     : "Times" + std::to_string(_info.param);
                         });

}  // namespace
