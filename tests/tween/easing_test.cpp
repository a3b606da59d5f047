// The 33 easing equations: values at a quarter, a half and three quarters of
// the motion worked out by hand from each family's formula; the ends; the
// overshoots and floor contacts that give the families their shapes; and
// the linear answer for numbers outside the table.

#include <gtest/gtest.h>

#include <cmath>

#include "tween/easing.h"

using namespace Engine;
using namespace Engine::tween;

namespace
{

const char* const kTransitionNames[kTransitionCount] = {
    "Linear",  "Sine",  "Quint", "Quart",  "Quad", "Expo",
    "Elastic", "Cubic", "Circ",  "Bounce", "Back",
};
const char* const kEaseNames[] = {"in", "out", "in-out"};

TEST(Easing, ValuesAtAQuarterAHalfAndThreeQuartersOfTheMotion)
{
    struct sRow
    {
        Int transition;
        Int ease;
        Float at[3];  // x = 0.25, 0.5, 0.75
    };
    const sRow table[] = {
        {LINEAR, EaseIn, {0.25f, 0.5f, 0.75f}},
        {LINEAR, EaseOut, {0.25f, 0.5f, 0.75f}},
        {LINEAR, EaseInOut, {0.25f, 0.5f, 0.75f}},
        {SINE, EaseIn, {0.076120f, 0.292893f, 0.617317f}},
        {SINE, EaseOut, {0.382683f, 0.707107f, 0.923880f}},
        {SINE, EaseInOut, {0.146447f, 0.5f, 0.853553f}},
        {QUINT, EaseIn, {0.000977f, 0.03125f, 0.237305f}},
        {QUINT, EaseOut, {0.762695f, 0.96875f, 0.999023f}},
        {QUINT, EaseInOut, {0.015625f, 0.5f, 0.984375f}},
        {QUART, EaseIn, {0.003906f, 0.0625f, 0.316406f}},
        {QUART, EaseOut, {0.683594f, 0.9375f, 0.996094f}},
        {QUART, EaseInOut, {0.03125f, 0.5f, 0.96875f}},
        {QUAD, EaseIn, {0.0625f, 0.25f, 0.5625f}},
        {QUAD, EaseOut, {0.4375f, 0.75f, 0.9375f}},
        {QUAD, EaseInOut, {0.125f, 0.5f, 0.875f}},
        {EXPO, EaseIn, {0.005524f, 0.03125f, 0.176777f}},
        {EXPO, EaseOut, {0.823223f, 0.96875f, 0.994476f}},
        {EXPO, EaseInOut, {0.015625f, 0.5f, 0.984375f}},
        {ELASTIC, EaseIn, {-0.005524f, -0.015625f, 0.088388f}},
        {ELASTIC, EaseOut, {0.911612f, 1.015625f, 1.005524f}},
        {ELASTIC, EaseInOut, {0.011969f, 0.5f, 0.988031f}},
        {CUBIC, EaseIn, {0.015625f, 0.125f, 0.421875f}},
        {CUBIC, EaseOut, {0.578125f, 0.875f, 0.984375f}},
        {CUBIC, EaseInOut, {0.0625f, 0.5f, 0.9375f}},
        {CIRC, EaseIn, {0.031754f, 0.133975f, 0.338562f}},
        {CIRC, EaseOut, {0.661438f, 0.866025f, 0.968246f}},
        {CIRC, EaseInOut, {0.066987f, 0.5f, 0.933013f}},
        {BOUNCE, EaseIn, {0.027344f, 0.234375f, 0.527344f}},
        {BOUNCE, EaseOut, {0.472656f, 0.765625f, 0.972656f}},
        {BOUNCE, EaseInOut, {0.117188f, 0.5f, 0.882812f}},
        {BACK, EaseIn, {-0.064137f, -0.087698f, 0.182590f}},
        {BACK, EaseOut, {0.817410f, 1.087697f, 1.064137f}},
        {BACK, EaseInOut, {-0.099682f, 0.5f, 1.099682f}},
    };
    const Float xs[3] = {0.25f, 0.5f, 0.75f};
    for (const sRow& row : table)
    {
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(::testing::Message() << kTransitionNames[row.transition] << " "
                                              << kEaseNames[row.ease] << " at " << xs[i]);
            EXPECT_NEAR(evaluateEasing(row.transition, row.ease, xs[i], 0.0f, 1.0f, 1.0f),
                        row.at[i], 1e-5f);
        }
    }
}

