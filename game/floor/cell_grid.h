#pragma once
// The café floor's walkable-cell grid and its path search.
//
// A rectangle of cell records, column x by row y, each blocked or free; a new
// or added cell is blocked until something frees it. findPath() searches over
// the eight neighbours of a cell (no corner rule: a diagonal step between two
// blocked cells is taken; the start cell itself is never tested) with the A*
// solver, which caches every cell's neighbour list: whoever writes cells with
// setCell() or through getCell() must call reset() after the batch. setSize()
// and fillRect() reset by themselves. When the goal can't be reached but a
// reachable cell touches it, the path leads to that cell (FR_NearestReached).
//
// getCell() and setCell() take inside cells only (asserted in debug builds).
// One thread; one search at a time.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "floor/map_path.h"
#include "floor/path_solver.h"
#include "floor/walking_speed.h"

// A cell's bit mask; bit 0 (value 1) is the blocked bit.
class CellFlags
{
public:
    CellFlags(Engine::UInt16 _bits = 0) : m_bits(_bits) {}

    Engine::Bool isClear(Engine::UInt16 _mask) const { return (m_bits & _mask) == 0; }
    Engine::Bool isSet(Engine::UInt16 _mask) const { return (m_bits & _mask) != 0; }
    void clear(Engine::UInt16 _mask) { m_bits = Engine::UInt16(m_bits & ~_mask); }
    Engine::UInt16 bits() const { return m_bits; }
    bool operator==(const CellFlags& _o) const { return m_bits == _o.m_bits; }

private:
    Engine::UInt16 m_bits;
};

class cCellsMap : public iPathGraph
{
public:
    static constexpr Engine::UInt16 kBlocked = 1;

    struct sCell
    {
        // Blocked unless something freed the cell. First, so that the
        // fields fill 8 bytes: the search reads a record's neighbours, and
        // the smaller the grid, the more of it stays in the cache.
        CellFlags flags = CellFlags(kBlocked);
        // The level's "Visible" value; the grid never reads it.
        Engine::Bool visible = true;
        // The level's "Context" value; the grid never reads it.
        Engine::Int context = 0;

        bool operator==(const sCell& _o) const
        {
            return flags == _o.flags && context == _o.context && visible == _o.visible;
        }
    };

    enum eFindResult
    {
        FR_Found = 0,
        // The path is untouched; nearest_cell is the nearest examined cell or kNoCell.
        FR_NoPath = 1,
        // Neither the path nor nearest_cell is touched.
        FR_StartIsEnd = 2,
        // The path leads to nearest_cell, which touches the unreachable goal.
        FR_NearestReached = 3,
    };

    // Whether a cell belongs to the level's floor; the ring search takes
    // only such cells.
    using fCellPresent = std::function<Engine::Bool(Engine::Point2)>;

    cCellsMap();
    ~cCellsMap() override;
    cCellsMap(const cCellsMap&) = delete;
    cCellsMap& operator=(const cCellsMap&) = delete;

    // Cells inside both sizes keep their records; new cells are blocked.
    void setSize(Engine::Int _width, Engine::Int _height);
    Engine::Int getWidth() const { return m_width; }
    Engine::Int getHeight() const { return m_height; }

    Engine::Bool isInside(const Engine::Point2& _cell) const
    {
        // Unsigned: a negative coordinate turns into a large one, outside.
        return Engine::UInt(_cell.x) < Engine::UInt(m_width) &&
               Engine::UInt(_cell.y) < Engine::UInt(m_height);
    }
    sCell& getCell(const Engine::Point2& _cell)
    {
        assert(isInside(_cell) && "cCellsMap::getCell: cell outside the grid");
        return m_cells[std::size_t(_cell.x) * std::size_t(m_height) + std::size_t(_cell.y)];
    }
    const sCell& getCell(const Engine::Point2& _cell) const
    {
        assert(isInside(_cell) && "cCellsMap::getCell: cell outside the grid");
        return m_cells[std::size_t(_cell.x) * std::size_t(m_height) + std::size_t(_cell.y)];
    }
    // Does not reset the solver.
    void setCell(const Engine::Point2& _cell, const sCell& _value) { getCell(_cell) = _value; }

