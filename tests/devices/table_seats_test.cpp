// Tables of the demo level (table_world.h): who may sit down, what is waste
// and how staff and the player clear it, the player's clicks and the glow,
// the seats counted, and the list of tables whose job is open.

#include "table_world.h"

#include <algorithm>

#include "level/game.h"

using namespace TableTest;

namespace
{

// Products come from product(), which records them in m_units, so TearDown takes them from their
// holder and terminates them even when a test ends with a full hand.
class TableSeats : public TableWorld
{
protected:
    cGameUnitPtr hand() { return player()->getHoldingProduct(); }
    Int holdType() { return player()->getHoldType(); }
    // A product in the hand, idle.
    cProductUnitPtr productInHand(const char16_t* _type = u"CoffeeEspresso")
    {
        cProductUnitPtr made = product(_type);
        player()->takeProduct(made);
        return made;
    }
};

// ---- free tables ----

TEST_F(TableSeats, ATableWithoutSeatsOrWasteIsFree)
{
    // The demo's order table has no places at all.
    const cTableUnitPtr bare = table(u"PlayerOrderTable");
    // Stops the test if the table has places, since the results below are meant for a table with
    // no seat to ask about.
    ASSERT_TRUE(bare->getAccessPointsTable().empty());
    EXPECT_TRUE(bare->isTableClean());
    EXPECT_TRUE(bare->isFreeForClient());
    // Yet no client is sent where there is no seat.
    std::vector<cTableUnitPtr> offered;
    // Counting rather than searching also shows that a table is offered once, not once for each of
    // its seats.
    level().findFreeTables(offered, true, true);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), bare), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), table(u"Table2")), 1);
    // Seat -1 ties the order unit to the table without a place, the only kind of waste a table
    // without seats can get from orderTrash.
    orderTrash(bare, -1);
    EXPECT_FALSE(bare->isFreeForClient()) << "its waste keeps clients away";
}

TEST_F(TableSeats, AnOrdinaryTableIsTakenWholeTheBarTableSeatBySeat)
{
    const cTableUnitPtr ordinary = table(u"Table1");
    EXPECT_TRUE(ordinary->isFreeForClient());
    // takeSeat only writes the client state and client of the access point. No client walks in, so
    // the answer must come from those fields.
    takeSeat(ordinary, 0);
    EXPECT_FALSE(ordinary->isFreeForClient()) << "one busy seat, one empty";

    const cTableUnitPtr bar_table = table(u"Mebel_bar_table_for_2");
    takeSeat(bar_table, 0);
    // The 1 here is a cup point on the table top, while the 0 in takeSeat is a seat. The two are
    // numbered separately.
    trashOn(bar_table, 1);
    ASSERT_TRUE(bar_table->hasGarbage());
    EXPECT_TRUE(bar_table->isFreeForClient()) << "the empty seat is free despite the trash";
    // The empty seat with a product on its cup place is not.
    bar_table->getAccessPoint(1).cups[2].cup = product(u"Cake");
    EXPECT_FALSE(bar_table->isFreeForClient());
    // Seat 0 is now free with nothing at it, so the table is free although seat 1 still has its
    // cake.
    takeSeat(bar_table, 0, false);
    EXPECT_TRUE(bar_table->isFreeForClient()) << "the other seat is free again";
    // The cake was written straight into the cup place, not through a table method, so it is taken
    // out the same way.
    bar_table->getAccessPoint(1).cups[2].cup.reset();
}

TEST_F(TableSeats, AProductAtASeatMakesTheTableUncleanOneOnTheTopDoesNot)
{
    const cTableUnitPtr ordinary = table(u"Table2");
    // on() fills a cup point of the table top, whereas the cake below goes into a cup place of a
    // seat. Only the second counts against a clean table.
    on(ordinary, 0, US_IDLE);
    EXPECT_TRUE(ordinary->isTableClean());
    EXPECT_TRUE(ordinary->isFreeForClient());
    ordinary->getAccessPoint(1).cups[1].cup = product(u"Cake");
    EXPECT_FALSE(ordinary->isTableClean());
    EXPECT_FALSE(ordinary->isFreeForClient());
    ordinary->getAccessPoint(1).cups[1].cup.reset();
}

// ---- waste ----

