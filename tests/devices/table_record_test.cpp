// A table's part of a saved game (the byte layout against values packed by
// hand, the read-back into another table, the job brought back after the
// load, the errors of damaged records), the ready product a staff member
// takes off it, and the table's pause. The table is the game's two-seat
// table with the element of tests/fixtures/units/table_record.xml, typed by
// hand: two cup points, and at each of two levels two seats with three cup
// places between them.

#include <functional>
#include <string>

#include "devices/table_unit.h"
#include "files/xml.h"
#include "orders_world.h"
#include "support/memory_file.h"
#include "support/record_errors.h"

using namespace UnitBaseTest;
using TestSupport::cMemoryFile;

namespace
{

// Packs a value as four bytes, the lowest first: 7 becomes 07 00 00 00 and -1 becomes four bytes
// of FF. The cast to unsigned makes the shifts the same for negative values.
std::string int32(Int _value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(i)] = char(UInt(_value) >> (8 * i));
    return bytes;
}

// The fixture makes tables with a known layout and products with known ids, because a record names
// the units by id. It can also write the static part of a record alone, which shows where the
// table's own part begins.
class TableRecord : public OrdersWorld
{
protected:
    void beforeStart() override
    {
        OrdersWorld::beforeStart();
        world.writeData("Fixtures/table_record.xml", unitFixture("table_record.xml"));
    }

    cTableUnitPtr table(const char16_t* _name = u"Table")
    {
        cTableUnitPtr unit =
            boost::dynamic_pointer_cast<cTableUnit>(keep(make(_name, u"Mebel_table_for_2", 0, 1)));
        iXML* element = nullptr;
        EXPECT_TRUE(document("Fixtures/table_record.xml")->get("Table", element));
        // The cup points and seats come from the fixture's element, which gives the two points
        // that the records below count on. A table made without this step has none.
        unit->loadXML(element);
        unit->setState(US_IDLE);
        return unit;
    }
    // A product of the game's types with the unique id given.
    cProductUnitPtr productWithId(Int _id, const char16_t* _type = u"CoffeeLatte")
    {
        cProductUnitPtr made = product(_type);
        // The id is set by hand so that the expected bytes can be written out in the test.
        made->setUniqueId(_id);
        return made;
    }
    static cGameUnitPtr cupOn(const cTableUnitPtr& _table, std::size_t _point)
    {
        // The point only watches its unit, so lock() gives an empty pointer both for a free point
        // and for a unit destroyed since.
        return _table->getCupPoints().at(_point).cup.lock();
    }
    static Bool inside(const cTableUnitPtr& _table, const cGameUnitPtr& _unit)
    {
        for (const cGameUnitPtr& each : _table->getInsideUnits())
            if (each == _unit)
                return true;
        return false;
    }
    static std::string staticRecord(cTableUnit& _table)
    {
        cMemoryFile file;
        // The qualified call writes the static unit's part only. Its length is the offset at which
        // the table's own values start in a full record.
        _table.cStaticUnit::save(file);
        return file.bytes();
    }
    static std::string written(cTableUnit& _table)
    {
        cMemoryFile file;
        _table.save(file);
        return file.bytes();
    }
    // A cup place of a seat at the level given.
    static sCupPlace& cupPlace(const cTableUnitPtr& _table, Int _level, Int _seat, Int _place)
    {
        const POINTS_VECTOR& points = _table->getAccessPointsTable().at(std::size_t(_level));
        // The access points are handed out as const. The cast lets a test put food on a place
        // directly, without seating a client, and at() throws on a wrong level, seat or place.
        return const_cast<sCupPlace&>(points.at(std::size_t(_seat)).cups.at(std::size_t(_place)));
    }
};

