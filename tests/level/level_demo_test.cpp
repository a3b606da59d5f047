// The demo level (level_demo_world.h): its first start step, its building
// and first day, its serving tables, and the unit-base rules that need a
// running level: slaves found by id and a cycle of level masters (on a level
// of its own).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devices/table_unit.h"
#include "floor/cell_grid.h"
#include "level/game.h"
#include "level_demo_world.h"
#include "level_start_rows.h"
#include "support/test_paths.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

using LevelDemo = LevelDemoWorld;

// The floor plan the demo's cells come from, read here on its own terms: the
// rows of the plan after its comment lines, one character a cell.
std::vector<std::string> floorPlanRows()
{
    std::ifstream in(TestSupport::dataSource() + "/level_floor.txt");
    EXPECT_TRUE(in.good());
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != ';')
            rows.push_back(line);
    return rows;
}

// X and Y are each other's level masters.
class LevelMasterCycle : public LevelWorld
{
protected:
    std::string levelXml() const override
    {
        return R"(<L cell_width="16"><Level>
  <Unit Id="X" Type="floor"><Conditions level_master_for="Y"/>
    <UpTable><S max_lvl="1" buy="0"/></UpTable></Unit>
  <Unit Id="Y" Type="floor"><Conditions level_master_for="X"/>
    <UpTable><S max_lvl="1" buy="0"/></UpTable></Unit>
</Level><Cells/></L>)";
    }
};

}  // namespace

// Start step 1 on the demo: a 50 x 37 grid of width 16, free exactly where
// the floor plan has floor, and a reserved-cells grid of 37 empty rows of 50.
TEST_F(LevelDemo, TheFirstStepLaysTheFloorPlanOnA50By37Grid)
{
    cGame& game = level();
    game.start_step1();
    ASSERT_EQ(game.getCellWidth(), 16);
    checkStartStep1Grids(game);
    ASSERT_FALSE(HasFatalFailure());
    const cCellsMap& grid = game.getCellsMap();

    const std::vector<std::string> plan = floorPlanRows();
    ASSERT_EQ(plan.size(), 37u);
    std::size_t floor_cells = 0;
    for (Int y = 0; y < 37; ++y)
    {
        ASSERT_EQ(plan[std::size_t(y)].size(), 50u) << "row " << y;
        for (Int x = 0; x < 50; ++x)
        {
            const char mark = plan[std::size_t(y)][std::size_t(x)];
            const Point2 at(x, y);
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y << " '" << mark << "'");
            const cCellsMap::sCell& cell = grid.getCell(at);
            const Bool floor = mark != '#';
            floor_cells += floor ? 1 : 0;
            ASSERT_EQ(cell.flags.isClear(cCellsMap::kBlocked), floor);
            ASSERT_EQ(game.isCellPresent(at), floor);
            ASSERT_EQ(game.isCellFree(at), floor) << "no unit is on the floor yet";
            if (!floor)
                continue;
            ASSERT_EQ(cell.context, mark == 'd' ? 1 : mark == 'w' ? 3 : 0);
            ASSERT_EQ(cell.visible, mark != 'h');
        }
    }
    EXPECT_EQ(game.getStaticMapCells().size(), floor_cells);
    EXPECT_EQ(floor_cells, 1396u);
}

// The profile's side of start step 1 on the demo (Game.xml gives a new
// player 300).
TEST_F(LevelDemo, TheFirstStepReadsAndAdvancesTheProfilesDayAndCafeLevel)
{
    checkStartStep1ProfileRows([this]() -> cGame& { return level(); }, [this] { endLevel(); }, 300);
}

