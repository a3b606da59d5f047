// The day harness with the player's clicks: a client at the bar table served
// a drink and later a dessert, and days of random clicks, each from its own
// seed. Whatever the player does, every client pays or gives up and leaves,
// and the day ends within its time plus the longest patience of a client.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "day_harness_world.h"
#include "day_player.h"

using namespace Engine;
using DayHarness::cBarTableWaiter;
using DayHarness::cRandomClicker;
using DayHarness::DayHarnessWorld;
using DayHarness::sDayResult;

namespace
{

class DayPlayer : public DayHarnessWorld
{
protected:
    // The day ended, every client gone, within the day's time and the
    // longest patience after it.
    static void expectEnds(const sDayResult& _day, const std::string& _run)
    {
        EXPECT_EQ(_day.error, "") << _run;
        EXPECT_TRUE(_day.finished) << _run << ": still running after "
                                   << _day.frames / DayHarness::kFramesPerSecond << " s\n"
                                   << _day.stalled;
        EXPECT_EQ(_day.clients_left, 0) << _run;
        EXPECT_GT(_day.day_length, 0.0f) << _run << ": a day without an end of its time";
        EXPECT_LE(Float(_day.frames) / Float(DayHarness::kFramesPerSecond),
                  _day.day_length + _day.longest_patience)
            << _run;
    }

    // The day of the seed; the clients served a drink and then a dessert.
    Int playBarTableDay(UInt _seed)
    {
        cBarTableWaiter player(10 * DayHarness::kFramesPerSecond, true);
        const sDayResult day = runDay(std::ref(player), _seed);
        std::cout << "[bar table] seed " << _seed << ": " << player.drinkThenDessert()
                  << " served a drink and then a dessert\n";
        expectEnds(day, "bar table, seed " + std::to_string(_seed));
        EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << "units left alive";
        return player.drinkThenDessert();
    }
};

// The player takes the orders at the bar table itself, hands the drink over
// at once and the desserts 10 s later. Whether a client at the bar table
// orders a dessert is the day's luck: days of five seeds are played until one
// does, and each of them ends. The seed known to see a dessert is played
// first; the others follow in case a change of the game moves the luck.
constexpr UInt kDessertSeed = DayHarness::kSeed;

TEST_F(DayPlayer, ABarTableClientServedADrinkAndLaterADessertLeavesAndTheDayEnds)
{
    Int served = playBarTableDay(kDessertSeed);
    for (UInt seed = DayHarness::kSeed; seed < DayHarness::kSeed + 5 && served == 0; ++seed)
        if (seed != kDessertSeed)
            served = playBarTableDay(seed);
    EXPECT_GT(served, 0) << "nobody at the bar table ordered a dessert";
}

// Every one of the five days ends, whatever its luck, a seed a test.
class BarTableDayOfSeed : public DayPlayer, public ::testing::WithParamInterface<UInt>
{
};

TEST_P(BarTableDayOfSeed, EndsWithEveryClientGone)
{
    playBarTableDay(GetParam());
}

INSTANTIATE_TEST_SUITE_P(FiveSeeds, BarTableDayOfSeed,
                         ::testing::Range(DayHarness::kSeed, DayHarness::kSeed + 5));

// Days of random clicks, a seed a test: a day takes some seconds under the
// sanitizers.
class DayOfRandomClicks : public DayPlayer, public ::testing::WithParamInterface<UInt>
{
};

constexpr UInt kSeedsPerTest = 1;

TEST_P(DayOfRandomClicks, EndsWithEveryClientGone)
{
    for (UInt seed = GetParam(); seed < GetParam() + kSeedsPerTest; ++seed)
    {
        cRandomClicker player(seed);
        const sDayResult day = runDay(std::ref(player), seed);
        expectEnds(day, "seed " + std::to_string(seed) + ", " +
                            std::to_string(player.clicks()) + " clicks");
    }
    EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << "units left alive";
}

INSTANTIATE_TEST_SUITE_P(FiftySeeds, DayOfRandomClicks, ::testing::Range(1u, 51u, kSeedsPerTest));

}  // namespace
