// The walk along a path on the demo-sized floor: straight and spline steps,
// pausing, the end, and the cells it reserves and frees.

#include "walk_world.h"

using namespace WalkTest;

namespace
{

using MoveAction = WalkWorld;

// One frame at a time, recording whether each cell step was on the spline
// and the cell it went to.
struct sSteps
{
    // Both lists hold path indices, not cell coordinates. The index the walk starts with goes into
    // neither list, since only a change is recorded.
    std::vector<Int> splineCells;
    std::vector<Int> straightCells;
};

// Expects an action that has already been started, as the loop ends at once on an inactive one.
// The cap of 5000 frames stops a walk that never ends, and the caller then sees it through
// isActive().
sSteps walkRecording(const cMoveActionItemPtr& _action)
{
    sSteps steps;
    Int last_index = _action->getCellIndex();
    for (Int frame = 0; frame < 5000 && _action->isActive(); ++frame)
    {
        _action->Update();
        // Activity is asked again because the update just made may have ended the walk; an index
        // that changes in that same update is not recorded.
        if (_action->getCellIndex() != last_index && _action->isActive())
        {
            last_index = _action->getCellIndex();
            (_action->isSplineMode() ? steps.splineCells : steps.straightCells)
                .push_back(last_index);
        }
    }
    return steps;
}

// For a path of n cells the step to index i curves when i is at least 2 and at most n - 3. Five
// cells give only 2, eight give 2 to 5, and four give nothing, because 2 is already above 4 - 3 =
// 1.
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
        auto unit = staff(u"Barista", Point2(5, 5));
        // An L-shaped path: corners are what the spline rounds.
        MapPathPtr cells = boost::make_shared<MapPath>();
        // The first three cells run right to (7, 5), then the path turns down: i = 3 gives (7, 6)
        // and i = 4 gives (7, 7). Paths of two or three cells therefore have no corner.
        for (Int i = 0; i < row.cells; ++i)
            cells->push_back(i < 3 ? Point2(5 + i, 5) : Point2(7, 5 + i - 2));
        cMoveActionItemPtr action = cGameController::createMoveAction(false, unit, cells, 5, {});
        action->start();
        ASSERT_TRUE(action->isActive());
        const sSteps steps = walkRecording(action);
        EXPECT_FALSE(action->isActive());
        EXPECT_EQ(steps.splineCells, row.spline);
        EXPECT_EQ(unit->getPosition(), center(cells->back()));
        EXPECT_EQ(unit->getState(), kIdle);
    }
}

// Five cells give one straight step to index 1 and one curved step to index 2, so a single walk
// shows both kinds of ending.
TEST_F(MoveAction, AStraightStepEndsOnTheCentreAndASplineStepOnTheCurveAtNinetyNine)
{
    auto unit = staff(u"Barista", Point2(5, 5));
    unit->speed = 50.0f;  // steps that do not divide a cell evenly
    MapPathPtr cells = path({{5, 5}, {6, 5}, {7, 6}, {8, 6}, {9, 6}});
    cMoveActionItemPtr action = cGameController::createMoveAction(false, unit, cells, 5, {});
    action->start();

    // Cell 1: straight.
    while (action->getCellIndex() < 2)
    {
        // The index is read before the update so that the loop stops on the frame that completes
        // the step to cell 1. One more update would already begin the step to cell 2, and the unit
        // would have left the centre that is checked below.
        const Int before = action->getCellIndex();
        action->Update();
        if (before == 1 && !action->isMoving())
            break;
    }
    EXPECT_EQ(unit->getPosition(), center(Point2(6, 5)));

    // Cell 2: the spline segment of cells 0..3, ended at t = 0.99.
    action->Update();
    ASSERT_TRUE(action->isSplineMode());
    while (action->isMoving())
        action->Update();
    // The curved step ends beside the centre of its cell, not on it. At t = 1 the point would be
    // (p1 + 4 p2 + p3) / 6, which in cell units is (7, 5.83) for the cell (7, 6); at 0.99 it lies
    // just short of that.
    const Vector2 expected = getSplinePoint(center(Point2(5, 5)), center(Point2(6, 5)),
                                            center(Point2(7, 6)), center(Point2(8, 6)), 0.99f);
    EXPECT_EQ(unit->getPosition(), expected);
    EXPECT_EQ(action->getCellIndex(), 2);
}

