// The demo day in the real program, as a player tries it: the harness's
// player (tests/fixtures/profiles/harness) is in the game's writable folder,
// the selection screen offers it, Enter plays; the day's clients come in,
// are served by the staff, pay and leave, the day ends, and closing the
// window ends the program with exit code 0. What happened is read from the
// log "game" of the writable folder. The game's time runs kGameSpeed times
// faster than the real time, in the steps of a normal frame: the day of some
// minutes takes seconds.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <utility>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// The day's clients, one every 20 s, as the demo's generator file plans them.
constexpr int kPlannedClients = 12;
constexpr unsigned kGameSpeed = 64;

class GameDayRun : public cGameRunTest
{
};

TEST_F(GameDayRun, TheDemoDayIsServedByTheStaffAndTheProgramEndsCleanly)
{
    installHarnessPlayer();
    cGameProcess game(m_folder);
    game.setGameSpeed(kGameSpeed);
    game.start();
    const Window window = m_desktop->waitWindow(game.pid(), 60s);
    ASSERT_NE(window, 0u);
    // The selection screen offers the harness's player; Enter plays.
    ASSERT_TRUE(startFromMenu(window));

    ASSERT_FALSE(waitLog(std::regex("Day started: week 0, day 0"), 60s).empty()) << m_log;
    // The first client walks in within 30 s of the day's time.
    const std::smatch first =
        waitLog(std::regex(R"(Client arrived: client_0 at ([0-9.]+) s)"), 60s);
    ASSERT_FALSE(first.empty()) << m_log;
    EXPECT_LE(std::stod(first[1].str()), 30.0) << m_log;

    // The day of 12 clients, 20 s apart, and their service: minutes of the
    // day's time.
    const std::smatch end = waitLog(
        std::regex(
            R"(Day finished: (\d+) of (\d+) clients served, drinks by staff (\d+), by the player (\d+))"),
        900s);
    ASSERT_FALSE(end.empty()) << m_log;
    EXPECT_EQ(std::stoi(end[2].str()), kPlannedClients) << m_log;
    EXPECT_GT(std::stoi(end[1].str()), 0) << m_log;
    EXPECT_GT(std::stoi(end[3].str()), 0) << m_log;
    EXPECT_EQ(std::stoi(end[4].str()), 0) << m_log;
    int arrived = 0;
    const std::regex arrival(R"(Client arrived: client_\d+ at)");
    for (auto it = std::sregex_iterator(m_log.begin(), m_log.end(), arrival);
         it != std::sregex_iterator(); ++it)
        ++arrived;
    EXPECT_EQ(arrived, kPlannedClients) << m_log;

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace
