#pragma once
// The search node of the path solver and its open list.
//
// A node stands for one state of the graph and lives in the solver's pool
// until the next reset; it belongs to at most one ring list at a time (the
// free list, the open list or a closed list) through its next and prev links.
// The open list is a ring sorted by ascending total cost whose sentinel holds
// the largest cost, so every walk ends at the sentinel.

#include <cstdint>
#include <limits>

#include "base/types.h"

// A state of the search graph: a cell, x then y.
struct StateDescr
{
    Engine::Int x = 0;
    Engine::Int y = 0;

    bool operator==(const StateDescr& _o) const { return x == _o.x && y == _o.y; }
    bool operator!=(const StateDescr& _o) const { return !(*this == _o); }
    // By x, then by y.
    bool operator<(const StateDescr& _o) const { return x < _o.x || (x == _o.x && y < _o.y); }

    // One unsigned number in the same order as operator< (x, then y, both
    // signed), so that a tree walk compares once and picks its branch
    // without a jump.
    std::uint64_t orderKey() const
    {
        return (std::uint64_t(std::uint32_t(x) ^ 0x80000000u) << 32) |
               std::uint64_t(std::uint32_t(y) ^ 0x80000000u);
    }
};

// What a graph reports for one state reachable in one step.
struct sNeighbour
{
    StateDescr state;
    Engine::Float cost = 0.0f;
};

// A cost not yet found; also the sentinel's total, which ends every walk.
constexpr Engine::Float kNoCost = std::numeric_limits<Engine::Float>::max();

struct sSearchNode;

// One cached neighbour of a node.
struct sNodeStep
{
    sSearchNode* node = nullptr;
    Engine::Float cost = 0.0f;
};

// The links of the node's hash-bucket tree are kept by the pool in a compact
// table of its own (see cSearchNodePool), found through `treeId`; an
// open-list walk reads only `totalCost`, `next` and `prev`, at the front.
struct sSearchNode
{
    StateDescr state;
    Engine::Float totalCost = 0.0f;
    // The node's entry in the pool's tree table; set once when its block is
    // made and kept by wipe().
    Engine::UInt treeId = 0;
    // The search that last initialised the node: older nodes count as unseen.
    Engine::UInt frame = 0;
    sSearchNode* next = nullptr;
    sSearchNode* prev = nullptr;
    Engine::Float costFromStart = 0.0f;
    Engine::Float estToGoal = 0.0f;
    sSearchNode* parent = nullptr;
    // -1 while the graph was not yet asked.
    Engine::Int numAdjacent = 0;
    // Start of the node's neighbours in the pool's cache; -1 when not cached.
    Engine::Int cacheIndex = 0;
    Engine::Bool inOpen = false;
    Engine::Bool inClosed = false;

    void wipe()
    {
        const Engine::UInt tree_id = treeId;
        *this = sSearchNode();
        treeId = tree_id;
        numAdjacent = -1;
        cacheIndex = -1;
    }

    // Leaves the neighbour counts and every link as they are.
    void init(Engine::UInt _frame, const StateDescr& _state, Engine::Float _cost_from_start,
              Engine::Float _est_to_goal, sSearchNode* _parent)
    {
        frame = _frame;
        state = _state;
        costFromStart = _cost_from_start;
        estToGoal = _est_to_goal;
        parent = _parent;
        computeTotal();
        inOpen = false;
        inClosed = false;
    }

    void computeTotal()
    {
        totalCost =
            (costFromStart < kNoCost && estToGoal < kNoCost) ? costFromStart + estToGoal : kNoCost;
    }

    // Puts _node just before this node in this node's ring; _node's old links
    // are not read.
    void insertBefore(sSearchNode* _node)
    {
        _node->next = this;
        _node->prev = prev;
        prev->next = _node;
        prev = _node;
    }

    void unlink()
    {
        prev->next = next;
        next->prev = prev;
        next = nullptr;
        prev = nullptr;
    }

    // The head of an empty ring: state (-1, -1), both costs the largest.
    void makeSentinel()
    {
        wipe();
        init(0, StateDescr{-1, -1}, kNoCost, kNoCost, nullptr);
        next = this;
        prev = this;
    }
};

// The open list of one search. Equal totals leave in the order they came.
class cOpenList
{
public:
    cOpenList() { m_head.makeSentinel(); }
    cOpenList(const cOpenList&) = delete;
    cOpenList& operator=(const cOpenList&) = delete;

    // Forgets every node, for a new search (the nodes keep stale links, which
    // the next insertion overwrites).
    void clear()
    {
        m_head.next = &m_head;
        m_head.prev = &m_head;
    }

    Engine::Bool isEmpty() const { return m_head.next == &m_head; }

    // After the last node of an equal or smaller total. The list is sorted,
    // so the place is looked for from the back, where new nodes mostly go.
    void push(sSearchNode* _node)
    {
        sSearchNode* at = m_head.prev;
        while (at != &m_head && at->totalCost > _node->totalCost)
            at = at->prev;
        at->next->insertBefore(_node);
        _node->inOpen = true;
    }

    // Only on a list that is not empty.
    sSearchNode* pop()
    {
        sSearchNode* node = m_head.next;
        node->unlink();
        node->inOpen = false;
        return node;
    }

    // After _node's total fell: (a) behind a greater total it first goes to
    // the very front; (b) then, with a smaller total behind it, it moves back
    // before the first node of an equal or greater total. The list stays
    // sorted, and a node lowered past greater totals ends before its equals
    // (a push would put it after them): among equally short paths this
    // decides which one the solver takes, and the walks rely on that choice.
    // (b) must follow (a): left in front of smaller totals, the node would be
    // closed before its cheapest way is known, and paths on floors of the
    // café's size came out up to two steps too long.
    void update(sSearchNode* _node)
    {
        if (_node->prev != &m_head && _node->prev->totalCost > _node->totalCost)
        {
            _node->unlink();
            m_head.next->insertBefore(_node);
        }
        if (_node->next->totalCost < _node->totalCost)
        {
            sSearchNode* at = _node->next;
            _node->unlink();
            while (at != &m_head && at->totalCost < _node->totalCost)
                at = at->next;
            at->insertBefore(_node);
        }
    }

private:
    sSearchNode m_head;
};
