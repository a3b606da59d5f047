// The exit question in the real program over what a player may have open
// when closing the window.
//
// A new player's first tip holds the day: closed then, the question keeps
// the day paused (no client, no payment, the clock still) and Yes leaves the
// day saved. Over the options screen and over the awards room, opened from
// the main menu: the window's close brings the question, one Escape takes
// the question away and only it, and the screen behind is still open and
// takes its own Escape afterwards. Where things stand: the main menu's
// Options and Awards buttons (data/UI/MainMenu.xml), the options screen's
// music bar (data/UI/Options.xml) and the awards room's second award
// (data/Awards/Awards.xml), greyed for a player who has none. Over the main
// menu with the pointer resting on a start button, that button's tooltip
// goes with the question and does not stand over it.
//
// Started again, the keys a player presses to hurry the loading screen do
// not answer the question whether to continue the saved day, nor does
// Escape once it shows: the saved day stays until Yes.
// Set KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

constexpr unsigned kGameSpeed = 64;
inline const std::pair<int, int> kPlainBox{235, 320};
constexpr unsigned long kPlainBoxColour = 0xDEEDDDul;
inline const std::pair<int, int> kMusicFloat{450, 331};
constexpr unsigned long kBerry = 0xC0456Aul;
inline const std::pair<int, int> kSecondAwardFace{266, 174};
constexpr unsigned long kAsh = 0xB9B1A6ul;
// The loading screen's bar (data/UI/Load.xml, x 300 to 500), berry once it
// starts to fill, and nine tenths of the way along it.
inline const std::pair<int, int> kLoadBar{315, 500};
inline const std::pair<int, int> kLoadBarNearEnd{480, 500};
// The bubble that describes the main menu's Timed start button
// (data/UI/Tooltip.xml "MainMenuGameBtnTip"), which opens right of the
// button and below its middle: inside it, beyond the exit question's right
// edge.
inline const std::pair<int, int> kInStartTip{775, 300};

class ExitQuestionScreensRun : public cGameRunTest
{
protected:
    bool questionGone(Window _window) { return waitGone(_window, kExitCup, kMilk); }
    std::vector<unsigned long> clock(Window _window)
    {
        return m_desktop->pixels(_window, kClockCorner.first, kClockCorner.second, 64, 64);
    }

    // From the main menu, a screen opened by its button and seen by a pixel
    // of its own: the close button brings the question over it; Escape takes
    // the question away and leaves the screen open; the screen's own Escape
    // then closes it and the menu comes back.
    void closeOver(const std::string& _button, const std::pair<int, int>& _probe,
                   unsigned long _colour, const std::string& _name)
    {
        installHarnessPlayer();
        cGameProcess game(m_folder);
        const Window window = startAndWait(game);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(menuShows(window));
        clickThenAway(window, mainMenuButton(_button));
        ASSERT_TRUE(waitPixel(window, _probe, _colour)) << "the screen opened";
        std::this_thread::sleep_for(500ms);

        m_desktop->movePointer(window, kFarFromExitYes.first, kFarFromExitYes.second, false);
        m_desktop->pressCloseButton(window);
        ASSERT_TRUE(exitQuestionShows(window, 30s)) << errors();
        std::this_thread::sleep_for(500ms);
        shot(window, _name + "_question");

        m_desktop->typeEscape(window);
        ASSERT_TRUE(questionGone(window));
        std::this_thread::sleep_for(1s);
        shot(window, _name + "_after_no");
        EXPECT_TRUE(near(m_desktop->pixel(window, _probe.first, _probe.second), _colour))
            << "one Escape answered the question only";
        EXPECT_TRUE(game.running());

        m_desktop->typeEscape(window);
        EXPECT_TRUE(waitGone(window, _probe, _colour)) << "the screen takes its Escape again";
        EXPECT_TRUE(menuShows(window));
        EXPECT_EQ(closeAnsweringYes(game, window), 0);
        EXPECT_EQ(errors(), "");
    }
};

TEST_F(ExitQuestionScreensRun, ATipsPauseHoldsUnderTheQuestionAndYesKeepsTheDay)
{
    cGameProcess game(m_folder);
    const Window window = playAs(game, kGameSpeed, "Anna");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitLogCount("Day started", 1)) << m_log;
    // The first tip shows and holds the day.
    ASSERT_TRUE(waitPixel(window, kPlainBox, kPlainBoxColour)) << errors();

    m_desktop->movePointer(window, kFarFromExitYes.first, kFarFromExitYes.second, false);
    m_desktop->pressCloseButton(window);
    ASSERT_TRUE(exitQuestionShows(window, 30s)) << errors();
    std::this_thread::sleep_for(1s);
    shot(window, "tip_question");
    const int clients = logCount("Client arrived");
    const int payments = logCount("Payment shown");
    const int tips = logCount("Tip ");
    const std::vector<unsigned long> before = clock(window);
    // At the test's speed a day passes in seconds: it would end here.
    std::this_thread::sleep_for(4s);
    EXPECT_EQ(logCount("Client arrived"), clients) << "no client comes under the question";
    EXPECT_EQ(logCount("Payment shown"), payments) << "no payment runs";
    EXPECT_EQ(logCount("Tip "), tips) << "no other tip shows: " << gameLog();
    EXPECT_EQ(clock(window), before) << "the clock stands";
    EXPECT_TRUE(exitQuestionShows(window, 1s));
    EXPECT_FALSE(savedDayExists());

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    EXPECT_TRUE(savedDayExists()) << "the day is kept: " << gameLog();
    EXPECT_EQ(errors(), "");
}

