#include "controllers/path_solver.h"

#include "base/error.h"

using namespace Engine;

namespace
{

Point2 toPoint(const StateDescr& _state)
{
    return Point2(_state.x, _state.y);
}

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

const sNodeStep* cPathSolver::expandNeighbours(sSearchNode* _node)
{
    if (_node->numAdjacent == 0)
        return nullptr;
    if (_node->cacheIndex < 0)
    {
        m_neighbours.clear();
        m_graph->adjacent(_node->state, m_neighbours);
        const Int count = Int(m_neighbours.size());
        _node->numAdjacent = count;
        if (count == 0)
            return nullptr;
        // Straight into the cache when they fit, else into the scratch
        // vector (the node stays uncached).
        const Int at = m_pool.takeNeighbours(count);
        sNodeStep* steps;
        if (at >= 0)
        {
            _node->cacheIndex = at;
            steps = m_pool.cacheEntries(at);
        }
        else
        {
            m_steps.resize(std::size_t(count));
            steps = m_steps.data();
        }
        m_pool.findOrCreateNodes(m_frame, m_neighbours.data(), count, steps);
        return steps;
    }
    // Read in place: a copy would only cost time, as nothing writes the cache
    // while the steps are walked.
    const sNodeStep* steps = m_pool.cachedNeighbours(_node->cacheIndex);
    for (Int i = 0; i < _node->numAdjacent; ++i)
    {
        sSearchNode* next = steps[i].node;
        if (next->frame != m_frame)
            next->init(m_frame, next->state, kNoCost, kNoCost, nullptr);
    }
    return steps;
}

void cPathSolver::buildPath(const sSearchNode* _goal, const StateDescr& _start,
                            const StateDescr& _end, MapPath& _path)
{
    _path.clear();
    std::size_t count = 1;
    for (const sSearchNode* node = _goal; node->parent; node = node->parent)
        ++count;
    if (count < 3)
    {
        _path.push_back(toPoint(_start));
        _path.push_back(toPoint(_end));
    }
    else
    {
        _path.resize(count);
        _path[0] = toPoint(_start);
        _path[count - 1] = toPoint(_end);
        std::size_t at = count - 2;
        for (const sSearchNode* node = _goal->parent; node->parent; node = node->parent)
            _path[at--] = toPoint(node->state);
    }
    UInt sum = 0;
    for (const Point2& cell : _path)
        sum += UInt(cell.x) * 1000u + UInt(cell.y);
    m_checksum = Int(sum);
}

Int cPathSolver::solve(StateDescr _start, StateDescr _end, const MapPathPtr& _path, Float* _cost,
                       Point2* _nearest)
{
    GUARD_BEGIN
    *_cost = 0.0f;
    if (_start == _end)
        return START_IS_END;

    ++m_frame;
    m_open.clear();
    m_expansions = 0;
    m_open.push(m_pool.findOrCreateNode(m_frame, _start, 0.0f, m_graph->costEstimate(_start, _end),
                                        nullptr));
    m_neighbours.clear();
    m_steps.clear();
    Float best_estimate = kNoCost;
    *_nearest = kNoCell;

    // The goal once it left the open list ahead of a smaller total: a
    // cheaper way to it may still come through that total. It is put aside
    // (closed, so that a cheaper way opens it again) until nothing smaller
    // waits.
    sSearchNode* goal = nullptr;
    while (!m_open.isEmpty())
    {
        if (goal && goal->inClosed && !(m_open.smallestTotal() < goal->totalCost))
            break;
        sSearchNode* node = m_open.pop();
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

        const sNodeStep* steps = expandNeighbours(node);
        const Int count = node->numAdjacent;
        for (Int i = 0; i < count; ++i)
        {
            const sNodeStep& step = steps[i];
            if (step.cost == kNoCost)
                continue;
            sSearchNode* next = step.node;
            const Float new_cost = node->costFromStart + step.cost;
            if (next->inOpen || next->inClosed)
            {
                // Its estimate is already the one to this goal (every open or
                // closed node got it in this search, and the estimate of a
                // pair never changes), so it is not asked again.
                if (new_cost < next->costFromStart)
                {
                    next->parent = node;
                    next->costFromStart = new_cost;
                    next->computeTotal();
                    if (next->inOpen)
                        m_open.update(next);
                    else
                    {
                        // A node that the open list let out ahead of smaller
                        // totals can be closed before its cheapest way is
                        // known: opened again, it hands the cheaper way on
                        // to its neighbours.
                        next->inClosed = false;
                        m_open.push(next);
                    }
                }
            }
            else
            {
                next->parent = node;
                next->costFromStart = new_cost;
                next->estToGoal = m_graph->costEstimate(next->state, _end);
                next->computeTotal();
                m_open.push(next);
            }
            if (next->estToGoal < best_estimate)
            {
                best_estimate = next->estToGoal;
                *_nearest = toPoint(next->state);
            }
        }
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
    sSearchNode closed;
    closed.makeSentinel();

    m_open.push(m_pool.findOrCreateNode(m_frame, _start, 0.0f, 0.0f, nullptr));
    while (!m_open.isEmpty())
    {
        sSearchNode* node = m_open.pop();
        node->inClosed = true;
        closed.insertBefore(node);
        if (node->totalCost > _max_cost)
            continue;
        const sNodeStep* steps = expandNeighbours(node);
        const Int count = node->numAdjacent;
        for (Int i = 0; i < count; ++i)
        {
            const sNodeStep& step = steps[i];
            sSearchNode* next = step.node;
            const Float new_cost = node->costFromStart + step.cost;
            const Bool known = next->inOpen || next->inClosed;
            if (known && next->costFromStart <= new_cost)
                continue;
            next->parent = node;
            next->costFromStart = new_cost;
            next->estToGoal = 0.0f;
            next->totalCost = new_cost;
            if (next->inOpen)
                m_open.update(next);
            else
            {
                // Closed ahead of a smaller total (see solve): it leaves the
                // closed list and is closed again, with its cheaper cost.
                if (next->inClosed)
                {
                    next->unlink();
                    next->inClosed = false;
                }
                m_open.push(next);
            }
        }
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
