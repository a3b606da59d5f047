// The level's game services as far as they go so far, on a level of two units:
// saving and loading only record themselves, removing the units takes every
// unit out of sight, work and the view tree, and there is no task progress.

#include <gtest/gtest.h>

#include "level/game.h"
#include "level_world.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

const char* const kServicesLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Rug" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Table1" Type="Mebel_table_for_2" Pos="300 200"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
</LevelDocument>
)";

class LevelServices : public LevelWorld
{
protected:
    std::string levelXml() const override { return kServicesLevel; }
};

TEST_F(LevelServices, SavingAndLoadingRecordThemselves)
{
    cGame& game = build();
    EXPECT_FALSE(game.isSaved());
    EXPECT_FALSE(game.isLoadedGame());
    game.saveGame();
    EXPECT_TRUE(game.isSaved());
    EXPECT_FALSE(game.isLoadedGame());
    game.loadGame();
    EXPECT_TRUE(game.isLoadedGame());
    game.notifyStaffAboutJob();
    game.returnPlayerProductBack();
    EXPECT_EQ(game.getTasksProgress(), 0.0f);
    EXPECT_EQ(game.checkTaskImplementation_PayXSalary(), -1);
}

TEST_F(LevelServices, RemovingTheUnitsTakesThemOutOfTheTree)
{
    cGame& game = build();
    Int units = 0;
    for (const auto& [id, unit] : game.getUnitsMap())
    {
        unit->setParent(&game);
        unit->show();
        unit->enable();
        ++units;
    }
    ASSERT_GE(units, 2);
    game.removeUnits();
    for (const auto& [id, unit] : game.getUnitsMap())
    {
        SCOPED_TRACE(toUTF8(id));
        EXPECT_FALSE(unit->isVisible());
        EXPECT_FALSE(unit->isEnabled());
        EXPECT_EQ(unit->getParent(), nullptr);
    }
    EXPECT_EQ(game.getUnitsMap().size(), std::size_t(units)) << "the map keeps them";
}

}  // namespace
