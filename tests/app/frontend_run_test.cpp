// The front-end screens in the real program, tried as a player would.
//
// A new player's first game: the level's loading screen fills its bar, then
// the first comics (data/Comics/Comics.xml) fades in from black; Next brings
// the second caption at once, Skip ends the comics and the level's first
// day starts; the next start of that player has no comics.
//
// The options screen over a paused day: Escape brings the pause menu, its
// Options button the options screen (data/UI/Options.xml: the music bar from
// x 355 to 555 at y 308, its mirroring progress bar below it at y 330);
// dragging the music bar to its left end empties that bar, and the music
// volume 0 is what the game keeps in its settings when it ends; Enter brings
// the pause menu back. Without an audio device the options screen, opened
// from the main menu, shows the sound as off: its bars in their disabled
// look and a line that says why, as the game's log does, once, where it
// tells of no music.
// Set KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// The loading screen's bar (data/UI/Load.xml), a little right of its left
// end, where it starts to fill: berry once a twentieth of the way is done.
const std::pair<int, int> kLoadBar{315, 500};
// The comics: a place of the first scene's picture that stays on its cream
// ground through the scene's zoom; the band of its captions, where nothing
// else is cream (the picture's lower part is latte and walnut).
const std::pair<int, int> kSceneGround{300, 150};
constexpr int kCaptionsX = 80;
constexpr int kCaptionsY = 450;
constexpr int kCaptionsWidth = 640;
constexpr int kCaptionsHeight = 80;
// The music bar's thumb at volume 100, and a point of the bar that mirrors it.
const std::pair<int, int> kMusicThumb{555, 308};
const std::pair<int, int> kMusicFloat{450, 331};
constexpr unsigned long kBerry = 0xC0456Aul;
constexpr unsigned long kCream = 0xF3E6CCul;
// A place of the sound bar's track clear of its thumb (cream, ash while the
// bar is disabled); the band of the line that says the sound is off
// (data/UI/Options.xml "SoundOffText", its letters berry-dark).
const std::pair<int, int> kSoundTrack{400, 248};
constexpr unsigned long kAsh = 0xB9B1A6ul;
constexpr unsigned long kBerryDark = 0x8E2C4Bul;
constexpr int kSoundOffX = 190, kSoundOffY = 337, kSoundOffWidth = 420, kSoundOffHeight = 24;