TEST_F(TableSeats, TrashCupsAreWasteAndOrderUnitsOnlyOnceTrash)
{
    const cTableUnitPtr place = table(u"Table1");
    const cProductUnitPtr cup = on(place, 0, US_IDLE);
    EXPECT_FALSE(place->hasGarbage()) << "an idle cup";
    cup->setState(US_TRASH);
    EXPECT_TRUE(place->hasGarbage()) << "a trash cup";
    EXPECT_EQ(place->getTrashUnit(), cup);
    // Idle again, so that the order unit is the only possible waste in the checks that follow.
    cup->setState(US_IDLE);

    // Made by hand because orderTrash() calls setOrderTrash() at once, and the test needs the unit
    // inside the table with the trash state but without the flag.
    auto order_unit = boost::dynamic_pointer_cast<cOrderUnit>(cGameUnit::createUnit(
        u"OrderUnit_9_2", m_config->getUnitTypeId(u"OrderUnit"), 0, Vector2(), -1));
    m_units.push_back(order_unit);
    place->addInsideUnits(order_unit);
    order_unit->setState(US_TRASH);
    EXPECT_FALSE(place->hasGarbage()) << "the order unit's state alone is not its trash flag";
    // Taken out first, so that setOrderTrash() starts with a unit the table does not hold yet.
    place->removeInsideUnit(order_unit);
    order_unit->setOrderTrash(place, -1);
    EXPECT_TRUE(place->hasGarbage());
}

TEST_F(TableSeats, EachClickClearsOnePieceAndTheLastTakesTheJob)
{
    // Both rounds use the same table, so each must end with no waste, no job and an empty hand.
    for (const Int first_hold : {cPlayerUnit::HOLD_NOTHING, cPlayerUnit::HOLD_GARBAGE})
    {
        SCOPED_TRACE(first_hold == cPlayerUnit::HOLD_NOTHING ? "empty hand" : "garbage in hand");
        const cTableUnitPtr place = table(u"Table1");
        if (first_hold == cPlayerUnit::HOLD_GARBAGE)
            player()->takeGarbage();
        // Point 2 is filled before point 0 to make the two orders differ: by arrival the cup on
        // point 2 goes first, by point number it would be the one on point 0.
        const cProductUnitPtr second = trashOn(place, 2);
        const cProductUnitPtr first = trashOn(place, 0);
        // The inside units' order decides, not the points'.
        ASSERT_EQ(place->getInsideUnits().front(), second);

        // The first click takes only the cup on point 2. The cup on point 0 is still trash, so the
        // job has to stay open.
        place->onClicked(player());
        EXPECT_EQ(second->getState(), US_HIDDEN);
        EXPECT_FALSE(inside(place, second));
        EXPECT_FALSE(cupOn(place, 2));
        EXPECT_EQ(first->getState(), US_TRASH);
        EXPECT_EQ(holdType(), cPlayerUnit::HOLD_GARBAGE);
        // Kept to compare after the second click, which must add to the same garbage unit instead
        // of making another.
        const cGameUnitPtr bag = hand();
        ASSERT_TRUE(bag);
        EXPECT_TRUE(bag->isCategoryOf(u"garbage"));
        EXPECT_TRUE(place->hasHotSpot());
        EXPECT_EQ(place->getHotSpotType(), HST_DirtyTable);

        place->onClicked(player());
        EXPECT_EQ(first->getState(), US_HIDDEN);
        EXPECT_FALSE(cupOn(place, 0));
        EXPECT_EQ(hand(), bag) << "one bag throughout";
        EXPECT_FALSE(place->hasHotSpot());
        EXPECT_FALSE(listedFree(place));
        player()->throwProduct(true);
    }
}

TEST_F(TableSeats, StaffClearTrashOrdersAndTopTrashInOneCall)
{
    const cTableUnitPtr place = table(u"Table2");
    // The ids differ because orderTrash() lists both units in the level's map, where they are
    // found by name.
    const auto order_0 = orderTrash(place, 0, u"OrderUnit_9_1");
    const auto order_1 = orderTrash(place, 1, u"OrderUnit_9_2");
    const cProductUnitPtr top_trash = trashOn(place, 1);
    const cProductUnitPtr top_idle = on(place, 2, US_IDLE);
    // Trash that stands on no point.
    const cProductUnitPtr loose = product(u"Cake");
    // Known only to the inside list, with no cup point or seat naming it. It is still there after
    // the call, so the staff's cleaning goes by places, unlike the player's click, which follows
    // the inside units.
    place->addInsideUnits(loose);
    loose->setState(US_TRASH);

    place->cleanGarbage();
    for (const cGameUnitPtr& gone :
         {cGameUnitPtr(order_0), cGameUnitPtr(order_1), cGameUnitPtr(top_trash)})
    {
        SCOPED_TRACE(gone->getName().toString());
        EXPECT_EQ(gone->getState(), US_HIDDEN);
        EXPECT_FALSE(inside(place, gone));
    }
    EXPECT_FALSE(place->getAccessPoint(0).cups[0].cup);
    EXPECT_FALSE(place->getAccessPoint(1).cups[0].cup);
    EXPECT_FALSE(cupOn(place, 1));
    EXPECT_EQ(cupOn(place, 2), top_idle);
    EXPECT_EQ(top_idle->getState(), US_IDLE);
    EXPECT_TRUE(inside(place, loose));
    EXPECT_EQ(loose->getState(), US_TRASH);
    EXPECT_TRUE(place->hasHotSpot()) << "the staff step withdraws the job";
}

