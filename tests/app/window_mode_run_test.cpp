// Full screen and back in the real program, on a 1280 x 1024 screen without a
// window manager and under a stacking one (openbox), switched by the options
// screen's check box and by Alt+Enter. Full screen shows the 800 x 600
// picture at 4:3, 1280 x 960 with bars of 32 rows above and below; back in a
// window the window has its own size again, on the screen, in the manager's
// frame and not kept above the others. After each switch a click where a
// button is drawn presses it. A window that the desktop gives another size
// stretches its picture, and the pointer follows the stretch.
//
// Where things stand: the main menu's Options button and its espresso board
// (data/UI/MainMenu.xml); the options screen's music bar, full-screen check
// box with its tick, and OK (data/UI/Options.xml).
// Set KORVANE_SHOTS to a folder to get the screen after each switch as a PPM.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include "game_run_fixture.h"
// clang-format off
#include "window_manager.h"
// clang-format on

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// The picture fitted into the screen at 4:3.
constexpr double kFitScale = 1.6;
constexpr double kFitTop = 32.0;

inline const std::pair<int, int> kMusicFloat{450, 331};
constexpr unsigned long kBerry = 0xC0456Aul;
inline const std::pair<int, int> kFullScreenBox{250, 376};
// A point on the stroke of the box's tick, mint-dark while it is ticked.
inline const std::pair<int, int> kTick{248, 383};
constexpr unsigned long kMintDark = 0x4F9C7Aul;
inline const std::pair<int, int> kOptionsOk{400, 462};

class WindowModeRun : public cGameRunTest
{
protected:
    std::string screen() const override { return "1280x1024x24"; }

    void SetUp() override
    {
        cGameRunTest::SetUp();
        // Plain black bars, told apart from the picture at a glance.
        m_folder.setConstant("left_border_texture", "");
        m_folder.setConstant("up_border_texture", "");
    }

    void TearDown() override
    {
        m_manager.stop();
        cGameRunTest::TearDown();
    }

    // Starts openbox on the test's display, which manages the game's window
    // from then on.
    void startWindowManager()
    {
        std::string error;
        m_managed = m_manager.start(m_folder.own("manager-home"), error);
        ASSERT_TRUE(m_managed) << error;
    }

    // Where a point of the 800 x 600 picture is drawn in the window.
    static std::pair<int, int> drawn(const std::pair<int, int>& _at, bool _full_screen)
    {
        if (!_full_screen)
            return _at;
        return {int(std::lround(_at.first * kFitScale)),
                int(std::lround(_at.second * kFitScale + kFitTop))};
    }

    static std::string describe(const cDesktop::sPlacement& _placed)
    {
        std::ostringstream text;
        text << _placed.width << "x" << _placed.height << " at (" << _placed.x << ", " << _placed.y
             << "), frame l" << _placed.frame_left << " r" << _placed.frame_right << " t"
             << _placed.frame_top << " b" << _placed.frame_bottom
             << (_placed.above ? ", above" : "") << (_placed.fullscreen ? ", full screen" : "");
        return text.str();
    }

    // Whether the window stands as the mode wants it: full screen covers the
    // screen, without a frame, in the manager's full-screen state; a window
    // has the picture's size, the manager's frame with a title bar, all of it
    // on the screen, and is neither kept above the others nor full screen.
    bool standsAs(const cDesktop::sPlacement& _placed, bool _full_screen) const
    {
        if (_full_screen)
            return _placed.x == 0 && _placed.y == 0 && _placed.width == kScreenWidth &&
                   _placed.height == kScreenHeight &&
                   (!m_managed ||
                    (_placed.fullscreen && _placed.frame_top == 0 && _placed.frame_left == 0 &&
                     _placed.frame_right == 0 && _placed.frame_bottom == 0));
        const bool on_screen = _placed.x - _placed.frame_left >= 0 &&
                               _placed.y - _placed.frame_top >= 0 &&
                               _placed.x + _placed.width + _placed.frame_right <= kScreenWidth &&
                               _placed.y + _placed.height + _placed.frame_bottom <= kScreenHeight;
        return _placed.width == 800 && _placed.height == 600 && on_screen &&
               (!m_managed || (_placed.frame_top > 0 && !_placed.above && !_placed.fullscreen));
    }