// b at t = 0 and b + c at t = d for every equation; the exponential and
// elastic ones exactly, although their formulas never reach the ends.
TEST(Easing, EveryEquationStartsAtBeginAndEndsAtBeginPlusChange)
{
    struct sMotion
    {
        Float b;
        Float c;
        Float d;
    };
    for (const sMotion& m : {sMotion{0.0f, 1.0f, 1.0f}, sMotion{10.0f, -4.0f, 2.5f}})
    {
        for (Int tr = 0; tr < kTransitionCount; ++tr)
        {
            for (Int ease : {EaseIn, EaseOut, EaseInOut})
            {
                SCOPED_TRACE(::testing::Message() << kTransitionNames[tr] << " " << kEaseNames[ease]
                                                  << " b " << m.b << " c " << m.c << " d " << m.d);
                const Float start = evaluateEasing(tr, ease, 0.0f, m.b, m.c, m.d);
                const Float end = evaluateEasing(tr, ease, m.d, m.b, m.c, m.d);
                if (tr == EXPO || tr == ELASTIC)
                {
                    EXPECT_EQ(start, m.b);
                    EXPECT_EQ(end, m.b + m.c);
                }
                else
                {
                    EXPECT_NEAR(start, m.b, 1e-5f);
                    EXPECT_NEAR(end, m.b + m.c, 1e-5f);
                }
            }
        }
    }
}

// A negative change moves the value downwards along the same shape.
TEST(Easing, ANegativeChangeMirrorsTheMotion)
{
    for (Int tr = 0; tr < kTransitionCount; ++tr)
    {
        for (Int ease : {EaseIn, EaseOut, EaseInOut})
        {
            for (Float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
            {
                SCOPED_TRACE(::testing::Message()
                             << kTransitionNames[tr] << " " << kEaseNames[ease] << " at " << t);
                const Float up = evaluateEasing(tr, ease, t, 5.0f, 2.0f, 1.0f) - 5.0f;
                const Float down = evaluateEasing(tr, ease, t, 5.0f, -2.0f, 1.0f) - 5.0f;
                EXPECT_NEAR(down, -up, 1e-5f);
            }
        }
    }
}

TEST(Easing, TheShapesThatNameTheFamilies)
{
    const Float b = 2.0f;
    const Float c = 3.0f;
    const Float d = 4.0f;
    // Back dips about 10 % of the change below b near t / d = 0.42 before it
    // rises, and out overshoots b + c by as much.
    Float lowest = b;
    Float lowest_at = 0.0f;
    Float highest = b + c;
    for (int i = 0; i <= 1000; ++i)
    {
        const Float t = d * Float(i) / 1000.0f;
        const Float in = Back().easeIn(t, b, c, d);
        if (in < lowest)
        {
            lowest = in;
            lowest_at = t / d;
        }
        highest = std::max(highest, Back().easeOut(t, b, c, d));
    }
    EXPECT_NEAR(lowest_at, 0.42f, 0.01f);
    EXPECT_NEAR(lowest, b - 0.1f * c, 0.005f * c);
    EXPECT_NEAR(highest, b + c + 0.1f * c, 0.005f * c);

    // Bounce first touches the floor at t / d = 1 / 2.75; Elastic at half
    // its duration already swings within c / 32 of the end.
    EXPECT_NEAR(Bounce().easeOut(d / 2.75f, b, c, d), b + c, 1e-5f);
    EXPECT_NEAR(evaluateEasing(BOUNCE, EaseOut, d / 2.75f, b, c, d), b + c, 1e-5f);
    EXPECT_LE(std::fabs(Elastic().easeOut(d / 2.0f, b, c, d) - (b + c)), c / 32.0f + 1e-6f);

    // In is out played backwards.
    for (Float t : {0.5f, 1.5f, 3.1f})
        EXPECT_NEAR(Bounce().easeIn(t, b, c, d), b + c - (Bounce().easeOut(d - t, b, c, d) - b),
                    1e-5f);
}

// Numbers outside the table read nothing past it: the motion is linear.
TEST(Easing, NumbersOutsideTheTableGiveTheLinearValue)
{
    const std::pair<Int, Int> outside[] = {{-1, EaseIn}, {11, EaseOut}, {1000, EaseInOut},
                                           {BACK, -1},   {BACK, 3},     {QUAD, 77}};
    for (const auto& [tr, ease] : outside)
    {
        SCOPED_TRACE(::testing::Message() << "transition " << tr << " ease " << ease);
        EXPECT_FLOAT_EQ(evaluateEasing(tr, ease, 1.0f, 10.0f, -4.0f, 2.5f), 8.4f);
    }
}

}  // namespace