TEST_F(TableSeats, TheSofasFirstSeatLeavesItsTrashOnCupPlaceThree)
{
    // place is the index in the seat's own cups where the order unit must land: 3 at seat 0 and 0
    // at seat 1.
    struct sRow
    {
        const char16_t* id;
        Int seat;
        std::size_t place;
        Bool by_player;
    } const rows[] = {
        {u"OrderUnit_9_1", 0, 3, false},
        {u"OrderUnit_9_2", 1, 0, false},
        {u"OrderUnit_9_3", 0, 3, true},
    };
    const cTableUnitPtr sofa = table(u"Mebel_sofa");
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(String(row.by_player ? "player, seat " : "staff, seat ") + String(row.seat));
        const auto order_unit = orderTrash(sofa, row.seat, row.id);
        // Checked before clearing, because the empty places found afterwards prove nothing unless
        // the unit stood at the expected one.
        ASSERT_EQ(sofa->getAccessPoint(row.seat).cups[row.place].cup, order_unit);
        // The empty unit pointer names no piece, so the table finds its waste itself. A named idle
        // cup is left alone, as a later test shows.
        if (row.by_player)
            sofa->cleanGarbageByPlayer(player(), cGameUnitPtr());
        else
            sofa->cleanGarbage();
        for (const cAccessPoint& point : sofa->getAccessPoints())
            for (const sCupPlace& place : point.cups)
                EXPECT_FALSE(place.cup);
        EXPECT_EQ(order_unit->getState(), US_HIDDEN);
        // True for the player's row only. Units cleared by staff are still found by id, which is
        // why no two rows share one.
        EXPECT_EQ(!level().getUnitById(row.id), row.by_player) << "the player's clearing unlists";
        // cleanGarbage() leaves the job open, so it is dropped here before the next row.
        sofa->deleteHotSpot(false);
    }
}

TEST_F(TableSeats, ClearingAUnitLeavesAnotherOfItsNameInTheUnitMap)
{
    // Both cups get the default id cup_from_device, but only the first is put in the unit map.
    // Clearing the second must compare the unit itself, as removal by name alone would drop the
    // wrong entry.
    const cTableUnitPtr place = table(u"Table1");
    const cProductUnitPtr listed = product(u"CoffeeEspresso");
    level().addUnitInUnitsList(listed);
    const cProductUnitPtr cleared = trashOn(place, 0);
    ASSERT_EQ(cleared->getName(), listed->getName());
    place->onClicked(player());
    EXPECT_EQ(cleared->getState(), US_HIDDEN);
    EXPECT_EQ(level().getUnitById(u"cup_from_device"), listed);

    // The map's own entry of the cleared unit goes.
    player()->throwProduct(true);
    // Frees the name, so that the entry checked at the end can only be that of the next cup.
    level().removeUnitFromUnitsList(listed, listed->getName());
    const cProductUnitPtr own = trashOn(place, 1);
    level().addUnitInUnitsList(own);
    place->onClicked(player());
    EXPECT_FALSE(level().getUnitById(u"cup_from_device"));
}

