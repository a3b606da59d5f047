// The staff panel between days over a level with all six staff members,
// laid out by the game's own "UI/StaffPanel.xml" and priced by the game's
// own unit types (first barista: hire 120, desired salary 35; then 250 and
// 400). The panel is reached as the player reaches it: the balance panel's
// staff button.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "balance_world.h"
#include "core/text_table.h"
#include "hud/staff_panel.h"
#include "input/i_input.h"
#include "level/task_diary.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "saved_player.h"
#include "staff/staff_unit.h"
#include "tutorial/tips.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/progress_float.h"
#include "ui/scroll_box.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "ui/text_money.h"
#include "ui/yes_no.h"
#include "units/unit_upgrade.h"

using namespace BalanceTest;

namespace
{

// Star by star (café levels 0 to 4) the highest level each may reach, none
// given for free; the courier cannot be hired before café level 2.
const char* const kStaffLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="BaristaMan" Type="BaristaMan" Pos="160 250"><UpTable><S max_lvl="0" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/></UpTable></Unit>
    <Unit Id="BaristaWoman" Type="BaristaWoman" Pos="200 250"><UpTable><S max_lvl="0" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/></UpTable></Unit>
    <Unit Id="WaiterWoman" Type="WaiterWoman" Pos="240 250"><UpTable><S max_lvl="0" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/></UpTable></Unit>
    <Unit Id="WaiterMan" Type="WaiterMan" Pos="280 250"><UpTable><S max_lvl="0" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/></UpTable></Unit>
    <Unit Id="Musician" Type="musician" Pos="48 150"><UpTable><S max_lvl="0" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/></UpTable></Unit>
    <Unit Id="Courier" Type="courier" Pos="320 250"><UpTable><S max_lvl="-1" buy="1"/><S max_lvl="-1" buy="1"/><S max_lvl="0" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/></UpTable></Unit>
    <Unit Id="EspressoMachine" Type="EspressoMachine" Pos="120 160"><UpTable><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

// Base of the staff panel tests. It builds the six-member level with the game's own prices and
// opens the panel through the balance panel. The fixtures derived from it call its beforeStart
// first and then replace the layout, so their version is the one the panel loads.
class StaffPanelTest : public BalanceWorld
{
protected:
    std::string levelXml() const override { return kStaffLevel; }
    void beforeStart() override
    {
        // The base must write its data first: the units file written next replaces the one it put
        // there.
        BalanceWorld::beforeStart();
        // The game's own prices, not the balance world's cheaper barista.
        world.writeData("Units/Units.xml", UnitBaseTest::sourceData("Units/Units.xml"));
        LevelTest::nameProfilesFolder(world);
    }

