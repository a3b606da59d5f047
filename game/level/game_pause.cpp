/*
 * Stops a level and sets it going again, carrying its units, HUD and balance panel along. pause
 * and unpause hand the units to disableUnits and enableUnits with the view switch, an empty
 * category and no selection, which means the whole level. The same two methods also serve narrower
 * calls, by category or by a given map.
 */
#include "base/error.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "staff/staff_kinds.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"

using namespace Engine;

// The level paused and going on, and its units switched off and on with it
// (as views, or as active units when absolute).

void cGame::pause()
{
    GUARD_BEGIN
    getTooltipManager()->resetAll();
    // The tip stays the active one; only its view goes until the level runs.
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->showActiveTip(false);
    disable();
    disableUnits(false, WString(), nullptr);
    if (m_level_ui)
        m_level_ui->disable();
    // With a balance panel the pause is kept in m_pause_flag and m_running stays as it was, so the
    // answer of isPlaying does not change.
    if (m_balance_panel)
    {
        m_balance_panel->hideChildPanel();
        m_balance_panel->disable();
        m_pause_flag = true;
    }
    else
        m_running = false;
    GUARD_END("void cGame::pause()")
}

// On a level that is already enabled this returns at once, so it may be called without asking
// isPaused first.
void cGame::unpause()
{
    GUARD_BEGIN
    if (isEnabled())
        return;
    if (m_balance_panel)
    {
        m_balance_panel->enable();
        m_pause_flag = false;
    }
    else
        m_running = true;
    if (m_level_ui)
        m_level_ui->enable();
    enableUnits(false, WString(), UNITS_MAP());
    enable();
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->showActiveTip(true);
    GUARD_END("void cGame::unpause()")
}

Bool cGame::isPaused() const
{
    return isBalancePanelShown() ? m_pause_flag : !m_running;
}

Bool cGame::isBalancePanelShown() const
{
    return m_balance_panel && m_balance_panel->isAbsoluteVisible();
}

Bool cGame::isPlaying() const
{
    return m_level_running && !m_level_finished && m_running;
}

void cGame::enableUnits(Bool _absolute, const WString& _category, const UNITS_MAP& _units)
{
    GUARD_BEGIN
    if (m_player_unit)
        m_player_unit->unpause();
    // An empty map addresses the whole level, not nothing: a caller whose own selection came out
    // empty must not call this.
    const UNITS_MAP& units = _units.empty() ? m_units : _units;
    for (const auto& entry : units)
    {
        const cGameUnitPtr& unit = entry.second;
        // A unit without clickability keeps its state here, paused or not, though disableUnits
        // makes no such exception.
        if (!unit || !unit->getClickability())
            continue;
        if (!_category.empty() && !unit->isCategoryOf(_category))
            continue;
        if (_absolute)
            unit->setInactive(false);
        else if (!unit->isEnabled())
            unit->enable();
        unit->unpause();
    }
    GUARD_END("void cGame::enableUnits( Bool absolute, const WString& category, UNITS_MAP units )")
}

// The player's unit is paused before the filters are applied, so a call for the category "table"
// stops the tables and the player too.
void cGame::disableUnits(Bool _absolute, const WString& _category, const UNITS_MAP* _units)
{
    GUARD_BEGIN
    if (m_player_unit)
        m_player_unit->pause();
    const UNITS_MAP& units = (_units && !_units->empty()) ? *_units : m_units;
    for (const auto& entry : units)
    {
        const cGameUnitPtr& unit = entry.second;
        if (!unit)
            continue;
        if (!_category.empty() && !unit->isCategoryOf(_category))
            continue;
        if (_absolute)
            unit->setInactive(true);
        else if (unit->isEnabled())
            unit->disable();
        unit->pause();
    }
    GUARD_END(
        "void cGame::disableUnits( Bool absolute, const WString& category, UNITS_MAP* units )")
}
