// The awards that a level answers for: the money award against the player's
// money, the stars against the café level, and the tip's figures of the
// money and the hour's award in a level and in the main menu.

#include <gtest/gtest.h>

#include "awards/award_manager.h"
#include "frontend/main_menu.h"
#include "level/game.h"
#include "level_world.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

const char* const kPlainLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Plant" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="1"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

class AwardLevel : public LevelWorld
{
protected:
    std::string levelXml() const override { return kPlainLevel; }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        std::string text = "<AwardsRoom><Awards>";
        for (Int i = 0; i < kAwardsCount; ++i)
            text += i == AWARD04_X_MONEY_RECEIVED ? "<Award Need=\"300\"/>" : "<Award Need=\"5\"/>";
        world.writeData("Awards/Awards.xml", text + "</Awards></AwardsRoom>");
        world.writeData("Awards/AwardInfoPanel.xml", "<AwardInfoPanel/>");
        world.writeData("Effects/get-award.xml", "<GetAward/>");
    }
    void SetUp() override
    {
        LevelWorld::SetUp();
        new cAwardManager();
    }
    void TearDown() override
    {
        delete getAwardManager();
        LevelWorld::TearDown();
    }
};

}  // namespace

// The money is the global score and the day's score together; reaching the
// Need exactly is enough.
TEST_F(AwardLevel, TheMoneyAwardComesAtItsNeed)
{
    cGame& game = build();
    game.changeGlobalScore(250 - game.getGlobalScore());
    game.addScore(49 - game.getLevelScore());
    // The HUD asks for this award at each refresh of its money: the café as
    // built may have earned it before the money was set.
    cAwardManager::setAwardObtained(AWARD04_X_MONEY_RECEIVED, false);
    cAwardManager::checkAward(AWARD04_X_MONEY_RECEIVED);
    EXPECT_FALSE(cAwardManager::isAwardObtained(AWARD04_X_MONEY_RECEIVED)) << "299 of 300";
    UInt done = 0;
    UInt of = 0;
    getAwardManager()->getAwardProgressData(AWARD04_X_MONEY_RECEIVED, done, of);
    EXPECT_EQ(done, 299u);
    EXPECT_EQ(of, 300u);

    game.addScore(1);
    cAwardManager::checkAward(AWARD04_X_MONEY_RECEIVED);
    EXPECT_TRUE(cAwardManager::isAwardObtained(AWARD04_X_MONEY_RECEIVED));
}

// Asked about a star (the game never asks), the manager grants the star that
// the new-star dialog would grant at this café level, and those below it.
TEST_F(AwardLevel, AStarAskedAboutIsGrantedFromItsCafeLevelOn)
{
    struct sCase
    {
        Int shop_level;
        eAward star;
        Bool granted;
    };
    const sCase cases[] = {
        {0, AWARD16_STAR1, true},  {0, AWARD17_STAR2, false}, {2, AWARD18_STAR3, true},
        {2, AWARD17_STAR2, true},  {2, AWARD19_STAR4, false}, {4, AWARD20_STAR5, true},
    };
    for (const sCase& c : cases)
    {
        cProfile::setIntProperty(u"T_CoffeeShopLevel", c.shop_level);
        cAwardManager::setAwardObtained(c.star, false);
        build();
        ASSERT_EQ(m_game->getShopLevel(), c.shop_level);
        cAwardManager::checkAward(c.star);
        EXPECT_EQ(cAwardManager::isAwardObtained(c.star), c.granted)
            << "level " << c.shop_level << " star " << c.star - AWARD16_STAR1 + 1;
        endLevel();
    }
}

// In the main menu the money is the better of the two modes' global scores.
TEST_F(AwardLevel, TheMoneyInTheMainMenuIsTheBetterModesScore)
{
    const Int scores[][3] = {{120, 340, 340}, {900, 15, 900}, {0, 0, 0}};
    for (const auto& row : scores)
    {
        cProfile::setIntProperty(u"T_GlobaleScore", row[0]);
        cProfile::setIntProperty(u"R_GlobaleScore", row[1]);
        UInt done = 1;
        UInt of = 0;
        getAwardManager()->getAwardProgressData(AWARD04_X_MONEY_RECEIVED, done, of);
        EXPECT_EQ(done, UInt(row[2])) << row[0] << " " << row[1];
        EXPECT_EQ(of, 300u);
    }
}

// The hour's figures are the seconds left of the configured hour: all of it
// right after a player is chosen; a level whose OneHour (here 4000) exceeds
// the hour counts as none played, never as more than the hour left.
TEST_F(AwardLevel, TheHoursFiguresAreTheSecondsLeftOfTheConfiguredHour)
{
    cMainMenu::resetManagersForNewProfile();
    // This world keeps its values without a profile object, for which the
    // choice makes no manager: the chosen player's is made here.
    ASSERT_EQ(getAwardManager(), nullptr);
    new cAwardManager();
    UInt done = 0;
    UInt of = 0;
    getAwardManager()->getAwardProgressData(AWARD09_ONE_HOUR_GAME, done, of);
    EXPECT_EQ(of, 3600u);
    EXPECT_EQ(done, of);

    const Float timers[][2] = {{4000.0f, 3600.0f}, {1799.7f, 1799.0f}, {0.0f, 0.0f}};
    for (const auto& row : timers)
    {
        cGame::s_oneHourTimer = row[0];
        getAwardManager()->getAwardProgressData(AWARD09_ONE_HOUR_GAME, done, of);
        EXPECT_EQ(done, UInt(row[1])) << row[0];
        EXPECT_EQ(of, 3600u);
    }
    cGame::resetOneHourTimer();
}
