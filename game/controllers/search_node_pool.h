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

#include <memory>
#include <vector>

#include "controllers/search_node.h"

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
        const std::uint64_t key = _state.orderKey();
        const Engine::UInt bucket = bucketIndex(_state);
        Engine::UInt parent = 0;
        std::size_t side = 0;
        for (Engine::UInt id = m_buckets[bucket]; id != 0; id = m_tree[id].child[side])
        {
            const sTreeEntry& entry = m_tree[id];
            if (entry.key == key)
            {
                sSearchNode* node = m_treeNodes[id];
                if (node->frame != _frame)
                    node->init(_frame, _state, _cost_from_start, _est_to_goal, _parent);
                return node;
            }
            // Left when the state is less. The side is a coin toss to the
            // branch predictor, so an index picks it, not a jump.
            parent = id;
            side = std::size_t(key > entry.key);
        }
        sSearchNode* node = allocateNode();
        node->wipe();
        node->init(_frame, _state, _cost_from_start, _est_to_goal, _parent);
        m_tree[node->treeId] = sTreeEntry{key, {0, 0}};
        // A leaf at the place the walk reached.
        (parent != 0 ? m_tree[parent].child[side] : m_buckets[bucket]) = node->treeId;
        return node;
    }

    // findOrCreateNode for each state in turn (no parent, both costs the
    // largest), with the same result. The trees of up to eight states are
    // walked side by side so that their memory reads overlap; the states not
    // found then go through findOrCreateNode in their order, which makes
    // their nodes just as one call after the other would.
    void findOrCreateNodes(Engine::UInt _frame, const sNeighbour* _states, Engine::Int _count,
                           sNodeStep* _out);

    // Copies the steps to the end of the cache and answers their start, or -1
    // (storing nothing) when they don't fit.
    Engine::Int storeNeighbours(const sNodeStep* _steps, Engine::Int _count);
    void loadNeighbours(Engine::Int _start, Engine::Int _count, sNodeStep* _out) const;
    // The cached steps from _start on, read in place.
    const sNodeStep* cachedNeighbours(Engine::Int _start) const { return m_cache.data() + _start; }

    void clear();

    // Newest block first, nodes in index order.
    template <typename F>
    void forEachNode(F&& _f) const
    {
        for (const sNodeBlock* block = m_blocks; block; block = block->next)
            for (Engine::UInt i = 0; i < m_nodesPerBlock; ++i)
                _f(block->nodes[i]);
    }

    Engine::UInt getBlockCount() const;
    Engine::UInt getBucketCount() const { return Engine::UInt(m_buckets.size()); }
    Engine::UInt getCacheSize() const { return m_cacheSize; }
    Engine::UInt getCacheCapacity() const { return Engine::UInt(m_cache.size()); }
    Engine::UInt getAllocatedCount() const { return m_allocatedCount; }

private:
    struct sNodeBlock
    {
        sNodeBlock* next = nullptr;
        std::unique_ptr<sSearchNode[]> nodes;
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
    sSearchNode* allocateNode();
    sNodeBlock* newBlock();
    void appendToFreeList(sNodeBlock* _block);

    // The tree id of each bucket's root (0: empty).
    std::vector<Engine::UInt> m_buckets;
    // By tree id; entry 0 is unused. Ids go to nodes block by block and are
    // handed out again after clear() frees the blocks.
    std::vector<sTreeEntry> m_tree;
    std::vector<sSearchNode*> m_treeNodes;
    Engine::UInt m_bucketDivisor;
    sNodeBlock* m_firstBlock = nullptr;
    sNodeBlock* m_blocks = nullptr;
    std::vector<sNodeStep> m_cache;
    Engine::UInt m_cacheSize = 0;
    sSearchNode m_freeList;
    Engine::UInt m_nodesPerBlock;
    Engine::UInt m_allocatedCount = 0;
    Engine::UInt m_availableCount = 0;
};