// Cup point 0 holds product 7, point 1 is empty, product 9 lies on the table
// on no point, and a client sits at it.
TEST_F(TableRecord, CupPointsThenTheLooseProductsAndOrdersAreWrittenAndLinkedBack)
{
    const cTableUnitPtr saved = table();
    const cProductUnitPtr on_point = productWithId(7);
    const cProductUnitPtr loose = productWithId(9);
    const cGameUnitPtr client = keep(make(u"client_3", u"student"));
    // The client must be neither a product nor an order unit, so that it tests what the record
    // leaves out.
    ASSERT_EQ(client->getUnitClass(), kUnitClassClient);
    saved->addProductAtCupPoint(on_point, 0);
    saved->addInsideUnits(loose);
    saved->addInsideUnits(client);
    ASSERT_TRUE(inside(saved, on_point)) << "a product on a point is inside the table too";

    saved->createHotSpot(HST_DirtyTable);
    saved->setHotSpotCondition(HSC_Table);
    saved->setPriority(3.25f);
    // The job is written from what was memorized, so this call has to come after its type,
    // condition and priority are set and before the save.
    saved->memorizeActivity();

    const std::string head = staticRecord(*saved);
    const std::string bytes = written(*saved);
    ASSERT_EQ(bytes.substr(0, head.size()), head);
    // In order: point 0 holds 7, point 1 is empty, one loose product follows, its id is 9, and
    // there are no order units. Product 7 is inside the table too, but it is not counted again
    // among the loose ones, and the client is left out.
    EXPECT_EQ(bytes.substr(head.size()), int32(7) + int32(-1) + int32(1) + int32(9) + int32(0));

    // Another table reads it; the point it holds is replaced, the one written
    // -1 keeps what it had.
    saved->deleteHotSpot(false);
    const cTableUnitPtr loaded = table(u"Loaded");
    const cProductUnitPtr before = productWithId(20);
    loaded->addProductAtCupPoint(before, 1);
    cMemoryFile file(bytes);
    loaded->load(file);
    EXPECT_EQ(cupOn(loaded, 0), on_point);
    EXPECT_EQ(cupOn(loaded, 1), before);
    EXPECT_FALSE(loaded->hasHotSpot()) << "the job comes back only after every unit was read";

    // This second step is what turns the saved values into a job again, with its type, priority
    // and condition.
    loaded->post_load();
    EXPECT_TRUE(loaded->hasHotSpot());
    EXPECT_EQ(loaded->getHotSpotType(), HST_DirtyTable);
    EXPECT_FLOAT_EQ(loaded->getPriority(), 3.25f);
    EXPECT_EQ(loaded->getHotSpotCondition(), HSC_Table);
    EXPECT_EQ(cTableUnit::getFreeHotSpots().count(loaded.get()), 1u) << "offered to staff";
}

// Each row sets up the table before the save; the part after the static
// record is compared.
TEST_F(TableRecord, WhatTheTableWritesOfTheUnitsItHolds)
{
    struct sRow
    {
        const char* what;
        std::function<void(const cTableUnitPtr&)> setup;
        std::string own;
    };
    // This unit is held here and not by the fixture, so that its row can really destroy it while
    // the table's point still refers to it.
    cGameUnitPtr gone;
    // Each expected text has the ids of points 0 and 1, then the number of loose products with
    // their ids, then the number of order units with theirs.
    const sRow rows[] = {
        {"nothing", [](const cTableUnitPtr&) {}, int32(-1) + int32(-1) + int32(0) + int32(0)},
        {"a trash order unit lying on no point",
         [&](const cTableUnitPtr& _t)
         {
             auto order = boost::dynamic_pointer_cast<cOrderUnit>(
                 keep(make(u"OrderUnit_1_1", u"OrderUnit")));
             order->setUniqueId(30);
             // With -1 the order unit lies on no point. It is counted in the last group, not among
             // the products, and its id 30 follows that count.
             order->setOrderTrash(_t, -1);
         },
         int32(-1) + int32(-1) + int32(0) + int32(1) + int32(30)},
        {"a unit on point 1 destroyed since",
         [&](const cTableUnitPtr& _t)
         {
             gone = make(u"product", u"CoffeeLatte");
             _t->addProductAtCupPoint(gone, 1);
             _t->removeInsideUnit(gone);
             // The unit leaves the inside list, is ended and then released. The point finds
             // nothing to lock and must write -1, the same as a point that was never used.
             gone->terminate();
             release(gone);
         },
         int32(-1) + int32(-1) + int32(0) + int32(0)},
        {"two loose products and garbage, in the order they were added",
         [&](const cTableUnitPtr& _t)
         {
             // 12 is added before 11 and is written first, so the order is that of adding and not
             // of the ids. The garbage between them is skipped and does not raise the count.
             _t->addInsideUnits(productWithId(12));
             _t->addInsideUnits(keep(make(u"trash", u"Garbage")));
             _t->addInsideUnits(productWithId(11));
         },
         int32(-1) + int32(-1) + int32(2) + int32(12) + int32(11) + int32(0)},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cTableUnitPtr saved = table();
        row.setup(saved);
        const std::string bytes = written(*saved);
        // The static part is written again only for its length; the rest of the record is compared
        // whole, so a surplus byte fails too.
        EXPECT_EQ(bytes.substr(staticRecord(*saved).size()), row.own);
    }

    // Without a "Cups" element there is no point and no id of one.
    const cTableUnitPtr bare =
        boost::dynamic_pointer_cast<cTableUnit>(keep(make(u"Bare", u"Mebel_table_for_2")));
    ASSERT_TRUE(bare->getCupPoints().empty());
    // No points means no point ids at all, not even -1. Only the two zero counts are left, 8 bytes
    // in all.
    EXPECT_EQ(written(*bare).substr(staticRecord(*bare).size()), int32(0) + int32(0));
}

