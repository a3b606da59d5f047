// The display names of the keys.

#include <gtest/gtest.h>

#include <set>

#include "input_fixture.h"

using namespace input_test;

namespace
{

using InputKeyNames = InputFixture;

}  // namespace

// The 112 codes listed here and the 144 named ones make up the 256 key codes, so a name added or
// lost anywhere shows up.
TEST_F(InputKeyNames, ExactlyTheCodesWithALegendHaveANameAndNoOthers)
{
    // The codes without a legend, as ranges (both ends included): 112 codes.
    const std::pair<int, int> unnamed[] = {
        {0, 0},     {84, 85},   {89, 99},   {103, 111}, {113, 114}, {116, 120}, {122, 122},
        {124, 124}, {127, 140}, {142, 143}, {152, 152}, {154, 155}, {158, 159}, {163, 163},
        {165, 173}, {175, 175}, {177, 177}, {180, 180}, {182, 182}, {185, 196}, {198, 198},
        {202, 202}, {204, 204}, {206, 206}, {212, 218}, {224, 226}, {228, 228}, {238, 255},
    };
    std::set<int> without;
    for (const auto& range : unnamed)
        for (int code = range.first; code <= range.second; ++code)
            without.insert(code);
    // This checks the table itself: overlapping ranges would leave fewer than 112 codes in the
    // set.
    ASSERT_EQ(without.size(), 112u);

    int named = 0;
    for (UInt code = 0; code < 256; ++code)
    {
        const bool has_name = !m_input->getKeyName(code).empty();
        EXPECT_EQ(has_name, without.count(int(code)) == 0) << code;
        named += has_name;
    }
    EXPECT_EQ(named, 144);
}

// Legends are compared letter for letter, odd spellings included. They are not unique: 83 and 179
// both read "NumPad .", so a name cannot be turned back into a code.
TEST_F(InputKeyNames, NamesAreTheLegendsAsWritten)
{
    const std::pair<UInt, const char*> cases[] = {
        {1, "Esc"},      {14, "Back"},        {28, "Enter"},
        {29, "L Ctr"},   {41, "`"},           {43, "\\"},
        {56, "L Menu"},  {70, "Scrol"},       {83, "NumPad ."},
        {86, "OEM_102"}, {144, "Pre Vtrack"}, {156, "NumPad Enter"},
        {157, "R Ctr"},  {179, "NumPad ."},   {183, "SYSRQ"},
        {184, "R Alt"},  {200, "Up"},         {203, "Left"},
        {205, "Right"},  {208, "Down"},       {237, "MediaSelect"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_input->getKeyName(c.first), c.second) << c.first;
}

TEST_F(InputKeyNames, CodeWithoutANameReadsEmptyAndKeepsOneEntry)
{
    // Besides unnamed keys these are codes beyond the 256 keys. 256 + 28 = 284 is the press of
    // Enter, and it must not fall back to the name of 28.
    for (UInt code : {0u, 255u, 256u + 28u, 520u, 1100u, 70000u})
    {
        const Engine::String& first = m_input->getKeyName(code);
        // The address is compared below, so getKeyName() has to answer with a reference to a
        // stored string, not to a copy.
        EXPECT_TRUE(first.empty()) << code;
        // A second lookup finds the entry the first one left.
        EXPECT_EQ(&m_input->getKeyName(code), &first) << code;
    }
}
