// A client taking its place on the demo level (seated_client_world.h): the
// walk to the cash desk "Bar" (one place to stand) or to a table, what it
// does once there, a table taken while the client walks, the order paper's
// place, and reserving and reaching a point of a unit.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "level/game_config.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "seated_client_world.h"
#include "units/unit_state.h"

using namespace ClientTest;

namespace
{

using ClientSeating = SeatedClientWorld;

// The cash desk has a single place; a client walking there does not take it
// before it arrives, stands on it and offers its order at once.
TEST_F(ClientSeating, AtTheCashDeskTheClientStandsAndBeckonsAtOnce)
{
    const cGameUnitPtr bar = unit(u"Bar");
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->getAccessPoints().size(), 1u);
    cTestClientPtr client = newClient(u"Client", Point2(24, 20));
    client->setBoundUnit(bar);
    client->taskStartMoveToTable();
    EXPECT_EQ(client->getResumeStep(), &cClientUnit::taskStartMoveToTable);
    ASSERT_EQ(client->getCurrentStep(), &cClientUnit::taskMoveToTable);
    EXPECT_EQ(bar->getAccessPoint(0).client_state, cAccessPoint::AP_FREE)
        << "nothing reserved while walking";

    walk(*client);
    EXPECT_FALSE(client->getActionItem());
    EXPECT_EQ(client->getHolder(), bar);
    EXPECT_EQ(client->getTableUnit(), bar);
    EXPECT_EQ(client->getIndexAp(), 0);
    EXPECT_EQ(bar->getAccessPoint(0).client_state, cAccessPoint::AP_REACHED);
    const cAccessPoint& point = bar->getAccessPoint(0);
    EXPECT_EQ(client->getMapPosition(), bar->getPosition() + point.seat_offset) << "on the seat";

    EXPECT_EQ(client->getState(), US_BECKON) << "standing; no sit-down";
    EXPECT_TRUE(client->hasHotSpot());
    EXPECT_EQ(client->getHotSpotType(), HST_MakeOrder);
    EXPECT_EQ(client->getHotSpotCondition(), HSC_CashDesk);
    EXPECT_FALSE(client->getMood().isStopped());
    EXPECT_EQ(client->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
    EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::endWaitOrderIdle);
    EXPECT_EQ(client->getResumeStep(), &cClientUnit::endWaitOrderIdle);
}

// At a table the client sits down, is seated, then beckons as its table
// allows; at the bar counter it is drawn a little in front.
TEST_F(ClientSeating, AtATableTheClientSitsDownThenOffersItsOrder)
{
    struct sRow
    {
        const char16_t* table;
        Point2 from;
        eHotSpotCondition condition;
        eUnitState beckon;
        Float deep_added;
    };
    const Float bar_offset = getGameConfig().client_bar_deep_offset;
    ASSERT_GT(bar_offset, 0.0f) << "the game's own value";
    const sRow rows[] = {
        {u"Table1", Point2(24, 26), HSC_Table, US_BECKON_AT_TABLE, 0.0f},
        {u"Mebel_bar_table_for_2", Point2(36, 16), HSC_BarCounter, US_BECKON_AT_TABLE, bar_offset},
        {u"WaiterTable", Point2(30, 16), HSC_WaiterTable, US_IDLE, 0.0f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(WString(row.table).toString());
        const cGameUnitPtr table = unit(row.table);
        ASSERT_TRUE(table);
        cTestClientPtr client = newClient(u"Client", row.from);
        client->setBoundUnit(table);
        client->setAfterSitDownStep(&cClientUnit::MOHS_doCreateMakeOrderHS);
        client->taskStartMoveToTable();
        walk(*client);

        ASSERT_EQ(client->getTableUnit(), table);
        const Int index = client->getIndexAp();
        ASSERT_NE(index, -1);
        EXPECT_EQ(client->getMapPosition(),
                  table->getPosition() + table->getAccessPoint(index).seat_offset);
        EXPECT_EQ(client->getState(), US_SIT_DOWN_AT_TABLE);
        EXPECT_EQ(client->getHotSpotCondition(), row.condition);
        EXPECT_FALSE(client->hasHotSpot()) << "not before it is seated";
        EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::taskEndSitDownAtTable);
        EXPECT_EQ(client->getResumeStep(), &cClientUnit::taskEndSitDownAtTable);

        const Float deep_before = client->getDeep();
        endAnimation(*client);
        EXPECT_EQ(client->getPrevState(), US_IDLE_AT_TABLE) << "seated first";
        EXPECT_EQ(client->getState(), row.beckon);
        EXPECT_FLOAT_EQ(client->getDeep(), deep_before + row.deep_added);
        EXPECT_EQ(client->getAfterSitDownStep(), nullptr) << "taken out of its slot";
        EXPECT_TRUE(client->hasHotSpot());
        EXPECT_EQ(client->getHotSpotType(), HST_MakeOrder);
        EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::endWaitOrderIdle);
        leaveEveryTable(client);
    }
}

