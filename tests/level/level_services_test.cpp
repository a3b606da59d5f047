// The level's game services as far as they go so far, on a level of two units:
// saving and loading only record themselves, removing the units ends every
// unit and takes it out of sight, work, the view tree and the unit map, and
// there is no task progress.

#include <gtest/gtest.h>

#include <vector>

#include "level/game.h"
#include "level/game_config.h"
#include "level_world.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

const char* const kServicesLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Rug" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Table1" Type="Mebel_table_for_2" Pos="300 200">
      <Upgrades><U><AccessPoints><p Class="0" ClientCell="3,4" StaffCell="3,5"/></AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
</LevelDocument>
)";

class LevelServices : public LevelWorld
{
protected:
    std::string levelXml() const override { return kServicesLevel; }
};

TEST_F(LevelServices, WithoutAPlayerNothingIsSavedOrLoaded)
{
    cGame& game = build();
    EXPECT_FALSE(game.isSaved());
    EXPECT_FALSE(game.isLoadedGame());
    // Without a player there is no saved state: nothing is written, nothing
    // read, and neither flag stays set.
    game.saveGame();
    EXPECT_FALSE(game.isSaved());
    EXPECT_FALSE(getGameConfig().isSavedStateExist());
    EXPECT_EQ(errorOf([&] { game.loadGame(); }), "");
    EXPECT_FALSE(game.isLoadedGame());
    game.notifyStaffAboutJob();
    game.returnPlayerProductBack();
    EXPECT_EQ(game.getTasksProgress(), 0.0f);
    EXPECT_EQ(game.checkTaskImplementation_PayXSalary(), -1);
}

TEST_F(LevelServices, RemovingTheUnitsEndsThemAndEmptiesTheMap)
{
    cGame& game = build();
    std::vector<cGameUnitPtr> units;
    for (const auto& [id, unit] : game.getUnitsMap())
    {
        unit->setParent(&game);
        unit->show();
        unit->enable();
        units.push_back(unit);
    }
    ASSERT_GE(units.size(), 2u);
    // Ending a unit lets go of whoever stands at its places.
    const cGameUnitPtr table = game.getUnitById(u"Table1");
    ASSERT_TRUE(table);
    table->getAccessPoint(0).client = game.getUnitById(u"Rug");
    game.removeUnits();
    EXPECT_TRUE(game.getUnitsMap().empty());
    EXPECT_FALSE(table->getAccessPoint(0).client) << "Table1 was terminated";
    for (const cGameUnitPtr& unit : units)
    {
        SCOPED_TRACE(toUTF8(unit->getName()));
        EXPECT_FALSE(unit->isVisible());
        EXPECT_FALSE(unit->isEnabled());
        EXPECT_EQ(unit->getParent(), nullptr);
    }
}

}  // namespace
