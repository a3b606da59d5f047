#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

TEST(Random, RandomFloatReachesBothEndsInSteps)
{
    // The draw is rand() / 32767: its lowest and highest values give the
    // ends themselves, and every value lies on the 32767-step grid.
    Engine::srand(3);
    bool saw_min = false;
    bool saw_max = false;
    for (int i = 0; i < 200000 && !(saw_min && saw_max); ++i)
    {
        const Float v = randomFloat(2.0f, 4.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 4.0f);
        const Float steps = (v - 2.0f) / 2.0f * Float(kRandMax);
        EXPECT_NEAR(steps, std::round(steps), 0.01f);
        saw_min |= v == 2.0f;
        saw_max |= v == 4.0f;
    }
    EXPECT_TRUE(saw_min);
    EXPECT_TRUE(saw_max);
}

TEST(Random, RandomFloatFollowsTheGenerator)
{
    Engine::srand(1);
    EXPECT_FLOAT_EQ(randomFloat(0.0f, 32767.0f), 41.0f);
    EXPECT_FLOAT_EQ(randomFloat(-1.0f, 1.0f), -1.0f + 2.0f * 18467.0f / 32767.0f);
    // A seed above 0 reseeds first; 0 and below go on with the sequence.
    const Float a = randomFloat(0.0f, 10.0f, 99.0f);
    const Float b = randomFloat(0.0f, 10.0f, 99.0f);
    EXPECT_EQ(a, b);
    Engine::srand(5);
    const Float c = randomFloat(0.0f, 10.0f, 0.0f);
    const Float d = randomFloat(0.0f, 10.0f, -3.0f);
    Engine::srand(5);
    EXPECT_EQ(randomFloat(0.0f, 10.0f), c);
    EXPECT_EQ(randomFloat(0.0f, 10.0f), d);
    EXPECT_EQ(randomFloat(7.5f, 7.5f), 7.5f);
}
