/*
 * Tests three text helpers: formatting seconds as a clock time, filling %param0% and %param1% in a
 * text, and picking an index at random in proportion to weights. The tests that draw repeatedly
 * seed the engine's generator first, so their runs repeat.
 */
#include <gtest/gtest.h>

#include "base/random.h"
#include "base/text_utils.h"

using namespace Engine;

TEST(TextUtils, ConvertTimeToStr)
{
    // Without hours the hour is dropped, not added to the minutes: 3661 s is 01:01:01 or 01:01. A
    // full day, 86400 s, wraps to zero, and negative times show as zero.
    struct Case
    {
        Int seconds;
        Bool hours;
        const char16_t* text;
    } cases[] = {
        {0, true, u"00:00:00"},     {0, false, u"00:00"},       {3661, true, u"01:01:01"},
        {3661, false, u"01:01"},    {86399, true, u"23:59:59"}, {86400, true, u"00:00:00"},
        {-5, true, u"00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convertTimeToStr(c.seconds, c.hours), WString(c.text)) << c.seconds;
}

TEST(TextUtils, ConvertTimeToStrIgnoresTheTimeZone)
{
    const char* old = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv.
    std::string saved = old ? old : "";
    ::setenv("TZ", "Asia/Kolkata", 1);
    ::tzset();
    // At five and a half hours ahead of UTC, a local-time conversion would give 06:31:01.
    EXPECT_EQ(convertTimeToStr(3661, true), WString(u"01:01:01"));
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(TextUtils, SubstituteParams)
{
    WString a = u"A";
    WString b = u"B%param1%";
    EXPECT_EQ(substituteParams(u"plain", &a, &b), WString(u"plain"));
    EXPECT_EQ(substituteParams(u"x %param0% y %param1% z", &a, &a), WString(u"x A y A z"));
    // Only the first occurrence of a placeholder is replaced.
    EXPECT_EQ(substituteParams(u"%param0%%param0%", &a, nullptr), WString(u"A%param0%"));
    EXPECT_EQ(substituteParams(u"[%param0%][%param1%]", nullptr, nullptr), WString(u"[][]"));
    // A "%param1%" brought in by the first parameter comes first and is the one replaced.
    EXPECT_EQ(substituteParams(u"%param0% %param1%", &b, &a), WString(u"BA %param1%"));
}

TEST(TextUtils, WeightsRandomNoChoice)
{
    EXPECT_EQ(weightsRandom({}), -1);
    EXPECT_EQ(weightsRandom({0, 0}), -1);
    EXPECT_EQ(weightsRandom({-3, -1}), -1);
}

TEST(TextUtils, WeightsRandomNeverPicksNonPositiveWeights)
{
    Engine::srand(3);
    for (int i = 0; i < 2000; ++i)
        EXPECT_EQ(weightsRandom({0, 5, 0}), 1);
    for (int i = 0; i < 2000; ++i)
    {
        Int v = weightsRandom({-4, 2, 0, 3});
        EXPECT_TRUE(v == 1 || v == 3) << v;
    }
}

TEST(TextUtils, WeightsRandomFollowsTheWeights)
{
    Engine::srand(11);
    int zeros = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
        zeros += weightsRandom({3, 1}) == 0;
    // Weights 3 and 1 give index 0 a share of 3/4. The standard deviation over 20000 draws is
    // about 0.003, so 0.02 leaves ample room.
    EXPECT_NEAR(double(zeros) / n, 0.75, 0.02);
}

TEST(TextUtils, WeightsRandomWithTooLargeSumNeverGivesAnInvalidIndex)
{
    Engine::srand(5);
    for (int i = 0; i < 2000; ++i)
    {
        // The given sum of 100 exceeds the real sum of 2, so a draw can lie beyond both weights;
        // -1 is then a valid answer.
        Int v = weightsRandom({1, 1}, 100);
        EXPECT_TRUE(v == -1 || v == 0 || v == 1) << v;
    }
}
