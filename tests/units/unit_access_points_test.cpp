// The places at a unit: which point each kind of unit offers, the seat drawn
// for a client, the filters and counts, taking and freeing a side, copies
// and rebuilt tables; and the floor cells a unit blocks on the level's grid
// and cell map. Tables are laid out by the tests, one per upgrade level.

#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "files/xml.h"
#include "floor/cell_grid.h"
#include "unit_places_world.h"

using namespace Engine;
using UnitsTest::cPlaceUnitPtr;
using UnitsTest::PlacesWorld;
using UnitsTest::point;

namespace
{

// Supplies the point tests with units whose tables are filled by hand through tables(). A fresh
// unit is read at upgrade level 0, so the single table made here is the one its queries use.
// Because each point's number starts out equal to its position, a test that needs to tell the two
// apart overwrites the index field itself.
class AccessPoints : public PlacesWorld
{
protected:
    // A unit with one table of points numbered 0 to _count - 1.
    cPlaceUnitPtr withPoints(const char16_t* _type, const char16_t* _name, Int _count)
    {
        cPlaceUnitPtr unit = make(_type, _name);
        unit->tables().emplace_back();
        for (Int i = 0; i < _count; ++i)
            unit->tables().back().push_back(point(i));
        return unit;
    }
};

// The queue is scanned from the front and the point just before the first busy one is offered, so
// free points behind a busy one do not count. With only 1 taken the answer is 0, although 2 and 3
// are free. With 0 taken there is nothing before it and the offer is empty. An untouched queue
// offers its last point, 3.
TEST_F(AccessPoints, TheBarQueueOffersThePointBeforeTheFirstTakenOne)
{
    struct sRow
    {
        std::set<Int> taken;
        Int offered;  // -1: nothing
    };
    const sRow rows[] = {
        {{}, 3}, {{3}, 2}, {{2, 3}, 1}, {{1}, 0}, {{0}, -1}, {{0, 1, 2, 3}, -1},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::PrintToString(row.taken));
        // A new queue for each row, so that points taken for one row do not carry over into the
        // next.
        cPlaceUnitPtr queue = withPoints(u"queue", u"BarQueue", 4);
        // Only the state is written and no client is set, so the offer has to follow from
        // client_state alone.
        for (Int taken : row.taken)
            queue->getAccessPoint(taken).client_state = cAccessPoint::AP_ASSIGNED;
        const POINTS_VECTOR offered = queue->GetRandomAccessPoints();
        if (row.offered < 0)
            EXPECT_TRUE(offered.empty());
        else
            EXPECT_EQ(indexes(offered), std::vector<Int>{row.offered});
    }

    // Each offered point taken in turn fills the queue from its back.
    cPlaceUnitPtr queue = make(u"queue", u"BarQueue");
    queue->tables().emplace_back();
    for (Int i = 0; i < 4; ++i)
        queue->tables().back().push_back(point(i));
    cPlaceUnitPtr guest = make(u"guest");
    std::vector<Int> order;
    // Six turns for four points: the loop has to end through the empty offer. A queue that still
    // offered something when full would add a fifth entry to the order and fail the comparison
    // below.
    for (Int turn = 0; turn < 6; ++turn)
    {
        const POINTS_VECTOR offered = queue->GetRandomAccessPoints();
        if (offered.empty())
            break;
        order.push_back(offered.front().index);
        // Assigning marks the client side busy, which moves the next offer one point forward. The
        // same guest may hold several points at once, so one unit is enough to fill the queue.
        queue->assingAccessPoint(guest, offered.front().index);
    }
    EXPECT_EQ(order, (std::vector<Int>{3, 2, 1, 0}));
}

