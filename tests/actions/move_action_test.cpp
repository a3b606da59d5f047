// The walk along a path on the demo level's floor: straight and spline
// steps, pausing, the end, and the cells it reserves and frees; the grid's
// edges the demo floor cannot reach on a floor made by hand.

#include "demo_floor_world.h"

using namespace WalkTest;

namespace
{

using MoveAction = DemoFloorWorld;
using MoveActionOnHandFloor = WalkWorld;

// One frame at a time, recording whether each cell step was on the spline
// and the cell it went to.
struct sSteps
{
    std::vector<Int> splineCells;
    std::vector<Int> straightCells;
};

sSteps walkRecording(const cMoveActionItemPtr& _action)
{
    sSteps steps;
    Int last_index = _action->getCellIndex();
    for (Int frame = 0; frame < 5000 && _action->isActive(); ++frame)
    {
        _action->Update();
        if (_action->getCellIndex() != last_index && _action->isActive())
        {
            last_index = _action->getCellIndex();
            (_action->isSplineMode() ? steps.splineCells : steps.straightCells)
                .push_back(last_index);
        }
    }
    return steps;
}

TEST_F(MoveAction, TheFloorIsTheDemoLevelsOwn)
{
    // What the walk tests on this floor count on, so that a change of the
    // floor plan shows here rather than as a puzzling walk.
    ASSERT_EQ(&getWalkFloor(), &floor);
    cCellsMap& map = floor.getCellsMap();
    ASSERT_EQ(&map, &level().getCellsMap());
    EXPECT_EQ(map.getWidth(), 50);
    EXPECT_EQ(map.getHeight(), 37);
    EXPECT_EQ(center(Point2(10, 14)), Vector2(168.0f, 232.0f));
    const Bool blocked = true;
    struct sRow
    {
        Point2 cell;
        Bool blocked;
        Int context;
    };
    const sRow rows[] = {
        {{49, 30}, !blocked, 1}, {{48, 30}, !blocked, 1}, {{47, 30}, !blocked, 0},
        {{48, 29}, !blocked, 1}, {{49, 27}, blocked, 0},  {{29, 22}, blocked, 0},
        {{0, 14}, blocked, 0},   {{10, 7}, blocked, 0},   {{3, 36}, !blocked, 0},
        {{48, 36}, !blocked, 0},
    };
    for (const sRow& row_case : rows)
    {
        SCOPED_TRACE(std::to_string(row_case.cell.x) + "," + std::to_string(row_case.cell.y));
        const cCellsMap::sCell& cell = map.getCell(row_case.cell);
        EXPECT_EQ(cell.flags.isSet(cCellsMap::kBlocked), row_case.blocked);
        EXPECT_EQ(cell.context, row_case.context);
    }
    // The open middle where most walks go: rows 13 to 20 from column 3 to 20.
    for (Int y = 13; y <= 20; ++y)
        for (Int x = 3; x <= 20; ++x)
            EXPECT_TRUE(map.getCell(Point2(x, y)).flags.isClear(cCellsMap::kBlocked))
                << x << "," << y;
    EXPECT_FALSE(map.isInside(Point2(10, 37)));
    // The hired staff begin the day resting on their own rest points (rows
    // 14 and 15, taking no cells): nobody walks, so no cell is reserved when the
    // walks of these tests begin.
    for (const auto& cells_row : floor.getReservedCells())
        for (const auto& entry : cells_row)
            EXPECT_TRUE(entry.expired());
}

TEST_F(MoveAction, ShortPathsAreStraightAndLongOnesCurveInTheMiddle)
{
    struct sRow
    {
        Int cells;
        std::vector<Int> spline;
    };
    const sRow rows[] = {
        {2, {}}, {3, {}}, {4, {}}, {5, {2}}, {6, {2, 3}}, {8, {2, 3, 4, 5}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.cells);
        auto unit = staff(u"Barista", Point2(5, 14));
        // An L-shaped path: corners are what the spline rounds.
        MapPathPtr cells = boost::make_shared<MapPath>();
        for (Int i = 0; i < row.cells; ++i)
            cells->push_back(i < 3 ? Point2(5 + i, 14) : Point2(7, 14 + i - 2));
        cMoveActionItemPtr action =
            cGameController::createMoveAction(false, unit, cells, US_MOVE, {});
        action->start();
        ASSERT_TRUE(action->isActive());
        const sSteps steps = walkRecording(action);
        EXPECT_FALSE(action->isActive());
        EXPECT_EQ(steps.splineCells, row.spline);
        EXPECT_EQ(unit->getPosition(), center(cells->back()));
        EXPECT_EQ(unit->getState(), US_IDLE);
    }
}

TEST_F(MoveAction, AStraightStepEndsOnTheCentreAndASplineStepOnTheCurveAtNinetyNine)
{
    auto unit = staff(u"Barista", Point2(5, 14));
    unit->speed = 50.0f;  // steps that do not divide a cell evenly
    MapPathPtr cells = path({{5, 14}, {6, 14}, {7, 15}, {8, 15}, {9, 15}});
    cMoveActionItemPtr action = cGameController::createMoveAction(false, unit, cells, US_MOVE, {});
    action->start();

    // Cell 1: straight.
    while (action->getCellIndex() < 2)
    {
        const Int before = action->getCellIndex();
        action->Update();
        if (before == 1 && !action->isMoving())
            break;
    }
    EXPECT_EQ(unit->getPosition(), center(Point2(6, 14)));

    // Cell 2: the spline segment of cells 0..3, ended at t = 0.99.
    action->Update();
    ASSERT_TRUE(action->isSplineMode());
    while (action->isMoving())
        action->Update();
    const Vector2 expected = getSplinePoint(center(Point2(5, 14)), center(Point2(6, 14)),
                                            center(Point2(7, 15)), center(Point2(8, 15)), 0.99f);
    EXPECT_EQ(unit->getPosition(), expected);
    EXPECT_EQ(action->getCellIndex(), 2);
}

TEST(SplinePoint, RunsThroughTheCellCentresItJoins)
{
    const Vector2 p0(0, 0), p1(16, 0), p2(32, 16), p3(48, 16);
    // Segments meet: the end of one (t = 1) is the start of the next (t = 0).
    const Vector2 end = getSplinePoint(p0, p1, p2, p3, 1.0f);
    const Vector2 start = getSplinePoint(p1, p2, p3, Vector2(64, 16), 0.0f);
    EXPECT_NEAR(end.x, start.x, 1e-4f);
    EXPECT_NEAR(end.y, start.y, 1e-4f);
    // At t = 0 the point is (p0 + 4 p1 + p2) / 6.
    const Vector2 at0 = getSplinePoint(p0, p1, p2, p3, 0.0f);
    EXPECT_NEAR(at0.x, (0 + 64 + 32) / 6.0f, 1e-4f);
    EXPECT_NEAR(at0.y, (0 + 0 + 16) / 6.0f, 1e-4f);
}

TEST_F(MoveAction, WhilePausedNothingMovesAndNoSplineTimePasses)
{
    auto unit = staff(u"Barista", Point2(5, 14));
    MapPathPtr cells = row(5, 12, 14);
    cMoveActionItemPtr action = cGameController::createMoveAction(true, unit, cells, US_MOVE, {});
    for (Int i = 0; i < 5 && !action->isSplineMode(); ++i)
        for (Int frame = 0; frame < 200 && !(action->isSplineMode() && action->isMoving()); ++frame)
            action->Update();
    ASSERT_TRUE(action->isSplineMode());
    action->Update();
    const Vector2 before = unit->getPosition();
    const Int index = action->getCellIndex();
    action->pause();
    for (Int frame = 0; frame < 30; ++frame)
        action->Update();
    EXPECT_EQ(unit->getPosition(), before);
    EXPECT_EQ(action->getCellIndex(), index);
    EXPECT_TRUE(action->isActive());
    EXPECT_EQ(heldBy(unit), 9) << "the reservations stay";

    // After resume the segment goes on from where it stood: the next point
    // is one frame further along, not thirty.
    action->resume();
    action->Update();
    const Float moved = (unit->getPosition() - before).length();
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, unit->speed * kDt * 2.0f);
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(12, 14)));
}

