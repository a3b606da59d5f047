#include "floor/path_solver.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <type_traits>

#include "base/error.h"

using namespace Engine;

namespace
{

Point2 toPoint(const StateDescr& _state)
{
    return Point2(_state.x, _state.y);
}

// A path's checksum is the sum of this over its cells.
UInt checksumOf(const StateDescr& _state)
{
    return UInt(_state.x) * 1000u + UInt(_state.y);
}

// A closed node whose cost falls by less than this share of it (two to four
// units in the last place) is not opened again: sums of the same steps in
// another order differ that much, so the saving is rounding, while opening
// the node would expand it and its neighbours once more. Costs stay within
// the rounding the float sums already carry.
constexpr Float kReopenFactor = 1.0f - 0x1p-22f;

// What a step's walker tells its reach function of the node: unseen, when
// the node was made for the step, for a state in the direct range (it
// belongs to no search yet), so that the tests for a node of this search
// and for the range fall away; else it may be of any search and any state.
constexpr std::true_type kUnseen{};
constexpr std::false_type kMaybeSeen{};

// The number of bits set in each byte: the baseline instruction set has no
// instruction for it.
constexpr std::array<std::uint8_t, 256> kBitCounts = []
{
    std::array<std::uint8_t, 256> counts{};
    for (std::size_t i = 0; i < 256; ++i)
        counts[i] = std::uint8_t(std::popcount(i));
    return counts;
}();

}  // namespace

cPathSolver::cPathSolver(iPathGraph* _graph, UInt _nodes_per_block, UInt _typical_neighbours)
    : m_pool(_nodes_per_block, _typical_neighbours), m_graph(_graph)
{
}

cPathSolver::~cPathSolver() = default;

void cPathSolver::reset()
{
    GUARD_BEGIN
    m_pool.clear();
    m_frame = 0;
    m_checksum = 0;
    GUARD_END("void cPathSolver::reset()")
}

void cPathSolver::takeCellSteps()
{
    m_cellStepsTaken = true;
    m_cellSteps = m_graph->cellSteps();
    if (!m_cellSteps)
        return;
    const std::ptrdiff_t height = std::ptrdiff_t(m_pool.getDirectHeight());
    m_stepsOut.fill(0);
    for (std::size_t i = 0; i < 8; ++i)
    {
        assert(std::abs(m_cellSteps->offsets[i].x) <= 1 &&
               std::abs(m_cellSteps->offsets[i].y) <= 1);
        const UInt bit = UInt(1) << i;
        if (m_cellSteps->offsets[i].x < 0)
            m_stepsOut[kLowX] |= bit;
        if (m_cellSteps->offsets[i].x > 0)
            m_stepsOut[kHighX] |= bit;
        if (m_cellSteps->offsets[i].y < 0)
            m_stepsOut[kLowY] |= bit;
        if (m_cellSteps->offsets[i].y > 0)
            m_stepsOut[kHighY] |= bit;
        // A step of the largest cost must be passed over, which only the
        // lists do: with one, the steps are not used.
        if (m_cellSteps->costs[i] == kNoCost)
        {
            m_cellSteps = nullptr;
            return;
        }
        m_directSteps[i] =
            std::ptrdiff_t(m_cellSteps->offsets[i].x) * height + m_cellSteps->offsets[i].y;
    }
    m_innerWidth = m_pool.getDirectWidth() > 2u ? m_pool.getDirectWidth() - 2u : 0u;
    m_innerHeight = m_pool.getDirectHeight() > 2u ? m_pool.getDirectHeight() - 2u : 0u;
}

sNodeStep* cPathSolver::stepsFor(sSearchNode* _node, Int _count, sNodeStep* _scratch)
{
    const Int at = m_pool.takeNeighbours(_count);
    if (at < 0)
        return _scratch;
    _node->cacheIndex = at;
    return m_pool.cacheEntries(at);
}

void cPathSolver::listCellSteps(const StateDescr& _state, UInt _mask, sNodeStep* _out)
{
    const sCellSteps& cell_steps = *m_cellSteps;
    for (; _mask != 0; _mask &= _mask - 1, ++_out)
    {
        const std::size_t i = std::size_t(std::countr_zero(_mask));
        *_out = sNodeStep{m_pool.findOrCreateNode(m_frame,
                                                  StateDescr{_state.x + cell_steps.offsets[i].x,
                                                             _state.y + cell_steps.offsets[i].y},
                                                  kNoCost, kNoCost, nullptr),
                          cell_steps.costs[i]};
    }
}

template <Bool kSkipNoCost, typename F>
void cPathSolver::forEachStep(sSearchNode* _node, F&& _reach)
{
    if (_node->numAdjacent == 0)
        return;
    const sNodeStep* steps = nullptr;
    if (_node->cacheIndex >= 0 && _node->cellMask == 0)
        // Read in place: nothing writes the cache while the steps are walked.
        steps = m_pool.cachedNeighbours(_node->cacheIndex);
    else if (m_cellSteps)
    {
        const StateDescr state = _node->state;
        UInt mask = _node->cellMask;
        sNodeStep* listed;
        // Whether each step leads to a state in the direct range.
        Bool in_range;
        if (mask != 0)
        {
            // Walked once, with its mask kept: its list is written now, in
            // the room it took then, and read from there from now on.
            listed = m_pool.cacheEntries(_node->cacheIndex);
            _node->cellMask = 0;
            in_range = stepsInRange(state, mask);
        }
        else
        {
            mask = m_graph->neighbourMask(state) & 0xffu;
            const Int count = kBitCounts[mask];
            _node->numAdjacent = count;
            if (count == 0)
                return;
            in_range = stepsInRange(state, mask);
            if (in_range)
            {
                // The list takes its room in the cache, but is not written
                // until the node is walked again: the node keeps the mask.
                // Most nodes of a search after a reset are walked once, and
                // a walk then writes a node a step, not a list entry too.
                const Int at = m_pool.takeNeighbours(count);
                if (at >= 0)
                {
                    _node->cacheIndex = at;
                    _node->cellMask = Byte(mask);
                }
                // Every neighbour in the direct range has its table entry at
                // a fixed distance from the cell's own.
                // Each step is reached as it is read; a neighbour without a
                // node gets one then, so nodes are made in the order of the
                // steps.
                const sCellSteps& cell_steps = *m_cellSteps;
                const std::size_t entry = m_pool.directEntry(state);
                for (; mask != 0; mask &= mask - 1)
                {
                    const std::size_t i = std::size_t(std::countr_zero(mask));
                    const std::size_t next_entry = entry + std::size_t(m_directSteps[i]);
                    sSearchNode* next = m_pool.directNode(next_entry);
                    if (next)
                        _reach(next, cell_steps.costs[i], kMaybeSeen);
                    else
                    {
                        // The entry and the state are worked out after the
                        // node is handed out, which may make a block: then
                        // neither has to be kept across that call.
                        next = m_pool.allocateNode();
                        m_pool.enterUnreached(next, m_frame, entry + std::size_t(m_directSteps[i]),
                                              StateDescr{state.x + cell_steps.offsets[i].x,
                                                         state.y + cell_steps.offsets[i].y});
                        _reach(next, cell_steps.costs[i], kUnseen);
                    }
                }
                return;
            }
            // A list with a state beyond the direct range, straight into
            // the cache when it fits.
            listed = stepsFor(_node, count, m_cellScratch.data());
        }
        steps = listed;
        if (in_range)
        {
            // Every neighbour got its node when the mask was kept, in this
            // generation of the pool.
            const sCellSteps& cell_steps = *m_cellSteps;
            sSearchNode* const* const around =
                m_pool.currentDirectNodes() + m_pool.directEntry(state);
            for (; mask != 0; mask &= mask - 1, ++listed)
            {
                const std::size_t i = std::size_t(std::countr_zero(mask));
                *listed = sNodeStep{around[m_directSteps[i]], cell_steps.costs[i]};
            }
        }
        else
            // A step leads beyond the direct range; or the cell kept its
            // mask in another direct range (set since without a reset).
            listCellSteps(state, mask, listed);
    }
    else
    {
        m_neighbours.clear();
        m_graph->adjacent(_node->state, m_neighbours);
        const Int count = Int(m_neighbours.size());
        _node->numAdjacent = count;
        if (count == 0)
            return;
        // Straight into the cache when they fit, else into the scratch
        // vector (the node stays uncached). Only a graph that describes its
        // cell steps (for its whole life) leaves a node with a kept mask.
        assert(_node->cellMask == 0);
        m_steps.resize(std::size_t(count));
        sNodeStep* listed = stepsFor(_node, count, m_steps.data());
        m_pool.findOrCreateNodes(m_frame, m_neighbours.data(), count, listed);
        steps = listed;
    }
    const sNodeStep* const end = steps + _node->numAdjacent;
    // A graph that describes its cell steps lists no step of the largest
    // cost (adjacent() gives the same lists).
    if (kSkipNoCost && !m_cellSteps)
    {
        for (; steps != end; ++steps)
            if (steps->cost != kNoCost)
                _reach(steps->node, steps->cost, kMaybeSeen);
            else if (steps->node->frame != m_frame)
                steps->node->init(m_frame, steps->node->state, kNoCost, kNoCost, nullptr);
        return;
    }
    for (; steps != end; ++steps)
        _reach(steps->node, steps->cost, kMaybeSeen);
}

void cPathSolver::buildPath(const sSearchNode* _goal, const StateDescr& _start,
                            const StateDescr& _end, MapPath& _path)
{
    std::size_t count = 1;
    for (const sSearchNode* node = _goal; node->parent; node = node->parent)
        ++count;
    // The ends come from the query, the cells between from the nodes; the
    // checksum adds each cell as it is written.
    const std::size_t size = std::max<std::size_t>(count, 2);
    _path.resize(size);
    _path[0] = toPoint(_start);
    _path[size - 1] = toPoint(_end);
    UInt sum = checksumOf(_start) + checksumOf(_end);
    if (count >= 3)
    {
        std::size_t at = size - 2;
        for (const sSearchNode* node = _goal->parent; node->parent; node = node->parent)
        {
            _path[at--] = toPoint(node->state);
            sum += checksumOf(node->state);
        }
    }
    m_checksum = Int(sum);
}

Int cPathSolver::solve(StateDescr _start, StateDescr _end, const MapPathPtr& _path, Float* _cost,
                       Point2* _nearest)
{
    GUARD_BEGIN
    *_cost = 0.0f;
    if (_start == _end)
        return START_IS_END;

    ++s_searches_run;
    const UInt frame = ++m_frame;
    m_open.clear();
    m_expansions = 0;
    prepareCellSteps();
    sSearchNode* const start =
        m_pool.findOrCreateNode(m_frame, _start, 0.0f, estimate(_start, _end), nullptr);
    m_open.push(start);
    m_neighbours.clear();
    m_steps.clear();
    Float best_estimate = kNoCost;
    *_nearest = kNoCell;

    // The estimate of a state reached, straight from the distance table when
    // the table covers the whole direct range and the state lies in it.
    const Float* const distances = tableCoversRange(_end) ? m_cellSteps->distances : nullptr;
    const UInt range_width = m_pool.getDirectWidth();
    const UInt range_height = m_pool.getDirectHeight();
    // The same for a state known to lie in the direct range.
    auto estimate_in_range = [&](const StateDescr& _state) __attribute__((always_inline))
    {
        if (distances)
        {
            const std::int64_t dx = std::int64_t(_end.x) - _state.x;
            const std::int64_t dy = std::int64_t(_end.y) - _state.y;
            return distances[dx * dx + dy * dy];
        }
        return estimate(_state, _end);
    };
    auto estimate_to_end = [&](const StateDescr& _state) __attribute__((always_inline))
    {
        if (UInt(_state.x) < range_width && UInt(_state.y) < range_height)
            return estimate_in_range(_state);
        return estimate(_state, _end);
    };

    // The node being expanded, and what each of its steps does. Inlined at
    // each of its calls in forEachStep: called out of line, it costs more
    // than the work it does for a step. The step's cost is read where it
    // lies, and a new node's cost is summed again after its estimate, which
    // may call the graph: no value then has to be kept across that call.
    sSearchNode* node = nullptr;
    auto reach = [&](sSearchNode* const _next, const Float& _step_cost, auto _unseen)
        __attribute__((always_inline))
    {
        const Float new_cost = node->costFromStart + _step_cost;
        if (!_unseen && _next->frame == frame && (_next->inOpen || _next->inClosed))
        {
            // Its estimate is already the one to this goal (every open or
            // closed node got it in this search, and the estimate of a pair
            // never changes), so it is not asked again.
            // A closed node is opened again only for a real saving, not for
            // one of rounding (see kReopenFactor).
            if (new_cost < _next->costFromStart &&
                (_next->inOpen || new_cost < _next->costFromStart * kReopenFactor))
            {
                _next->parent = node;
                _next->costFromStart = new_cost;
                _next->computeTotal();
                if (_next->inOpen)
                    m_open.update(_next);
                else
                {
                    // A node that the open list let out ahead of smaller
                    // totals can be closed before its cheapest way is known:
                    // opened again, it hands the cheaper way on to its
                    // neighbours.
                    _next->inClosed = false;
                    m_open.push(_next);
                }
            }
            // Any other open or closed node had its estimate weighed when it
            // was first reached, and the best only falls.
            if (_next == start && _next->estToGoal < best_estimate)
            {
                best_estimate = _next->estToGoal;
                *_nearest = toPoint(_next->state);
            }
            return;
        }
        const Float est_to_goal =
            _unseen ? estimate_in_range(_next->state) : estimate_to_end(_next->state);
        _next->initKeepingState(frame, node->costFromStart + _step_cost, est_to_goal, node);
        m_open.push(_next);
        if (_next->estToGoal < best_estimate)
        {
            best_estimate = _next->estToGoal;
            *_nearest = toPoint(_next->state);
        }
    };

    // The goal once it left the open list ahead of a smaller total: a
    // cheaper way to it may still come through that total. It is put aside
    // (closed, so that a cheaper way opens it again) until nothing smaller
    // waits.
    sSearchNode* goal = nullptr;
    while (!m_open.isEmpty())
    {
        if (goal && goal->inClosed && !(m_open.smallestTotal() < goal->totalCost))
            break;
        node = m_open.pop();
        if (node->state == _end)
        {
            if (m_open.smallestTotal() < node->totalCost)
            {
                node->inClosed = true;
                goal = node;
                continue;
            }
            goal = node;
            break;
        }
        node->inClosed = true;
        // With the goal put aside, a node whose total is not below the
        // goal's cost leads to no cheaper way: it stays closed unexpanded,
        // until a cheaper way to it opens it again.
        if (goal && !(node->totalCost < goal->totalCost))
            continue;
        ++m_expansions;
        forEachStep<true>(node, reach);
    }
    if (goal)
    {
        buildPath(goal, _start, _end, *_path);
        *_cost = goal->costFromStart;
        return SOLVED;
    }
    return NO_SOLUTION;
    GUARD_END(
        "Int cPathSolver::solve( StateDescr start, StateDescr end, MapPathPtr path, "
        "Float* cost, Point2* nearest )")
}

Int cPathSolver::floodToCost(StateDescr _start, std::vector<sNeighbour>* _reached, Float _max_cost)
{
    GUARD_BEGIN
    ++m_frame;
    m_open.clear();
    m_neighbours.clear();
    m_steps.clear();
    prepareCellSteps();
    sSearchNode closed;
    closed.makeSentinel();

    // Inlined at each call, as in solve().
    sSearchNode* node = nullptr;
    auto reach = [&](sSearchNode* const _next, Float _step_cost, auto _unseen)
        __attribute__((always_inline))
    {
        if (_unseen || _next->frame != m_frame)
            _next->init(m_frame, _next->state, kNoCost, kNoCost, nullptr);
        const Float new_cost = node->costFromStart + _step_cost;
        const Bool known = !_unseen && (_next->inOpen || _next->inClosed);
        if (known && _next->costFromStart <= new_cost)
            return;
        _next->parent = node;
        _next->costFromStart = new_cost;
        _next->estToGoal = 0.0f;
        _next->totalCost = new_cost;
        if (_next->inOpen)
            m_open.update(_next);
        else
        {
            // Closed ahead of a smaller total (see solve): it leaves the
            // closed list and is closed again, with its cheaper cost.
            if (_next->inClosed)
            {
                _next->unlink();
                _next->inClosed = false;
            }
            m_open.push(_next);
        }
    };

    m_open.push(m_pool.findOrCreateNode(m_frame, _start, 0.0f, 0.0f, nullptr));
    while (!m_open.isEmpty())
    {
        node = m_open.pop();
        node->inClosed = true;
        closed.insertBefore(node);
        if (node->totalCost > _max_cost)
            continue;
        forEachStep<false>(node, reach);
    }

    _reached->clear();
    for (const sSearchNode* node = closed.next; node != &closed; node = node->next)
        if (node->totalCost <= _max_cost)
            _reached->push_back(sNeighbour{node->state, node->totalCost});
    return 0;
    GUARD_END(
        "Int cPathSolver::floodToCost( StateDescr start, std::vector<sNeighbour>* reached, "
        "Float maxCost )")
}

void cPathSolver::collectFrameStates(std::vector<StateDescr>* _out) const
{
    _out->clear();
    m_pool.forEachNode(
        [&](const sSearchNode& _node)
        {
            if (_node.frame == m_frame)
                _out->push_back(_node.state);
        });
}