TEST_F(LevelDemo, BuildsAndStartsItsFirstDay)
{
    cGame& game = build();
    // The chairs follow their table through the chain of masters.
    for (const char16_t* id : {u"Table1", u"Chair1", u"Chair2"})
    {
        const cGameUnitPtr unit = game.getUnitById(id);
        ASSERT_TRUE(unit);
        EXPECT_TRUE(unit->isBought());
        EXPECT_EQ(unit->getState(), US_IDLE);
    }
    // Not for sale at café level 0.
    EXPECT_FALSE(game.getUnitById(u"EspressoMachine2"));
    // The second table is owned from the start: the rug that lies on its
    // place while it is not is not laid.
    EXPECT_TRUE(game.getUnitById(u"Table2")->isBought());
    EXPECT_EQ(game.getUnitById(u"Table2")->getState(), US_IDLE);
    EXPECT_FALSE(game.getUnitById(u"Rug"));
    EXPECT_EQ(game.getUnitById(u"Flowers")->getState(), US_HIDDEN);
    EXPECT_EQ(game.getUnitById(u"BaristaWoman")->getDstAngle(),
              90.0f * (3.14159265358979323846f / 180.0f));

    game.alphaShow();
    EXPECT_FALSE(game.isPlaying()) << "until the new-day dialog has gone";
    startDay(game);
    EXPECT_EQ(game.getStaffConfiguration(), u"Barista");
    EXPECT_FALSE(game.getUnitById(u"Flowers"));
    EXPECT_TRUE(game.getUnitById(u"MenuDesk")->isEnabled());
}

