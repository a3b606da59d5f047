// Walkers meeting: waiting behind a walking unit, planning around standing
// ones, the outcomes of that plan, and units that go away while they hold
// cells.

#include "controllers/walker_view.h"
#include "walk_world.h"

using namespace WalkTest;

namespace
{

using Crossing = WalkWorld;

// A unit standing on a cell it reserved (a walker that stopped there).
void holdCell(cCellsFloor& _floor, const cGameUnitPtr& _unit, const Point2& _cell)
{
    _floor.getReservedCells()[std::size_t(_cell.y)][std::size_t(_cell.x)] = _unit;
}

// Whether an entry still names a unit, gone or not.
Bool namesAUnit(const cGameUnitWeakPtr& _entry)
{
    const cGameUnitWeakPtr nobody;
    return _entry.owner_before(nobody) || nobody.owner_before(_entry);
}

Bool pathAvoids(const MapPath& _path, const Point2& _cell)
{
    for (const Point2& cell : _path)
        if (cell == _cell)
            return false;
    return true;
}

TEST_F(Crossing, AWalkerWaitsBehindAWalkingUnitAndGoesOnByItself)
{
    auto crossing = staff(u"Crossing", Point2(10, 8));
    cMoveActionItemPtr across =
        cGameController::createMoveAction(true, crossing, path({{10, 8}, {10, 9}, {10, 10},
                                                                {10, 11}, {10, 12}}),
                                          5, {});
    ASSERT_TRUE(isUnitAnimationPlaying(*crossing)) << "a walking state plays its animation";
    ASSERT_EQ(holderOf(Point2(9, 8)), crossing);

    auto unit = staff(u"Walker", Point2(6, 8));
    cMoveActionItemPtr action = cGameController::createMoveAction(true, unit, row(6, 14, 8), 5, {});
    // The step to (7, 8) is free; at (7, 8) the cell two ahead, (9, 8), is
    // the crossing walker's.
    Int frames = 0;
    while (!(action->getCellIndex() == 1 && !action->isMoving()) && frames++ < 200)
        action->Update();
    action->Update();
    EXPECT_EQ(action->getCellIndex(), 1);
    EXPECT_FALSE(action->isMoving());
    EXPECT_EQ(unit->getState(), kIdle);
    EXPECT_FALSE(isUnitAnimationPlaying(*unit));
    const Vector2 waiting_at = unit->getPosition();
    for (Int i = 0; i < 10; ++i)
        action->Update();
    EXPECT_EQ(unit->getPosition(), waiting_at) << "no step while the cell is held";

    // The crossing walker moves on; the waiting one follows by itself, in
    // its walking state again.
    runToEnd(across);
    action->Update();
    EXPECT_TRUE(action->isMoving());
    EXPECT_EQ(Int(unit->getState()), 5);
    EXPECT_TRUE(isUnitAnimationPlaying(*unit));
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(14, 8)));
    EXPECT_EQ(*action->getPath(), *row(6, 14, 8)) << "waiting plans nothing anew";
}

TEST_F(Crossing, AStandingHolderMakesTheWalkerPlanAroundEveryReservedCell)
{
    auto standing = staff(u"Standing", Point2(9, 8));
    auto far_one = staff(u"Far", Point2(12, 7));
    holdCell(floor, standing, Point2(9, 8));
    holdCell(floor, far_one, Point2(12, 8));
    holdCell(floor, far_one, Point2(12, 9));
    const cCellsMap::sCell before = floor.getCellsMap().getCell(Point2(12, 8));

    auto unit = staff(u"Walker", Point2(7, 8));
    cMoveActionItemPtr action = cGameController::createMoveAction(true, unit, row(7, 15, 8), 5, {});
    action->Update();
    ASSERT_EQ(action->getCellIndex(), 1) << "the plan leaves the walk where it stands";
    const MapPath planned = *action->getPath();
    EXPECT_EQ(planned.front(), Point2(7, 8));
    EXPECT_EQ(planned.back(), Point2(15, 8));
    for (const Point2& held : {Point2(9, 8), Point2(12, 8), Point2(12, 9)})
        EXPECT_TRUE(pathAvoids(planned, held)) << held.x << "," << held.y;
    EXPECT_EQ(floor.getCellsMap().getCell(Point2(12, 8)), before) << "the cells are given back";
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(15, 8)));
}

// Row 8 as a corridor from x 4 to 12: the rows above and below are walls.
std::vector<Point2> corridorWalls()
{
    std::vector<Point2> walls;
    for (Int x = 3; x <= 13; ++x)
    {
        walls.push_back(Point2(x, 7));
        walls.push_back(Point2(x, 9));
    }
    walls.push_back(Point2(3, 8));
    walls.push_back(Point2(13, 8));
    return walls;
}

TEST_F(Crossing, ThePlansOutcomeDecidesWhereTheWalkEnds)
{
    struct sRow
    {
        const char* name;
        MapPathPtr path;
        std::vector<Point2> held;
        std::vector<Point2> walls;
        Point2 end;
    };
    const sRow rows[] = {
        // The goal itself is held: the walk ends on the nearest cell.
        {"nearest reached", row(6, 10, 8), {{10, 8}}, {}, {9, 8}},
        // No way round: the old path is kept, into the held cells.
        {"no path", row(6, 10, 8), {{8, 8}}, corridorWalls(), {10, 8}},
        // The current cell is the goal ("start is end"): the old path is
        // kept, not an empty one.
        {"start is end", path({{5, 5}, {6, 5}, {7, 5}, {6, 5}, {5, 5}}), {{7, 5}}, {}, {5, 5}},
    };
    for (const sRow& row_case : rows)
    {
        SCOPED_TRACE(row_case.name);
        auto standing = staff(u"Standing", Point2(20, 20));
        for (const Point2& cell : row_case.held)
            holdCell(floor, standing, cell);
        for (const Point2& cell : row_case.walls)
            block(cell);
        auto unit = staff(u"Walker", row_case.path->front());
        const MapPath old_path = *row_case.path;
        cMoveActionItemPtr action =
            cGameController::createMoveAction(true, unit, row_case.path, 5, {});
        runToEnd(action);
        EXPECT_FALSE(action->isActive());
        EXPECT_EQ(unit->getPosition(), center(row_case.end));
        EXPECT_EQ(unit->getState(), kIdle);
        if (std::string(row_case.name) != "nearest reached")
        {
            EXPECT_EQ(*action->getPath(), old_path);
        }
        for (const Point2& cell : row_case.walls)
            floor.getCellsMap().setCell(cell, freeCell());
        floor.getCellsMap().reset();
        for (auto& cells_row : floor.getReservedCells())
            for (auto& entry : cells_row)
                entry.reset();
    }
}

TEST_F(Crossing, AUnitDeletedWhileHoldingCellsLeavesNothingBehind)
{
    auto gone = staff(u"Gone", Point2(10, 8));
    sHeard heard;
    cMoveActionItemPtr its_walk = cGameController::createMoveAction(
        false, gone, path({{10, 8}, {10, 9}, {10, 10}}), 5, {});
    heard.listen(its_walk);
    its_walk->start();
    ASSERT_EQ(holderOf(Point2(9, 8)), gone);
    // The unit goes while its walk still holds the block: the entries
    // expire and count as empty.
    gone.reset();
    cScavenger::freeAll();
    EXPECT_EQ(holderOf(Point2(9, 8)), nullptr);

    auto unit = staff(u"Walker", Point2(6, 8));
    cMoveActionItemPtr action = cGameController::createMoveAction(true, unit, row(6, 14, 8), 5, {});
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(14, 8)));
    EXPECT_EQ(*action->getPath(), *row(6, 14, 8)) << "an expired entry is no one to wait for";

    // The walk of the unit that went only frees what it held; nothing fires.
    its_walk->Update();
    its_walk->finish();
    its_walk->cancel();
    EXPECT_TRUE(heard.events.empty());
    Int named = 0;
    for (const auto& cells_row : floor.getReservedCells())
        for (const auto& entry : cells_row)
            named += namesAUnit(entry) ? 1 : 0;
    EXPECT_EQ(named, 0) << "no entry of the unit that went is left";
}

TEST_F(Crossing, AWalkDroppedWhileItsUnitIsGoneFreesItsEntries)
{
    auto gone = staff(u"Gone", Point2(10, 8));
    cMoveActionItemPtr its_walk =
        cGameController::createMoveAction(true, gone, row(10, 14, 8), 5, {});
    gone.reset();
    cScavenger::freeAll();
    its_walk.reset();
    Int named = 0;
    for (const auto& cells_row : floor.getReservedCells())
        for (const auto& entry : cells_row)
            named += namesAUnit(entry) ? 1 : 0;
    EXPECT_EQ(named, 0);
}

}  // namespace
