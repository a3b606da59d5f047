// Leaving the game in the real program, tried as a new player would: Anna
// is named, answers the first tip and her day runs; the close button brings
// the exit question over the paused day; Escape takes it away and the day
// runs on; closed again, the pointer coming towards Yes makes it slide
// away; a click on its home centre ends the program with the day saved in
// her folder. Started again, the balance panel asks whether to continue,
// and Yes does: the day goes on. The question flies in from the panel's
// centre, its show_position: on its way the Yes button crosses the band
// above its home, which holds nothing green once it has landed; the second
// start runs in real time so that the flight of 0.2 s spans frames. Where
// things stand: data/UI/YesNoExit.xml, the first tip of
// data/Tutorial/CommonHelpTip.xml and the balance panel's question of
// data/UI/UpgradesRibbon/ConfirmVariantDlg.xml.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

constexpr unsigned kGameSpeed = 64;
inline const std::pair<int, int> kTipOk{400, 310};
inline const std::pair<int, int> kPlainBox{235, 320};
constexpr unsigned long kPlainBoxColour = 0xDEEDDDul;
// Between the continue question's centre and its Yes button's home, just
// above the home: the green button passes here only in flight.
constexpr int kBandX = 220, kBandY = 290, kBandWidth = 200, kBandHeight = 46;

class ExitQuestionRun : public cGameRunTest
{
protected:
    Window play(cGameProcess& _game, const char* _new_player)
    {
        return playAs(_game, kGameSpeed, _new_player);
    }
    bool questionGone(Window _window)
    {
        for (auto until = Clock::now() + 30s; Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            if (!near(m_desktop->pixel(_window, kExitCup.first, kExitCup.second), kMilk))
                return true;
        return false;
    }
    // The buttons' green (data/UI/button.png), also half faded in.
    static bool green(unsigned long _pixel)
    {
        const int red = int((_pixel >> 16) & 0xFF);
        const int green = int((_pixel >> 8) & 0xFF);
        return green > red + 24;
    }
    bool greenInBand(Window _window)
    {
        for (unsigned long pixel :
             m_desktop->pixels(_window, kBandX, kBandY, kBandWidth, kBandHeight))
            if (green(pixel))
                return true;
        return false;
    }
};

TEST_F(ExitQuestionRun, TheCloseButtonAsksOverThePausedDayAndYesSavesItForLater)
{
    {
        SCOPED_TRACE("Anna's first day");
        cGameProcess game(m_folder);
        const Window window = play(game, "Anna");
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(waitLogCount("Day started", 1)) << m_log;
        ASSERT_TRUE(waitPixel(window, kPlainBox, kPlainBoxColour)) << errors();
        m_desktop->click(window, kTipOk.first, kTipOk.second, true);
        ASSERT_TRUE(waitLogCount("Client arrived", 1)) << "the day runs: " << m_log;

        // The question over the paused day: no client comes meanwhile.
        m_desktop->movePointer(window, kFarFromExitYes.first, kFarFromExitYes.second, false);
        m_desktop->pressCloseButton(window);
        ASSERT_TRUE(exitQuestionShows(window, 30s)) << errors();
        std::this_thread::sleep_for(1s);
        const int clients = logCount("Client arrived");
        std::this_thread::sleep_for(3s);
        EXPECT_EQ(logCount("Client arrived"), clients) << "the day is paused";
        EXPECT_FALSE(savedDayExists());

        // Escape: the question goes and the day runs on: the next client
        // comes, or the tip that points at the first one shows.
        m_desktop->typeEscape(window);
        ASSERT_TRUE(questionGone(window));
        bool runs = false;
        for (auto until = Clock::now() + 60s; !runs && Clock::now() < until;
             std::this_thread::sleep_for(200ms))
            runs = logCount("Client arrived") > clients || logCount("Tip 1 shown") > 0;
        EXPECT_TRUE(runs) << "the day runs: " << gameLog();
        EXPECT_TRUE(game.running());

        // Closed again: the pointer coming towards Yes pushes it away.
        m_desktop->pressCloseButton(window);
        ASSERT_TRUE(exitQuestionShows(window, 30s));
        std::this_thread::sleep_for(500ms);
        // Just inside the top edge of the Yes button at home; 50 units above
        // its centre the pointer pushes it about 8 units down, uncovering
        // this point.
        const sShownButton yes = shownButton("ExitQuestion", "YesButton");
        const std::pair<int, int> home = yes.centre();
        const std::pair<int, int> top_edge{home.first, yes.top + 3};
        const std::pair<int, int> above{home.first, home.second - 50};
        const unsigned long at_rest = m_desktop->pixel(window, top_edge.first, top_edge.second);
        for (int y = 560; y >= above.second; y -= 20)
        {
            m_desktop->movePointer(window, above.first, y, false);
            std::this_thread::sleep_for(100ms);
        }
        m_desktop->movePointer(window, above.first, above.second, false);
        bool slid = false;
        for (auto until = Clock::now() + 10s; !slid && Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            slid = !near(m_desktop->pixel(window, top_edge.first, top_edge.second), at_rest);
        EXPECT_TRUE(slid) << "the Yes button slides away from the pointer";

        // A click on its home centre: the program ends with the day saved.
        m_desktop->click(window, home.first, home.second, false);
        EXPECT_EQ(game.waitExit(60s), 0);
        EXPECT_TRUE(savedDayExists()) << "the running day is kept";
        EXPECT_EQ(errors(), "");
    }
    {
        SCOPED_TRACE("Anna again");
        const int clients = logCount("Client arrived");
        cGameProcess game(m_folder);
        const Window window = playAs(game, 1, nullptr);
        ASSERT_NE(window, 0u);
        // The main menu goes at once; its fixed background, with nothing
        // green, stays behind the loading screen until the level is shown.
        ASSERT_TRUE(waitGone(window, kMenuBoard, kEspresso)) << "the main menu went";
        // The continue question's Yes button at home, left of its text.
        const std::pair<int, int> yes_body = noticeYesBody();
        bool flew = false;
        bool landed = false;
        for (auto until = Clock::now() + 60s; !landed && Clock::now() < until;)
        {
            const bool in_band = greenInBand(window);
            landed = green(m_desktop->pixel(window, yes_body.first, yes_body.second));
            flew = flew || (in_band && !landed);
        }
        ASSERT_TRUE(landed) << "the continue question; " << errors();
        EXPECT_TRUE(flew) << "its Yes button flew in from the panel's centre";
        // The flight ends where it landed: on a busy machine its last frames
        // may come late, but nothing green stays above the Yes button.
        bool band_clear = false;
        for (auto until = Clock::now() + 10s; !band_clear && Clock::now() < until;
             std::this_thread::sleep_for(50ms))
            band_clear = !greenInBand(window);
        EXPECT_TRUE(band_clear) << "nothing green stays above the Yes button";
        EXPECT_TRUE(continueSavedDay(window, clients, 2))
            << "the day goes on: " << gameLog() << errors();
        EXPECT_EQ(closeAnsweringYes(game, window), 0);
        EXPECT_EQ(errors(), "");
    }
}

}  // namespace