TEST_F(TableSeats, AnyOtherUnitOrHandClearsNothingYetTheJobGoesWithoutWaste)
{
    const cTableUnitPtr place = table(u"Table1");
    const cProductUnitPtr idle = on(place, 0, US_IDLE);
    // An idle cup brings no job with it, so one is opened by hand to see it withdrawn when the
    // table has no waste.
    place->createHotSpot(HST_DirtyTable);
    place->cleanGarbageByPlayer(player(), idle);
    EXPECT_EQ(idle->getState(), US_IDLE);
    EXPECT_EQ(holdType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_FALSE(place->hasHotSpot());

    // A full hand clears no waste and takes nothing.
    const cProductUnitPtr trash = trashOn(place, 1);
    const cProductUnitPtr held = productInHand(u"Cake");
    // The busy seat closes an ordinary table to products, so the click can neither clear the trash
    // nor put the cake down.
    takeSeat(place, 0);
    place->onClicked(player());
    EXPECT_EQ(hand(), held);
    EXPECT_EQ(trash->getState(), US_TRASH);
    // Points 0 and 1 already have cups, so point 2 is where a product could have gone.
    EXPECT_EQ(cupOn(place, 2), cGameUnitPtr()) << "nothing put down at an occupied table";
}

// ---- the order unit's click, end to end ----

TEST_F(TableSeats, ClickingTrashLeftByAClientPutsGarbageInTheHand)
{
    // tips() also switches the manager on, without which the tip could not be followed. TearDown
    // switches it off again.
    cTutorialManager& tutorial = tips();
    ASSERT_FALSE(tutorial.isDone(TIP07_TRASH_ORDER_LEFT));
    const cTableUnitPtr place = table(u"Table1");
    const auto order_unit = orderTrash(place, 1);
    ASSERT_TRUE(listedFree(place));

    // The level runs (a pause lifted), so the unit's click reaches the game,
    // which hands the unit the player's unit.
    run();
    order_unit->clicked(nullptr);
    EXPECT_EQ(order_unit->getState(), US_HIDDEN);
    EXPECT_FALSE(inside(place, order_unit));
    EXPECT_FALSE(place->getAccessPoint(1).cups[0].cup);
    // orderTrash() had listed the unit, so its absence here is the work of the click.
    EXPECT_FALSE(level().getUnitById(order_unit->getName()));
    EXPECT_EQ(holdType(), cPlayerUnit::HOLD_GARBAGE);
    EXPECT_TRUE(hand() && hand()->isCategoryOf(u"garbage"));
    EXPECT_FALSE(place->hasHotSpot());
    EXPECT_FALSE(listedFree(place));
    EXPECT_TRUE(tutorial.isDone(TIP07_TRASH_ORDER_LEFT));
}

// ---- clicks and glow ----

TEST_F(TableSeats, AProductGoesOnAnOccupiedTableOnlyAtTheBarAndTheWaiterTable)
{
    // tip is the index of the tip active after the click, -1 for none. Only the waiter table
    // brings one up.
    struct sRow
    {
        const char16_t* table;
        Bool put;
        Int tip;
    } const rows[] = {
        {u"Table1", false, -1},
        {u"Bar", true, -1},
        {u"WaiterTable", true, 31},
    };
    cTutorialManager& tutorial = tips();
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(WString(row.table).toString());
        const cTableUnitPtr place = table(row.table);
        takeSeat(place, 0);
        const cProductUnitPtr held = productInHand();
        // Puts the cursor over point 0, the point checked after the click.
        cursorOn(place, 0);
        place->onClicked(player());
        // The two checks are opposites: the product is either on the point or still in the hand,
        // never both or neither.
        EXPECT_EQ(cupOn(place, 0) == held, row.put);
        EXPECT_EQ(hand() == held, !row.put);
        EXPECT_EQ(tutorial.getActiveTipIndex(), row.tip);
        // Cancelled so that the next row reads its own tip and not one left over.
        tutorial.cancelActiveTip();
        if (!row.put)
            player()->throwProduct(true);
    }
}

TEST_F(TableSeats, TheBarNeverGlowsNorAnyTableForGarbage)
{
    run();
    // With garbage in the hand and cup false, the row puts trash on the point instead of an idle
    // cup.
    struct sRow
    {
        const char* what;
        const char16_t* table;
        Int hold;
        Bool seated;
        Bool cup;
        Bool glows;
    } const rows[] = {
        {"product, empty table", u"Table1", cPlayerUnit::HOLD_PRODUCT, false, false, true},
        {"product, occupied table", u"Table1", cPlayerUnit::HOLD_PRODUCT, true, false, false},
        {"product, occupied waiter table", u"WaiterTable", cPlayerUnit::HOLD_PRODUCT, true, false,
         true},
        {"product, bar", u"Bar", cPlayerUnit::HOLD_PRODUCT, false, false, false},
        {"empty hand, cup on the bar", u"Bar", cPlayerUnit::HOLD_NOTHING, false, true, false},
        {"empty hand, cup", u"Table2", cPlayerUnit::HOLD_NOTHING, false, true, true},
        {"empty hand, nothing", u"Table2", cPlayerUnit::HOLD_NOTHING, false, false, false},
        {"garbage, cup", u"Table2", cPlayerUnit::HOLD_GARBAGE, false, true, false},
        {"garbage, trash", u"Table2", cPlayerUnit::HOLD_GARBAGE, false, false, false},
    };
    // A failed ASSERT inside run() leaves only run(), not the test. Without this check the rows
    // expecting no glow would pass on a level that is not running.
    ASSERT_FALSE(HasFatalFailure());
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cTableUnitPtr place = table(row.table);
        // Called for every row: with seated false it frees the seat.
        takeSeat(place, 0, row.seated);
        cProductUnitPtr cup;
        if (row.cup)
            cup = on(place, 1, US_IDLE);
        else if (row.hold == cPlayerUnit::HOLD_GARBAGE)
            cup = trashOn(place, 1);
        if (row.hold == cPlayerUnit::HOLD_PRODUCT)
            productInHand();
        else if (row.hold == cPlayerUnit::HOLD_GARBAGE)
            player()->takeGarbage();
        EXPECT_EQ(place->isOverlayableAndClickable(), row.glows);
        if (row.hold != cPlayerUnit::HOLD_NOTHING)
            player()->throwProduct(true);
        // The table must be bare for the next row. Trash goes by cleaning, an idle cup by being
        // picked off the table.
        if (cup && cup->getState() == US_TRASH)
            place->cleanGarbage();
        else if (cup)
            place->getCupFromTable(cup);
        takeSeat(place, 0, false);
        // trashOn() opened a job that cleanGarbage() does not close.
        place->deleteHotSpot(false);
    }
}

