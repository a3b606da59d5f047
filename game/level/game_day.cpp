/*
 * Switches the level, its units and its UI on and off together, and answers queries about units
 * and cells. Enabling, disabling and the look-ups work on m_units unless the caller hands in a set
 * of its own, and pause and unpause also keep the flags that isPaused and isPlaying read. Path
 * queries turn a map position into a cell and leave the search to m_cells_map. Opened recipes live
 * as integers in the mode profile, where isRecipeOpen reads them back.
 */
#include "level/game.h"

#include <algorithm>

#include "base/error.h"
#include "clients/generator.h"
#include "core/timer.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "level/mode_profile.h"
#include "staff/staff_kinds.h"
#include "ui/scavenger.h"

using namespace Engine;

// The level's side of a day (its start, pause and enabling) and the path
// queries to units. The balance, the diary and the recipes grow here; until
// then their steps are the least the day start needs.

cGameUnitPtr cGame::getUnitById(const WString& _id) const
{
    const auto found = m_units.find(_id);
    return found == m_units.end() ? cGameUnitPtr() : found->second;
}

// Appends to _units without clearing it, so a caller can gather several categories in one list.
void cGame::getUnitsByCategory(const WString& _unit_category, UNITS_LIST& _units) const
{
    GUARD_BEGIN
    for (const auto& entry : m_units)
        if (entry.second && entry.second->isCategoryOf(_unit_category))
            _units.push_back(entry.second);
    GUARD_END("void cGame::getUnitsByCategory( WString unit_category, UNITS_LIST& units ) const")
}

// A list that is passed replaces m_units as the place to look: a unit missing from it gives a null
// pointer, even when the level has that unit.
cGameUnitPtr cGame::getUnitByUniqueId(ULong _id, UNITS_LIST* _units) const
{
    if (_units)
    {
        for (const cGameUnitPtr& unit : *_units)
            if (unit && ULong(unit->getUniqueId()) == _id)
                return unit;
        return cGameUnitPtr();
    }
    for (const auto& entry : m_units)
        if (entry.second && ULong(entry.second->getUniqueId()) == _id)
            return entry.second;
    return cGameUnitPtr();
}

cCellsMap::eFindResult cGame::findPathToUnit(Point2& _start, Point2& _end, MapPathPtr _path,
                                             Point2& _nearest)
{
    GUARD_BEGIN
    return m_cells_map.findPath(_start, _end, _path, _nearest);
    GUARD_END(
        "cCellsMap::eFindResult cGame::findPathToUnit( Point2& start, Point2& end, MapPathPtr "
        "path, Point2& nearest )")
}

// Tries the access points in order and keeps the path with the fewest entries. On a tie the
// earlier point wins: sizes 7, 5, 5 give the second point. The result is never null; when no point
// can be reached it is an empty path and *_index stays -1.
MapPathPtr cGame::findMostShortPathToUnit(const Vector2& _pos, POINTS_VECTOR& _points, Int _side,
                                          Int* _index)
{
    GUARD_BEGIN
    if (_index)
        *_index = -1;
    Point2 start = posOnMapToCell(_pos);
    MapPathPtr best(new MapPath());
    Bool taken = false;
    for (cAccessPoint& point : _points)
    {
        // Side 1 stands for the clients; any other value takes the staff's cell.
        Point2 goal = _side == 1 ? point.client_cell : point.staff_cell;
        MapPathPtr path(new MapPath());
        Point2 nearest;
        if (findPathToUnit(start, goal, path, nearest) == cCellsMap::FR_NoPath)
            continue;
        // best starts out empty, with size 0, so without taken no path found could ever be shorter
        // than it.
        if (!taken || path->size() < best->size())
        {
            best = path;
            taken = true;
            if (_index)
                *_index = point.index;
        }
    }
    return best;
    GUARD_END(
        "MapPathPtr cGame::findMostShortPathToUnit( const Vector2& pos, POINTS_VECTOR& points, Int "
        "side, Int* index )")
}

