#include "floor/cell_grid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/error.h"
#include "base/random.h"

using namespace Engine;

namespace
{

// The grid's solver: 250 nodes a block (256 buckets) and room for six
// neighbours a node in the neighbour cache (1,500 entries).
constexpr UInt kNodesPerBlock = 250;
constexpr UInt kTypicalNeighbours = 6;

// The eight neighbours in the order the search tries them; among equally
// short paths this order decides which one is taken.
constexpr StateDescr kNeighbourOffsets[8] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                             {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// The steps, as bits of a neighbour mask, that leave a cell on each side.
constexpr UInt stepsWith(bool _x_axis, Int _delta)
{
    UInt bits = 0;
    for (UInt i = 0; i < 8; ++i)
        if ((_x_axis ? kNeighbourOffsets[i].x : kNeighbourOffsets[i].y) == _delta)
            bits |= 1u << i;
    return bits;
}
constexpr UInt kStepsLeft = stepsWith(true, -1);
constexpr UInt kStepsRight = stepsWith(true, 1);
constexpr UInt kStepsUp = stepsWith(false, -1);
constexpr UInt kStepsDown = stepsWith(false, 1);

constexpr Float kSpeedWithoutCharacter = 5.0f;

Float cellDistance(const Point2& _from, const Point2& _to)
{
    const Float dx = Float(_to.x - _from.x);
    const Float dy = Float(_to.y - _from.y);
    return fastSqrt(dx * dx + dy * dy);
}

}  // namespace

cCellsMap::cCellsMap() : m_solver(this, kNodesPerBlock, kTypicalNeighbours)
{
    for (std::size_t i = 0; i < 8; ++i)
    {
        m_steps.offsets[i] = kNeighbourOffsets[i];
        m_steps.costs[i] =
            cellDistance(Point2(0, 0), Point2(kNeighbourOffsets[i].x, kNeighbourOffsets[i].y));
    }
    // fastSqrt of every squared distance of a pair up to kDistanceSpan cells
    // apart on each axis; of every small square, so the table serves the
    // solver's estimates too.
    m_distances.resize(std::size_t(2 * kDistanceSpan * kDistanceSpan + 1));
    for (std::size_t squared = 0; squared < m_distances.size(); ++squared)
        m_distances[squared] = fastSqrt(Float(squared));
    m_steps.distances = m_distances.data();
    m_steps.distanceCount = m_distances.size();
}

cCellsMap::~cCellsMap() = default;

void cCellsMap::setSize(Int _width, Int _height)
{
    GUARD_BEGIN
    const Int width = std::max(_width, 0);
    const Int height = std::max(_height, 0);
    std::vector<sCell> cells(std::size_t(width) * std::size_t(height));
    const Int keep_width = std::min(width, m_width);
    const Int keep_height = std::min(height, m_height);
    for (Int x = 0; x < keep_width; ++x)
        for (Int y = 0; y < keep_height; ++y)
            cells[std::size_t(x) * std::size_t(height) + std::size_t(y)] = getCell(Point2(x, y));
    m_cells.swap(cells);
    m_width = width;
    m_height = height;
    m_columnBytes = std::ptrdiff_t(height) * kCellBytes;
    m_innerWidth = width > 2 ? UInt(width - 2) : 0u;
    m_innerHeight = height > 2 ? UInt(height - 2) : 0u;
    m_solver.setDirectRange(width, height);
    m_solver.reset();
    GUARD_END("void cCellsMap::setSize( Int width, Int height )")
}

void cCellsMap::reset()
{
    GUARD_BEGIN
    m_solver.reset();
    GUARD_END("void cCellsMap::reset()")
}

cCellsMap::eFindResult cCellsMap::findPath(const Point2& _from, const Point2& _to,
                                           const MapPathPtr& _result_path,
                                           Point2& _nearest_cell) const
{
    GUARD_BEGIN
    Float cost = 0.0f;
    Point2 nearest;
    const Int result = m_solver.solve(toState(_from), toState(_to), _result_path, &cost, &nearest);
    if (result == FR_Found || result == FR_StartIsEnd)
        return eFindResult(result);

    _nearest_cell = nearest;
    // Only a cell touching the goal will do: 1 or 1.4142078 away, not 2.
    if (nearest != kNoCell && nearest != _from && cellDistance(nearest, _to) < 2.0f)
    {
        Point2 unused;
        if (m_solver.solve(toState(_from), toState(nearest), _result_path, &cost, &unused) ==
            FR_Found)
            return FR_NearestReached;
    }
    // A start that touches the goal has already come as near as it can: when
    // the search met nothing nearer (the start is the nearest cell, it has no
    // enterable neighbour, or it is blocked and unseen by its neighbours), the
    // walk is the start alone. A second search would only answer "start is
    // end", and "no path" stops the walks that lead to the goal.
    if (cellDistance(_from, _to) < 2.0f)
    {
        _result_path->assign(1, _from);
        _nearest_cell = _from;
        return FR_NearestReached;
    }
    return FR_NoPath;
    GUARD_END(
        "eFindResult cCellsMap::findPath( Point2& from, Point2& to, MapPathPtr "
        "resultPath, Point2& nearest_cell ) const")
}

Bool cCellsMap::findFreeCellOnRing(const Point2& _center, Int _radius, Point2& _out)
{
    GUARD_BEGIN
    if (_radius <= 0)
        return false;

    std::vector<Point2> candidates;
    auto consider = [&](Point2 _cell)
    {
        // A floor cell is looked up only when it lies inside the grid: floor
        // lookups by hash can answer for cells outside it.
        const Bool present = m_cellPresent ? m_cellPresent(_cell) : isInside(_cell);
        if (present && isInside(_cell) && getCell(_cell).flags.isClear(kBlocked))
            candidates.push_back(_cell);
    };
    const Int left = _center.x - _radius;
    const Int right = _center.x + _radius;
    const Int top = _center.y - _radius;
    const Int bottom = _center.y + _radius;
    for (Int x = left; x <= right; ++x)
        consider(Point2(x, top));
    for (Int x = left; x <= right; ++x)
        consider(Point2(x, bottom));
    // The corners came with the rows.
    for (Int y = top + 1; y < bottom; ++y)
        consider(Point2(left, y));
    for (Int y = top + 1; y < bottom; ++y)
        consider(Point2(right, y));
    if (candidates.empty())
        return false;

    // Fisher-Yates on the engine's generator.
    for (std::size_t i = candidates.size() - 1; i > 0; --i)
        std::swap(candidates[i], candidates[std::size_t(Engine::rand()) % (i + 1)]);
    _out = candidates[0];
    return true;
    GUARD_END("Bool cCellsMap::findFreeCellOnRing( const Point2& center, Int radius, Point2& out )")
}

Float cCellsMap::costEstimate(StateDescr _from, StateDescr _to)
{
    // The table holds fastSqrt of every small squared distance, so the value
    // is the same to the bit; other pairs are worked out as they come.
    const std::int64_t dx = std::int64_t(_to.x) - std::int64_t(_from.x);
    const std::int64_t dy = std::int64_t(_to.y) - std::int64_t(_from.y);
    if (dx >= -kDistanceSpan && dx <= kDistanceSpan && dy >= -kDistanceSpan && dy <= kDistanceSpan)
    {
        const std::size_t squared = std::size_t(dx * dx + dy * dy);
        if (squared < m_distances.size())
            return m_distances[squared];
    }
    return cellDistance(Point2(_from.x, _from.y), Point2(_to.x, _to.y));
}

// The blocked bits of a cell's eight neighbours, as bits in the order of the
// steps: the records of the columns on either side of the cell's and the
// distances in bytes from a column's middle record to the ones above and
// below it. Gathered last step first, so that each bit shifts the others
// up; bits rather than jumps, as which neighbours are walls is hard to
// foretell.
UInt cCellsMap::blockedAround(const std::byte* const (&_columns)[3], std::ptrdiff_t _up,
                              std::ptrdiff_t _down)
{
    UInt blocked = 0;
    for (std::size_t k = 8; k-- > 0;)
    {
        const Int dy = kNeighbourOffsets[k].y;
        const std::ptrdiff_t along = dy < 0 ? _up : (dy > 0 ? _down : 0);
        const sCell& next =
            *reinterpret_cast<const sCell*>(_columns[kNeighbourOffsets[k].x + 1] + along);
        blocked = blocked * 2 + UInt(next.flags.bits() & kBlocked);
    }
    return blocked;
}

UInt cCellsMap::neighbourMask(StateDescr _cell)
{
    const Int x = _cell.x;
    const Int y = _cell.y;
    // Unsigned: a coordinate of 0 or less turns into a large one, beyond
    // the inner part.
    if (UInt(x) - 1u >= m_innerWidth || UInt(y) - 1u >= m_innerHeight)
        return edgeNeighbourMask(x, y);
    // Away from the edges every neighbour is inside.
    const std::byte* const middle = reinterpret_cast<const std::byte*>(m_cells.data()) +
                                    (std::ptrdiff_t(x) * m_height + y) * kCellBytes;
    const std::byte* const columns[3] = {middle - m_columnBytes, middle, middle + m_columnBytes};
    return blockedAround(columns, -kCellBytes, kCellBytes) ^ 0xffu;
}

UInt cCellsMap::edgeNeighbourMask(Int _x, Int _y) const
{
    // Unsigned: a negative coordinate turns into a large one, outside.
    const UInt width = UInt(m_width);
    const UInt height = UInt(m_height);
    if (UInt(_x) < width && UInt(_y) < height)
    {
        // On an edge: the steps that stay inside, then which of them are
        // free. A step that would leave reads the cell's own record
        // instead, and its bit is dropped.
        const Bool first_column = _x == 0;
        const Bool last_column = UInt(_x) == width - 1;
        const Bool first_row = _y == 0;
        const Bool last_row = UInt(_y) == height - 1;
        UInt inside = 0xffu;
        if (first_column)
            inside &= ~kStepsLeft;
        if (last_column)
            inside &= ~kStepsRight;
        if (first_row)
            inside &= ~kStepsUp;
        if (last_row)
            inside &= ~kStepsDown;
        const std::byte* const middle = reinterpret_cast<const std::byte*>(m_cells.data()) +
                                        (std::ptrdiff_t(_x) * m_height + _y) * kCellBytes;
        const std::byte* const columns[3] = {first_column ? middle : middle - m_columnBytes, middle,
                                             last_column ? middle : middle + m_columnBytes};
        return ~blockedAround(columns, first_row ? 0 : -kCellBytes, last_row ? 0 : kCellBytes) &
               inside;
    }
    return outsideNeighbourMask(_x, _y);
}

UInt cCellsMap::outsideNeighbourMask(Int _x, Int _y) const
{
    // Beyond the edges (the solver may start there): a negative coordinate
    // turns into a large unsigned one, outside.
    const UInt width = UInt(m_width);
    const UInt height = UInt(m_height);
    UInt mask = 0;
    for (std::size_t i = 0; i < 8; ++i)
    {
        const UInt next_x = UInt(_x) + UInt(kNeighbourOffsets[i].x);
        const UInt next_y = UInt(_y) + UInt(kNeighbourOffsets[i].y);
        if (next_x < width && next_y < height &&
            m_cells[std::size_t(next_x) * height + next_y].flags.isClear(kBlocked))
            mask |= 1u << i;
    }
    return mask;
}

void cCellsMap::adjacent(StateDescr _cell, std::vector<sNeighbour>& _out)
{
    for (UInt mask = neighbourMask(_cell); mask != 0; mask &= mask - 1)
    {
        const std::size_t i = std::size_t(std::countr_zero(mask));
        _out.push_back(sNeighbour{
            StateDescr{_cell.x + kNeighbourOffsets[i].x, _cell.y + kNeighbourOffsets[i].y},
            m_steps.costs[i]});
    }
}

Float cCellsMap::getCellSpeed(StateDescr, const iWalkingSpeed* _character) const
{
    GUARD_BEGIN
    return _character ? _character->getSpeed() : kSpeedWithoutCharacter;
    GUARD_END(
        "Float cCellsMap::getCellSpeed( StateDescr stateStart, cCharacterUnitCPtr character "
        ") const")
}

Float cCellsMap::timeBetweenAdjacentCells(StateDescr _state_start, StateDescr _state_end,
                                          const iWalkingSpeed* _character)
{
    GUARD_BEGIN
    static const Float s_half_diagonal = std::sqrt(2.0f) / 2.0f;
    const Float part =
        (_state_start.x == _state_end.x || _state_start.y == _state_end.y) ? 0.5f : s_half_diagonal;
    return part / getCellSpeed(_state_start, _character) +
           part / getCellSpeed(_state_end, _character);
    GUARD_END(
        "Float cCellsMap::timeBetweenAdjacentCells( StateDescr stateStart, StateDescr "
        "stateEnd, cCharacterUnitCPtr character )")
}

void cCellsMap::fillRect(const Point2& _origin, Int _width, Int _height, const sCell& _value)
{
    GUARD_BEGIN
    const Int x_end = std::min(_origin.x + _width, m_width);
    const Int y_end = std::min(_origin.y + _height, m_height);
    for (Int x = std::max(_origin.x, 0); x < x_end; ++x)
        for (Int y = std::max(_origin.y, 0); y < y_end; ++y)
            getCell(Point2(x, y)) = _value;
    m_solver.reset();
    GUARD_END(
        "void cCellsMap::fillRect( const Point2& origin, Int width, Int height, const "
        "sCell& value )")
}

void cCellsMap::fillArea(const Point2& _first, const Point2& _last, const sCell& _value)
{
    fillRect(_first, _last.x - _first.x + 1, _last.y - _first.y + 1, _value);
}

void cCellsMap::invertPath(const MapPathPtr& _path)
{
    GUARD_BEGIN
    MapPath& path = *_path;
    const std::size_t count = path.size();
    for (std::size_t i = 0; i < count / 2; ++i)
        std::swap(path[i], path[count - 1 - i]);
    GUARD_END("void cCellsMap::invertPath( MapPathPtr path )")
}

MapPathPtr cCellsMap::copyPath(const MapPathPtr& _source)
{
    return MapPathPtr(new MapPath(*_source));
}