TEST_F(MoveAction, TheSplineRunsThroughTheCellCentresItJoins)
{
    const Vector2 p0(0, 0), p1(16, 0), p2(32, 16), p3(48, 16);
    // Segments meet: the end of one (t = 1) is the start of the next (t = 0).
    const Vector2 end = getSplinePoint(p0, p1, p2, p3, 1.0f);
    // The second segment drops p0 and takes (64, 16) as its last point, so the two share p1, p2
    // and p3. Both sides come to (p1 + 4 p2 + p3) / 6 = (32, 13.33), reached with different t,
    // hence the small tolerance.
    const Vector2 start = getSplinePoint(p1, p2, p3, Vector2(64, 16), 0.0f);
    EXPECT_NEAR(end.x, start.x, 1e-4f);
    EXPECT_NEAR(end.y, start.y, 1e-4f);
    // At t = 0 the point is (p0 + 4 p1 + p2) / 6.
    const Vector2 at0 = getSplinePoint(p0, p1, p2, p3, 0.0f);
    // The weights pull the curve towards its neighbours: it starts at (16, 2.67), while p1 itself
    // is (16, 0).
    EXPECT_NEAR(at0.x, (0 + 64 + 32) / 6.0f, 1e-4f);
    EXPECT_NEAR(at0.y, (0 + 0 + 16) / 6.0f, 1e-4f);
}

// The path has eight cells, enough for several curved steps, so the pause can fall inside a spline
// segment.
TEST_F(MoveAction, WhilePausedNothingMovesAndNoSplineTimePasses)
{
    auto unit = staff(u"Barista", Point2(5, 5));
    MapPathPtr cells = row(5, 12, 5);
    cMoveActionItemPtr action = cGameController::createMoveAction(true, unit, cells, 5, {});
    // The inner loop leaves only when the walk is both in spline mode and moving, which puts the
    // pause within a segment rather than between two. The caps end the search for a walk that
    // never curves, and the assertion below reports it.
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
    // Only the one frame after resume() may show. The upper bound is two frames of travel, which
    // leaves room for uneven progress along the curve; time counted during the thirty paused
    // frames would appear here as a longer jump.
    const Float moved = (unit->getPosition() - before).length();
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, unit->speed * kDt * 2.0f);
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(12, 5)));
}

TEST_F(MoveAction, NoPathOrOneCellEndsWithinStartOnThatCell)
{
    auto unit = staff(u"Barista", Point2(5, 5));
    // Without this the unit could be idle from the beginning, and the kIdle expected in the first
    // row would say nothing about the walk.
    unit->setState(kMove);
    struct sRow
    {
        const char* name;
        MapPathPtr path;
        Vector2 place;
    };
    const sRow rows[] = {
        {"null", MapPathPtr(), center(Point2(5, 5))},
        {"empty", path({}), center(Point2(5, 5))},
        {"one cell", path({{9, 9}}), center(Point2(9, 9))},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Every row begins at (5, 5), because the null and empty paths must leave the unit where
        // it is, while the single cell must move it to (9, 9).
        unit->setDstPosition(center(Point2(5, 5)));
        sHeard heard;
        cMoveActionItemPtr action = cGameController::createMoveAction(false, unit, row.path, 5, {});
        heard.listen(action);
        // The owner keeps the action on the character: placing it then
        // places it at once.
        unit->setActionItem(action);
        action->start();
        // No Update() has been called, so the one event can only have come from within start().
        // The listener had to be attached before that call to hear it.
        EXPECT_EQ(heard.events, std::vector<std::string>{"finished"});
        EXPECT_EQ(unit->getState(), kIdle);
        EXPECT_EQ(unit->getPosition(), row.place);
        EXPECT_EQ(heldBy(unit), 0);
    }
}

