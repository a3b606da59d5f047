// The binary form of XML documents: reading the records, writing them, and
// damaged data that must end in an error without a read past the bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/xml.h"
#include "xml_test_support.h"

using namespace Engine;
using namespace xml_test;

namespace
{

// Fixtures, made by tests/fixtures/xml/make_fixtures.sh: printf of the byte
// lists of the format's two examples:
//   empty_root.bin: printf '\x3e' followed by three 32-bit zeros (13 bytes).
//   attr_child.bin: the 44 bytes of a root with a = 1 and a child B whose text is x.
// python_tree.bin: written by the python3 script there (struct.pack('<I', ...)):
//   root attributes z = last, a = first, a = second (in that order), children
//   Item (k = 1, text one), Item (k = 2, child Sub with text deep, text two),
//   Caf\xE9 (text x€), root text "root text".

// Reads from a heap block of exactly the given bytes, so that a read past
// them is caught by the address sanitizer.
ULong readExact(cXML& _node, const std::string& _bytes, Bool _root_tag)
{
    std::vector<Byte> exact(_bytes.begin(), _bytes.end());
    return _node.readBinary(exact.data(), ULong(exact.size()), _root_tag);
}

// A subtree as text, for comparing trees: attributes, children and texts in
// the order the node keeps them.
std::u16string dump(const cXML& _node)
{
    std::u16string out = u"{";
    for (const auto& a : _node.getAttributes())
        out += a.first + u"=" + a.second + u";";
    for (UInt i = 0; i < _node.getChildCount(); ++i)
    {
        iXML* c = nullptr;
        String name;
        _node.get(i, c, &name);
        for (char ch : name)
            out += char16_t(static_cast<unsigned char>(ch));
        out += dump(*dynamic_cast<cXML*>(c));
    }
    return out + u"|" + _node.getValueWString() + u"}";
}

}  // namespace

TEST(XmlBinary, ReadsTheExamplesOfTheFormat)
{
    cXML empty;
    EXPECT_EQ(readExact(empty, fixtureBytes("empty_root.bin"), true), 13u);
    EXPECT_EQ(empty.getAttributeCount(), 0u);
    EXPECT_EQ(empty.getChildCount(), 0u);
    EXPECT_EQ(empty.getValueWString(), u"");

    cXML doc;
    EXPECT_EQ(readExact(doc, fixtureBytes("attr_child.bin"), true), 44u);
    EXPECT_EQ(attr(doc, u"a"), u"1");
    ASSERT_EQ(doc.getChildCount(), 1u);
    EXPECT_EQ(child(doc, "B")->getValueWString(), u"x");

    // A record without the leading byte.
    cXML record;
    EXPECT_EQ(readExact(record, fixtureBytes("attr_child.bin").substr(1), false), 43u);
    EXPECT_EQ(attr(record, u"a"), u"1");
}

TEST(XmlBinary, LoaderTakesAFileWrittenByAnotherTool)
{
    auto doc = readDocument(fixtureBytes("python_tree.bin"));
    // The first of two equal attribute names stays.
    EXPECT_EQ(attr(*doc, u"a"), u"first");
    EXPECT_EQ(attr(*doc, u"z"), u"last");
    EXPECT_EQ(doc->getValueWString(), u"root text");
    TAG_LIST items;
    doc->get("Item", items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ((*items[0])[u"k"], u"1");
    EXPECT_EQ(items[1]->getValueWString(), u"two");
    WString deep;
    EXPECT_TRUE(items[1]->getNode("Sub", deep));
    EXPECT_EQ(deep, u"deep");
    cXML* cafe = child(*doc, "Caf\xE9");
    ASSERT_NE(cafe, nullptr);
    EXPECT_EQ(cafe->getValueWString(), u"x\u20ac");
    // Children come in name order: "Caf\xE9" sorts before "Item".
    String name;
    iXML* first = nullptr;
    doc->get(0u, first, &name);
    EXPECT_EQ(name, "Caf\xE9");
}

TEST(XmlBinary, WriteThenReadGivesTheSameTree)
{
    // Attributes and children out of name order in the text; a child with no
    // text; a tag name with bytes above 127 (Latin-1 é from UTF-8 input).
    auto doc = parseText(
        "<r z=\"26\" a=\"1\">top"
        "<Zed k=\"1\">z</Zed><Alpha/><Zed k=\"2\">zz</Zed><Caf\xC3\xA9>\xE2\x82\xAC</Caf\xC3\xA9>"
        "</r>");
    cMemoryFile file;
    EXPECT_TRUE(doc->writeBinary(&file));
    const std::string bytes = file.bytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], '>');

    cXML back;
    EXPECT_EQ(readExact(back, bytes, true), bytes.size());
    EXPECT_EQ(dump(back), dump(*doc));
    EXPECT_EQ(dump(back), u"{a=1;z=26;Alpha{|}Caf\u00e9{|\u20ac}Zed{k=1;|z}Zed{k=2;|zz}|top}");

    // The empty text of Alpha is a zero count: its record is three zeros.
    const std::string alpha = std::string("\x05\0\0\0Alpha", 9) + std::string(12, '\0');
    EXPECT_NE(bytes.find(alpha), std::string::npos);

    // Without the leading byte.
    cMemoryFile record;
    doc->writeBinary(&record, false);
    EXPECT_EQ(record.bytes(), bytes.substr(1));
}

