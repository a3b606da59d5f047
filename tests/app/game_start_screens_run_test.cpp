// The start screens of the real program as a new player tries them with the
// mouse: leaving the main menu's selection screen by Escape, the player
// list's rows under a moving pointer, a writable folder the game cannot
// save in, whose warning shows in the game's window whatever the desktop can
// show, and a space in a new player's name, which the name box refuses with
// a note that says which characters a name takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// data/UI/SelectUser.xml: the centre of the player list's first row (a row of
// 200 × 40) and the Cancel button; data/UI/NoticeMessage.xml: the panel below its text and the OK
// button. Colours of data/palette.txt.
const std::pair<int, int> kFirstRowCentre{590, 203};
const std::pair<int, int> kCancelButton{250, 385};
// A button's lit (hovered) frame: mint light of data/palette.txt.
constexpr unsigned long kMintLight = 0xA6DCC2ul;
const std::pair<int, int> kMessagePanel{210, 370};
// Cream under the panel's walnut shade.
constexpr unsigned long kShadedCream = 0xDFCEB4ul;
const std::pair<int, int> kMessageOk{400, 430};
// Inside the OK button, left of its caption.
const std::pair<int, int> kMessageOkEdge{330, 430};
// Away from every control of the start screens.
const std::pair<int, int> kNowhere{40, 560};
// The bands of the note of the name's characters on the new-profile screen
// and on the selection screen (data/UI/NewUser.xml and SelectUser.xml
// "NameCharsText"), its letters berry-dark.
struct sBand
{
    int x, y, width, height;
};
constexpr sBand kNewProfileNote{230, 365, 340, 24};
constexpr sBand kSelectionNote{80, 280, 340, 24};
constexpr unsigned long kBerryDark = 0x8E2C4Bul;
// The café's wall (data/level.xml), ash.
const std::pair<int, int> kCafeWall{400, 50};
constexpr unsigned long kAsh = 0xB9B1A6ul;

