// The day harness: the demo day of the harness's player, served by its
// barista and waiter alone, played twice from the same seed.

#include <gtest/gtest.h>

#include <iostream>

#include "day_harness_world.h"

using namespace Engine;
using DayHarness::DayHarnessWorld;
using DayHarness::sDayResult;

namespace
{

class DayHarness : public DayHarnessWorld
{
protected:
    // The day, its lines printed; an error of the game fails the test with
    // its trail.
    sDayResult playDay(const char* _run)
    {
        m_count_cleaned_tables = true;
        const sDayResult result = runDay();
        EXPECT_EQ(result.error, "") << _run << " threw";
        std::cout << "[" << _run << "] the day " << (result.finished ? "ended" : "did not end")
                  << " after " << result.frames << " frames\n";
        for (const std::string& line : result.lines)
            std::cout << line << "\n";
        EXPECT_TRUE(result.finished) << _run << ": still running after 20 game minutes\n"
                                     << result.stalled;
        EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << _run << ": units left alive";
        return result;
    }
};

TEST_F(DayHarness, TheStaffServeTheDemoDayAndItEnds)
{
    const sDayResult first = playDay("first run");
    EXPECT_GT(first.served, 0);
    EXPECT_GT(first.staff_drinks, 0);
    EXPECT_GT(first.tables_cleaned, 0);
    EXPECT_EQ(first.player_drinks, 0);
    EXPECT_EQ(errorLog(), "");

    const sDayResult second = playDay("second run");
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(errorLog(), "");
}

}  // namespace
