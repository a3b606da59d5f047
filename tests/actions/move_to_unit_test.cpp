// Walks to a unit: the route each pair of categories takes, its booking and
// refusal, and the end of the walk: the booking completed, the facing. The
// targets' places are typed by hand (tests/fixtures/controllers/
// walk_targets.xml); the walks to the demo level's own table, a client's
// seat taken on arrival and a table with no free side among them, are in
// walk_to_table_test.cpp.

#include "orders/order_unit.h"
#include "support/test_paths.h"
#include "units/static_kinds.h"
#include "walk_world.h"

using namespace WalkTest;

namespace
{

// Fixture for walks to a unit on the hand-made floor. A test makes its goal with target(), which
// gives it access points from the XML fixture, then walks someone there with send(). The walk's
// choice of point, its booking and its end direction can be read as soon as send() returns, since
// starting settles them.
class MoveToUnit : public WalkWorld
{
protected:
    // The base sets up the world first. The fixture is then written into that world's data under
    // the name target() later asks document() for, so the two names must stay the same.
    void beforeStart() override
    {
        WalkWorld::beforeStart();
        world.writeData(
            "Fixtures/walk_targets.xml",
            UnitBaseTest::readFileBytes(TestSupport::fixtures() + "/controllers/walk_targets.xml"));
    }

    // A unit of the type with the places of one element of the fixture.
    cGameUnitPtr target(const char16_t* _name, const char16_t* _type, const char* _places,
                        const Point2& _cell)
    {
        cGameUnitPtr unit = make(_name, _type);
        iXML* places = nullptr;
        // An EXPECT, since GoogleTest's ASSERT macros return without a value and so cannot stand
        // in a function that returns the unit.
        EXPECT_TRUE(document("Fixtures/walk_targets.xml")->get(_places, places)) << _places;
        unit->loadXML(places);
        unit->setDstPosition(center(_cell));
        return unit;
    }

    // Makes the action without starting it, attaches the listener, then starts it. The order
    // matters: a refusal raises "cancelled" inside start(), and a listener attached later would
    // miss it. With _point left at -1 the action picks the access point itself; 0 or above asks
    // for that one.
    cMoveToUnitActionPtr send(const cGameUnitPtr& _who, const cGameUnitPtr& _to, sHeard& _heard,
                              Int _point = -1, eUnitState _state = US_MOVE)
    {
        cMoveToUnitActionPtr action =
            cGameController::moveToUnit(false, _who, _to, _state, _point, true);
        _heard.listen(action);
        action->start();
        return action;
    }