TEST(XmlBinary, ExactBytesOfTheSmallExample)
{
    auto doc = parseText("<r a=\"1\"><B>x</B></r>");
    cMemoryFile file;
    doc->writeBinary(&file);
    EXPECT_EQ(file.bytes(), fixtureBytes("attr_child.bin"));
}

TEST(XmlBinary, EveryTruncationIsAnErrorWithoutReadingPastTheEnd)
{
    for (const char* name : {"empty_root.bin", "attr_child.bin", "python_tree.bin"})
    {
        const std::string whole = fixtureBytes(name);
        for (std::size_t length = 0; length < whole.size(); ++length)
        {
            SCOPED_TRACE(std::string(name) + " cut to " + std::to_string(length));
            const std::string cut = whole.substr(0, length);
            cXML node;
            std::string thrown = errorOf([&] { readExact(node, cut, true); });
            EXPECT_EQ(thrown,
                      "Binary XML data ends early.\n"
                      "Bool cXML::readBinary(const Byte *_s, Bool _root_tag)");

            // Through the loader: a failure with the message, not an exception.
            if (length == 0)
                continue;
            cMemoryFile file(cut);
            cXML doc;
            String error;
            EXPECT_FALSE(doc.readFromFile(&file, error));
            EXPECT_EQ(error, "Binary XML data ends early.");
        }
    }
}

TEST(XmlBinary, HostileCountsAreRefused)
{
    struct sCase
    {
        const char* what;
        std::string bytes;
    };
    const std::string zero(4, '\0');
    const std::string huge("\xff\xff\xff\xff", 4);
    const sCase cases[] = {
        {"attribute count beyond the data", ">" + huge + zero + zero},
        {"child count beyond the data", ">" + zero + huge + zero},
        {"text length beyond the data", ">" + zero + zero + huge},
        // 2 x 0x80000000 wraps to 0 in 32 bits.
        {"text length that wraps when doubled", ">" + zero + zero + std::string("\0\0\0\x80", 4)},
        {"attribute name length beyond the data",
         ">" + std::string("\x01\0\0\0", 4) + std::string("\xff\xff\xff\x7f", 4) + "ab"},
        {"tag name length beyond the data",
         ">" + zero + std::string("\x01\0\0\0", 4) + std::string("\x10\0\0\0", 4) + "Tag"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        cXML node;
        EXPECT_EQ(errorOf([&] { readExact(node, c.bytes, true); })
                      .rfind("Binary XML data ends early.", 0),
                  0u);
    }
}

TEST(XmlBinary, NestingBeyondTheLimitIsRefused)
{
    // Each level: one attribute-free node with one child named "n".
    auto nested = [](UInt _depth)
    {
        std::string bytes = ">";
        const std::string zero(4, '\0');
        for (UInt i = 1; i < _depth; ++i)
            bytes += zero + std::string("\x01\0\0\0\x01\0\0\0n", 9);
        bytes += zero + zero;
        for (UInt i = 0; i < _depth; ++i)
            bytes += zero;
        return bytes;
    };
    cXML fits;
    const std::string ok = nested(cXML::kMaxDepth);
    EXPECT_EQ(readExact(fits, ok, true), ok.size());

    cXML deep;
    EXPECT_EQ(errorOf([&] { readExact(deep, nested(cXML::kMaxDepth + 1), true); })
                  .rfind("Binary XML nests too deeply.", 0),
              0u);
}
