// The dialogs of a day's end in the real program, at the game's own speed and
// sped up: the harness's player, with every task of the first star done but
// the day to play, plays a short day without a click (one client, served by
// the staff). The panel of each award of the day, the one for a day without
// a click among them, comes over the café, drawn above its units; once it
// has faded in, a click on its OK closes it. The day's results follow, and a
// Return that went down before they came does not close them; a click on
// their OK brings the new-star dialog, whose OK ends the level. Each dialog
// is looked at where the café's first table and its chairs stand under it.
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
    // Whether, within 60 s, another award's panel comes after the _shown
    // ones, or the results.
    bool nextPanelOrResults(int _shown)
    {
        for (auto until = Clock::now() + 60s; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            if (logCount("Award shown: ") > _shown || logCount("Results shown: ") > 0)
                return true;
        m_log = gameLog();
        return false;
    }
    // Whether every spot over the table and its chairs comes to the colour
    // within 30 s (a dialog swells once when it has faded in, then settles);
    // if not, a failure tells the colours there.
    bool overTheTable(Window _window, unsigned long _colour)
    {
        const auto shows = [&](const std::pair<int, int>& _spot)
        { return near(m_desktop->pixel(_window, _spot.first, _spot.second), _colour); };
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            if (std::all_of(kUnderTheDialogs.begin(), kUnderTheDialogs.end(), shows))
                return true;
        for (const auto& [x, y] : kUnderTheDialogs)
            ADD_FAILURE() << std::hex << m_desktop->pixel(_window, x, y) << std::dec << " at " << x
                          << "," << y;
        return false;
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

    // The panels of the day's awards in turn, the no-click award's among
    // them (a star visitor served happy earns one too): each above the
    // table, its OK live once faded in, and a click on it closes it. Return
    // goes down before the first and stays down until the results show.
    int panels = 0;
    while (logCount("Results shown: ") == 0)
    {
        ASSERT_TRUE(nextPanelOrResults(panels)) << "the last click closed nothing: " << m_log;
        if (logCount("Results shown: ") > 0)
            break;
        ++panels;
        SCOPED_TRACE("panel " + std::to_string(panels));
        // The panel's OK left of its caption, on the cream back.
        const std::pair<int, int> ok =
            shownButton("AwardInfoPanel", "OkBtn", panels).beforeCaption();
        ASSERT_TRUE(waitPixel(window, ok, kMint)) << "OK is live";
        shot(window, "award_panel_" + std::to_string(panels));
        EXPECT_TRUE(overTheTable(window, kCream)) << "the panel's back over the table";
        if (panels == 1)
            m_desktop->holdReturn(window, true);
        clickThenAway(window, ok, kAway);
    }
    EXPECT_EQ(logCount("Award shown: Hands Off"), 1) << m_log;
    const std::pair<int, int> results_ok =
        shownButton("Achievements_Timed", "OkButton").beforeCaption();
    ASSERT_TRUE(waitPixel(window, results_ok, kMint)) << "the results' OK is live";
    EXPECT_TRUE(overTheTable(window, kShadedCream)) << "the results' plate over the table";
    shot(window, "results");
    // Let go once they show: the stroke began before them and is not theirs.
    m_desktop->holdReturn(window, false);
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(near(m_desktop->pixel(window, results_ok.first, results_ok.second), kMint))
        << "a Return from before the results closed them";

    // Their OK: the new star's dialog, above the table too; its OK ends the
    // level.
    clickThenAway(window, results_ok, kAway);
    const std::pair<int, int> new_star_ok =
        shownButton("TasksCompleteWindow", "OkButton").beforeCaption();
    ASSERT_TRUE(waitPixel(window, new_star_ok, kMint)) << "the new star's OK is live";
    EXPECT_TRUE(overTheTable(window, kShadedCream)) << "the new star's plate over the table";
    shot(window, "new_star");
    EXPECT_EQ(logCount("Level ended"), 0) << m_log;
    clickThenAway(window, new_star_ok, kAway);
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
