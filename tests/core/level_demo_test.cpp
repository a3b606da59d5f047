// The game's own level.xml, built and started, and the unit-base rules that
// need a running level: slaves found by id and a cycle of level masters.

#include <gtest/gtest.h>

#include "core/game.h"
#include "level_world.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class LevelDemo : public LevelWorld
{
protected:
    std::string levelXml() const override { return UnitBaseTest::sourceData("level.xml"); }
};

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
    EXPECT_FALSE(game.getUnitById(u"CoffeeMachine2"));
    // The rug lies where the unbought second table would stand.
    EXPECT_EQ(game.getUnitById(u"Rug")->getState(), US_IDLE);
    EXPECT_EQ(game.getUnitById(u"Table2")->getState(), US_HIDDEN);
    EXPECT_EQ(game.getUnitById(u"Flowers")->getState(), US_HIDDEN);
    EXPECT_EQ(game.getUnitById(u"BaristaWoman")->getDstAngle(), 90.0f * (3.14159265358979323846f / 180.0f));

    game.alphaShow();
    EXPECT_TRUE(game.isPlaying());
    EXPECT_EQ(game.getStaffConfiguration(), u"Barista");
    EXPECT_FALSE(game.getUnitById(u"Flowers"));
    EXPECT_TRUE(game.getUnitById(u"MenuDesk")->isEnabled());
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
