// Purchases from the upgrade ribbon through the balance panel: what a
// restoration and an interior purchase pay and record, the preview of the
// offer pointed at, the ribbon's transparency over the units it covers, the
// notices a purchase leads to in their order, and the café given back after
// each of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>

#include "awards/award.h"
#include "awards/award_info_panel.h"
#include "awards/scoped_award_manager.h"
#include "ribbon_world.h"
#include "hud/recipes_dlg_for_unit.h"
#include "hud/staff_panel.h"
#include "hud/upgrade_buttons_panel.h"
#include "level/game_config.h"
#include "saved_player.h"
#include "units/unit_categories.h"
#include "units/units_config.h"
#include "ui/text_button.h"

using namespace BalanceTest;

namespace
{

class BalancePurchase : public RibbonWorld
{
protected:
    // A purchase and the notices write the player's values file; the tests
    // that keep a player read it back and count its writes.
    void beforeStart() override
    {
        RibbonWorld::beforeStart();
        LevelTest::nameProfilesFolder(world);
    }
};

TEST_F(BalancePurchase, ARestorationPurchasePaysRaisesTheUnitAndCountsTheRestoration)
{
    const struct
    {
        const char* what;
        Bool restoration;
        const char16_t* unit;
        Int money;
        Int counter, stored, score;
    } rows[] = {
        // The flowers from level 0 to 1 cost 40.
        {"restoration", true, u"Flowers", 100, 1, 2, 60},
        // The sofa bought at its level 0 costs 100: an interior purchase.
        {"interior", false, u"Mebel_sofa", 130, 0, 1, 30},
    };
    LevelTest::cSavedPlayer player(world.commonPath("profiles"));
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        buildAt(2, row.money);
        setUnit(u"Flowers", true);
        cBalancePanel& panel = openPanel();
        cUpgradeButtonsPanel& ribbon = openRibbon(panel, row.restoration);
        EXPECT_EQ(ribbon.getUpgradeClass(), row.restoration ? UC_Exterior : UC_Interior);
        const Int offer = offerOf(ribbon, row.unit);
        ASSERT_GE(offer, 0);
        const int saves = player.saves();
        buyThroughRibbon(ribbon, offer);
        // The counter, the unit and the score reach the file together, in
        // one write: a crash between two writes would lose the money paid or
        // the unit bought.
        EXPECT_EQ(player.saves(), saves + 1);
        EXPECT_EQ(std::atoi(player.value("T_Task_RESTORE_X_EXTERIOR_ELEMENTS").c_str()), row.counter);
        EXPECT_EQ(player.value("T_" + toUTF8(WString(row.unit))), std::to_string(row.stored));
        EXPECT_EQ(player.value("T_GlobaleScore"), std::to_string(row.score));
        EXPECT_EQ(profileInt(u"Task_RESTORE_X_EXTERIOR_ELEMENTS"), row.counter);
        EXPECT_EQ(profileInt(row.unit), row.stored);
        EXPECT_EQ(profileInt(u"GlobaleScore"), row.score);
        EXPECT_EQ(m_game->getGlobalScore(), row.score);
        EXPECT_TRUE(m_game->getUnitById(row.unit)->isBought());
        endLevel();
        resetManagers();
        cProfile::clearProperties();
        setTimedModeForProfile(true);
        cProfile::setIntProperty(u"T_DayNumber", 3);
    }

    // More than the money: the score stops at 0.
    buildAt(2, 100);
    setUnit(u"Flowers", true);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    const Int offer = offerOf(ribbon, u"Mebel_sofa");
    ASSERT_GE(offer, 0);
    cUpgradeForRibbon item = ribbon.getItems()[std::size_t(offer)];
    m_game->changeGlobalScore(-m_game->getGlobalScore() + 80);
    panel.buyUpgrade(&item);
    EXPECT_EQ(m_game->getGlobalScore(), 0);
    EXPECT_EQ(profileInt(u"GlobaleScore"), 0);
}