TEST_F(MoveAction, NoPathOrOneCellEndsWithinStartOnThatCell)
{
    auto unit = staff(u"Barista", Point2(5, 14));
    unit->setState(US_MOVE);
    struct sRow
    {
        const char* name;
        MapPathPtr path;
        Vector2 place;
    };
    const sRow rows[] = {
        {"null", MapPathPtr(), center(Point2(5, 14))},
        {"empty", path({}), center(Point2(5, 14))},
        {"one cell", path({{9, 17}}), center(Point2(9, 17))},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        unit->setDstPosition(center(Point2(5, 14)));
        sHeard heard;
        cMoveActionItemPtr action =
            cGameController::createMoveAction(false, unit, row.path, US_MOVE, {});
        heard.listen(action);
        // The owner keeps the action on the character: placing it then
        // places it at once.
        unit->setActionItem(action);
        action->start();
        EXPECT_EQ(heard.events, std::vector<std::string>{"finished"});
        EXPECT_EQ(unit->getState(), US_IDLE);
        EXPECT_EQ(unit->getPosition(), row.place);
        EXPECT_EQ(heldBy(unit), 0);
    }
}

TEST_F(MoveAction, TheBlockAroundTheNextCellIsReservedInOrder)
{
    auto first = staff(u"First", Point2(5, 14));
    auto second = staff(u"Second", Point2(20, 30));
    // The second walker holds four cells of the block first: first come,
    // first served.
    cMoveActionItemPtr other =
        cGameController::createMoveAction(true, second, path({{20, 30}, {7, 16}}), US_MOVE, {});
    EXPECT_EQ(heldBy(second), 9) << "the start reserves around the first cell";
    other->Update();  // the step to (7, 16)
    ASSERT_EQ(holderOf(Point2(7, 16)), second);

    cMoveActionItemPtr action =
        cGameController::createMoveAction(true, first, path({{5, 14}, {6, 15}}), US_MOVE, {});
    action->Update();  // the step to cell 1, (6, 15)
    const Point2 block[9] = {{6, 15}, {7, 15}, {5, 15}, {7, 16}, {6, 16},
                             {5, 16}, {7, 14}, {6, 14}, {5, 14}};
    for (const Point2& cell : block)
    {
        SCOPED_TRACE(std::to_string(cell.x) + "," + std::to_string(cell.y));
        const Bool seconds = cell.x >= 6 && cell.y >= 15;
        EXPECT_EQ(holderOf(cell), seconds ? cGameUnitPtr(second) : cGameUnitPtr(first));
    }
    EXPECT_EQ(heldBy(first), 5);
    other->destroy();
    action->destroy();
}

