// The game's window as desktops other than a plain local one use it: a
// pointer that jumps (warped, as remote desktops and some tablets move it)
// instead of moving through the mouse device, and tools and window managers
// that read the legacy title property (WM_NAME) rather than the UTF-8 one,
// with the program in the C locale.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// The barista's apron in the middle of her body as the demo day starts: she
// stands before the counter (data/level.xml, "BaristaWoman").
const std::pair<int, int> kBaristaApron{216, 216};
constexpr unsigned long kApron = 0x6B4428ul;
// Two places of bare floor, left and right of the hall's middle, where no
// table, device or wall is drawn.
const std::pair<int, int> kFloorLeft{300, 270};
const std::pair<int, int> kFloorRight{680, 300};

class WarpedPointerAndTitle : public cGameRunTest
{
protected:
    // How many pixels of apron the square of 40 pixels about the point shows.
    int apronAround(Window _window, const std::pair<int, int>& _at)
    {
        int count = 0;
        for (const unsigned long pixel :
             m_desktop->pixels(_window, _at.first - 20, _at.second - 20, 40, 40))
            count += near(pixel, kApron) ? 1 : 0;
        return count;
    }

    // Whether the barista's apron comes about the point within the time.
    bool apronComesTo(Window _window, const std::pair<int, int>& _at)
    {
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            if (apronAround(_window, _at) >= kApronShown)
                return true;
        return false;
    }

    // Moves the pointer from one point to another in steps of 8 pixels.
    void movePointer(Window _window, std::pair<int, int> _from, std::pair<int, int> _to,
                     bool _warp)
    {
        const int dx = _to.first - _from.first;
        const int dy = _to.second - _from.second;
        const int steps = std::max(std::abs(dx), std::abs(dy)) / 8 + 1;
        for (int i = 1; i <= steps; ++i)
        {
            m_desktop->movePointer(_window, _from.first + dx * i / steps,
                                   _from.second + dy * i / steps, _warp);
            // The pace of a hand: the game sees the moves one by one.
            std::this_thread::sleep_for(15ms);
        }
    }

    // The apron standing, about a third of what it covers.
    static constexpr int kApronShown = 120;
};

// The barista follows a mouse that moves her, then a pointer warped about
// while she is held: both are the pointer the player sees.
TEST_F(WarpedPointerAndTitle, AGrabbedBaristaFollowsAWarpedPointer)
{
    installHarnessPlayer();
    cGameProcess game(m_folder);
    game.start();
    const Window window = m_desktop->waitWindow(game.pid(), 60s);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(startFromMenu(window));
    ASSERT_TRUE(waitLog("Day started: week 0, day 0")) << m_log;
    ASSERT_TRUE(waitPixel(window, kBaristaApron, kApron));
    ASSERT_LT(apronAround(window, kFloorLeft), kApronShown);
    ASSERT_LT(apronAround(window, kFloorRight), kApronShown);

    // The mouse takes her by her apron and carries her to the left floor.
    m_desktop->movePointer(window, kBaristaApron.first, kBaristaApron.second, false);
    m_desktop->leftButton(true);
    movePointer(window, kBaristaApron, kFloorLeft, false);
    EXPECT_TRUE(apronComesTo(window, kFloorLeft)) << apronAround(window, kFloorLeft);

    // The pointer jumps on to the right floor; she stays under it.
    movePointer(window, kFloorLeft, kFloorRight, true);
    EXPECT_TRUE(apronComesTo(window, kFloorRight)) << apronAround(window, kFloorRight);
    m_desktop->leftButton(false);

    game.signal(SIGTERM);
    EXPECT_EQ(game.waitExit(30s), 0);
}

// Whatever the locale, both title properties read the title: the one the
// window is made with, the one the version is put in later, and one that
// Latin-1 cannot hold (the legacy property is then compound text).
TEST_F(WarpedPointerAndTitle, BothTitlePropertiesReadTheTitleInTheCLocale)
{
    const struct
    {
        const char* window_title;
        const char* show_version;
        const char* title;
    } cases[] = {
        {"Café", "0", "Café"},
        {"Café", "1", "Café - v1.01"},
        {"Кафе ☕", "0", "Кафе ☕"},
    };
    for (const auto& c : cases)
    {
        m_folder.setConstant("window_title", c.window_title);
        m_folder.setConstant("show_version", c.show_version);
        cGameProcess game(m_folder);
        game.setEnvironment("LANG", "C");
        game.setEnvironment("LC_ALL", "C");
        game.start();
        const Window window = m_desktop->waitWindow(game.pid(), 60s);
        ASSERT_NE(window, 0u) << c.title;
        for (auto until = Clock::now() + 30s;
             Clock::now() < until && (m_desktop->title(window) != c.title ||
                                      m_desktop->legacyTitle(window) != c.title);)
            std::this_thread::sleep_for(50ms);
        EXPECT_EQ(m_desktop->title(window), c.title);
        EXPECT_EQ(m_desktop->legacyTitle(window), c.title);
        game.signal(SIGTERM);
        EXPECT_EQ(game.waitExit(30s), 0) << c.title;
    }
}

}  // namespace
