// The level refuses, when its units are loaded, a floor that does not join
// the places a day sends its characters to: the staff's cells, the clients'
// entrance and the access points of the level file. The demo's level.xml with
// 1-pixel cells loaded and then ended its first day with "path from
// 'BaristaWoman' to 'EspressoMachine' was not found".

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "level/game.h"
#include "level_demo_world.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// The demo's level document with its cell width replaced.
std::string demoLevelWithCellWidth(const char* _width)
{
    std::string text = UnitBaseTest::builtData("level.xml");
    const std::string shipped = "cell_width=\"16\"";
    const std::size_t at = text.find(shipped);
    if (at != std::string::npos)
        text.replace(at, shipped.size(), std::string("cell_width=\"") + _width + "\"");
    return text;
}

// A barista and the clients' entrance on the cell (2, 2) (the entrance left
// out when _entrance is false) and a table whose staff cell is _staff_cell,
// on the floor cells _cells (each "x y").
std::string islandLevel(const char* _staff_cell, const std::string& _cells, bool _entrance = true)
{
    std::string level = R"(<L cell_width="16"><Level>
  <Unit Id="BaristaWoman" Type="BaristaWoman" Pos="40 40"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
)";
    if (_entrance)
        level += R"(  <Unit Id="Spawn" Type="entrance" Pos="40 40"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
)";
    return level + R"(  <Unit Id="Table1" Type="Mebel_table_for_2" Pos="200 200">
    <UpTable><S max_lvl="0" buy="0"/></UpTable>
    <Upgrades><U><AccessPoints><p StaffCell=")" +
           _staff_cell + R"("/></AccessPoints></U></Upgrades>
  </Unit>
</Level><Cells>)" + _cells +
           "</Cells></L>";
}

// Floor cells from (_x0, _y) to (_x1, _y).
std::string row(Int _x0, Int _x1, Int _y)
{
    std::string cells;
    for (Int x = _x0; x <= _x1; ++x)
        cells += "<Cell Pos=\"" + std::to_string(x) + " " + std::to_string(_y) + "\"/>";
    return cells;
}

struct sFloorCase
{
    const char* name;
    std::string level;
    // The first line of the error of the last loading step; "" when the
    // level loads.
    std::string error;
};

void PrintTo(const sFloorCase& _case, std::ostream* _out)
{
    *_out << _case.name;
}

class LevelFloorCheck : public LevelDemoWorld, public testing::WithParamInterface<sFloorCase>
{
protected:
    std::string levelXml() const override { return GetParam().level; }
};

std::string firstLine(const std::string& _text)
{
    return _text.substr(0, _text.find('\n'));
}

}  // namespace

TEST_P(LevelFloorCheck, RefusesAFloorThatDoesNotJoinTheDaysPlaces)
{
    cGame& game = level();
    game.start_step1();
    for (UInt n = 0; !game.loadUnits(n, n + 1); ++n)
    {
    }
    EXPECT_EQ(firstLine(errorOf([&game] { game.postLoadUnits(); })), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelFloorCheck,
    testing::Values(
        sFloorCase{"TheDemo", UnitBaseTest::builtData("level.xml"), ""},
        // The staff stand at their pixel positions taken as cells, far from
        // the floor the level's cells lay out for 16-pixel cells; the first
        // access point of the level is the walls' staff cell.
        sFloorCase{"TheDemoWithOnePixelCells", demoLevelWithCellWidth("1"),
                   "level.xml: 'BaristaWoman' cannot reach 'Walls': no floor cells lead from "
                   "the cell it stands on (216, 248) to the staff cell of its access point 0 at "
                   "upgrade level 0 (21, 14) on the grid of 800 x 600 cells"},
        // Two rows of floor with a row of none between them.
        sFloorCase{"TwoIslands", islandLevel("6,4", row(1, 6, 2) + row(1, 6, 4)),
                   "level.xml: 'BaristaWoman' cannot reach 'Table1': no floor cells lead from "
                   "the cell it stands on (2, 2) to the staff cell of its access point 0 at "
                   "upgrade level 0 (6, 4) on the grid of 50 x 37 cells"},
        // The search steps diagonally between two cells of no floor, and a
        // goal without floor is reached from a floor cell beside it.
        sFloorCase{"JoinedCornerToCorner", islandLevel("7,4", row(1, 3, 2) + row(4, 6, 3)), ""},
        sFloorCase{"AGoalBesideTheFloor", islandLevel("7,3", row(1, 6, 2)), ""},
        // No clients come into a level without an entrance: nothing is
        // walked between its units in a day, and it loads as it is.
        sFloorCase{"TwoIslandsWithoutAnEntrance",
                   islandLevel("6,4", row(1, 6, 2) + row(1, 6, 4), false), ""}),
    [](const testing::TestParamInfo<sFloorCase>& _info) { return _info.param.name; });