class FrontendRun : public cGameRunTest
{
protected:
    bool menuShown(Window _window) { return pauseMenuShown(_window); }
    // The places of the caption band where a caption's cream letters stand.
    std::vector<bool> captionLetters(Window _window)
    {
        std::vector<bool> letters;
        for (unsigned long pixel :
             m_desktop->pixels(_window, kCaptionsX, kCaptionsY, kCaptionsWidth, kCaptionsHeight))
            letters.push_back(near(pixel, kCream));
        return letters;
    }
    // The first comics' first scene, in the game's copy of its file, holds
    // its first caption 20 s instead of 4 before the second comes: long
    // enough for a loaded machine to see the first settle before Next, which
    // the shipped 4 s are not.
    void holdTheFirstCaption()
    {
        const std::string file = "Comics/Comics.xml";
        m_folder.replaceInData(file, "<Scene1 TimeShowing=\"9\">", "<Scene1 TimeShowing=\"25\">");
        // The scene's title, then its picture.
        for (int item = 0; item < 2; ++item)
            m_folder.replaceInData(file, "TimeShow=\"0\" TimeShowing=\"9\"",
                                   "TimeShow=\"0\" TimeShowing=\"25\"");
        m_folder.replaceInData(file, "TimeShow=\"0.5\" TimeShowing=\"4\"",
                               "TimeShow=\"0.5\" TimeShowing=\"20\"");
        m_folder.replaceInData(file, "TimeShow=\"4.5\" TimeShowing=\"4.5\"",
                               "TimeShow=\"20.5\" TimeShowing=\"4.5\"");
    }
    static int count(const std::vector<bool>& _letters)
    {
        return int(std::count(_letters.begin(), _letters.end(), true));
    }
    // A caption fully shown: enough letters, the same in two looks 600 ms
    // apart (a caption fading in or out has other cream letters each time;
    // the comics may draw only a few frames a second under the sanitizers).
    std::vector<bool> settledCaption(Window _window, std::chrono::milliseconds _patience)
    {
        std::vector<bool> before = captionLetters(_window);
        for (auto until = Clock::now() + _patience; Clock::now() < until;)
        {
            std::this_thread::sleep_for(600ms);
            std::vector<bool> now = captionLetters(_window);
            if (count(now) > 100 && now == before)
                return now;
            before = std::move(now);
        }
        return {};
    }
    // How many of the sound-off line's letters the window shows.
    int soundOffLetters(Window _window)
    {
        int letters = 0;
        for (unsigned long pixel :
             m_desktop->pixels(_window, kSoundOffX, kSoundOffY, kSoundOffWidth, kSoundOffHeight))
            letters += near(pixel, kBerryDark) ? 1 : 0;
        return letters;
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
    clickThenAway(window, pauseMenuButton("OptionsBtn"));
    ASSERT_TRUE(waitPixel(window, kMusicFloat, kBerry)) << "the music at 100";
    std::this_thread::sleep_for(1s);
    shot(window, "options");
    EXPECT_EQ(soundOffLetters(window), 0) << "with sound, nothing says it is off";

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

TEST_F(FrontendRun, WithoutAnAudioDeviceTheOptionsShowTheSoundOff)
{
    installHarnessPlayer();
    cGameProcess game(m_folder);
    // No audio device: OpenAL Soft opens none when its driver list names no
    // backend it has. Its "null" driver, which the other program tests use,
    // is a device that plays into nothing, and the game takes it for one.
    game.setEnvironment("ALSOFT_DRIVERS", "none");
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(menuShows(window));
    ASSERT_TRUE(waitLog("Sound is off: no audio device")) << "no device was opened: " << m_log;
    clickThenAway(window, mainMenuButton("Options"));
    EXPECT_TRUE(waitPixel(window, kSoundTrack, kAsh)) << "the bar in its disabled look";
    bool said = false;
    for (auto until = Clock::now() + 30s; !said && Clock::now() < until;
         std::this_thread::sleep_for(100ms))
        said = soundOffLetters(window) > 40;
    EXPECT_TRUE(said) << "a line says that the sound is off";
    shot(window, "options_without_sound");

    m_desktop->typeEscape(window);
    ASSERT_TRUE(menuShows(window));
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    const std::string log = gameLog();
    EXPECT_EQ(logCount("Sound is off"), 1) << log;
    EXPECT_EQ(log.find("music: "), std::string::npos) << "no music was heard: " << log;
    EXPECT_EQ(errors(), "");
}

TEST_F(FrontendRun, ANewPlayersFirstGameOpensWithTheComicsTheNextStartDoesNot)
{
    markTipsDoneOnThisMachine();
    holdTheFirstCaption();
    {
        cGameProcess game(m_folder);
        const Window window = startAndWait(game);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
        m_desktop->typeText(window, "Anna", true);
        ASSERT_TRUE(menuShows(window));
        clickThenAway(window, mainMenuButton("StartButton"));

        bool bar_filled = false;
        for (auto until = Clock::now() + 60s; Clock::now() < until && logCount("Level built") == 0;
             std::this_thread::sleep_for(20ms))
            bar_filled = bar_filled ||
                         near(m_desktop->pixel(window, kLoadBar.first, kLoadBar.second), kBerry);
        EXPECT_TRUE(bar_filled) << "the loading screen's bar fills while the level builds";
        ASSERT_NE(gameLog().find("Level built, comics 1 plays first"), std::string::npos)
            << gameLog();

        // From black to the scene: a look at the scene's ground nearly black
        // before it shows.
        bool black = false;
        bool shown = false;
        for (auto until = Clock::now() + 10s; Clock::now() < until && !shown;)
        {
            const unsigned long ground =
                m_desktop->pixel(window, kSceneGround.first, kSceneGround.second);
            shown = near(ground, kCream);
            black =
                black || ((ground >> 16) & 0xFF) + ((ground >> 8) & 0xFF) + (ground & 0xFF) < 0x60;
        }
        ASSERT_TRUE(shown) << "the first scene shows";
        EXPECT_TRUE(black) << "the comics fades in from black";

        // The first caption comes 0.5 s into the scene and the second 20 s
        // later. Next, clicked while the first shows, brings the second
        // within a few frames, where waiting would take its seconds of frames.
        ASSERT_TRUE(waitLog("Comics caption 1 of scene 1 shown")) << m_log;
        const std::vector<bool> first = settledCaption(window, 20s);
        ASSERT_FALSE(first.empty()) << "the first caption shows";
        shot(window, "comics_first_caption");
        ASSERT_EQ(logCount("Comics caption 2 of scene 1 shown"), 0)
            << "the second caption came before Next";
        // The pointer stays on Next until the game has read its release.
        clickThenAway(window, shownButton("Comics", "NextButton").centre());
        ASSERT_TRUE(waitLog("Comics caption 2 of scene 1 shown")) << m_log;
        std::smatch frames;
        const std::string log = gameLog();
        ASSERT_TRUE(std::regex_search(log, frames,
                                      std::regex("Comics caption 2 of scene 1 shown, ([0-9]+) "
                                                 "frames after Next")))
            << log;
        // Next runs the scene a hundred times faster: the less than 20 s of
        // scene time left take at most 40 frames at the 200 a second the game
        // draws at most; waited for, they take at least 280, since the game's
        // clock slows with the frames below 15 a second.
        EXPECT_LE(std::stoi(frames[1].str()), 80) << "the second caption comes at once";
        std::vector<bool> second;
        for (auto until = Clock::now() + 30s; Clock::now() < until;)
        {
            second = settledCaption(window, 30s);
            if (!second.empty() && second != first)
                break;
        }
        ASSERT_FALSE(second.empty()) << "a caption shows after Next";
        EXPECT_NE(second, first) << "Next brings another caption";
        shot(window, "comics_second_caption");

        // Skip: the comics ends, the level shows and its first day starts.
        const int ended = logCount("Comics 1 ended");
        const std::pair<int, int> skip = shownButton("Comics", "SkipButton").centre();
        m_desktop->click(window, skip.first, skip.second, false);
        m_desktop->movePointer(window, kPointerAway.first, kPointerAway.second, false);
        ASSERT_TRUE(waitLogCount("Comics 1 ended", ended + 1)) << m_log;
        ASSERT_TRUE(waitLog("Day started: week 0, day 0")) << m_log;
        ASSERT_TRUE(skipSeenTips(window));
        shot(window, "level_after_comics");
        EXPECT_EQ(closeAnsweringYes(game, window), 0);
    }
    const std::string profile =
        narrowUtf16(readText(m_folder.writable("profiles") / "00000001.xml"));
    EXPECT_NE(profile.find("T_ComicsShowed1\" Val=\"1"), std::string::npos) << profile;

    cGameProcess game(m_folder);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    const int built = logCount("Level built");
    ASSERT_TRUE(startFromMenu(window));
    ASSERT_EQ(logCount("Level built"), built + 1);
    EXPECT_EQ(sinceLastBuild().find("plays first"), std::string::npos) << sinceLastBuild();
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

}  // namespace