    // Whether the full-screen picture is fitted at 4:3: the bars above and
    // below it are black, the picture's own rows next to them are not.
    bool fitted(Window _window)
    {
        return m_desktop->pixel(_window, 640, 16) == 0 &&
               m_desktop->pixel(_window, 640, kScreenHeight - 16) == 0 &&
               m_desktop->pixel(_window, 640, 40) != 0 &&
               m_desktop->pixel(_window, 640, kScreenHeight - 40) != 0;
    }

    // Waits until the window stands as the mode wants it and shows the
    // screen's pixel where the mode draws it, in full screen with the
    // picture fitted; a failure tells where it stands.
    bool waitMode(Window _window, bool _full_screen, const std::pair<int, int>& _probe,
                  unsigned long _colour, const std::string& _step)
    {
        const std::pair<int, int> at = drawn(_probe, _full_screen);
        cDesktop::sPlacement placed;
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
        {
            placed = m_desktop->placement(_window);
            if (standsAs(placed, _full_screen) &&
                near(m_desktop->pixel(_window, at.first, at.second), _colour) &&
                (!_full_screen || fitted(_window)))
            {
                shotOfTheScreen(_step);
                return true;
            }
        }
        shotOfTheScreen(_step);
        ADD_FAILURE() << _step << ": the window is " << describe(placed) << ", " << std::hex
                      << m_desktop->pixel(_window, at.first, at.second) << " at " << std::dec
                      << at.first << "," << at.second
                      << (_full_screen && !fitted(_window) ? ", the picture not fitted" : "");
        return false;
    }

    // The whole screen, the manager's frame with the window.
    void shotOfTheScreen(const std::string& _step)
    {
        shot(m_desktop->root(), (m_managed ? "openbox_" : "plain_") + _step);
    }

    void click(Window _window, const std::pair<int, int>& _at, bool _full_screen)
    {
        const std::pair<int, int> at = drawn(_at, _full_screen);
        m_desktop->click(_window, at.first, at.second, false);
    }

