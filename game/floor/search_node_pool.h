#pragma once
// The path solver's store of search nodes and of their neighbour lists.
//
// Nodes come from blocks of a fixed size that are never moved, so node
// pointers stay valid until clear(). A state finds its node through 2^n hash
// buckets (n the smallest value of at least 3 with 2^n >= the block size),
// each the root of a small search tree ordered by state. The neighbour cache
// holds block size x typical neighbours entries; when it is full a node simply
// stays uncached. clear() frees every block but the first and forgets every
// node, bucket and cached list.

#include <cstddef>
#include <vector>

#include "floor/search_node.h"

class cSearchNodePool
{
public:
    cSearchNodePool(Engine::UInt _nodes_per_block, Engine::UInt _typical_neighbours);
    ~cSearchNodePool();
    cSearchNodePool(const cSearchNodePool&) = delete;
    cSearchNodePool& operator=(const cSearchNodePool&) = delete;

    // The state's node: unchanged when it was initialised in this frame,
    // initialised with the arguments when it is older, made when it is new.
    // Inline: every neighbour of every uncached cell comes through here.
    sSearchNode* findOrCreateNode(Engine::UInt _frame, const StateDescr& _state,
                                  Engine::Float _cost_from_start, Engine::Float _est_to_goal,
                                  sSearchNode* _parent)
    {
        const std::size_t entry = directIndex(_state);
        sSearchNode* node = entry != kNoDirectEntry ? fromDirectEntry(entry) : findInTree(_state);
        if (!node)
            return createNode(entry, _frame, _state, _cost_from_start, _est_to_goal, _parent);
        if (node->frame != _frame)
            node->init(_frame, _state, _cost_from_start, _est_to_goal, _parent);
        return node;
    }

    // The node of the direct-range state at table entry _entry (see
    // directEntry()), or null when it has none; it may be of an older frame.
    sSearchNode* directNode(std::size_t _entry) const { return fromDirectEntry(_entry); }
    // The direct table by entry, for entries known to be of this generation
    // (written since the last clear() or setDirectRange()).
    sSearchNode* const* currentDirectNodes() const { return m_direct.data(); }
    // A node for a direct-range state that has none, for the caller to
    // reach at once, in two steps: a node handed out (which may make a
    // block), then entered for the state at table entry _entry (see
    // sSearchNode::startUnreached). Inline: the states of a grid's cells
    // come here by the hundred after each clear(); in two steps, so that the
    // caller works out the entry and the state only once the node is out.
    sSearchNode* allocateNode()
    {
        if (m_nextFree == m_nodesPerBlock)
            newBlock();
        sSearchNode* node = m_newestNodes + m_nextFree;
        ++m_nextFree;
        // Kept by the start that follows.
        node->treeId = ++m_allocatedCount;
        return node;
    }
    void enterUnreached(sSearchNode* _node, Engine::UInt _frame, std::size_t _entry,
                        const StateDescr& _state)
    {
        _node->startUnreached(_frame, _state);
        setDirectEntry(_entry, _node);
    }

    // findOrCreateNode for each state in turn, with no parent and both costs
    // the largest.
    void findOrCreateNodes(Engine::UInt _frame, const sNeighbour* _states, Engine::Int _count,
                           sNodeStep* _out);

    // States with 0 <= x < _width and 0 <= y < _height are then found by one
    // read of a table rather than a walk of a bucket tree (only the others
    // hang in the trees); 0 x 0 goes back to the trees alone. Which node a
    // state gets does not depend on it.
    void setDirectRange(Engine::Int _width, Engine::Int _height);
    Engine::UInt getDirectWidth() const { return m_directWidth; }
    Engine::UInt getDirectHeight() const { return m_directHeight; }
    static constexpr std::size_t kNoDirectEntry = ~std::size_t(0);
    // The state's entry in the direct table (x-major), or kNoDirectEntry
    // outside its range.
    std::size_t directEntry(const StateDescr& _state) const { return directIndex(_state); }

    // Copies the steps to the end of the cache and answers their start, or -1
    // (storing nothing) when they don't fit.
    Engine::Int storeNeighbours(const sNodeStep* _steps, Engine::Int _count);
    // Takes _count entries at the end of the cache and answers their start,
    // or -1 (taking nothing) when they don't fit: the caller fills them.
    Engine::Int takeNeighbours(Engine::Int _count)
    {
        if (m_cacheSize + Engine::UInt(_count) > m_cache.size())
            return -1;
        const Engine::Int start = Engine::Int(m_cacheSize);
        m_cacheSize += Engine::UInt(_count);
        return start;
    }
    sNodeStep* cacheEntries(Engine::Int _start) { return m_cache.data() + _start; }
    void loadNeighbours(Engine::Int _start, Engine::Int _count, sNodeStep* _out) const;
    // The cached steps from _start on, read in place.
    const sNodeStep* cachedNeighbours(Engine::Int _start) const { return m_cache.data() + _start; }

    void clear();

    // Newest block first, nodes in index order. A node of a later block
    // not handed out yet reads as zero-filled.
    template <typename F>
    void forEachNode(F&& _f) const
    {
        static const sSearchNode s_unused{};
        for (std::size_t b = m_blocks.size(); b-- > 0;)
        {
            const Engine::UInt made =
                (b + 1 == m_blocks.size() && b != 0) ? m_nextFree : m_nodesPerBlock;
            for (Engine::UInt i = 0; i < m_nodesPerBlock; ++i)
                _f(i < made ? m_blocks[b].nodes[i] : s_unused);
        }
    }

    Engine::UInt getBlockCount() const { return Engine::UInt(m_blocks.size()); }
    Engine::UInt getBucketCount() const { return Engine::UInt(m_buckets.size()); }
    Engine::UInt getCacheSize() const { return m_cacheSize; }
    Engine::UInt getCacheCapacity() const { return Engine::UInt(m_cache.size()); }
    Engine::UInt getAllocatedCount() const { return m_allocatedCount; }

private:
    // A block: one allocation holding its nodes (see newBlock()). A later
    // block's nodes are not zero-filled when it is made: a node is started
    // afresh when it is handed out, and until then it is not read (a search
    // that needs one block more pays only for the nodes it takes). The first
    // block is zero-filled once, as its nodes are read again after clear().
    struct sNodeBlock
    {
        void* memory = nullptr;
        // The first node, at the first node alignment in the memory.
        sSearchNode* nodes = nullptr;
    };

    // A node's place in its bucket tree: its state as one ordered key and
    // the tree ids of its two children (0: none). Kept apart from the nodes
    // so that a walk reads 16 bytes a step from a table that stays in the
    // processor's nearest cache, rather than a node's whole line.
    struct sTreeEntry
    {
        std::uint64_t key;
        Engine::UInt child[2];
    };

    // (x * 1000 + y) modulo one less than the bucket count, on unsigned
    // values: the last bucket stays empty.
    Engine::UInt bucketIndex(const StateDescr& _state) const
    {
        const Engine::UInt hash = Engine::UInt(_state.x) * 1000u + Engine::UInt(_state.y);
        // The grid's divisor as a constant, so that no division is needed.
        return m_bucketDivisor == 255u ? hash % 255u : hash % m_bucketDivisor;
    }
    std::size_t directIndex(const StateDescr& _state) const
    {
        if (Engine::UInt(_state.x) >= m_directWidth || Engine::UInt(_state.y) >= m_directHeight)
            return kNoDirectEntry;
        return std::size_t(_state.x) * m_directHeight + std::size_t(_state.y);
    }
    // The node a direct entry names, or null. An entry names a node only in
    // the generation it was written in: clear() starts a new generation
    // rather than wiping the table.
    sSearchNode* fromDirectEntry(std::size_t _index) const
    {
        return m_directGenerations[_index] == m_directGeneration ? m_direct[_index] : nullptr;
    }
    void setDirectEntry(std::size_t _index, sSearchNode* _node)
    {
        m_direct[_index] = _node;
        m_directGenerations[_index] = m_directGeneration;
    }
    // The node of a tree id: ids follow the blocks in the order they were
    // made, m_nodesPerBlock to a block.
    sSearchNode* treeNode(Engine::UInt _id) const
    {
        const Engine::UInt index = _id - 1;
        // The grid's block size as a constant, so that no division is needed.
        if (m_nodesPerBlock == 250u)
            return m_blocks[index / 250u].nodes + index % 250u;
        return m_blocks[index / m_nodesPerBlock].nodes + index % m_nodesPerBlock;
    }
    sSearchNode* findInTree(const StateDescr& _state) const;
    // A new node for a state that has none, entered in the direct table at
    // _entry or, outside its range, hung into its tree as a leaf at the place
    // a walk reaches.
    sSearchNode* createNode(std::size_t _entry, Engine::UInt _frame, const StateDescr& _state,
                            Engine::Float _cost_from_start, Engine::Float _est_to_goal,
                            sSearchNode* _parent);
    void hangInTree(sSearchNode* _node);
    // Appends a block to m_blocks and hands out its nodes from the first.
    void newBlock();

    // The tree id of each bucket's root (0: empty).
    std::vector<Engine::UInt> m_buckets;
    // By tree id; entry 0 is unused. Ids go to nodes in the order they are
    // handed out (the nodes in use have the ids 1 to m_allocatedCount) and
    // are handed out again after clear() frees the blocks. m_tree grows only
    // as far as a node hangs in a tree.
    std::vector<sTreeEntry> m_tree;
    // Every block, oldest first; the nodes handed out are the newest
    // block's up to m_nextFree and every older block's. A block's place here
    // gives its nodes' ids (see treeNode()).
    std::vector<sNodeBlock> m_blocks;
    // Nodes hung in the trees since the buckets were last emptied.
    Engine::UInt m_treeCount = 0;
    Engine::UInt m_bucketDivisor;
    // The node of each state in the direct range (x-major) and the
    // generation each entry was written in; read through fromDirectEntry().
    std::vector<sSearchNode*> m_direct;
    std::vector<std::uint8_t> m_directGenerations;
    // Never 0, so that an entry never written names no node.
    std::uint8_t m_directGeneration = 1;
    Engine::UInt m_directWidth = 0;
    Engine::UInt m_directHeight = 0;
    std::vector<sNodeStep> m_cache;
    Engine::UInt m_cacheSize = 0;
    // The free nodes are the newest block's from this index on: nodes are
    // handed out in index order, block after block, and come back only all
    // together (clear() gives back the first block whole).
    Engine::UInt m_nextFree = 0;
    // The newest block's nodes.
    sSearchNode* m_newestNodes = nullptr;
    Engine::UInt m_nodesPerBlock;
    Engine::UInt m_allocatedCount = 0;
};