TEST_F(MoveAction, ACellOfContextOneReservesNothing)
{
    // A client coming in from the street: the doorway cells (49, 30) and
    // (48, 30) are of Context 1, the floor from (47, 30) on is not.
    auto unit = client(u"Client", Point2(49, 30));
    cMoveActionItemPtr action = cGameController::createMoveAction(
        true, unit, path({{49, 30}, {48, 30}, {47, 30}, {46, 30}}), US_MOVE, {});
    EXPECT_EQ(heldBy(unit), 0) << "standing in the doorway";
    action->Update();
    ASSERT_EQ(action->getCellIndex(), 1);
    EXPECT_EQ(heldBy(unit), 0) << "heading for the doorway's inner cell";
    while (action->isActive() && action->getCellIndex() < 2)
        action->Update();
    EXPECT_EQ(heldBy(unit), 9) << "heading for the floor: the doorway cells around it too";
    EXPECT_EQ(holderOf(Point2(48, 29)), unit);
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(46, 30)));
    EXPECT_EQ(heldBy(unit), 0);
}

TEST_F(MoveAction, AtTheBottomRowOnlyTheCellsOnTheFloorAreReserved)
{
    // The demo floor's last row is row 36: its block's third row lies
    // outside both grids.
    for (const Int x : {3, 48})
    {
        SCOPED_TRACE(x);
        auto unit = staff(u"Barista", Point2(x, 35));
        cMoveActionItemPtr action =
            cGameController::createMoveAction(true, unit, path({{x, 35}, {x, 36}}), US_MOVE, {});
        action->Update();
        EXPECT_EQ(heldBy(unit), 6);
        runToEnd(action);
        EXPECT_EQ(heldBy(unit), 0);
    }
}

TEST_F(MoveActionOnHandFloor, AtTheOtherEdgesOnlyInsideCellsAreReserved)
{
    // Edges the demo floor's walls keep walkers from: the top row, the left
    // column (negative indices) and the right column.
    struct sRow
    {
        Point2 from;
        Point2 to;
        Int held;
    };
    const sRow rows[] = {
        {{1, 1}, {0, 0}, 4},
        {{kFloorWidth - 2, 3}, {kFloorWidth - 1, 3}, 6},
        {{kFloorWidth - 2, kFloorHeight - 2}, {kFloorWidth - 1, kFloorHeight - 1}, 4},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.to.x) + "," + std::to_string(row.to.y));
        auto unit = staff(u"Barista", row.from);
        cMoveActionItemPtr action =
            cGameController::createMoveAction(true, unit, path({row.from, row.to}), US_MOVE, {});
        action->Update();
        EXPECT_EQ(heldBy(unit), row.held);
        runToEnd(action);
        EXPECT_EQ(heldBy(unit), 0);
    }
}