class GameStartScreensRun : public cGameRunTest
{
protected:
    // How many of the note's letters the window shows in the band.
    int noteLetters(Window _window, const sBand& _band)
    {
        int letters = 0;
        for (unsigned long pixel :
             m_desktop->pixels(_window, _band.x, _band.y, _band.width, _band.height))
            letters += near(pixel, kBerryDark) ? 1 : 0;
        return letters;
    }
    // Whether the note shows in the band within 30 s.
    bool noteShows(Window _window, const sBand& _band)
    {
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(100ms))
            if (noteLetters(_window, _band) > 40)
                return true;
        return false;
    }

    // The pointer moved to a point of the window, as a mouse moves it or
    // warped (m_warped), and clicked there.
    void moveTo(Window _window, const std::pair<int, int>& _at)
    {
        m_desktop->movePointer(_window, _at.first, _at.second, m_warped);
    }
    void click(Window _window, const std::pair<int, int>& _at)
    {
        m_desktop->click(_window, _at.first, _at.second, m_warped);
    }

    // The letters inside the first row of the player list (its outline left
    // out): one flag a pixel, row by row, set on ink of the game's dark text
    // (espresso, 2E1C13, and its smoothed edges). Empty when the window
    // cannot be read.
    std::vector<bool> firstRowInk(Window _window)
    {
        std::vector<bool> flags;
        for (const unsigned long pixel : m_desktop->pixels(_window, kFirstRowCentre.first - 94,
                                                           kFirstRowCentre.second - 15, 188, 30))
            flags.push_back(((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 &&
                            (pixel & 0xFF) < 0x60);
        return flags;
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
    // the main menu opens for the player installed, or for the name typed on
    // the first start.
    void checkRowWave(const std::string& _typed);

    bool m_warped = false;
};

// Cancel on the selection screen that the main menu's change of player
// opened, whether the player was known at the start or named on it: the
// menu comes back with the player kept, and its start button opens the café.
struct sBackCase
{
    const char* how;
    const char* typed;
    const char* player;
};

class GameStartScreensBackRun : public GameStartScreensRun,
                                public ::testing::WithParamInterface<sBackCase>
{
};

TEST_P(GameStartScreensBackRun, LeavingTheSelectionScreenBringsTheMenuBackWithThePlayerKept)
{
    const sBackCase& c = GetParam();
    SCOPED_TRACE(c.how);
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
    ASSERT_TRUE(waitLog(std::string("Player chosen: \"") + c.player + "\"")) << gameLog();
    ASSERT_TRUE(menuShows(window));
    clickThenAway(window, mainMenuButton("ChangeUserButton"), kNowhere);
    ASSERT_TRUE(waitPixel(window, kFirstPlayer, kCream));
    // The name erased, Cancel shows where Delete stood (the exit button is
    // hidden on this screen).
    std::this_thread::sleep_for(1s);
    m_desktop->typeText(window, std::string(10, '\b'), false);
    std::this_thread::sleep_for(500ms);
    clickThenAway(window, kCancelButton, kNowhere);

    ASSERT_TRUE(startFromMenu(window));
    EXPECT_EQ(logCount("Player chosen"), 1) << gameLog();
    EXPECT_TRUE(waitPixel(window, kCafeWall, kAsh));
    EXPECT_TRUE(waitLog("Day started")) << gameLog();
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

INSTANTIATE_TEST_SUITE_P(StartScreens, GameStartScreensBackRun,
                         ::testing::Values(sBackCase{"a known player", nullptr, "Harness"},
                                           sBackCase{"a player named on the first start", "Zoe",
                                                     "Zoe"}),
                         [](const ::testing::TestParamInfo<sBackCase>& _info)
                         { return _info.param.typed ? "NamedOnTheFirstStart" : "KnownPlayer"; });

// A row of the player list waves its letters while hovered, as every text
// button does, and lies level again once the pointer has left it, also after
// it was clicked; whether the pointer moves as a mouse moves it or is warped.
struct sRowWaveCase
{
    const char* how;
    const char* typed;
    bool warped;
};

class GameStartScreensRowRun : public GameStartScreensRun,
                               public ::testing::WithParamInterface<sRowWaveCase>
{
};

TEST_P(GameStartScreensRowRun, APlayerRowWavesWhileHoveredAndLiesLevelOnceThePointerLeaves)
{
    const sRowWaveCase& c = GetParam();
    SCOPED_TRACE(c.how);
    if (!*c.typed)
        installHarnessPlayer();
    m_warped = c.warped;
    checkRowWave(c.typed);
}

INSTANTIATE_TEST_SUITE_P(
    StartScreens, GameStartScreensRowRun,
    ::testing::Values(sRowWaveCase{"a known player, a mouse's moves", "", false},
                      sRowWaveCase{"a player named on the first start, warped moves", "Zoe", true}),
    [](const ::testing::TestParamInfo<sRowWaveCase>& _info)
    { return _info.param.warped ? "NamedOnTheFirstStartWarped" : "KnownPlayerMouseMoves"; });

void GameStartScreensRun::checkRowWave(const std::string& _typed)
{
    cGameProcess game(m_folder);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    moveTo(window, kNowhere);
    if (!_typed.empty())
    {
        ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
        m_desktop->typeText(window, _typed, true);
    }
    ASSERT_TRUE(menuShows(window));
    clickThenAway(window, mainMenuButton("ChangeUserButton"), kNowhere);
    ASSERT_TRUE(waitPixel(window, kFirstPlayer, kCream));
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
        moveTo(window, kFirstRowCentre);
        EXPECT_TRUE(waitFirstRow(window, level, false)) << "no wave under the pointer";
        if (std::string(round) == "after a click")
            click(window, kFirstRowCentre);
        moveTo(window, kNowhere);
        EXPECT_TRUE(waitFirstRow(window, level, true)) << "the letters stay staggered";
    }
    // Clicked once more and left at once.
    click(window, kFirstRowCentre);
    moveTo(window, kNowhere);
    EXPECT_TRUE(waitFirstRow(window, level, true)) << "the letters stay staggered";
    moveTo(window, kFirstRowCentre);
    EXPECT_TRUE(waitFirstRow(window, level, false)) << "no wave under the pointer";

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

// The writable folder cannot be made (its base is below a regular file,
// which stops the superuser too): the warning shows in the game's own window,
// whether or not the desktop could show the system's message box (its helper
// programs and the X server's fonts do not matter), and the player goes on:
// OK, then the main menu's start button opens the café, and the program ends
// with 0.
TEST_F(GameStartScreensRun, AWarningIsShownInTheGamesWindowAndThePlayerPlaysOn)
{
    const fs::path blocker = m_folder.own("blocker");
    writeText(blocker, "a file where a folder would be");
    cGameProcess game(m_folder);
    game.setUserData(blocker / "share");
    // No recorded boxes: the warning is one the player sees.
    game.unsetEnvironment("KORVANE_MESSAGE_BOX_LOG");
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
    m_desktop->typeText(window, "Anna", true);

    // The warning's panel, then its OK.
    ASSERT_TRUE(waitPixel(window, kMessagePanel, kShadedCream));
    shot(window, "save_warning");
    moveTo(window, kMessageOk);
    ASSERT_TRUE(waitPixel(window, kMessageOkEdge, kMintLight));
    click(window, kMessageOk);
    for (auto until = Clock::now() + 30s;
         Clock::now() < until &&
         near(m_desktop->pixel(window, kMessagePanel.first, kMessagePanel.second), kShadedCream);)
        std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(
        near(m_desktop->pixel(window, kMessagePanel.first, kMessagePanel.second), kShadedCream))
        << "the warning stays after OK";

    // The click closed the warning only, and the menu's start button opens
    // the café.
    // No log can be written here, so the start button is found in the
    // menu's layout, and the new player's first comics is skipped by its
    // button until the café's wall shows.
    ASSERT_TRUE(menuShows(window));
    clickThenAway(window, layoutButton("UI/MainMenu.xml", "StartButton").centre());
    bool cafe = false;
    for (auto until = Clock::now() + 90s; !cafe && Clock::now() < until;)
    {
        cafe = near(m_desktop->pixel(window, kCafeWall.first, kCafeWall.second), kAsh);
        if (!cafe)
        {
            clickThenAway(window, layoutButton("Comics/Comics.xml", "SkipButton").centre());
            std::this_thread::sleep_for(300ms);
        }
    }
    EXPECT_TRUE(cafe) << "the café after the comics";
    // The day runs a while on the player kept in memory.
    std::this_thread::sleep_for(3s);
    EXPECT_TRUE(game.running());
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    EXPECT_FALSE(fs::exists(m_folder.messageBoxes()));
    EXPECT_TRUE(fs::is_regular_file(blocker));
}

TEST_F(GameStartScreensRun, ASpaceInANewPlayersNameIsRefusedWithTheReasonShown)
{
    cGameProcess game(m_folder);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(noteLetters(window, kNewProfileNote), 0) << "no note before a refused character";
    m_desktop->typeText(window, "Mia Rose", false);
    EXPECT_TRUE(noteShows(window, kNewProfileNote)) << "the note of the name's characters";
    shot(window, "new_name_with_a_space");

    m_desktop->typeText(window, "", true);
    ASSERT_TRUE(menuShows(window));
    EXPECT_TRUE(waitLog("Player chosen: \"MiaRose\"")) << m_log;

    // A new player's name on the selection screen, which opens with the
    // current player's name.
    clickThenAway(window, mainMenuButton("ChangeUserButton"), kNowhere);
    ASSERT_TRUE(waitPixel(window, kFirstPlayer, kCream));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(noteLetters(window, kSelectionNote), 0);
    m_desktop->typeText(window, "\b\b\b\bLi Wu", false);
    EXPECT_TRUE(noteShows(window, kSelectionNote)) << "the note of the name's characters";
    shot(window, "selection_name_with_a_space");
    m_desktop->typeText(window, "", true);
    ASSERT_TRUE(menuShows(window));
    EXPECT_TRUE(waitLog("Player chosen: \"MiaLiWu\"")) << m_log;
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    EXPECT_EQ(errors(), "");
}

}  // namespace