    // Forgets the solver's cached neighbour lists; call after writing cells.
    void reset();

    eFindResult findPath(const Engine::Point2& _from, const Engine::Point2& _to,
                         const MapPathPtr& _result_path, Engine::Point2& _nearest_cell) const;

    // The floor test of the ring search. Without one, every inside cell counts.
    void setCellPresentTest(fCellPresent _test) { m_cellPresent = std::move(_test); }
    // A uniformly random free floor cell on the square ring of _radius around
    // _center (drawn from the engine's generator); false, _out untouched,
    // when there is none or _radius is 0 or less.
    Engine::Bool findFreeCellOnRing(const Engine::Point2& _center, Engine::Int _radius,
                                    Engine::Point2& _out);

    // The Euclidean distance through fastSqrt: 1 straight, 1.4142078
    // diagonal, exactly 2 two cells apart. Also the cost of one step.
    Engine::Float costEstimate(StateDescr _from, StateDescr _to) override;
    void adjacent(StateDescr _cell, std::vector<sNeighbour>& _out) override;
    void printState(StateDescr) override {}
    const sCellSteps* cellSteps() const override { return &m_steps; }
    // The neighbours adjacent() lists, as bits in the order of the steps.
    Engine::UInt neighbourMask(StateDescr _cell) override;

    // The character's speed, or 5 without a character.
    Engine::Float getCellSpeed(StateDescr _state_start, const iWalkingSpeed* _character) const;
    // Half a step at each cell's speed; a diagonal step is sqrt(2) times longer.
    Engine::Float timeBetweenAdjacentCells(StateDescr _state_start, StateDescr _state_end,
                                           const iWalkingSpeed* _character);

    // Clipped at the grid's edges; resets the solver.
    void fillRect(const Engine::Point2& _origin, Engine::Int _width, Engine::Int _height,
                  const sCell& _value);
    // Both corners included.
    void fillArea(const Engine::Point2& _first, const Engine::Point2& _last, const sCell& _value);

    void invertPath(const MapPathPtr& _path);
    static MapPathPtr copyPath(const MapPathPtr& _source);
    static StateDescr toState(const Engine::Point2& _cell) { return StateDescr{_cell.x, _cell.y}; }

    // For tests: the solver's frame, blocks and cache.
    const cPathSolver& getSolver() const { return m_solver; }

private:
    // neighbourMask() of a cell on an edge or beyond them. Kept out of
    // line: most cells the solver asks for lie away from the edges, whose
    // path then needs no saved registers.
    [[gnu::noinline]] Engine::UInt edgeNeighbourMask(Engine::Int _x, Engine::Int _y) const;
    // neighbourMask() of a cell beyond the edges; out of line for the same
    // reason.
    [[gnu::noinline]] Engine::UInt outsideNeighbourMask(Engine::Int _x, Engine::Int _y) const;
    static Engine::UInt blockedAround(const std::byte* const (&_columns)[3], std::ptrdiff_t _up,
                                      std::ptrdiff_t _down);

    // Pairs up to this many cells apart on each axis find their distance in
    // m_distances; the café floor is 50 x 37 cells.
    static constexpr std::int64_t kDistanceSpan = 64;

    // x-major: cell (x, y) at x * height + y.
    std::vector<sCell> m_cells;
    Engine::Int m_width = 0;
    Engine::Int m_height = 0;
    static constexpr std::ptrdiff_t kCellBytes = std::ptrdiff_t(sizeof(sCell));
    // The distance in bytes from a cell's record to the next column's.
    std::ptrdiff_t m_columnBytes = 0;
    // The cells whose neighbours are all inside: 1 <= x <= m_innerWidth and
    // 1 <= y <= m_innerHeight.
    Engine::UInt m_innerWidth = 0;
    Engine::UInt m_innerHeight = 0;
    // The eight neighbours' offsets and step costs, in the order the search
    // tries them, with the distance table.
    sCellSteps m_steps;
    // fastSqrt(dx * dx + dy * dy), by dx * dx + dy * dy.
    std::vector<Engine::Float> m_distances;
    // The search changes only the solver's caches, not the grid.
    mutable cPathSolver m_solver;
    fCellPresent m_cellPresent;
};
