// The balance panel itself: the day's expenses it computes for the café
// level, its buttons made inactive below the café levels they open at and
// their tooltips, the start button and the Escape key under the tutorial's
// tips, and a layout read from a file in UTF-16.

#include <gtest/gtest.h>

#include "balance_world.h"
#include "frontend/log_load.h"
#include "hud/level_panels.h"
#include "hud/staff_panel.h"
#include "hud/upgrade_buttons_panel.h"

using namespace BalanceTest;

namespace
{

// Builds a café level at a chosen café level, opens its balance panel and checks what the panel
// computes, allows and explains. A test calls buildAt first, then openPanel, and only then clicks,
// hovers, shows a tip or presses Escape. The expense figures come from a static function that
// takes the café level as an argument, while the layout test constructs two panels directly. The
// level and the managers outlive a single case, so a test that builds again first calls endLevel,
// and resetManagers as well where a tip was shown.
class BalancePanel : public BalanceWorld
{
protected:
    // The expense case: staff earning 10 and 15 hired, one earning 20 not;
    // an ingredient device, a coffee machine and a cake box bought (the box
    // stocks two product kinds at its level 0: its amounts are 6, 0, 0, 4),
    // a second ingredient device not.
    void buyExpenseCase()
    {
        setUnit(u"BaristaMan", true, 10);
        setUnit(u"BaristaWoman", true, 15);
        // Has a salary but is not hired: counting it would raise the salaries from 25 to 45.
        setUnit(u"WaiterMan", false, 20);
        setUnit(u"SyrupMachine", true);
        setUnit(u"EspressoMachine", true);
        setUnit(u"CakeBox", true);
        setUnit(u"IceMachine", false);
    }
};

TEST_F(BalancePanel, TheDaysExpensesFollowTheCafeLevelsEntries)
{
    // The café stays at level 0 for all rows; only the level passed to calculateExpenses changes,
    // so the figures must follow the argument.
    buildAt(0);
    buyExpenseCase();
    // Each total is the sum of the other three, as 25 + 9 + 60 = 94 at level 2. Salaries stay at
    // 10 + 15 = 25 whatever the level, while electricity and foodstuff grow with it.
    const struct
    {
        Int level;
        Int total, salaries, electricity, foodstuff;
    } rows[] = {
        {0, 48, 25, 3, 20},
        {2, 94, 25, 9, 60},
        {4, 140, 25, 15, 100},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.level);
        // No expected figure is -1, so an output that calculateExpenses leaves unwritten fails its
        // check.
        Int figures[4] = {-1, -1, -1, -1};
        cBalancePanel::calculateExpenses(row.level, figures[0], figures[1], figures[2], figures[3]);
        EXPECT_EQ(figures[0], row.total);
        EXPECT_EQ(figures[1], row.salaries);
        EXPECT_EQ(figures[2], row.electricity);
        EXPECT_EQ(figures[3], row.foodstuff);
    }
}

TEST_F(BalancePanel, ThePanelHandsTheLevelsFiguresOnAndACafeLevelPastTheListsIsAnError)
{
    // Level 2 with the same purchases must give the figures of the level 2 row above, this time
    // through the panel itself.
    buildAt(2);
    buyExpenseCase();
    cBalancePanel& panel = openPanel();
    Int figures[4] = {-1, -1, -1, -1};
    panel.getBalanceValues(figures);
    EXPECT_EQ(figures[0], 94);
    EXPECT_EQ(figures[1], 25);
    EXPECT_EQ(figures[2], 9);
    EXPECT_EQ(figures[3], 60);

    Int total = 0, salaries = 0, electricity = 0, foodstuff = 0;
    try
    {
        // The figures above go up to level 4, so 5 is the first level beyond them. The error has
        // to name the electricity list and the level asked for.
        cBalancePanel::calculateExpenses(5, total, salaries, electricity, foodstuff);
        ADD_FAILURE() << "café level 5 is past both lists";
    }
    catch (const String& _error)
    {
        const std::string text = _error;
        EXPECT_NE(text.find("electricity_expense_per_device"), std::string::npos) << text;
        EXPECT_NE(text.find("level 5"), std::string::npos) << text;
    }
}

