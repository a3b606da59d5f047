// The grid's records and their writers, the ring search, the step times and
// the path helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/engine_string.h"
#include "base/error.h"
#include "base/random.h"
#include "floor/cell_grid.h"
#include "grid_text.h"

using namespace Engine;
using namespace ControllersTest;

namespace
{

// Drives cCellsMap through small grids built afresh for each case and compares what comes back
// with text pictures, plain recomputation or exact numbers. A default sCell is blocked, so a test
// has to free cells, here by clearing kBlocked, before a search can use them. The ring tests share
// a fixture in which a cell is a candidate only if it is free in the grid and also accepted by the
// floor callback. Their draws come from the engine's random generator, so a test that compares
// choices seeds it first. Expected floats are compared exactly, which ties the results to the
// formulas as well as to their rough size.
cCellsMap::sCell freeCell(Int _context = 0, Bool _visible = true)
{
    cCellsMap::sCell cell;
    cell.flags.clear(cCellsMap::kBlocked);
    cell.context = _context;
    cell.visible = _visible;
    return cell;
}

// One character per cell, top row first: '#' blocked, '.' free, 'o' the
// value written by the fill under test.
std::string cellsText(const cCellsMap& _grid, const cCellsMap::sCell& _filled)
{
    std::string text;
    for (Int y = 0; y < _grid.getHeight(); ++y)
    {
        for (Int x = 0; x < _grid.getWidth(); ++x)
        {
            const cCellsMap::sCell& cell = _grid.getCell(Point2(x, y));
            text += cell == _filled ? 'o' : (cell.flags.isSet(cCellsMap::kBlocked) ? '#' : '.');
        }
        text += '/';
    }
    return text;
}

// A walking speed fixed at construction, so the expected step times can be worked out by hand.
class cSpeed : public iWalkingSpeed
{
public:
    explicit cSpeed(Float _speed) : m_speed(_speed) {}
    Float getSpeed() const override { return m_speed; }

private:
    Float m_speed;
};

}  // namespace

TEST(CellGrid, NewCellsAreBlockedAndResizingKeepsTheOverlap)
{
    cCellsMap grid;
    // A grid that was never sized has no cells, so even the origin lies outside.
    EXPECT_FALSE(grid.isInside(Point2(0, 0)));
    grid.setSize(2, 2);
    EXPECT_EQ(cellsText(grid, freeCell(9)), "##/##/");
    EXPECT_EQ(grid.getCell(Point2(1, 1)), cCellsMap::sCell());
    EXPECT_EQ(grid.getCell(Point2(1, 1)).context, 0);
    EXPECT_TRUE(grid.getCell(Point2(1, 1)).visible);

    grid.setCell(Point2(0, 0), freeCell(1));
    grid.setCell(Point2(1, 0), freeCell(2, false));
    grid.setCell(Point2(0, 1), freeCell(3));
    // Both dimensions grow, so cells must be carried over by coordinate and not by position in
    // storage: (0,1) is the third cell of a grid two wide but the fourth of one three wide. The
    // added cells and the untouched (1,1) stay blocked.
    grid.setSize(3, 4);
    EXPECT_EQ(grid.getWidth(), 3);
    EXPECT_EQ(grid.getHeight(), 4);
    EXPECT_EQ(grid.getCell(Point2(0, 0)), freeCell(1));
    EXPECT_EQ(grid.getCell(Point2(1, 0)), freeCell(2, false));
    EXPECT_EQ(grid.getCell(Point2(0, 1)), freeCell(3));
    EXPECT_EQ(cellsText(grid, freeCell(9)), "..#/.##/###/###/");

    // The width shrinks to 1 and the height to 3, which drops the free cell (1,0) and keeps the
    // left column.
    grid.setSize(1, 3);
    EXPECT_EQ(grid.getCell(Point2(0, 0)), freeCell(1));
    EXPECT_EQ(grid.getCell(Point2(0, 1)), freeCell(3));
    EXPECT_EQ(cellsText(grid, freeCell(9)), "././#/");
    // Valid coordinates run from 0 up to but not including the size, so at 1 x 3 both x = 1 and y
    // = 3 are already outside.
    EXPECT_FALSE(grid.isInside(Point2(1, 0)));
    EXPECT_FALSE(grid.isInside(Point2(0, 3)));
    EXPECT_FALSE(grid.isInside(Point2(-1, 0)));
    EXPECT_FALSE(grid.isInside(Point2(0, -1)));
}