    using Events = std::vector<std::string>;
};

TEST_F(MoveToUnit, AStaffMemberFindsNoPlaceAndIsRefusedWithinStart)
{
    struct sRow
    {
        const char* name;
        const char16_t* type;
        const char* places;
        Bool busy;
    };
    // Two different reasons for a refusal: in the first row every point is already assigned to
    // someone else, in the second the points stay free and the type of the unit alone leaves the
    // walker without a route.
    const sRow rows[] = {
        {"device, first point held", u"EspressoMachine", "One", true},
        {"a unit no route leads to", u"chair", "One", false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        cGameUnitPtr unit = target(u"Target", row.type, row.places, Point2(20, 20));
        auto other = staff(u"Other", Point2(1, 1));
        if (row.busy)
            for (cAccessPoint& point : unit->getAccessPoints())
            {
                point.staff_state = cAccessPoint::AP_ASSIGNED;
                point.staff = other;
            }
        auto walker = staff(u"Walker", Point2(5, 5));
        sHeard heard;
        cMoveToUnitActionPtr action = send(walker, unit, heard);
        // No Update() has run yet, so the event can only have come from within start().
        EXPECT_EQ(heard.events, Events{"cancelled"});
        EXPECT_FALSE(action->isActive());
        EXPECT_TRUE(action->isCancelled());
        EXPECT_FALSE(action->hasDestinationAccessPoint());
        EXPECT_EQ(walker->getHolder(), nullptr) << "nothing booked";
        for (cAccessPoint& point : unit->getAccessPoints())
            point.reset();
    }
}

TEST_F(MoveToUnit, ASearchThatFindsNoPathNamesTheRouteAndBothUnits)
{
    cGameUnitPtr table = target(u"Table_A", u"Mebel_table_for_2", "Table", Point2(10, 12));
    // Wall the given place's client cell (10, 14) in.
    for (Int dx = -1; dx <= 1; ++dx)
        for (Int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                block(Point2(10 + dx, 14 + dy));
    // The eight cells around the goal are blocked above, and here the goal itself, so neither it
    // nor a neighbour can serve as the end of a path.
    block(Point2(10, 14));
    auto unit = client(u"Visitor", Point2(5, 5));
    sHeard heard;
    // Point 1 is asked for by number, so the walk cannot turn to the table's other place, which is
    // still open. The action is started by hand because the error has to be caught around start().
    cMoveToUnitActionPtr action = cGameController::moveToUnit(false, unit, table, US_MOVE, 1, true);
    try
    {
        action->start();
        FAIL() << "no error";
    }
    catch (const cString<char>& _error)
    {
        EXPECT_NE(std::string(_error.c_str())
                      .find("cMoveToUnitAction::startClientTo(): path from 'Visitor' to "
                            "'Table_A' was not found"),
                  std::string::npos)
            << _error.c_str();
    }
    // The failed search must not leave the client booked at the table.
    EXPECT_EQ(unit->getHolder(), nullptr);
}

TEST_F(MoveToUnit, AnOrderUnitsPointDependsOnTheWaiterAndThePointCount)
{
    // The role goes by the staff member's id.
    struct sRow
    {
        const char* places;
        const char16_t* id;
        Int point;
    };
    // Only a waiter at a paper with exactly two points goes to point 1. A barista at the same
    // paper, or a waiter at one with one or three points, goes to point 0.
    const sRow rows[] = {
        {"Two", u"WaiterMan", 1},
        {"Two", u"WaiterWoman", 1},
        {"Two", u"BaristaMan", 0},
        {"One", u"WaiterMan", 0},
        {"Three", u"WaiterWoman", 0},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.places) + " " + WString(row.id).toString().c_str());
        cGameUnitPtr paper = target(u"Order", u"OrderUnit", row.places, Point2(31, 3));
        // The first name and the unit class are the same in each row, the barista's included, so
        // the id is what makes the difference.
        auto unit = walker<cStaffUnit>(u"WaiterMan", row.id, Point2(25, 20), kUnitClassWaiter);
        sHeard heard;
        cMoveToUnitActionPtr action = send(unit, paper, heard);
        EXPECT_EQ(action->getChosenAccessPoint(), row.point);
        EXPECT_EQ(action->getPath()->back(), paper->getAccessPoint(row.point).staff_cell);
        EXPECT_EQ(unit->getHolder(), paper) << "booked at the start";
        runToEnd(action);
        EXPECT_EQ(paper->getAccessPoint(row.point).staff_state, cAccessPoint::AP_REACHED);
        action->cancel();
    }
}

TEST_F(MoveToUnit, TheBarTableForTwoSkipsPlacesWithACup)
{
    cGameUnitPtr table = target(u"Mebel_bar_table_for_2", u"Mebel_table_for_2", "Table", Point2(8, 12));
    auto cup = make(u"Cup", u"CoffeeEspresso");
    // The client stands next to the first place: without the cup it would
    // be the nearer one.
    table->getAccessPoint(0).cups.front().cup = cup;
    auto unit = client(u"Client", Point2(9, 10));
    sHeard heard;
    cMoveToUnitActionPtr action = send(unit, table, heard);
    EXPECT_EQ(action->getChosenAccessPoint(), 1);

    // Any other table takes the nearer place, cup or not.
    cGameUnitPtr other = target(u"Table", u"Mebel_table_for_2", "Table", Point2(8, 12));
    other->getAccessPoint(0).cups.front().cup = cup;
    auto second = client(u"Second", Point2(9, 10));
    sHeard heard2;
    EXPECT_EQ(send(second, other, heard2)->getChosenAccessPoint(), 0);
    table->getAccessPoint(0).cups.front().cup.reset();
    other->getAccessPoint(0).cups.front().cup.reset();
}

TEST_F(MoveToUnit, TheCleanerStopsShortOfTheGarbageOrOnTheRingCellItBooked)
{
    floor.setCleanerToGarbageOffset(2);
    struct sRow
    {
        Point2 from;
        Int cells;  // of the walk; 0: the ring
    };
    // The garbage lies at (14, 20). From (10, 20) the path has 5 cells, and dropping the last 2
    // leaves 10, 11 and 12, so the walk ends on (12, 20). From (13, 20) the path has only 2 cells
    // and nothing would be left, so a cell on the ring around the garbage is taken instead.
    const sRow rows[] = {{{10, 20}, 3}, {{13, 20}, 0}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.from.x);
        cGameUnitPtr garbage = make(u"Garbage", u"Garbage");
        garbage->setDstPosition(center(Point2(14, 20)));
        auto unit = staff(u"Cleaner", row.from);
        sHeard heard;
        cMoveToUnitActionPtr action = send(unit, garbage, heard);
        // The garbage was given no places from the fixture, yet once the walk has started it has
        // one access point, whose staff cell is where the walk will end.
        ASSERT_EQ(garbage->getAccessPoints().size(), 1u);
        const Point2 booked = garbage->getAccessPoint(0).staff_cell;
        EXPECT_EQ(action->getPath()->back(), booked) << "the walk ends where it booked";
        if (row.cells > 0)
        {
            EXPECT_EQ(Int(action->getPath()->size()), row.cells) << "5 cells less 2";
            EXPECT_EQ(booked, Point2(12, 20));
        }
        else
        {
            // The ring is a square: the larger of the two offsets counts, so (12, 21) with offsets
            // 2 and 1 is on it.
            const Int ring = std::max(std::abs(booked.x - 14), std::abs(booked.y - 20));
            EXPECT_EQ(ring, 2);
        }
        EXPECT_EQ(garbage->getAccessPoint(0).staff, unit);
        runToEnd(action);
        EXPECT_EQ(unit->getPosition(), center(booked));
        EXPECT_EQ(garbage->getAccessPoint(0).staff_state, cAccessPoint::AP_REACHED);
        EXPECT_EQ(heard.events, Events{"finished"});
        action->cancel();
    }
}

