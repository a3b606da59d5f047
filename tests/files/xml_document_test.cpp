// The XML document and its node tree: lookups, the order of children and
// attributes, texts, parse errors and the encodings the parser accepts.

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "files/xml.h"
#include "xml_test_support.h"

using namespace Engine;
using namespace xml_test;

namespace
{

std::string firstLine(const std::string& _text)
{
    return _text.substr(0, _text.find('\n'));
}

const char* const kTwoA =
    "<root>\n"
    "  <A>5</A>\n"
    "  <A>7</A>\n"
    "  <B><A>9</A></B>\n"
    "</root>";

}  // namespace

TEST(XmlTree, LookupsByName)
{
    auto doc = parseText(kTwoA);

    iXML* first = nullptr;
    ASSERT_TRUE(doc->get("A", first));
    EXPECT_EQ(first->getValueWString(), u"5");
    EXPECT_EQ(doc->getNodeCount("A"), 2u);
    EXPECT_EQ(doc->getNodeCount("missing"), 0u);
    EXPECT_EQ(doc->getNodeCount(), 3u);
    EXPECT_EQ(doc->getChildCount(), 3u);

    // The list is appended to, not cleared.
    iXML* sentinel = doc.get();
    TAG_LIST list{sentinel};
    EXPECT_EQ(doc->get("A", list), 2u);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->getValueWString(), u"5");
    EXPECT_EQ(list[2]->getValueWString(), u"7");

    // getAll: the children first, then those of every descendant; the result
    // counts what the list held before.
    TAG_LIST all{sentinel};
    EXPECT_EQ(doc->getAll("A", all), 4u);
    EXPECT_EQ(all[1]->getValueWString(), u"5");
    EXPECT_EQ(all[2]->getValueWString(), u"7");
    EXPECT_EQ(all[3]->getValueWString(), u"9");

    iXML* untouched = sentinel;
    EXPECT_FALSE(doc->get("C", untouched));
    EXPECT_EQ(untouched, sentinel);
    TAG_LIST none;
    EXPECT_EQ(doc->get("C", none), 0u);
    EXPECT_TRUE(none.empty());
}

TEST(XmlTree, ChildIndexFollowsTagNameNotFileOrder)
{
    auto doc = parseText("<r><B/><A/></r>");
    iXML* node = nullptr;
    String name;
    ASSERT_TRUE(doc->get(0u, node, &name));
    EXPECT_EQ(name, "A");
    ASSERT_TRUE(doc->get(1u, node, &name));
    EXPECT_EQ(name, "B");
    EXPECT_FALSE(doc->get(2u, node, &name));
    EXPECT_EQ(doc->getFirst()->first, "A");

    auto leaf = parseText("<r/>");
    EXPECT_FALSE(leaf->get(0u, node));
}

// mixed_siblings.xml: written with printf by make_fixtures.sh (UTF-8, the element é as the bytes
// C3 A9), siblings é, B, A, C, B, A, a, Z with n = 8, 1, 2, 3, 4, 5, 6, 7.
TEST(XmlTree, SiblingsOrderedByNameBytesUnsignedKeepingFileOrderWithinAName)
{
    auto doc = readDocument(fixtureBytes("mixed_siblings.xml"));
    std::string names;
    std::u16string ns;
    for (UInt i = 0; i < doc->getChildCount(); ++i)
    {
        iXML* node = nullptr;
        String name;
        ASSERT_TRUE(doc->get(i, node, &name));
        names += name + " ";
        ns += (*node)[u"n"];
    }
    // The é is narrowed to the Latin-1 byte E9, which sorts after every ASCII name.
    EXPECT_EQ(names, "A A B B C Z a \xE9 ");
    EXPECT_EQ(ns, u"25143768");
}

