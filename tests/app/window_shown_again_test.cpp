// The game's window loses its picture on the virtual X server, which keeps
// none for it: hidden and shown again as a desktop minimises and restores it,
// or covered by another window and uncovered while another program has the
// keyboard. The screen it showed must come back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <utility>

// Xlib's macros (Bool among them) must come after the engine's types.
#include "gl_test_support.h"
// clang-format off
#include "game_process.h"
// clang-format on

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// Inside the new-profile screen's name box (data/UI/NewUser.xml): milk white
// of data/palette.txt.
const std::pair<int, int> kNameBox{240, 345};
constexpr unsigned long kMilk = 0xFFFAF0ul;

bool near(unsigned long _a, unsigned long _b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((_a >> shift) & 0xFF) - int((_b >> shift) & 0xFF)) > 3)
            return false;
    return true;
}

class WindowShownAgain : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_display.start(error)) << error;
        m_desktop = std::make_unique<cDesktop>();
        ASSERT_TRUE(m_desktop->open());
    }
    void TearDown() override
    {
        m_desktop.reset();
        m_display.stop();
    }

    unsigned long nameBox(Window _window)
    {
        return m_desktop->pixel(_window, kNameBox.first, kNameBox.second);
    }

    // Whether the name box is milk white within the time.
    bool showsTheScreen(Window _window, std::chrono::seconds _patience)
    {
        for (auto until = Clock::now() + _patience; Clock::now() < until;
             std::this_thread::sleep_for(20ms))
            if (near(nameBox(_window), kMilk))
                return true;
        return false;
    }

    GfxTest::cVirtualDisplay m_display;
    std::unique_ptr<cDesktop> m_desktop;
    cGameFolder m_folder;
};

TEST_F(WindowShownAgain, TheScreenComesBackAfterTheWindowLostItsPicture)
{
    cGameProcess game(m_folder);
    game.start();
    const Window window = m_desktop->waitWindow(game.pid(), 60s);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(showsTheScreen(window, 30s));

    // Another program takes the keyboard: the game draws no more frames.
    m_desktop->focusAndLeave(window);
    m_desktop->coverAndUncover(window);
    EXPECT_TRUE(showsTheScreen(window, 10s)) << "uncovered: " << std::hex << nameBox(window);

    // The screen stands still: every frame repeats the last one shown.
    for (int round = 0; round < 3; ++round)
    {
        m_desktop->unmapAndMap(window);
        EXPECT_TRUE(showsTheScreen(window, 10s))
            << "shown again " << round << ": " << std::hex << nameBox(window);
    }
    game.signal(SIGTERM);
    EXPECT_EQ(game.waitExit(30s), 0);
}

}  // namespace
