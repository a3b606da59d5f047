// The questions about the level's units and paths: units by type and by
// unique id, the shortest path to one of a unit's access points, and the
// room in the bar queue and at the waiting place of groups, over hand-written
// level.xml documents (see level_world.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/game.h"
#include "level_world.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// The floor: row 5 from column 1 to 9, and column 20 of row 5 alone (no way
// leads there). The units stand off the floor and block no cell.
//   FloorB, FloorA   two floors, FloorB made first
//   Chair            a chair
//   BarQueue         the queue, two points
//   GroupIdlePoints  the waiting place of groups, two points
const char* const kQueriesLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="FloorB" Type="floor" Pos="100 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="FloorA" Type="floor" Pos="140 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Chair" Type="chair" Pos="180 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="BarQueue" Type="bar_queue" Pos="220 300">
      <Upgrades><U><AccessPoints>
        <p Class="0" ClientCell="2,5" StaffCell="2,5"/>
        <p Class="0" ClientCell="3,5" StaffCell="3,5"/>
      </AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="GroupIdlePoints" Type="entrance" Pos="260 300">
      <Upgrades><U><AccessPoints>
        <p Class="0" ClientCell="7,5" StaffCell="7,5"/>
        <p Class="0" ClientCell="8,5" StaffCell="8,5"/>
      </AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells>
    <Cell Pos="1 5"/><Cell Pos="2 5"/><Cell Pos="3 5"/><Cell Pos="4 5"/><Cell Pos="5 5"/>
    <Cell Pos="6 5"/><Cell Pos="7 5"/><Cell Pos="8 5"/><Cell Pos="9 5"/><Cell Pos="20 5"/>
  </Cells>
</LevelDocument>
)";

// The fixture has its level built before each test body runs, so the tests take it from level()
// and never call build() themselves.
class LevelQueries : public LevelWorld
{
protected:
    std::string levelXml() const override { return kQueriesLevel; }

    void SetUp() override
    {
        LevelWorld::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be asked for here; without the check build() would run on a world that was not set
        // up.
        if (HasFatalFailure())
            return;
        build();
    }

    cGameUnitPtr unit(const char16_t* _id) { return level().getUnitById(_id); }

    // Turns a list into names so that a failed comparison prints readable text. An empty pointer
    // becomes "(none)" instead of being dereferenced, and so still shows up as a mismatch.
    static std::vector<std::u16string> names(const UNITS_LIST& _units)
    {
        std::vector<std::u16string> found;
        for (const cGameUnitPtr& unit : _units)
            found.push_back(unit ? std::u16string(unit->getName()) : std::u16string(u"(none)"));
        return found;
    }
};

// A level without the queue and the waiting place.
class LevelWithoutPlaces : public LevelWorld
{
protected:
    std::string levelXml() const override
    {
        // One floor, no cells, and neither BarQueue nor GroupIdlePoints, the two ids the room
        // checks depend on.
        return R"(<L cell_width="16"><Level>
  <Unit Id="Floor" Type="floor"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
</Level><Cells/></L>)";
    }
};

// An access point with its own index, a client cell and a staff cell.
cAccessPoint point(Int _index, Point2 _client_cell, Point2 _staff_cell)
{
    // The states are not set here and stay as a new cAccessPoint has them; the path tests need
    // only the index and the two cells.
    cAccessPoint made;
    made.index = _index;
    made.client_cell = _client_cell;
    made.staff_cell = _staff_cell;
    return made;
}

// The centre of cell (5, 5).
const Vector2 kStart(88.0f, 88.0f);
// A listed cell whose neighbours are not listed, so no path from row 5 reaches it. Rows put it on
// the side that must not be read: a search that read the wrong side would find no way there and
// fail the row.
const Point2 kIsland(20, 5);

}  // namespace

TEST_F(LevelQueries, UnitsOfATypeAreAppendedInTheOrderOfTheirNames)
{
    cGame& game = level();
    // The list starts with a unit of another type to show that the call appends and does not
    // clear. The document makes FloorB before FloorA, so getting FloorA first proves the order by
    // name.
    UNITS_LIST units = {unit(u"Chair")};
    game.getUnitsByType(typeId(u"floor"), units);
    EXPECT_EQ(names(units), std::vector<std::u16string>({u"Chair", u"FloorA", u"FloorB"}));
    game.getUnitsByType(typeId(u"flowers"), units);
    EXPECT_EQ(units.size(), 3u) << "no unit of that type";
}

TEST_F(LevelQueries, AUniqueIdIsLookedForInTheListGivenOnly)
{
    cGame& game = level();
    const cGameUnitPtr floor_a = unit(u"FloorA");
    const cGameUnitPtr chair = unit(u"Chair");
    UNITS_LIST list = {floor_a};
    const ULong chair_id = ULong(chair->getUniqueId());
    EXPECT_FALSE(game.getUnitByUniqueId(chair_id, &list)) << "the level's units are not asked";
    EXPECT_EQ(game.getUnitByUniqueId(chair_id, nullptr), chair);
    EXPECT_EQ(game.getUnitByUniqueId(ULong(floor_a->getUniqueId()), &list), floor_a);

    // A unit outside the level is found in a list that holds it.
    cGameUnitPtr loose = make(u"Loose", u"chair");
    list.push_back(loose);
    const ULong loose_id = ULong(loose->getUniqueId());
    EXPECT_EQ(game.getUnitByUniqueId(loose_id, &list), loose);
    // With no list the level's own units are searched, and the loose unit was never added to them.
    EXPECT_FALSE(game.getUnitByUniqueId(loose_id, nullptr));
    // An empty list still counts as a list given: floor_a is in the level, yet it is not found,
    // unlike with a null pointer.
    UNITS_LIST empty;
    EXPECT_FALSE(game.getUnitByUniqueId(ULong(floor_a->getUniqueId()), &empty));
    // The list holds a second pointer to the loose unit, which is dropped before the unit is
    // released.
    list.clear();
    release(loose);
}

