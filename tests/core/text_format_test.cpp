#include <gtest/gtest.h>

#include "base/text_format.h"

using namespace Engine;

TEST(TextFormat, NarrowNumbersFollowTheCRules)
{
    EXPECT_EQ(formatNarrow("%d|%5d|%-4d|%05d|%+d", 7, -42, 3, 12, 5), "7|  -42|3   |00012|+5");
    EXPECT_EQ(formatNarrow("%u %x %X %o %#x", 4000000000u, 255u, 255u, 8u, 16u),
              "4000000000 ff FF 10 0x10");
    EXPECT_EQ(formatNarrow("%.2f %e %g", 3.14159, 1500.0, 0.5), "3.14 1.500000e+03 0.5");
    EXPECT_EQ(formatNarrow("%lld %I64d %zu", -1LL << 40, 5LL, std::size_t(9)),
              "-1099511627776 5 9");
    EXPECT_EQ(formatNarrow("%*d|%.*f", 4, 1, 1, 2.25), "   1|2.2");
    EXPECT_EQ(formatNarrow("100%%"), "100%");
}

TEST(TextFormat, StringConversionsFollowTheEngineConvention)
{
    // Narrow format: %s narrow, %S wide.
    EXPECT_EQ(formatNarrow("%s/%S", "ab", u"cd"), "ab/cd");
    // Wide format: %s wide, %S narrow, %c wide, %C narrow.
    EXPECT_EQ(formatWide(u"%s/%S/%c/%C", u"\u0416", "b", int(u'\u00e9'), int('z')),
              WString(u"\u0416/b/\u00e9/z"));
    // Explicit sizes override the convention.
    EXPECT_EQ(formatWide(u"%hs %ls", "n", u"w"), WString(u"n w"));
    EXPECT_EQ(formatNarrow("[%5s][%-5s][%.2s]", "ab", "ab", "abcdef"), "[   ab][ab   ][ab]");
    EXPECT_EQ(formatNarrow("%s", static_cast<const char*>(nullptr)), "(null)");
}

TEST(TextFormat, WideArgumentsAboveLatin1CanBeReplaced)
{
    const char16_t* format = u"%s";
    // The parameter before the arguments is an int: va_start after a bool,
    // which is promoted, is undefined.
    auto call = [&](int _replace, ...)
    {
        va_list args;
        va_start(args, _replace);
        WString out = formatWideV(format, args, _replace != 0);
        va_end(args);
        return out;
    };
    EXPECT_EQ(call(true, u"a\u0416"), WString(u"a?"));
    EXPECT_EQ(call(false, u"a\u0416"), WString(u"a\u0416"));
    // Narrowing a wide argument always replaces what a byte cannot hold.
    EXPECT_EQ(formatNarrow("%S", u"\u00e9\u0416"), "\xE9?");
}

TEST(TextFormat, OddConversionsAreHarmless)
{
    EXPECT_EQ(formatNarrow("%y|%"), "%y|%");
    int unused = 0;
    EXPECT_EQ(formatNarrow("a%nb", &unused), "ab");
    EXPECT_EQ(unused, 0);
}

// Widths and precisions come from data files too: any number of digits, or an
// extreme argument, saturates at 4096 instead of overflowing an int or asking
// for a field gigabytes wide.
TEST(TextFormat, HugeWidthsAndPrecisionsSaturate)
{
    const std::string field4096 = std::string(4095, ' ') + "1";
    struct sCase
    {
        const char* name;
        std::string result;
        std::string expected;
    };
    const sCase cases[] = {
        {"eleven width digits", formatNarrow("x%99999999999dy", 1), "x" + field4096 + "y"},
        {"width just past the limit", formatNarrow("%4097d", 1), field4096},
        {"width at the limit", formatNarrow("%4096d", 1), field4096},
        {"width just below the limit", formatNarrow("%4095d", 1), field4096.substr(1)},
        {"star width INT_MAX", formatNarrow("%*d", 2147483647, 1), field4096},
        {"star width INT_MIN", formatNarrow("%*d", -2147483647 - 1, 1),
         "1" + std::string(4095, ' ')},
        {"string width", formatNarrow("%99999999999s", "ab"), std::string(4094, ' ') + "ab"},
        {"huge precision", formatNarrow("%.99999999999d", 7), std::string(4095, '0') + "7"},
        {"star precision INT_MAX", formatNarrow("%.*s", 2147483647, "abc"), "abc"},
        {"negative star precision means none", formatNarrow("%.*s", -1, "abc"), "abc"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result, c.expected);
    }
    const WString wide = formatWide(u"%99999999999s", u"ab");
    EXPECT_EQ(wide.size(), 4096u);
}
