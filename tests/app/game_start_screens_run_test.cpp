// The start screens of the real program as a new player tries them with the
// mouse: leaving the selection screen by Back, the player list's rows under a
// moving pointer, and a writable folder the game cannot save in on a desktop
// without the system message box's helper program.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// data/UI/NewUser.xml: inside the name box; data/UI/SelectUser.xml: inside
// the first row of the player list (a row of 200 × 40 at 590, 203) and the
// Back button; data/UI/SystemMessage.xml: the panel left of its text and the
// OK button. Colours of data/palette.txt.
const std::pair<int, int> kNameBox{240, 345};
const std::pair<int, int> kFirstPlayer{510, 203};
const std::pair<int, int> kFirstRowCentre{590, 203};
const std::pair<int, int> kBackButton{250, 480};
const std::pair<int, int> kMessagePanel{210, 370};
// Cream under the panel's walnut shade.
constexpr unsigned long kShadedCream = 0xDFCEB4ul;
const std::pair<int, int> kMessageOk{400, 360};
// Away from every control of the start screens.
const std::pair<int, int> kNowhere{40, 560};
constexpr unsigned long kMilk = 0xFFFAF0ul;
constexpr unsigned long kCream = 0xF3E6CCul;
// The café's wall (data/level.xml), ash.
const std::pair<int, int> kCafeWall{400, 50};
constexpr unsigned long kAsh = 0xB9B1A6ul;

// The pointer of the test's X server, moved through XTest as a player's
// mouse would, or warped as remote desktops and some tablets move it, and
// pressed through XTest; and the letters of a part of a window.
class cMouse
{
public:
    cMouse() : m_display(XOpenDisplay(nullptr)) {}
    ~cMouse()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    cMouse(const cMouse&) = delete;
    cMouse& operator=(const cMouse&) = delete;
    bool open() const { return m_display != nullptr; }

    void setWarped(bool _warped) { m_warped = _warped; }

    void moveTo(Window _window, const std::pair<int, int>& _at)
    {
        if (m_warped)
        {
            XWarpPointer(m_display, None, _window, 0, 0, 0, 0, _at.first, _at.second);
            XSync(m_display, False);
            return;
        }
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(m_display, _window, DefaultRootWindow(m_display), _at.first,
                              _at.second, &x, &y, &child);
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), x, y, CurrentTime);
        XSync(m_display, False);
    }

    void click(Window _window, const std::pair<int, int>& _at)
    {
        moveTo(_window, _at);
        // The game sees the pointer over the control before the button goes
        // down, as a player's hand gives it.
        std::this_thread::sleep_for(300ms);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XSync(m_display, False);
        std::this_thread::sleep_for(100ms);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XSync(m_display, False);
    }

    // The pixels of the rectangle that are ink of the game's dark text
    // (espresso, 2E1C13, and its smoothed edges): one flag a pixel, row by
    // row. Empty when the window cannot be read.
    std::vector<bool> ink(Window _window, int _x, int _y, int _width, int _height)
    {
        XImage* image = XGetImage(m_display, _window, _x, _y, unsigned(_width), unsigned(_height),
                                  AllPlanes, ZPixmap);
        std::vector<bool> flags;
        if (!image)
            return flags;
        flags.reserve(std::size_t(_width * _height));
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x)
            {
                const unsigned long pixel = XGetPixel(image, x, y);
                const unsigned long r = (pixel >> 16) & 0xFF;
                const unsigned long g = (pixel >> 8) & 0xFF;
                const unsigned long b = pixel & 0xFF;
                flags.push_back(r < 0x60 && g < 0x60 && b < 0x60);
            }
        XDestroyImage(image);
        return flags;
    }

private:
    Display* m_display;
    bool m_warped = false;
};

class GameStartScreensRun : public cGameRunTest
{
protected:
    void SetUp() override
    {
        cGameRunTest::SetUp();
        // The test's X server is there only now.
        m_mouse = std::make_unique<cMouse>();
        ASSERT_TRUE(m_mouse->open());
    }
    void TearDown() override
    {
        m_mouse.reset();
        cGameRunTest::TearDown();
    }