// Each row changes one value of a sound record; the error names the offset
// just after it, and no cup point is linked.
TEST_F(TableRecord, DamagedIdsAndCountsEndInTheReadError)
{
    const cTableUnitPtr saved = table();
    saved->addProductAtCupPoint(productWithId(7), 0);
    // The sound record holds 7, -1, 0 and 0 after the static part, so its four values start at the
    // offsets at, at + 4, at + 8 and at + 12.
    const std::string good = written(*saved);
    const std::size_t at = staticRecord(*saved).size();
    const cGameUnitPtr client = keep(make(u"client_3", u"student"));
    // Ids 40 and 41 belong to units that exist. Looking them up succeeds, so it must be the check
    // of the kind of unit that refuses them.
    client->setUniqueId(40);
    const cGameUnitPtr other_table = table(u"Other");
    other_table->setUniqueId(41);
    struct sRow
    {
        const char* what;
        std::size_t at;
        Int value;
        std::string error;
    };
    // Counts are checked against the bytes left before an id is read. A product count of 2 needs 8
    // bytes where 4 remain, and an order count of 1 needs 4 where none remain, so the error stands
    // just after the count itself. In the last row two points name one product, which the reading
    // accepts.
    const sRow rows[] = {
        {"point 0 names a client", at, 40, posError(at + 4)},
        {"point 1 names a table", at + 4, 41, posError(at + 8)},
        {"point 0 names no unit", at, 500, posError(at + 4)},
        {"point 1 names id -2", at + 4, -2, posError(at + 8)},
        {"a negative product count", at + 8, -1, posError(at + 12)},
        {"a product count past the file", at + 8, 2, posError(at + 12)},
        {"a negative order count", at + 12, -5, posError(at + 16)},
        {"an order count past the file", at + 12, 1, posError(at + 16)},
        {"point 1 names the product of point 0", at + 4, 7, "no error"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string bytes = good;
        // Four bytes replace four, so the other values keep their offsets.
        bytes.replace(row.at, 4, int32(row.value));
        const cTableUnitPtr loaded = table(u"Loaded");
        cMemoryFile file(bytes);
        EXPECT_EQ(errorOf([&] { loaded->load(file); }), row.error);
        if (row.error != "no error")
        {
            // Point 0 carries a good id in several of these rows and still stays empty: the points
            // are linked only after the whole record has passed.
            EXPECT_FALSE(cupOn(loaded, 0)) << "a refused record links no point";
            EXPECT_FALSE(cupOn(loaded, 1));
        }
    }
}

TEST_F(TableRecord, TheJobComesBackAfterTheLoadOnlyWhenOneWasSaved)
{
    struct sRow
    {
        const char* what;
        eHotSpotType saved_job;
        Bool offered_before;
        Bool offered_after;
    };
    // A record without a job leaves the table's present state alone, so a job already on offer
    // stays. A record with a job gives the table that job in either case.
    const sRow rows[] = {
        {"no job saved, none offered", HST_None, false, false},
        {"no job saved, one offered already", HST_None, true, true},
        {"a job saved, none offered", HST_DirtyTable, false, true},
        {"a job saved and offered already", HST_DirtyTable, true, true},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cTableUnitPtr saved = table();
        if (row.saved_job != HST_None)
        {
            saved->createHotSpot(row.saved_job);
            saved->setPriority(5.5f);
        }
        // The state is memorized in the rows without a job as well, so that the record says there
        // is none.
        saved->memorizeActivity();
        const std::string bytes = written(*saved);
        if (saved->hasHotSpot())
            saved->deleteHotSpot(false);

        const cTableUnitPtr loaded = table(u"Loaded");
        if (row.offered_before)
        {
            loaded->createHotSpot(HST_DirtyTable);
            // The priority of 1 marks the table's own job against the saved one of 5.5, which
            // shows which of the two is there at the end.
            loaded->setPriority(1.0f);
        }
        cMemoryFile file(bytes);
        loaded->load(file);
        loaded->post_load();
        EXPECT_EQ(loaded->hasHotSpot(), row.offered_after);
        // A saved job brings its 5.5 even when another was on offer; otherwise the table's own 1
        // remains, or 0 with no job at all.
        const Float priority =
            row.saved_job != HST_None ? 5.5f : (row.offered_before ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(loaded->getPriority(), priority);
        // The job is removed at the end of the row, so that it is not still on offer in the next
        // one.
        if (loaded->hasHotSpot())
            loaded->deleteHotSpot(false);
    }
}

TEST_F(TableRecord, AReadyProductIsHandedOutOnlyFromItsPointAndOnlyWhenIdle)
{
    struct sRow
    {
        const char* what;
        Int point;  // -1: inside the table on no point
        eUnitState state;
        Bool handed;
    };
    const sRow rows[] = {
        {"idle on point 1", 1, US_IDLE, true},
        {"a paper order", 0, US_ORDER_LABEL, false},
        {"trash", 1, US_TRASH, false},
        {"idle on no point", -1, US_IDLE, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cTableUnitPtr place = table();
        // An equal drink on the other point is not the one asked for.
        const cProductUnitPtr twin = product(u"CoffeeLatte");
        const cProductUnitPtr asked = product(u"CoffeeLatte");
        // The twin takes the point that the asked product does not use: point 1 when the row uses
        // 0, and point 0 in the other rows, including the one with no point.
        place->addProductAtCupPoint(twin, row.point == 0 ? 1 : 0);
        if (row.point >= 0)
            place->addProductAtCupPoint(asked, row.point);
        else
            place->addInsideUnits(asked);
        // The state is set after the laying, so the table meets exactly the state named in the
        // row.
        asked->setState(row.state);
        asked->showThermo();
        // The two must count as equal, or the test would not show that geReadyProduct looks for
        // the very unit given and not for one like it.
        ASSERT_TRUE(asked->isEqual(twin));

        // Handing out frees the point, takes the product out of the table, removes its thermometer
        // and disables it. A refusal gives an empty pointer and leaves each of these as it was.
        const cProductUnitPtr handed = place->geReadyProduct(asked);
        if (row.handed)
        {
            EXPECT_EQ(handed, asked);
            EXPECT_FALSE(cupOn(place, std::size_t(row.point)));
            EXPECT_FALSE(inside(place, asked));
            EXPECT_FALSE(asked->hasThermo());
            EXPECT_FALSE(asked->isEnabled());
        }
        else
        {
            EXPECT_FALSE(handed);
            EXPECT_TRUE(inside(place, asked));
            if (row.point >= 0)
            {
                EXPECT_EQ(cupOn(place, std::size_t(row.point)), asked);
            }
            EXPECT_TRUE(asked->hasThermo());
        }
        EXPECT_EQ(cupOn(place, row.point == 0 ? 1 : 0), twin) << "the twin stays";
        EXPECT_TRUE(twin->isEnabled());
    }
    // Asking with an empty pointer gives an empty one back, although both points of this table are
    // free and hold empty pointers themselves.
    EXPECT_FALSE(table()->geReadyProduct(cProductUnitPtr()));
}

TEST_F(TableRecord, PauseDisablesTheTopAndTheCurrentLevelsFoodAndUnpauseEnablesThem)
{
    const cTableUnitPtr place = table();
    const cProductUnitPtr on_point = product(u"CoffeeLatte");
    place->addProductAtCupPoint(on_point, 1);
    const cProductUnitPtr food = product(u"CoffeeLatte");
    const cProductUnitPtr other_food = product(u"CoffeeLatte");
    const cProductUnitPtr other_level = product(u"CoffeeLatte");
    // The table stands at level 0, so the places of its two seats there are the current ones. The
    // place at level 1 has the same seat and place numbers, which would expose a pause that
    // ignored the level.
    cupPlace(place, 0, 0, 1).cup = food;
    cupPlace(place, 0, 1, 0).cup = other_food;
    cupPlace(place, 1, 0, 1).cup = other_level;
    // Loose on the table: left to its own pause.
    const cProductUnitPtr loose = product(u"CoffeeLatte");
    place->addInsideUnits(loose);
    // All five are enabled first, so that a disabled unit after the pause is the work of the
    // pause.
    for (const cProductUnitPtr& unit : {on_point, food, other_food, other_level, loose})
        unit->enable();

    place->pause();
    for (const cProductUnitPtr& unit : {on_point, food, other_food})
        EXPECT_FALSE(unit->isEnabled());
    EXPECT_TRUE(other_level->isEnabled()) << "another level's place is not touched";
    EXPECT_TRUE(loose->isEnabled());

    // Both are disabled by hand while the table is paused. Unpausing enables them all the same, so
    // the table does not remember who was disabled before or during the pause.
    on_point->disable();
    food->disable();
    place->unpause();
    for (const cProductUnitPtr& unit : {on_point, food, other_food})
        EXPECT_TRUE(unit->isEnabled());

    // enableFood covers a smaller part than pause does: the places of the current level's seats,
    // without the cup points.
    place->enableFood(false);
    EXPECT_TRUE(on_point->isEnabled()) << "food is the seats' places only";
    EXPECT_FALSE(food->isEnabled());
    EXPECT_FALSE(other_food->isEnabled());
    // The places were filled by hand, so they are emptied by hand before the table and the
    // products are ended.
    cupPlace(place, 0, 0, 1).cup.reset();
    cupPlace(place, 0, 1, 0).cup.reset();
    cupPlace(place, 1, 0, 1).cup.reset();
}

}  // namespace
