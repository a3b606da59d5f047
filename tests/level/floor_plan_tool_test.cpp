// The floor-plan tool that writes the level document's Cells at build time:
// the cells it writes for each kind of plan character, the three places a
// source can leave for them, the errors that stop the build, and the level
// document the build wrote from data/level_floor.txt.
//
// Plans and sources are written by each test into a folder of its own; the
// CRLF plan is made from a plain one with sed ('s/$/\r/'), the UTF-16 source
// with iconv -t UTF-16 (tests/fixtures/level, make_fixtures.sh).

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/from_string.h"
#include "files/xml.h"
#include "support/test_paths.h"
#include "test_folder.h"

using namespace Engine;

namespace
{

struct sRun
{
    int status = -1;
    std::string output;
};

// Runs the tool with the three paths; its standard error comes back.
sRun runTool(const std::string& _plan, const std::string& _source, const std::string& _out)
{
    const std::string command = "'" + TestSupport::inBuild(KORVANE_FLOOR_PLAN_TOOL) + "' '" +
                                _plan + "' '" + _source + "' '" + _out + "' 2>&1";
    sRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

void writeText(const std::filesystem::path& _path, const std::string& _text)
{
    std::ofstream out(_path, std::ios::binary);
    out << _text;
}

std::string readText(const std::filesystem::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct sCellRead
{
    Point2 pos;
    Bool visible = true;
    Int context = 0;
    bool operator==(const sCellRead& _o) const
    {
        return pos == _o.pos && visible == _o.visible && context == _o.context;
    }
};

// The Cell elements of a level document, read the way the level reads them.
std::vector<sCellRead> readCells(iXML* _root)
{
    std::vector<sCellRead> cells;
    iXML* list = nullptr;
    if (!_root->get("Cells", list))
        return cells;
    TAG_LIST found;
    list->get("Cell", found);
    for (iXML* cell : found)
    {
        sCellRead read;
        fromString(read.pos, (*cell)[u"Pos"]);
        fromString(read.visible, (*cell)[u"Visible"]);
        fromString(read.context, (*cell)[u"Context"]);
        cells.push_back(read);
    }
    return cells;
}

class FloorPlanTool : public ::testing::Test
{
protected:
    std::filesystem::path path(const char* _name) const { return m_folder.path() / _name; }
    cTestFolder m_folder;
};

}  // namespace

// Each plan character gives its cell; the rest of the source stays as it was,
// whichever place the source left for the cells.
TEST_F(FloorPlanTool, WritesTheCellsOfThePlanIntoEachKindOfSource)
{
    writeText(path("plan.txt"),
              "; a comment line is no row\n"
              "#.d#\n"
              ".h#w\n");
    const std::vector<sCellRead> want = {{{1, 0}, true, 0},
                                         {{2, 0}, true, 1},
                                         {{0, 1}, true, 0},
                                         {{1, 1}, false, 0},
                                         {{3, 1}, true, 3}};
    struct sCase
    {
        const char* name;
        const char* source;
    };
    const sCase cases[] = {
        {"an empty Cells element",
         "<?xml version=\"1.0\"?>\n<L cell_width=\"16\"><Level/><Cells/><Comics/></L>\n"},
        {"a Cells element with old cells",
         "<L cell_width=\"16\"><Level/><Cells>\n<Cell Pos=\"9;9\"/>\n</Cells><Comics/></L>"},
        {"an empty Cells element with attributes",
         "<L cell_width=\"16\"><Level/><Cells note=\"x\" /><Comics/></L>"},
        {"no Cells element", "<L cell_width=\"16\"><Level/><Comics/></L>\n"},
        {"a unit's own Cells before the root's",
         "<!-- <Cells/> --><L cell_width=\"16\"><Level><Unit><Cells><c Pos=\"1,1\"/></Cells>"
         "</Unit></Level><Cells/><Comics/></L>"},
        {"a CellsExtra element that is not Cells",
         "<L cell_width=\"16\"><Level/><CellsExtra/><Comics/></L>"},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        writeText(path("level.xml"), row.source);
        std::filesystem::remove(path("out.xml"));
        const sRun run = runTool(path("plan.txt"), path("level.xml"), path("out.xml"));
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string text = readText(path("out.xml"));
        cXML doc(text.data(), int(text.size()));
        EXPECT_EQ(readCells(&doc), want);
        EXPECT_EQ(doc[u"cell_width"], u"16");
        EXPECT_EQ(doc.getNodeCount("Level"), 1u);
        EXPECT_EQ(doc.getNodeCount("Comics"), 1u);
        EXPECT_EQ(doc.getNodeCount("Cells"), 1u);
        // A unit's own cells are left as they were.
        TAG_LIST units;
        doc.getAll("Unit", units);
        for (iXML* unit : units)
            EXPECT_EQ(unit->getNodeCount("Cells"), 1u);
    }
}

// A plan with Windows line ends reads like the plain one.
TEST_F(FloorPlanTool, ReadsAPlanWithWindowsLineEnds)
{
    const std::string crlf = readText(TestSupport::fixtures() + "/level/plan_crlf.txt");
    ASSERT_NE(crlf.find("\r\n"), std::string::npos);
    writeText(path("level.xml"), "<L><Cells/></L>");
    const sRun run = runTool(TestSupport::fixtures() + "/level/plan_crlf.txt", path("level.xml"),
                             path("out.xml"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = readText(path("out.xml"));
    cXML doc(text.data(), int(text.size()));
    const std::vector<sCellRead> want = {{{0, 0}, true, 0}, {{1, 1}, true, 1}};
    EXPECT_EQ(readCells(&doc), want);
}

// Every fault stops the build with a message that says where, and leaves no
// output behind.
TEST_F(FloorPlanTool, RejectsBadPlansAndSourcesWithAClearMessage)
{
    struct sCase
    {
        const char* name;
        const char* plan;
        const char* source;  // null: the UTF-16 fixture
        const char* message;
    };
    const sCase cases[] = {
        {"an unknown character", "..\n.x\n", "<L><Cells/></L>", "plan.txt:2:2: unknown cell 'x'"},
        {"a row after an empty line", "..\n\n..\n", "<L><Cells/></L>",
         "plan.txt:3: a row after an empty line"},
        {"a plan of walls only", "###\n###\n", "<L><Cells/></L>", "the plan has no floor cell"},
        {"an empty plan", "", "<L><Cells/></L>", "the plan has no floor cell"},
        {"a Cells tag that is not closed", "..\n", "<L><Cells", "the Cells tag is not closed"},
        {"a Cells element without its end", "..\n", "<L><Cells><Cell/></L>",
         "the Cells element has no </Cells>"},
        {"a source without any closing tag", "..\n", "<L/>", "no closing root tag"},
        {"a UTF-16 source", "..\n", nullptr, "only UTF-8 sources are spliced"},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        writeText(path("plan.txt"), row.plan);
        std::string source = path("level.xml");
        if (row.source)
            writeText(source, row.source);
        else
            source = TestSupport::fixtures() + "/level/level_utf16.xml";
        std::filesystem::remove(path("out.xml"));
        const sRun run = runTool(path("plan.txt"), source, path("out.xml"));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find(row.message), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(path("out.xml")));
    }

    const sRun missing = runTool(path("nope.txt"), path("level.xml"), path("out.xml"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
}

// The level document of the build: every cell inside the 50 x 37 grid of
// 16-pixel cells on the 800 x 600 screen, each once, with the doorway, the
// cells staff do not see and the cells against the back wall.
TEST(FloorPlanLevel, TheBuiltLevelHasItsFloorInsideTheGrid)
{
    const std::string text = readText(TestSupport::dataOut() + "/level.xml");
    ASSERT_FALSE(text.empty());
    cXML doc(text.data(), int(text.size()));
    Int width = 0;
    fromString(width, doc[u"cell_width"]);
    ASSERT_EQ(width, 16);
    const Int columns = 800 / width;
    const Int rows = 600 / width;
    const std::vector<sCellRead> cells = readCells(&doc);
    EXPECT_GT(cells.size(), 1300u);
    EXPECT_LT(cells.size(), 1500u);
    std::set<Int> hashes;
    int doorway = 0;
    int unseen = 0;
    int wall = 0;
    for (const sCellRead& cell : cells)
    {
        EXPECT_TRUE(cell.pos.x >= 0 && cell.pos.x < columns && cell.pos.y >= 0 && cell.pos.y < rows)
            << cell.pos.x << "," << cell.pos.y;
        EXPECT_TRUE(hashes.insert(cell.pos.x * 1000 + cell.pos.y).second)
            << cell.pos.x << "," << cell.pos.y;
        doorway += cell.context == 1;
        unseen += !cell.visible;
        wall += cell.context == 3;
    }
    EXPECT_GT(doorway, 0);
    EXPECT_GT(unseen, 0);
    EXPECT_GT(wall, 0);
}