    // The level at that café level and money, the first barista hired at
    // level 0 with salary 35, and the staff panel opened by the balance
    // panel's staff button and faded in.
    cStaffPanel& openStaff(Int _shop_level, Int _money)
    {
        // The barista is hired before the panel opens, so its first page is already the salary
        // page. Tests that change a unit after this call have to refresh the panel themselves, by
        // updateControls or by switching the tab.
        buildAt(_shop_level, _money);
        setUnit(u"BaristaMan", true, 35);
        cBalancePanel& balance = openPanel();
        click(balance.getStaffsHireButton());
        cStaffPanel& panel = *balance.getStaffPanel();
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns a reference.
        EXPECT_TRUE(panel.isVisible());
        settle(panel);
        return panel;
    }
    // The id must name a staff member present in the level, since the result of the cast is
    // dereferenced at once.
    cStaffUnit& staff(const char16_t* _id)
    {
        return *dynamic_cast<cStaffUnit*>(m_game->getUnitById(_id).get());
    }
    static WString tr(const char16_t* _key) { return getStringManager()->getString(_key); }
    static Int profileInt(const char16_t* _key) { return cProfile::getIntProperty(_key); }
    // Resources are named in lower case.
    static String lower(const String& _name)
    {
        // Picture names are compared after this step: "UI/Staff/page_stable.png" becomes
        // "ui/staff/page_stable.png". The cast to unsigned char is needed because tolower is
        // undefined for negative values.
        std::string text = _name.c_str();
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return String(text.c_str());
    }
};

TEST_F(StaffPanelTest, EveryOpeningShowsTheFirstBaristaAndTheTabsByAvailability)
{
    // Money is 0 here, so the check also shows that a tab stays active when its member cannot be
    // paid for.
    cStaffPanel& panel = openStaff(1, 0);
    ASSERT_EQ(panel.getCurrentTab(), 0);
    for (Int i = 0; i < cStaffPanel::TI_Count; ++i)
    {
        SCOPED_TRACE(i);
        // The current tab lies at the high depth and the other five at the low one.
        EXPECT_FLOAT_EQ(panel.getTabButton(i)->getDeep(),
                        i == 0 ? panel.getHighTabDeep() : panel.getLowTabDeep());
        // Only the courier (maximum -1 at café level 1, not hired) is out.
        EXPECT_EQ(panel.getTabButton(i)->isInactive(), i == cStaffPanel::TI_Courier);
    }
    // Without this the depth checks in the loop would pass even if both depths were the same.
    EXPECT_NE(panel.getHighTabDeep(), panel.getLowTabDeep());
    EXPECT_EQ(panel.getTitle()->getText(), tr(u"IDS_STAFF_TITLE_BARISTA_MAN"));
    // Levels count from 0 in the code and from 1 on the screen, so level 0 reads as 1. The photo's
    // file name keeps the 0.
    EXPECT_EQ(panel.getLevelText()->getText(), tr(u"IDS_STAFF_LEVEL") + u" 1");
    EXPECT_EQ(panel.getPhoto()->getPictureName(), String("ui/staff/photo_baristaman_0.png"));
    EXPECT_EQ(panel.getDescription()->getText(), tr(u"IDS_STAFF_DESCR_BARISTA"));

    // The inactive courier tab: its first star as the tooltip (the input
    // never hands an inactive button its click).
    cTooltipManager& tooltips = *getTooltipManager();
    hover(panel.getTabButton(cStaffPanel::TI_Courier));
    EXPECT_EQ(tooltips.getDescriptionId(), cTooltipManager::DI_StaffTab);
    // The courier's maximum is -1, -1, 0 for café levels 0, 1 and 2, so 2 is the first level at
    // which it can be hired.
    EXPECT_EQ(tooltips.getDescriptionParam(0), u"2");
    unhover(panel.getTabButton(cStaffPanel::TI_Courier));
    EXPECT_EQ(tooltips.getDescriptionButton(), nullptr);
    hover(panel.getTabButton(cStaffPanel::TI_WaiterMan));
    EXPECT_EQ(tooltips.getDescriptionButton(), nullptr) << "an active tab has no tooltip";

    // Another tab, closed and opened again: back on the first barista.
    click(panel.getTabButton(cStaffPanel::TI_Musician));
    EXPECT_EQ(panel.getCurrentTab(), cStaffPanel::TI_Musician);
    EXPECT_FLOAT_EQ(panel.getTabButton(cStaffPanel::TI_Musician)->getDeep(), panel.getHighTabDeep());
    EXPECT_FLOAT_EQ(panel.getTabButton(0)->getDeep(), panel.getLowTabDeep());
    click(panel.getBackButton());
    // Closing is a fade, so the panel counts as hidden only after the fade has run out.
    settle(panel);
    EXPECT_FALSE(panel.isVisible());
    click(m_game->getBalancePanel()->getStaffsHireButton());
    EXPECT_EQ(panel.getCurrentTab(), 0);
    EXPECT_FLOAT_EQ(panel.getTabButton(0)->getDeep(), panel.getHighTabDeep());
}

TEST_F(StaffPanelTest, TheHirePageShowsThePricesAndHiresWithExactlyEnoughMoney)
{
    LevelTest::cSavedPlayer player(world.commonPath("profiles"));
    // One coin short of the hire price of 120, to test the limit from below before the missing
    // coin is added.
    cStaffPanel& panel = openStaff(1, 119);
    setUnit(u"BaristaMan", false);
    // The member is made unhired behind the open panel, which shows the hire page only after this
    // refresh.
    panel.updateControls();
    EXPECT_EQ(panel.getPagePicture()->getPictureName(), lower(panel.getHirePageTexture()));
    EXPECT_EQ(panel.getDesiredSalary()->getText(), u"35" + tr(u"IDS_STAFF_PER_DAY"));
    EXPECT_EQ(panel.getHirePrice()->getText(), u"120" + tr(u"IDS_STAFF_ONCE"));
    EXPECT_TRUE(panel.getHirePrice()->isVisible());
    EXPECT_FALSE(panel.getUpgradeButton()->isVisible());
    EXPECT_FALSE(panel.getFireButton()->isVisible());
    EXPECT_FALSE(panel.getSalaryScroll()->isVisible());
    ASSERT_TRUE(panel.getHireButton()->isVisible());
    EXPECT_TRUE(panel.getHireButton()->isInactive()) << "119 of 120";
    hover(panel.getHireButton());
    EXPECT_EQ(getTooltipManager()->getDescriptionId(), cTooltipManager::DI_StaffHireNoMoney);
    unhover(panel.getHireButton());

    // 119 + 1 = 120: having exactly the price is enough, and the hire leaves 0.
    m_game->changeGlobalScore(1);
    panel.updateControls();
    ASSERT_FALSE(panel.getHireButton()->isInactive());
    hover(panel.getHireButton());
    EXPECT_EQ(getTooltipManager()->getDescriptionButton(), nullptr);
    // Counted right before the click, so that saves made while the level was set up are not taken
    // for the one the hire makes.
    const int saves = player.saves();
    click(panel.getHireButton());
    EXPECT_EQ(m_game->getGlobalScore(), 0);
    EXPECT_TRUE(staff(u"BaristaMan").isBought());
    EXPECT_EQ(staff(u"BaristaMan").getUpgradeLevel(), 0);
    EXPECT_EQ(panel.getPagePicture()->getPictureName(), lower(panel.getSalaryPageTexture()));
    EXPECT_FALSE(panel.getHireButton()->isVisible());
    EXPECT_TRUE(panel.getSalaryScroll()->isVisible());
    EXPECT_EQ(panel.getLevelText()->getText(), tr(u"IDS_STAFF_LEVEL") + u" 1");
    EXPECT_GT(player.saves(), saves);
    // The profile stores the level plus one, leaving 0 for a member not hired: level 0 is stored
    // as 1, level 1 as 2.
    EXPECT_EQ(player.value("T_BaristaMan"), "1");
    EXPECT_EQ(player.value("T_BaristaMan_RealUp"), "0");
    EXPECT_EQ(player.value("T_GlobaleScore"), "0");
    EXPECT_TRUE(panel.isVisible()) << "no task completed: the panel stays";
}

TEST_F(StaffPanelTest, TheUpgradeButtonFollowsTheRecordsTheStarAndTheMoney)
{
    cTooltipManager& tooltips = *getTooltipManager();
    // Each row meets one state of the button. At the last record it is hidden. At the star's
    // maximum or short of money it is shown inactive, with a tooltip giving the reason. Otherwise
    // it is active, and the tooltip depends on the member. At café level 1 the barista may reach
    // level 1, and level 2 needs café level 2, hence the parameter "2". The prices give the limit
    // of 249 against 250.
    const struct
    {
        const char* what;
        Int shop_level, level, money, tab;
        Bool shown, inactive;
        cTooltipManager::eDescriptionId tooltip;
        const char16_t* param;
    } rows[] = {
        {"last record", 2, 2, 1000, 0, false, false, cTooltipManager::DI_None, u""},
        {"star maximum, star below", 1, 1, 1000, 0, true, true, cTooltipManager::DI_StaffTab, u"2"},
        {"short of money", 1, 0, 249, 0, true, true, cTooltipManager::DI_StaffUpgradeNoMoney, u""},
        {"active", 1, 0, 250, 0, true, false, cTooltipManager::DI_StaffUpgrade, u""},
        {"musician", 1, 0, 1000, cStaffPanel::TI_Musician, true, false,
         cTooltipManager::DI_StaffUpgradeMusician, u""},
        {"courier", 3, 0, 1000, cStaffPanel::TI_Courier, true, false,
         cTooltipManager::DI_StaffUpgradeCourier, u""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        cStaffPanel& panel = openStaff(row.shop_level, row.money);
        // Must be in the order of the panel's tab indices, because the row's tab is used as an
        // index here.
        const char16_t* const tab_units[] = {u"BaristaMan", u"BaristaWoman", u"WaiterWoman",
                                             u"WaiterMan", u"Musician", u"Courier"};
        // The first barista is set as well as the row's member. When the tab is 0 both are the
        // same unit, and setting it twice changes nothing.
        for (const char16_t* id : {u"BaristaMan", tab_units[row.tab]})
        {
            setUnit(id, true, 40);
            staff(id).setUpgradeLevel(row.level, US_HIDDEN, true);
        }
        // The units were changed after the panel opened, so the tab is chosen and the controls are
        // refreshed before anything is read.
        panel.showTabHideOthers(cStaffPanel::eTabIdx(row.tab));
        panel.updateControls();
        EXPECT_EQ(panel.getUpgradeButton()->isVisible(), row.shown);
        EXPECT_EQ(panel.getUpgradePriceLabel()->isVisible(), row.shown);
        // A hidden button has no state or tooltip to check, so the last-record row ends with the
        // visibility checks.
        if (row.shown)
        {
            EXPECT_EQ(panel.getUpgradeButton()->isInactive(), row.inactive);
            // Clears whatever tooltip was left, so that the one read below comes from this hover.
            tooltips.resetAll();
            hover(panel.getUpgradeButton());
            EXPECT_EQ(tooltips.getDescriptionId(), row.tooltip);
            EXPECT_EQ(tooltips.getDescriptionParam(0), WString(row.param));
        }
        // The next row builds its own level at another café level or sum of money, so this one is
        // ended first.
        endLevel();
        resetManagers();
    }
}

TEST_F(StaffPanelTest, AnUpgradePaysTheNextRecordAndRaisesTheLevel)
{
    // 300 pays the record of 250 and leaves 50. Café level 1 allows level 1 at most, so a single
    // upgrade reaches the limit.
    cStaffPanel& panel = openStaff(1, 300);
    ASSERT_FALSE(panel.getUpgradeButton()->isInactive());
    // The button's own text is the price of the next record, not of the level already held.
    EXPECT_EQ(panel.getUpgradeButton()->getText(), u"250");
    click(panel.getUpgradeButton());
    EXPECT_EQ(m_game->getGlobalScore(), 50);
    EXPECT_EQ(staff(u"BaristaMan").getUpgradeLevel(), 1);
    EXPECT_EQ(profileInt(u"T_BaristaMan"), 2);
    EXPECT_EQ(panel.getLevelText()->getText(), tr(u"IDS_STAFF_LEVEL") + u" 2");
    EXPECT_EQ(panel.getPhoto()->getPictureName(), String("ui/staff/photo_baristaman_1.png"));
    EXPECT_TRUE(panel.getUpgradeButton()->isInactive()) << "the star's maximum";
}

TEST_F(StaffPanelTest, ADragSetsTheSalaryAtOnceTheSmilesFollowAndTheProfileWaitsForTheClose)
{
    LevelTest::cSavedPlayer player(world.commonPath("profiles"));
    cStaffPanel& panel = openStaff(1, 0);
    cStaffUnit& barista = staff(u"BaristaMan");
    // Level 0: minimum 25, desired 35, maximum 50; salary 35 sits at 40.
    EXPECT_FLOAT_EQ(panel.getSalaryScroll()->getValue(), 40.0f);
    EXPECT_FLOAT_EQ(panel.getSalaryBar()->getValue(), 40.0f);
    EXPECT_EQ(panel.getSalaryText()->getText(), u"35");
    // The salary is 25 plus the position's share of the range of 25, rounded down: position 39
    // gives 25 + 9.75, so 34. The smile follows the rounded salary and not the raw position: 42
    // sits at (42 - 25) / 25 * 100 = 68, below smile 2 at 70, while 46 sits at 84 and lights it.
    const struct
    {
        Float pos;
        Int salary;
        Int lit;
    } drags[] = {
        // 42 sits at 68, still below smile 2; 99 lights smile 2, only 100 smile 3.
        {0, 25, 0}, {39, 34, 0}, {55, 38, 1}, {70, 42, 1}, {85, 46, 2}, {99, 49, 2}, {100, 50, 3}};
    for (const auto& row : drags)
    {
        SCOPED_TRACE(row.pos);
        // The scroll's callback is called directly, so that each row gets its exact position
        // without a mouse drag.
        cStaffPanel::s_onSalaryScrollChange(panel.getSalaryScroll(), row.pos);
        EXPECT_EQ(barista.getSalary(), row.salary);
        EXPECT_EQ(panel.getSalaryText()->getText(), toWString(String(row.salary)));
        EXPECT_FLOAT_EQ(panel.getSalaryBar()->getValue(), row.pos) << "the bar shows the raw position";
        // Frame 0 is the lit picture and frame 1 the unlit one. Exactly one of the four smiles is
        // lit at a time.
        for (Int j = 0; j < 4; ++j)
            EXPECT_EQ(panel.getSmile(j)->getAnimFrame(), j == row.lit ? 0u : 1u) << j;
    }
    EXPECT_EQ(player.value("T_BaristaMan_Salary"), "") << "not stored while open";
    // The last drag left the salary at 50, so closing has to store 50 and not the 35 the panel
    // opened with.
    m_script->strokeKey(1);
    step();
    settle(panel);
    EXPECT_FALSE(panel.isVisible()) << "Escape closes it";
    EXPECT_EQ(player.value("T_BaristaMan_Salary"), "50");
}

TEST_F(StaffPanelTest, TheMusicianAndTheCourierShowAFixedSalaryOnTheStablePage)
{
    // Café level 3, because the courier cannot be hired at level 1 and both members have to be on
    // the salary page here.
    cStaffPanel& panel = openStaff(3, 0);
    for (const char16_t* id : {u"Musician", u"Courier"})
        setUnit(id, true, 45);
    for (cStaffPanel::eTabIdx tab : {cStaffPanel::TI_Musician, cStaffPanel::TI_Courier})
    {
        SCOPED_TRACE(tab);
        // Switching the tab also refreshes the page, so the salaries set after opening show
        // without updateControls.
        panel.showTabHideOthers(tab);
        EXPECT_EQ(panel.getPagePicture()->getPictureName(), lower(panel.getStableSalaryPageTexture()));
        EXPECT_TRUE(panel.getFixedSalaryText()->isVisible());
        EXPECT_EQ(panel.getFixedSalaryText()->getText(), u"45");
        EXPECT_FALSE(panel.getSalaryScroll()->isVisible());
        EXPECT_FALSE(panel.getSmile(0)->isVisible());
        EXPECT_TRUE(panel.getFireButton()->isVisible());
    }
    // The pages share one panel, so going back to a barista has to hide the fixed salary and bring
    // the scroll back.
    panel.showTabHideOthers(cStaffPanel::TI_BaristaMan);
    EXPECT_FALSE(panel.getFixedSalaryText()->isVisible());
    EXPECT_TRUE(panel.getSalaryScroll()->isVisible());
}

TEST_F(StaffPanelTest, TheFireQuestionLocksThePanelNoKeepsAndYesFiresWithoutRefund)
{
    LevelTest::cSavedPlayer player(world.commonPath("profiles"));
    // Café level 2 allows the barista level 1, and the 100 coins make a refund visible if one were
    // paid.
    cStaffPanel& panel = openStaff(2, 100);
    cStaffUnit& barista = staff(u"BaristaMan");
    barista.setUpgradeLevel(1, US_HIDDEN, true);
    // Not level 0's desired salary (35), which firing must not bring back.
    barista.setSalary(62);
    panel.updateControls();

    click(panel.getFireButton());
    cYesNo* question = panel.getFireQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(panel.isEnabled()) << "locked behind the question";
    // The second click meets a locked panel. The unchanged pointer shows that no new question
    // replaced the first.
    click(panel.getFireButton());
    EXPECT_EQ(panel.getFireQuestion(), question) << "one question at a time";
    // Calls the question's own handler with its No button. The panel then lets go of the question
    // and unlocks, and the member keeps its job and level.
    cYesNo::onNo(question->getNoButton());
    EXPECT_EQ(panel.getFireQuestion(), nullptr);
    EXPECT_TRUE(panel.isEnabled());
    EXPECT_TRUE(barista.isBought());
    EXPECT_EQ(barista.getUpgradeLevel(), 1);

    // Enter answers the question and only that: the panel stays open.
    click(panel.getFireButton());
    // Frames pass between opening the question and the key, so that Enter meets a question already
    // on the screen.
    for (Int i = 0; i < 60; ++i)
        step();
    m_script->strokeKey(LevelTest::kEnterKey);
    step();
    EXPECT_EQ(panel.getFireQuestion(), nullptr);
    // Firing undoes the hire in the unit itself: not bought, back to level 0 and gone from the
    // café.
    EXPECT_FALSE(barista.isBought());
    EXPECT_EQ(barista.getUpgradeLevel(), 0);
    EXPECT_FALSE(barista.isVisible());
    EXPECT_EQ(m_game->getGlobalScore(), 100) << "no refund";
    EXPECT_EQ(player.value("T_BaristaMan"), "0");
    // This value keeps what was stored before the firing, level 1 as 2, while the one above it
    // drops to 0.
    EXPECT_EQ(player.value("T_BaristaMan_RealUp"), "2");
    EXPECT_EQ(player.value("T_BaristaMan_Salary"), "62");
    EXPECT_EQ(barista.getSalary(), 62) << "the salary stays";
    // A close caused by the same Enter could begin some frames later, so the panel is given time
    // before it is checked to be still open.
    for (Int i = 0; i < 60; ++i)
        step();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.getAlphaState(), cAlphaBack::AS_NONE) << "not closing";
    EXPECT_EQ(panel.getPagePicture()->getPictureName(), lower(panel.getHirePageTexture()));
}

TEST_F(StaffPanelTest, AMemberFiredAndHiredAgainIsPaidWhatItWasPaid)
{
    LevelTest::cSavedPlayer player(world.commonPath("profiles"));
    cStaffPanel& panel = openStaff(2, 500);
    cStaffUnit& barista = staff(u"BaristaMan");
    // 130 lies far above level 0's maximum of 50 and its desired 35, so it can survive only if
    // neither firing nor hiring sets the salary anew.
    barista.setSalary(130);
    panel.updateControls();

    click(panel.getFireButton());
    ASSERT_NE(panel.getFireQuestion(), nullptr);
    // The Yes button's handler fires at once, so the unit and the profile can be checked without a
    // step.
    cYesNo::onYes(panel.getFireQuestion()->getYesButton());
    ASSERT_FALSE(barista.isBought());
    EXPECT_EQ(player.value("T_BaristaMan_Salary"), "130");
    ASSERT_TRUE(panel.getHireButton()->isVisible());
    // Costs 120 of the 500. The rest still has to pay for the second barista below.
    click(panel.getHireButton());
    ASSERT_TRUE(barista.isBought());
    EXPECT_EQ(barista.getUpgradeLevel(), 0);
    EXPECT_EQ(barista.getSalary(), 130) << "not level 0's desired salary";
    EXPECT_EQ(panel.getSalaryText()->getText(), u"130");

    // A member hired for the first time starts at its desired salary.
    setUnit(u"BaristaWoman", false);
    panel.showTabHideOthers(cStaffPanel::TI_BaristaWoman);
    click(panel.getHireButton());
    ASSERT_TRUE(staff(u"BaristaWoman").isBought());
    EXPECT_EQ(staff(u"BaristaWoman").getSalary(), 38);

    // Closing writes the salaries to the profile, which must not replace the kept one.
    click(panel.getBackButton());
    settle(panel);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(player.value("T_BaristaMan_Salary"), "130") << "Back stores the kept salary";
    EXPECT_EQ(barista.getSalary(), 130);
}

TEST_F(StaffPanelTest, TheExitQuestionHoldsThePanelAndItsFireQuestion)
{
    cStaffPanel& panel = openStaff(1, 0);
    // The call the game makes around its exit question is used directly: false locks whatever is
    // on top, true gives it back.
    m_game->enableTopPanelUnderExitPanel(false);
    EXPECT_FALSE(panel.isEnabled());
    m_game->enableTopPanelUnderExitPanel(true);
    EXPECT_TRUE(panel.isEnabled());

    click(panel.getFireButton());
    cYesNo* question = panel.getFireQuestion();
    ASSERT_NE(question, nullptr);
    // Now both are locked: the fire question by the exit question, and the panel although its own
    // question no longer holds it.
    m_game->enableTopPanelUnderExitPanel(false);
    EXPECT_FALSE(question->isEnabled());
    EXPECT_FALSE(panel.isEnabled()) << "the question let it go, the exit question holds it";
    // With the question locked, Enter must neither confirm the firing nor close the panel behind
    // it.
    m_script->strokeKey(LevelTest::kEnterKey);
    step();
    EXPECT_TRUE(staff(u"BaristaMan").isBought()) << "Enter reaches neither";
    EXPECT_TRUE(panel.isVisible());
    // Control goes back to the fire question and not to the panel, which stays locked until that
    // question is answered.
    m_game->enableTopPanelUnderExitPanel(true);
    EXPECT_TRUE(question->isEnabled());
    EXPECT_FALSE(panel.isEnabled()) << "locked again";
    cYesNo::onNo(question->getNoButton());
    EXPECT_TRUE(panel.isEnabled());
    // The question's fade-out runs to its end.
    for (Int i = 0; i < 120; ++i)
        step();
}

TEST_F(StaffPanelTest, AHireThatCompletesTheLastTaskClosesThePanelAndSavesTheSalaries)
{
    LevelTest::cSavedPlayer player(world.commonPath("profiles"));
    cStaffPanel& panel = openStaff(1, 500);
    // A reference to the game's own list, so the changes below alter the tasks the game checks.
    std::vector<cTaskDiary::cTask>& tasks = m_game->getTasks();
    // Replaces the level's tasks with two, the first already done, so that the hire below
    // completes the last open one.
    tasks.assign(2, cTaskDiary::cTask());
    tasks[0].type = cTaskDiary::cTask::PLAY_X_DAYS;
    tasks[0].completed = true;
    tasks[1].type = cTaskDiary::cTask::BUY_STAFF;
    // The task names "Waiter" and the member hired is WaiterWoman, which counts for it.
    tasks[1].unit_id = "Waiter";
    tasks[1].value = 0;
    panel.showTabHideOthers(cStaffPanel::TI_WaiterWoman);
    click(panel.getHireButton());
    EXPECT_TRUE(tasks[1].completed);
    // The hire itself started the fade-out: nothing else was clicked. The panel is still visible
    // until the fade ends.
    EXPECT_EQ(panel.getAlphaState(), cAlphaBack::AS_HIDE) << "closing";
    settle(panel);
    EXPECT_FALSE(panel.isVisible());
    // Closing stores the salaries of both hired members, the barista's 35 from openStaff and the
    // one the waitress started with.
    EXPECT_EQ(player.value("T_BaristaMan_Salary"), "35");
    EXPECT_EQ(player.value("T_WaiterWoman_Salary"), std::to_string(staff(u"WaiterWoman").getSalary()));
}

TEST_F(StaffPanelTest, TipsHoldTheBackButtonTheKeysAndTheTabs)
{
    cStaffPanel& panel = openStaff(1, 0);
    // While this tip is active the three ways to close the panel are tried in turn: Back, Escape
    // and Enter.
    showTip(TIP34_STAFF_PANEL_OPENED);
    click(panel.getBackButton());
    m_script->strokeKey(1);
    step();
    m_script->strokeKey(LevelTest::kEnterKey);
    step();
    EXPECT_EQ(panel.getAlphaState(), cAlphaBack::AS_NONE) << "tip 34 holds it open";
    EXPECT_TRUE(panel.isVisible());
    // The tip has to go before the next is shown, since each is tested for what it alone holds
    // back.
    getTutorialManager()->cancelActiveTip();

    showTip(TIP42_STAFF_UPGRADE_BUTTON);
    click(panel.getTabButton(cStaffPanel::TI_WaiterMan));
    EXPECT_EQ(panel.getCurrentTab(), 0) << "tip 42 holds the tabs";
    getTutorialManager()->cancelActiveTip();
    // The same click as above now works, which shows that the tip was what stopped it.
    click(panel.getTabButton(cStaffPanel::TI_WaiterMan));
    EXPECT_EQ(panel.getCurrentTab(), cStaffPanel::TI_WaiterMan);
}

// Data the layout and the level may bring: a level without a musician, and
// a barista whose level from the profile lies past the layout's photos.
class StaffPanelOddData : public StaffPanelTest
{
protected:
    // Cuts the musician's line out of the level, from its indent through its line break (the + 1).
    // This relies on each unit standing on a line of its own.
    std::string levelXml() const override
    {
        std::string level = kStaffLevel;
        const std::size_t from = level.find("    <Unit Id=\"Musician\"");
        level.erase(from, level.find('\n', from) + 1 - from);
        return level;
    }
    void beforeStart() override
    {
        // The base setup writes its files first, then the changed layout goes over them.
        StaffPanelTest::beforeStart();
        std::string layout = UnitBaseTest::sourceData("UI/StaffPanel.xml");
        // The third photo of the first barista. Without it the photos cover levels 0 and 1 only.
        const std::string photo = "<p>UI/Staff/photo_BaristaMan_2.png</p>";
        const std::size_t at = layout.find(photo);
        // Stops if the layout no longer holds this text, as erasing from npos would throw.
        ASSERT_NE(at, std::string::npos);
        layout.erase(at, photo.size());
        world.writeData("UI/StaffPanel.xml", layout);
    }
};

TEST_F(StaffPanelOddData, AnAbsentMemberHasAnInactiveTabWithoutTooltipAndALevelPastThePhotosNoPhoto)
{
    cStaffPanel& panel = openStaff(1, 0);
    EXPECT_TRUE(panel.getTabButton(cStaffPanel::TI_Musician)->isInactive());
    hover(panel.getTabButton(cStaffPanel::TI_Musician));
    EXPECT_EQ(getTooltipManager()->getDescriptionButton(), nullptr);
    // The info is keyed by the unit's name, and a member absent from the level gets no entry.
    EXPECT_EQ(panel.getStaffInfo().count(u"Musician"), 0u) << "no unit: skipped";

    EXPECT_TRUE(panel.getPhoto()->isVisible());
    // Set directly on the unit, past café level 1's maximum of 1, as a stored profile might bring
    // it. There is no photo at index 2, so the picture is hidden while the level text still reads
    // 3.
    staff(u"BaristaMan").setUpgradeLevel(2, US_HIDDEN, true);
    panel.updateControls();
    EXPECT_FALSE(panel.getPhoto()->isVisible());
    EXPECT_EQ(panel.getLevelText()->getText(), tr(u"IDS_STAFF_LEVEL") + u" 3");
}

// A layout whose "TabButtons" holds five tabs.
class StaffPanelFiveTabs : public StaffPanelTest
{
protected:
    void beforeStart() override
    {
        StaffPanelTest::beforeStart();
        std::string layout = UnitBaseTest::sourceData("UI/StaffPanel.xml");
        const std::size_t from = layout.find("    <Tab ");
        // The 7 covers the six characters of "</Tab>" and the line break, so the first tab goes as
        // a whole and the remaining XML stays well formed.
        const std::size_t to = layout.find("</Tab>", from) + 7;
        layout.erase(from, to - from);
        world.writeData("UI/StaffPanel.xml", layout);
    }
};

TEST_F(StaffPanelFiveTabs, IsRefusedAsAnInvalidConfig)
{
    // The level is only built and the balance panel not opened, so the layout is first read by the
    // constructor called below.
    cGame& game = build();
    try
    {
        // The constructor throws, so no panel comes into being and the language frees the memory
        // taken by new. FAIL is reached only if the constructor returns.
        new cStaffPanel(&game, nullptr);
        FAIL() << "a panel of five tabs";
    }
    catch (const String& _error)
    {
        // Only the start of the message is compared, so any details after it are free to change.
        EXPECT_NE(std::string(_error.c_str()).find("cStaffPanel::loadXML(). Invalid config"),
                  std::string::npos)
            << _error.c_str();
    }
}

// The layout as UTF-16 with its byte-order mark, made by iconv.
class StaffPanelUtf16 : public StaffPanelTest
{
protected:
    void beforeStart() override
    {
        StaffPanelTest::beforeStart();
        std::string layout = UnitBaseTest::sourceData("UI/StaffPanel.xml");
        const std::string decl = "encoding=\"utf-8\"";
        // The declaration has to name the encoding the bytes will have, or the parser would be
        // told UTF-8 for UTF-16 text.
        layout.replace(layout.find(decl), decl.size(), "encoding=\"UTF-16\"");
        const std::string dir = testing::TempDir();
        const std::string in = dir + "/staff_panel_utf8.xml";
        const std::string out = dir + "/staff_panel_utf16.xml";
        {
            // The inner scope closes the file, so that all of it is on disk before iconv reads it.
            std::ofstream file(in, std::ios::binary);
            file << layout;
        }
        // A zero status means the conversion ran. The quotes keep a temporary path with spaces in
        // one piece.
        ASSERT_EQ(std::system(("iconv -f UTF-8 -t UTF-16 '" + in + "' > '" + out + "'").c_str()), 0);
        const std::string bytes = UnitBaseTest::readFileBytes(out);
        // Plain UTF-16 leaves the byte order to iconv, so either mark is accepted. The check makes
        // sure there is one.
        ASSERT_TRUE(bytes.size() > 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                         (bytes[0] == '\xFE' && bytes[1] == '\xFF')));
        // The bytes hold zeros, so they travel as a std::string with its length and never as a C
        // string.
        world.writeData("UI/StaffPanel.xml", bytes);
    }
};

TEST_F(StaffPanelUtf16, ReadsAsTheUtf8Layout)
{
    // The values checked come from different parts of the layout: a title, smile positions, a list
    // of photos and a texture name. A wrong decoding would hardly leave all of them intact.
    cStaffPanel& panel = openStaff(1, 0);
    EXPECT_EQ(panel.getTitle()->getText(), tr(u"IDS_STAFF_TITLE_BARISTA_MAN"));
    EXPECT_EQ(panel.getSmilePos(1), 40);
    EXPECT_EQ(panel.getSmilePos(2), 70);
    EXPECT_EQ(panel.getStaffInfo().at(u"Courier").photos.size(), 2u);
    EXPECT_EQ(panel.getStableSalaryPageTexture(), String("UI/Staff/page_stable.png"));
}

}  // namespace
