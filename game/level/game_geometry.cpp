// Cell geometry and the floor queries: floor positions and grid cells turned
// into each other by the level's cell width, garbage near a place, and
// whether a cell belongs to the floor map.

#include <cmath>
#include <limits>

#include "base/error.h"
#include "level/game.h"
#include "level/game_config.h"
#include "units/unit_categories.h"

using namespace Engine;

namespace
{

// The whole-number part of _v, toward zero. A value past the range of Int
// (a position far off the floor, or not a number) would make the conversion
// undefined: it answers the nearest end of the range, and 0 for not a number.
Int truncated(Float _v)
{
    if (std::isnan(_v))
        return 0;
    if (_v >= Float(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (_v <= Float(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return Int(_v);
}

// The cell hash of the floor map.
Int cellHash(const Point2& _cell)
{
    return Int(LongLong(_cell.x) * 1000 + _cell.y);
}

}  // namespace

Vector2 cGame::cellCenterPoint(const Point2& _cell) const
{
    GUARD_BEGIN
    // In 64 bits: a cell far off the floor must not overflow the product.
    const Float x = Float(LongLong(_cell.x) * m_cell_width);
    const Float y = Float(LongLong(_cell.y) * m_cell_width);
    const Float half = Float(m_cell_width) * 0.5f;
    return Vector2(x + half, y + half);
    GUARD_END("Vector2 cGame::cellCenterPoint( const Point2& cell ) const")
}

Point2 cGame::posOnMapToCell(const Vector2& _pos) const
{
    GUARD_BEGIN
    // No width before the first loading step: every position is in cell
    // (0, 0) rather than a division by zero.
    if (m_cell_width <= 0)
        return Point2(0, 0);
    const Vector2 q = _pos / Float(m_cell_width);
    return Point2(truncated(q.x), truncated(q.y));
    GUARD_END("Point2 cGame::posOnMapToCell( const Vector2& pos ) const")
}

bool cGame::isCellInRadius(Vector2 _center, Float _radius, Point2 _cell)
{
    GUARD_BEGIN
    const Float distance = (cellCenterPoint(_cell) - _center).length();
    return distance <= _radius;
    GUARD_END("bool cGame::isCellInRadius(Vector2 center, Float radius, Point2 cell)")
}

Bool cGame::isSomeGarbageInRadius(Vector2 _pos, Bool _snap_to_cell)
{
    GUARD_BEGIN
    UNITS_LIST garbage;
    getUnitsByCategory(kCategoryGarbage, garbage);
    Vector2 center = _pos;
    Float radius = getGameConfig().radius_for_creating_garbage;
    if (_snap_to_cell)
    {
        // Only garbage in the same cell counts, whatever the cell width above 5.
        center = cellCenterPoint(posOnMapToCell(_pos));
        radius = 5.0f;
    }
    for (const cGameUnitPtr& unit : garbage)
    {
        if (unit && isCellInRadius(center, radius, posOnMapToCell(unit->getPosition())))
            return true;
    }
    return false;
    GUARD_END("Bool cGame::isSomeGarbageInRadius()")
}

Bool cGame::isCellPresent(Point2 _cell) const
{
    GUARD_BEGIN
    return m_static_map_cells.find(cellHash(_cell)) != m_static_map_cells.end();
    GUARD_END("Bool cGame::isCellPresent(Point2 cell) const")
}
