/*
 * Fixes the rules by which fromString reads numbers, flags, vectors, colours and words. The first
 * argument carries the value held so far: it is overwritten by what can be read and keeps its
 * content where nothing can. The start values are therefore part of each expectation, and most
 * differ from what a successful reading would give.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "base/from_string.h"

using namespace Engine;

namespace
{
// Takes _start by value, so fromString changes only the copy and one object, such as half in the
// colour test, can serve several calls.
template <class T>
T convert(T _start, const char16_t* _text)
{
    return fromString(_start, WString(_text));
}
}  // namespace

TEST(FromString, Int)
{
    // White space in front is skipped and reading ends at the first character that does not fit,
    // so "0x10" gives 0. A sign must touch its digits. 2147483648 is one above the largest Int and
    // leaves the -5.
    struct Case
    {
        const char16_t* text;
        Int expected;
    } cases[] = {
        {u" 42abc", 42}, {u"abc", -5},          {u"", -5},       {u"99999999999", -5},
        {u"-17", -17},   {u"+8", 8},            {u"-2147483648", -2147483648}, {u"2147483648", -5},
        {u"\t\n 12px", 12}, {u"- 3", -5},       {u"0x10", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(convert<Int>(-5, c.text), c.expected) << (const char*)WString(c.text).toString().c_str();
}

TEST(FromString, UnsignedKinds)
{
    // A minus sign is accepted and wraps around: -1 becomes 2^32 - 1.
    EXPECT_EQ(convert<UInt>(7, u"-1"), 4294967295u);
    EXPECT_EQ(convert<UInt>(7, u"4294967296"), 7u);
    EXPECT_EQ(convert<UInt>(7, u"0x10"), 16u);
    // The hexadecimal prefix counts only with a small x at the very start. Here, and after the
    // leading space below, the 0 is read and the x ends the number.
    EXPECT_EQ(convert<UInt>(7, u"0X10"), 0u);
    EXPECT_EQ(convert<UInt>(7, u"010"), 10u);
    EXPECT_EQ(convert<UInt>(7, u" 0x1F"), 0u);
    EXPECT_EQ(convert<UInt>(7, u"0xFFFFFFFF"), 0xFFFFFFFFu);
    // Too large for 16 bits, so the 7 stays; cutting the value down would have given 70000 - 65536
    // = 4464.
    EXPECT_EQ(convert<UInt16>(7, u"70000"), 7);
    EXPECT_EQ(convert<UInt16>(7, u"-1"), 65535);
    EXPECT_EQ(convert<UInt16>(7, u"65535"), 65535);
    EXPECT_EQ(convert<LongLong>(7, u"-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(convert<LongLong>(7, u"9223372036854775808"), 7);
}

TEST(FromString, Bool)
{
    EXPECT_EQ(convert<Bool>(false, u"1"), true);
    EXPECT_EQ(convert<Bool>(true, u"0"), false);
    EXPECT_EQ(convert<Bool>(false, u"01"), true);
    EXPECT_EQ(convert<Bool>(false, u"+1"), true);
    // Rejected texts are tried from false and from true, since one start value alone could not
    // tell "kept" from "set".
    EXPECT_EQ(convert<Bool>(false, u"2"), false);
    EXPECT_EQ(convert<Bool>(true, u"2"), true);
    EXPECT_EQ(convert<Bool>(true, u"true"), true);
    EXPECT_EQ(convert<Bool>(false, u"true"), false);
}

TEST(FromString, Floating)
{
    EXPECT_EQ(convert<Float>(9, u"1.5e2"), 150.0f);
    EXPECT_EQ(convert<Float>(9, u".5"), 0.5f);
    EXPECT_EQ(convert<Float>(9, u"1,5"), 1.0f);
    EXPECT_EQ(convert<Float>(9, u"-2.25"), -2.25f);
    // An exponent without digits is ignored, and the 3 before it still counts.
    EXPECT_EQ(convert<Float>(9, u"3e"), 3.0f);
    EXPECT_EQ(convert<Float>(9, u"inf"), 9.0f);
    EXPECT_EQ(convert<Float>(9, u"nan"), 9.0f);
    // Beyond the range of Float, which ends near 3.4e38, so the start value stays instead of
    // infinity.
    EXPECT_EQ(convert<Float>(9, u"1e60"), 9.0f);
    EXPECT_EQ(convert<Float>(9, u"."), 9.0f);
    EXPECT_EQ(convert<Double>(9, u"0.1"), 0.1);
    EXPECT_EQ(convert<Float>(9, u"0.1"), 0.1f);
}

TEST(FromString, FloatingIgnoresTheProcessLocale)
{
    // A locale with a decimal comma must not change how numbers are read.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the next setlocale call may overwrite the text that old points to.
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this machine";
    EXPECT_EQ(convert<Float>(9, u"1.5"), 1.5f);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FromString, Composites)
{
    auto v2 = [](const char16_t* _text) { return convert(Vector2(-1.0f, -1.0f), _text); };
    EXPECT_TRUE(v2(u"3,4") == Vector2(3.0f, 4.0f));
    EXPECT_TRUE(v2(u"3x4") == Vector2(3.0f, 4.0f));
    EXPECT_TRUE(v2(u"3 4") == Vector2(3.0f, 4.0f));
    EXPECT_TRUE(v2(u"3") == Vector2(3.0f, -1.0f));
    EXPECT_TRUE(v2(u"(3,4)") == Vector2(-1.0f, -1.0f));
    // One character separates two numbers. The space takes that place, so the comma stands where
    // the second number should begin and y keeps -1.
    EXPECT_TRUE(v2(u"3 ,4") == Vector2(3.0f, -1.0f));
    EXPECT_TRUE(v2(u"") == Vector2(-1.0f, -1.0f));

    // The second comma stands where y should start. Reading ends there, so z keeps its 7 as well,
    // although a 2 follows.
    Vector3 v3 = convert(Vector3(7, 7, 7), u"1,,2");
    EXPECT_TRUE(v3 == Vector3(1, 7, 7));
    EXPECT_TRUE(convert(Vector3(7, 7, 7), u"1 2.5 -3") == Vector3(1, 2.5f, -3));

    EXPECT_TRUE(convert(Point2(0, 0), u"12;-4") == Point2(12, -4));
    EXPECT_TRUE(convert(Point2(5, 5), u"1.5,2") == Point2(1, 5));

    sFloat4 four = convert(sFloat4(), u"1 2 3 4");
    EXPECT_EQ(four.v[3], 4.0f);
}

TEST(FromString, Colour)
{
    DXColor half(0, 0, 0, 0.5f);
    DXColor c = convert(half, u"FF0000");
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    // Six bare digits carry no alpha, so the 0.5 of the start colour stays; the eight digits below
    // set it to FF.
    EXPECT_EQ(c.a, 0.5f);
    EXPECT_EQ(convert(half, u"FFFF0000").a, 1.0f);
    DXColor prefixed = convert(half, u"0xFF0000");
    EXPECT_EQ(prefixed.r, 1.0f);
    // With the prefix the number counts as a full 0x00FF0000, so alpha becomes 0. The leading
    // space below has the same effect.
    EXPECT_EQ(prefixed.a, 0.0f);
    EXPECT_EQ(convert(half, u" FF0000").a, 0.0f);
    EXPECT_EQ(convert(half, u"80FF8000").toARGB(), 0x80FF8000u);
    // Nothing readable, or too many digits: the colour stays as it was.
    EXPECT_EQ(convert(half, u"#FF0000").toARGB(), half.toARGB());
    // Nine hexadecimal digits need more than 32 bits.
    EXPECT_EQ(convert(half, u"123456789").toARGB(), half.toARGB());
    EXPECT_EQ(convert(half, u"").toARGB(), half.toARGB());
}

TEST(FromString, WordFromWideText)
{
    String s = "old";
    EXPECT_EQ(fromString(s, WString(u"  hello world")), "hello");
    s = "old";
    EXPECT_EQ(fromString(s, WString(u"   ")), "old");
    EXPECT_EQ(fromString(s, WString(u"caf\u00e9 x")), "caf\xE9");
}

TEST(FromString, NarrowTextFollowsTheSameRules)
{
    Int i = 3;
    EXPECT_EQ(fromString(i, String(" 42abc")), 42);
    Float f = 1;
    EXPECT_EQ(fromString(f, String("abc")), 1.0f);
    Vector2 v;
    fromString(v, String("3,4"));
    EXPECT_TRUE(v == Vector2(3.0f, 4.0f));
    // Wide characters outside ASCII can never be part of a number.
    Int j = 5;
    // U+FF11 is the full-width digit one: it looks like a 1 but is not read as a number.
    EXPECT_EQ(fromString(j, WString(u"\uFF11")), 5);
}
