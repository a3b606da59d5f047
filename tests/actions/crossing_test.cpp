// Walkers meeting on the demo level's floor: waiting behind a walking unit,
// planning around standing ones, the outcomes of that plan, and units that go
// away while they hold cells.

#include "actions/walker_view.h"
#include "demo_floor_world.h"

using namespace WalkTest;

namespace
{

using Crossing = DemoFloorWorld;

// A unit standing on a cell it reserved (a walker that stopped there).
void holdCell(const cGameUnitPtr& _unit, const Point2& _cell)
{
    getWalkFloor().getReservedCells()[std::size_t(_cell.y)][std::size_t(_cell.x)] = _unit;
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
    auto crossing = staff(u"Crossing", Point2(10, 14));
    cMoveActionItemPtr across =
        cGameController::createMoveAction(true, crossing, column(10, 14, 18), US_MOVE, {});
    ASSERT_TRUE(isUnitAnimationPlaying(*crossing)) << "a walking state plays its animation";
    ASSERT_EQ(holderOf(Point2(9, 14)), crossing);

    auto unit = staff(u"Walker", Point2(6, 14));
    cMoveActionItemPtr action =
        cGameController::createMoveAction(true, unit, row(6, 14, 14), US_MOVE, {});
    // The step to (7, 14) is free; at (7, 14) the cell two ahead, (9, 14),
    // is the crossing walker's.
    Int frames = 0;
    while (!(action->getCellIndex() == 1 && !action->isMoving()) && frames++ < 200)
        action->Update();
    action->Update();
    EXPECT_EQ(action->getCellIndex(), 1);
    EXPECT_FALSE(action->isMoving());
    EXPECT_EQ(unit->getState(), US_IDLE);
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
    EXPECT_EQ(unit->getState(), US_MOVE);
    EXPECT_TRUE(isUnitAnimationPlaying(*unit));
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(14, 14)));
    EXPECT_EQ(*action->getPath(), *row(6, 14, 14)) << "waiting plans nothing anew";
}

TEST_F(Crossing, AStandingHolderMakesTheWalkerPlanAroundEveryReservedCell)
{
    auto standing = staff(u"Standing", Point2(9, 14));
    auto far_one = staff(u"Far", Point2(12, 13));
    holdCell(standing, Point2(9, 14));
    holdCell(far_one, Point2(12, 14));
    holdCell(far_one, Point2(12, 15));
    const cCellsMap::sCell before = floor.getCellsMap().getCell(Point2(12, 14));

    auto unit = staff(u"Walker", Point2(7, 14));
    cMoveActionItemPtr action =
        cGameController::createMoveAction(true, unit, row(7, 15, 14), US_MOVE, {});
    action->Update();
    ASSERT_EQ(action->getCellIndex(), 1) << "the plan leaves the walk where it stands";
    const MapPath planned = *action->getPath();
    EXPECT_EQ(planned.front(), Point2(7, 14));
    EXPECT_EQ(planned.back(), Point2(15, 14));
    for (const Point2& held : {Point2(9, 14), Point2(12, 14), Point2(12, 15)})
        EXPECT_TRUE(pathAvoids(planned, held)) << held.x << "," << held.y;
    EXPECT_EQ(floor.getCellsMap().getCell(Point2(12, 14)), before) << "the cells are given back";
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(15, 14)));
}

// Row 14 as a corridor from x 4 to 12: the rows above and below are walls.
std::vector<Point2> corridorWalls()
{
    std::vector<Point2> walls;
    for (Int x = 3; x <= 13; ++x)
    {
        walls.push_back(Point2(x, 13));
        walls.push_back(Point2(x, 15));
    }
    walls.push_back(Point2(3, 14));
    walls.push_back(Point2(13, 14));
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
        {"nearest reached", row(6, 10, 14), {{10, 14}}, {}, {9, 14}},
        // No way round: the old path is kept, into the held cells.
        {"no path", row(6, 10, 14), {{8, 14}}, corridorWalls(), {10, 14}},
        // The current cell is the goal ("start is end"): the old path is
        // kept, not an empty one.
        {"start is end",
         path({{5, 14}, {6, 14}, {7, 14}, {6, 14}, {5, 14}}),
         {{7, 14}},
         {},
         {5, 14}},
    };
    for (const sRow& row_case : rows)
    {
        SCOPED_TRACE(row_case.name);
        auto standing = staff(u"Standing", Point2(20, 30));
        for (const Point2& cell : row_case.held)
            holdCell(standing, cell);
        std::vector<cCellsMap::sCell> walls_before;
        for (const Point2& cell : row_case.walls)
        {
            walls_before.push_back(floor.getCellsMap().getCell(cell));
            block(cell);
        }
        auto unit = staff(u"Walker", row_case.path->front());
        const MapPath old_path = *row_case.path;
        cMoveActionItemPtr action =
            cGameController::createMoveAction(true, unit, row_case.path, US_MOVE, {});
        runToEnd(action);
        EXPECT_FALSE(action->isActive());
        EXPECT_EQ(unit->getPosition(), center(row_case.end));
        EXPECT_EQ(unit->getState(), US_IDLE);
        if (std::string(row_case.name) != "nearest reached")
        {
            EXPECT_EQ(*action->getPath(), old_path);
        }
        for (std::size_t i = 0; i < row_case.walls.size(); ++i)
            floor.getCellsMap().setCell(row_case.walls[i], walls_before[i]);
        floor.getCellsMap().reset();
        for (auto& cells_row : floor.getReservedCells())
            for (auto& entry : cells_row)
                entry.reset();
    }
}

TEST_F(Crossing, AUnitDeletedWhileHoldingCellsLeavesNothingBehind)
{
    auto gone = staff(u"Gone", Point2(10, 14));
    sHeard heard;
    cMoveActionItemPtr its_walk =
        cGameController::createMoveAction(false, gone, column(10, 14, 16), US_MOVE, {});
    heard.listen(its_walk);
    its_walk->start();
    ASSERT_EQ(holderOf(Point2(9, 14)), gone);
    // The unit goes while its walk still holds the block: the entries
    // expire and count as empty.
    gone.reset();
    cScavenger::freeAll();
    EXPECT_EQ(holderOf(Point2(9, 14)), nullptr);

    auto unit = staff(u"Walker", Point2(6, 14));
    cMoveActionItemPtr action =
        cGameController::createMoveAction(true, unit, row(6, 14, 14), US_MOVE, {});
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(14, 14)));
    EXPECT_EQ(*action->getPath(), *row(6, 14, 14)) << "an expired entry is no one to wait for";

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
    auto gone = staff(u"Gone", Point2(10, 14));
    cMoveActionItemPtr its_walk =
        cGameController::createMoveAction(true, gone, row(10, 14, 14), US_MOVE, {});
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
