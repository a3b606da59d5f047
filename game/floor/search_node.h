#pragma once
// The search node of the path solver and its open list.
//
// A node stands for one state of the graph and lives in the solver's pool
// until the next reset; it belongs to at most one ring list at a time (the
// open list or a closed list) through its next and prev links.
// The open list is a ring, mostly in ascending total cost (see cOpenList),
// whose sentinel holds the largest cost, so every walk ends at the sentinel.

#include <array>
#include <bit>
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
// One node fills one cache line.
struct alignas(64) sSearchNode
{
    StateDescr state;
    Engine::Float totalCost = 0.0f;
    // The node's entry in the pool's tree table; set by the pool each time
    // it hands the node out, and kept by wipe() and start().
    Engine::UInt treeId = 0;
    // The search that last initialised the node: older nodes count as unseen.
    Engine::UInt frame = 0;
    // Side by side in one byte, so that "open or closed" is one test.
    Engine::Bool inOpen : 1 = false;
    Engine::Bool inClosed : 1 = false;
    // Not 0: the node was walked once, its list took its room in the
    // neighbour cache (cacheIndex, numAdjacent) but was not written: its
    // steps are these bits of the graph's cell steps, each neighbour's node
    // found in the pool's direct table. The next walk writes the list.
    Engine::Byte cellMask = 0;
    // The open list's band of totals the node was filed in (see cOpenList).
    Engine::UInt16 openBand = 0;
    sSearchNode* next = nullptr;
    sSearchNode* prev = nullptr;
    Engine::Float costFromStart = 0.0f;
    Engine::Float estToGoal = 0.0f;
    sSearchNode* parent = nullptr;
    // -1 while the graph was not yet asked.
    Engine::Int numAdjacent = 0;
    // Start of the node's neighbours in the pool's cache; -1 when not cached.
    Engine::Int cacheIndex = 0;

    void wipe()
    {
        const Engine::UInt tree_id = treeId;
        *this = sSearchNode();
        treeId = tree_id;
        numAdjacent = -1;
        cacheIndex = -1;
    }

    // A node handed out afresh: as wipe() then init(), each field written
    // once.
    void start(Engine::UInt _frame, const StateDescr& _state, Engine::Float _cost_from_start,
               Engine::Float _est_to_goal, sSearchNode* _parent)
    {
        init(_frame, _state, _cost_from_start, _est_to_goal, _parent);
        openBand = 0;
        next = nullptr;
        prev = nullptr;
        numAdjacent = -1;
        cacheIndex = -1;
        cellMask = 0;
    }

    // A node handed out to be reached at once, by a walk over its
    // neighbours that sets it up: init() with its real costs, then a place in
    // a list. Until then it counts as one of an older search.
    void startUnreached(Engine::UInt _frame, const StateDescr& _state)
    {
        state = _state;
        frame = _frame - 1;
        numAdjacent = -1;
        cacheIndex = -1;
        cellMask = 0;
    }