TEST_F(MoveToUnit, ACleanerWithNoFreeRingCellIsRefused)
{
    floor.setCleanerToGarbageOffset(2);
    // Blocks the 16 cells whose larger offset from the garbage is exactly 2. The cleaner stands
    // inside the ring at (14, 21), too near to stop short on the path, so it needs a ring cell and
    // finds none. Unlike the walled-in table place, this ends in a refusal and not in an error.
    for (Int x = 10; x <= 18; ++x)
        for (Int y = 16; y <= 24; ++y)
            if (std::max(std::abs(x - 14), std::abs(y - 20)) == 2)
                block(Point2(x, y));
    cGameUnitPtr garbage = make(u"Garbage", u"Garbage");
    garbage->setDstPosition(center(Point2(14, 20)));
    auto unit = staff(u"Cleaner", Point2(14, 21));
    sHeard heard;
    cMoveToUnitActionPtr action = send(unit, garbage, heard);
    EXPECT_EQ(heard.events, Events{"cancelled"});
    EXPECT_EQ(unit->getHolder(), nullptr);
}

TEST_F(MoveToUnit, TheEndFacingFollowsTheRoute)
{
    const Vector2 larder(-0.5f, 0.8660254f);
    cGameUnitPtr walls = target(u"Walls", u"walls", "Two", Point2(31, 3));
    struct sLarderRow
    {
        Int point;
        eUnitState state;
        Bool faces;
    };
    // Point 1 with US_WALK_BOX is the one pair without an end direction; the other rows change
    // either the point or the state to show that both are needed.
    const sLarderRow larder_rows[] = {
        {0, US_MOVE, true}, {1, US_WALK_BOX, false}, {1, US_MOVE, true}, {0, US_WALK_BOX, true}};
    for (const sLarderRow& row : larder_rows)
    {
        SCOPED_TRACE(std::to_string(row.point) + " " + std::to_string(row.state));
        auto unit = staff(u"Staff", Point2(25, 20));
        sHeard heard;
        cMoveToUnitActionPtr action = send(unit, walls, heard, row.point, row.state);
        EXPECT_EQ(unit->getHolder(), nullptr) << "the larder books nothing";
        const Vector2 facing = action->getEndDirection();
        if (row.faces)
        {
            EXPECT_NEAR(facing.x, larder.x, 1e-6f);
            EXPECT_NEAR(facing.y, larder.y, 1e-6f);
        }
        else
            EXPECT_EQ(facing, Vector2());
        action->destroy();
    }

    // An order paper at (100, 100) reached from (100, 200): it faces the
    // paper 55 pixels below the unit's place.
    cGameUnitPtr paper = target(u"Order", u"OrderUnit", "One", Point2(31, 3));
    paper->setDstPosition(Vector2(100.0f, 100.0f));
    paper->setState(US_IDLE);
    auto waiter = staff(u"Waiter", Point2(25, 20));
    sHeard heard;
    cMoveToUnitActionPtr to_paper = send(waiter, paper, heard);
    // The waiter is moved by hand before the end direction is first asked for, because the first
    // answer is the one kept. The target is (100, 100 + 55), so from (100, 200) the direction is
    // (0, 155 - 200) = (0, -45).
    waiter->setDstPosition(Vector2(100.0f, 200.0f));
    EXPECT_EQ(to_paper->getEndDirection(), Vector2(0.0f, -45.0f));
    // Computed anew from (0, 0) the direction would be (100, 155); the old value shows that it is
    // not.
    waiter->setDstPosition(Vector2(0.0f, 0.0f));
    EXPECT_EQ(to_paper->getEndDirection(), Vector2(0.0f, -45.0f)) << "kept once computed";
    to_paper->cancel();

    // A seat of Class 0 faces its SeatLook; Class 1 keeps the facing.
    cGameUnitPtr table = target(u"Table", u"Mebel_table_for_2", "Table", Point2(8, 12));
    for (const Int place : {0, 1})
    {
        SCOPED_TRACE(place);
        auto unit = client(u"Client", Point2(5, 5));
        sHeard seat_heard;
        cMoveToUnitActionPtr action = send(unit, table, seat_heard, place);
        // A zero vector means no end direction: the unit keeps the facing its last step gave it.
        EXPECT_EQ(action->getEndDirection(), place == 0 ? Vector2(0.0f, 1.0f) : Vector2());
        action->destroy();
    }
}