TEST_F(BalancePurchase, ThePreviewFollowsThePointerAndTheRibbonClearsTheUnitsItCovers)
{
    buildAt(2, 1000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    const Int table = offerOf(ribbon, u"Mebel_table_for_2_1");
    const Int sofa = offerOf(ribbon, u"Mebel_sofa");
    const Int machine = offerOf(ribbon, u"EspressoMachine");
    ASSERT_GE(table, 0);
    ASSERT_GE(sofa, 0);
    ASSERT_GE(machine, 0);

    // Pointing at A, then at B, then leaving A: B stays previewed.
    cUpgradeButtonView* machine_card = cardFor(ribbon, machine);
    ASSERT_NE(machine_card, nullptr);
    machine_card->hovered();
    cUpgradeButtonView* table_card = cardFor(ribbon, table);
    ASSERT_NE(table_card, nullptr);
    table_card->hovered();
    machine_card->unhovered();
    ASSERT_NE(panel.getPreviewedUpgrade(), nullptr);
    EXPECT_EQ(panel.getPreviewedUpgrade()->unit->getName(), u"Mebel_table_for_2_1");
    table_card->unhovered();
    EXPECT_EQ(panel.getPreviewedUpgrade(), nullptr);

    // The sofa lies under the ribbon: half transparent in the preview,
    // opaque when it goes, half again after the purchase, opaque when the
    // wink has ended.
    const std::vector<Bool> before = ribbon.getHalfTransparentCalls();
    cUpgradeButtonView* sofa_card = cardFor(ribbon, sofa);
    ASSERT_NE(sofa_card, nullptr);
    sofa_card->hovered();
    EXPECT_TRUE(ribbon.isHalfTransparent());
    sofa_card->unhovered();
    EXPECT_FALSE(ribbon.isHalfTransparent());
    buyThroughRibbon(ribbon, sofa);
    for (Int i = 0; i < 1800 && !panel.isWinksFinished(); ++i)
        step();
    EXPECT_TRUE(panel.isWinksFinished());
    EXPECT_FALSE(ribbon.isHalfTransparent());
    const std::vector<Bool>& all = ribbon.getHalfTransparentCalls();
    const std::vector<Bool> since(all.begin() + std::ptrdiff_t(before.size()), all.end());
    // Hover, unhover; the question's preview and its end; the purchase; the
    // wink's end.
    EXPECT_EQ(since, (std::vector<Bool>{true, false, true, false, true, false}));
}

TEST_F(BalancePurchase, ADevicePurchaseShowsTheWinkTheRecipesTheAwardAndTheCompletedTasksInTurn)
{
    // One task: the syrup machine bought.
    std::string game = LevelTest::kGameXml;
    game.insert(game.rfind("</Game>"), "<TaskDiary><Shop0><t Type=\"UPGRADE_UNIT\" Value=\"0\" "
                                       "UnitId=\"SyrupMachine\"/></Shop0></TaskDiary>");
    world.writeData("Game.xml", game);
    LevelTest::cSavedPlayer player(world.commonPath("profiles"));
    buildAt(0, 1000);
    setUnit(u"EspressoMachine", true);
    setUnit(u"SyrupMachine", false);
    cTutorialManager& tutorial = *getTutorialManager();
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    const Int offer = offerOf(ribbon, u"SyrupMachine");
    ASSERT_GE(offer, 0);
    const AwardsTest::cScopedAwardManager awards;
    awards->addNewAward(AWARD01_X_CLIENTS_SERVICED);
    tutorial.setEnabled(true);
    // Tip 21, the syrup machine bought from its card, done too: a ribbon
    // refresh would ask it again.
    for (Int tip : {14, 16, 20, 21})
        tutorial.setDone(eTips(tip));
    // The question for the offer, as its Buy button asks it, answered Yes.
    ribbon.showConfirmationDlg(
        const_cast<cUpgradeForRibbon*>(&ribbon.getItems()[std::size_t(offer)]), -1);
    ribbon.getConfirmationDlg()->answerYes();
    EXPECT_TRUE(panel.isTasksCompletedPending());

    // The wink: the panel waits.
    cRecipesDlgForUnit* recipes = panel.getRecipesDialog();
    ASSERT_NE(recipes, nullptr);
    if (!panel.isWinksFinished())
    {
        EXPECT_FALSE(panel.isEnabled());
        for (Int i = 0; i < 1800 && !panel.isWinksFinished(); ++i)
            step();
    }
    // The recipes the purchase opened.
    ASSERT_TRUE(recipes->isVisible());
    EXPECT_EQ(recipes->getItems().size(), 2u);
    EXPECT_FALSE(panel.isEnabled());
    settle(*recipes);
    click(recipes->getOkButton());
    // Its fade-out ends in its closing, which hands it to deletion.
    for (Int i = 0; i < 1800 && panel.getRecipesDialog(); ++i)
        step();
    EXPECT_EQ(panel.getRecipesDialog(), nullptr);
    // Tip 17, then the award.
    EXPECT_EQ(tutorial.getActiveTipIndex(), 17);
    EXPECT_EQ(awards->getPanelState(), 1);
    ASSERT_NE(awards->getAwardInfoPanel()->getShownAward(), nullptr);
    EXPECT_EQ(awards->getAwardInfoPanel()->getShownAward()->getAwardType(),
              AWARD01_X_CLIENTS_SERVICED);
    EXPECT_FALSE(panel.isEnabled()) << "out of play under the award";
    EXPECT_TRUE(panel.isTasksCompletedPending());
    EXPECT_EQ(m_game->getNewStarDlg(), nullptr);
    // The last award closes: the tasks are done, and the player's file is
    // written before the new-star dialog shows; the dialog's grant of the
    // first star writes it again.
    const int saves = player.saves();
    awards->onAwardPanelClosed();
    EXPECT_EQ(player.saves(), saves + 2);
    EXPECT_TRUE(profileBool(u"TransitionToNextCoffeeShopLevel"));
    EXPECT_FALSE(panel.isTasksCompletedPending());
    ASSERT_NE(m_game->getNewStarDlg(), nullptr);
    EXPECT_TRUE(m_game->getNewStarDlg()->isStarted());
}

// A device bought through the ribbon that opens the last recipes the player
// lacked grants the award for every recipe: its flag is stored and its view
// queued for the panel.
TEST_F(BalancePurchase, ADeviceThatOpensTheLastRecipesGrantsTheRecipeAward)
{
    buildAt(0, 1000);
    setUnit(u"EspressoMachine", true);
    setUnit(u"SyrupMachine", false);
    const AwardsTest::cScopedAwardManager awards;
    // Every recipe open but those only the syrup machine still lacks.
    const cUnitsConfig& registry = *getUnitsConfig();
    const UnitTypeId syrup = registry.getUnitTypeId(u"SyrupMachine");
    UNIT_TYPES_LIST drinks;
    registry.getUnitTypesByCategory(kCategoryDrink, drinks);
    Int left_closed = 0;
    for (const auto& entry : drinks)
        for (Int level = 0; entry.second && level < entry.second->getUpgradesCount(); ++level)
        {
            if (m_game->isRecipeOpen(entry.second->getName(), level))
                continue;
            UPGRADE_TYPES_AND_LEVELS absent;
            m_game->getNecessaryDevicesForRecipe(entry.second, level, absent);
            const Bool syrup_only =
                !absent.empty() && std::all_of(absent.begin(), absent.end(),
                                               [&](const sUpgradeTypeAndLevel& _device)
                                               { return _device.type == syrup; });
            if (syrup_only)
                ++left_closed;
            else
                m_game->openRecipe(entry.second->getName(), level, true);
        }
    ASSERT_GT(left_closed, 0) << "the syrup machine opens a recipe";
    ASSERT_FALSE(cAwardManager::isAwardObtained(AWARD03_ALL_RECIPES_BOUGHT));

    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    const Int offer = offerOf(ribbon, u"SyrupMachine");
    ASSERT_GE(offer, 0);
    buyThroughRibbon(ribbon, offer);
    EXPECT_TRUE(cAwardManager::isAwardObtained(AWARD03_ALL_RECIPES_BOUGHT));
    const std::list<cAward*>& queued = awards->getNewAwards();
    EXPECT_EQ(std::count_if(queued.begin(), queued.end(),
                            [](const cAward* _award)
                            { return _award->getAwardType() == AWARD03_ALL_RECIPES_BOUGHT; }),
              1);
}

TEST_F(BalancePurchase, EveryNoticeGivesTheCafeBackWhenItCloses)
{
    LevelTest::cSavedPlayer player(world.commonPath("profiles"));
    buildAt(1, 1000);
    setUnit(u"EspressoMachine", true);
    cBalancePanel& panel = openPanel();

    // A purchase: the wink, the recipes it opened, the ribbon closed.
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    const Int offer = offerOf(ribbon, u"IceMachine");
    ASSERT_GE(offer, 0);
    buyThroughRibbon(ribbon, offer);
    for (Int i = 0; i < 1800 && !panel.isWinksFinished(); ++i)
        step();
    ASSERT_TRUE(panel.isWinksFinished());
    if (cRecipesDlgForUnit* recipes = panel.getRecipesDialog())
    {
        settle(*recipes);
        click(recipes->getOkButton());
        for (Int i = 0; i < 1800 && panel.getRecipesDialog(); ++i)
            step();
        // The ribbon stayed open behind the recipes: the café is back in
        // play, and Escape, the ribbon's again, closes the ribbon alone.
        ASSERT_TRUE(ribbon.isVisible());
        EXPECT_TRUE(panel.isEnabled());
        EXPECT_TRUE(m_game->getLevelUI()->isEnabled());
        pressEscape();
        EXPECT_FALSE(ribbon.isVisible());
        EXPECT_FALSE(isMenuOpen());
    }
    if (ribbon.isVisible())
        click(ribbon.getCloseButton());
    expectCafeInPlay(panel);

    // An award notice that opens nothing.
    EXPECT_FALSE(panel.showNewAwardsPanel());
    expectCafeInPlay(panel);

    // A tasks-completed notice whose new star has been shown already: the
    // way to the next café level is open, in the player's file too.
    m_game->setNewStarShown(true);
    ASSERT_FALSE(profileBool(u"TransitionToNextCoffeeShopLevel"));
    const int saves = player.saves();
    EXPECT_FALSE(panel.showTasksCompletedPanel());
    EXPECT_TRUE(profileBool(u"TransitionToNextCoffeeShopLevel"));
    EXPECT_EQ(player.saves(), saves + 1);
    EXPECT_EQ(player.value("T_TransitionToNextCoffeeShopLevel"), "1");
    expectCafeInPlay(panel);

    // The staff panel.
    click(panel.getStaffsHireButton());
    EXPECT_FALSE(panel.isEnabled());
    click(panel.getStaffPanel()->getBackButton());
    settle(*panel.getStaffPanel());
    expectCafeInPlay(panel);
}

// The purchase waits for the bought unit's wink; a unit with nothing to
// blink (here one not on the floor yet) must still end it, once.
TEST_F(BalancePurchase, AUnitWithNothingToBlinkEndsItsWinkAtOnce)
{
    buildAt(1);
    const cGameUnitPtr machine = m_game->getUnitById(u"IceMachine");
    ASSERT_EQ(machine->getCurrentViewState(), nullptr);
    static Int s_ends;
    static cGameUnit* s_unit;
    s_ends = 0;
    s_unit = nullptr;
    Int data = 7;
    machine->setWinksFinishedCallback(&data, [](void* _data, cGameUnit* _unit) {
        s_ends += *static_cast<Int*>(_data) == 7 ? 1 : 100;
        s_unit = _unit;
    });
    machine->wink();
    EXPECT_EQ(s_ends, 1);
    EXPECT_EQ(s_unit, machine.get());
    for (Int i = 0; i < 10; ++i)
        step();
    machine->wink();
    EXPECT_EQ(s_ends, 1) << "once";
}

TEST_F(BalancePurchase, TheExitPanelHoldsAnOpenQuestionAndLetsItGo)
{
    buildAt(1, 1000);
    cBalancePanel& panel = openPanel();
    panel.showContinueSavedGamePanel();
    cYesNoDialog* question = panel.getContinueSavedGamePanel();
    ASSERT_NE(question, nullptr);
    settle(*question);
    EXPECT_TRUE(question->isEnabled());
    m_game->enableTopPanelUnderExitPanel(false);
    EXPECT_FALSE(question->isEnabled());
    EXPECT_FALSE(panel.getStaffPanel()->isEnabled()) << "hidden: left alone";
    m_game->enableTopPanelUnderExitPanel(true);
    EXPECT_TRUE(question->isEnabled());
    EXPECT_FALSE(panel.getStaffPanel()->isEnabled()) << "hidden: left alone";
}

}  // namespace
