#include <gtest/gtest.h>

#include "core/property_table.h"

using namespace Engine;

namespace
{

// A table holding one key "k" in section "s" with the given value text.
cPropertyTable tableWith(const char16_t* _value)
{
    cPropertyTable table;
    table.set(u"s", u"k", _value);
    return table;
}

template <class T>
T lookup(const char16_t* _value, T _start)
{
    cPropertyTable table = tableWith(_value);
    EXPECT_TRUE(table.get(u"s", u"k", _start));
    return _start;
}

}  // namespace

TEST(PropertyTable, MissingKeyAnswersFalseKeepsTheOutputAndIsAddedEmpty)
{
    cPropertyTable table;
    Long count = 42;
    EXPECT_FALSE(table.get(u"nowhere", u"count", count));
    EXPECT_EQ(count, 42);
    ASSERT_EQ(table.getSections().count(u"nowhere"), 1u);
    EXPECT_EQ(table.getSections().at(u"nowhere").at(u"count"), u"");

    // Asked again, the key is there with an empty value: true, output kept,
    // and the text lookups give the empty text.
    EXPECT_TRUE(table.get(u"nowhere", u"count", count));
    EXPECT_EQ(count, 42);
    WString wide = u"keep";
    EXPECT_TRUE(table.get(u"nowhere", u"count", wide));
    EXPECT_EQ(wide, u"");
    String narrow = "keep";
    EXPECT_TRUE(table.get(u"nowhere", u"count", narrow));
    EXPECT_EQ(narrow, "");

    // A missing key in an existing section is added the same way.
    table.set(u"game", u"a", u"1");
    Bool flag = true;
    EXPECT_FALSE(table.get(u"game", u"b", flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(table.getSections().at(u"game").size(), 2u);
}

TEST(PropertyTable, NamesAreCaseSensitive)
{
    cPropertyTable table;
    table.set(u"graphics", u"Width", u"1");
    Long value = 0;
    EXPECT_FALSE(table.get(u"Graphics", u"Width", value));
    EXPECT_FALSE(table.get(u"graphics", u"width", value));
    EXPECT_TRUE(table.get(u"graphics", u"Width", value));
    EXPECT_EQ(value, 1);
}

TEST(PropertyTable, NumbersReadTheirLeadingValue)
{
    struct sCase
    {
        const char16_t* text;
        Long expected_long;
        ULong expected_ulong;
        Float expected_float;
    };
    // The start value of every output is 7: a text that holds no number keeps it.
    const sCase cases[] = {
        {u"12", 12, 12, 12.0f}, {u"  -3", -3, 4294967293u, -3.0f}, {u"12px", 12, 12, 12.0f},
        {u"1.5", 1, 1, 1.5f},   {u"2.5e2", 2, 2, 250.0f},          {u"letters", 7, 7, 7.0f},
        {u"", 7, 7, 7.0f},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(toUTF8(c.text));
        EXPECT_EQ(lookup<Long>(c.text, 7), c.expected_long);
        EXPECT_EQ(lookup<ULong>(c.text, 7), c.expected_ulong);
        EXPECT_EQ(lookup<Float>(c.text, 7.0f), c.expected_float);
    }
}

TEST(PropertyTable, BoolReadsOnlyTheDigitsZeroAndOne)
{
    struct sCase
    {
        const char16_t* text;
        Bool start;
        Bool expected;
    };
    const sCase cases[] = {
        {u"1", false, true},    {u"0", true, false},  {u"true", false, false},
        {u"false", true, true}, {u"2", false, false}, {u"", true, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(toUTF8(c.text));
        EXPECT_EQ(lookup<Bool>(c.text, c.start), c.expected);
    }
}

TEST(PropertyTable, ColoursReadSixOrEightHexDigits)
{
    const DXColor start(0.25f, 0.25f, 0.25f, 0.5f);

    DXColor argb = lookup<DXColor>(u"0x80FF0000", start);
    EXPECT_FLOAT_EQ(argb.a, 128.0f / 255.0f);
    EXPECT_EQ(argb.r, 1.0f);
    EXPECT_EQ(argb.g, 0.0f);
    EXPECT_EQ(argb.b, 0.0f);

    DXColor no_prefix = lookup<DXColor>(u"FF00FF00", start);
    EXPECT_EQ(no_prefix.a, 1.0f);
    EXPECT_EQ(no_prefix.g, 1.0f);

    // RRGGBB keeps the colour's alpha.
    DXColor rgb = lookup<DXColor>(u"FF0000", start);
    EXPECT_EQ(rgb.r, 1.0f);
    EXPECT_EQ(rgb.g, 0.0f);
    EXPECT_EQ(rgb.a, 0.5f);

    DXColor empty = lookup<DXColor>(u"", start);
    EXPECT_EQ(empty.r, 0.25f);
    EXPECT_EQ(empty.a, 0.5f);
}

TEST(PropertyTable, VectorsAndTexts)
{
    EXPECT_EQ(lookup<Vector3>(u"1.5 -2 3", Vector3()), Vector3(1.5f, -2.0f, 3.0f));
    EXPECT_EQ(lookup<Vector3>(u"1,2,3", Vector3()), Vector3(1.0f, 2.0f, 3.0f));
    // Components from the first one that fails keep their values.
    EXPECT_EQ(lookup<Vector3>(u"4 x 6", Vector3(7, 8, 9)), Vector3(4.0f, 8.0f, 9.0f));

    EXPECT_EQ(lookup<WString>(u"Caf\u00e9 au lait", WString()), u"Caf\u00e9 au lait");
    // The whole text, spaces included.
    EXPECT_EQ(lookup<String>(u"Data Folder/x", String()), "Data Folder/x");
}

TEST(PropertyTable, TextsWrittenBySettersReadBack)
{
    struct sFloatCase
    {
        Float value;
        const char16_t* text;
        Float read_back;
    };
    const sFloatCase floats[] = {
        {0.1f, u"0.1", 0.1f},       {1.5f, u"1.5", 1.5f},
        {800.0f, u"800", 800.0f},   {1234567.0f, u"1.23457e+06", 1234570.0f},
        {-0.25f, u"-0.25", -0.25f},
    };
    for (const sFloatCase& c : floats)
    {
        EXPECT_EQ(cPropertyTable::toText(c.value), c.text);
        EXPECT_EQ(lookup<Float>(c.text, 0.0f), c.read_back);
    }

    EXPECT_EQ(cPropertyTable::toText(Long(-12)), u"-12");
    EXPECT_EQ(cPropertyTable::toText(ULong(4000000000u)), u"4000000000");
    EXPECT_EQ(cPropertyTable::toText(true), u"1");
    EXPECT_EQ(cPropertyTable::toText(false), u"0");
    EXPECT_EQ(cPropertyTable::toText(Vector3(1.5f, -2.0f, 0.1f)), u"1.5 -2 0.1");
    EXPECT_EQ(cPropertyTable::toText(String("abc")), u"abc");
}

TEST(PropertyTable, ColourTextKeepsAllEightDigits)
{
    // Opaque white.
    EXPECT_EQ(cPropertyTable::toText(DXColor(1, 1, 1, 1)), u"0xffffffff");
    // Alpha and red 0: written short, the text would read back as RRGGBB and
    // keep whatever alpha the reader started with.
    const DXColor clear_blue(0, 0, 1, 0);
    const WString text = cPropertyTable::toText(clear_blue);
    EXPECT_EQ(text, u"0x000000ff");
    DXColor back = lookup<DXColor>(text.c_str(), DXColor(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(back.a, 0.0f);
    EXPECT_EQ(back.r, 0.0f);
    EXPECT_EQ(back.b, 1.0f);
}