TEST_F(MoveToUnit, CancellingAWalkReleasesTheBooking)
{
    cGameUnitPtr machine = target(u"Machine", u"EspressoMachine", "One", Point2(20, 4));
    auto unit = staff(u"Barista", Point2(5, 20));
    sHeard heard;
    cMoveToUnitActionPtr action = send(unit, machine, heard);
    ASSERT_EQ(machine->getAccessPoint(0).staff, unit);
    EXPECT_EQ(machine->getAccessPoint(0).staff_state, cAccessPoint::AP_ASSIGNED);
    // Twenty frames take the barista part of the way, so the cancel comes while the point is
    // assigned but not yet reached.
    for (Int i = 0; i < 20; ++i)
        action->Update();
    action->cancel();
    EXPECT_EQ(heard.events, Events{"cancelled"});
    // A booking is recorded on both sides, as state and staff on the point and as holder on the
    // unit. Cancelling has to clear them all, and the reserved floor cells too, or the machine
    // would stay taken by someone who is not coming.
    EXPECT_EQ(machine->getAccessPoint(0).staff_state, cAccessPoint::AP_FREE);
    EXPECT_EQ(machine->getAccessPoint(0).staff, nullptr);
    EXPECT_EQ(unit->getHolder(), nullptr);
    EXPECT_EQ(heldBy(unit), 0);
}

}  // namespace