// Without a step to run once seated, the client stays seated and idle.
TEST_F(ClientSeating, ASeatedClientWithoutAnAfterSitDownStepStaysSeated)
{
    const cGameUnitPtr table = unit(u"Table1");
    cTestClientPtr client = newClient(u"Client", Point2(24, 26));
    seat(client, table, 0);
    client->startSitDownAtTable();
    EXPECT_EQ(client->getState(), US_SIT_DOWN_AT_TABLE);
    endAnimation(*client);
    EXPECT_EQ(client->getState(), US_IDLE_AT_TABLE);
    EXPECT_EQ(client->getCurrentStep(), nullptr);
    EXPECT_FALSE(client->hasHotSpot());
}

// A table taken by another client while this one walks: the walk ends in the
// frame in which the table stops being free, or in which the rival takes the
// very seat the walk leads to (the bar counter, shared seat by seat, stays
// free meanwhile); the client neither sits nor offers its order, and chooses
// again after an idle animation. The rival taking the bar counter's other
// seat leaves the walk going: the client sits on its own seat.
TEST_F(ClientSeating, ATableTakenDuringTheWalkSendsTheClientToChooseAgain)
{
    struct sRow
    {
        const char* what;
        const char16_t* table;
        Bool rival_takes_the_chosen_seat;
    };
    const sRow rows[] = {
        {"the one seat of the waiters' table", u"WaiterTable", true},
        {"a seat of a table for two, taken whole", u"Table1", true},
        {"the seat chosen at the bar table", u"Mebel_bar_table_for_2", true},
        {"the other seat of the bar table", u"Mebel_bar_table_for_2", false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cGameUnitPtr table = unit(row.table);
        cTestClientPtr client = newClient(u"Client", Point2(10, 30));
        cTestClientPtr rival = newClient(u"Rival", Point2(40, 12));
        client->setBoundUnit(table);
        client->setAfterSitDownStep(&cClientUnit::MOHS_doCreateMakeOrderHS);
        client->taskStartMoveToTable();
        const cMoveToUnitActionPtr action =
            boost::dynamic_pointer_cast<cMoveToUnitAction>(client->getActionItem());
        ASSERT_TRUE(action);
        sHeard heard;
        heard.listen(action);
        for (Int i = 0; i < 10; ++i)
            runStep(*client);
        ASSERT_EQ(client->getCurrentStep(), &cClientUnit::taskMoveToTable);
        const Vector2 before = client->getPosition();
        const Int chosen = action->getChosenAccessPoint();
        const Int taken = row.rival_takes_the_chosen_seat ? chosen : 1 - chosen;
        table->assingAccessPoint(rival, taken);

        runStep(*client);
        if (!row.rival_takes_the_chosen_seat)
        {
            EXPECT_TRUE(heard.events.empty()) << "its own seat is still free";
            walk(*client);
            EXPECT_EQ(heard.events, std::vector<std::string>{"finished"});
            EXPECT_EQ(client->getTableUnit(), table);
            EXPECT_EQ(client->getIndexAp(), chosen);
            EXPECT_EQ(client->getState(), US_SIT_DOWN_AT_TABLE);
            EXPECT_EQ(table->getAccessPoint(taken).client, rival);
            leaveEveryTable(client);
            leaveEveryTable(rival);
            continue;
        }
        EXPECT_EQ(heard.events, std::vector<std::string>{"cancelled"}) << "in that frame";
        EXPECT_EQ(client->getPosition(), before) << "not one more step";
        EXPECT_FALSE(client->getActionItem());
        EXPECT_FALSE(client->getHolder());
        EXPECT_FALSE(client->getTableUnit());
        EXPECT_NE(client->getState(), US_SIT_DOWN_AT_TABLE);
        EXPECT_FALSE(client->hasHotSpot());
        EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::goToTable)
            << "one idle animation, then a new choice";
        EXPECT_EQ(table->getAccessPoint(chosen).client, rival);
        leaveEveryTable(rival);
    }
}

