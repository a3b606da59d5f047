#pragma once
// The cost oracle of the path solver's tests and benchmark: the cheapest cost
// from one cell to every cell of a grid, in double precision, by a plain
// Dijkstra over the solver's eight steps (1 and fastSqrt(2) = 1.4142078) and
// its blocking rule, and nothing else of the solver. -1 where a cell can't be
// reached. Header-only: the grid lives in the game library, which the test
// support library does not link.
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "base/math_types.h"
#include "floor/cell_grid.h"

inline std::vector<double> cheapestCosts(const cCellsMap& _grid, const Engine::Point2& _from)
{
    using Engine::Int;
    const double diagonal = double(Engine::fastSqrt(2.0f));
    const Int w = _grid.getWidth();
    const Int h = _grid.getHeight();
    std::vector<double> best(std::size_t(w * h), -1.0);
    std::vector<double> tentative(std::size_t(w * h), 1e300);
    using tEntry = std::pair<double, Int>;
    std::priority_queue<tEntry, std::vector<tEntry>, std::greater<tEntry>> queue;
    tentative[std::size_t(_from.y * w + _from.x)] = 0.0;
    queue.push({0.0, _from.y * w + _from.x});
    while (!queue.empty())
    {
        const auto [cost, at] = queue.top();
        queue.pop();
        if (best[std::size_t(at)] >= 0.0)
            continue;
        best[std::size_t(at)] = cost;
        const Int x = at % w;
        const Int y = at / w;
        for (Int dy = -1; dy <= 1; ++dy)
            for (Int dx = -1; dx <= 1; ++dx)
            {
                const Engine::Point2 next(x + dx, y + dy);
                if ((dx == 0 && dy == 0) || !_grid.isInside(next) ||
                    _grid.getCell(next).flags.isSet(cCellsMap::kBlocked))
                    continue;
                const double step = (dx != 0 && dy != 0) ? diagonal : 1.0;
                const std::size_t index = std::size_t(next.y * w + next.x);
                if (cost + step < tentative[index])
                {
                    tentative[index] = cost + step;
                    queue.push({cost + step, next.y * w + next.x});
                }
            }
    }
    return best;
}
