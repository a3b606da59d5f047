// The balance panel between days in the real program, as a player reaches
// it: the harness's player on a later day (day 3) plays with Enter, the café
// opens with the balance panel; a click on the interior button opens the
// upgrade ribbon over the bottom buttons, a click on its close button closes
// it, a click on the
// start button starts the day behind the loading screen, and Enter closes
// the new-day dialog: the day is logged as started.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <utility>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// The middle of the café's floor, away from the panel.
const std::pair<int, int> kNowhere{400, 300};

class BalancePanelRun : public cBalanceRunTest
{
protected:
    // The harness's player, on day 3 of the café's first week.
    void installPlayerOnALaterDay()
    {
        installHarnessPlayer();
        setHarnessPlayerInt("T_DayNumber", 3);
    }
    // Whether the pixel leaves the colour within 30 s.
    bool waitPixelNot(Window _window, const std::pair<int, int>& _at, unsigned long _colour)
    {
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            if (!near(m_desktop->pixel(_window, _at.first, _at.second), _colour))
                return true;
        return false;
    }
};

TEST_F(BalancePanelRun, ThePlayerReachesTheBalancePanelOpensTheRibbonAndStartsTheDay)
{
    installPlayerOnALaterDay();
    cGameProcess game(m_folder);
    // The balance panel over the café, once the loading screen has gone.
    const Window window = reachBalancePanel(game, kNowhere);
    ASSERT_NE(window, 0u);
    shot(window, "balance");

    // The interior ribbon over the bottom buttons, and back.
    const std::pair<int, int> interior = balanceButton("InteriorButton");
    m_desktop->click(window, interior.first, interior.second, false);
    ASSERT_TRUE(waitPixelNot(window, interior, kBalanceMint)) << "a card lies there";
    std::this_thread::sleep_for(1s);
    shot(window, "balance_ribbon");
    // The ribbon's close button left of its caption, on its tab above the
    // strip.
    const std::pair<int, int> close =
        shownButton("UpgradeButtonsPanel", "CloseBtn").beforeCaption();
    m_desktop->click(window, close.first, close.second, false);
    ASSERT_TRUE(waitPixel(window, interior, kBalanceMint)) << "the bottom buttons are back";
    std::this_thread::sleep_for(1s);
    shot(window, "balance_ribbon_closed");

    // The day starts.
    const std::pair<int, int> start = balanceButton("StartButton");
    m_desktop->click(window, start.first, start.second, false);
    ASSERT_TRUE(waitPixelNot(window, kBalanceSubstrate, kBalanceWalnut));
    for (auto until = Clock::now() + 60s;
         Clock::now() < until && gameLog().find("Day started") == std::string::npos;
         std::this_thread::sleep_for(500ms))
        m_desktop->typeText(window, "", true);
    EXPECT_FALSE(waitLog(std::regex("Day started: week 0, day 3"), 60s).empty()) << gameLog();

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace
