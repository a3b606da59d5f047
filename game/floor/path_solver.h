#pragma once
// A* over a graph whose states are pairs of integers.
//
// Built for many searches over a graph that changes rarely: search nodes,
// their places in the hash buckets and every expanded state's neighbour list
// with its step costs survive from search to search, and a frame number tells
// the nodes of the current search from older ones. Whoever changes the graph
// must call reset() before the next search, or the cached lists still
// describe the old graph. Once the pool has grown a search allocates nothing.
//
// The open list can let a node out ahead of smaller totals (see cOpenList):
// a closed node that finds a cheaper way is opened again (unless the saving
// is within the rounding of its cost), and a goal met ahead of smaller
// totals waits for them, so the cost found is the least, to that rounding.
// When the goal can't be reached, solve() still reports the examined state
// nearest to the goal (smallest estimate, the first one met winning ties).
// One search at a time; the graph must not call back into the solver.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "floor/map_path.h"
#include "floor/search_node_pool.h"

// How a graph of grid cells steps: a cell's neighbours are the cells at
// eight fixed offsets of at most one cell on each axis, listed in this order
// with these costs, each only when it counts (inside and free, as the graph
// decides).
struct sCellSteps
{
    std::array<StateDescr, 8> offsets{};
    std::array<Engine::Float, 8> costs{};
    // costEstimate(a, b) equals distances[dx * dx + dy * dy] whenever that
    // index is below distanceCount (dx and dy from a to b).
    const Engine::Float* distances = nullptr;
    std::size_t distanceCount = 0;
};

// The graph the solver walks.
class iPathGraph
{
public:
    virtual ~iPathGraph() = default;
    // The estimate of the cost between two states; graphs use it for the
    // cost of one step too.
    virtual Engine::Float costEstimate(StateDescr _from, StateDescr _to) = 0;
    // Appends the states reachable from _state in one step, with their costs.
    virtual void adjacent(StateDescr _state, std::vector<sNeighbour>& _out) = 0;
    // A diagnostic hook; the solver never calls it.
    virtual void printState(StateDescr _state) = 0;

    // A graph of grid cells may describe its steps (null: it does not). The
    // solver then builds a cell's neighbour list from neighbourMask() rather
    // than from adjacent(): one call a cell instead of a list to copy and
    // look up state by state, and the estimate from the table without a call.
    // Both ways must give the same list. The solver asks once, and again
    // after each change of its direct range: the description, unlike the
    // cells, must stay as it is for the graph's life.
    virtual const sCellSteps* cellSteps() const { return nullptr; }
    // Bit i set: adjacent() lists the cell at offsets[i] of cellSteps().
    // Asked only of a graph that describes its steps.
    virtual Engine::UInt neighbourMask(StateDescr _state)
    {
        (void)_state;
        return 0;
    }
};

class cPathSolver
{
public:
    enum
    {
        SOLVED = 0,
        NO_SOLUTION = 1,
        START_IS_END = 2,
    };

    // The graph is not owned and must outlive the solver.
    cPathSolver(iPathGraph* _graph, Engine::UInt _nodes_per_block,
                Engine::UInt _typical_neighbours);
    ~cPathSolver();
    cPathSolver(const cPathSolver&) = delete;
    cPathSolver& operator=(const cPathSolver&) = delete;

    // SOLVED: *_path is replaced by the path and *_cost is its cost.
    // NO_SOLUTION: the path is untouched; *_nearest is the nearest examined
    // state or kNoCell. START_IS_END: nothing but *_cost (0) is touched and
    // the frame does not advance.
    Engine::Int solve(StateDescr _start, StateDescr _end, const MapPathPtr& _path,
                      Engine::Float* _cost, Engine::Point2* _nearest);

    // Forgets every node and cached list; frame and checksum start again at 0.
    void reset();

    // States with 0 <= x < _width and 0 <= y < _height find their nodes
    // through a table (a grid's cells); the results are the same either way.
    void setDirectRange(Engine::Int _width, Engine::Int _height)
    {
        m_pool.setDirectRange(_width, _height);
        m_cellStepsTaken = false;
    }

    // Every state reachable within _max_cost, with its cost, in the order the
    // states were closed. Answers 0.
    Engine::Int floodToCost(StateDescr _start, std::vector<sNeighbour>* _reached,
                            Engine::Float _max_cost);

    // The states of every node of the current frame.
    void collectFrameStates(std::vector<StateDescr>* _out) const;

    // Figures for tests and benchmarks.
    Engine::UInt getFrame() const { return m_frame; }
    Engine::Int getChecksum() const { return m_checksum; }
    const cSearchNodePool& getPool() const { return m_pool; }
    // Expansions in the last search; a node opened again counts each time.
    Engine::UInt getLastExpansions() const { return m_expansions; }
    // Searches run by every solver of the program (a start that is its end
    // runs none).
    static std::uint64_t getSearchesRun() { return s_searches_run; }

private:
    // Calls _reach(next, cost, unseen) for each of the node's steps in
    // order, after asking the graph when the node's list is not cached; with
    // kSkipNoCost, not for a step of the largest cost. `next` may still hold
    // an older search (its frame tells): _reach initialises it before
    // anything else. `unseen` (std::true_type) says it was just made for the
    // step, for a state in the direct range, so it holds no search;
    // std::false_type says nothing.
    template <Engine::Bool kSkipNoCost, typename F>
    void forEachStep(sSearchNode* _node, F&& _reach);
    // The cell steps in _mask from _state, in order, each with its
    // neighbour's node (found or made); the graph describes its cell steps.
    void listCellSteps(const StateDescr& _state, Engine::UInt _mask, sNodeStep* _out);
    // Whether the state lies in the direct range's inner part.
    Engine::Bool isInner(const StateDescr& _state) const
    {
        return Engine::UInt(_state.x) - 1u < m_innerWidth &&
               Engine::UInt(_state.y) - 1u < m_innerHeight;
    }
    // Whether each cell step in _mask (not 0) leads from _state to a state
    // in the direct range: always in the inner part, on its edges unless a
    // step crosses one.
    Engine::Bool stepsInRange(const StateDescr& _state, Engine::UInt _mask) const
    {
        if (isInner(_state)) [[likely]]
            return true;
        return edgeStepsInRange(_state, _mask);
    }
    // stepsInRange() off the inner part.
    __attribute__((noinline)) Engine::Bool edgeStepsInRange(const StateDescr& _state,
                                                            Engine::UInt _mask) const
    {
        const Engine::UInt x = Engine::UInt(_state.x);
        const Engine::UInt y = Engine::UInt(_state.y);
        const Engine::UInt width = m_pool.getDirectWidth();
        const Engine::UInt height = m_pool.getDirectHeight();
        if (x >= width || y >= height)
            return false;
        Engine::UInt out = 0;
        if (x == 0)
            out |= m_stepsOut[kLowX];
        if (x + 1 == width)
            out |= m_stepsOut[kHighX];
        if (y == 0)
            out |= m_stepsOut[kLowY];
        if (y + 1 == height)
            out |= m_stepsOut[kHighY];
        return (_mask & out) == 0;
    }
    // Where a new list of _count steps goes: the cache when they fit (the
    // node is then cached), else _scratch.
    sNodeStep* stepsFor(sSearchNode* _node, Engine::Int _count, sNodeStep* _scratch);
    // The graph's costEstimate, from its distance table when it has one.
    Engine::Float estimate(const StateDescr& _from, const StateDescr& _to)
    {
        // Only near pairs can index the table; far ones (states beyond the
        // grid) must not overflow the square.
        constexpr std::int64_t kNear = std::int64_t(1) << 20;
        if (m_cellSteps)
        {
            const std::int64_t dx = std::int64_t(_to.x) - std::int64_t(_from.x);
            const std::int64_t dy = std::int64_t(_to.y) - std::int64_t(_from.y);
            if (dx > -kNear && dx < kNear && dy > -kNear && dy < kNear)
            {
                const std::uint64_t squared = std::uint64_t(dx * dx + dy * dy);
                if (squared < m_cellSteps->distanceCount)
                    return m_cellSteps->distances[squared];
            }
        }
        return m_graph->costEstimate(_from, _to);
    }
    // Whether estimate(state, _goal) of every state in the direct range is
    // read from the graph's distance table.
    Engine::Bool tableCoversRange(const StateDescr& _goal) const
    {
        const std::int64_t width = m_pool.getDirectWidth();
        const std::int64_t height = m_pool.getDirectHeight();
        if (!m_cellSteps || width == 0 || height == 0)
            return false;
        // The farthest states of the range on each axis.
        const std::int64_t dx =
            std::max(std::abs(std::int64_t(_goal.x)), std::abs(std::int64_t(_goal.x) - width + 1));
        const std::int64_t dy =
            std::max(std::abs(std::int64_t(_goal.y)), std::abs(std::int64_t(_goal.y) - height + 1));
        constexpr std::int64_t kNear = std::int64_t(1) << 20;
        return dx < kNear && dy < kNear &&
               std::uint64_t(dx * dx + dy * dy) < m_cellSteps->distanceCount;
    }
    // Takes the graph's cell steps before the first search and after each
    // change of the direct range, the only times they can change.
    void prepareCellSteps()
    {
        if (!m_cellStepsTaken)
            takeCellSteps();
    }
    void takeCellSteps();
    void buildPath(const sSearchNode* _goal, const StateDescr& _start, const StateDescr& _end,
                   MapPath& _path);

    cSearchNodePool m_pool;
    std::vector<sNeighbour> m_neighbours;
    std::vector<sNodeStep> m_steps;
    iPathGraph* m_graph;
    Engine::UInt m_frame = 0;
    Engine::Int m_checksum = 0;
    cOpenList m_open;
    Engine::UInt m_expansions = 0;
    static inline std::uint64_t s_searches_run = 0;
    // The graph's cell steps (null when it has none or they can't serve);
    // by step, the distance from a state's entry in the pool's direct table
    // to its neighbour's; and the direct range's inner part, the states
    // whose neighbours are all in the range: 1 <= x <= m_innerWidth and
    // 1 <= y <= m_innerHeight.
    const sCellSteps* m_cellSteps = nullptr;
    Engine::Bool m_cellStepsTaken = false;
    std::array<std::ptrdiff_t, 8> m_directSteps{};
    Engine::UInt m_innerWidth = 0;
    Engine::UInt m_innerHeight = 0;
    // The cell steps that leave a state on each edge of the direct range:
    // by x below, x above, y below, y above.
    enum
    {
        kLowX,
        kHighX,
        kLowY,
        kHighY,
    };
    std::array<Engine::UInt, 4> m_stepsOut{};
    std::array<sNodeStep, 8> m_cellScratch{};
};