Bool cGame::isCellFree(Point2 _cell) const
{
    // The key packs both coordinates: cell (12, 34) is 12034. It is unique only while y stays
    // within 0 to 999. A cell that is not in the map counts as not free.
    const auto found = m_static_map_cells.find(_cell.x * 1000 + _cell.y);
    return found != m_static_map_cells.end() && found->second.free;
}

Bool cGame::canUnitSell(const WString& _unit_name)
{
    return _unit_name == kBaristaMan || _unit_name == kBaristaWoman || _unit_name == kWaiterMan ||
           _unit_name == kWaiterWoman || _unit_name == u"Courier" || _unit_name == u"Musician" ||
           _unit_name == u"Player";
}

void cGame::incrementDay()
{
    ++m_day_number;
    // Days run from 0 to 6: after day 6 the number goes back to 0 and the week goes up by one.
    if (m_day_number >= 7)
    {
        m_day_number = 0;
        ++m_week_number;
    }
}

void cGame::pause()
{
    GUARD_BEGIN
    disable();
    disableUnits(false, WString(), nullptr);
    if (m_level_ui)
        m_level_ui->disable();
    // Both flags are set because isPaused reads m_pause_flag while the balance panel exists and
    // m_running otherwise.
    m_pause_flag = true;
    m_running = false;
    GUARD_END("void cGame::pause()")
}

// Does nothing on a level that is already enabled, so the level must have been disabled first, as
// pause does, for the units and the flags to be touched.
void cGame::unpause()
{
    GUARD_BEGIN
    if (isEnabled())
        return;
    // While the balance panel is up m_running is left alone: after a pause it stays false, so
    // isPlaying stays false too, although isPaused no longer reports a pause.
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
    GUARD_END("void cGame::unpause()")
}

Bool cGame::isPaused() const
{
    return m_balance_panel ? m_pause_flag : !m_running;
}

Bool cGame::isPlaying() const
{
    return m_level_running && !m_level_finished && m_running;
}

// The player's unit is unpaused first, whatever the category or the set. An empty _units means all
// of m_units, not none, and an empty _category matches every unit. Units that are not clickable
// are passed over entirely, neither enabled nor unpaused.
void cGame::enableUnits(Bool _absolute, const WString& _category, const UNITS_MAP& _units)
{
    GUARD_BEGIN
    if (m_player_unit)
        m_player_unit->unpause();
    const UNITS_MAP& units = _units.empty() ? m_units : _units;
    for (const auto& entry : units)
    {
        const cGameUnitPtr& unit = entry.second;
        if (!unit || !unit->getClickability())
            continue;
        if (!_category.empty() && !unit->isCategoryOf(_category))
            continue;
        // The absolute form only clears the inactive state and does not call enable(), which is
        // why startGame_step22 makes both calls, the plain one first.
        if (_absolute)
            unit->setInactive(false);
        else if (!unit->isEnabled())
            unit->enable();
        unit->unpause();
    }
    GUARD_END("void cGame::enableUnits( Bool absolute, const WString& category, UNITS_MAP units )")
}

// Here a null set and an empty one both mean all of m_units. The player's unit is paused whatever
// the filter.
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

void cGame::generateAllClients() {}

cClientUnitPtr cGame::generateCourierClient(Int _up_lvl)
{
    GUARD_BEGIN
    if (!m_generator)
        throw "cGame::generateCourierClient(). There is no client generator";
    return m_generator->generateCourierClient(_up_lvl);
    GUARD_END("cClientUnitPtr cGame::generateCourierClient( Int up_lvl )")
}

void cGame::checkMusicianTutor() {}

void cGame::loadTasks()
{
    m_tasks.clear();
}

