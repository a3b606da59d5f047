/*
 * Supplies the floor that walks plan on. getWalkFloor prefers the floor given to setWalkFloor and
 * otherwise uses the level's while a game exists. The choice among access points rests on the
 * floor's own search, which cCellsFloor passes to its cell map.
 */
#include "actions/walk_floor.h"

#include <boost/make_shared.hpp>

#include "base/error.h"
#include "level/game.h"
#include "level/level_floor.h"

using namespace Engine;

namespace
{

iWalkFloor* s_floor = nullptr;

}  // namespace

iWalkFloor& getWalkFloor()
{
    if (s_floor)
        return *s_floor;
    static cLevelFloor s_level;
    if (getGame())
        return s_level;
    throw "getWalkFloor(): there is no level to walk on";
}

void setWalkFloor(iWalkFloor* _floor)
{
    // Not owned: the floor must outlive its use here, and null brings the level's floor back.
    s_floor = _floor;
}

MapPathPtr iWalkFloor::findMostShortPathToUnit(const Vector2& _pos, POINTS_VECTOR& _candidates,
                                               Int _side, Int* _index)
{
    GUARD_BEGIN
    *_index = -1;
    Point2 from = posOnMapToCell(_pos);
    MapPathPtr best;
    for (cAccessPoint& candidate : _candidates)
    {
        Point2 to =
            _side == cAccessPoint::CLIENT_SIDE ? candidate.client_cell : candidate.staff_cell;
        MapPathPtr path = boost::make_shared<MapPath>();
        Point2 nearest(0, 0);
        if (findPathToUnit(from, to, path, nearest) == cCellsMap::FR_NoPath)
            continue;
        // Strictly shorter, so of lengths 7, 5 and 5 the second candidate wins.
        if (!best || path->size() < best->size())
        {
            best = path;
            *_index = candidate.index;
        }
    }
    return best ? best : boost::make_shared<MapPath>();
    GUARD_END("MapPathPtr cGame::findMostShortPathToUnit(const Vector2& pos, POINTS_VECTOR& aps, "
              "Int by_ap_type, Int* chosen_ap)")
}

void cCellsFloor::setSize(Int _width, Int _height)
{
    m_cells.setSize(_width, _height);
    // Both grids share one size, so a cell indexes either.
    sizeReservedCells(m_reserved, _width, _height);
}

Vector2 cCellsFloor::cellCenterPoint(const Point2& _cell) const
{
    const Float half = Float(m_cellWidth) * 0.5f;
    return Vector2(Float(_cell.x * m_cellWidth) + half, Float(_cell.y * m_cellWidth) + half);
}

Point2 cCellsFloor::posOnMapToCell(const Vector2& _pos) const
{
    // With cells 40 wide, x = 95 falls in cell 2, whose centre is at 100. The cast cuts towards
    // zero, so x = -10 gives cell 0.
    const Vector2 q = _pos / Float(m_cellWidth);
    return Point2(Int(q.x), Int(q.y));
}

cCellsMap::eFindResult cCellsFloor::findPathToUnit(Point2& _from, Point2& _to, MapPathPtr _path,
                                                   Point2& _nearest_cell)
{
    return m_cells.findPath(_from, _to, _path, _nearest_cell);
}
