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

// data/UI/Balance.xml: the substrate under the bottom buttons, below the
// buttons; the interior button left of its caption, where the ribbon lies
// when it is open; the start button left of its caption.
// data/UI/UpgradesRibbon/UpgradeButtonsPanel.xml: the ribbon's close button
// left of its caption, on its tab above the strip. Walnut and mint of
// data/palette.txt.
const std::pair<int, int> kSubstrate{212, 587};
const std::pair<int, int> kInteriorButton{245, 555};
const std::pair<int, int> kStartButton{625, 555};
const std::pair<int, int> kRibbonClose{480, 460};
// The middle of the café's floor, away from the panel.
const std::pair<int, int> kNowhere{400, 300};
constexpr unsigned long kMint = 0x7CC7A4ul;
constexpr unsigned long kWalnut = 0x6B4428ul;

class BalancePanelRun : public cGameRunTest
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
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(startFromMenu(window));

    // The balance panel over the café, once the loading screen has gone:
    // the interior button in its own colour on the walnut substrate.
    m_desktop->movePointer(window, kNowhere.first, kNowhere.second, false);
    ASSERT_TRUE(waitPixel(window, kInteriorButton, kMint)) << gameLog();
    ASSERT_TRUE(waitPixel(window, kSubstrate, kWalnut));

    // The interior ribbon over the bottom buttons, and back.
    m_desktop->click(window, kInteriorButton.first, kInteriorButton.second, false);
    ASSERT_TRUE(waitPixelNot(window, kInteriorButton, kMint)) << "a card lies there";
    m_desktop->click(window, kRibbonClose.first, kRibbonClose.second, false);
    ASSERT_TRUE(waitPixel(window, kInteriorButton, kMint)) << "the bottom buttons are back";

    // The day starts.
    m_desktop->click(window, kStartButton.first, kStartButton.second, false);
    ASSERT_TRUE(waitPixelNot(window, kSubstrate, kWalnut));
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