TEST(XmlTree, AttributesInNameOrderAndAbsentReadsEmpty)
{
    auto doc = parseText("<r z=\"last\" a=\"first\" empty=\"\"/>");
    EXPECT_EQ(doc->getAttributeCount(), 3u);

    auto it = doc->getFirstAttribute();
    EXPECT_EQ(it->first, u"a");

    std::u16string order;
    for (UInt i = 0;; ++i)
    {
        auto* at = (*doc)[i];
        if (!at)
        {
            EXPECT_EQ(i, 3u);
            break;
        }
        order += (*at)->first + u",";
    }
    EXPECT_EQ(order, u"a,empty,z,");

    // One shared iterator: the next call moves the one handed out before.
    auto* p0 = (*doc)[0u];
    auto* p2 = (*doc)[2u];
    EXPECT_EQ(p0, p2);
    EXPECT_EQ((*p0)->first, u"z");

    EXPECT_EQ(attr(*doc, u"z"), u"last");
    EXPECT_EQ(attr(*doc, u"missing"), u"");
    EXPECT_EQ(attr(*doc, u"empty"), u"");
    EXPECT_EQ(&(*doc)[u"missing"], &(*doc)[WString(u"other")]);
    EXPECT_EQ(doc->getAttributes().size(), 3u);
}

TEST(XmlTree, TextIsAllCharacterDataOutsideChildrenUntrimmed)
{
    auto doc = parseText("<root>\n  <A>5</A>\n  <A>7</A>\n</root>");
    EXPECT_EQ(doc->getValueWString(), u"\n  \n  \n");
    // Expat hands text around an entity reference over in pieces.
    auto split = parseText("<r><t>a&amp;b&#65;c</t></r>");
    EXPECT_EQ(child(*split, "t")->getValueWString(), u"a&bAc");
}

