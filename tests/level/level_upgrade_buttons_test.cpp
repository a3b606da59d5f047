// The upgrade buttons over the demo's boxes and devices: what putting them
// up does to every unit, a click on either button (with and without the
// balance panel) and taking them away.

#include <gtest/gtest.h>

#include <map>

#include "hud/balance_panel.h"
#include "level/game.h"
#include "level_demo_world.h"
#include "staff/staff_kinds.h"
#include "ui/text_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class LevelUpgradeButtons : public LevelDemoWorld
{
protected:
    cGame& running()
    {
        cGame& game = build();
        startDay(game);
        return game;
    }
    static Bool getsButtons(const cGameUnit& _unit)
    {
        return _unit.isCategoryOf(WString(u"box")) || _unit.isCategoryOf(WString(u"device")) ||
               _unit.isCategoryOf(WString(u"drink_device"));
    }
    // The left button pressed and released over the view.
    void clickOn(cView* _view)
    {
        ASSERT_NE(_view, nullptr);
        moveTo(dynamic_cast<cControl*>(_view)->getPosition());
        m_script->pressButton(0);
        step();
        m_script->releaseButton(0);
        step();
    }
};

}  // namespace

// Every box and device turns idle with its buttons, every staff member is
// hidden (the player's unit is not one of the level's units), and the other
// units keep their state; the staff stay hidden when the buttons go.
TEST_F(LevelUpgradeButtons, PutUpOverTheDevicesWithTheStaffHidden)
{
    cProfile::setIntProperty(u"T_BaristaMan", 1);
    cGame& game = running();
    std::map<WString, eUnitState> before;
    Int devices = 0;
    Int staff = 0;
    for (const auto& [id, unit] : game.getUnitsMap())
    {
        before[id] = unit->getState();
        devices += getsButtons(*unit);
        staff += unit->isCategoryOf(WString(u"staff"));
    }
    ASSERT_GE(devices, 2);
    ASSERT_GE(staff, 2);
    const eUnitState player = game.getPlayerUnit()->getState();

    game.initUpgradeButtons();
    for (const auto& [id, unit] : game.getUnitsMap())
    {
        SCOPED_TRACE(toUTF8(id));
        if (getsButtons(*unit))
        {
            EXPECT_EQ(unit->getState(), US_IDLE);
            EXPECT_NE(unit->getNextUpgradeButton(), nullptr);
            EXPECT_NE(unit->getPrevUpgradeButton(), nullptr);
        }
        else
        {
            const eUnitState want = unit->isCategoryOf(WString(u"staff")) ? US_HIDDEN : before[id];
            EXPECT_EQ(unit->getState(), want);
        }
    }
    EXPECT_EQ(game.getPlayerUnit()->getState(), player);

    game.discardUpgradeButtons();
    for (const auto& [id, unit] : game.getUnitsMap())
    {
        SCOPED_TRACE(toUTF8(id));
        EXPECT_EQ(unit->getNextUpgradeButton(), nullptr);
        if (unit->isCategoryOf(WString(u"staff")))
        {
            EXPECT_EQ(unit->getState(), US_HIDDEN);
        }
    }
}

// A click on the next button raises the bought machine one level and the
// balance panel refreshes at once; the other button takes it back. Without
// a panel the click still raises it. At café level 1 the machine may reach
// level 1; the profile has it bought at level 0.
TEST_F(LevelUpgradeButtons, AClickRaisesOrLowersTheUnitAndRefreshesThePanel)
{
    struct sCase
    {
        const char* name;
        Bool panel;
    };
    for (const sCase& c : {sCase{"with the balance panel", true}, sCase{"without it", false}})
    {
        SCOPED_TRACE(c.name);
        cProfile::setIntProperty(u"T_CoffeeShopLevel", 1);
        cProfile::setIntProperty(u"T_EspressoMachine", 1);
        cGame& game = build();
        if (c.panel)
            game.showBalanceLayer();
        const cGameUnitPtr machine = game.getUnitById(u"EspressoMachine");
        ASSERT_TRUE(machine && machine->isBought());
        ASSERT_EQ(machine->getUpgradeLevel(), 0);
        ASSERT_EQ(machine->getMaxUpgradeLevel(), 1);
        game.initUpgradeButtons();
        const Int updates = c.panel ? game.getBalancePanel()->getUpdateCount() : 0;
        auto refreshes = [&]
        { return c.panel ? game.getBalancePanel()->getUpdateCount() - updates : 0; };

        game.onClickUpgradeButton(machine, true);
        EXPECT_EQ(machine->getUpgradeLevel(), 1);
        EXPECT_EQ(refreshes(), c.panel ? 1 : 0);
        game.onClickUpgradeButton(machine, false);
        EXPECT_EQ(machine->getUpgradeLevel(), 0);
        EXPECT_TRUE(machine->isBought());
        EXPECT_EQ(refreshes(), c.panel ? 2 : 0);

        // The hover of either button changes nothing.
        game.onHoverUpgradeButton(machine, true);
        game.onUnhoverUpgradeButton(machine, false);
        EXPECT_EQ(machine->getUpgradeLevel(), 0);
        game.discardUpgradeButtons();
        endLevel();
    }
}

// The machine's own buttons, clicked with the mouse, reach the level.
TEST_F(LevelUpgradeButtons, TheButtonsClickedWithTheMouseRaiseAndLowerTheMachine)
{
    cProfile::setIntProperty(u"T_CoffeeShopLevel", 1);
    cProfile::setIntProperty(u"T_EspressoMachine", 1);
    cGame& game = build();
    const cGameUnitPtr machine = game.getUnitById(u"EspressoMachine");
    ASSERT_EQ(machine->getUpgradeLevel(), 0);
    game.initUpgradeButtons();
    step();
    clickOn(machine->getNextUpgradeButton());
    EXPECT_EQ(machine->getUpgradeLevel(), 1);
    clickOn(machine->getPrevUpgradeButton());
    EXPECT_EQ(machine->getUpgradeLevel(), 0);
    EXPECT_TRUE(machine->isBought());
    game.discardUpgradeButtons();
}