TEST_F(BalancePanel, ButtonsOpenWithTheCafeLevelAndOnlyInactiveOnesExplainThemselves)
{
    // Staff hire opens at café level 1 and restoration at 2, so the rows cover both sides of each
    // threshold. The interior button is active at all three levels.
    const struct
    {
        Int shop_level;
        Bool staff_inactive, restoration_inactive;
    } rows[] = {{0, true, true}, {1, false, true}, {2, false, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.shop_level);
        buildAt(row.shop_level);
        cBalancePanel& panel = openPanel();
        cTextButton* staff = panel.getStaffsHireButton();
        cTextButton* restoration = panel.getRestorationButton();
        EXPECT_EQ(staff->isInactive(), row.staff_inactive);
        EXPECT_EQ(restoration->isInactive(), row.restoration_inactive);
        EXPECT_FALSE(panel.getInteriorButton()->isInactive());

        cTooltipManager& tooltips = *getTooltipManager();
        // The parameter is the café level the button opens at, the same threshold as in the rows
        // above.
        const struct
        {
            cTextButton* button;
            Bool inactive;
            cTooltipManager::eDescriptionId id;
            const char16_t* param;
        } hovers[] = {
            {staff, row.staff_inactive, cTooltipManager::DI_BalanceStaffsHire, u"1"},
            {restoration, row.restoration_inactive, cTooltipManager::DI_BalanceRestoration, u"2"},
        };
        for (const auto& h : hovers)
        {
            // Clears what an earlier hover left, so the null check for an active button cannot
            // meet an old description.
            tooltips.resetAll();
            hover(h.button);
            if (h.inactive)
            {
                EXPECT_EQ(tooltips.getDescriptionButton(), h.button);
                EXPECT_EQ(Int(tooltips.getDescriptionId()), Int(h.id));
                EXPECT_EQ(tooltips.getDescriptionParam(0), WString(h.param));
                EXPECT_EQ(tooltips.getDescriptionParam(1), WString());
            }
            else
            {
                EXPECT_EQ(tooltips.getDescriptionButton(), nullptr) << "an active button";
                EXPECT_EQ(tooltips.getDescriptionId(), cTooltipManager::DI_None);
            }
            unhover(h.button);
            EXPECT_EQ(tooltips.getDescriptionButton(), nullptr);
        }
        endLevel();
    }
    // Pins the numbers themselves: an id inserted ahead of these two would still compile but fail
    // here.
    EXPECT_EQ(Int(cTooltipManager::DI_BalanceStaffsHire), 16);
    EXPECT_EQ(Int(cTooltipManager::DI_BalanceRestoration), 17);
}

TEST_F(BalancePanel, TheStartButtonWaitsOutTheGuidingTipsAndStartsTheDayOnce)
{
    // Under these tips the click is swallowed: the panel stays open and the tip stays active. Tip
    // 17 is left out because it is the one that lets the button work.
    for (Int tip : {16, 20, 21, 33, 38})
    {
        SCOPED_TRACE(tip);
        buildAt(0);
        cBalancePanel& panel = openPanel();
        showTip(tip);
        click(panel.getStartButton());
        EXPECT_FALSE(panel.isClosing());
        EXPECT_EQ(getTutorialManager()->getActiveTipIndex(), tip);
        endLevel();
        resetManagers();
    }

    buildAt(0);
    cBalancePanel& panel = openPanel();
    showTip(TIP17_START_NEXT_DAY);
    click(panel.getStartButton());
    // The second click lands while the panel is already closing and must not start the day again;
    // the count of loading screens below would show 2.
    click(panel.getStartButton());
    cTutorialManager& tutorial = *getTutorialManager();
    EXPECT_EQ(tutorial.getActiveTipIndex(), -1) << "tip 17 stopped";
    EXPECT_TRUE(tutorial.isDone(TIP17_START_NEXT_DAY));
    EXPECT_TRUE(panel.isClosing());
    settle(panel);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(countViews<cLogLoad>(), 1) << "one loading screen for the next day";
    // The loading screen would build the next day; this test ends here.
    for (cView* view : UI::allViews())
        if (dynamic_cast<cLogLoad*>(view))
            discard(view, KORVANE_WHERE);
}