// mismatched.xml: a here-document of make_fixtures.sh; line 12 is "  </panl>", closing <panel>.
// Expat places the error at the end tag's name: column 4, counted from 0.
TEST(XmlTree, MismatchedEndTagGivesExpatTextLineAndColumn)
{
    const std::string bytes = fixtureBytes("mismatched.xml");

    cXML memory;
    String error;
    EXPECT_FALSE(memory.readFromMemory(bytes.data(), int(bytes.size()), error));
    EXPECT_EQ(error, "mismatched tag line 12 char 4");

    // From an open file the message comes alone, then the error trail.
    std::string thrown = errorOf([&] { readDocument(bytes); });
    EXPECT_EQ(thrown, "mismatched tag line 12 char 4\ncXML::cXML( const iFile *file )");

    // From memory nothing is raised and what was built stays.
    auto partial = parseText(bytes);
    cXML* panel = child(*partial, "panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getNodeCount("button"), 2u);
    EXPECT_EQ(panel->getNodeCount("picture"), 1u);
}

// A parse that stops early keeps the text each element had so far, the
// elements it left open included. The texts are those expat reports before
// it fails (checked with Python's binding of the same library).
TEST(XmlTree, ElementsLeftOpenByAnErrorKeepTheirText)
{
    struct sCase
    {
        std::string text;
        std::u16string root;
        const char* inner_name;
        std::u16string inner;
    };
    const sCase cases[] = {
        {"<r>ab<c>cd", u"ab", "c", u"cd"},
        {"<r>ab<c>cd</x>", u"ab", "c", u"cd"},
        {"<r>ab<c>cd</c>ef<d>gh&amp;", u"abef", "d", u"gh&"},
        {"<r>a longer text of the root<c>and of the child, also long</r>",
         u"a longer text of the root", "c", u"and of the child, also long"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        cXML doc;
        String error;
        EXPECT_FALSE(doc.readFromMemory(c.text.data(), int(c.text.size()), error));
        EXPECT_EQ(doc.getValueWString(), c.root);
        cXML* inner = child(doc, c.inner_name);
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->getValueWString(), c.inner);
    }
}

// A copy of a node's attributes can be read after the document is gone,
// whether or not the node's own attributes were read before.
// Attribute texts share blocks of the document's memory; one longer than a
// whole block gets a block of its own, and the texts around it stay whole.
TEST(XmlTree, AnAttributeLongerThanAStoreBlockReadsWhole)
{
    const std::string long_value(40000, 'q');
    auto doc = readDocument("<r><a before=\"b\" long=\"" + long_value +
                            "\" z=\"after\"/><c d=\"next\"/></r>");
    cXML* a = child(*doc, "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(attr(*a, u"long"), std::u16string(long_value.size(), u'q'));
    EXPECT_EQ(attr(*a, u"before"), u"b");
    EXPECT_EQ(attr(*a, u"z"), u"after");
    EXPECT_EQ(attr(*child(*doc, "c"), u"d"), u"next");
}

TEST(XmlTree, CopiedAttributesOutliveTheirDocument)
{
    const std::string text =
        "<r><a long=\"a value longer than a short string\" s=\"v\"/>"
        "<b long=\"another value that needs its own memory\"/></r>";
    iXML::ATTRIBUTE_MAP unread;
    iXML::ATTRIBUTE_MAP read;
    {
        auto doc = parseText(text);
        unread = child(*doc, "a")->getAttributes();
        cXML* b = child(*doc, "b");
        EXPECT_EQ(attr(*b, u"long"), u"another value that needs its own memory");
        read = b->getAttributes();
    }
    ASSERT_EQ(unread.size(), 2u);
    EXPECT_EQ(unread.find(u"long")->second, u"a value longer than a short string");
    EXPECT_EQ(unread.begin()->first, u"long");
    EXPECT_EQ(std::next(unread.begin())->second, u"v");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.begin()->second, u"another value that needs its own memory");
}

TEST(XmlTree, EmptyInputs)
{
    cMemoryFile empty;
    cXML doc;
    String error = "stale";
    // A file of no bytes is refused with a reason a player can act on.
    EXPECT_FALSE(doc.readFromFile(&empty, error));
    EXPECT_EQ(error, "The file is empty.");
    EXPECT_EQ(errorOf([&] { cXML failing(&empty); }),
              "The file is empty.\ncXML::cXML( const iFile *file )");

    // An in-memory text of length 0 is an empty document.
    EXPECT_TRUE(doc.readFromMemory("", 0, error));
    EXPECT_EQ(doc.getChildCount(), 0u);
    cXML from_nothing("", 0);
    EXPECT_EQ(from_nothing.getAttributeCount(), 0u);
}

// gt_text.xml: printf '><root a="1"/>'.
TEST(XmlTree, FirstByteGreaterThanMeansBinaryWhateverFollows)
{
    cMemoryFile file(fixtureBytes("gt_text.xml"));
    cXML doc;
    String error;
    EXPECT_FALSE(doc.readFromFile(&file, error));
    // The binary reader's complaint, not the text parser's.
    EXPECT_EQ(error, "Binary XML data ends early.");
}

// One text in four encodings, made by tests/fixtures/xml/make_fixtures.sh
// from the same UTF-8 body (<menu title="Café"><item name="Crème brûlée"
// price="4.5">Señor</item></menu> on three lines) behind an XML declaration
// naming the encoding:
//   utf8_bom.xml       printf with the bytes EF BB BF in front;
//   utf16le_nobom.xml  piped through iconv -f UTF-8 -t UTF-16LE;
//   utf16le_bom.xml    printf '\xFF\xFE' followed by utf16le_nobom.xml;
//   latin1.xml         piped through iconv -f UTF-8 -t ISO-8859-1.
class XmlEncoding : public ::testing::TestWithParam<const char*>
{
};

TEST_P(XmlEncoding, ReadsTheSameTree)
{
    auto doc = readDocument(fixtureBytes(GetParam()));
    EXPECT_EQ(attr(*doc, u"title"), u"Caf\u00e9");
    cXML* item = child(*doc, "item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(attr(*item, u"name"), u"Cr\u00e8me br\u00fbl\u00e9e");
    EXPECT_EQ(attr(*item, u"price"), u"4.5");
    EXPECT_EQ(item->getValueWString(), u"Se\u00f1or");
    EXPECT_EQ(doc->getValueWString(), u"\n  \n");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, XmlEncoding,
                         ::testing::Values("utf8_bom.xml", "utf16le_bom.xml", "utf16le_nobom.xml",
                                           "latin1.xml"));

// wide_utf8.xml and wide_utf16.xml: make_fixtures.sh, one text with characters
// of one to four UTF-8 bytes (two above U+FFFF, one of them as a character
// reference) in attribute names and values, a tag name and text; the second
// piped through iconv -t UTF-16. Names are ordered by their UTF-16 units; the
// tag name of characters above U+00FF is kept as its UTF-8 bytes.
class XmlWideCharacters : public ::testing::TestWithParam<const char*>
{
};

TEST_P(XmlWideCharacters, ReachTheTreeAsTheirUtf16Units)
{
    auto doc = readDocument(fixtureBytes(GetParam()));
    std::u16string attributes;
    for (const auto& [name, value] : doc->getAttributes())
        attributes += name + u"=" + value + u" ";
    EXPECT_EQ(attributes, u"A=a zeta=z \u00e9t\u00e9=e \u03a9mega=w \u4e2d\u6587=c ");
    cXML* zhong = child(*doc, "\xE4\xB8\xAD");
    ASSERT_NE(zhong, nullptr);
    EXPECT_EQ(attr(*zhong, u"v"), u"\U0001F600\U0001F600\u20ac\u00e9");
    EXPECT_EQ(zhong->getValueWString(), u"x\U0001F600y<\u4e2d>");
    EXPECT_EQ(doc->getValueWString(), u"\n  \n");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, XmlWideCharacters,
                         ::testing::Values("wide_utf8.xml", "wide_utf16.xml"));

// entities_cdata.xml: written by python3 in make_fixtures.sh (UTF-8, LF line ends).
TEST(XmlTree, EntitiesAndCdata)
{
    auto doc = readDocument(fixtureBytes("entities_cdata.xml"));
    EXPECT_EQ(child(*doc, "text")->getValueWString(), u"a & b <c> \"d\" 'e' \u00e9\u20ac");
    EXPECT_EQ(child(*doc, "code")->getValueWString(), u"if (a < b && c > d) { return \"<ok>\"; }");
    EXPECT_EQ(child(*doc, "mixed")->getValueWString(), u"x<y>z");
    EXPECT_EQ(attr(*child(*doc, "attr"), u"value"), u"1 < 2 && A");
}

// crlf.xml: printf '<root>\r\n  <a>line1\r\nline2</a>\r\n  <b v="x&#13;y">t</b>\r\n</root>\r\n'.
TEST(XmlTree, CrLfLineEndsBecomeLineFeeds)
{
    auto doc = readDocument(fixtureBytes("crlf.xml"));
    EXPECT_EQ(child(*doc, "a")->getValueWString(), u"line1\nline2");
    EXPECT_EQ(doc->getValueWString(), u"\n  \n  \n");
    // A character reference keeps its carriage return.
    EXPECT_EQ(attr(*child(*doc, "b"), u"v"), u"x\ry");
}

TEST(XmlTree, OnlyTheBytesReadAreParsed)
{
    // The first read leaves its bytes in the shared buffer.
    auto ok = readDocument("<doc><ok/></doc>");
    ASSERT_NE(child(*ok, "ok"), nullptr);

    // A file of the same size that delivers only its first five bytes must not
    // be completed by what the buffer still holds.
    cMemoryFile short_read("<doc><no/></doc>");
    short_read.setReadLimit(5);
    cXML doc;
    String error;
    EXPECT_FALSE(doc.readFromFile(&short_read, error));
    EXPECT_EQ(error.rfind("no element found", 0), 0u) << error;
    EXPECT_EQ(child(doc, "ok"), nullptr);
}

TEST(XmlTree, LargerThanTheSharedBufferThenSmall)
{
    std::string big = "<r>";
    big += std::string(1536 * 1024, 'x');
    big += "<tail/></r>";
    auto large = readDocument(big);
    EXPECT_NE(child(*large, "tail"), nullptr);
    EXPECT_EQ(large->getValueWString().size(), 1536u * 1024u);

    auto small = readDocument("<s a=\"1\"/>");
    EXPECT_EQ(attr(*small, u"a"), u"1");
}

TEST(XmlTree, NestingBeyondTheLimitIsRefused)
{
    const UInt depth = cXML::kMaxDepth + 1;
    std::string text;
    for (UInt i = 0; i < depth; ++i)
        text += "<n>";
    for (UInt i = 0; i < depth; ++i)
        text += "</n>";
    std::string thrown = errorOf([&] { parseText(text); });
    EXPECT_EQ(firstLine(thrown), "XML elements nest too deeply.");

    // One level less loads.
    std::string fits;
    for (UInt i = 0; i < cXML::kMaxDepth; ++i)
        fits += "<n>";
    for (UInt i = 0; i < cXML::kMaxDepth; ++i)
        fits += "</n>";
    EXPECT_NO_THROW(parseText(fits));
}

TEST(XmlTree, ErrorInACallbackLeavesTheParserWithItsTrail)
{
    // An include of another file needs the resource manager; without one the
    // callback fails, and the error comes out of the parse with every guard.
    std::string thrown = errorOf([] { parseText("<r><a copy=\"other.xml|x\"/></r>"); });
    EXPECT_EQ(thrown,
              "No resource manager to load an included XML file.\n"
              "void cXML::onStartElement(void *_user_data, const XML_Char *_name, const XML_Char "
              "**_atts)\n"
              "Bool cXML::readFromMemory( iFile *file )\n"
              "cXML::cXML(const char *s, int len)");
}

namespace
{

// The whole tree as text: tags, attributes, texts and order.
std::u16string describe(const cXML& _node)
{
    std::u16string out = u"[" + _node.getValueWString();
    for (const auto& [name, value] : _node.getAttributes())
        out += u" " + name + u"=" + value;
    iXML* child = nullptr;
    String name;
    for (UInt i = 0; _node.get(i, child, &name); ++i)
        out += u" <" + toWString(name) + u">" + describe(*static_cast<cXML*>(child));
    return out + u"]";
}

}  // namespace

// Documents parsed one after another share the thread's parser and stacks; a
// parse that failed (the parser's error, an error raised in a callback, too
// deep a nesting) leaves nothing behind that the next document would show.
TEST(XmlTree, ADocumentAfterAFailedOneComesOutWhole)
{
    const std::string good =
        "<r a=\"1\">root <b k=\"v\" j=\"w\">bee<c>see</c></b><b/><a>ay &amp; more</a></r>";
    const std::u16string expected = describe(*parseText(good));
    EXPECT_EQ(expected,
              u"[root  a=1 <a>[ay & more] <b>[bee j=w k=v <c>[see]] <b>[]]");

    std::string deep;
    for (UInt i = 0; i <= cXML::kMaxDepth; ++i)
        deep += "<n>text";
    const std::string failing[] = {
        "<r>ab<c k=\"1\">cd<d>ef</x>",
        "<r><a>open<b>text<c copy=\"other.xml|x\"/></b></a></r>",
        deep,
    };
    for (const std::string& text : failing)
    {
        SCOPED_TRACE(text.substr(0, 40));
        try
        {
            cXML broken;
            String error;
            EXPECT_FALSE(broken.readFromMemory(text.data(), int(text.size()), error));
        }
        catch (const String&)
        {
        }
        EXPECT_EQ(describe(*parseText(good)), expected);
    }
}

TEST(XmlTree, IsAnXmlResourceWhoseReleaseChangesNothing)
{
    auto doc = parseText("<r/>");
    EXPECT_EQ(doc->getType(), RT_XML);
    EXPECT_EQ(doc->getRefCount(), 1);
    iXML* face = doc.get();
    EXPECT_TRUE(face->release());
    iResource* resource = doc.get();
    EXPECT_TRUE(resource->release());
    EXPECT_EQ(doc->getRefCount(), 1);
    resource->addRef();
    EXPECT_EQ(doc->getRefCount(), 2);
    EXPECT_TRUE(doc->isUsed());
}

// An element with many attributes is put in name order as one with a few
// is, and the attributes after a copy change the copied ones by name and add
// the others.
TEST(XmlTree, ManyAttributesInNameOrderAndOverlaidByName)
{
    const auto name = [](int _i) { return std::string(_i < 10 ? "n0" : "n") + std::to_string(_i); };
    std::string text = "<r><S";
    for (int i = 29; i >= 0; --i)
        text += " " + name(i) + "=\"s" + std::to_string(i) + "\"";
    text += "/><P copy=\"S\"";
    for (int i = 48; i >= 10; i -= 2)
        text += " " + name(i) + "=\"p" + std::to_string(i) + "\"";
    text += "/></r>";
    auto doc = parseText(text);

    iXML* source = nullptr;
    iXML* overlaid = nullptr;
    ASSERT_TRUE(doc->get("S", source));
    ASSERT_TRUE(doc->get("P", overlaid));
    const auto listed = [](iXML* _node)
    {
        std::u16string out;
        for (const auto& [key, value] : static_cast<cXML*>(_node)->getAttributes())
            out += key + u"=" + value + u" ";
        return out;
    };
    std::u16string expected_source;
    std::u16string expected_overlaid;
    for (int i = 0; i <= 48; ++i)
    {
        const std::string key = name(i) + "=";
        if (i < 30)
            expected_source += toWString(key + "s" + std::to_string(i) + " ");
        if (i >= 10 && i % 2 == 0)
            expected_overlaid += toWString(key + "p" + std::to_string(i) + " ");
        else if (i < 30)
            expected_overlaid += toWString(key + "s" + std::to_string(i) + " ");
    }
    EXPECT_EQ(listed(source), expected_source);
    EXPECT_EQ(listed(overlaid), expected_overlaid);
}
