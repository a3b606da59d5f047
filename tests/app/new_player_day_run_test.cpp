// A brand-new player's first day in the real program, left to the staff: the
// game starts with no player at all, a name and Enter register one, Enter on
// the selection screen plays, and past the first tip nobody touches the café.
// Every tip was done on this machine before, so that first tip offers to skip
// the tips seen, and the player takes it. The café's own barista serves the
// day's clients with what a new player's café can make, the day ends, and
// closing the window ends the program with exit code 0. What happened is read
// from the log "game" of the writable folder.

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

// The day's time runs this many times faster than the real time, so that the
// day of some minutes takes seconds.
constexpr unsigned kGameSpeed = 64;
// The clients of the first day at café level 0 (data/Generator_Timed.xml).
constexpr int kPlannedClients = 12;

class NewPlayerDayRun : public cGameRunTest
{
};

TEST_F(NewPlayerDayRun, ABrandNewPlayersFirstDayLeftToTheStaffEnds)
{
    ASSERT_FALSE(fs::exists(m_folder.writable("profiles")));
    markTipsDoneOnThisMachine();
    cGameProcess game(m_folder);
    game.setGameSpeed(kGameSpeed);
    game.start();
    const Window window = m_desktop->waitWindow(game.pid(), 60s);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitPixel(window, kNameBox, kMilk));
    m_desktop->typeText(window, "Nova", true);
    ASSERT_TRUE(startFromMenu(window));

    ASSERT_FALSE(waitLog(std::regex("Day started: week 0, day 0"), 60s).empty()) << m_log;
    EXPECT_NE(m_log.find("Player chosen: \"Nova\""), std::string::npos) << m_log;
    // The first tip waits for its OK, the day paused behind it.
    ASSERT_TRUE(skipSeenTips(window));

    // Twelve clients 20 s apart and their service: minutes of the game's time.
    const std::smatch end = waitLog(
        std::regex(
            R"(Day finished: (\d+) of (\d+) clients served, drinks by staff (\d+), by the player (\d+))"),
        600s);
    ASSERT_FALSE(end.empty()) << m_log;
    EXPECT_EQ(std::stoi(end[2].str()), kPlannedClients) << m_log;
    EXPECT_GT(std::stoi(end[1].str()), 0) << m_log;
    EXPECT_GT(std::stoi(end[3].str()), 0) << m_log;
    EXPECT_EQ(std::stoi(end[4].str()), 0) << m_log;

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace
