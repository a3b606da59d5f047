// The solver's pool and caches: blocks, resets, the neighbour cache and the
// reuse of nodes from search to search, and the flood to a cost limit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/random.h"
#include "floor/cell_grid.h"
#include "grid_text.h"
#include "support/path_oracle.h"

using namespace Engine;
using namespace ControllersTest;

namespace
{

MapPathPtr newPath()
{
    return MapPathPtr(new MapPath);
}

// The café floor's size: 800 x 600 at 16 pixels a cell.
void openFloor(cCellsMap& _grid)
{
    cCellsMap::sCell free_cell;
    free_cell.flags.clear(cCellsMap::kBlocked);
    _grid.setSize(50, 37);
    _grid.fillRect(Point2(0, 0), 50, 37, free_cell);
}

// A goal walled in by a ring of blocked cells: every search to it floods the
// whole floor.
void wallIn(cCellsMap& _grid, const Point2& _goal)
{
    for (Int dx = -1; dx <= 1; ++dx)
        for (Int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                _grid.setCell(Point2(_goal.x + dx, _goal.y + dy), cCellsMap::sCell());
    _grid.reset();
}

void randomObstacles(cCellsMap& _grid, Int _percent, UInt _seed)
{
    Engine::srand(_seed);
    for (Int x = 0; x < _grid.getWidth(); ++x)
        for (Int y = 0; y < _grid.getHeight(); ++y)
            if (Engine::rand() % 100 < _percent)
                _grid.setCell(Point2(x, y), cCellsMap::sCell());
    _grid.reset();
}

}  // namespace

TEST(PathSolver, TheGridsSolverHasItsFixedShape)
{
    cCellsMap grid;
    const cSearchNodePool& pool = grid.getSolver().getPool();
    EXPECT_EQ(pool.getBucketCount(), 256u);
    EXPECT_EQ(pool.getCacheCapacity(), 1500u);
    EXPECT_EQ(pool.getBlockCount(), 1u);
    EXPECT_EQ(grid.getSolver().getFrame(), 0u);
}

TEST(PathSolver, AFloodingSearchGrowsBlocksThatResetGivesBack)
{
    cCellsMap grid;
    openFloor(grid);
    wallIn(grid, Point2(25, 18));
    const cPathSolver& solver = grid.getSolver();

    MapPathPtr path = newPath();
    Point2 nearest;
    EXPECT_EQ(grid.findPath(Point2(0, 0), Point2(25, 18), path, nearest), cCellsMap::FR_NoPath);
    // All 1,841 reachable cells were closed: that needs eight blocks of 250.
    // The nearest is one of the four cells two straight steps from the goal.
    EXPECT_EQ(std::abs(nearest.x - 25) + std::abs(nearest.y - 18), 2);
    EXPECT_TRUE(nearest.x == 25 || nearest.y == 18);
    const Point2 first_nearest = nearest;
    // Every reachable cell was expanded at least once; a cell that found a
    // cheaper way after it was closed was expanded again.
    std::vector<StateDescr> states;
    solver.collectFrameStates(&states);
    EXPECT_EQ(states.size(), 50u * 37u - 8u - 1u);
    EXPECT_GE(solver.getLastExpansions(), 50u * 37u - 8u - 1u);
    const UInt blocks = solver.getPool().getBlockCount();
    EXPECT_EQ(blocks, 8u);

    // The same search again reuses the nodes it made.
    EXPECT_EQ(grid.findPath(Point2(49, 36), Point2(25, 18), path, nearest), cCellsMap::FR_NoPath);
    EXPECT_EQ(solver.getPool().getBlockCount(), blocks);
    EXPECT_EQ(solver.getFrame(), 2u);

    grid.reset();
    EXPECT_EQ(solver.getPool().getBlockCount(), 1u);
    EXPECT_EQ(solver.getPool().getAllocatedCount(), 0u);
    EXPECT_EQ(solver.getPool().getCacheSize(), 0u);
    EXPECT_EQ(solver.getFrame(), 0u);

    // After the reset the first block serves again and the search still floods.
    EXPECT_EQ(grid.findPath(Point2(0, 0), Point2(25, 18), path, nearest), cCellsMap::FR_NoPath);
    EXPECT_EQ(nearest, first_nearest);
    EXPECT_EQ(solver.getPool().getBlockCount(), 8u);
}

TEST(PathSolver, ARepeatedSearchGivesTheSamePathAndResetShowsNewWalls)
{
    cCellsMap grid;
    loadRows(grid, {".......", ".......", ".......", "......."});
    MapPathPtr first = newPath();
    Point2 nearest;
    ASSERT_EQ(grid.findPath(Point2(0, 1), Point2(6, 1), first, nearest), cCellsMap::FR_Found);
    EXPECT_EQ(pathText(*first), "(0,1)(1,1)(2,1)(3,1)(4,1)(5,1)(6,1)");

    MapPathPtr again = newPath();
    ASSERT_EQ(grid.findPath(Point2(0, 1), Point2(6, 1), again, nearest), cCellsMap::FR_Found);
    EXPECT_EQ(pathText(*again), pathText(*first));

    // Without a reset the solver still walks its cached neighbour lists.
    grid.setCell(Point2(3, 1), cCellsMap::sCell());
    ASSERT_EQ(grid.findPath(Point2(0, 1), Point2(6, 1), again, nearest), cCellsMap::FR_Found);
    EXPECT_EQ(pathText(*again), pathText(*first));

    grid.reset();
    ASSERT_EQ(grid.findPath(Point2(0, 1), Point2(6, 1), again, nearest), cCellsMap::FR_Found);
    // Around (3,1) by two diagonal steps: seven cells, none of them (3,1).
    EXPECT_EQ(again->size(), 7u) << pathText(*again);
    EXPECT_EQ(std::count(again->begin(), again->end(), Point2(3, 1)), 0) << pathText(*again);
    EXPECT_EQ(again->back(), Point2(6, 1));
}

TEST(PathSolver, AFullNeighbourCacheGivesTheSamePaths)
{
    // The grid's solver (1,500 cache entries) against one whose cache never
    // fills, over the same queries without a reset between them.
    cCellsMap grid;
    openFloor(grid);
    randomObstacles(grid, 20, 7);
    cPathSolver roomy(&grid, 250, 1000);
    const cSearchNodePool& pool = grid.getSolver().getPool();

    Engine::srand(11);
    Int searches = 0;
    for (Int query = 0; query < 120; ++query)
    {
        const Point2 from(Engine::rand() % 50, Engine::rand() % 37);
        const Point2 to(Engine::rand() % 50, Engine::rand() % 37);
        SCOPED_TRACE(pathText({from, to}));
        MapPathPtr path = newPath();
        Point2 nearest(-5, -5);
        const cCellsMap::eFindResult result = grid.findPath(from, to, path, nearest);
        if (result != cCellsMap::FR_Found)
            continue;
        ++searches;
        MapPathPtr expected = newPath();
        Float cost = 0.0f;
        ASSERT_EQ(roomy.solve(cCellsMap::toState(from), cCellsMap::toState(to), expected, &cost,
                              &nearest),
                  cPathSolver::SOLVED);
        EXPECT_EQ(pathText(*path), pathText(*expected));
    }
    EXPECT_GT(searches, 60);
    // The cache filled early: no room left for one more cell's eight neighbours.
    EXPECT_GT(pool.getCacheSize() + 8, pool.getCacheCapacity());
    EXPECT_LT(roomy.getPool().getCacheSize() + 8, roomy.getPool().getCacheCapacity());
}

TEST(PathSolver, OneResetAfterABatchOfWritesEqualsOneResetPerWrite)
{
    cCellsMap batch;
    cCellsMap each;
    openFloor(batch);
    openFloor(each);
    Engine::srand(5);
    for (Int i = 0; i < 300; ++i)
    {
        const Point2 cell(Engine::rand() % 50, Engine::rand() % 37);
        batch.setCell(cell, cCellsMap::sCell());
        each.setCell(cell, cCellsMap::sCell());
        each.reset();
    }
    batch.reset();
    for (Int query = 0; query < 40; ++query)
    {
        const Point2 from(Engine::rand() % 50, Engine::rand() % 37);
        const Point2 to(Engine::rand() % 50, Engine::rand() % 37);
        SCOPED_TRACE(pathText({from, to}));
        MapPathPtr a = newPath();
        MapPathPtr b = newPath();
        Point2 near_a;
        Point2 near_b;
        EXPECT_EQ(batch.findPath(from, to, a, near_a), each.findPath(from, to, b, near_b));
        EXPECT_EQ(pathText(*a), pathText(*b));
        EXPECT_EQ(near_a, near_b);
    }
}

namespace
{

// The grid seen only through its neighbour lists and estimates, as a graph
// that does not describe its cell steps.
class cListedGraph : public iPathGraph
{
public:
    explicit cListedGraph(cCellsMap& _grid) : m_grid(_grid) {}
    Float costEstimate(StateDescr _from, StateDescr _to) override
    {
        return m_grid.costEstimate(_from, _to);
    }
    void adjacent(StateDescr _state, std::vector<sNeighbour>& _out) override
    {
        m_grid.adjacent(_state, _out);
    }
    void printState(StateDescr) override {}

private:
    cCellsMap& m_grid;
};

}  // namespace

TEST(PathSolver, TheGridsCellStepsGiveWhatItsNeighbourListsGive)
{
    // The solver builds the grid's lists from its neighbour masks and finds
    // nodes by their place in the direct table; through adjacent() alone it
    // must come to the same searches, to the bit, whatever the direct range
    // (the grid's, none, part of it, beyond it) and the pool's shape.
    struct sCase
    {
        const char* name;
        Int width;
        Int height;
        UInt nodesPerBlock;
        UInt typicalNeighbours;
    };
    const sCase cases[] = {{"the grid's range", 50, 37, 250, 6},
                           {"no range", 0, 0, 250, 6},
                           {"part of the grid", 20, 30, 31, 3},
                           {"beyond the grid", 53, 40, 7, 1}};
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        cCellsMap grid;
        openFloor(grid);
        randomObstacles(grid, 25, 3);
        cListedGraph listed_graph(grid);
        cPathSolver by_mask(&grid, row.nodesPerBlock, row.typicalNeighbours);
        cPathSolver by_list(&listed_graph, row.nodesPerBlock, row.typicalNeighbours);
        by_mask.setDirectRange(row.width, row.height);
        by_list.setDirectRange(row.width, row.height);

        Engine::srand(23);
        for (Int query = 0; query < 150; ++query)
        {
            // Now and then a reset, and starts on and beyond the edges.
            if (query % 37 == 36)
            {
                by_mask.reset();
                by_list.reset();
            }
            const Point2 from(Engine::rand() % 52 - 1, Engine::rand() % 39 - 1);
            const Point2 to(Engine::rand() % 50, Engine::rand() % 37);
            SCOPED_TRACE(pathText({from, to}));
            MapPathPtr mask_path = newPath();
            MapPathPtr list_path = newPath();
            Float mask_cost = -1.0f;
            Float list_cost = -1.0f;
            Point2 mask_nearest;
            Point2 list_nearest;
            EXPECT_EQ(by_mask.solve(cCellsMap::toState(from), cCellsMap::toState(to), mask_path,
                                    &mask_cost, &mask_nearest),
                      by_list.solve(cCellsMap::toState(from), cCellsMap::toState(to), list_path,
                                    &list_cost, &list_nearest));
            EXPECT_EQ(pathText(*mask_path), pathText(*list_path));
            EXPECT_EQ(mask_cost, list_cost);
            EXPECT_EQ(mask_nearest, list_nearest);
            EXPECT_EQ(by_mask.getLastExpansions(), by_list.getLastExpansions());
            EXPECT_EQ(by_mask.getPool().getCacheSize(), by_list.getPool().getCacheSize());
            EXPECT_EQ(by_mask.getPool().getBlockCount(), by_list.getPool().getBlockCount());
            if (query % 10 == 0)
            {
                std::vector<sNeighbour> mask_reached;
                std::vector<sNeighbour> list_reached;
                by_mask.floodToCost(cCellsMap::toState(to), &mask_reached, 6.5f);
                by_list.floodToCost(cCellsMap::toState(to), &list_reached, 6.5f);
                ASSERT_EQ(mask_reached.size(), list_reached.size());
                for (std::size_t i = 0; i < mask_reached.size(); ++i)
                {
                    EXPECT_EQ(mask_reached[i].state, list_reached[i].state) << i;
                    EXPECT_EQ(mask_reached[i].cost, list_reached[i].cost) << i;
                }
            }
        }
    }
}

TEST(PathSolver, FloodReachesEveryStateWithinTheCostInClosingOrder)
{
    cCellsMap grid;
    loadRows(grid, {"...", "...", "..."});
    cPathSolver solver(&grid, 250, 6);
    std::vector<sNeighbour> reached = {sNeighbour{{7, 7}, 7.0f}};
    EXPECT_EQ(solver.floodToCost(StateDescr{0, 0}, &reached, 1.5f), 0);
    // (1,0) and (0,1) cost 1 and were pushed in that order; (1,1) costs
    // 1.4142078; the cells at 2 and more are closed but left out.
    const std::vector<std::pair<StateDescr, Float>> expected = {
        {{0, 0}, 0.0f}, {{1, 0}, 1.0f}, {{0, 1}, 1.0f}, {{1, 1}, 1.4142078f}};
    ASSERT_EQ(reached.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(reached[i].state, expected[i].first) << i;
        EXPECT_EQ(reached[i].cost, expected[i].second) << i;
    }

    // Every node of that flood belongs to its frame: all nine cells.
    std::vector<StateDescr> states;
    solver.collectFrameStates(&states);
    EXPECT_EQ(states.size(), 9u);
}

TEST(PathSolver, FloodGivesEveryCellItsCheapestCost)
{
    // Cells lowered during the flood go to the front of the open list and are
    // closed ahead of smaller costs; unless a closed cell that finds a
    // cheaper way is closed again, (16,6) is listed at 19.3136597 instead of
    // 18.4852469. The floor was found by flooding random floors and cut down
    // while the fault stayed.
    cCellsMap grid;
    loadRows(grid, {".......#.........", "........#........", ".........#.......",
                    "...........##....", "...........#.....", "..........#.#....",
                    "##...............", ".................", ".................",
                    ".................", ".................", ".................",
                    ".................", ".................", "................."});
    cPathSolver solver(&grid, 250, 6);
    std::vector<sNeighbour> reached;
    EXPECT_EQ(solver.floodToCost(StateDescr{0, 0}, &reached, 100.0f), 0);
    const std::vector<double> cheapest = cheapestCosts(grid, Point2(0, 0));
    std::vector<Int> listed(cheapest.size(), 0);
    for (const sNeighbour& cell : reached)
    {
        const std::size_t at = std::size_t(cell.state.y * grid.getWidth() + cell.state.x);
        ++listed[at];
        EXPECT_NEAR(cell.cost, cheapest[at], 1e-4) << cell.state.x << "," << cell.state.y;
    }
    for (std::size_t at = 0; at < cheapest.size(); ++at)
        EXPECT_EQ(listed[at], cheapest[at] >= 0.0 ? 1 : 0) << at;
}

TEST(PathSolver, TheChecksumSumsThePathsCells)
{
    cCellsMap grid;
    loadRows(grid, {"...", "..."});
    cPathSolver solver(&grid, 250, 6);
    MapPathPtr path = newPath();
    Float cost = 0.0f;
    Point2 nearest;
    ASSERT_EQ(solver.solve(StateDescr{0, 0}, StateDescr{2, 1}, path, &cost, &nearest),
              cPathSolver::SOLVED);
    ASSERT_EQ(pathText(*path), "(0,0)(1,0)(2,1)");
    EXPECT_EQ(solver.getChecksum(), 0 + 1000 + 2001);
    solver.reset();
    EXPECT_EQ(solver.getChecksum(), 0);
}