TEST_F(MoveAction, TheBlockAroundTheNextCellIsReservedInOrder)
{
    auto first = staff(u"First", Point2(5, 5));
    auto second = staff(u"Second", Point2(20, 20));
    // The second walker holds two cells of the block first: first come,
    // first served.
    cMoveActionItemPtr other =
        cGameController::createMoveAction(true, second, path({{20, 20}, {7, 7}}), 5, {});
    EXPECT_EQ(heldBy(second), 9) << "the start reserves around the first cell";
    other->Update();  // the step to (7, 7)
    // The block surrounds the cell being walked to, not the unit: it already lies around (7, 7)
    // although the unit has barely left (20, 20). The walk also accepts two path cells that are
    // not neighbours.
    ASSERT_EQ(holderOf(Point2(7, 7)), second);

    cMoveActionItemPtr action =
        cGameController::createMoveAction(true, first, path({{5, 5}, {6, 6}}), 5, {});
    action->Update();  // the step to cell 1, (6, 6)
    const Point2 block[9] = {{6, 6}, {7, 6}, {5, 6}, {7, 7}, {6, 7},
                             {5, 7}, {7, 5}, {6, 5}, {5, 5}};
    for (const Point2& cell : block)
    {
        SCOPED_TRACE(std::to_string(cell.x) + "," + std::to_string(cell.y));
        // The second walker's block covers 6 to 8 in both directions and the first one's covers 5
        // to 7, so they share the four cells with x and y of 6 or 7. A cell that is taken is
        // passed over, which leaves the first walker 9 - 4 = 5.
        const Bool seconds = cell.x >= 6 && cell.y >= 6;
        EXPECT_EQ(holderOf(cell), seconds ? cGameUnitPtr(second) : cGameUnitPtr(first));
    }
    EXPECT_EQ(heldBy(first), 5);
    other->destroy();
    action->destroy();
}

// The cell with context 1 lies in the middle of the path, so the unit steps onto it from an
// ordinary cell and leaves it for another.
TEST_F(MoveAction, ACellOfContextOneReservesNothing)
{
    auto unit = staff(u"Barista", Point2(5, 5));
    cCellsMap::sCell door = freeCell();
    door.context = 1;
    floor.getCellsMap().setCell(Point2(6, 5), door);
    floor.getCellsMap().reset();
    cMoveActionItemPtr action =
        cGameController::createMoveAction(true, unit, path({{5, 5}, {6, 5}, {7, 5}}), 5, {});
    action->Update();
    ASSERT_EQ(action->getCellIndex(), 1);
    // Zero means two things here: no block was taken around (6, 5), and nothing is left of one
    // around the starting cell.
    EXPECT_EQ(heldBy(unit), 0);
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(7, 5)));
}

TEST_F(MoveAction, AtTheBorderOnlyInsideCellsAreReserved)
{
    struct sRow
    {
        Point2 from;
        Point2 to;
        Int held;
    };
    // Each count is the part of the 3 by 3 block that lies on the floor. Around a corner cell 2 by
    // 2 remain, which is 4; along an edge 2 by 3 remain, which is 6. All four borders are touched,
    // so a wrong limit on either axis shows.
    const sRow rows[] = {
        {{1, 1}, {0, 0}, 4},
        {{kFloorWidth - 2, 3}, {kFloorWidth - 1, 3}, 6},
        {{3, kFloorHeight - 2}, {3, kFloorHeight - 1}, 6},
        {{kFloorWidth - 2, kFloorHeight - 2}, {kFloorWidth - 1, kFloorHeight - 1}, 4},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.to.x) + "," + std::to_string(row.to.y));
        auto unit = staff(u"Barista", row.from);
        cMoveActionItemPtr action =
            cGameController::createMoveAction(true, unit, path({row.from, row.to}), 5, {});
        action->Update();
        EXPECT_EQ(heldBy(unit), row.held);
        runToEnd(action);
        EXPECT_EQ(heldBy(unit), 0);
    }
}

