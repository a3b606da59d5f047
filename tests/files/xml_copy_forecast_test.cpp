// The dry run of a document's copies: it must size every copy exactly as the
// parse then builds it (overlays, removals and copies of open ancestors
// included), and refuse a document past the node budget before building it.
// Includes of other files are in xml_file_test.cpp.

#include <gtest/gtest.h>

#include <string>

#include "files/xml.h"
#include "files/xml_copy_forecast.h"
#include "xml_test_support.h"

using namespace Engine;
using namespace xml_test;

namespace
{

// The nodes below a node of the built tree.
std::size_t countBelow(cXML& _node)
{
    std::size_t count = 0;
    TAG_MAP::iterator child = _node.getFirst();
    for (UInt i = 0; i < _node.getChildCount(); ++i, ++child)
        count += 1 + countBelow(*child->second);
    return count;
}

sCopyForecast forecast(const std::string& _text)
{
    return forecastCopies(_text.data(), int(_text.size()));
}

// Level 0 is one element; each level after it holds two copies of the level
// below. Level n holds 2^(n+1) - 2 nodes, and the copies of levels 1 to k
// make 2^(k+2) - 4 - 4k nodes together.
std::string doublingCopies(int _levels)
{
    std::string text = "<r><L0 k=\"leaf\"/>";
    for (int level = 1; level <= _levels; ++level)
    {
        const std::string below = "L" + std::to_string(level - 1);
        text += "<L" + std::to_string(level) + "><a copy=\"" + below + "\"/><b copy=\"" + below +
                "\"/></L" + std::to_string(level) + ">";
    }
    return text + "</r>";
}

}  // namespace

// The forecast's tree ends with as many nodes as the one the parse builds.
// The rows are the overlay cases of xml_overlay_test.cpp and the ways a copy
// shares, changes or meets its source.
TEST(XmlCopyForecast, SizesTheTreeAsTheParseBuildsIt)
{
    const char* const documents[] = {
        "<r><A><B/></A><C/></r>",
        "<r><A><C k=\"1\"><D/></C></A><B copy=\"A/C\"/><E copy=\"\\A//C\\\"/>"
        "<F copy=\"A/Nothing\"/></r>",
        // Overlays: changed, removed, added, matched by place in a row.
        "<r><T><O><Item/><Item/><Label/></O></T>"
        "<P copy=\"T/O\"><Item/><Item remove=\"\"/><Item/></P></r>",
        "<r><S><A/><A/><B/></S><P copy=\"S\"><A/><B/><A/><A/><A/></P></r>",
        "<r><S><A/></S><P copy=\"S\"><A/><A><Sub/><Sub/></A></P></r>",
        "<r><S><A/></S><P copy=\"S\"><A remove=\"\"><Inner copy=\"S\"/></A><Z "
        "remove=\"\"/></P></r>",
        "<r><S><A><B/><B/></A></S><P copy=\"S\"><A><B/><B remove=\"\"/></A></P></r>",
        "<r><S><A><B/><B/></A></S><P copy=\"S\"><A><B remove=\"\"/><B "
        "remove=\"\"/><B/></A></P></r>",
        // A node added inside an overlay takes no overlay when met again.
        "<r><S><A/></S><P copy=\"S\"><N><M/></N><X/><N><M/></N></P></r>",
        // Copies of a node inside the copy, of an ancestor, of itself, of the
        // whole document, and a root that copies what is not there yet.
        "<r><S><X><Y><Z/></Y></X></S><P copy=\"S\"><X copy=\"P/X/Y\"/></P></r>",
        "<r><A><C/><B copy=\"A\"/></A></r>",
        "<r><A copy=\"A\"><C/></A></r>",
        "<r><A><B/></A><C copy=\"\"/><D copy=\"C\"/><E copy=\"C/C\"/></r>",
        "<r><A><B><C><X copy=\"A\"/><Y/></C></B><Z copy=\"A/B\"/></A>"
        "<W copy=\"A\"><B><C><Q copy=\"W\"/></C></B></W></r>",
        "<r copy=\"A\"><A/></r>",
        // An overlay of a copy leaves the copy's source and its other copies
        // as they were; a later copy of the source takes its state then.
        "<r><T><S><A/></S></T><P copy=\"T\"/>"
        "<Q copy=\"P\"><S><A><New/><New/></A><A2/></S></Q><R copy=\"P\"/>"
        "<T2 copy=\"T\"><S remove=\"\"/></T2><U copy=\"T2\"/></r>",
        // A copy into a node matched inside a copy, and an overlay on top.
        "<r><S><A><B/></A></S><P copy=\"S\"><A copy=\"S\"><A><C/></A></A></P><Q copy=\"P/A\"/></r>",
        "<r><L0><x/><y/></L0><L1 copy=\"L0\"><x remove=\"\"/><z/></L1>"
        "<L2><a copy=\"L1\"/><b copy=\"L1\"><y remove=\"\"/><z><w/></z></b></L2>"
        "<L3><a copy=\"L2\"/><b copy=\"L2\"><b><z remove=\"\"/></b></b></L3></r>",
    };
    for (const char* text : documents)
    {
        SCOPED_TRACE(text);
        const sCopyForecast result = forecast(text);
        EXPECT_TRUE(result.complete);
        EXPECT_EQ(result.overrun, 0u);
        auto doc = parseText(text);
        EXPECT_EQ(result.nodes, countBelow(*doc));
    }
}

