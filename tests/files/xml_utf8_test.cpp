// The parser's UTF-8 texts turned into the engine's strings, and attribute
// names ordered as their UTF-16 forms order without making those forms.

#include <gtest/gtest.h>

#include <string>

#include "files/xml_utf8.h"

using namespace Engine;

// Each row's UTF-8 bytes were printed by Python's str.encode("utf-8") of the
// UTF-16 text beside them.
TEST(XmlUtf8, WidensEveryLengthOfCharacter)
{
    const struct
    {
        const char* utf8;
        std::u16string wide;
    } rows[] = {
        {"", u""},
        {"plain", u"plain"},
        {"caf\xC3\xA9", u"caf\u00e9"},
        {"\xE2\x82\xAC\xE4\xB8\xAD", u"\u20ac\u4e2d"},
        {"\xEE\x80\x80\xEF\xBF\xBD", u"\ue000\ufffd"},
        {"a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
        {"\xF4\x8F\xBF\xBF\xF0\x90\x80\x80", u"\U0010FFFF\U00010000"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.utf8);
        EXPECT_EQ(wideFromParser(row.utf8), row.wide);
        // Appending keeps what the string held.
        WString appended(u"<");
        appendWide(appended, row.utf8, std::char_traits<char>::length(row.utf8));
        EXPECT_EQ(appended, u"<" + row.wide);
    }
}

// The order of UTF-16 units differs from byte (code point) order only
// between U+E000..U+FFFF and the characters above U+FFFF, whose surrogates
// come first.
TEST(XmlUtf8, OrdersNamesByTheirUtf16Units)
{
    const char* const names[] = {
        "",
        "A",
        "AB",
        "B",
        "a",
        "caf\xC3\xA9",
        "caf\xC3\xA9s",
        "\xE4\xB8\xAD",
        "\xED\x9F\xBF",
        "\xF0\x9F\x98\x80",
        "\xF4\x8F\xBF\xBF",
        "\xEE\x80\x80",
        "\xEF\xBF\xBD",
        "\xEF\xBF\xBDx",
    };
    for (const char* a : names)
    {
        for (const char* b : names)
        {
            SCOPED_TRACE(std::string(a) + " | " + b);
            EXPECT_EQ(utf16Before(a, b), wideFromParser(a) < wideFromParser(b));
        }
    }
}

// Tag names are kept as WString::toString makes them: Latin-1 bytes when
// every character fits, otherwise UTF-8, cut at 255 bytes.
TEST(XmlUtf8, TagNamesAsToStringMakesThem)
{
    const std::string long_ascii(300, 'n');
    const struct
    {
        std::string utf8;
    } rows[] = {{"Button"},
                {"caf\xC3\xA9"},
                {"\xE4\xB8\xAD\xE6\x96\x87"},
                {long_ascii},
                {"\xC3\xA9" + long_ascii}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.utf8);
        EXPECT_EQ(tagName(row.utf8.c_str()), wideFromParser(row.utf8.c_str()).toString());
    }
    EXPECT_EQ(tagName(long_ascii.c_str()).size(), 255u);
}
