// The game's window loses its picture on the virtual X server, which keeps
// none for it: hidden and shown again as a desktop minimises and restores it,
// or covered by another window and uncovered while another program has the
// keyboard. The screen it showed must come back.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

class WindowShownAgain : public cGameRunTest
{
protected:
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
    EXPECT_TRUE(showsTheScreen(window, 30s)) << "uncovered: " << std::hex << nameBox(window);

    // The screen stands still: every frame repeats the last one shown.
    for (int round = 0; round < 3; ++round)
    {
        m_desktop->unmapAndMap(window);
        EXPECT_TRUE(showsTheScreen(window, 30s))
            << "shown again " << round << ": " << std::hex << nameBox(window);
    }
    game.signal(SIGTERM);
    EXPECT_EQ(game.waitExit(30s), 0);
}

}  // namespace
