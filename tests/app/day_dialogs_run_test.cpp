// The day's dialogs in the real program, as a player meets them: the
// harness's player has done every task of the café's first star but the day
// to play. The day runs by itself, served by the staff; at its end the
// results come, Enter takes them and, every task now done, brings the
// new-star dialog; Enter on it has the café built again at its next level.
// What happened is read from the log "game" of the writable folder and from
// the profile the game saved: the star's award, the day's profit booked and
// the café's level.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <utility>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

constexpr unsigned kGameSpeed = 64;
// The clients of the first day at café level 0 (data/Generator_Timed.xml).
constexpr int kPlannedClients = 12;

class DayDialogsRun : public cGameRunTest
{
protected:
    // The harness's player with the first star's tasks (data/Game.xml,
    // TaskDiary/Star0) done but the one of playing a day.
    void installPlayerOneDayFromTheStar()
    {
        installHarnessPlayer();
        const fs::path player = m_folder.writable("profiles") / "00000001.xml";
        std::string text = readText(player);
        text.insert(text.rfind("</Props>"),
                    "  <prop Type=\"String\" Name=\"T_Tasks0\" Val=\"101\"/>\n");
        writeText(player, text);
    }
    // Enter, every half second, until the log has the text or 60 s passed.
    bool enterUntilLogged(Window _window, const std::string& _text)
    {
        for (auto until = Clock::now() + 60s; Clock::now() < until;
             std::this_thread::sleep_for(500ms))
        {
            if (logCount(_text) > 0)
                return true;
            m_desktop->typeText(_window, "", true);
        }
        return logCount(_text) > 0;
    }
};

TEST_F(DayDialogsRun, TheResultsBringTheNewStarAndTheCafeComesBackAtItsNextLevel)
{
    installPlayerOneDayFromTheStar();
    cGameProcess game(m_folder);
    game.setGameSpeed(kGameSpeed);
    game.start();
    const Window window = m_desktop->waitWindow(game.pid(), 60s);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitPixel(window, kFirstPlayer, kCream));
    m_desktop->typeText(window, "", true);

    // The first day's dialog goes by itself and the day starts.
    ASSERT_FALSE(waitLog(std::regex("Day started: week 0, day 0, cafe level 0"), 60s).empty())
        << m_log;
    const std::smatch end = waitLog(
        std::regex(R"(Day finished: (\d+) of (\d+) clients served)"), 900s);
    ASSERT_FALSE(end.empty()) << m_log;
    EXPECT_EQ(std::stoi(end[2].str()), kPlannedClients) << m_log;

    // Enter takes the results, then the new star's OK: the level ends once,
    // after the new-star dialog.
    ASSERT_TRUE(enterUntilLogged(window, "Level ended")) << m_log;
    EXPECT_EQ(logCount("Level ended"), 1) << m_log;

    // The café at its next level is built behind the loading screen.
    std::this_thread::sleep_for(5s);
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    // The game saves the profile as UTF-16: its ASCII letters, without the
    // high bytes, are searched.
    std::string profile = readText(m_folder.writable("profiles") / "00000001.xml");
    profile.erase(std::remove(profile.begin(), profile.end(), '\0'), profile.end());
    EXPECT_NE(profile.find("Name=\"AWARD16_STAR1\" Val=\"1\""), std::string::npos) << profile;
    EXPECT_NE(profile.find("Name=\"T_Profit0\""), std::string::npos) << "the day was booked";
    EXPECT_NE(profile.find("Name=\"T_CoffeeShopLevel\" Val=\"1\""), std::string::npos) << profile;
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace
