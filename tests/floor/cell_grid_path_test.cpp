// The grid's path search: exact paths on small hand-worked grids, the
// fallback to a cell next to an unreachable goal, and costs against an
// independent Dijkstra search on random grids (costs, not cells: among equally
// short paths the solver's own order decides).

#include <gtest/gtest.h>

#include <cmath>

#include "base/random.h"
#include "floor/cell_grid.h"
#include "grid_text.h"
#include "support/path_oracle.h"

using namespace Engine;
using namespace ControllersTest;

namespace
{

const Float kDiagonal = 1.4142078f;

MapPathPtr newPath()
{
    return MapPathPtr(new MapPath);
}

// A path that a walk can follow: neighbour steps from _from to its end,
// entering no blocked cell; answers the sum of the step costs in the order the
// solver adds them.
Float checkWalkable(const cCellsMap& _grid, const MapPath& _path, const Point2& _from)
{
    EXPECT_FALSE(_path.empty());
    if (_path.empty())
        return 0.0f;
    EXPECT_EQ(_path.front(), _from);
    Float cost = 0.0f;
    for (std::size_t i = 1; i < _path.size(); ++i)
    {
        const Int dx = _path[i].x - _path[i - 1].x;
        const Int dy = _path[i].y - _path[i - 1].y;
        EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx != 0 || dy != 0))
            << pathText(_path);
        EXPECT_TRUE(_grid.isInside(_path[i]));
        if (!_grid.isInside(_path[i]))
            return cost;
        EXPECT_TRUE(_grid.getCell(_path[i]).flags.isClear(cCellsMap::kBlocked))
            << "blocked cell " << i << " in " << pathText(_path);
        cost = cost + ((dx != 0 && dy != 0) ? kDiagonal : 1.0f);
    }
    return cost;
}

}  // namespace

TEST(CellGridPath, OpenGridGivesTheShortestPathInTheNeighbourOrder)
{
    cCellsMap grid;
    loadRows(grid, {".....", ".....", ".....", ".....", "....."});
    // The grid's own search and a solver of the same shape over the same
    // cells, which also reports the cost.
    cPathSolver solver(&grid, 250, 6);

    const struct
    {
        Point2 from;
        Point2 to;
        MapPath path;
        Float cost;
    } cases[] = {
        // (1,1) leaves first (total 4.5765 against 4.6056 for (1,0)) and
        // offers (2,1) at 4.6503 and (2,0) at 5.6568; (1,0) then lowers
        // (2,0) to 4.8284, which goes to the very front, ahead of (2,1), and
        // leaves next; (2,0) gives (3,1) its parent (4.8284), which no later
        // cell lowers, and (3,1) gives the goal its own.
        {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}}, 4.8284159f},
        {{0, 0}, {1, 1}, {{0, 0}, {1, 1}}, kDiagonal},
        {{0, 0}, {1, 0}, {{0, 0}, {1, 0}}, 1.0f},
        {{4, 4}, {0, 4}, {{4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}}, 4.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(pathText({c.from, c.to}));
        MapPathPtr path = newPath();
        Point2 nearest(7, 7);
        EXPECT_EQ(grid.findPath(c.from, c.to, path, nearest), cCellsMap::FR_Found);
        EXPECT_EQ(pathText(*path), pathText(c.path));
        EXPECT_EQ(nearest, Point2(7, 7));

        MapPathPtr own = newPath();
        Float cost = -1.0f;
        EXPECT_EQ(solver.solve(cCellsMap::toState(c.from), cCellsMap::toState(c.to), own, &cost,
                               &nearest),
                  cPathSolver::SOLVED);
        EXPECT_EQ(cost, c.cost);
        EXPECT_EQ(pathText(*own), pathText(c.path));
    }
}

TEST(CellGridPath, CellsLeftOutAheadOfSmallerTotalsStillGiveTheShortestPath)
{
    // Cells lowered in turn go to the front of the open list and are closed
    // while smaller totals wait: (2,3), (2,2) and (1,1) are closed first, and
    // the goal is first reached at 6.2426233 through (1,4), (2,3), (2,2). The
    // goal then waits for the smaller totals, and the cells they lower are
    // opened again and pass on the cheaper way: without the wait the path
    // costs 6.2426233, without opening them again the cost reported is that
    // of the longer way while the path is the shorter one.
    cCellsMap grid;
    loadRows(grid, {"...", "...", "...", "#..", "...", "..."});
    MapPathPtr path = newPath();
    Point2 nearest;
    ASSERT_EQ(grid.findPath(Point2(0, 5), Point2(1, 0), path, nearest), cCellsMap::FR_Found);
    EXPECT_EQ(pathText(*path), "(0,5)(0,4)(1,3)(1,2)(1,1)(1,0)");
    EXPECT_NEAR(checkWalkable(grid, *path, Point2(0, 5)), 4.0f + kDiagonal, 1e-5f);

    cPathSolver solver(&grid, 250, 6);
    Float cost = 0.0f;
    ASSERT_EQ(solver.solve(StateDescr{0, 5}, StateDescr{1, 0}, path, &cost, &nearest),
              cPathSolver::SOLVED);
    EXPECT_NEAR(cost, 4.0f + kDiagonal, 1e-5f);
    EXPECT_EQ(pathText(*path), "(0,5)(0,4)(1,3)(1,2)(1,1)(1,0)");
}

TEST(CellGridPath, StartEqualsGoalTouchesNothing)
{
    cCellsMap grid;
    loadRows(grid, {".....", ".....", ".....", ".....", "....."});
    MapPathPtr path = newPath();
    Point2 nearest(7, 7);
    ASSERT_EQ(grid.findPath(Point2(0, 0), Point2(4, 4), path, nearest), cCellsMap::FR_Found);
    const UInt frame = grid.getSolver().getFrame();

    MapPathPtr empty = newPath();
    EXPECT_EQ(grid.findPath(Point2(2, 2), Point2(2, 2), empty, nearest), cCellsMap::FR_StartIsEnd);
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(nearest, Point2(7, 7));
    EXPECT_EQ(grid.getSolver().getFrame(), frame);

    // A path handed in keeps what it held.
    EXPECT_EQ(grid.findPath(Point2(2, 2), Point2(2, 2), path, nearest), cCellsMap::FR_StartIsEnd);
    EXPECT_EQ(path->size(), 5u);

    cPathSolver solver(&grid, 250, 6);
    Float cost = 9.0f;
    EXPECT_EQ(solver.solve(StateDescr{1, 1}, StateDescr{1, 1}, empty, &cost, &nearest),
              cPathSolver::START_IS_END);
    EXPECT_EQ(cost, 0.0f);
}

TEST(CellGridPath, SmallGridsGiveTheHandWorkedResults)
{
    const Point2 untouched(9, 9);
    const MapPath old_path = {untouched};
    const struct
    {
        const char* what;
        std::vector<std::string> rows;
        Point2 from;
        Point2 to;
        cCellsMap::eFindResult result;
        MapPath path;
        Point2 nearest;
    } cases[] = {
        {"the walk ends beside a blocked goal",
         {"...#"},
         {0, 0},
         {3, 0},
         cCellsMap::FR_NearestReached,
         {{0, 0}, {1, 0}, {2, 0}},
         {2, 0}},
        {"the nearest cell two cells away does not count",
         {"..##"},
         {0, 0},
         {3, 0},
         cCellsMap::FR_NoPath,
         old_path,
         {1, 0}},
        // Start (0,0), goal (2,1): (1,0) is met first (estimate 1.4142078),
        // then (1,1) with estimate 1, which no later cell beats; (2,0) only ties.
        {"the first cell with the smallest estimate is the nearest",
         {"...", "..#"},
         {0, 0},
         {2, 1},
         cCellsMap::FR_NearestReached,
         {{0, 0}, {1, 1}},
         {1, 1}},
        // Mended: the start is the nearest cell, seen again from (0,0).
        {"a start beside its blocked goal, reached from its only neighbour",
         {"..#"},
         {1, 0},
         {2, 0},
         cCellsMap::FR_NearestReached,
         {{1, 0}},
         {1, 0}},
        // Mended: nothing at all was examined.
        {"an enclosed start beside its blocked goal",
         {"#.#", "###"},
         {1, 0},
         {1, 1},
         cCellsMap::FR_NearestReached,
         {{1, 0}},
         {1, 0}},
        {"an enclosed start away from its goal",
         {".....", ".###.", ".#.#.", ".###.", "....."},
         {2, 2},
         {4, 4},
         cCellsMap::FR_NoPath,
         old_path,
         kNoCell},
        {"an enclosed start diagonal to its blocked goal",
         {"#.#", "###", "..."},
         {1, 0},
         {2, 1},
         cCellsMap::FR_NearestReached,
         {{1, 0}},
         {1, 0}},
        {"an enclosed start two cells from its goal",
         {"#.#", "###", "..."},
         {1, 0},
         {1, 2},
         cCellsMap::FR_NoPath,
         old_path,
         kNoCell},
        {"the diagonal between two blocked cells is taken",
         {".#.", "#..", "..."},
         {0, 0},
         {2, 2},
         cCellsMap::FR_Found,
         {{0, 0}, {1, 1}, {2, 2}},
         untouched},
        {"a blocked start searches like a free one",
         {"#....", "....."},
         {0, 0},
         {4, 0},
         cCellsMap::FR_Found,
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
         untouched},
        {"a blocked start whose goal is blocked too",
         {"#.#"},
         {0, 0},
         {2, 0},
         cCellsMap::FR_NearestReached,
         {{0, 0}, {1, 0}},
         {1, 0}},
        // Mended as well: blocked, the start is no neighbour's neighbour.
        {"a blocked start beside its blocked goal, unseen from its neighbours",
         {"..##"},
         {2, 0},
         {3, 0},
         cCellsMap::FR_NearestReached,
         {{2, 0}},
         {2, 0}},
        {"a path around a wall",
         {"...", "##.", "..."},
         {0, 0},
         {0, 2},
         cCellsMap::FR_Found,
         {{0, 0}, {1, 0}, {2, 1}, {1, 2}, {0, 2}},
         untouched},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        cCellsMap grid;
        loadRows(grid, c.rows);
        MapPathPtr path(new MapPath(old_path));
        Point2 nearest = untouched;
        EXPECT_EQ(grid.findPath(c.from, c.to, path, nearest), c.result);
        EXPECT_EQ(pathText(*path), pathText(c.path));
        EXPECT_EQ(nearest, c.nearest);
    }
}

TEST(CellGridPath, CostsMatchAnIndependentSearchOnRandomGrids)
{
    // Floors of the café's size (50 x 37) with 0 to 40 % blocked cells,
    // drawn from the engine's generator. At this size lowered cells often
    // leave the open list ahead of smaller totals: unless the solver opens
    // such a cell again when its cost falls and lets the goal wait for the
    // smaller totals, paths come out up to two steps too long. The flood to
    // a cost limit is checked on the same floors.
    cCellsMap grid;
    cPathSolver solver(&grid, 250, 6);
    Engine::srand(4242);
    Int found = 0;
    Int not_found = 0;
    for (Int percent : {0, 10, 20, 30, 40})
    {
        grid.setSize(0, 0);
        grid.setSize(50, 37);
        for (Int x = 0; x < 50; ++x)
            for (Int y = 0; y < 37; ++y)
                if (Engine::rand() % 100 >= percent)
                    grid.getCell(Point2(x, y)).flags.clear(cCellsMap::kBlocked);
        grid.reset();
        solver.reset();
        for (Int query = 0; query < 60; ++query)
        {
            const Point2 from(Engine::rand() % 50, Engine::rand() % 37);
            const Point2 to(Engine::rand() % 50, Engine::rand() % 37);
            if (from == to)
                continue;
            SCOPED_TRACE(std::to_string(percent) + "% " + pathText({from, to}));
            const std::vector<double> cheapest = cheapestCosts(grid, from);
            const double oracle = cheapest[std::size_t(to.y * 50 + to.x)];
            if (query % 4 == 0)
            {
                const Float limit = Float(5 + query / 2);
                std::vector<sNeighbour> reached;
                solver.floodToCost(cCellsMap::toState(from), &reached, limit);
                std::vector<Bool> listed(cheapest.size(), false);
                for (const sNeighbour& cell : reached)
                {
                    const std::size_t at = std::size_t(cell.state.y * 50 + cell.state.x);
                    EXPECT_FALSE(listed[at]) << cell.state.x << "," << cell.state.y;
                    listed[at] = true;
                    EXPECT_NEAR(cell.cost, cheapest[at], 1e-4 * cheapest[at])
                        << cell.state.x << "," << cell.state.y;
                }
                for (std::size_t at = 0; at < cheapest.size(); ++at)
                {
                    if (cheapest[at] >= 0.0 && cheapest[at] < double(limit) - 1e-3)
                    {
                        EXPECT_TRUE(listed[at]) << at % 50 << "," << at / 50;
                    }
                }
            }

            MapPathPtr path = newPath();
            Float cost = 0.0f;
            Point2 nearest;
            const Int result = solver.solve(cCellsMap::toState(from), cCellsMap::toState(to), path,
                                            &cost, &nearest);
            MapPathPtr grid_path = newPath();
            const cCellsMap::eFindResult grid_result = grid.findPath(from, to, grid_path, nearest);
            if (oracle < 0.0)
            {
                ++not_found;
                EXPECT_EQ(result, cPathSolver::NO_SOLUTION);
                EXPECT_NE(grid_result, cCellsMap::FR_Found);
                continue;
            }
            ++found;
            ASSERT_EQ(result, cPathSolver::SOLVED);
            EXPECT_NEAR(cost, oracle, 1e-4 * oracle);
            // The steps add up to the cost but for rounding: the same steps
            // added in another order can differ in the last bit.
            EXPECT_NEAR(checkWalkable(grid, *path, from), cost, 1e-5f * cost);
            EXPECT_EQ(path->back(), to);
            // The grid's own search gives the same path.
            EXPECT_EQ(grid_result, cCellsMap::FR_Found);
            EXPECT_EQ(pathText(*grid_path), pathText(*path));
        }
    }
    // The draw must have given both kinds of query.
    EXPECT_GT(found, 100);
    EXPECT_GT(not_found, 5);
}

TEST(CellGridPath, TheFallbackPathLeadsToACellTouchingTheGoal)
{
    // Goals walled in on random grids: whenever the grid answers
    // FR_NearestReached the path is walkable, ends on nearest_cell, and that
    // cell touches the goal; FR_NoPath leaves no reachable cell touching it.
    cCellsMap grid;
    Engine::srand(99);
    Int nearest_reached = 0;
    for (Int round = 0; round < 40; ++round)
    {
        grid.setSize(0, 0);
        grid.setSize(16, 12);
        for (Int x = 0; x < 16; ++x)
            for (Int y = 0; y < 12; ++y)
                if (Engine::rand() % 100 >= 35)
                    grid.getCell(Point2(x, y)).flags.clear(cCellsMap::kBlocked);
        const Point2 to(Engine::rand() % 16, Engine::rand() % 12);
        grid.setCell(to, cCellsMap::sCell());
        grid.reset();
        const Point2 from(Engine::rand() % 16, Engine::rand() % 12);
        if (from == to)
            continue;
        SCOPED_TRACE(pathText({from, to}));
        const std::vector<double> reach = cheapestCosts(grid, from);
        Bool touching_reachable = false;
        for (Int dx = -1; dx <= 1; ++dx)
            for (Int dy = -1; dy <= 1; ++dy)
            {
                const Point2 cell(to.x + dx, to.y + dy);
                if ((dx != 0 || dy != 0) && grid.isInside(cell) &&
                    (reach[std::size_t(cell.y * 16 + cell.x)] >= 0.0 || cell == from))
                    touching_reachable = true;
            }

        MapPathPtr path = newPath();
        Point2 nearest = kNoCell;
        const cCellsMap::eFindResult result = grid.findPath(from, to, path, nearest);
        ASSERT_NE(result, cCellsMap::FR_Found);
        EXPECT_EQ(result == cCellsMap::FR_NearestReached, touching_reachable);
        if (result == cCellsMap::FR_NearestReached)
        {
            ++nearest_reached;
            checkWalkable(grid, *path, from);
            EXPECT_EQ(path->back(), nearest);
            EXPECT_LE(std::max(std::abs(nearest.x - to.x), std::abs(nearest.y - to.y)), 1);
        }
    }
    EXPECT_GT(nearest_reached, 10);
}