TEST(CellGrid, FillRectClipsAtTheEdges)
{
    const cCellsMap::sCell value = freeCell(5);
    // The rectangle covers origin up to origin plus size, the end excluded, and only its part
    // inside the 4 x 3 grid is written. From (-1,-1) with size 3 x 3 it spans -1..1 on both axes,
    // which leaves the four cells (0,0) to (1,1). A zero or negative size writes nothing.
    const struct
    {
        const char* what;
        Point2 origin;
        Int width;
        Int height;
        const char* cells;
    } cases[] = {
        {"inside", {1, 1}, 2, 1, "####/#oo#/####/"},
        {"over the top left corner", {-1, -1}, 3, 3, "oo##/oo##/####/"},
        {"over the bottom right corner", {3, 2}, 5, 5, "####/####/###o/"},
        {"the whole grid and more", {-5, -5}, 20, 20, "oooo/oooo/oooo/"},
        {"no width", {1, 1}, 0, 2, "####/####/####/"},
        {"a negative height", {1, 1}, 2, -1, "####/####/####/"},
        {"outside", {4, 0}, 2, 2, "####/####/####/"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        cCellsMap grid;
        grid.setSize(4, 3);
        grid.fillRect(c.origin, c.width, c.height, value);
        EXPECT_EQ(cellsText(grid, value), c.cells);
    }

    // Both corners included.
    cCellsMap grid;
    grid.setSize(4, 3);
    // The second argument is a corner and not a size: (1,0) to (2,1) covers columns 1 and 2 of
    // rows 0 and 1, four cells in all.
    grid.fillArea(Point2(1, 0), Point2(2, 1), value);
    EXPECT_EQ(cellsText(grid, value), "#oo#/#oo#/####/");
}

TEST(CellGrid, FillRectResetsTheSolver)
{
    cCellsMap grid;
    loadRows(grid, {"....."});
    MapPathPtr path(new MapPath);
    Point2 nearest;
    // This first search gives the solver results that would be stale once the grid changes.
    ASSERT_EQ(grid.findPath(Point2(0, 0), Point2(4, 0), path, nearest), cCellsMap::FR_Found);
    // A default cell is blocked, so this cuts the single row in two. If the solver kept what it
    // learned before the fill, the second search could still report a path through (2,0).
    grid.fillRect(Point2(2, 0), 1, 1, cCellsMap::sCell());
    EXPECT_EQ(grid.findPath(Point2(0, 0), Point2(4, 0), path, nearest), cCellsMap::FR_NoPath);
    // With the goal cut off, nearest holds the reachable cell closest to it, the last one before
    // the wall.
    EXPECT_EQ(nearest, Point2(1, 0));
}

// The mask of free neighbours the solver reads, for every cell inside, on
// the edges and one step beyond them, and for cells at the far ends of the
// coordinates, against a plain look at each of the eight neighbours in their
// order: (1,0), (1,1), (0,1), (-1,1), (-1,0), (-1,-1), (0,-1), (1,-1).
// Grids of one row or one column have no inner cells at all.
TEST(CellGrid, TheNeighbourMaskIsEveryFreeNeighbourInside)
{
    // Bit i of the mask stands for the neighbour at index i of these two tables, so their order is
    // part of what is checked. The 64-bit type keeps the sums below from overflowing when a cell
    // sits at the lowest or highest Int.
    static const std::int64_t kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const std::int64_t kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    const Int lowest = std::numeric_limits<Int>::min();
    const Int highest = std::numeric_limits<Int>::max();
    const std::vector<std::vector<std::string>> grids = {
        {"..#..", "#...#", ".#.#.", "...##"},
        {"....#."},
        {".", ".", "#", "."},
        {"."},
        {"...", "...", "..."},
    };
    for (const auto& rows : grids)
    {
        cCellsMap grid;
        loadRows(grid, rows);
        SCOPED_TRACE(::testing::PrintToString(rows));
        std::vector<Point2> cells = {Point2(lowest, 0),       Point2(0, lowest),
                                     Point2(lowest, lowest),  Point2(highest, highest),
                                     Point2(highest, 0),      Point2(0, highest),
                                     Point2(lowest, highest), Point2(-1, lowest)};
        // Both loops start at -1 and include the size itself, giving a border one cell wide around
        // the grid. Such cells can still have neighbours inside: from (-1,-1) only (0,0) is
        // reachable, at index 1, so the expected mask is 2 when that cell is free.
        for (Int y = -1; y <= grid.getHeight(); ++y)
            for (Int x = -1; x <= grid.getWidth(); ++x)
                cells.push_back(Point2(x, y));
        for (const Point2& cell : cells)
        {
            UInt expected = 0;
            for (int i = 0; i < 8; ++i)
            {
                const std::int64_t x = cell.x + kDx[i];
                const std::int64_t y = cell.y + kDy[i];
                // The bounds are tested first, so the narrowing to Int loses nothing and getCell
                // is asked only about cells inside.
                if (x >= 0 && x < grid.getWidth() && y >= 0 && y < grid.getHeight() &&
                    grid.getCell(Point2(Int(x), Int(y))).flags.isClear(cCellsMap::kBlocked))
                    expected |= 1u << i;
            }
            EXPECT_EQ(grid.neighbourMask(cCellsMap::toState(cell)), expected)
                << "(" << cell.x << "," << cell.y << ")";
        }
    }
}

#ifndef NDEBUG
TEST(CellGridDeathTest, CellsOutsideTheGridAreRefusedInDebugBuilds)
{
    // In this style the child process runs the test binary again from the start instead of
    // continuing from a fork, which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    cCellsMap grid;
    grid.setSize(3, 2);
    EXPECT_DEATH(grid.getCell(Point2(3, 0)), "outside the grid");
    EXPECT_DEATH(grid.getCell(Point2(0, -1)), "outside the grid");
    EXPECT_DEATH(grid.setCell(Point2(-1, 1), freeCell()), "outside the grid");
}
#endif

// Keeps the two conditions of a candidate apart: the blocked flag lives in m_grid, floor
// membership in m_floor. A test can therefore set up cells that meet only one of them.
class CellGridRing : public ::testing::Test
{
protected:
    // A 7 x 7 grid, every cell blocked unless a test frees it; the floor is
    // the set of cells in m_floor.
    void SetUp() override
    {
        m_grid.setSize(7, 7);
        // The callback captures the fixture and looks in m_floor at each call, so cells added to
        // the set after SetUp count without installing it again.
        m_grid.setCellPresentTest(
            [this](Point2 _cell) {
                return m_floor.count({_cell.x, _cell.y}) > 0;
            });
    }
    void freeOnFloor(const Point2& _cell)
    {
        m_grid.setCell(_cell, freeCell());
        m_floor.insert({_cell.x, _cell.y});
    }

    cCellsMap m_grid;
    std::set<std::pair<Int, Int>> m_floor;
};

TEST_F(CellGridRing, ARadiusOfZeroOrLessFindsNothing)
{
    freeOnFloor(Point2(3, 3));
    freeOnFloor(Point2(4, 4));
    // A value the search cannot return from a 7 x 7 grid, so an unchanged out shows that a failed
    // search leaves it alone.
    Point2 out(-7, -7);
    // The centre is free and on the floor, yet radius 0 does not return it.
    EXPECT_FALSE(m_grid.findFreeCellOnRing(Point2(3, 3), 0, out));
    EXPECT_FALSE(m_grid.findFreeCellOnRing(Point2(3, 3), -1, out));
    EXPECT_EQ(out, Point2(-7, -7));
}

TEST_F(CellGridRing, TheOnlyFreeFloorCellIsChosen)
{
    const struct
    {
        const char* what;
        Point2 cell;
    } cases[] = {
        {"the corner (cx + 1, cy + 1)", {4, 4}},
        {"the corner (cx - 1, cy - 1)", {2, 2}},
        {"the left side", {2, 3}},
        {"the top side", {3, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        m_floor.clear();
        // Calling SetUp again does not clear the grid, because resizing to the same size keeps
        // every cell. Without this fill and the clearing of m_floor, the candidate of the previous
        // row would remain on the ring.
        m_grid.fillRect(Point2(0, 0), 7, 7, cCellsMap::sCell());
        freeOnFloor(c.cell);
        // Free cells that are not on the ring.
        freeOnFloor(Point2(3, 3));
        freeOnFloor(Point2(5, 5));
        Point2 out;
        EXPECT_TRUE(m_grid.findFreeCellOnRing(Point2(3, 3), 1, out));
        EXPECT_EQ(out, c.cell);
    }
}

TEST_F(CellGridRing, BlockedOrOffTheFloorCellsAreNeverChosen)
{
    // The ring of radius 2 around (3,3): (1..5, 1) and (1..5, 5) and the
    // sides. Free and on the floor: (1,1), (5,3), (3,5). Free but off the
    // floor: (2,1), (5,5). On the floor but blocked: (4,1), (1,4).
    freeOnFloor(Point2(1, 1));
    freeOnFloor(Point2(5, 3));
    freeOnFloor(Point2(3, 5));
    m_grid.setCell(Point2(2, 1), freeCell());
    m_grid.setCell(Point2(5, 5), freeCell());
    m_floor.insert({4, 1});
    m_floor.insert({1, 4});
    // Free floor cells off the ring.
    freeOnFloor(Point2(3, 3));
    freeOnFloor(Point2(0, 0));

    std::map<std::pair<Int, Int>, Int> chosen;
    for (UInt seed = 1; seed <= 300; ++seed)
    {
        // Seeding before each search makes the choice depend on the seed alone, so the counts
        // below come out the same on every run.
        Engine::srand(seed);
        Point2 out;
        ASSERT_TRUE(m_grid.findFreeCellOnRing(Point2(3, 3), 2, out));
        ++chosen[{out.x, out.y}];
    }
    // Each of the three is drawn, roughly a third of the time each.
    ASSERT_EQ(chosen.size(), 3u);
    for (const auto& [cell, count] : chosen)
    {
        SCOPED_TRACE(std::to_string(cell.first) + "," + std::to_string(cell.second));
        EXPECT_TRUE(cell == std::make_pair(1, 1) || cell == std::make_pair(5, 3) ||
                    cell == std::make_pair(3, 5));
        // An even draw gives about 100 of the 300 to each cell; 60 leaves room for chance but
        // still catches a strong bias.
        EXPECT_GT(count, 60);
    }

    // The same seed gives the same choice.
    Point2 first;
    Point2 second;
    Engine::srand(1234);
    ASSERT_TRUE(m_grid.findFreeCellOnRing(Point2(3, 3), 2, first));
    Engine::srand(1234);
    ASSERT_TRUE(m_grid.findFreeCellOnRing(Point2(3, 3), 2, second));
    EXPECT_EQ(first, second);
}

TEST_F(CellGridRing, WithNoCandidateTheAnswerIsFalse)
{
    freeOnFloor(Point2(3, 3));
    m_grid.setCell(Point2(4, 4), freeCell());  // free, off the floor
    m_floor.insert({2, 2});                    // on the floor, blocked
    Point2 out(-7, -7);
    EXPECT_FALSE(m_grid.findFreeCellOnRing(Point2(3, 3), 1, out));
    EXPECT_EQ(out, Point2(-7, -7));
}

TEST_F(CellGridRing, FloorCellsOutsideTheGridAreSkipped)
{
    // A floor lookup by hash can answer for cells outside the grid; the ring
    // around the corner reaches (-1,-1) .. (1,1).
    m_grid.setCellPresentTest([](Point2) { return true; });
    m_grid.setCell(Point2(1, 1), freeCell());
    Engine::srand(3);
    for (Int i = 0; i < 20; ++i)
    {
        Point2 out;
        ASSERT_TRUE(m_grid.findFreeCellOnRing(Point2(0, 0), 1, out));
        EXPECT_EQ(out, Point2(1, 1));
    }
}

TEST(CellGrid, AnErrorOfTheFloorTestCarriesTheRingSearchInItsTrail)
{
    cCellsMap grid;
    grid.setSize(3, 3);
    // The return type is spelled out because a body that only throws would be deduced as void and
    // not fit a test that returns Bool.
    grid.setCellPresentTest([](Point2) -> Bool { throw String("floor lost"); });
    Point2 out;
    try
    {
        grid.findFreeCellOnRing(Point2(1, 1), 1, out);
        FAIL() << "no error";
    }
    catch (const String& _error)
    {
        // The trail must keep the text of the original error as well as the name of the function
        // it passed through.
        EXPECT_NE(callStack().find("floor lost"), String::npos);
        EXPECT_NE(callStack().find("cCellsMap::findFreeCellOnRing"), String::npos);
    }
}

TEST(CellGrid, StepTimesFollowTheCharactersSpeed)
{
    cCellsMap grid;
    grid.setSize(4, 4);
    const cSpeed slow(2.0f);
    const Float half_diagonal = std::sqrt(2.0f) / 2.0f;
    // Without a character the speed falls back to 5; with one, its own speed is used.
    EXPECT_EQ(grid.getCellSpeed(StateDescr{1, 1}, nullptr), 5.0f);
    EXPECT_EQ(grid.getCellSpeed(StateDescr{1, 1}, &slow), 2.0f);

    // Half of each step is walked in either cell, so the time is the sum of two halves, each
    // divided by the speed. A straight step at speed 2 takes 0.5 / 2 + 0.5 / 2 = 0.5. The rows
    // spell out the sums so that they round as the code does, since the comparison is exact.
    const struct
    {
        StateDescr from;
        StateDescr to;
        const iWalkingSpeed* character;
        Float time;
    } cases[] = {
        {{1, 1}, {2, 1}, nullptr, 0.5f / 5.0f + 0.5f / 5.0f},
        {{1, 1}, {1, 0}, &slow, 0.5f},
        {{1, 1}, {2, 2}, nullptr, half_diagonal / 5.0f + half_diagonal / 5.0f},
        {{1, 1}, {0, 2}, &slow, half_diagonal / 2.0f + half_diagonal / 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        EXPECT_EQ(grid.timeBetweenAdjacentCells(c.from, c.to, c.character), c.time);
    }
}

TEST(CellGrid, PathsAreInvertedInPlaceAndCopiedApart)
{
    // Lengths 0 to 4 cover the empty path, odd lengths whose middle cell stays in place, and even
    // lengths where every cell moves.
    const struct
    {
        MapPath path;
        MapPath inverted;
    } cases[] = {
        {{}, {}},
        {{{1, 1}}, {{1, 1}}},
        {{{0, 0}, {1, 1}}, {{1, 1}, {0, 0}}},
        {{{0, 0}, {1, 0}, {2, 1}}, {{2, 1}, {1, 0}, {0, 0}}},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 1}}, {{3, 1}, {2, 0}, {1, 0}, {0, 0}}},
    };
    cCellsMap grid;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(pathText(c.path));
        MapPathPtr path(new MapPath(c.path));
        // The copy is taken before the inversion, so it would come out reversed if it shared its
        // cells with the original.
        MapPathPtr copy = cCellsMap::copyPath(path);
        grid.invertPath(path);
        EXPECT_EQ(pathText(*path), pathText(c.inverted));
        EXPECT_EQ(pathText(*copy), pathText(c.path));
        // For paths of no or one cell the texts match even when both pointers name the same path,
        // so the pointers are compared as well.
        EXPECT_NE(copy.get(), path.get());
    }
}

