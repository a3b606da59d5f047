// Walks to the demo level's first table ("Table1": seats with client cells
// (28,23) and (31,23), staff cells (29,24) and (30,24), the table itself on
// (29,22) and (30,22)) on the demo level's floor: a client coming in from
// the street door takes the nearer seat or loses it, and a table with no
// free side refuses whoever is sent to it.

#include "demo_floor_world.h"

using namespace WalkTest;

namespace
{

class WalkToTable : public DemoFloorWorld
{
protected:
    void SetUp() override
    {
        DemoFloorWorld::SetUp();
        if (HasFatalFailure())
            return;
        table = level().getUnitById(u"Table1");
        ASSERT_TRUE(table);
        ASSERT_EQ(table->getAccessPoints().size(), 2u);
    }
    void TearDown() override
    {
        if (table)
            freeEverySide();
        table.reset();
        DemoFloorWorld::TearDown();
    }

    // Both sides of every place free again; the places keep their index
    // (cAccessPoint::reset would clear it on the level's own table).
    void freeEverySide()
    {
        for (cAccessPoint& point : table->getAccessPoints())
        {
            point.client_state = cAccessPoint::AP_FREE;
            point.client.reset();
            point.staff_state = cAccessPoint::AP_FREE;
            point.staff.reset();
        }
    }

    cMoveToUnitActionPtr send(const cGameUnitPtr& _who, sHeard& _heard)
    {
        cMoveToUnitActionPtr action =
            cGameController::moveToUnit(false, _who, table, US_MOVE, -1, true);
        _heard.listen(action);
        action->start();
        return action;
    }

    using Events = std::vector<std::string>;
    cGameUnitPtr table;
};

TEST_F(WalkToTable, AClientFromTheDoorSitsAtTheNearerSeatOrLosesItOnArrival)
{
    for (const Bool taken : {false, true})
    {
        SCOPED_TRACE(taken);
        // Just inside the street door.
        auto unit = client(u"Client", Point2(47, 30));
        sHeard heard;
        cMoveToUnitActionPtr action = send(unit, heard);
        ASSERT_EQ(action->getChosenAccessPoint(), 1) << "the seat on the door's side";
        EXPECT_EQ(action->getPath()->back(), Point2(31, 23));
        EXPECT_EQ(unit->getHolder(), nullptr) << "nothing booked at the start";
        auto rival = client(u"Rival", Point2(40, 12));
        if (taken)
            table->assingAccessPoint(rival, 1);
        runToEnd(action);
        const cAccessPoint& point = table->getAccessPoint(1);
        if (taken)
        {
            EXPECT_EQ(heard.events, (Events{"cancelled", "finished"}));
            EXPECT_EQ(unit->getHolder(), nullptr);
            EXPECT_EQ(point.client, rival);
        }
        else
        {
            EXPECT_EQ(heard.events, Events{"finished"});
            EXPECT_EQ(unit->getHolder(), table) << "inside the table";
            EXPECT_EQ(point.client, unit);
            EXPECT_EQ(point.client_state, cAccessPoint::AP_REACHED);
        }
        EXPECT_EQ(unit->getState(), US_IDLE);
        EXPECT_EQ(unit->getPosition(), center(Point2(31, 23)));
        EXPECT_EQ(heldBy(unit), 0);
        freeEverySide();
        table->removeInsideUnit(unit);
    }
}

TEST_F(WalkToTable, ATableWithNoFreeSideRefusesWhoeverIsSent)
{
    struct sRow
    {
        const char* name;
        Bool client;
        Events events;
    };
    const sRow rows[] = {
        // A staff member is refused within start: started, then cancelled.
        {"staff, every staff side busy", false, {"cancelled"}},
        // A client is told its walk is over as well.
        {"client, every seat taken", true, {"cancelled", "finished"}},
    };
    for (const sRow& row_case : rows)
    {
        SCOPED_TRACE(row_case.name);
        auto other = row_case.client ? cGameUnitPtr(client(u"Seated", Point2(20, 30)))
                                     : cGameUnitPtr(staff(u"Busy", Point2(20, 30)));
        for (cAccessPoint& point : table->getAccessPoints())
        {
            if (row_case.client)
            {
                point.client_state = cAccessPoint::AP_REACHED;
                point.client = other;
            }
            else
            {
                point.staff_state = cAccessPoint::AP_ASSIGNED;
                point.staff = other;
            }
        }
        cGameUnitPtr unit = row_case.client ? cGameUnitPtr(client(u"Client", Point2(40, 26)))
                                            : cGameUnitPtr(staff(u"Walker", Point2(12, 16)));
        sHeard heard;
        cMoveToUnitActionPtr action = send(unit, heard);
        EXPECT_EQ(heard.events, row_case.events);
        EXPECT_FALSE(action->isActive());
        EXPECT_TRUE(action->isCancelled());
        EXPECT_FALSE(action->hasDestinationAccessPoint());
        EXPECT_EQ(unit->getHolder(), nullptr) << "nothing booked";
        EXPECT_EQ(unit->getPosition(), center(row_case.client ? Point2(40, 26) : Point2(12, 16)))
            << "nobody moved";
        EXPECT_EQ(heldBy(unit), 0);
        freeEverySide();
    }
}

}  // namespace