TEST_F(TableSeats, NothingGlowsWhileStaffAreCarried)
{
    run();
    const cTableUnitPtr place = table(u"Table2");
    on(place, 1, US_IDLE);
    // An idle cup and an empty hand make the table glow, so the later refusal can only come from
    // the drag.
    ASSERT_TRUE(place->isOverlayableAndClickable());
    // The player's own unit is one of the staff kinds the drag picks up.
    level().captureStaff(player(), Vector2());
    ASSERT_EQ(level().getStaffDragMode(), 1);
    EXPECT_FALSE(place->isOverlayableAndClickable());
}

TEST_F(TableSeats, TheCapacityIsTheSeatsOfTheCurrentLevel)
{
    struct sRow
    {
        const char16_t* table;
        Int seats;
    } const rows[] = {{u"Table1", 2}, {u"Bar", 1}, {u"Mebel_sofa", 2}, {u"PlayerOrderTable", 0}};
    for (const sRow& row : rows)
        EXPECT_EQ(table(row.table)->getCapacity(), row.seats) << WString(row.table).toString();
    const cTableUnitPtr place = table(u"Table1");
    // Table1 has two seats, and moving one point to class 2 leaves a capacity of 1.
    place->getAccessPoint(1).ap_class = 2;
    EXPECT_EQ(place->getCapacity(), 1) << "a point of another class is no seat";
    EXPECT_FALSE(place->hasClients());
    takeSeat(place, 0);
    EXPECT_TRUE(place->hasClients());
    takeSeat(place, 0, false);
    takeSeat(place, 1);
    // Seat 1 is the point moved to class 2, so its client does not count, while the one at seat 0
    // did.
    EXPECT_FALSE(place->hasClients()) << "a client at a point that is no seat";
    takeSeat(place, 1, false);
    place->getAccessPoint(1).ap_class = 0;
}

// ---- the job ----

TEST_F(TableSeats, TheListOfOpenJobsHoldsATableOnceAndOnlyWhileNobodyWorksOnIt)
{
    const cTableUnitPtr place = table(u"Table1");
    place->createHotSpot(HST_DirtyTable);
    place->createHotSpot(HST_DirtyTable);
    // The list is static and shared by all tables, so a size of 1 also needs every other table to
    // be without an open job.
    EXPECT_EQ(cTableUnit::getFreeHotSpots().size(), 1u);
    EXPECT_TRUE(listedFree(place));
    // An empty staff pointer is enough to take the job off the list. returnProcessing() then puts
    // it back.
    place->acceptProcessing(cStaffUnitPtr());
    EXPECT_FALSE(listedFree(place));
    place->returnProcessing(false);
    EXPECT_TRUE(listedFree(place));
    place->deleteHotSpot(true);
    // Closing a job already closed must leave the list empty and do no harm.
    place->deleteHotSpot(true);
    EXPECT_TRUE(cTableUnit::getFreeHotSpots().empty());

    // Listed by unique id.
    const cTableUnitPtr other = table(u"Table2");
    // Table2 is listed before Table1, and the check compares unique ids, not the order of these
    // calls.
    other->createHotSpot(HST_DirtyTable);
    place->createHotSpot(HST_DirtyTable);
    // A copy, so the first and last entries come from one unchanging set.
    const cTableUnit::TABLES_BY_ID listed = cTableUnit::getFreeHotSpots();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_LT((*listed.begin())->getUniqueId(), (*listed.rbegin())->getUniqueId());
    other->deleteHotSpot(true);
    place->deleteHotSpot(true);
}

}  // namespace
