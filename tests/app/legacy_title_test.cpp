// The legacy title property's Latin-1 form of a UTF-8 title.

#include <gtest/gtest.h>

#include <string>

#include "platform/system/legacy_title.h"

namespace
{

TEST(LegacyTitle, Latin1HoldsExactlyTheFirst256Characters)
{
    const struct
    {
        const char* utf8;
        bool held;
        const char* latin1;
    } cases[] = {
        {"", true, ""},
        {"Cafe - v1.01", true, "Cafe - v1.01"},
        {"Caf\xC3\xA9", true, "Caf\xE9"},
        // U+0080 and U+00FF, the ends of Latin-1 beyond ASCII.
        {"\xC2\x80\xC3\xBF", true, "\x80\xFF"},
        // U+0100, the first character past it, and a euro sign.
        {"\xC4\x80", false, ""},
        {"\xE2\x82\xAC 5", false, ""},
        // Broken UTF-8: a lead byte at the end, a lead without its trail,
        // a lone trail byte.
        {"Caf\xC3", false, ""},
        {"Caf\xC3" "e", false, ""},
        {"Caf\xA9", false, ""},
    };
    for (const auto& c : cases)
    {
        std::string latin1 = "untouched";
        EXPECT_EQ(Platform::latin1FromUtf8(c.utf8, latin1), c.held) << c.utf8;
        EXPECT_EQ(latin1, c.held ? std::string(c.latin1) : std::string("untouched")) << c.utf8;
    }
}

}  // namespace