    // The harness's player is registered and current: the selection screen
    // opens with it.
    void installHarnessPlayer()
    {
        const fs::path profiles = m_folder.writable("profiles");
        fs::create_directories(profiles);
        for (const char* name : {"profiles.xml", "00000001.xml"})
            fs::copy_file(
                std::string(KORVANE_SOURCE_DIR) + "/tests/fixtures/profiles/harness/" + name,
                profiles / name);
    }

    Window startAndWait(cGameProcess& _game)
    {
        _game.start();
        return m_desktop->waitWindow(_game.pid(), 60s);
    }

    // Whether the pixel comes within 3 steps of the colour in 30 s.
    bool waitPixel(Window _window, const std::pair<int, int>& _at, unsigned long _colour)
    {
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            if (near(m_desktop->pixel(_window, _at.first, _at.second), _colour))
                return true;
        ADD_FAILURE() << std::hex << m_desktop->pixel(_window, _at.first, _at.second) << " is not "
                      << _colour << std::dec << " at " << _at.first << "," << _at.second;
        return false;
    }

    std::string gameLog() const
    {
        const fs::path log = m_folder.writable("game.log");
        return fs::exists(log) ? readText(log) : std::string();
    }

    // Whether the log "game" has the text within 30 s.
    bool waitLog(const fs::path& _log, const std::string& _text)
    {
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(100ms))
            if (fs::exists(_log) && readText(_log).find(_text) != std::string::npos)
                return true;
        return false;
    }

    // The letters inside the first row of the player list (its outline left
    // out).
    std::vector<bool> firstRowInk(Window _window)
    {
        return m_mouse->ink(_window, kFirstRowCentre.first - 94, kFirstRowCentre.second - 15, 188,
                            30);
    }

    // Whether the first row's letters come to this (or, with _equal false,
    // to anything else) within 30 s.
    bool waitFirstRow(Window _window, const std::vector<bool>& _ink, bool _equal)
    {
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            if ((firstRowInk(_window) == _ink) == _equal)
                return true;
        return false;
    }

    // Hovers, clicks and leaves the first row of the selection screen, which
    // opens for the player installed, or after the name typed on the first
    // start.
    void checkRowWave(const std::string& _typed);

    std::unique_ptr<cMouse> m_mouse;
};

// Back on the selection screen, whether it opened at once for a known player
// or after a new one was named: the player is kept and the café opens, as OK
// would open it, instead of an empty window.
TEST_F(GameStartScreensRun, BackOnTheSelectionScreenGoesOnIntoTheGameWithThePlayerKept)
{
    struct sCase
    {
        const char* how;
        const char* typed;
        const char* player;
    };
    const sCase cases[] = {
        {"a known player", nullptr, "Harness"},
        {"a player named on the first start", "Zoe", "Zoe"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.how);
        fs::remove_all(m_folder.writable(""));
        if (!c.typed)
            installHarnessPlayer();
        cGameProcess game(m_folder);
        const Window window = startAndWait(game);
        ASSERT_NE(window, 0u);
        if (c.typed)
        {
            ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
            m_desktop->typeText(window, c.typed, true);
        }
        ASSERT_TRUE(waitPixel(window, kFirstPlayer, kCream));
        // The screen has faded in and is enabled once its buttons answer.
        ASSERT_TRUE(waitLog(m_folder.writable("game.log"), "Opening the profile selection"));
        std::this_thread::sleep_for(1s);
        m_mouse->click(window, kBackButton);

        EXPECT_TRUE(waitLog(m_folder.writable("game.log"),
                            std::string("Player kept: \"") + c.player + "\""))
            << gameLog();
        EXPECT_TRUE(waitPixel(window, kCafeWall, kAsh));
        EXPECT_TRUE(waitLog(m_folder.writable("game.log"), "Day started")) << gameLog();
        m_desktop->pressCloseButton(window);
        EXPECT_EQ(game.waitExit(60s), 0);
    }
}

// A row of the player list waves its letters while hovered, as every text
// button does, and lies level again once the pointer has left it, also after
// it was clicked; whether the pointer moves as a mouse moves it or is warped.
TEST_F(GameStartScreensRun, APlayerRowWavesWhileHoveredAndLiesLevelOnceThePointerLeaves)
{
    struct sCase
    {
        const char* how;
        const char* typed;
        bool warped;
    };
    const sCase cases[] = {
        {"a known player, a mouse's moves", "", false},
        {"a player named on the first start, warped moves", "Zoe", true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.how);
        fs::remove_all(m_folder.writable(""));
        if (!*c.typed)
            installHarnessPlayer();
        m_mouse->setWarped(c.warped);
        checkRowWave(c.typed);
    }
}