TEST_F(LevelQueries, TheShortestPathToAnAccessPointWinsAndTheFirstOfEqualOnes)
{
    struct sRow
    {
        const char* what;
        POINTS_VECTOR points;
        Int side;
        // The expected index is the point's own index field, not its position in the vector;
        // values such as 4 and 9 in lists of two keep the two from being confused.
        Int index;
        // The expected path size: from column 5 to column 9 the path holds columns 5, 6, 7, 8 and
        // 9, so 5. A start cell that is itself the goal gives 0, not 1.
        std::size_t cells;
    };
    // From (5, 5): (7, 5) and (3, 5) are two steps away, (9, 5) four; a
    // path holds its start cell too.
    const sRow rows[] = {
        {"equal, the first wins",
         {point(4, kIsland, Point2(7, 5)), point(9, kIsland, Point2(3, 5))},
         0,
         4,
         3},
        {"equal, the first wins the other way round",
         {point(9, kIsland, Point2(3, 5)), point(4, kIsland, Point2(7, 5))},
         0,
         9,
         3},
        {"a later one strictly shorter wins",
         {point(4, kIsland, Point2(9, 5)), point(9, kIsland, Point2(3, 5))},
         0,
         9,
         3},
        {"the client side reads the client cells",
         {point(4, kIsland, Point2(7, 5)), point(9, Point2(9, 5), kIsland)},
         1,
         9,
         5},
        {"any side but 1 is the staff side",
         {point(4, Point2(3, 5), kIsland), point(9, kIsland, Point2(9, 5))},
         2,
         9,
         5},
        {"the start cell itself is a candidate",
         {point(6, kIsland, Point2(5, 5)), point(4, kIsland, Point2(6, 5))},
         0,
         6,
         0},
    };
    cGame& game = level();
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        POINTS_VECTOR points = row.points;
        // No row expects 77, so an index the call left unwritten fails the comparison.
        Int index = 77;
        const MapPathPtr path = game.findMostShortPathToUnit(kStart, points, row.side, &index);
        ASSERT_TRUE(path);
        EXPECT_EQ(index, row.index);
        // An empty path alone does not mean failure: the start cell row has size 0 with index 6,
        // while an unreachable point gives size 0 with index -1. The index tells them apart.
        EXPECT_EQ(path->size(), row.cells);
    }
}

TEST_F(LevelQueries, NoReachablePointGivesAnEmptyPathAndIndexMinusOne)
{
    cGame& game = level();
    // Two ways to have no goal: no points at all, and points whose cells on both sides are the
    // island.
    for (POINTS_VECTOR points :
         {POINTS_VECTOR(), POINTS_VECTOR({point(3, kIsland, kIsland), point(4, kIsland, kIsland)})})
    {
        Int index = 77;
        const MapPathPtr path =
            game.findMostShortPathToUnit(kStart, points, cAccessPoint::CLIENT_SIDE, &index);
        ASSERT_TRUE(path) << "never none";
        EXPECT_TRUE(path->empty());
        EXPECT_EQ(index, -1);
    }
}

TEST_F(LevelQueries, TheBarQueueHasRoomWhileItsFirstPointIsFree)
{
    cGame& game = level();
    // A reference to the unit's own points, so the states written below are what the level's check
    // reads.
    POINTS_VECTOR& points = unit(u"BarQueue")->getAccessPoints();
    EXPECT_TRUE(game.checkBarQueueForFree());
    points[1].client_state = cAccessPoint::AP_ASSIGNED;
    EXPECT_TRUE(game.checkBarQueueForFree()) << "the first point is behind the client";
    points[0].client_state = cAccessPoint::AP_REACHED;
    EXPECT_FALSE(game.checkBarQueueForFree());
    // Now only the first point is taken; with the second check above, this shows that the second
    // point's state changes nothing.
    points[1].client_state = cAccessPoint::AP_FREE;
    EXPECT_FALSE(game.checkBarQueueForFree()) << "the first point taken";
}

TEST_F(LevelQueries, TheWaitingPlaceOfGroupsIsFreeOnlyWithNoClientAndNothingInside)
{
    cGame& game = level();
    const cGameUnitPtr place = unit(u"GroupIdlePoints");
    POINTS_VECTOR& points = place->getAccessPoints();
    EXPECT_TRUE(game.isGroupIdlePlaceFree());
    points[1].client_state = cAccessPoint::AP_ASSIGNED;
    EXPECT_FALSE(game.isGroupIdlePlaceFree()) << "one point of two taken";
    points[1].client_state = cAccessPoint::AP_FREE;
    points[1].staff_state = cAccessPoint::AP_ASSIGNED;
    EXPECT_TRUE(game.isGroupIdlePlaceFree()) << "the staff side does not count";

    // Both client states are free again by now, so only the unit inside can turn the answer to
    // false.
    place->addInsideUnits(unit(u"Chair"));
    EXPECT_FALSE(game.isGroupIdlePlaceFree()) << "a unit inside";
    place->clearInsideUnits();
    EXPECT_TRUE(game.isGroupIdlePlaceFree());
}

TEST_F(LevelWithoutPlaces, HasNoRoomInAQueueOrWaitingPlaceItLacks)
{
    // This fixture has no SetUp of its own, so the test builds the level. A missing unit must
    // answer false, as a full one does, and not fail the call.
    cGame& game = build();
    EXPECT_FALSE(game.checkBarQueueForFree());
    EXPECT_FALSE(game.isGroupIdlePlaceFree());
}