// Three ways of offering are compared by unit type: a product gives just its point 0, even when
// that point is already reached by a client; other units give all their points in random order;
// and a table without points gives an empty list, and -1 for a seat, whatever the type.
TEST_F(AccessPoints, AProductOffersPointZeroAndOthersAShuffledCopy)
{
    cPlaceUnitPtr latte = withPoints(u"latte", u"Latte", 3);
    latte->getAccessPoint(0).client_state = cAccessPoint::AP_REACHED;
    EXPECT_EQ(indexes(latte->GetRandomAccessPoints()), std::vector<Int>{0});

    for (const char16_t* type : {u"latte", u"queue", u"sofa"})
    {
        SCOPED_TRACE(WString(type).toString());
        // The type is compared through a std::u16string because comparing two char16_t pointers
        // would compare addresses, not text.
        cPlaceUnitPtr empty =
            withPoints(type, type == std::u16string(u"queue") ? u"BarQueue" : u"X", 0);
        EXPECT_TRUE(empty->GetRandomAccessPoints().empty());
        EXPECT_EQ(empty->getFreeAccessPointForClient(), -1);
    }

    // Every order is a permutation of the table, drawn from the engine's
    // generator: the same seed gives the same order, and the point first
    // offered varies over seeds.
    cPlaceUnitPtr sofa = withPoints(u"sofa", u"Sofa", 5);
    // Collects the point that came first for each seed. With five points and 200 seeds an even
    // shuffle leaves practically no chance of missing one, and as the seeds are fixed the result
    // is the same on each run.
    std::set<Int> first_offered;
    for (UInt seed = 1; seed <= 200; ++seed)
    {
        Engine::srand(seed);
        const std::vector<Int> order = indexes(sofa->GetRandomAccessPoints());
        // A multiset keeps duplicates, so an order that repeated a point, such as 0, 1, 2, 3, 4,
        // 4, would fail here where a plain set would hide it.
        EXPECT_EQ(std::multiset<Int>(order.begin(), order.end()),
                  (std::multiset<Int>{0, 1, 2, 3, 4}));
        // The generator has moved on during the first shuffle, so it must be seeded again before
        // the order can be expected to repeat.
        Engine::srand(seed);
        EXPECT_EQ(indexes(sofa->GetRandomAccessPoints()), order);
        first_offered.insert(order.front());
    }
    EXPECT_EQ(first_offered.size(), 5u);
    // The table itself keeps its order.
    EXPECT_EQ(indexes(sofa->getAccessPoints()), (std::vector<Int>{0, 1, 2, 3, 4}));
}

// A seat counts as free when its class is 0, it has no client and its client state is free. Points
// 0, 1 and 2 each break exactly one of these conditions, which shows that each one excludes a
// point by itself.
TEST_F(AccessPoints, AClientIsGivenAFreeSeatDrawnAtRandom)
{
    cPlaceUnitPtr table = withPoints(u"cafe_table", u"Table", 6);
    cPlaceUnitPtr guest = make(u"guest");
    // Taken by reference, so the edits below change the unit's own table.
    POINTS_VECTOR& aps = table->getAccessPoints();
    aps[0].ap_class = 1;      // not a seat
    aps[1].client = guest;    // held
    aps[2].client_state = cAccessPoint::AP_REACHED;  // parked
    aps[4].index = 40;        // the index field is answered, not the position
    // Free seats: positions 3, 4 and 5.
    std::set<Int> drawn;
    Engine::srand(7);
    // Each draw must be one of the three free seats, and over 1000 draws all three must turn up. A
    // search that returned the first free seat would pass the assertion inside the loop but fail
    // the set comparison after it.
    for (Int draw = 0; draw < 1000; ++draw)
    {
        const Int seat = table->getFreeAccessPointForClient();
        ASSERT_TRUE(seat == 3 || seat == 40 || seat == 5) << seat;
        drawn.insert(seat);
    }
    EXPECT_EQ(drawn, (std::set<Int>{3, 40, 5}));

    // These are positions in the table: position 4 is the seat whose index is 40. Once they are
    // assigned no free seat is left and the answer becomes -1.
    for (Int i : {3, 4, 5})
        aps[std::size_t(i)].client_state = cAccessPoint::AP_ASSIGNED;
    EXPECT_EQ(table->getFreeAccessPointForClient(), -1);
}

