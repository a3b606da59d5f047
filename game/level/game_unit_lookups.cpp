/*
 * Answers queries against two stores of the level: the map m_units, keyed by name, and the floor
 * with its grid and static cell records. A search by name uses the key, while one by category or
 * unique id walks the units and skips null entries. Path queries work in cells and leave the
 * search to m_cells_map; the shortest-path query calls findPathToUnit once per access point.
 */
#include "base/error.h"
#include "level/game.h"

using namespace Engine;

// The level's units by id, by category and by unique id, and the paths of
// the floor's grid to them.

cGameUnitPtr cGame::getUnitById(const WString& _id) const
{
    const auto found = m_units.find(_id);
    return found == m_units.end() ? cGameUnitPtr() : found->second;
}

// Appends to _units without clearing it, so matches from several categories can be gathered in one
// list.
void cGame::getUnitsByCategory(const WString& _unit_category, UNITS_LIST& _units) const
{
    GUARD_BEGIN
    for (const auto& entry : m_units)
        if (entry.second && entry.second->isCategoryOf(_unit_category))
            _units.push_back(entry.second);
    GUARD_END("void cGame::getUnitsByCategory( WString unit_category, UNITS_LIST& units ) const")
}

cGameUnitPtr cGame::getUnitByUniqueId(ULong _id, UNITS_LIST* _units) const
{
    // A given list replaces m_units as the place to search: a unit missing from it gives null even
    // when the level has it.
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

MapPathPtr cGame::findMostShortPathToUnit(const Vector2& _pos, POINTS_VECTOR& _points, Int _side,
                                          Int* _index)
{
    GUARD_BEGIN
    if (_index)
        *_index = -1;
    Point2 start = posOnMapToCell(_pos);
    MapPathPtr best(new MapPath());
    // best starts as an empty path, which no real path could beat on size, so this flag lets the
    // first path found in.
    Bool taken = false;
    for (cAccessPoint& point : _points)
    {
        Point2 goal = _side == cAccessPoint::CLIENT_SIDE ? point.client_cell : point.staff_cell;
        MapPathPtr path(new MapPath());
        Point2 nearest;
        if (findPathToUnit(start, goal, path, nearest) == cCellsMap::FR_NoPath)
            continue;
        // The strict comparison keeps the earlier access point when two paths are equally long.
        if (!taken || path->size() < best->size())
        {
            best = path;
            taken = true;
            if (_index)
                *_index = point.index;
        }
    }
    // If no point can be reached, the caller gets an empty path, not null, and -1 in _index.
    return best;
    GUARD_END(
        "MapPathPtr cGame::findMostShortPathToUnit( const Vector2& pos, POINTS_VECTOR& points, Int "
        "side, Int* index )")
}

Bool cGame::isCellFree(Point2 _cell) const
{
    // The key must be built as in loadStaticMap: cell (12, 7) is 12007. A cell without a record
    // counts as not free.
    const auto found = m_static_map_cells.find(_cell.x * 1000 + _cell.y);
    return found != m_static_map_cells.end() && found->second.free;
}

Bool cGame::canUnitSell(const WString& _unit_name)
{
    return _unit_name == kBaristaMan || _unit_name == kBaristaWoman || _unit_name == kWaiterMan ||
           _unit_name == kWaiterWoman || _unit_name == u"Courier" || _unit_name == u"Musician" ||
           _unit_name == u"Player";
}
