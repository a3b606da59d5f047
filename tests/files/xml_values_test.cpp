// Typed values of XML nodes: getNode on a named child, getValue on a node.

#include <gtest/gtest.h>

#include "files/xml.h"
#include "xml_test_support.h"

using namespace Engine;
using namespace xml_test;

namespace
{

// Checks how the text of an XML node becomes numbers, flags, colours, vectors and strings, through
// getNode on the parent and through the getValue calls on the node itself. Four of the tests parse
// this document, each into its own tree, and the other two bring a small one of their own.
// Children are looked up directly on what parseText returns, so that object stands for the root
// element r. The line breaks and spaces inside Speed, HexIndented and HalfWhite are test data:
// tidying them changes what is checked.
const char* const kValues =
    "<r>\n"
    "  <Speed>\n"
    "    2.5\n"
    "  </Speed>\n"
    "  <Two>1</Two><Two>2</Two>\n"
    "  <Pos>10,20</Pos>\n"
    "  <Empty></Empty>\n"
    "  <Hex>0x1F</Hex>\n"
    "  <HexIndented>\n"
    "    0x1F</HexIndented>\n"
    "  <On>1</On><Off>0</Off>\n"
    "  <Blue>FF0000FF</Blue>\n"
    "  <Six>FF0000</Six>\n"
    "  <HalfWhite> 0x80FFFFFF</HalfWhite>\n"
    "  <Big>-9000000000</Big>\n"
    "  <Words>caf\xC3\xA9 \xE2\x82\xAC</Words>\n"
    "</r>";

}  // namespace

