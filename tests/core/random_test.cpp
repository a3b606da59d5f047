#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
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

// The generator's own highest and lowest draws, reached by seeding it where
// they come next: the lowest gives the lower bound itself, the highest a
// value below the upper bound, the one just below it for a range of no more
// values than the generator has (32768), and within a 32768th of the range
// below it for a larger one; ranges below 0 alike.
TEST(Random, RandomIntNeverReturnsItsUpperBound)
{
    auto seedBefore = [](Int _draw)
    {
        for (UInt seed = 1; seed != 0; ++seed)
        {
            Engine::srand(seed);
            if (Engine::rand() == _draw)
                return seed;
        }
        ADD_FAILURE() << "no seed draws " << _draw << " first";
        return 0u;
    };
    const UInt highest = seedBefore(kRandMax);
    const UInt lowest = seedBefore(0);
    const std::pair<Int, Int> ranges[] = {
        {51, 58}, {0, 1},     {0, 2},      {-7, 0},
        {-9, -3}, {0, 32768}, {0, 100000}, {100000001, 100000011},
    };
    for (const auto& [min, max] : ranges)
    {
        SCOPED_TRACE(::testing::Message() << "randomInt(" << min << ", " << max << ")");
        Engine::srand(lowest);
        EXPECT_EQ(randomInt(min, max), min);
        Engine::srand(highest);
        const Int top = randomInt(min, max);
        EXPECT_LT(top, max);
        EXPECT_GE(top, max - 1 - (max - min) / 32768);
    }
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

// Callers pick list indices with randomInt(0, n) and must never get n; the
// bounds hold however large they are, since the last step is not computed in
// single precision (which has no room for 100000001).
TEST(Random, RandomIntKeepsItsRangeOverAMillionDraws)
{
    struct sCase
    {
        Int min;
        Int max;
        Int lowest;
        Int highest;
    };
    const sCase cases[] = {
        {0, 1, 0, 0},
        {5, 5, 5, 5},
        {0, 100, 0, 99},
        {100000001, 100000011, 100000001, 100000010},
        // A reversed pair runs the other way and gives both bounds.
        {9, 3, 3, 9},
    };
    Engine::srand(2024);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "randomInt(" << c.min << ", " << c.max << ")");
        Int lowest = c.highest;
        Int highest = c.lowest;
        for (int i = 0; i < 1000000; ++i)
        {
            const Int v = randomInt(c.min, c.max, 0);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
    }
}

// Both ends come out exactly, also for ranges whose single-precision sum
// min + (max - min) misses max by a bit.
TEST(Random, FloatDrawsHitBothEndsExactly)
{
    struct sCase
    {
        const char* name;
        Float (*draw)();
        Float min;
        Float max;
    };
    const sCase cases[] = {
        {"randomFloat(0, 1)", [] { return randomFloat(0.0f, 1.0f, 0.0f); }, 0.0f, 1.0f},
        {"randomFloat(-0.2, 0.9)", [] { return randomFloat(-0.2f, 0.9f, 0.0f); }, -0.2f, 0.9f},
        {"randomFloat(-3.3, 0.7)", [] { return randomFloat(-3.3f, 0.7f, 0.0f); }, -3.3f, 0.7f},
        {"randomSignedFloat", [] { return randomSignedFloat(0.0f); }, -1.0f, 1.0f},
    };
    Engine::srand(11);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool saw_min = false;
        bool saw_max = false;
        for (int i = 0; i < 1000000; ++i)
        {
            const Float v = c.draw();
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            saw_min |= v == c.min;
            saw_max |= v == c.max;
        }
        EXPECT_TRUE(saw_min);
        EXPECT_TRUE(saw_max);
    }
}

TEST(Random, SeedsAboveZeroRestartTheSequenceAndOthersLeaveIt)
{
    using fDraw = Float (*)(Float _seed);
    const std::pair<const char*, fDraw> draws[] = {
        {"randomInt", [](Float _seed) { return Float(randomInt(0, 1000, Int(_seed))); }},
        {"randomFloat", [](Float _seed) { return randomFloat(-5.0f, 5.0f, _seed); }},
        {"randomSignedFloat", [](Float _seed) { return randomSignedFloat(_seed); }},
    };
    for (const auto& [name, draw] : draws)
    {
        SCOPED_TRACE(name);
        // Seed 7 twice: the same 20 values.
        std::vector<Float> first{draw(7.0f)};
        for (int i = 1; i < 20; ++i)
            first.push_back(draw(0.0f));
        std::vector<Float> again{draw(7.0f)};
        for (int i = 1; i < 20; ++i)
            again.push_back(draw(0.0f));
        EXPECT_EQ(first, again);

        // 0 and -3 go on with the sequence as if no seed were given.
        for (Float seed : {0.0f, -3.0f})
        {
            Engine::srand(99);
            std::vector<Float> plain;
            for (int i = 0; i < 5; ++i)
                plain.push_back(draw(0.0f));
            Engine::srand(99);
            std::vector<Float> seeded;
            for (int i = 0; i < 5; ++i)
                seeded.push_back(draw(seed));
            EXPECT_EQ(seeded, plain) << "seed " << seed;
        }
    }
}

// A float seed is cut to its whole part, and of that the low 32 bits count.
TEST(Random, AFloatSeedCountsByItsWholePartModuloTwoToThe32)
{
    const std::pair<Float, UInt> seeds[] = {
        {7.9f, 7u},
        {1.0f, 1u},
        {4294967808.0f, 512u},  // 2^32 + 512
    };
    for (const auto& [seed, same] : seeds)
    {
        SCOPED_TRACE(seed);
        const Float drawn = randomFloat(0.0f, 100.0f, seed);
        const Float signed_drawn = randomSignedFloat(seed);
        Engine::srand(same);
        EXPECT_EQ(drawn, randomFloat(0.0f, 100.0f, 0.0f));
        Engine::srand(same);
        EXPECT_EQ(signed_drawn, randomSignedFloat(0.0f));
    }
}

// Given values answer the next draws in order, whatever the kind of draw,
// without moving the generator; a seed does not reach past them, and once
// they are used up the sequence goes on where it stood.
TEST(Random, GivenValuesAnswerTheNextDrawsAndLeaveTheSequenceAlone)
{
    Engine::srand(5);
    const Int first = Engine::rand();
    const Int second = Engine::rand();
    Engine::srand(5);
    setNextDraws({0.33, 57.9, -0.5});
    EXPECT_EQ(getNextDrawsCount(), 3);
    EXPECT_EQ(randomFloat(0.0f, 1.0f), 0.33f) << "a value the 32767 steps cannot reach";
    EXPECT_EQ(randomInt(51, 58, 9), 57) << "truncated; the seed is not taken";
    EXPECT_EQ(randomSignedFloat(), -0.5f);
    EXPECT_EQ(getNextDrawsCount(), 0);
    EXPECT_EQ(Engine::rand(), first);
    setNextDraws({1.0});
    setNextDraws({});
    EXPECT_EQ(getNextDrawsCount(), 0) << "new values replace the waiting ones";
    EXPECT_EQ(Engine::rand(), second);
}
