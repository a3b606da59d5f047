#pragma once
// Small grids written as text for the path tests: one string a row, top row
// first; '#' is a blocked cell, anything else a free one.

#include <string>
#include <vector>

#include "floor/cell_grid.h"

namespace ControllersTest
{

inline void loadRows(cCellsMap& _grid, const std::vector<std::string>& _rows)
{
    const Engine::Int height = Engine::Int(_rows.size());
    const Engine::Int width = height > 0 ? Engine::Int(_rows[0].size()) : 0;
    _grid.setSize(0, 0);
    _grid.setSize(width, height);
    for (Engine::Int y = 0; y < height; ++y)
        for (Engine::Int x = 0; x < width; ++x)
        {
            cCellsMap::sCell cell;
            if (_rows[std::size_t(y)][std::size_t(x)] != '#')
                cell.flags.clear(cCellsMap::kBlocked);
            _grid.setCell(Engine::Point2(x, y), cell);
        }
    _grid.reset();
}

inline std::string pathText(const MapPath& _path)
{
    std::string text;
    for (const Engine::Point2& cell : _path)
        text += "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
    return text;
}

}  // namespace ControllersTest
