/*
 * Works on units already in m_units and mostly changes their state, which is kept apart from
 * whether they are bought. showUnitsOnLevelStart makes nearly everything idle without looking at
 * purchases, so the hiding of unbought and overlapped units has to follow it or be undone.
 * presetsUnits sets salaries from the staff's current level and the mode profile, and the day's
 * start puts the units on the level.
 */
#include "level/game.h"

#include "base/error.h"
#include "level/mode_profile.h"
#include "staff/staff_unit.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;

// Which units the player sees when a level starts, the staff's salaries, and
// the units put on the level when a day starts. Every walk follows the unit
// map's order.

namespace
{

// The service units the start-of-level showing leaves as they are.
Bool isNamedServiceUnit(const WString& _name)
{
    return _name == u"BarQueue" || _name == u"Grave" || _name == u"Spawn" || _name == u"Player" ||
           _name == u"PlayerOrderTable";
}

}  // namespace

// Two separate walks: every unit has handed over its blocked cells and m_cells_map has been reset
// before the first unit is added.
void cGame::postBalanceLoad_step3()
{
    GUARD_BEGIN
    for (auto& entry : m_units)
        if (entry.second)
            entry.second->addBlockedCells(m_cells_map, m_static_map_cells);
    m_cells_map.reset();
    for (auto& entry : m_units)
        if (entry.second)
            addOnLevel(entry.second);
    GUARD_END("void cGame::postBalanceLoad_step3()")
}

void cGame::showUnitsOnLevelStart()
{
    GUARD_BEGIN
    for (auto& entry : m_units)
    {
        const cGameUnitPtr& unit = entry.second;
        if (!unit || unit->isCategoryOf(WString(u"product")) ||
            unit->isCategoryOf(WString(u"points")) || isNamedServiceUnit(unit->getName()))
            continue;
        // Unbought units become idle here as well; hideUnboughtUpgradebleUnits hides them again.
        unit->setState(US_IDLE);
    }
    GUARD_END("void cGame::showUnitsOnLevelStart()")
}

void cGame::hideUnboughtUpgradebleUnits()
{
    GUARD_BEGIN
    for (auto& entry : m_units)
        if (entry.second && !entry.second->isBought())
            entry.second->setState(US_HIDDEN);
    GUARD_END("void cGame::hideUnboughtUpgradebleUnits()")
}

void cGame::showExteriorUnits(Bool _show)
{
    GUARD_BEGIN
    for (auto& entry : m_units)
    {
        const cGameUnitPtr& unit = entry.second;
        if (unit && unit->isBought() && unit->isCategoryOf(WString(u"exterior")))
            unit->setState(_show ? US_IDLE : US_HIDDEN);
    }
    // Set even when no bought exterior unit was found, so it records the last request and not what
    // is visible.
    m_restoration_flag = _show;
    GUARD_END("void cGame::showExteriorUnits( Bool show )")
}

// Here the slave is the unit that names an overlapping unit, and the master is the unit named. A
// bought master hides its slave; an unbought one lets a bought slave show again, except an
// exterior slave in mode 0.
void cGame::updateVisibilityOfOverlappedUnits(Bool _reset_slaves, Int _mode)
{
    GUARD_BEGIN
    for (auto& entry : m_units)
    {
        const cGameUnitPtr& slave = entry.second;
        if (!slave || slave->getOverlappingUnit().empty())
            continue;
        const cGameUnitPtr master = getUnitById(slave->getOverlappingUnit());
        if (!master)
            continue;
        if (master->isBought())
        {
            if (slave->getState() != US_HIDDEN)
            {
                slave->setState(US_HIDDEN);
                // The reset goes with the hiding: a slave that was hidden already keeps its
                // purchase and maximum level.
                if (_reset_slaves)
                {
                    slave->setBought(false);
                    slave->setMaxUpgradeLevel(-1);
                }
            }
            continue;
        }
        if (slave->isBought() && slave->getState() == US_HIDDEN &&
            !(_mode == 0 && slave->isCategoryOf(WString(u"exterior"))))
            slave->setState(US_IDLE);
    }
    GUARD_END("void cGame::updateVisibilityOfOverlappedUnits( Bool reset_slaves, Int mode )")
}

// Appends without clearing the list. An empty name matches every unit that has no overlapping
// unit.
void cGame::getOverlappedUnits(const WString _overlapping_master, UNITS_LIST& _overlapped_slaves) const
{
    GUARD_BEGIN
    for (const auto& entry : m_units)
        if (entry.second && entry.second->getOverlappingUnit() == _overlapping_master)
            _overlapped_slaves.push_back(entry.second);
    GUARD_END("void cGame::getOverlappedUnits( const WString overlapping_master, UNITS_LIST& overlapped_slaves )")
}

void cGame::presetsUnits()
{
    GUARD_BEGIN
    for (auto& entry : m_units)
        presetsUnit(entry.second);
    GUARD_END("void cGame::presetsUnits()")
}

// Gives a staff unit other than the player its salary: the current level's desired one, or the
// saved one where it applies. Null and non-staff units are passed over, so presetsUnits can hand
// in every map entry.
void cGame::presetsUnit(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    if (!_unit || !_unit->isCategoryOf(WString(u"staff")))
        return;
    const cStaffUnitPtr staff = boost::dynamic_pointer_cast<cStaffUnit>(_unit);
    if (!staff || staff->getRole() == cStaffUnit::RST_Player)
        return;
    const cStaffUnitUpgrade* level = staff->getCurrentStaffUpgrade();
    Int salary = level ? level->getDesiredSalary() : 0;
    cUnitsConfig* registry = getUnitsConfig();
    const Int real_level =
        registry ? registry->loadUnitFromProfile(staff->getName() + u"_RealUp") : -1;
    const Int saved = getModeProfileInt(staff->getName() + u"_Salary");
    // A saved 0 counts as nothing saved. With 50 desired and 60 saved, a bought unit gets 60; an
    // unbought one at level 0 gets 60 only if its "_RealUp" entry is also 0, and otherwise 50.
    if (saved != 0 && (staff->isBought() || real_level == staff->getUpgradeLevel()))
        salary = saved;
    staff->setSalary(salary);
    GUARD_END("void cGame::presetsUnit( cGameUnitPtr unit )")
}

void cGame::enableLevelServiceUnits()
{
    GUARD_BEGIN
    UNITS_MAP service;
    // Names the level lacks are skipped, so the map holds only units that exist.
    for (const char16_t* name : {u"MenuDesk", u"MusicBox", u"Scene"})
        if (const cGameUnitPtr unit = getUnitById(name))
            service.emplace(name, unit);
    // An empty map would stand for every unit of the level.
    if (!service.empty())
        enableUnits(true, WString(), service);
    GUARD_END("void cGame::enableLevelServiceUnits()")
}