    // Leaves the neighbour counts, the cell mask and every link as they are.
    void init(Engine::UInt _frame, const StateDescr& _state, Engine::Float _cost_from_start,
              Engine::Float _est_to_goal, sSearchNode* _parent)
    {
        state = _state;
        initKeepingState(_frame, _cost_from_start, _est_to_goal, _parent);
    }
    // init() with the state the node has.
    void initKeepingState(Engine::UInt _frame, Engine::Float _cost_from_start,
                          Engine::Float _est_to_goal, sSearchNode* _parent)
    {
        frame = _frame;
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

// The open list of one search: a ring that the best node leaves from the
// front. A push goes behind the last of the leading nodes whose totals are
// equal or smaller, so equal totals leave in the order they came. A node
// whose total fell (update) goes to the very front when a greater total
// stands before it, even in front of smaller totals; otherwise, with a
// smaller total behind it, it moves back before the first node of an equal
// or greater total. Among equally short paths these rules decide which one
// the solver takes, and the walks rely on that choice; the solver opens a
// closed node again when its cost falls, so a node that left too early still
// passes its cheaper way on.
//
// The ring is kept in two runs: the front run, the few nodes ahead of the
// first one out of order, walked node by node; and the sorted run behind it,
// in which a place is found without a walk: the totals are split into bands
// of 1/kBandsPerCost and the last node of every band in the run is kept (a
// band's nodes stand side by side), so a place is looked for from the last
// node of its band, or found at once behind the last node of a lower band.
// Where the runs part changes nothing of the order.
class cOpenList
{
public:
    cOpenList()
    {
        m_head.makeSentinel();
        m_lastInBand.fill(nullptr);
        m_filledBands.fill(0);
    }
    cOpenList(const cOpenList&) = delete;
    cOpenList& operator=(const cOpenList&) = delete;

    // Forgets every node, for a new search (the nodes keep stale links, which
    // the next insertion overwrites).
    void clear()
    {
        for (std::uint32_t words = m_filledWords; words != 0; words &= words - 1)
        {
            const std::size_t word = std::size_t(std::countr_zero(words));
            for (std::uint64_t bits = m_filledBands[word]; bits != 0; bits &= bits - 1)
                m_lastInBand[word * 64 + std::size_t(std::countr_zero(bits))] = nullptr;
            m_filledBands[word] = 0;
        }
        m_filledWords = 0;
        m_head.next = &m_head;
        m_head.prev = &m_head;
        m_frontLast = &m_head;
    }

    Engine::Bool isEmpty() const { return m_head.next == &m_head; }

    // Before the first node of a greater total met from the front.
    void push(sSearchNode* _node)
    {
        const Engine::Float total = _node->totalCost;
        if (m_frontLast != &m_head)
            for (sSearchNode* at = m_head.next; at != m_frontLast->next; at = at->next)
                if (at->totalCost > total)
                {
                    at->insertBefore(_node);
                    _node->openBand = kFrontRun;
                    _node->inOpen = true;
                    return;
                }
        insertSorted(_node, total, false);
        _node->inOpen = true;
    }

    // Only on a list that is not empty.
    sSearchNode* pop()
    {
        sSearchNode* node = m_head.next;
        if (node == m_frontLast)
            m_frontLast = &m_head;
        else if (node->openBand != kFrontRun)
            unfile(node);
        node->unlink();
        node->inOpen = false;
        return node;
    }

    // After _node's total fell (see the class comment).
    void update(sSearchNode* _node)
    {
        const Engine::Float total = _node->totalCost;
        sSearchNode* before = _node->prev;
        sSearchNode* after = _node->next;
        if (before != &m_head && before->totalCost > total)
        {
            take(_node);
            m_head.next->insertBefore(_node);
            _node->openBand = kFrontRun;
            if (m_frontLast == &m_head)
                m_frontLast = _node;
            settle();
        }
        else if (after != &m_head && after->totalCost < total)
        {
            // Only a node of the front run can stand before a smaller total.
            const Engine::Bool was_last = _node == m_frontLast;
            take(_node);
            if (!was_last)
                for (sSearchNode* at = after; at != m_frontLast->next; at = at->next)
                    if (at->totalCost >= total)
                    {
                        at->insertBefore(_node);
                        return;
                    }
            insertSorted(_node, total, true);
            settle();
        }
        else if (_node->openBand == kFrontRun)
            settle();
        else
        {
            unfile(_node);
            file(_node);
        }
    }

    // The smallest total in the list; the largest cost when it is empty.
    Engine::Float smallestTotal() const
    {
        Engine::Float smallest = m_frontLast->next->totalCost;
        for (const sSearchNode* at = m_head.next; at != m_frontLast->next; at = at->next)
            if (at->totalCost < smallest)
                smallest = at->totalCost;
        return smallest;
    }

private:
    static constexpr std::size_t kBands = 1024;
    static constexpr Engine::Float kBandsPerCost = 8.0f;
    static_assert(std::has_single_bit(std::uint32_t(kBandsPerCost)));
    // The band mark of a node in the front run.
    static constexpr Engine::UInt16 kFrontRun = 0xffff;

    // Rises with the total; totals beyond the bands share the last one.
    // The scaling by a power of two is exact, so a total past the bands
    // scales past the last band and is clamped to it.
    static std::size_t bandOf(Engine::Float _total)
    {
        const Engine::Float scaled = _total * kBandsPerCost;
        const Engine::Float low = scaled > 0.0f ? scaled : 0.0f;
        return std::size_t(low < Engine::Float(kBands - 1) ? low : Engine::Float(kBands - 1));
    }

    // Into the sorted run, behind the last node of a smaller total
    // (_before_equals) or of an equal or smaller one.
    void insertSorted(sSearchNode* _node, Engine::Float _total, Engine::Bool _before_equals)
    {
        const std::size_t band = bandOf(_total);
        _node->openBand = Engine::UInt16(band);
        sSearchNode* const last = m_lastInBand[band];
        if (!last)
        {
            // The band is empty: the node goes behind the last node of a
            // lower band (every one of a smaller total), and the node
            // after it is of a higher band.
            lowerLast(band)->next->insertBefore(_node);
            fileLast(_node, band);
            return;
        }
        // Only the band's own nodes can stand in the way: the node before
        // its first one is of a lower band, hence a smaller total, or ends
        // the front run.
        sSearchNode* at = last;
        if (_before_equals)
            while (at != m_frontLast && at->totalCost >= _total)
                at = at->prev;
        else
            while (at != m_frontLast && at->totalCost > _total)
                at = at->prev;
        at->next->insertBefore(_node);
        // Behind the band's last node, it is the last now; otherwise a
        // node of the band follows it.
        if (at == last)
            m_lastInBand[band] = _node;
    }

    // Unlinks a node of either run.
    void take(sSearchNode* _node)
    {
        if (_node->openBand != kFrontRun)
            unfile(_node);
        else if (_node == m_frontLast)
            m_frontLast = _node->prev;
        _node->unlink();
    }

    // Hands the front run's last nodes to the sorted run while they are in
    // order with it, so that the front run holds only what stands out of
    // order.
    void settle()
    {
        while (m_frontLast != &m_head && m_frontLast->totalCost <= m_frontLast->next->totalCost)
        {
            sSearchNode* node = m_frontLast;
            m_frontLast = node->prev;
            file(node);
        }
    }

    // The last node of the nearest band below _band that has one; the front
    // run's last node (or the sentinel) when there is none. Every node after
    // it lies in a higher band.
    sSearchNode* lowerLast(std::size_t _band) const
    {
        std::size_t word = _band / 64;
        std::uint64_t bits = m_filledBands[word] & ((std::uint64_t(1) << (_band % 64)) - 1);
        if (bits == 0)
        {
            const std::uint32_t lower = m_filledWords & ((std::uint32_t(1) << word) - 1);
            if (lower == 0)
                return m_frontLast;
            word = 31 - std::size_t(std::countl_zero(lower));
            bits = m_filledBands[word];
        }
        return m_lastInBand[word * 64 + 63 - std::size_t(std::countl_zero(bits))];
    }

    // Files a node of the sorted run in the band of its total.
    void file(sSearchNode* _node) { file(_node, bandOf(_node->totalCost)); }
    void file(sSearchNode* _node, std::size_t _band)
    {
        _node->openBand = Engine::UInt16(_band);
        if (_node->next == &m_head || _node->next->openBand != _band)
            fileLast(_node, _band);
    }
    // Files a node of the sorted run as the last of its band.
    void fileLast(sSearchNode* _node, std::size_t _band)
    {
        m_lastInBand[_band] = _node;
        m_filledBands[_band / 64] |= std::uint64_t(1) << (_band % 64);
        m_filledWords |= std::uint32_t(1) << (_band / 64);
    }

    // Takes a node of the sorted run out of its band, before it leaves its
    // place.
    void unfile(sSearchNode* _node)
    {
        const std::size_t band = _node->openBand;
        if (m_lastInBand[band] != _node)
            return;
        sSearchNode* before = _node->prev;
        if (before != m_frontLast && before->openBand == band)
            m_lastInBand[band] = before;
        else
        {
            m_lastInBand[band] = nullptr;
            m_filledBands[band / 64] &= ~(std::uint64_t(1) << (band % 64));
            if (m_filledBands[band / 64] == 0)
                m_filledWords &= ~(std::uint32_t(1) << (band / 64));
        }
    }

    sSearchNode m_head;
    // The front run's last node; the sentinel when the run is empty.
    sSearchNode* m_frontLast = &m_head;
    std::array<sSearchNode*, kBands> m_lastInBand;
    std::array<std::uint64_t, kBands / 64> m_filledBands;
    // Bit w set: word w of m_filledBands has a band set.
    std::uint32_t m_filledWords = 0;
    static_assert(kBands / 64 <= 32);
};
