#include <gtest/gtest.h>

#include "base/random.h"

using namespace Engine;

TEST(Random, FirstDrawsAfterSeedOne)
{
    Engine::srand(1);
    const Int expected[] = {41, 18467, 6334, 26500, 19169};
    for (Int e : expected)
        EXPECT_EQ(Engine::rand(), e);
}

TEST(Random, SameSeedSameSequenceAndRangeIs15Bits)
{
    Engine::srand(12345);
    std::vector<Int> first;
    for (int i = 0; i < 1000; ++i)
        first.push_back(Engine::rand());
    Engine::srand(12345);
    for (int i = 0; i < 1000; ++i)
    {
        Int v = Engine::rand();
        EXPECT_EQ(v, first[i]);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, kRandMax);
    }
}

TEST(Random, RandomIntNeverReturnsItsUpperBound)
{
    Engine::srand(7);
    bool saw_low = false;
    bool saw_high = false;
    for (int i = 0; i < 5000; ++i)
    {
        Int v = randomInt(51, 58);
        EXPECT_GE(v, 51);
        EXPECT_LT(v, 58);
        saw_low |= v == 51;
        saw_high |= v == 57;
    }
    EXPECT_TRUE(saw_low && saw_high);
    EXPECT_EQ(randomInt(4, 4), 4);
}

TEST(Random, RandomIntSeedReseeds)
{
    Int a = randomInt(0, 1000, 99);
    Engine::rand();
    Int b = randomInt(0, 1000, 99);
    EXPECT_EQ(a, b);
}