    // Clicks the button where the mode draws it; whether the screen's pixel
    // then shows where the mode draws it.
    bool press(Window _window, const std::pair<int, int>& _button, bool _full_screen,
               const std::pair<int, int>& _probe, unsigned long _colour)
    {
        const std::pair<int, int> at = drawn(_probe, _full_screen);
        click(_window, _button, _full_screen);
        for (auto until = Clock::now() + 10s; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            if (near(m_desktop->pixel(_window, at.first, at.second), _colour))
                return true;
        ADD_FAILURE() << std::hex << m_desktop->pixel(_window, at.first, at.second) << " is not "
                      << _colour << std::dec << " at " << at.first << "," << at.second;
        return false;
    }

    Window startAtTheMenu(cGameProcess& _game)
    {
        installHarnessPlayer();
        const Window window = startAndWait(_game);
        if (window && !waitMode(window, false, kMenuBoard, kEspresso, "start"))
            return 0;
        return window;
    }

    // The options screen's box: ticked in a window, unticked where full
    // screen draws it, ticked in the window again; then OK where full screen
    // draws it closes the options.
    void switchByTheOptionsBox()
    {
        cGameProcess game(m_folder);
        const Window window = startAtTheMenu(game);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(press(window, mainMenuButton("Options"), false, kMusicFloat, kBerry));

        click(window, kFullScreenBox, false);
        ASSERT_TRUE(waitMode(window, true, kTick, kMintDark, "box_full_screen"));
        const std::pair<int, int> music = drawn(kMusicFloat, true);
        EXPECT_TRUE(near(m_desktop->pixel(window, music.first, music.second), kBerry));

        click(window, kFullScreenBox, true);
        ASSERT_TRUE(waitMode(window, false, kMusicFloat, kBerry, "box_windowed"));
        EXPECT_FALSE(near(m_desktop->pixel(window, kTick.first, kTick.second), kMintDark));

        click(window, kFullScreenBox, false);
        ASSERT_TRUE(waitMode(window, true, kTick, kMintDark, "box_full_screen_again"));

        EXPECT_TRUE(press(window, kOptionsOk, true, kMenuBoard, kEspresso));
        game.signal(SIGTERM);
        EXPECT_EQ(game.waitExit(30s), 0);
        EXPECT_EQ(errors(), "");
    }

    // Alt+Enter on the main menu: Options where full screen draws it; back
    // in a window, OK; full screen again, Options again.
    void switchByAltEnter()
    {
        cGameProcess game(m_folder);
        const Window window = startAtTheMenu(game);
        ASSERT_NE(window, 0u);

        m_desktop->typeAltEnter(window);
        ASSERT_TRUE(waitMode(window, true, kMenuBoard, kEspresso, "keys_full_screen"));
        ASSERT_TRUE(press(window, mainMenuButton("Options"), true, kMusicFloat, kBerry));

        m_desktop->typeAltEnter(window);
        ASSERT_TRUE(waitMode(window, false, kMusicFloat, kBerry, "keys_windowed"));
        ASSERT_TRUE(press(window, kOptionsOk, false, kMenuBoard, kEspresso));

        m_desktop->typeAltEnter(window);
        ASSERT_TRUE(waitMode(window, true, kMenuBoard, kEspresso, "keys_full_screen_again"));
        EXPECT_TRUE(press(window, mainMenuButton("Options"), true, kMusicFloat, kBerry));
        game.signal(SIGTERM);
        EXPECT_EQ(game.waitExit(30s), 0);
        EXPECT_EQ(errors(), "");
    }

    cWindowManager m_manager;
    bool m_managed = false;
};

TEST_F(WindowModeRun, TheOptionsBoxSwitchesWithoutAWindowManager)
{
    switchByTheOptionsBox();
}

TEST_F(WindowModeRun, TheOptionsBoxSwitchesUnderAStackingWindowManager)
{
    if (cWindowManager::program().empty())
        GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh installs it)";
    ASSERT_NO_FATAL_FAILURE(startWindowManager());
    switchByTheOptionsBox();
}

TEST_F(WindowModeRun, AltEnterSwitchesWithoutAWindowManager)
{
    switchByAltEnter();
}

TEST_F(WindowModeRun, AltEnterSwitchesUnderAStackingWindowManager)
{
    if (cWindowManager::program().empty())
        GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh installs it)";
    ASSERT_NO_FATAL_FAILURE(startWindowManager());
    switchByAltEnter();
}

// The window given another size from outside: the picture is stretched over
// it, and a click where Options is drawn opens the options screen.
TEST_F(WindowModeRun, APointerOverAResizedWindowFollowsTheStretchedPicture)
{
    cGameProcess game(m_folder);
    const Window window = startAtTheMenu(game);
    ASSERT_NE(window, 0u);
    const double sx = 1000.0 / 800.0;
    const double sy = 900.0 / 600.0;
    const auto stretched = [&](const std::pair<int, int>& _at)
    {
        return std::pair<int, int>{int(std::lround(_at.first * sx)),
                                   int(std::lround(_at.second * sy))};
    };
    m_desktop->resize(window, 1000, 900);
    for (auto until = Clock::now() + 30s;
         Clock::now() < until && m_desktop->placement(window).height != 900;
         std::this_thread::sleep_for(50ms))
    {
    }
    ASSERT_TRUE(waitPixel(window, stretched(kMenuBoard), kEspresso));
    shot(window, "resized");
    const std::pair<int, int> options = stretched(mainMenuButton("Options"));
    const std::pair<int, int> music = stretched(kMusicFloat);
    m_desktop->click(window, options.first, options.second, false);
    EXPECT_TRUE(waitPixel(window, music, kBerry));
    shot(window, "resized_options");
    game.signal(SIGTERM);
    EXPECT_EQ(game.waitExit(30s), 0);
}

}  // namespace