// The copies are summed from the document's start, as the parse does it:
// with 17 levels the copies make 2^19 - 72 = 524,216 nodes; the 18th level's
// first copy brings them to 786,358 and its second to 1,048,500, past the
// budget. The budget is the same however many elements the document holds
// itself, before the copies or after them.
TEST(XmlCopyForecast, FindsTheCopyThatGoesPastTheBudget)
{
    const sCopyForecast within = forecast(doublingCopies(17));
    EXPECT_TRUE(within.complete);
    EXPECT_EQ(within.overrun, 0u);
    EXPECT_EQ(within.copied_nodes, 524216u);

    const sCopyForecast past = forecast(doublingCopies(18));
    EXPECT_FALSE(past.complete);
    EXPECT_EQ(past.overrun, 1000000u);
    EXPECT_EQ(past.copied_nodes, 786358u);

    std::string many;
    for (int i = 0; i < 20000; ++i)
        many += "<e/>";
    std::string early = doublingCopies(18);
    early.insert(3, many);
    std::string late = doublingCopies(18);
    late.insert(late.size() - 4, many);
    for (const std::string& text : {early, late})
    {
        const sCopyForecast result = forecast(text);
        EXPECT_FALSE(result.complete);
        EXPECT_EQ(result.overrun, 1000000u);
        EXPECT_EQ(result.copied_nodes, 786358u);
    }
}

// One element of 40,000 children copied 62 times: 161 KB of text that would
// make 2,480,000 nodes. A budget that grew by 64 nodes for each element parsed
// let it through (hundreds of megabytes, seconds); the parse now refuses it at
// its first copy, holding only the element itself.
TEST(XmlCopyForecast, AWideElementCopiedOftenIsRefusedBeforeItsCopies)
{
    std::string text = "<r><W>";
    for (int i = 0; i < 40000; ++i)
        text += "<a/>";
    text += "</W>";
    for (int i = 0; i < 62; ++i)
        text += "<c copy=\"W\"/>";
    text += "</r>";

    const sCopyForecast result = forecast(text);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.overrun, 1000000u);
    EXPECT_EQ(result.copied_nodes, 1000000u);

    cXML doc;
    String error;
    EXPECT_FALSE(doc.readFromMemory(text.data(), int(text.size()), error));
    EXPECT_EQ(error, "XML copies make more than 1000000 nodes.");
    EXPECT_LE(countBelow(doc), 40002u);
}