TEST(XmlValues, GetNodeConvertsTheFirstChildsText)
{
    auto doc = parseText(kValues);

    Float f = -1;
    EXPECT_TRUE(doc->getNode("Speed", f));
    EXPECT_EQ(f, 2.5f);
    Int i = -1;
    EXPECT_TRUE(doc->getNode("Speed", i));
    // The number conversions skip the line break and indent before 2.5, and the integer one stops
    // at the point.
    EXPECT_EQ(i, 2);
    WString w;
    EXPECT_TRUE(doc->getNode("Speed", w));
    // Text is not trimmed: the white space on both sides of the number stays.
    EXPECT_EQ(w, u"\n    2.5\n  ");
    Double d = 0;
    EXPECT_TRUE(doc->getNode("Speed", d));
    EXPECT_EQ(d, 2.5);

    // The first child of a name wins.
    Int two = 0;
    EXPECT_TRUE(doc->getNode("Two", two));
    EXPECT_EQ(two, 1);

    Vector2 pos(1.0f, 1.0f);
    EXPECT_TRUE(doc->getNode("Pos", pos));
    EXPECT_EQ(pos, Vector2(10.0f, 20.0f));
    // pos still holds (10, 20) here, so the zeros prove that an empty element counts as found and
    // overwrites the output.
    EXPECT_TRUE(doc->getNode("Empty", pos));
    EXPECT_EQ(pos, Vector2(0.0f, 0.0f));

    LongLong big = 0;
    EXPECT_TRUE(doc->getNode("Big", big));
    // The value lies outside the 32-bit range, so a detour through Int would lose it.
    EXPECT_EQ(big, -9000000000LL);

    Bool flag = false;
    EXPECT_TRUE(doc->getNode("On", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(doc->getNode("Off", flag));
    EXPECT_FALSE(flag);

    String narrow;
    EXPECT_TRUE(doc->getNode("Two", narrow));
    EXPECT_EQ(narrow, "1");
}

TEST(XmlValues, HexadecimalOnlyAtTheVeryStartForULong)
{
    auto doc = parseText(kValues);
    ULong u = 99;
    EXPECT_TRUE(doc->getNode("Hex", u));
    EXPECT_EQ(u, 31u);
    Int i = 99;
    EXPECT_TRUE(doc->getNode("Hex", i));
    // The Int conversion knows no 0x prefix: it reads the 0 and stops at the x.
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(doc->getNode("HexIndented", u));
    // White space before the prefix turns hexadecimal reading off, so only the 0 is read and the
    // 31 from above is replaced.
    EXPECT_EQ(u, 0u);
}

TEST(XmlValues, ColoursAreFullArgbNumbers)
{
    auto doc = parseText(kValues);
    DXColor c;
    EXPECT_TRUE(doc->getNode("Blue", c));
    // FF0000FF splits into alpha FF, red 00, green 00, blue FF.
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_EQ(c.a, 1.0f);

    // Six digits are not special: the alpha byte is 0.
    EXPECT_TRUE(doc->getNode("Six", c));
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.a, 0.0f);

    // Unlike ULong, a colour accepts a space before its 0x.
    EXPECT_TRUE(doc->getNode("HalfWhite", c));
    EXPECT_EQ(c.toARGB(), 0x80FFFFFFu);
}

TEST(XmlValues, MissingChildLeavesEveryOutputAlone)
{
    auto doc = parseText("<r><Other>5</Other></r>");
    // The starting values are all non-zero or non-empty, so a failed lookup that cleared its
    // output would show.
    Bool b = true;
    DXColor c(0.5f, 0.5f, 0.5f, 0.5f);
    Vector2 v(3.0f, 4.0f);
    LongLong ll = 7;
    Double d = 8;
    Float f = 9;
    ULong ul = 10;
    Int i = 11;
    WString w = u"keep";
    String s = "keep";
    EXPECT_FALSE(doc->getNode("Speed", b));
    EXPECT_FALSE(doc->getNode("Speed", c));
    EXPECT_FALSE(doc->getNode("Speed", v));
    EXPECT_FALSE(doc->getNode("Speed", ll));
    EXPECT_FALSE(doc->getNode("Speed", d));
    EXPECT_FALSE(doc->getNode("Speed", f));
    EXPECT_FALSE(doc->getNode("Speed", ul));
    EXPECT_FALSE(doc->getNode("Speed", i));
    EXPECT_FALSE(doc->getNode("Speed", w));
    EXPECT_FALSE(doc->getNode("Speed", s));
    EXPECT_TRUE(b);
    EXPECT_EQ(c.r, 0.5f);
    EXPECT_EQ(v, Vector2(3.0f, 4.0f));
    EXPECT_EQ(ll, 7);
    EXPECT_EQ(d, 8);
    EXPECT_EQ(f, 9);
    EXPECT_EQ(ul, 10u);
    EXPECT_EQ(i, 11);
    EXPECT_EQ(w, u"keep");
    EXPECT_EQ(s, "keep");
    // Names are case-sensitive.
    EXPECT_FALSE(doc->getNode("other", i));
}

TEST(XmlValues, TextWithoutANumberGivesZero)
{
    auto doc = parseText("<r><t>none</t></r>");
    iXML* t = nullptr;
    ASSERT_TRUE(doc->get("t", t));
    EXPECT_EQ(t->getValueFloat(), 0.0f);
    EXPECT_EQ(t->getValueDouble(), 0.0);
    EXPECT_EQ(t->getValueInt(), 0);
    EXPECT_EQ(t->getValueUInt(), 0u);
    EXPECT_EQ(t->getValueLong(), 0);
    EXPECT_EQ(t->getValueULong(), 0u);
    EXPECT_EQ(t->getValueLongLong(), 0);
    EXPECT_FALSE(t->getValueBool());
    // Colours are read as hexadecimal even without a prefix; "none" gives 0 because n is no
    // hexadecimal digit.
    EXPECT_EQ(t->getValueDXColor().toARGB(), 0u);
    EXPECT_EQ(t->getValueVector2(), Vector2(0.0f, 0.0f));

    // getNode stores that value whenever the child exists.
    Int i = 42;
    EXPECT_TRUE(doc->getNode("t", i));
    EXPECT_EQ(i, 0);
}

TEST(XmlValues, NarrowTexts)
{
    // Words holds "café €" in UTF-8.
    auto doc = parseText(kValues);
    iXML* words = nullptr;
    ASSERT_TRUE(doc->get("Words", words));
    EXPECT_EQ(words->getValueWString(), u"caf\u00e9 \u20ac");
    // getValueString keeps Latin-1 bytes and marks what 8 bits cannot hold.
    EXPECT_EQ(words->getValueString(), "caf\xE9 ?");

    // getNode into a String goes through WString::toString: UTF-8 when the
    // text is not Latin-1, at most 255 bytes.
    String s;
    EXPECT_TRUE(doc->getNode("Words", s));
    // The euro sign alone forces UTF-8 on the whole text, so é takes two bytes here against one
    // above.
    EXPECT_EQ(s, "caf\xC3\xA9 \xE2\x82\xAC");

    // getValueString has no length limit.
    std::string long_text(1000, 'q');
    auto longer = parseText("<r><t>" + long_text + "</t></r>");
    iXML* t = nullptr;
    ASSERT_TRUE(longer->get("t", t));
    EXPECT_EQ(t->getValueString(), long_text);
    // The cut from 1000 to 255 characters is silent: getNode still answers true.
    EXPECT_TRUE(longer->getNode("t", s));
    EXPECT_EQ(s.size(), 255u);
}