TEST_F(AccessPoints, FiltersKeepTheOrderOfThePointsTheyKeep)
{
    // The shared sample: classes alternate 0, 1, 0, 1; the client side is busy at points 1 and 3,
    // the staff side at point 2. The expected lists and counts below all follow from this.
    POINTS_VECTOR aps;
    for (Int i = 0; i < 4; ++i)
        aps.push_back(point(i, i % 2));
    aps[1].client_state = cAccessPoint::AP_ASSIGNED;
    aps[3].client_state = cAccessPoint::AP_REACHED;
    aps[2].staff_state = cAccessPoint::AP_ASSIGNED;

    struct sRow
    {
        const char* what;
        // True drops the points whose chosen side is free and keeps the busy ones; false does the
        // reverse.
        bool truncate_free;
        cAccessPoint::eSide side;
        std::vector<Int> kept;
    };
    const sRow rows[] = {
        {"free staff sides", false, cAccessPoint::STAFF_SIDE, {0, 1, 3}},
        {"busy staff sides", true, cAccessPoint::STAFF_SIDE, {2}},
        {"any other side value is the staff side", false, cAccessPoint::eSide(5), {0, 1, 3}},
        {"free client sides", false, cAccessPoint::CLIENT_SIDE, {0, 2}},
        {"busy client sides", true, cAccessPoint::CLIENT_SIDE, {1, 3}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The filters shorten the vector they are given, so each row works on its own copy.
        POINTS_VECTOR copy = aps;
        cGameUnit::truncateAccessPoints(copy, row.truncate_free, row.side);
        EXPECT_EQ(indexes(copy), row.kept);
    }

    // Parity is taken from the index field. The -1 is included because in C++ -1 % 2 is -1, so a
    // test for a remainder of 1 would wrongly treat it as even. True drops the odd numbers, false
    // the even ones.
    POINTS_VECTOR odd{point(-1), point(0), point(1), point(2)};
    POINTS_VECTOR even = odd;
    cGameUnit::truncateOddAccessPoints(odd, true);
    EXPECT_EQ(indexes(odd), (std::vector<Int>{0, 2}));
    cGameUnit::truncateOddAccessPoints(even, false);
    EXPECT_EQ(indexes(even), (std::vector<Int>{-1, 1}));

    cPlaceUnitPtr latte = make(u"latte");
    // Point 1 carries its product on the second of two places, so every place has to be looked at.
    // Point 2 has a place with nothing on it and therefore stays in the filtered list.
    aps[1].cups.resize(2);
    aps[1].cups[1].cup = latte;
    aps[2].cups.resize(1);
    POINTS_VECTOR without_cup = aps;
    cGameUnit::truncateAccessPointsWithCup(without_cup);
    EXPECT_EQ(indexes(without_cup), (std::vector<Int>{0, 2, 3}));

    // Assigned and reached both count as busy, giving points 1 and 3. Point 2 is busy only for
    // staff and is not counted.
    EXPECT_EQ(cGameUnit::countBusyByClientAccessPoints(aps), 2);
    EXPECT_EQ(cGameUnit::countAccessPointsByClass(aps, 0), 2);
    EXPECT_EQ(cGameUnit::countAccessPointsByClass(aps, 1), 2);
    EXPECT_EQ(cGameUnit::countAccessPointsByClass(aps, 7), 0);
}

// The character decides which side is taken: the guest fills the client side, the barista the
// staff side, and a sofa is neither, so assigning it leaves point 0 untouched. One point can hold
// a client and a staff member together, as point 2 does.
TEST_F(AccessPoints, ASideIsTakenParkedAndFreedByItsCharacter)
{
    cPlaceUnitPtr table = withPoints(u"cafe_table", u"Table", 3);
    cPlaceUnitPtr guest = make(u"guest");
    cPlaceUnitPtr barista = make(u"barista");
    cPlaceUnitPtr sofa = make(u"sofa");

    table->assingAccessPoint(guest, 1);
    // A second point for the same guest, so that the searches further down can show that the
    // lowest held point is found first.
    table->assingAccessPoint(guest, 2);
    table->assingAccessPoint(barista, 2);
    table->assingAccessPoint(sofa, 0);
    // References into the table, so the later checks see each state change without asking for the
    // point again.
    const cAccessPoint& p0 = table->getAccessPoint(0);
    const cAccessPoint& p1 = table->getAccessPoint(1);
    const cAccessPoint& p2 = table->getAccessPoint(2);
    EXPECT_EQ(p0.client_state + p0.staff_state, 0);
    EXPECT_FALSE(p0.client || p0.staff);
    EXPECT_EQ(p1.client_state, cAccessPoint::AP_ASSIGNED);
    EXPECT_EQ(p1.client, guest);
    EXPECT_EQ(p2.staff_state, cAccessPoint::AP_ASSIGNED);
    EXPECT_EQ(p2.staff, barista);
    // The flag picks the side: true asks about the client, false about the staff. Point 1 has a
    // guest but no staff member.
    EXPECT_FALSE(table->isFreeAccessPoint(1, true));
    EXPECT_TRUE(table->isFreeAccessPoint(1, false));

    EXPECT_EQ(table->getAccessPointWithClient(guest), 1);
    EXPECT_EQ(table->getAccessPointWithClient(sofa), -1);
    // An empty character matches the first point with that side empty.
    EXPECT_EQ(table->getAccessPointWithClient(cGameUnitPtr()), 0);

    // Parking keeps the holder; only the first point held changes.
    EXPECT_EQ(
        table->changeAccessPointState(guest, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_REACHED),
        cAccessPoint::AP_ASSIGNED);
    EXPECT_EQ(p1.client_state, cAccessPoint::AP_REACHED);
    EXPECT_EQ(p1.client, guest);
    EXPECT_EQ(p2.client_state, cAccessPoint::AP_ASSIGNED);
    // Freeing empties the holder; the next call finds the second point.
    EXPECT_EQ(
        table->changeAccessPointState(guest, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_FREE),
        cAccessPoint::AP_REACHED);
    EXPECT_FALSE(p1.client);
    EXPECT_EQ(table->getAccessPointWithClient(guest), 2);
    // Held nowhere: nothing changes, and the answer is free.
    EXPECT_EQ(
        table->changeAccessPointState(sofa, cAccessPoint::STAFF_SIDE, cAccessPoint::AP_REACHED),
        cAccessPoint::AP_FREE);
    // The barista does hold point 2, but on the staff side. Only the side asked for is searched,
    // so the client side of that point stays as the guest left it.
    EXPECT_EQ(
        table->changeAccessPointState(barista, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_REACHED),
        cAccessPoint::AP_FREE);

    cAccessPoint found;
    // A marker value, to show that a failed search leaves the caller's point unwritten. A
    // successful one copies the whole point out, and a null pointer is accepted when just the
    // number is wanted.
    found.index = 99;
    EXPECT_EQ(table->findLinkedAccessPoint(sofa, cAccessPoint::STAFF_SIDE, &found), -1);
    EXPECT_EQ(found.index, 99);
    EXPECT_EQ(table->findLinkedAccessPoint(barista, cAccessPoint::STAFF_SIDE, &found), 2);
    EXPECT_EQ(found.staff, barista);
    EXPECT_EQ(found.index, 2);
    EXPECT_EQ(table->findLinkedAccessPoint(barista, cAccessPoint::STAFF_SIDE, nullptr), 2);
}

TEST_F(AccessPoints, ProductsOnCupPlacesAndRebuiltTables)
{
    cPlaceUnitPtr table = withPoints(u"cafe_table", u"Table", 3);
    cPlaceUnitPtr latte = make(u"latte");
    cPlaceUnitPtr guest = make(u"guest");
    POINTS_VECTOR& aps = table->getAccessPoints();
    aps[0].cups.resize(1);
    aps[0].cups[0].cup = latte;
    aps[2].cups.resize(2);
    aps[2].cups[1].cup = latte;
    // Makes number and position differ for the last point. The product stands on points 0 and 2,
    // so the answer 12 proves both that the later point wins and that its index field is returned.
    aps[2].index = 12;
    // The index field of the last point holding it.
    EXPECT_EQ(table->getAccessPointWithOrderUnit(latte), 12);
    EXPECT_EQ(table->getAccessPointWithOrderUnit(guest), -1);

    // Copies keep numbers, cells and cup places, but no holder or product.
    table->assingAccessPoint(guest, 1);
    cPlaceUnitPtr copy = make(u"cafe_table", u"Copy");
    copy->copyAccessPoints(table);
    ASSERT_EQ(copy->tables().size(), 1u);
    EXPECT_EQ(indexes(copy->getAccessPoints()), (std::vector<Int>{0, 1, 12}));
    EXPECT_FALSE(copy->getAccessPoint(1).client);
    EXPECT_EQ(copy->getAccessPoint(1).client_state, cAccessPoint::AP_FREE);
    ASSERT_EQ(copy->getAccessPoint(2).cups.size(), 2u);
    EXPECT_FALSE(copy->getAccessPoint(2).cups[1].cup);
    // The source keeps its own.
    EXPECT_EQ(table->getAccessPoint(1).client, guest);
    EXPECT_EQ(table->getAccessPoint(2).cups[1].cup, latte);

    cPlaceUnitPtr single = make(u"cafe_table", u"Single");
    single->copySingleAccessPoint(table, 1);
    ASSERT_EQ(single->getAccessPoints().size(), 1u);
    // The copied point keeps its number 1 although it now stands at position 0, so lookup by
    // position and the index field no longer agree in this unit.
    EXPECT_EQ(single->getAccessPoint(0).index, 1);
    EXPECT_FALSE(single->getAccessPoint(0).client);

    // The waiter's clone: point 0 copied to point 1 with the cells swapped.
    table->cloneAccessPointForWaiter(2);
    ASSERT_EQ(table->getAccessPoints().size(), 2u);
    // Point 0 has client cell (0, 1) and staff cell (0, 2), so its clone has client cell (0, 2)
    // and staff cell (0, 1). The three points of the table have become two.
    EXPECT_EQ(table->getAccessPoint(1).client_cell, Point2(0, 2));
    EXPECT_EQ(table->getAccessPoint(1).staff_cell, Point2(0, 1));

    // Removes the products but keeps the points, their numbers and their cup places, so cups[0]
    // can still be read afterwards.
    table->resetAllLinksOfAccessPoint();
    EXPECT_FALSE(table->getAccessPoint(0).cups[0].cup);
    EXPECT_EQ(table->getAccessPoint(0).index, 0);

    // Replaces whatever was there: a single table with a single point, numbered 0, is left.
    table->generateAccessPointForStaff(Point2(4, 5));
    ASSERT_EQ(table->tables().size(), 1u);
    ASSERT_EQ(table->getAccessPoints().size(), 1u);
    EXPECT_EQ(table->getAccessPoint(0).index, 0);
    EXPECT_EQ(table->getAccessPoint(0).staff_cell, Point2(4, 5));

    // With no table at all, the two offering queries still answer with an empty list and -1.
    // Asking for the table itself is different: a level without one is reported by a thrown
    // String.
    table->discardAccessPoints();
    EXPECT_TRUE(table->tables().empty());
    EXPECT_TRUE(table->GetRandomAccessPoints().empty());
    EXPECT_EQ(table->getFreeAccessPointForClient(), -1);
}

TEST_F(AccessPoints, AskingForAPointThatIsNotThereIsReported)
{
    cPlaceUnitPtr table = withPoints(u"cafe_table", u"Table", 2);
    // Moves the unit to level 1 while it has a table for level 0 only.
    table->setLevels(1, 1);
    try
    {
        table->getAccessPoints();
        FAIL() << "no table at level 1";
    }
    catch (const String& error)
    {
        // Finding the text at position 0 means the message begins with it; what follows it is left
        // open.
        EXPECT_EQ(error.find("cGameUnit::getAccessPoints(). No access points at upgrade level 1 of "
                             "'Table'"),
                  0u)
            << error;
    }
    // Back to the level that has a table, so this time the point is what is absent: two points are
    // numbered 0 and 1, and 2 is one past the end.
    table->setLevels(0, 1);
    try
    {
        table->getAccessPoint(2);
        FAIL() << "no point 2";
    }
    catch (const String& error)
    {
        EXPECT_EQ(error.find("cGameUnit::getAccessPoint(). No access point 2 at upgrade level 0 of "
                             "'Table'"),
                  0u)
            << error;
    }
}

TEST_F(AccessPoints, ALevelElementGivesATableToEachUpgradeThatHasPoints)
{
    // Typed by hand: three upgrades, the first and the third with points,
    // the first two with cells (the second an empty list).
    const std::string text =
        "<Unit><Upgrades>"
        "<L><Cells><c Pos=\"1;2\"/><c Pos=\"3,4\"/></Cells>"
        "<AccessPoints>"
        "<p ClientCell=\"1,1\" SeatOffset=\"5\" SeatLook=\"0,-1\" StaffCell=\"2,2\">"
        "<cup CupOffset=\"1,2\" CupDeepOffset=\"0.5\"/><cup/></p>"
        "<p Class=\"2\"/>"
        "</AccessPoints></L>"
        "<L><Cells/></L>"
        "<L><AccessPoints><p Class=\"0\" ClientCell=\"7,8\"/></AccessPoints></L>"
        "</Upgrades>"
        "<Conditions master_for=\" A ; B \" level_master_for=\"C;;D;\" slave_of=\"M\"/></Unit>";
    cXML document(text.c_str(), int(text.size()));
    cPlaceUnitPtr table = make(u"cafe_table", u"Table");
    table->loadXML(&document);

    // Tables are packed: an upgrade without points adds no empty table, so three upgrades give two
    // tables and the third upgrade's points land at index 1. Table numbers therefore need not
    // match the upgrade's place in the file.
    ASSERT_EQ(table->tables().size(), 2u);
    const POINTS_VECTOR& first = table->getAccessPoints();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].index, 0);
    EXPECT_EQ(first[0].ap_class, 0);
    EXPECT_EQ(first[0].client_cell, Point2(1, 1));
    // SeatOffset holds a single number, 5; the second component is left at 0.
    EXPECT_EQ(first[0].seat_offset, Vector2(5.0f, 0.0f));
    EXPECT_EQ(first[0].seat_look, Vector2(0.0f, -1.0f));
    EXPECT_EQ(first[0].staff_cell, Point2(2, 2));
    ASSERT_EQ(first[0].cups.size(), 2u);
    EXPECT_EQ(first[0].cups[0].offset, Vector2(1.0f, 2.0f));
    EXPECT_EQ(first[0].cups[0].deep_offset, 0.5f);
    EXPECT_FALSE(first[0].cups[0].cup || first[0].cups[1].cup);
    // Points are numbered by their order in the element. This one gives nothing but its class, and
    // the point is still created.
    EXPECT_EQ(first[1].index, 1);
    EXPECT_EQ(first[1].ap_class, 2);
    EXPECT_EQ(first[1].client_selection, nullptr);

    // Cell lists follow the Cells element: the second upgrade's empty one still adds a list, while
    // the third upgrade has no such element and adds none.
    ASSERT_EQ(table->cells().size(), 2u);
    ASSERT_EQ(table->cells()[0].size(), 2u);
    // Both "1;2" and "3,4" are read as a pair, so either separator works in a position.
    EXPECT_EQ(table->cells()[0][0].cell, Point2(1, 2));
    EXPECT_FALSE(table->cells()[0][0].free);
    EXPECT_EQ(table->cells()[0][1].cell, Point2(3, 4));
    EXPECT_TRUE(table->cells()[1].empty());

    EXPECT_EQ(table->getMasterFor(), (NAMES_LIST{u"A", u"B"}));
    // Spaces around a name are trimmed. An empty name between two semicolons is kept, but a
    // semicolon at the end adds no further name.
    EXPECT_EQ(table->getLevelMasterFor(), (NAMES_LIST{u"C", u"", u"D"}));
    EXPECT_EQ(table->getSlaveOf(), u"M");

    // Level 1 uses the third upgrade's points; level 2 has none.
    table->setLevels(1, 2);
    EXPECT_EQ(table->getFreeAccessPointForClient(), 0);
    EXPECT_EQ(table->getAccessPoint(0).client_cell, Point2(7, 8));
    table->setLevels(2, 2);
    EXPECT_EQ(table->getFreeAccessPointForClient(), -1);
    EXPECT_TRUE(table->GetRandomAccessPoints().empty());
}

