/*
 * Pins down how the engine's narrow and wide strings turn into each other: byte for byte, through
 * UTF-8, from numbers and from seconds. The tests also cover where a conversion stops or cuts the
 * text, and which letters lower-casing touches. Each test builds its own strings and leaves
 * nothing behind, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "base/engine_string.h"

using namespace Engine;

TEST(EngineString, ToStringKeepsLatin1ByteForByte)
{
    WString text = u"caf\u00e9";
    EXPECT_EQ(text.toString(), String("caf\xE9"));
}

TEST(EngineString, ToStringGoesWhollyThroughUtf8WhenAnyCharacterIsAboveLatin1)
{
    // A Cyrillic letter sends the whole text, the e-acute too, through UTF-8.
    WString text = u"\u00e9\u0416";
    EXPECT_EQ(text.toString(), String("\xC3\xA9\xD0\x96"));
}

TEST(EngineString, ToStringLimitsTo255BytesOnACharacterBoundary)
{
    WString latin(300, u'a');
    EXPECT_EQ(latin.toString().size(), 255u);

    // 127 two-byte characters make 254 bytes; a 128th would pass 255.
    WString cyrillic(200, u'\u0416');
    String narrow = cyrillic.toString();
    EXPECT_EQ(narrow.size(), 254u);
    // Reading the bytes back gives 127 whole letters, so the cut left no half character at the
    // end.
    EXPECT_EQ(fromUTF8(narrow), WString(127, u'\u0416'));
}

TEST(EngineString, ToStringStopsAtEmbeddedZero)
{
    // The explicit length keeps the zero and the letters after it in the string; without it the
    // constructor itself would stop at the zero.
    WString text(u"ab\0cd", 5);
    EXPECT_EQ(text.toString(), String("ab"));
}

TEST(EngineString, StringFromWideLiteralNarrows)
{
    String s(u"hello");
    EXPECT_EQ(s, "hello");
}

TEST(EngineString, ToWStringWidensBytesAsSigned)
{
    WString w = toWString(String("A\xE9"));
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], u'A');
    // As a signed byte 0xE9 is -23, and widening extends the sign to 0xFFE9 instead of giving
    // U+00E9.
    EXPECT_EQ(w[1], char16_t(0xFFE9));
}

TEST(EngineString, ToWStringOfNumbers)
{
    EXPECT_EQ(toWString(Int(-42)), WString(u"-42"));
    EXPECT_EQ(toWString(Int(0)), WString(u"0"));
    EXPECT_EQ(String(Int(-7)), "-7");
}

TEST(EngineString, ToLowerChangesOnlyAsciiLetters)
{
    String s("ABC xyz \xC9");
    s.toLower();
    EXPECT_EQ(s, "abc xyz \xC9");
    WString w(u"UI/Menu\u00C9.XML");
    w.toLower();
    EXPECT_EQ(w, WString(u"ui/menu\u00C9.xml"));
}

TEST(EngineString, Utf8RoundTripsIncludingSurrogatePairs)
{
    WString w = u"A\u00e9\u0416\u20AC\U0001F600";
    String u8 = toUTF8(w);
    EXPECT_EQ(u8, String("A\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80"));
    EXPECT_EQ(fromUTF8(u8), w);
}

TEST(EngineString, Utf8ConversionReplacesBrokenInput)
{
    // A lone surrogate and a truncated sequence never fail; each becomes U+FFFD.
    WString lone(1, char16_t(0xD800));
    EXPECT_EQ(toUTF8(lone), String("\xEF\xBF\xBD"));
    // E2 82 starts a three-byte sequence that is never completed, and each of the two bytes gets
    // its own U+FFFD.
    EXPECT_EQ(fromUTF8(String("a\xE2\x82")), WString(u"a\uFFFD\uFFFD"));
}

TEST(EngineString, ToUtf8EndsAtFirstZeroUnit)
{
    WString w(u"ab\0cd", 5);
    EXPECT_EQ(toUTF8(w), "ab");
}

TEST(EngineString, FormatMinutesSeconds)
{
    struct Case
    {
        UInt seconds;
        const char16_t* text;
    } cases[] = {{0, u"00:00"}, {59, u"00:59"}, {65, u"01:05"}, {600, u"10:00"}, {6000, u"100:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatMinutesSeconds(c.seconds), WString(c.text)) << c.seconds;
    // The fraction is dropped: rounding 59.9 would give 01:00.
    EXPECT_EQ(formatMinutesSeconds(59.9f), WString(u"00:59"));
}
