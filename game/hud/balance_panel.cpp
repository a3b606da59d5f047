#include "hud/balance_panel.h"

#include "base/error.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "staff/staff_unit.h"
#include "units/unit_categories.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

// The café level's entry of a cost list; 0 past its end.
Int costAt(const std::vector<Int>& _costs, Int _level)
{
    return _level >= 0 && std::size_t(_level) < _costs.size() ? _costs[std::size_t(_level)] : 0;
}

}  // namespace

cBalancePanel::cBalancePanel(cGame* _game)
    : cLevelPanel(_game, "UI/BalancePanel.xml"), m_game(_game)
{
}

void cBalancePanel::getBalanceValues(Int& _total, Int& _salaries, Int& _electricity,
                                     Int& _foodstuff) const
{
    _total = m_values[0];
    _salaries = m_values[1];
    _electricity = m_values[2];
    _foodstuff = m_values[3];
}

void cBalancePanel::getBalanceValues(Int (&_values)[4]) const
{
    getBalanceValues(_values[0], _values[1], _values[2], _values[3]);
}

void cBalancePanel::setBalanceValues(Int _total, Int _salaries, Int _electricity, Int _foodstuff)
{
    m_values[0] = _total;
    m_values[1] = _salaries;
    m_values[2] = _electricity;
    m_values[3] = _foodstuff;
}

void cBalancePanel::calculateExpenses(Int _expense_level, Int& _total, Int& _salaries,
                                      Int& _electricity, Int& _foodstuff)
{
    GUARD_BEGIN
    _total = _salaries = _electricity = _foodstuff = 0;
    const cGame* game = getGame();
    if (!game)
        return;
    UNITS_LIST staff;
    game->getUnitsByCategory(kCategoryStaff, staff);
    for (const cGameUnitPtr& unit : staff)
    {
        const auto* member = dynamic_cast<const cStaffUnit*>(unit.get());
        if (member && unit->isBought())
            _salaries += member->getSalary();
    }

    UNITS_LIST devices;
    game->getUnitsByCategory(kCategoryBox, devices);
    game->getUnitsByCategory(kCategoryDevice, devices);
    game->getUnitsByCategory(kCategoryDrinkDevice, devices);
    Int device_count = 0;
    Int product_kinds = 0;
    for (const cGameUnitPtr& unit : devices)
    {
        if (!unit->isBought())
            continue;
        ++device_count;
        if (unit->getUnitClass() != kUnitClassProductBox)
            continue;
        if (const auto* upgrade =
                dynamic_cast<const cDeviceUnitUpgrade*>(unit->getCurrentUpgrade()))
            for (UInt amount : upgrade->getProductAmounts())
                product_kinds += amount != 0 ? 1 : 0;
    }
    const cGameConfig& config = getGameConfig();
    _electricity = device_count * costAt(config.electricity_expense_per_device, _expense_level);
    _foodstuff = product_kinds * costAt(config.foodstuff_expense_per_product_type, _expense_level);
    _total = _salaries + _electricity + _foodstuff;
    GUARD_END(
        "void cBalancePanel::calculateExpenses( Int expense_level, Int& total, Int& salaries, "
        "Int& electricity, Int& foodstuff )")
}

void cBalancePanel::calculateExpenses(Int (&_values)[4])
{
    calculateExpenses(0, _values[0], _values[1], _values[2], _values[3]);
}

void cBalancePanel::showUnitVariant(cUpgradeForRibbon* _up_for_ribbon, Bool _show)
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game)
        return;
    if (m_variant_unit)
        game->hideFakeUpgradeUnit(m_variant_unit, false);
    m_variant_unit.reset();
    if (_show && _up_for_ribbon && _up_for_ribbon->unit)
    {
        m_variant_unit = _up_for_ribbon->unit;
        game->showFakeUpgradeUnit(_up_for_ribbon->unit, _up_for_ribbon->up_level, true, false);
    }
    GUARD_END("void cBalancePanel::showUnitVariant( cUpgradeForRibbon* up_for_ribbon, Bool show )")
}

void cBalancePanel::showTasksCompletedPanel()
{
    GUARD_BEGIN
    ++m_tasks_completed_count;
    setModeProfileBool(u"TransitionToNextCoffeeShopLevel", true);
    saveModeProfile();
    if (cGame* game = getGame())
        game->showGotNewStarPanel();
    GUARD_END("void cBalancePanel::showTasksCompletedPanel()")
}