// Gives each test a 5 by 5 grid and a cell map that start out different from anything blocking or
// freeing writes, so that a touched cell can be told from an untouched one.
class BlockedCells : public PlacesWorld
{
protected:
    void SetUp() override
    {
        PlacesWorld::SetUp();
        m_map.setSize(5, 5);
        cCellsMap::sCell open;
        open.flags = CellFlags(0);
        // Context 7 and visible false are the untouched marks: both blocking and freeing write
        // context 0 and visible true.
        open.context = 7;
        open.visible = false;
        m_map.fillRect(Point2(0, 0), 5, 5, open);
        // The level lists (2, 3) already, free.
        m_hash[2003] = sFloorCell{Point2(2, 3), true};
    }

    cCellsMap m_map;
    // The key is x * 1000 + y: cell (2, 3) is stored under 2003 and cell (1, 4) under 1004.
    HASH_TO_CELL_MAP m_hash;
};

TEST_F(BlockedCells, AUnitBlocksAndFreesTheCellsOfItsLevelOnly)
{
    cPlaceUnitPtr unit = make(u"sofa", u"Sofa");
    // Level 0 covers two cells inside the grid and two outside it; level 1
    // has no list.
    unit->cells().push_back({sFloorCell{Point2(1, 4), false}, sFloorCell{Point2(2, 3), false},
                             sFloorCell{Point2(5, 0), false}, sFloorCell{Point2(-1, 2), false}});

    // At a level without a cell list the call does nothing: the grid cell stays open and the map
    // keeps its one entry.
    unit->setLevels(1, 1);
    unit->addBlockedCells(m_map, m_hash);
    EXPECT_EQ(m_map.getCell(Point2(1, 4)).flags.bits(), 0);
    EXPECT_EQ(m_hash.size(), 1u);

    unit->setLevels(0, 1);
    // The second pass blocks cells that are already blocked. The result must be the same, with no
    // extra entry in the map.
    for (Int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        unit->addBlockedCells(m_map, m_hash);
        for (const Point2 cell : {Point2(1, 4), Point2(2, 3)})
        {
            const cCellsMap::sCell& written = m_map.getCell(cell);
            EXPECT_EQ(written.flags.bits(), 1);
            EXPECT_EQ(written.context, 0);
            EXPECT_TRUE(written.visible);
        }
        // Outside the grid: neither written nor listed.
        ASSERT_EQ(m_hash.size(), 2u);
        EXPECT_EQ(m_hash.at(1004).cell, Point2(1, 4));
        EXPECT_FALSE(m_hash.at(1004).free);
        EXPECT_FALSE(m_hash.at(2003).free);
        // The cell (-1, 2) is skipped, not clamped to the border: its neighbour (0, 2) still has
        // the mark 7.
        EXPECT_EQ(m_map.getCell(Point2(0, 2)).context, 7);
    }

    // Freeing writes passable cells; it lists no new cell.
    m_hash.erase(1004);
    unit->removeBlockedCells(m_map, m_hash);
    for (const Point2 cell : {Point2(1, 4), Point2(2, 3)})
    {
        const cCellsMap::sCell& written = m_map.getCell(cell);
        EXPECT_EQ(written.flags.bits(), 0);
        // Freeing does not bring back what the cell held before it was blocked: the context stays
        // 0 instead of returning to 7.
        EXPECT_EQ(written.context, 0);
        EXPECT_TRUE(written.visible);
    }
    ASSERT_EQ(m_hash.size(), 1u);
    EXPECT_TRUE(m_hash.at(2003).free);
}

}  // namespace
