#include "floor/reserved_cells.h"

using namespace Engine;

Bool isInsideReservedCells(const RESERVED_CELLS& _cells, const Point2& _cell)
{
    if (_cell.y < 0 || _cell.x < 0 || _cells.empty())
        return false;
    // Every row is as wide as row 0; a row of another width is tested on its own.
    if (std::size_t(_cell.y) >= _cells.size())
        return false;
    return std::size_t(_cell.x) < _cells[std::size_t(_cell.y)].size();
}

cGameUnitPtr getReservingUnit(const RESERVED_CELLS& _cells, const Point2& _cell)
{
    if (!isInsideReservedCells(_cells, _cell))
        return cGameUnitPtr();
    return _cells[std::size_t(_cell.y)][std::size_t(_cell.x)].lock();
}

void sizeReservedCells(RESERVED_CELLS& _cells, Int _width, Int _height)
{
    _cells.assign(std::size_t(_height > 0 ? _height : 0),
                  RESERVED_CELLS_ROW(std::size_t(_width > 0 ? _width : 0)));
}
