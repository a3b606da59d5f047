/*
 * Fixes the numeric results of the float helpers and of the colour, vector and matrix types.
 * Values that belong to the contract, such as the approximate square root and the packed colour,
 * are compared exactly, while rescaled or turned vectors are usually given a tolerance. The
 * geometry tests share one convention: vectors are rows and a translation sits in the last matrix
 * row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/math_types.h"

using namespace Engine;

namespace
{
// memcpy reads the representation without breaking the aliasing rules. Comparing bits is stricter
// than ==, which calls 0.0 and -0.0 equal.
std::uint32_t bits(Float _f)
{
    std::uint32_t b;
    std::memcpy(&b, &_f, sizeof b);
    return b;
}
}  // namespace

TEST(MathTypes, FastSqrtGivesTheDefinedApproximation)
{
    // The true roots are 1.4142136 and 10, so a more accurate routine would fail here too: the
    // approximation itself is the contract.
    EXPECT_EQ(bits(fastSqrt(2.0f)), bits(1.4142078f));
    EXPECT_EQ(bits(fastSqrt(100.0f)), bits(9.999816f));
    EXPECT_EQ(fastSqrt(0.0f), 0.0f);
    EXPECT_EQ(fastSqrt(0.25f), 0.5f);
    EXPECT_EQ(fastSqrt(1.0f), 1.0f);
    EXPECT_EQ(fastSqrt(4.0f), 2.0f);
}

TEST(MathTypes, FastSqrtRelativeErrorStaysSmallOverTheRange)
{
    // 3.7 is no power of two, so the steps vary the mantissa as well as the exponent, over about a
    // hundred values.
    for (Float x = 1e-30f; x < 1e30f; x *= 3.7f)
    {
        Float exact = std::sqrt(x);
        EXPECT_LT(std::fabs(fastSqrt(x) - exact) / exact, 6e-5f) << x;
    }
}

TEST(MathTypes, ColourPacksWithClampAndRounding)
{
    // 1.2 clamps to FF, 0.5 * 255 = 127.5 rounds up to 80, -0.1 clamps to 00, and alpha, given
    // last, lands in the top byte.
    EXPECT_EQ(DXColor(1.2f, 0.5f, -0.1f, 1.0f).toARGB(), 0xFFFF8000u);
    EXPECT_EQ(DWORD(DXColor(0, 0, 0, 0)), 0u);
    // Every byte survives unpacking and packing again.
    for (DWORD v : {0x00000000u, 0x80FF7F01u, 0xFFFFFFFFu, 0x12345678u})
        EXPECT_EQ(DXColor(v).toARGB(), v);
}

TEST(MathTypes, SetRgbKeepsAlpha)
{
    DXColor c(0, 0, 0, 0.5f);
    c.setRGB(0x102030);
    EXPECT_EQ(c.a, 0.5f);
    // 0x102030 holds red 0x10 = 16 and blue 0x30 = 48. The comparison is exact, so dividing by 255
    // instead of using this factor could fail in the last bit.
    EXPECT_EQ(c.r, 16.0f * 0.003921569f);
    EXPECT_EQ(c.b, 48.0f * 0.003921569f);
}

TEST(MathTypes, FloatSign)
{
    EXPECT_EQ(floatSign(-0.0f), 0.0f);
    EXPECT_EQ(floatSign(1e-30f), 1.0f);
    EXPECT_EQ(floatSign(-3.0f), -1.0f);
}

TEST(MathTypes, Vector2Arithmetic)
{
    Vector2 v(3.0f, 4.0f);
    EXPECT_EQ(v.length(), 5.0f);
    EXPECT_EQ(v.lengthSquared(), 25.0f);
    // Truncates towards zero; rounding down would give -2.
    EXPECT_EQ(Vector2(-1.7f, 0.0f).getIntX(), -1);
    // Division multiplies by the reciprocal.
    Vector2 d = Vector2(1.0f, 10.0f) / 3.0f;
    Float inv = 1.0f / 3.0f;
    EXPECT_EQ(d.x, 1.0f * inv);
    EXPECT_EQ(d.y, 10.0f * inv);
    Vector2 a(1.0f, 2.0f);
    Vector2 copy = (a += Vector2(1.0f, 1.0f));
    EXPECT_TRUE(copy == Vector2(2.0f, 3.0f));
    EXPECT_TRUE(a == Vector2(2.0f, 3.0f));
    EXPECT_TRUE(Vector2(Int(2), Int(-3)) == Vector2(2.0f, -3.0f));
}

TEST(MathTypes, Vector2NormalizeAndRotate)
{
    Vector2 v(3.0f, 4.0f);
    v.normalize();
    EXPECT_NEAR(v.x, 0.6f, 1e-6f);
    EXPECT_NEAR(v.y, 0.8f, 1e-6f);

    // Positive angles turn counter-clockwise on a screen whose y grows down:
    // (1, 0) turned by 90 degrees points up, to (0, -1).
    Vector2 r(1.0f, 0.0f);
    r.rotate(90.0f);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, -1.0f, 1e-6f);
}

TEST(MathTypes, Vector3SetLength)
{
    Vector3 zero(0, 0, 0);
    // A zero vector has no direction to stretch, so it must stay zero rather than become NaN from
    // a division by its length.
    zero.setLength(5.0f);
    EXPECT_TRUE(zero == Vector3(0, 0, 0));
    Vector3 v(0.0f, 3.0f, 4.0f);
    v.setLength(10.0f);
    // Length 5 becomes 10, so the parts double. length() answers fastSqrt's value, as the last
    // check shows; a relative error of 6e-5 would move 8 by about 0.0005, which the tolerance
    // allows.
    EXPECT_NEAR(v.y, 6.0f, 1e-3f);
    EXPECT_NEAR(v.z, 8.0f, 1e-3f);
    EXPECT_EQ(v.length(), fastSqrt(v.x * v.x + v.y * v.y + v.z * v.z));
}

TEST(MathTypes, Vector2SetLength)
{
    struct sCase
    {
        Vector2 from;
        Float length;
        Vector2 to;
    };
    // From length 5 the factors are 2, 0.5 and 0; the last row has no direction and stays zero.
    const sCase cases[] = {
        {Vector2(3.0f, 4.0f), 10.0f, Vector2(6.0f, 8.0f)},
        {Vector2(-3.0f, 4.0f), 2.5f, Vector2(-1.5f, 2.0f)},
        {Vector2(3.0f, 4.0f), 0.0f, Vector2(0.0f, 0.0f)},
        {Vector2(0.0f, 0.0f), 10.0f, Vector2(0.0f, 0.0f)},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.length);
        Vector2 v = row.from;
        v.setLength(row.length);
        EXPECT_FLOAT_EQ(v.x, row.to.x);
        EXPECT_FLOAT_EQ(v.y, row.to.y);
    }
}

TEST(MathTypes, Matrix4ProductIsRowVectorConvention)
{
    Matrix4 t;
    t.makeTranslation(Vector3(1, 2, 3));
    Matrix4 s(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
    // Scale first, then translate: the translation row is not scaled.
    Matrix4 m = s * t;
    EXPECT_EQ(m.at(0, 0), 2.0f);
    EXPECT_EQ(m.at(3, 0), 1.0f);
    EXPECT_EQ(m.at(3, 2), 3.0f);
    // Translate first, then scale: the translation is scaled too.
    Matrix4 n = t * s;
    EXPECT_EQ(n.at(3, 1), 4.0f);
    EXPECT_EQ(n.at(3, 3), 1.0f);

    Matrix4 rows(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(5, 6, 7));
    EXPECT_EQ(rows.at(0, 3), 0.0f);
    EXPECT_EQ(rows.at(3, 3), 1.0f);
    EXPECT_EQ(rows.at(3, 1), 6.0f);
}

// The rotation matrix overwrites every element, the third column included,
// and turns a vector counter-clockwise on a screen whose y grows down.
TEST(MathTypes, Matrix3RotationAndItsApplication)
{
    Matrix3 m;
    // An element that setRotation fails to write would show up as 7.
    for (Float& e : m.m)
        e = 7.0f;
    Matrix3& same = m.setRotation(90.0f);
    EXPECT_EQ(&same, &m);
    EXPECT_EQ(m.at(0, 2), 0.0f);
    EXPECT_EQ(m.at(1, 2), 0.0f);
    EXPECT_EQ(m.at(2, 0), 0.0f);
    EXPECT_EQ(m.at(2, 1), 0.0f);
    EXPECT_EQ(m.at(2, 2), 1.0f);
    const Vector2 turned = m.transform(Vector2(1.0f, 0.0f));
    EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
    EXPECT_NEAR(turned.y, -1.0f, 1e-6f);

    // Applying a matrix uses its translation row; the vector itself is answered.
    Matrix3 shift;
    // The rest of the new matrix acts as the identity, so the result is (3 + 10, 4 - 2) = (13, 2).
    shift.at(2, 0) = 10.0f;
    shift.at(2, 1) = -2.0f;
    Vector2 v(3.0f, 4.0f);
    Vector2& applied = (v *= shift);
    EXPECT_EQ(&applied, &v);
    EXPECT_TRUE(v == Vector2(13.0f, 2.0f));

    struct sCase
    {
        Vector2 from;
        Float degrees;
        Vector2 to;
    };
    // The rows follow x' = x cos a + y sin a and y' = y cos a - x sin a. For (1, 1) by -90 the
    // sine is -1, which gives (-1, 1).
    const sCase turns[] = {
        {{0.0f, 50.0f}, 90.0f, {50.0f, 0.0f}},
        {{1.0f, 0.0f}, 90.0f, {0.0f, -1.0f}},
        {{2.0f, 0.0f}, 180.0f, {-2.0f, 0.0f}},
        {{1.0f, 1.0f}, -90.0f, {-1.0f, 1.0f}},
    };
    for (const sCase& c : turns)
    {
        SCOPED_TRACE(::testing::Message() << "(" << c.from.x << ", " << c.from.y << ") by "
                                          << c.degrees);
        Vector2 r = c.from;
        Vector2& result = r.rotate(c.degrees);
        EXPECT_EQ(&result, &r);
        EXPECT_NEAR(r.x, c.to.x, 1e-5f);
        EXPECT_NEAR(r.y, c.to.y, 1e-5f);
    }
    // No turn leaves the vector exactly as it was, whatever an earlier
    // rotation left in the shared matrix.
    Vector2 unturned(3.0f, 4.0f);
    unturned.rotate(0.0f);
    EXPECT_TRUE(unturned == Vector2(3.0f, 4.0f));
}