// The order paper lies on the first seat's own place of the sofa (its
// fourth), everywhere else on the drink's place.
TEST_F(ClientSeating, TheOrderPaperGoesToTheSofasFourthPlaceOnItsFirstSeat)
{
    struct sRow
    {
        const char16_t* table;
        Int index;
        std::size_t place;
        const char16_t* paper;
    };
    const sRow rows[] = {
        {u"Mebel_sofa", 0, 3, u"PaperA"},
        {u"Mebel_sofa", 1, 0, u"PaperB"},
        {u"Table1", 0, 0, u"PaperC"},
        {u"Bar", 0, 0, u"PaperD"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << WString(row.table).toString() << " " << row.index);
        const cGameUnitPtr table = unit(row.table);
        ASSERT_TRUE(table);
        cTestClientPtr client = newClient(u"Client", Point2(10, 30));
        seat(client, table, row.index);
        cOrderPtr order(new cOrder(client));
        order->createOrderUnit(row.paper);
        client->setClientOrder(order);
        const cOrderUnitPtr paper = order->getOrderUnit();
        ASSERT_TRUE(paper);

        client->placeOrderUnit();
        const sCupPlace& place = table->getAccessPoint(row.index).cups.at(row.place);
        EXPECT_EQ(paper->getPosition(), table->getPosition() + place.offset);
        EXPECT_FLOAT_EQ(paper->getDeep(), table->getDeep() + place.deep_offset);

        // Giving the order up takes the paper off the level.
        const WString paper_id = paper->getName();
        client->deleteOrder();
        EXPECT_FALSE(level().getUnitById(paper_id));
        leaveEveryTable(client);
    }
}

// Reserving a point: a free one is reserved for the client; a unit with none
// free reserves nothing and the index stays -1; reaching the point parks the
// client inside the unit.
TEST_F(ClientSeating, LockPointReservesAFreePointOrNothing)
{
    const cGameUnitPtr bar = unit(u"Bar");
    cTestClientPtr first = newClient(u"First", Point2(20, 20));
    cTestClientPtr second = newClient(u"Second", Point2(22, 20));

    first->lockPoint(bar);
    EXPECT_EQ(first->getIndexAp(), 0);
    EXPECT_EQ(bar->getAccessPoint(0).client, first);
    EXPECT_EQ(bar->getAccessPoint(0).client_state, cAccessPoint::AP_ASSIGNED);

    second->setIndexAp(5);
    second->lockPoint(bar);
    EXPECT_EQ(second->getIndexAp(), -1);
    EXPECT_EQ(bar->getAccessPoint(0).client, first) << "the full unit keeps its holder";
    EXPECT_EQ(bar->getAccessPoint(0).client_state, cAccessPoint::AP_ASSIGNED);
    EXPECT_EQ(bar->getAccessPoint(0).index, 0);

    first->park(bar);
    EXPECT_EQ(bar->getAccessPoint(0).client_state, cAccessPoint::AP_REACHED);
    EXPECT_EQ(first->getHolder(), bar);
}