TEST_F(ExitQuestionScreensRun, KeysBeforeTheContinueQuestionAndEscapeOnItKeepTheSavedDay)
{
    {
        SCOPED_TRACE("a day left under the question");
        cGameProcess game(m_folder);
        const Window window = playAs(game, kGameSpeed, "Anna");
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(waitLogCount("Day started", 1)) << m_log;
        ASSERT_TRUE(waitPixel(window, kPlainBox, kPlainBoxColour)) << errors();
        ASSERT_EQ(closeAnsweringYes(game, window), 0);
        ASSERT_TRUE(savedDayExists()) << gameLog();
    }
    cGameProcess game(m_folder);
    game.setGameSpeed(1);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(menuShows(window));
    clickThenAway(window, mainMenuButton("StartButton"));
    // Space and Enter over and over, as a player hurrying the loading
    // screen, through nine tenths of its bar; then the question comes.
    // A stroke takes its time from this test to the game, the longer the
    // busier the machine: the last tenth of the bar leaves the strokes that
    // time, so that none is read after the question has shown, where a
    // player would have seen it. Escape waits for the question: a late one
    // read while the café fades in opens the pause menu over it, as it
    // should.
    const auto loading = [&]
    {
        return near(m_desktop->pixel(window, kLoadBar.first, kLoadBar.second), kBerry) &&
               !near(m_desktop->pixel(window, kLoadBarNearEnd.first, kLoadBarNearEnd.second),
                     kBerry);
    };
    ASSERT_TRUE(waitPixel(window, kLoadBar, kBerry)) << "the loading screen";
    // The continue question's Yes button at home in the buttons' green
    // (data/UI/button.png).
    const std::pair<int, int> yes_body = noticeYesBody();
    const auto questionShows = [&]
    {
        const unsigned long pixel = m_desktop->pixel(window, yes_body.first, yes_body.second);
        return int((pixel >> 8) & 0xFF) > int((pixel >> 16) & 0xFF) + 24;
    };
    int strokes = 0;
    for (auto until = Clock::now() + 60s; strokes == 0 || (loading() && Clock::now() < until);
         ++strokes)
    {
        if (strokes % 2 == 0)
            m_desktop->typeText(window, " ", false);
        else
            m_desktop->typeText(window, "", true);
        std::this_thread::sleep_for(15ms);
    }
    for (auto until = Clock::now() + 60s; !questionShows() && Clock::now() < until;)
        std::this_thread::sleep_for(50ms);
    shot(window, "continue_question_seen");
    ASSERT_TRUE(questionShows()) << "the continue question; " << gameLog() << errors();
    const int started = logCount("Day started");
    std::this_thread::sleep_for(2s);
    shot(window, "continue_question");
    EXPECT_TRUE(questionShows()) << "no key pressed before it answered it";
    EXPECT_TRUE(savedDayExists());

    // Escape once it shows answers nothing either.
    m_desktop->typeEscape(window);
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(questionShows()) << "Escape does not answer it";
    EXPECT_TRUE(savedDayExists()) << "the saved day is still there";
    EXPECT_EQ(logCount("Day started"), started);

    // Yes continues it (the day was left at its first tip, which shows again).
    const std::pair<int, int> yes = noticeButton("YesButton");
    m_desktop->click(window, yes.first, yes.second, true);
    EXPECT_TRUE(waitLogCount("Day started", started + 1)) << gameLog() << errors();
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    EXPECT_EQ(errors(), "");
}

TEST_F(ExitQuestionScreensRun, TheMenusTooltipGoesWithTheQuestion)
{
    installHarnessPlayer();
    cGameProcess game(m_folder);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(menuShows(window));
    // The pointer rests on the start button when the close button is
    // pressed: on its way to the window's frame it leaves the game's pointer
    // where it was.
    const std::pair<int, int> start = mainMenuButton("StartButton");
    m_desktop->movePointer(window, start.first, start.second, false);
    ASSERT_TRUE(waitPixel(window, kInStartTip, kCream)) << "the start button's tooltip";
    m_desktop->pressCloseButton(window);
    ASSERT_TRUE(exitQuestionShows(window, 30s)) << errors();
    EXPECT_TRUE(waitGone(window, kInStartTip, kCream)) << "no tooltip over the question";
    shot(window, "menu_tip_question");
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    EXPECT_EQ(errors(), "");
}

TEST_F(ExitQuestionScreensRun, OverTheOptionsScreenEscapeAnswersTheQuestionOnly)
{
    closeOver("Options", kMusicFloat, kBerry, "options");
}

TEST_F(ExitQuestionScreensRun, OverTheAwardsRoomEscapeAnswersTheQuestionOnly)
{
    closeOver("AwardsButton", kSecondAwardFace, kAsh, "awards_room");
}

}  // namespace