void GameStartScreensRun::checkRowWave(const std::string& _typed)
{
    cGameProcess game(m_folder);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    m_mouse->moveTo(window, kNowhere);
    if (!_typed.empty())
    {
        ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
        m_desktop->typeText(window, _typed, true);
    }
    ASSERT_TRUE(waitPixel(window, kFirstPlayer, kCream));
    ASSERT_TRUE(waitLog(m_folder.writable("game.log"), "Opening the profile selection"));
    // The letters at rest, once the fade-in is over: two looks a second
    // apart agree.
    std::vector<bool> level = firstRowInk(window);
    for (auto until = Clock::now() + 30s; Clock::now() < until;)
    {
        std::this_thread::sleep_for(1s);
        const std::vector<bool> again = firstRowInk(window);
        if (again == level)
            break;
        level = again;
    }
    ASSERT_FALSE(level.empty());
    ASSERT_NE(std::count(level.begin(), level.end(), true), 0) << "no letters in the row";

    for (const char* round : {"before a click", "after a click"})
    {
        SCOPED_TRACE(round);
        m_mouse->moveTo(window, kFirstRowCentre);
        EXPECT_TRUE(waitFirstRow(window, level, false)) << "no wave under the pointer";
        if (std::string(round) == "after a click")
            m_mouse->click(window, kFirstRowCentre);
        m_mouse->moveTo(window, kNowhere);
        EXPECT_TRUE(waitFirstRow(window, level, true)) << "the letters stay staggered";
    }
    // Clicked once more and left at once.
    m_mouse->click(window, kFirstRowCentre);
    m_mouse->moveTo(window, kNowhere);
    EXPECT_TRUE(waitFirstRow(window, level, true)) << "the letters stay staggered";
    m_mouse->moveTo(window, kFirstRowCentre);
    EXPECT_TRUE(waitFirstRow(window, level, false)) << "no wave under the pointer";

    m_desktop->pressCloseButton(window);
    EXPECT_EQ(game.waitExit(60s), 0);
}

// The writable folder cannot be made (its base is below a regular file,
// which stops the superuser too), and the desktop has no helper program for
// the system's message box: the warning shows in the game's own window, and
// the player goes on: OK, then Enter on the selection screen opens the café,
// and the program ends with 0.
TEST_F(GameStartScreensRun, AWarningTheSystemCannotShowIsShownInTheWindowAndThePlayerPlaysOn)
{
    const fs::path blocker = m_folder.own("blocker");
    writeText(blocker, "a file where a folder would be");
    cGameProcess game(m_folder);
    game.setUserData(blocker / "share");
    // No recorded boxes, and nothing on the search path but the test's own
    // (empty) tools folder: no helper for the system's box can be found.
    game.unsetEnvironment("KORVANE_MESSAGE_BOX_LOG");
    game.setEnvironment("PATH", m_folder.tools().string());
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
    m_desktop->typeText(window, "Anna", true);

    // The warning's panel, then its OK.
    ASSERT_TRUE(waitPixel(window, kMessagePanel, kShadedCream));
    std::this_thread::sleep_for(1s);
    m_mouse->click(window, kMessageOk);
    ASSERT_TRUE(waitPixel(window, kFirstPlayer, kCream));
    for (auto until = Clock::now() + 30s;
         Clock::now() < until &&
         near(m_desktop->pixel(window, kMessagePanel.first, kMessagePanel.second), kShadedCream);)
        std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(
        near(m_desktop->pixel(window, kMessagePanel.first, kMessagePanel.second), kShadedCream))
        << "the warning stays after OK";

    m_desktop->typeText(window, "", true);
    EXPECT_TRUE(waitPixel(window, kCafeWall, kAsh));
    // The day runs a while on the player kept in memory.
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(game.running());
    m_desktop->pressCloseButton(window);
    EXPECT_EQ(game.waitExit(60s), 0);
    EXPECT_FALSE(fs::exists(m_folder.messageBoxes()));
    EXPECT_TRUE(fs::is_regular_file(blocker));
}

}  // namespace