TEST(CellGrid, TheStepCostsAreTheFastSquareRoot)
{
    cCellsMap grid;
    EXPECT_EQ(grid.costEstimate(StateDescr{0, 0}, StateDescr{1, 0}), 1.0f);
    // The exact root of 2 rounds to 1.4142135 as a float; the smaller value here pins the
    // approximation. Putting std::sqrt in its place would change the costs and could alter which
    // of several near-equal paths wins.
    EXPECT_EQ(grid.costEstimate(StateDescr{0, 0}, StateDescr{-1, 1}), 1.4142078f);
    EXPECT_EQ(grid.costEstimate(StateDescr{3, 3}, StateDescr{3, 1}), 2.0f);

    // Neighbours in their fixed order, with no corner rule.
    loadRows(grid, {".#.", "#..", "..."});
    std::vector<sNeighbour> out;
    grid.adjacent(StateDescr{1, 1}, out);
    std::string text;
    for (const sNeighbour& n : out)
        text += "(" + std::to_string(n.state.x) + "," + std::to_string(n.state.y) + ")";
    EXPECT_EQ(text, "(2,1)(2,2)(1,2)(0,2)(0,0)(2,0)");
    // Index 1 is the diagonal (2,2) and index 2 the straight (1,2), so both kinds of step cost are
    // checked.
    EXPECT_EQ(out[1].cost, 1.4142078f);
    EXPECT_EQ(out[2].cost, 1.0f);
}
