#include "base/error.h"
#include "hud/balance_panel.h"
#include "level/game.h"
#include "staff/staff_unit.h"

using namespace Engine;

// Upgrade buttons over the boxes and devices on the floor: a click raises or
// lowers the unit's upgrade level there and then.

namespace
{

Bool hasUpgradeButtons(const cGameUnit& _unit)
{
    return _unit.isCategoryOf(WString(u"box")) || _unit.isCategoryOf(WString(u"device")) ||
           _unit.isCategoryOf(WString(u"drink_device"));
}

}  // namespace

void cGame::initUpgradeButtons()
{
    GUARD_BEGIN
    for (const auto& entry : m_units)
    {
        const cGameUnitPtr& unit = entry.second;
        if (!unit)
            continue;
        if (hasUpgradeButtons(*unit))
        {
            unit->createUpgradeButtons();
            unit->setState(US_IDLE);
        }
        // The staff would stand in front of the buttons.
        if (unit->isCategoryOf(WString(u"staff")))
        {
            const auto* staff = dynamic_cast<const cStaffUnit*>(unit.get());
            if (!staff || staff->getRole() != cStaffUnit::RST_Player)
                unit->setState(US_HIDDEN);
        }
    }
    GUARD_END("void cGame::initUpgradeButtons()")
}

void cGame::discardUpgradeButtons()
{
    GUARD_BEGIN
    for (const auto& entry : m_units)
        if (entry.second && hasUpgradeButtons(*entry.second))
            entry.second->discardUpgradeButtons();
    GUARD_END("void cGame::discardUpgradeButtons()")
}

void cGame::onHoverUpgradeButton(cGameUnitPtr /*_unit*/, bool /*_is_next_button*/) {}

void cGame::onUnhoverUpgradeButton(cGameUnitPtr /*_unit*/, bool /*_is_next_button*/) {}

void cGame::onClickUpgradeButton(cGameUnitPtr _unit, bool _is_next_button)
{
    GUARD_BEGIN
    if (!_unit)
        return;
    if (_is_next_button)
        _unit->upgradeUnit(true);
    else
        _unit->degradeUnit(true);
    // A level without its balance panel has no figures to refresh.
    if (m_balance_panel)
        m_balance_panel->updateControls();
    GUARD_END("void cGame::onClickUpgradeButton( cGameUnitPtr unit, bool is_next_button )")
}
