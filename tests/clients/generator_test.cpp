// The client generator's day clock and planned clients: the frame steps add
// up the day's time, and a day of a length above 0 reports the end of its
// time once, on the step that reaches it.

#include <gtest/gtest.h>

#include "clients/generator.h"

using namespace Engine;

namespace
{

TEST(Generator, TheDayClockReportsTheEndOfTheDayOnce)
{
    struct sRow
    {
        const char* what;
        Float length;
        Int steps_to_end;  // -1: never
    };
    // Steps of a quarter second, exact in binary.
    const sRow rows[] = {
        {"a day of one second", 1.0f, 4},
        {"a day of a quarter second", 0.25f, 1},
        {"a day without a length", 0.0f, -1},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cGenerator generator;
        Int reports = 0;
        Int reported_at = -1;
        generator.setOnLevelTimeExpired(
            [&]
            {
                ++reports;
                reported_at = generator.getStepsTaken();
            });
        generator.setMaxLevelTime(row.length);
        for (Int i = 0; i < 12; ++i)
            generator.process(0.25f);
        EXPECT_EQ(generator.getLevelTime(), 3.0f) << "the clock goes on after the end";
        EXPECT_EQ(generator.getMaxLevelTime(), row.length);
        EXPECT_EQ(reports, row.steps_to_end < 0 ? 0 : 1);
        EXPECT_EQ(reported_at, row.steps_to_end);
        EXPECT_EQ(generator.isLevelTimeExpired(), row.steps_to_end >= 0);
    }
}

TEST(Generator, ADayWithoutAHandlerStillEndsAndTheClientsAreThePlannedNumber)
{
    cGenerator generator;
    EXPECT_EQ(generator.getClientsNumber(), 0);
    generator.setClientsNumber(12);
    EXPECT_EQ(generator.getClientsNumber(), 12);
    generator.setMaxLevelTime(0.5f);
    generator.process(1.0f);
    EXPECT_TRUE(generator.isLevelTimeExpired());
}

}  // namespace
