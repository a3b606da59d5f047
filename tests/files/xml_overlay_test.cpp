// Includes ("copy") and overlays ("remove") applied while a document is
// parsed, with sources inside the same document. Includes of other files are
// in xml_file_test.cpp.

#include <gtest/gtest.h>

#include <string>

#include "files/xml.h"
#include "xml_test_support.h"

using namespace Engine;
using namespace xml_test;

namespace
{

// The children of a node as "name[k]=text" in index order.
std::u16string describe(const iXML& _node)
{
    std::u16string out;
    for (UInt i = 0; i < _node.getChildCount(); ++i)
    {
        iXML* c = nullptr;
        String name;
        _node.get(i, c, &name);
        out += toWString(name) + u"[" + (*c)[u"k"] + u"]=" + c->getValueWString() + u" ";
    }
    return out;
}

}  // namespace

TEST(XmlInclude, PathInTheSameDocument)
{
    auto doc = parseText(
        "<r>"
        "<A><C k=\"1\"><D/></C></A>"
        "<B copy=\"A/C\" own=\"2\"/>"
        "<E copy=\"\\A//C\\\"/>"
        "<F copy=\"A/Nothing\" own=\"3\"/>"
        "</r>");
    cXML* b = child(*doc, "B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(attr(*b, u"k"), u"1");
    EXPECT_EQ(attr(*b, u"own"), u"2");
    EXPECT_EQ(b->getNodeCount("D"), 1u);
    // The attribute that asked for the copy is not kept.
    EXPECT_EQ(b->getAttributeCount(), 2u);

    // Separators mix, repeat and lead freely.
    EXPECT_EQ(attr(*child(*doc, "E"), u"k"), u"1");

    // A path that reaches nothing copies nothing and raises nothing.
    cXML* f = child(*doc, "F");
    EXPECT_EQ(f->getAttributeCount(), 1u);
    EXPECT_EQ(f->getChildCount(), 0u);
}

TEST(XmlInclude, OverlayChangesRemovesAndAdds)
{
    auto doc = parseText(
        "<r>"
        "<T><O k=\"o\" Text=\"old\"><Item k=\"1\">one</Item><Item k=\"2\">two</Item>"
        "<Label k=\"L\"/></O></T>"
        "<P copy=\"T/O\" Text=\"new\">"
        "<Item k=\"9\"/>"
        "<Item remove=\"\"/>"
        "<Item k=\"3\"/>"
        "</P>"
        "</r>");
    cXML* p = child(*doc, "P");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(attr(*p, u"Text"), u"new");
    EXPECT_EQ(attr(*p, u"k"), u"o");
    // The first Item took k = 9, the second is gone, the third element matched
    // nothing and was added; copied nodes start without text.
    EXPECT_EQ(describe(*p), u"Item[9]= Item[3]= Label[L]= ");
    // The source is unchanged.
    cXML* o = child(*child(*doc, "T"), "O");
    EXPECT_EQ(describe(*o), u"Item[1]=one Item[2]=two Label[L]= ");
}

TEST(XmlInclude, OverlayMatchesByPositionWithinAnUnbrokenRow)
{
    auto doc = parseText(
        "<r>"
        "<S><A k=\"a1\"/><A k=\"a2\"/><B k=\"b1\"/></S>"
        "<P copy=\"S\"><A x=\"first\"/><B x=\"b\"/><A y=\"again\"/></P>"
        "</r>");
    cXML* p = child(*doc, "P");
    TAG_LIST as;
    p->get("A", as);
    ASSERT_EQ(as.size(), 2u);
    // After B, the next A starts a new row and matches the first A again.
    EXPECT_EQ((*as[0])[u"x"], u"first");
    EXPECT_EQ((*as[0])[u"y"], u"again");
    EXPECT_EQ((*as[1])[u"x"], u"");
    EXPECT_EQ(attr(*child(*p, "B"), u"x"), u"b");
}

TEST(XmlInclude, UnmatchedOverlayElementIsAddedWithItsChildrenAdded)
{
    auto doc = parseText(
        "<r>"
        "<S><A k=\"1\"/></S>"
        "<P copy=\"S\"><A/><A k=\"new\"><Sub k=\"s1\"/><Sub k=\"s2\"/></A></P>"
        "</r>");
    cXML* p = child(*doc, "P");
    TAG_LIST as;
    p->get("A", as);
    ASSERT_EQ(as.size(), 2u);
    EXPECT_EQ((*as[1])[u"k"], u"new");
    // Inside an added node nothing is matched: both Sub are there.
    EXPECT_EQ(as[1]->getNodeCount("Sub"), 2u);
}

TEST(XmlInclude, RemoveSkipsItsContentAndMatchingNothingRemovesNothing)
{
    auto doc = parseText(
        "<r>"
        "<S><A k=\"1\"/></S>"
        "<P copy=\"S\">"
        "<A remove=\"yes\"><Inner copy=\"S\" k=\"x\">text</Inner></A>"
        "<Z remove=\"\"/>"
        "</P>"
        "</r>");
    cXML* p = child(*doc, "P");
    EXPECT_EQ(p->getChildCount(), 0u);
    EXPECT_EQ(p->getValueWString(), u"");
}

// Character data goes to the innermost element kept: none to a removed one
// or anything inside it, and the parent's text goes on after it.
TEST(XmlInclude, TextAroundARemovedElementStaysWithItsParent)
{
    auto doc = parseText(
        "<r>"
        "<S><A/><C/></S>"
        "<P copy=\"S\">a<A remove=\"\">hidden<B>deep</B>more</A>b<C>c<D/>d</C>e</P>"
        "f</r>");
    cXML* p = child(*doc, "P");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getValueWString(), u"abe");
    EXPECT_EQ(p->getNodeCount("A"), 0u);
    cXML* c = child(*p, "C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getValueWString(), u"cd");
    EXPECT_EQ(doc->getValueWString(), u"f");
}

TEST(XmlInclude, CopyAndRemoveHaveNoMeaningElsewhere)
{
    auto doc = parseText(
        "<r>"
        "<S><A k=\"1\"/></S>"
        "<N remove=\"r\"/>"
        "<M a=\"1\" copy=\"S\"/>"
        "<P copy=\"S\"><A k=\"2\" remove=\"late\"/></P>"
        "</r>");
    // Outside an overlay "remove" is an ordinary attribute.
    EXPECT_EQ(attr(*child(*doc, "N"), u"remove"), u"r");
    // Not the first attribute: stored, nothing copied.
    cXML* m = child(*doc, "M");
    EXPECT_EQ(attr(*m, u"copy"), u"S");
    EXPECT_EQ(m->getChildCount(), 0u);
    cXML* a = child(*child(*doc, "P"), "A");
    EXPECT_EQ(attr(*a, u"k"), u"2");
    EXPECT_EQ(attr(*a, u"remove"), u"late");
}

TEST(XmlInclude, OverlayTextAppendsToTheMatchedChild)
{
    auto doc =
        parseText("<r><S><A>source text</A></S><P copy=\"S\"><A>over</A><A>added</A></P></r>");
    TAG_LIST as;
    child(*doc, "P")->get("A", as);
    ASSERT_EQ(as.size(), 2u);
    EXPECT_EQ(as[0]->getValueWString(), u"over");
    EXPECT_EQ(as[1]->getValueWString(), u"added");
}

TEST(XmlInclude, OverlayReachesAnyDepthOfTheCopy)
{
    auto doc = parseText(
        "<r>"
        "<S><A><B k=\"deep\"/><B k=\"second\"/></A></S>"
        "<P copy=\"S\"><A><B k=\"changed\"/><B remove=\"\"/></A></P>"
        "</r>");
    cXML* a = child(*child(*doc, "P"), "A");
    EXPECT_EQ(describe(*a), u"B[changed]= ");
}

TEST(XmlInclude, CopyOfANodeInsideItsOwnSubtree)
{
    // The overlay matches the copied X and copies X's own child Y over it: the
    // new content must be made before the old one is destroyed.
    auto doc = parseText(
        "<r>"
        "<S><X k=\"x\"><Y k=\"y\"><Z k=\"z\"/></Y></X></S>"
        "<P copy=\"S\"><X copy=\"P/X/Y\"/></P>"
        "</r>");
    cXML* x = child(*child(*doc, "P"), "X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(attr(*x, u"k"), u"y");
    EXPECT_EQ(describe(*x), u"Z[z]= ");
}

TEST(XmlInclude, CopyOfAnAncestorEnds)
{
    // B sits inside A and copies A, B itself included as it is at that moment.
    auto doc = parseText("<r><A k=\"a\"><C/><B copy=\"A\"/></A></r>");
    cXML* b = child(*child(*doc, "A"), "B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(attr(*b, u"k"), u"a");
    EXPECT_EQ(b->getNodeCount("C"), 1u);
    EXPECT_EQ(b->getNodeCount("B"), 1u);
}

TEST(XmlInclude, CopyOfItselfChangesNothing)
{
    auto doc = parseText("<r><A copy=\"A\" k=\"1\"><C/></A></r>");
    cXML* a = child(*doc, "A");
    EXPECT_EQ(attr(*a, u"k"), u"1");
    EXPECT_EQ(a->getChildCount(), 1u);
}