TEST_F(MoveAction, EveryEndOfAWalkFreesItsBlock)
{
    const char* const ends[] = {"finish", "cancel", "destroy", "drop"};
    for (const char* end : ends)
    {
        SCOPED_TRACE(end);
        auto unit = staff(u"Barista", Point2(5, 14));
        cMoveActionItemPtr action =
            cGameController::createMoveAction(true, unit, row(5, 10, 14), US_MOVE, {});
        action->Update();
        ASSERT_EQ(heldBy(unit), 9);
        const std::string which = end;
        if (which == "finish")
            action->finish();
        else if (which == "cancel")
            action->cancel();
        else if (which == "destroy")
            action->destroy();
        else
            action.reset();
        EXPECT_EQ(heldBy(unit), 0);
    }
}

TEST_F(MoveAction, CancelKeepsTheUnitWhereItStands)
{
    auto unit = staff(u"Barista", Point2(5, 14));
    sHeard heard;
    cMoveActionItemPtr action =
        cGameController::createMoveAction(false, unit, row(5, 10, 14), US_MOVE, {});
    heard.listen(action);
    action->start();
    for (Int i = 0; i < 10; ++i)
        action->Update();
    const Vector2 at = unit->getPosition();
    action->cancel();
    EXPECT_EQ(heard.events, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(unit->getPosition(), at);
    EXPECT_EQ(unit->getState(), US_MOVE);
    EXPECT_TRUE(action->isCancelled());
}

TEST_F(MoveAction, APathFromBelowTheLastRowNeitherCrashesNorWritesOutside)
{
    // A client entering from beyond the screen: (10, 37) lies one row below
    // the demo floor's 37 rows. Under ASan a write outside either grid fails.
    auto unit = client(u"Client", Point2(10, 37));
    MapPathPtr cells = boost::make_shared<MapPath>();
    Point2 nearest;
    ASSERT_EQ(floor.getCellsMap().findPath(Point2(10, 37), Point2(10, 30), cells, nearest),
              cCellsMap::FR_Found);
    ASSERT_EQ(cells->front(), Point2(10, 37));
    cMoveActionItemPtr action = cGameController::createMoveAction(true, unit, cells, US_MOVE, {});
    EXPECT_LE(heldBy(unit), 6) << "the row below the floor holds no entry";
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(10, 30)));
    EXPECT_EQ(heldBy(unit), 0);

    // A step onto a cell below the floor, too.
    auto leaving = client(u"Leaving", Point2(12, 36));
    cMoveActionItemPtr out = cGameController::createMoveAction(
        true, leaving, path({{12, 36}, {12, 37}, {12, 38}}), US_MOVE, {});
    runToEnd(out);
    EXPECT_EQ(leaving->getPosition(), center(Point2(12, 38)));
}

TEST_F(MoveAction, WithoutAnEndDirectionTheUnitKeepsItsLastFacing)
{
    auto unit = staff(u"Barista", Point2(5, 14));
    cMoveActionItemPtr action =
        cGameController::createMoveAction(true, unit, row(5, 8, 14), US_MOVE, {});
    runToEnd(action);
    // The character turns over the following frames: the walk sets where to.
    const Float facing = unit->getDstAngle();
    EXPECT_EQ(action->getEndDirection(), Vector2());

    cMoveActionItemPtr turned =
        cGameController::createMoveAction(false, unit, row(8, 10, 14), US_MOVE, {});
    turned->setEndDirection(Vector2(0.0f, 1.0f));
    turned->start();
    runToEnd(turned);
    EXPECT_NE(unit->getDstAngle(), facing);
}

TEST_F(MoveAction, UpdateAfterTheEndRunsTheEndAgain)
{
    auto unit = staff(u"Barista", Point2(5, 14));
    sHeard heard;
    cMoveActionItemPtr action =
        cGameController::createMoveAction(false, unit, row(5, 7, 14), US_MOVE, {});
    heard.listen(action);
    unit->setActionItem(action);
    action->start();
    runToEnd(action);
    unit->setDstPosition(center(Point2(1, 12)));
    action->Update();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"finished", "finished"}));
    EXPECT_EQ(unit->getPosition(), center(Point2(7, 14)));
}

}  // namespace