// The tables where clients are served: the cash desk and the waiters' table
// with one place, the bar counter, the two tables and the sofa with two, the
// street table with four; every place a seat with three cup places (the sofa's first
// a fourth for the order paper) and its outline. The cash desk and the
// waiters' table are never offered as free tables, the bar counter and the
// street table only when asked for, and the tables come in the order they
// were made.
TEST_F(LevelDemo, ItsServingTablesHaveTheirPlacesAndAreOfferedAsAsked)
{
    cGame& game = build();
    struct sRow
    {
        const char16_t* id;
        std::vector<std::size_t> cups;
    };
    const sRow rows[] = {
        {u"Bar", {3}},
        {u"WaiterTable", {3}},
        {u"Mebel_bar_table_for_2", {3, 3}},
        {u"StreetTable", {3, 3, 3, 3}},
        {u"Table1", {3, 3}},
        {u"Table2", {3, 3}},
        {u"Mebel_sofa", {4, 3}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(WString(row.id).toString());
        const cGameUnitPtr table = game.getUnitById(row.id);
        ASSERT_TRUE(table);
        EXPECT_TRUE(table->isCategoryOf(u"table"));
        EXPECT_EQ(table->getState(), US_IDLE);
        std::vector<std::size_t> cups;
        for (const cAccessPoint& point : table->getAccessPoints())
        {
            EXPECT_EQ(point.ap_class, 0);
            EXPECT_TRUE(point.client_selection);
            cups.push_back(point.cups.size());
        }
        EXPECT_EQ(cups, row.cups);
    }
    EXPECT_TRUE(game.getUnitById(u"StreetTable")->isTypeOf(WString(u"Mebel_street_table")));

    const auto offered = [&game](bool _bar_counter, Bool _street)
    {
        std::vector<cTableUnitPtr> tables;
        game.findFreeTables(tables, _bar_counter, _street);
        std::vector<std::u16string> names;
        for (const cTableUnitPtr& table : tables)
            names.push_back(table->getName());
        return names;
    };
    const auto has = [](const std::vector<std::u16string>& _names, const char16_t* _name)
    { return std::find(_names.begin(), _names.end(), _name) != _names.end(); };
    const std::vector<std::u16string> usual = offered(false, false);
    for (const char16_t* name : {u"Table1", u"Table2", u"Mebel_sofa"})
        EXPECT_TRUE(has(usual, name)) << WString(name).toString();
    for (const char16_t* name : {u"Bar", u"WaiterTable", u"Mebel_bar_table_for_2", u"StreetTable"})
        EXPECT_FALSE(has(usual, name)) << WString(name).toString();
    const std::vector<std::u16string> all = offered(true, true);
    for (const char16_t* name : {u"Bar", u"WaiterTable"})
        EXPECT_FALSE(has(all, name)) << WString(name).toString();
    const auto at = [&all](const char16_t* _name)
    { return std::find(all.begin(), all.end(), _name) - all.begin(); };
    EXPECT_LT(at(u"Table1"), at(u"Mebel_bar_table_for_2"));
    EXPECT_LT(at(u"Mebel_bar_table_for_2"), at(u"StreetTable"));
    EXPECT_LT(at(u"StreetTable"), std::ptrdiff_t(all.size()));
}

// Where the characters of the built demo stand still: the staff's rest
// points ("LazyIdlePoints_Barista", "LazyIdlePoints_Waiter"), the band's
// places, the couriers' clients' place at the wifi and every seat of the
// tables. The cell a character walks to (the
// staff cell of a rest point, the client cell of any other place) is a floor
// cell on the grid that no unit covers, not one of the cells against the
// back wall (context 3, nor a cell with the wall right above it), and for
// the staff one they see. The spot the character is drawn at (its unit's
// position plus the seat offset) lies on a floor cell of the grid off the
// back wall as well; no two places share a cell to walk to or a spot's cell.
TEST_F(LevelDemo, ItsRestPointsAndSeatsLieOnFloorCellsOneCharacterEach)
{
    cGame& game = build();
    const cCellsMap& grid = game.getCellsMap();
    const auto offTheBackWall = [&game, &grid](const Point2& _cell)
    {
        return grid.isInside(_cell) && game.isCellPresent(_cell) &&
               grid.getCell(_cell).context != 3 &&
               game.isCellPresent(Point2(_cell.x, _cell.y - 1));
    };
    struct sPlaces
    {
        WString unit;
        Bool staff;
    };
    std::vector<sPlaces> places = {
        {u"LazyIdlePoints_Barista", true},
        {u"LazyIdlePoints_Waiter", true},
        {u"BandIdlePoints", false},
        {u"Wifi", false},
    };
    for (const auto& [id, unit] : game.getUnitsMap())
        if (unit && unit->isCategoryOf(u"table"))
            places.push_back({id, false});

    std::set<std::pair<Int, Int>> stand_cells;
    std::set<std::pair<Int, Int>> spot_cells;
    std::size_t seats = 0;
    for (const sPlaces& row : places)
    {
        SCOPED_TRACE(row.unit.toString());
        const cGameUnitPtr unit = game.getUnitById(row.unit);
        ASSERT_TRUE(unit);
        const std::vector<POINTS_VECTOR>& levels = unit->getAccessPointsTable();
        const Int current = unit->getUpgradeLevel();
        if (current < 0 || std::size_t(current) >= levels.size())
            continue;
        for (const cAccessPoint& point : levels[std::size_t(current)])
        {
            if (point.ap_class != 0)
                continue;
            ++seats;
            SCOPED_TRACE(testing::Message() << "point " << point.index);
            const Point2 stand = row.staff ? point.staff_cell : point.client_cell;
            SCOPED_TRACE(testing::Message() << "stands on " << stand.x << "," << stand.y);
            ASSERT_TRUE(offTheBackWall(stand));
            EXPECT_TRUE(game.isCellFree(stand)) << "no unit covers it";
            if (row.staff)
            {
                EXPECT_TRUE(grid.getCell(stand).visible) << "staff see it";
            }
            EXPECT_TRUE(stand_cells.insert({stand.x, stand.y}).second) << "one place a cell";

            const Vector2 spot = unit->getMapPosition() + point.seat_offset;
            const Point2 spot_cell = game.posOnMapToCell(spot);
            SCOPED_TRACE(testing::Message() << "drawn at " << spot.x << "," << spot.y);
            EXPECT_TRUE(offTheBackWall(spot_cell));
            EXPECT_TRUE(spot_cells.insert({spot_cell.x, spot_cell.y}).second)
                << "one character a spot";
        }
    }
    EXPECT_GE(seats, 4u + 3u + 1u + 2u) << "the rest points, the band, the wifi and a table";
}

TEST_F(LevelMasterCycle, IsReportedWhenTheMastersAlignTheirSlaves)
{
    cGame& game = level();
    game.start_step1();
    for (UInt n = 0; !game.loadUnits(n, n + 1); ++n)
    {
    }
    // Neither follows a master's state: the load aligns nothing.
    EXPECT_EQ(errorOf([&game] { game.postLoadUnits(); }), "");
    const std::string error =
        errorOf([&game] { game.getUnitById(u"X")->setSlaveInCorrespondence(false); });
    EXPECT_NE(error.find("cGameUnit::setSlaveInCorrespondence(). Cycle at 'X'"), std::string::npos)
        << error;
}
