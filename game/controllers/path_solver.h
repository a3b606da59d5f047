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
// a closed node that finds a cheaper way is opened again, and a goal met
// ahead of smaller totals waits for them, so the cost found is the least.
// When the goal can't be reached, solve() still reports the examined state
// nearest to the goal (smallest estimate, the first one met winning ties).
// One search at a time; the graph must not call back into the solver.

#include <vector>

#include "controllers/map_path.h"
#include "controllers/search_node_pool.h"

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

private:
    // The node's steps (numAdjacent of them, none when it has none): read in
    // place from the cache when cached, else in the scratch vector.
    const sNodeStep* expandNeighbours(sSearchNode* _node);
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
};