// Refused at its first copy: the document holds only what came before it,
// not the hundreds of thousands of nodes the copies would have made first.
TEST(XmlCopyForecast, ParseRefusesBeforeBuildingTheCopies)
{
    const std::string text = doublingCopies(40);
    cXML doc;
    String error;
    EXPECT_FALSE(doc.readFromMemory(text.data(), int(text.size()), error));
    EXPECT_EQ(error, "XML copies make more than 1000000 nodes.");
    EXPECT_LE(countBelow(doc), 3u);
}

// Where the parse fails for another reason first, the forecast stops there
// and leaves the error to the parse: copies nested past the depth limit, and
// text that is not well formed before the copies that would go past.
TEST(XmlCopyForecast, LeavesOtherFailuresToTheParse)
{
    std::string deep = "<r><S>";
    for (UInt i = 0; i < cXML::kMaxDepth - 10; ++i)
        deep += "<d>";
    for (UInt i = 0; i < cXML::kMaxDepth - 10; ++i)
        deep += "</d>";
    deep +=
        "</S><P><Q><R><T><U><V><W><X><Y><Z><A><B copy=\"S\"/></A></Z></Y></X></W></V></U></T>"
        "</R></Q></P>";
    // The doubling copies after it would go past the budget.
    deep += doublingCopies(40).substr(3);
    const sCopyForecast too_deep = forecast(deep);
    EXPECT_FALSE(too_deep.complete);
    EXPECT_EQ(too_deep.overrun, 0u);
    const std::string thrown = errorOf(
        [&]
        {
            cXML doc;
            String ignored;
            doc.readFromMemory(deep.data(), int(deep.size()), ignored);
        });
    EXPECT_EQ(thrown.substr(0, thrown.find('\n')), "XML elements nest too deeply.");

    std::string broken = doublingCopies(40);
    broken.insert(broken.find("<L12>"), "<x></y>");
    EXPECT_EQ(forecast(broken).overrun, 0u);
    String error;
    cXML partial;
    EXPECT_FALSE(partial.readFromMemory(broken.data(), int(broken.size()), error));
    EXPECT_EQ(error.substr(0, 14), "mismatched tag");
}

// The look at the bytes that spares most documents the dry run: it may only
// answer "within the budget" where the copies cannot go past it, whatever
// their sources are, and must ask for the dry run wherever the bytes do not
// tell (another encoding, entities, includes of other files, many copies).
TEST(XmlCopyForecast, QuickLookPassesOnlyTextsWhoseCopiesCannotGoPast)
{
    // Thirteen copies of a one-node source, with "copy" also in texts and values.
    std::string few = "<r><S><A/></S>";
    for (int i = 0; i < 13; ++i)
        few += "<P copy=\"S\" name=\"copy" + std::to_string(i) + "\">copy = this</P>";
    few += "</r>";
    // Sixteen copies spelled with white space around "=": the tree could
    // double sixteen times for all the bytes tell.
    std::string spaced = "<r><S><A/></S>";
    for (int i = 0; i < 16; ++i)
        spaced += "<P\n copy\t= 'S'/>";
    spaced += "</r>";
    // Little-endian UTF-16 with its byte-order mark, widened byte by byte.
    std::string wide = "\xFF\xFE";
    for (char c : std::string("<r><A/><B copy=\"A\"/></r>"))
        wide += std::string(1, c) + '\0';

    const struct
    {
        std::string text;
        Bool within;
    } rows[] = {
        {"<r><A><B/></A><C copy=\"A\"/><D copy=\"C\"/></r>", true},
        {few, true},
        {spaced, false},
        {doublingCopies(18), false},
        {wide, false},
        {"<r><A copy=\"other.xml|B\"/></r>", false},
        {"<r><A copy=\"other.xml&#124;B\"/></r>", false},
        {"<!DOCTYPE r [<!ENTITY e \"<x copy='r'/>\">]><r><y/>&e;</r>", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(copiesStayWithinBudget(row.text.data(), int(row.text.size())), row.within);
        if (row.within)
        {
            EXPECT_EQ(forecast(row.text).overrun, 0u);
        }
    }
}
