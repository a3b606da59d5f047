#include "level/floor_reach.h"

#include <string>

using namespace Engine;

namespace
{

constexpr Int kSteps[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                              {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

String cellText(const Point2& _cell)
{
    // Appended piece by piece: a literal + a temporary string makes GCC 12
    // warn of a copy of unbounded size under optimisation.
    String text(1, '(');
    text += std::to_string(_cell.x);
    text += ", ";
    text += std::to_string(_cell.y);
    text += ')';
    return text;
}

// The reach of a grid, x-major like the grid itself.
class cReach
{
public:
    explicit cReach(const cCellsMap& _map)
        : m_map(_map),
          m_marked(std::size_t(_map.getWidth()) * std::size_t(_map.getHeight()), false)
    {
    }

    // Marks every free cell reachable from the free cells around _start.
    void fill(const Point2& _start)
    {
        std::vector<Point2> open;
        const auto visit = [&](const Point2& _cell)
        {
            if (!isFree(_cell) || m_marked[index(_cell)])
                return;
            m_marked[index(_cell)] = true;
            open.push_back(_cell);
        };
        visit(_start);
        for (const auto& step : kSteps)
            visit(Point2(_start.x + step[0], _start.y + step[1]));
        while (!open.empty())
        {
            const Point2 cell = open.back();
            open.pop_back();
            for (const auto& step : kSteps)
                visit(Point2(cell.x + step[0], cell.y + step[1]));
        }
    }

    // Whether the cell or one of its neighbours is marked.
    Bool touches(const Point2& _cell) const
    {
        if (isMarked(_cell))
            return true;
        for (const auto& step : kSteps)
            if (isMarked(Point2(_cell.x + step[0], _cell.y + step[1])))
                return true;
        return false;
    }

private:
    std::size_t index(const Point2& _cell) const
    {
        return std::size_t(_cell.x) * std::size_t(m_map.getHeight()) + std::size_t(_cell.y);
    }
    Bool isFree(const Point2& _cell) const
    {
        return m_map.isInside(_cell) && m_map.getCell(_cell).flags.isClear(cCellsMap::kBlocked);
    }
    Bool isMarked(const Point2& _cell) const
    {
        return m_map.isInside(_cell) && m_marked[index(_cell)];
    }

    const cCellsMap& m_map;
    std::vector<bool> m_marked;
};

// Whether any cell is free. A level without a single floor cell is a stage
// nothing walks on (the floor-plan tool refuses to write one for the game);
// it has no floor to join.
Bool hasFloor(const cCellsMap& _map)
{
    for (Int x = 0; x < _map.getWidth(); ++x)
        for (Int y = 0; y < _map.getHeight(); ++y)
            if (_map.getCell(Point2(x, y)).flags.isClear(cCellsMap::kBlocked))
                return true;
    return false;
}

}  // namespace

void checkFloorReach(const cCellsMap& _map, const std::vector<sFloorPlace>& _places,
                     const String& _file)
{
    if (_places.size() < 2 || !hasFloor(_map))
        return;
    cReach reach(_map);
    const sFloorPlace& from = _places.front();
    reach.fill(from.cell);
    for (std::size_t i = 1; i < _places.size(); ++i)
    {
        const sFloorPlace& to = _places[i];
        if (reach.touches(to.cell))
            continue;
        throw _file + ": '" + toUTF8(from.unit) + "' cannot reach '" + toUTF8(to.unit) +
            "': no floor cells lead from " + from.what + " " + cellText(from.cell) + " to " +
            to.what + " " + cellText(to.cell) + " on the grid of " +
            std::to_string(_map.getWidth()) + " x " + std::to_string(_map.getHeight()) + " cells";
    }
}
