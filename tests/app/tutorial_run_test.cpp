// The tutorial in the real program, tried as new players would: a new player
// starts a game and the first tip's box stands at its center (400, 260 of
// data/Tutorial/Tutorial.xml) with its OK button, the day held still behind
// it; OK lets the day run. The same player's next start shows no first tip.
// Where things stand: data/Tutorial/CommonHelpTip.xml.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

constexpr unsigned kGameSpeed = 64;
// Inside the plain box, left of the text and below it: milk under a quarter
// of mint.
inline const std::pair<int, int> kPlainBox{235, 320};
constexpr unsigned long kPlainBoxColour = 0xDEEDDDul;
inline const std::pair<int, int> kOkButton{400, 310};
// The "yes" of the balance panel's question whether to continue a saved day.
inline const std::pair<int, int> kContinueYes{305, 360};

class TutorialRun : public cGameRunTest
{
protected:
    // How often the text stands in the log "game" now.
    int logCount(const std::string& _text)
    {
        const std::string log = gameLog();
        int count = 0;
        for (auto at = log.find(_text); at != std::string::npos; at = log.find(_text, at + 1))
            ++count;
        return count;
    }
    // Waits up to 60 s until the text stands _count times in the log.
    bool waitLogCount(const std::string& _text, int _count)
    {
        for (auto until = Clock::now() + 60s; Clock::now() < until;
             std::this_thread::sleep_for(100ms))
            if (logCount(_text) >= _count)
                return true;
        m_log = gameLog();
        return false;
    }
    // Starts the game; a new player is named on the new-profile screen,
    // then Enter plays the player the selection screen offers.
    Window play(cGameProcess& _game, const char* _new_player)
    {
        _game.setGameSpeed(kGameSpeed);
        const Window window = startAndWait(_game);
        if (!window)
            return window;
        if (_new_player)
        {
            EXPECT_TRUE(waitPixel(window, kNameBox, kMilk));
            m_desktop->typeText(window, _new_player, true);
        }
        EXPECT_TRUE(waitPixel(window, kFirstPlayer, kCream));
        m_desktop->typeText(window, "", true);
        return window;
    }
    // The log "error" of the writable folder.
    std::string errors() const
    {
        const fs::path log = m_folder.writable("error.log");
        return fs::exists(log) ? readText(log) : std::string();
    }
    void closeAndWait(cGameProcess& _game, Window _window)
    {
        m_desktop->pressCloseButton(_window);
        EXPECT_EQ(_game.waitExit(60s), 0);
    }
};

TEST_F(TutorialRun, TheFirstTipHoldsANewPlayersFirstDayOnly)
{
    {
        SCOPED_TRACE("Anna's first game");
        cGameProcess game(m_folder);
        const Window window = play(game, "Anna");
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(waitLogCount("Day started", 1)) << m_log;
        ASSERT_TRUE(waitPixel(window, kPlainBox, kPlainBoxColour))
            << "the first tip's box; errors: " << errors();
        // The first client comes within 30 s of the day's time, half a
        // second here: the day stands still behind the tip.
        std::this_thread::sleep_for(3s);
        EXPECT_EQ(logCount("Client arrived"), 0) << gameLog();
        m_desktop->click(window, kOkButton.first, kOkButton.second, true);
        EXPECT_TRUE(waitLogCount("Client arrived", 1)) << "the day runs: " << m_log;
        closeAndWait(game, window);
    }
    {
        SCOPED_TRACE("Anna again");
        const int clients = logCount("Client arrived");
        cGameProcess game(m_folder);
        const Window window = play(game, nullptr);
        ASSERT_NE(window, 0u);
        // Closing the window kept her running day: the balance panel asks
        // first whether to continue it, and "yes" does.
        for (auto until = Clock::now() + 60s; Clock::now() < until && logCount("Day started") < 2;
             std::this_thread::sleep_for(500ms))
            m_desktop->click(window, kContinueYes.first, kContinueYes.second, true);
        ASSERT_TRUE(waitLogCount("Day started", 2)) << m_log;
        EXPECT_TRUE(waitLogCount("Client arrived", clients + 1)) << "no tip holds the day";
        closeAndWait(game, window);
    }
}

}  // namespace
