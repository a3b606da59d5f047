// The in-level HUD's panels so far, over a level of the level suites' world: the
// balance panel's expense computation for a café level, its figures and
// recorded calls, the results dialog's start and replay button, and the game
// menu's way to the main menu.

#include <gtest/gtest.h>

#include <string>

#include "hud/balance_panel.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "tutorial/tooltip_manager.h"
#include "ui/text_line.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_world.h"
#include "staff/staff_unit.h"
#include "ui/text_button.h"

using namespace Engine;

namespace
{

// Two staff, a box stocking two product levels, two drink devices.
const char* const kHudLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="BaristaWoman" Type="BaristaWoman" Pos="160 250"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="WaiterMan" Type="WaiterMan" Pos="240 250"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="CakeBox" Type="CakeBox" Pos="160 200"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Machine" Type="EspressoMachine" Pos="120 160"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Machine2" Type="EspressoMachine" Pos="200 160"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
</LevelDocument>
)";

class Hud : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return kHudLevel; }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        // The level suites' Game.xml with costs for café levels 0 and 1.
        std::string game = LevelTest::kGameXml;
        const std::string costs =
            "\n  <UnitBehaviour>"
            "<electricity_expense_per_device><s>4</s><s>5</s></electricity_expense_per_device>"
            "<foodstuff_expense_per_product_type><s>6</s><s>8</s>"
            "</foodstuff_expense_per_product_type></UnitBehaviour>";
        game.insert(game.find('>', game.find("<Game")) + 1, costs);
        world.writeData("Game.xml", game);
    }

    void setUnit(const char16_t* _id, Bool _bought, Int _salary = 0)
    {
        cGameUnitPtr unit = m_game->getUnitById(_id);
        ASSERT_TRUE(unit) << toUTF8(WString(_id));
        unit->setBought(_bought);
        if (auto* staff = dynamic_cast<cStaffUnit*>(unit.get()))
            staff->setSalary(_salary);
    }
};

TEST_F(Hud, TheDaysExpensesCountBoughtStaffDevicesAndStockedProducts)
{
    build();
    setUnit(u"BaristaWoman", true, 35);
    setUnit(u"WaiterMan", false, 50);
    setUnit(u"CakeBox", true);
    setUnit(u"Machine", true);
    setUnit(u"Machine2", false);
    struct sRow
    {
        Int level;
        Int total, salaries, electricity, foodstuff;
    };
    // Two bought devices (the box among them); the box stocks two product
    // levels; the hired barista earns 35, the waiter is not hired.
    const sRow rows[] = {
        {0, 55, 35, 8, 12}, {1, 61, 35, 10, 16},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.level);
        Int figures[4] = {-1, -1, -1, -1};
        cBalancePanel::calculateExpenses(row.level, figures[0], figures[1], figures[2], figures[3]);
        EXPECT_EQ(figures[0], row.total);
        EXPECT_EQ(figures[1], row.salaries);
        EXPECT_EQ(figures[2], row.electricity);
        EXPECT_EQ(figures[3], row.foodstuff);
    }

    // Past the lists (two entries each) the café level is a configuration
    // error, not a day without costs.
    {
        Int figures[4] = {-1, -1, -1, -1};
        EXPECT_THROW(cBalancePanel::calculateExpenses(2, figures[0], figures[1], figures[2],
                                                      figures[3]),
                     String);
    }

    // Every unit hired and bought.
    setUnit(u"WaiterMan", true, 50);
    setUnit(u"Machine2", true);
    Int total = 0, salaries = 0, electricity = 0, foodstuff = 0;
    cBalancePanel::calculateExpenses(0, total, salaries, electricity, foodstuff);
    EXPECT_EQ(salaries, 85);
    EXPECT_EQ(electricity, 12);
    EXPECT_EQ(foodstuff, 12);
    EXPECT_EQ(total, 109);
}

TEST_F(Hud, TheBalancePanelHandsOnTheFiguresSetOnItAndRecordsItsCalls)
{
    cGame& game = build();
    cBalancePanel panel(&game);
    Int figures[4] = {-1, -1, -1, -1};
    panel.getBalanceValues(figures);
    EXPECT_EQ(figures[0] + figures[1] + figures[2] + figures[3], 0);
    panel.setBalanceValues(80, 50, 20, 10);
    Int total = 0, salaries = 0, electricity = 0, foodstuff = 0;
    panel.getBalanceValues(total, salaries, electricity, foodstuff);
    EXPECT_EQ(total, 80);
    EXPECT_EQ(salaries, 50);
    EXPECT_EQ(electricity, 20);
    EXPECT_EQ(foodstuff, 10);
    panel.start();
    panel.updateControls();
    panel.updateControls();
    EXPECT_EQ(panel.getStartCount(), 1);
    EXPECT_EQ(panel.getUpdateCount(), 3) << "start computes the figures too";
}

TEST_F(Hud, TheResultsRecordTheDayAndTheReplayButtonFadesThemOut)
{
    cGame& game = build();
    cLevelAchievements* results = game.getLevelAchievements();
    ASSERT_NE(results, nullptr);
    results->start(23);
    EXPECT_EQ(results->getStartCount(), 1);
    EXPECT_EQ(results->getDayScore(), 23);
    EXPECT_FALSE(results->isReplay());
    results->show();
    cLevelAchievements::s_onReplayButton(results->getReplayButton());
    EXPECT_TRUE(results->isReplay());
    EXPECT_TRUE(results->isClosing());
    cLevelAchievements::s_onReplayButton(nullptr);  // no dialog: nothing
}

TEST_F(Hud, TheGameMenusMainMenuLeavesTheLevel)
{
    cGame& game = build();
    ASSERT_NE(game.getGameMenu(), nullptr);
    cGameMenu::onMainMenuConfirm(nullptr);
    EXPECT_TRUE(game.isDestroying());
    endLevel();
}

TEST_F(Hud, TheLevelInterfaceRefreshesItsScoreAndRecipeBookButton)
{
    cGame& game = build();
    cLevelUI* ui = game.getLevelUI();
    ASSERT_NE(ui, nullptr);
    getGameConfig().setGameMode(false);
    game.changeGlobalScore(40);
    ui->updateScoreText();
    EXPECT_EQ(ui->getScoreText()->getText(), toWString(game.getGlobalScore() + game.getLevelScore()))
        << "the money view of the Relaxed mode";
    ui->winkRecipesBookButton();
    EXPECT_TRUE(ui->getRecipesBtnWink().isWinking());
    ui->showRecipesBookBtnSmartTip();
    EXPECT_EQ(getTooltipManager()->getDescriptionId(), cTooltipManager::DI_RecipesSmartTip);
}

}  // namespace