void cGame::updateTaskDiaryFromProfile() {}
void cGame::completeAlreadySatisfiedTasks() {}
void cGame::checkTaskImplementation_ServiceXClients() {}
void cGame::checkTaskImplementation_DeliveryXOrders() {}
void cGame::checkTaskImplementation_EarnXMoney() {}
void cGame::checkTaskImplementation_BuyXRecipes() {}
void cGame::checkTaskImplementation_PlayXDays() {}
void cGame::checkTaskImplementation_GatherXDrinks() {}
void cGame::checkTaskImplementation_RestoreXExteriorElements() {}
void cGame::openNewRecipes(UPGRADE_TYPES_AND_LEVELS& /*_recipes*/) {}

void cGame::saveTaskDiaryToProfile()
{
    GUARD_BEGIN
    saveModeProfile();
    GUARD_END("void cGame::saveTaskDiaryToProfile()")
}

void cGame::openRecipe(const WString& _type_name, Int _upgrade_level, Bool _seen)
{
    GUARD_BEGIN
    const std::string level = std::to_string(_upgrade_level);
    // Level 3 of a type is stored under the type's name followed by "_3", with 1 for open and 2
    // for open and seen. Opening a seen recipe again with _seen false puts it back to 1.
    // isRecipeOpen must build the same key.
    setModeProfileInt(_type_name + u"_" + WString(level.begin(), level.end()), _seen ? 2 : 1);
    GUARD_END("void cGame::openRecipe( const WString& type_name, Int upgrade_level, Bool seen )")
}

Bool cGame::isRecipeOpen(const WString& _type_name, Int _up_level) const
{
    GUARD_BEGIN
    const std::string level = std::to_string(_up_level);
    return getModeProfileInt(_type_name + u"_" + WString(level.begin(), level.end())) > 0;
    GUARD_END("Bool cGame::isRecipeOpen( const WString& type_name, Int up_level )")
}

void cGame::showRecipesPanel()
{
    GUARD_BEGIN
    if (!m_recipes_panel)
        m_recipes_panel = new cRecipesPanel(this);
    GUARD_END("void cGame::showRecipesPanel()")
}

void cGame::showGotNewStarPanel()
{
    GUARD_BEGIN
    if (!m_new_star_dlg)
        m_new_star_dlg = new cGotNewStarDlg(this);
    // Set on each call, also when the dialog exists already and is not made again.
    m_new_star_shown = true;
    GUARD_END("void cGame::showGotNewStarPanel()")
}

// Undoes onEndAchieveDlgOpened: the level runs again and the new-day dialog may end. The dialog
// itself is discarded even when the level has gone, provided it is still a valid view.
void cGame::s_onEndAchieveDlgYes(cView* _dialog)
{
    GUARD_BEGIN
    if (cGame* game = getGame())
    {
        game->unpause();
        game->m_end_achieve_dlg_open = false;
        if (game->m_new_day_dlg)
            game->m_new_day_dlg->holdTermination(false);
    }
    if (_dialog && cView::isValid(_dialog))
        discard(_dialog, KORVANE_WHERE);
    GUARD_END("void cGame::s_onEndAchieveDlgYes( cView* dialog )")
}

void cGame::onEndAchieveDlgOpened()
{
    m_end_achieve_dlg_open = true;
    if (m_new_day_dlg)
        m_new_day_dlg->holdTermination(true);
}

void cGame::bindEscape(Bool _bind)
{
    m_escape_bound = _bind;
}

void cGame::showFakeUpgradeUnit(cGameUnitPtr _unit, Int _upgrade_level)
{
    GUARD_BEGIN
    if (!_unit)
        return;
    // One entry per unit: a second call for the same unit replaces the level shown before.
    sFakeUnitUpgradeInfo& info = m_fake_upgrade_units[_unit];
    info.original = _unit;
    info.upgrade_level = _upgrade_level;
    GUARD_END("void cGame::showFakeUpgradeUnit( cGameUnitPtr unit, Int upgrade_level )")
}