TEST_F(MoveAction, EveryEndOfAWalkFreesItsBlock)
{
    // The last entry calls no method at all: the test lets go of its pointer, and the cells have
    // to be freed by the destruction of the action.
    const char* const ends[] = {"finish", "cancel", "destroy", "drop"};
    for (const char* end : ends)
    {
        SCOPED_TRACE(end);
        auto unit = staff(u"Barista", Point2(5, 5));
        cMoveActionItemPtr action =
            cGameController::createMoveAction(true, unit, row(5, 10, 5), 5, {});
        action->Update();
        // The full block must be held first, or the zero at the end of the round would prove
        // nothing.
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
    auto unit = staff(u"Barista", Point2(5, 5));
    sHeard heard;
    cMoveActionItemPtr action = cGameController::createMoveAction(false, unit, row(5, 10, 5), 5, {});
    heard.listen(action);
    action->start();
    for (Int i = 0; i < 10; ++i)
        action->Update();
    const Vector2 at = unit->getPosition();
    action->cancel();
    EXPECT_EQ(heard.events, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(unit->getPosition(), at);
    // The walking state given to createMoveAction() is still set. A cancelled walk does not return
    // the unit to idle, unlike one that runs to its end, so whoever cancels has to choose the next
    // state.
    EXPECT_EQ(Int(unit->getState()), 5);
    EXPECT_TRUE(action->isCancelled());
}

TEST_F(MoveAction, APathFromBelowTheLastRowNeitherCrashesNorWritesOutside)
{
    // A client entering from beyond the screen: (10, 37) lies one row below
    // the floor of 37 rows. Under ASan a write outside either grid fails.
    auto unit = client(u"Client", Point2(10, 37));
    MapPathPtr cells = boost::make_shared<MapPath>();
    Point2 nearest;
    // The search accepts a start outside the grid and puts it at the front of the path, so the
    // walk has to cope with such a cell as well.
    ASSERT_EQ(floor.getCellsMap().findPath(Point2(10, 37), Point2(10, 30), cells, nearest),
              cCellsMap::FR_Found);
    ASSERT_EQ(cells->front(), Point2(10, 37));
    cMoveActionItemPtr action = cGameController::createMoveAction(true, unit, cells, 5, {});
    // The floor's rows run from 0 to 36. Around (10, 37) only row 36 is inside, which is three
    // cells; around a cell of row 36, rows 35 and 36 make six, and that is the bound.
    EXPECT_LE(heldBy(unit), 6) << "the row below the floor holds no entry";
    runToEnd(action);
    EXPECT_EQ(unit->getPosition(), center(Point2(10, 30)));
    EXPECT_EQ(heldBy(unit), 0);

    // A step onto a cell below the floor, too.
    auto leaving = client(u"Leaving", Point2(12, 36));
    // This path is written by hand instead of searched for. Its last two cells are both outside
    // the grid, and the walk must still place the unit on the final one.
    cMoveActionItemPtr out =
        cGameController::createMoveAction(true, leaving, path({{12, 36}, {12, 37}, {12, 38}}), 5,
                                          {});
    runToEnd(out);
    EXPECT_EQ(leaving->getPosition(), center(Point2(12, 38)));
}

TEST_F(MoveAction, WithoutAnEndDirectionTheUnitKeepsItsLastFacing)
{
    auto unit = staff(u"Barista", Point2(5, 5));
    cMoveActionItemPtr action = cGameController::createMoveAction(true, unit, row(5, 8, 5), 5, {});
    runToEnd(action);
    // The character turns over the following frames: the walk sets where to.
    const Float facing = unit->getDstAngle();
    // An end direction that nobody set reads as the zero vector.
    EXPECT_EQ(action->getEndDirection(), Vector2());

    cMoveActionItemPtr turned =
        cGameController::createMoveAction(false, unit, row(8, 10, 5), 5, {});
    // Set between creation and start, which is why the action is created unstarted. Both walks run
    // along x, so a direction along y must give another angle than the first walk left.
    turned->setEndDirection(Vector2(0.0f, 1.0f));
    turned->start();
    runToEnd(turned);
    EXPECT_NE(unit->getDstAngle(), facing);
}

TEST_F(MoveAction, UpdateAfterTheEndRunsTheEndAgain)
{
    auto unit = staff(u"Barista", Point2(5, 5));
    sHeard heard;
    cMoveActionItemPtr action = cGameController::createMoveAction(false, unit, row(5, 7, 5), 5, {});
    heard.listen(action);
    unit->setActionItem(action);
    action->start();
    runToEnd(action);
    // The unit is moved away so that the next update has something to undo. A finished action that
    // is still updated places its unit on the last path cell again, overriding any placement made
    // since.
    unit->setDstPosition(center(Point2(1, 1)));
    action->Update();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"finished", "finished"}));
    EXPECT_EQ(unit->getPosition(), center(Point2(7, 5)));
}

}  // namespace
