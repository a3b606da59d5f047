// The walk's part of the reserved-cells grid: reserving around the cell it
// heads for, releasing, looking two cells ahead and planning around the
// reserved cells.

#include <boost/make_shared.hpp>

#include "actions/move_action.h"
#include "actions/walk_floor.h"
#include "actions/walker_view.h"
#include "base/error.h"
#include "units/game_unit.h"
#include "units/unit_categories.h"

using namespace Engine;

namespace
{

// Whether the handle names the unit of _unit's control block, even when
// that unit has gone.
Bool sameUnit(const cGameUnitWeakPtr& _a, const cGameUnitWeakPtr& _b)
{
    return !_a.owner_before(_b) && !_b.owner_before(_a);
}

}  // namespace

void cMoveActionItem::fillCells(const Point2& _cell)
{
    GUARD_BEGIN
    iWalkFloor& floor = getWalkFloor();
    cCellsMap& map = floor.getCellsMap();
    // A cell outside the grid (a unit that stands beyond the floor) has no
    // record: its context counts as 0.
    if (map.isInside(_cell) && map.getCell(_cell).context == 1)
        return;
    RESERVED_CELLS& cells = floor.getReservedCells();
    static const Point2 kBlock[9] = {{0, 0},  {1, 0},  {-1, 0}, {1, 1},  {0, 1},
                                     {-1, 1}, {1, -1}, {0, -1}, {-1, -1}};
    for (const Point2& offset : kBlock)
    {
        const Point2 at(_cell.x + offset.x, _cell.y + offset.y);
        if (!isInsideReservedCells(cells, at))
            continue;
        cGameUnitWeakPtr& entry = cells[std::size_t(at.y)][std::size_t(at.x)];
        // First come, first served; a unit gone counts as nobody.
        if (entry.expired())
        {
            entry = m_unit;
            m_holdsCells = true;
        }
    }
    GUARD_END("void cMoveActionItem::fillCells(Point2& cell)")
}

void cMoveActionItem::freeCells()
{
    GUARD_BEGIN
    m_holdsCells = false;
    for (RESERVED_CELLS_ROW& row : getWalkFloor().getReservedCells())
        for (cGameUnitWeakPtr& entry : row)
            if (sameUnit(entry, m_unit))
                entry.reset();
    GUARD_END("void cMoveActionItem::freeCells()")
}

Bool cMoveActionItem::isCanMoveNext()
{
    GUARD_BEGIN
    const Int n = Int(m_path->size());
    if (m_cellIndex + 2 >= n)
        return true;
    cGameUnitPtr unit = m_unit.lock();
    const Point2 ahead = (*m_path)[std::size_t(m_cellIndex + 2)];
    cGameUnitPtr holder = getReservingUnit(getWalkFloor().getReservedCells(), ahead);
    if (!holder || holder == unit)
        return true;
    if (isWalkingState(holder->getState()) && isUnitAnimationPlaying(*holder))
    {
        // Wait behind it, standing: to the others a waiting walker stands.
        if (isUnitAnimationPlaying(*unit))
        {
            unit->setState(US_IDLE);
            setUnitAnimationPlaying(*unit, false);
            if (unit->isCategoryOf(kCategoryStaff))
                showHeldProduct(*unit, false);
        }
        return false;
    }
    replan();
    return true;
    GUARD_END("Bool cMoveActionItem::isCanMoveNext()")
}

void cMoveActionItem::replan()
{
    GUARD_BEGIN
    freeCells();
    iWalkFloor& floor = getWalkFloor();
    cCellsMap& map = floor.getCellsMap();
    const RESERVED_CELLS& reserved = floor.getReservedCells();

    // Every reserved cell becomes a wall for the search, in row order.
    struct sSaved
    {
        Point2 cell;
        cCellsMap::sCell record;
    };
    std::vector<sSaved> saved;
    for (std::size_t y = 0; y < reserved.size(); ++y)
        for (std::size_t x = 0; x < reserved[y].size(); ++x)
        {
            const Point2 cell{Int(x), Int(y)};
            if (reserved[y][x].expired() || !map.isInside(cell))
                continue;
            saved.push_back(sSaved{cell, map.getCell(cell)});
            map.setCell(cell, cCellsMap::sCell());
            map.reset();
        }

    MapPathPtr found = boost::make_shared<MapPath>();
    Point2 from = (*m_path)[std::size_t(m_cellIndex)];
    Point2 to = m_path->back();
    Point2 nearest(0, 0);
    cCellsMap::eFindResult result = cCellsMap::FR_NoPath;
    try
    {
        result = floor.findPathToUnit(from, to, found, nearest);
    }
    catch (...)
    {
        for (const sSaved& entry : saved)
            map.setCell(entry.cell, entry.record);
        map.reset();
        throw;
    }

    for (const sSaved& entry : saved)
    {
        map.setCell(entry.cell, entry.record);
        map.reset();
    }

    // "Start is end" leaves the new path empty: the old one is kept then,
    // as after a search that found nothing.
    if (result == cCellsMap::FR_Found || result == cCellsMap::FR_NearestReached)
    {
        if (!found->empty())
        {
            m_path = found;
            m_cellIndex = 0;
        }
    }
    GUARD_END("void cMoveActionItem::replan()")
}