TEST_F(BalancePanel, EscapeOpensTheMenuUnlessATipOrTheStaffPanelHoldsThePanel)
{
    // Tip 17 is in this list although it lets the start button through: it still holds Escape.
    for (Int tip : {16, 17, 20, 21, 33, 38, 41})
    {
        SCOPED_TRACE(tip);
        buildAt(1);
        openPanel();
        showTip(tip);
        pressEscape();
        EXPECT_FALSE(isMenuOpen());
        endLevel();
        resetManagers();
    }

    // Café level 1 is the lowest at which the staff button is active, so the click can open the
    // staff panel.
    buildAt(1);
    cBalancePanel& panel = openPanel();
    click(panel.getStaffsHireButton());
    ASSERT_TRUE(panel.getStaffPanel()->isVisible());
    pressEscape();
    EXPECT_FALSE(isMenuOpen()) << "the staff panel is open";
    endLevel();
    resetManagers();

    buildAt(1);
    // A new reference, since the earlier panel belongs to the level that has ended.
    cBalancePanel& again = openPanel();
    click(again.getInteriorButton());
    ASSERT_TRUE(again.getRibbon()->isVisible());
    // The open ribbon holds Escape: one press closes it alone, the next
    // opens the menu.
    pressEscape();
    EXPECT_FALSE(again.getRibbon()->isVisible()) << "the ribbon closes";
    EXPECT_FALSE(isMenuOpen()) << "the same press opened the menu";
    pressEscape();
    EXPECT_TRUE(isMenuOpen());
}

TEST_F(BalancePanel, AUtf16LayoutBuildsTheSamePanel)
{
    buildAt(1);
    const std::string utf8 = UnitBaseTest::sourceData("UI/Balance.xml");
    // Must be built before the UTF-16 file is written below, or both panels would read the same
    // layout.
    cBalancePanel first(m_game);
    // The same layout as UTF-16 with its byte-order mark, as an editor on
    // another system saves it.
    std::string utf16 = "\xFF\xFE";
    std::string body = utf8;
    // The XML declaration has to agree with the bytes that follow. The search is for lower-case
    // "utf-8"; if the layout spelled it otherwise, replace would throw std::out_of_range.
    body.replace(body.find("utf-8"), 5, "UTF-16");
    for (char16_t unit : fromUTF8(String(body)))
    {
        // Low byte first, as the mark FF FE announces: é, U+00E9, becomes E9 00. Appending single
        // chars keeps the zero bytes, which a C string would end at.
        utf16 += char(unit & 0xFF);
        utf16 += char(unit >> 8);
    }
    world.writeData("UI/Balance.xml", utf16);
    cBalancePanel second(m_game);
    // The list deduces one type, so a getter added here needs the same signature as the others.
    for (auto pick : {&cBalancePanel::getStartButton, &cBalancePanel::getStaffsHireButton,
                      &cBalancePanel::getInteriorButton, &cBalancePanel::getRestorationButton,
                      &cBalancePanel::getReturnFromRestorationButton})
    {
        EXPECT_EQ((first.*pick)()->getPosition(), (second.*pick)()->getPosition());
        EXPECT_EQ((first.*pick)()->getSize(), (second.*pick)()->getSize());
    }
    EXPECT_EQ(first.getButtonsSubstrate()->getSize(), second.getButtonsSubstrate()->getSize());
    // Without this, two empty texts would pass the comparison that follows.
    EXPECT_FALSE(second.getContinueSavedGameText().empty());
    EXPECT_EQ(first.getContinueSavedGameText(), second.getContinueSavedGameText());
    EXPECT_EQ(first.getShowTime(), second.getShowTime());
}

}  // namespace
