// The options screen in the real program, tried as a player would over a
// paused day: Escape brings the pause menu, its Options button the options
// screen (data/UI/Options.xml: the music bar from x 355 to 555 at y 308, its
// mirroring progress bar below it at y 330); dragging the music bar to its
// left end empties that bar, and the music volume 0 is what the game keeps in
// its settings when it ends; Enter brings the pause menu back.
// Set KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

const std::pair<int, int> kResume{300, 205};
const std::pair<int, int> kOptions{400, 414};
// The music bar's thumb at volume 100, and a point of the bar that mirrors it.
const std::pair<int, int> kMusicThumb{555, 308};
const std::pair<int, int> kMusicFloat{450, 331};
constexpr unsigned long kMint = 0x7CC7A4ul;
constexpr unsigned long kBerry = 0xC0456Aul;

class FrontendRun : public cGameRunTest
{
protected:
    bool menuShown(Window _window)
    {
        if (!waitPixel(_window, kResume, kMint))
            return false;
        std::this_thread::sleep_for(600ms);
        return true;
    }
    // The settings the game wrote at its end: one line of UTF-16, read here
    // as its ASCII characters.
    std::string savedSettings()
    {
        return narrowUtf16(readText(m_folder.writable("sys/settings.xml")));
    }
};

TEST_F(FrontendRun, TheOptionsOverThePausedDaySetTheMusicVolumeByItsBar)
{
    markTipsDoneOnThisMachine();
    cGameProcess game(m_folder);
    const Window window = playAs(game, 4, "Anna");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitLog("Day started: week 0, day 0")) << m_log;
    ASSERT_TRUE(skipSeenTips(window));

    m_desktop->typeEscape(window);
    ASSERT_TRUE(menuShown(window));
    clickThenAway(window, kOptions);
    ASSERT_TRUE(waitPixel(window, kMusicFloat, kBerry)) << "the music at 100";
    std::this_thread::sleep_for(1s);
    shot(window, "options");

    // A drag of the thumb past the bar's left end.
    m_desktop->movePointer(window, kMusicThumb.first, kMusicThumb.second, false);
    std::this_thread::sleep_for(300ms);
    m_desktop->leftButton(true);
    for (int x = kMusicThumb.first; x >= 300; x -= 25)
    {
        m_desktop->movePointer(window, x, kMusicThumb.second, false);
        std::this_thread::sleep_for(50ms);
    }
    std::this_thread::sleep_for(300ms);
    m_desktop->leftButton(false);
    m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);
    EXPECT_TRUE(waitGone(window, kMusicFloat, kBerry)) << "the mirroring bar empties";
    shot(window, "options_music_off");

    m_desktop->typeText(window, "", true);
    ASSERT_TRUE(menuShown(window)) << "Enter on the options brings the menu back";
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    const std::string settings = savedSettings();
    EXPECT_NE(settings.find("Music=\"0\""), std::string::npos) << settings;
}

}  // namespace
