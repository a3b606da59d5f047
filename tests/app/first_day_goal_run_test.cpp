// A brand-new player's first day against its goal in the real program: the
// goal the day starts with (the log's "Day started" line) and the money its
// results show. A player who serves nobody leaves the day to the café's own
// barista, who alone does not reach the goal.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <regex>
#include <string>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

constexpr unsigned kGameSpeed = 64;

class FirstDayGoalRun : public cGameRunTest
{
protected:
    // The day's takings: every payment the log shows, its price and its tip.
    static int paid(const std::string& _log)
    {
        const std::regex payment(R"(Payment shown: (\d+) \+(\d+))");
        int sum = 0;
        for (std::sregex_iterator it(_log.begin(), _log.end(), payment), end; it != end; ++it)
            sum += std::stoi((*it)[1].str()) + std::stoi((*it)[2].str());
        return sum;
    }
};

TEST_F(FirstDayGoalRun, APlayerWhoServesNobodyMissesTheGoal)
{
    markTipsDoneOnThisMachine();
    cGameProcess game(m_folder);
    const Window window = playAs(game, kGameSpeed, "Nova");
    ASSERT_NE(window, 0u);
    const std::smatch started =
        waitLog(std::regex(R"(Day started: week 0, day 0, cafe level 0, goal (\d+))"), 60s);
    ASSERT_FALSE(started.empty()) << m_log;
    const int goal = std::stoi(started[1].str());
    ASSERT_TRUE(skipSeenTips(window));

    ASSERT_FALSE(waitLog(std::regex("Day finished"), 120s).empty()) << m_log;
    const int takings = paid(m_log);
    std::cout << "goal " << goal << ", the barista alone took " << takings << "\n";
    EXPECT_GT(goal, 0);
    EXPECT_LT(takings, goal) << m_log;
    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    EXPECT_EQ(errors(), "");
}

}  // namespace