// A point of another class than the seat neither moves nor turns the client.
TEST_F(ClientSeating, OnlyASeatPointPlacesTheClient)
{
    const cGameUnitPtr table = unit(u"Table2");
    // The second seat faces left: a client placed there turns round.
    cTestClientPtr client = newClient(u"Client", Point2(20, 30));
    seat(client, table, 1);
    const cAccessPoint& point = table->getAccessPoint(1);
    ASSERT_EQ(point.seat_look, Vector2(-1.0f, 0.0f));
    const Float faced_before = client->getDstAngle();
    client->placeAtSeatPoint();
    EXPECT_EQ(client->getMapPosition(), table->getPosition() + point.seat_offset);
    EXPECT_NE(client->getDstAngle(), faced_before);
    leaveEveryTable(client);

    cTestClientPtr other = newClient(u"Other", Point2(20, 30));
    seat(other, table, 1);
    table->getAccessPoint(1).ap_class = 2;
    const Vector2 stands = other->getMapPosition();
    const Float faces = other->getDstAngle();
    other->placeAtSeatPoint();
    EXPECT_EQ(other->getMapPosition(), stands);
    EXPECT_EQ(other->getDstAngle(), faces);
    table->getAccessPoint(1).ap_class = 0;
}

// Two clients sent to the bar counter at once, both nearest to its first
// seat: the one that arrives there first sits on it; the other stops where
// it is once the seat is taken, off the seated one's spot, and sent again
// sits on the second seat. They never share a seat nor a spot, and each sits
// where its own seat is.
TEST_F(ClientSeating, TwoClientsSentToTheBarCounterSitOnItsTwoSeats)
{
    const cGameUnitPtr counter = unit(u"Mebel_bar_table_for_2");
    ASSERT_TRUE(counter);
    ASSERT_EQ(counter->getAccessPoints().size(), 2u);
    cTestClientPtr first = newClient(u"First", Point2(30, 16));
    cTestClientPtr second = newClient(u"Second", Point2(29, 18));
    for (const cTestClientPtr& client : {first, second})
    {
        client->setBoundUnit(counter);
        client->setAfterSitDownStep(&cClientUnit::MOHS_doCreateMakeOrderHS);
        client->taskStartMoveToTable();
    }
    // Their walks run frame by frame side by side.
    for (Int frame = 0; frame < 3000; ++frame)
    {
        Bool walking = false;
        for (const cTestClientPtr& client : {first, second})
            if (client->getCurrentStep() == &cClientUnit::taskMoveToTable)
            {
                runStep(*client);
                walking = true;
            }
        if (!walking)
            break;
    }
    // The one turned away from a taken seat stands off the seated one's spot.
    EXPECT_NE(level().posOnMapToCell(first->getMapPosition()),
              level().posOnMapToCell(second->getMapPosition()));
    for (const cTestClientPtr& client : {first, second})
        if (client->getTableUnit() != counter)
        {
            // Turned away from a taken seat: sent again, it takes the free one.
            ASSERT_FALSE(client->getHolder());
            client->setBoundUnit(counter);
            client->setAfterSitDownStep(&cClientUnit::MOHS_doCreateMakeOrderHS);
            client->taskStartMoveToTable();
            walk(*client);
        }

    std::set<Int> seats;
    std::set<std::pair<Int, Int>> cells;
    for (const cTestClientPtr& client : {first, second})
    {
        SCOPED_TRACE(client->getName().toString());
        ASSERT_EQ(client->getTableUnit(), counter);
        ASSERT_EQ(client->getHolder(), counter);
        const Int index = client->getIndexAp();
        ASSERT_TRUE(index == 0 || index == 1) << index;
        EXPECT_EQ(counter->getAccessPoint(index).client, client);
        EXPECT_EQ(counter->getAccessPointWithClient(client), index);
        EXPECT_EQ(client->getMapPosition(),
                  counter->getPosition() + counter->getAccessPoint(index).seat_offset);
        seats.insert(index);
        const Point2 cell = level().posOnMapToCell(client->getMapPosition());
        cells.insert({cell.x, cell.y});
    }
    EXPECT_EQ(seats.size(), 2u) << "one seat each";
    EXPECT_EQ(cells.size(), 2u) << "one spot each";
    EXPECT_NE(first->getMapPosition(), second->getMapPosition());
}

}  // namespace
