/*
 * Keeps search nodes in blocks and lends them out through a ring of free nodes. A lookup starts at
 * a bucket, follows tree ids through m_tree and turns the last id into a node through m_treeNodes,
 * so both tables must stay the same length and in step. Free nodes, buckets, tables and the
 * neighbour cache are all reset together by clear(), after which node pointers and cache starts
 * from before must not be used.
 */
#include "controllers/search_node_pool.h"

#include <algorithm>

using namespace Engine;

namespace
{

// Counts up from 3 until 2^shift reaches the block size: 5 nodes give 3 (8 buckets), 100 give 7
// (128 buckets) and 256 give 8.
UInt bucketShiftFor(UInt _nodes_per_block)
{
    UInt shift = 3;
    while ((UInt(1) << shift) < _nodes_per_block)
        ++shift;
    return shift;
}

}  // namespace

// The divisor is computed from m_buckets, so m_buckets must stay declared before it in the class.
cSearchNodePool::cSearchNodePool(UInt _nodes_per_block, UInt _typical_neighbours)
    : m_buckets(std::size_t(1) << bucketShiftFor(_nodes_per_block), 0),
      m_bucketDivisor(UInt(m_buckets.size() - 1)),
      m_cache(std::size_t(_nodes_per_block) * _typical_neighbours),
      m_nodesPerBlock(_nodes_per_block)
{
    // The ring must be closed on itself before the first append, because insertBefore() follows
    // the sentinel's prev.
    m_freeList.makeSentinel();
    // Entry 0 has to exist before the first block is made: ids then start at 1, and 0 can mean no
    // node.
    m_tree.resize(1);
    m_treeNodes.resize(1, nullptr);
    m_firstBlock = newBlock();
    m_blocks = m_firstBlock;
    appendToFreeList(m_firstBlock);
    m_availableCount = m_nodesPerBlock;
}

cSearchNodePool::~cSearchNodePool()
{
    clear();
    delete m_firstBlock;
}

cSearchNodePool::sNodeBlock* cSearchNodePool::newBlock()
{
    sNodeBlock* block = new sNodeBlock;
    // Value-initialised: every node starts zero-filled.
    block->nodes = std::make_unique<sSearchNode[]>(m_nodesPerBlock);
    for (UInt i = 0; i < m_nodesPerBlock; ++i)
    {
        // The id is the index that the next push_back fills: with 100 nodes a block, the first
        // block gets 1 to 100 and the second 101 to 200.
        block->nodes[i].treeId = UInt(m_treeNodes.size());
        m_treeNodes.push_back(&block->nodes[i]);
    }
    // Growing may move the entries, so callers must hold ids, not references, across
    // allocateNode().
    m_tree.resize(m_treeNodes.size());
    return block;
}

void cSearchNodePool::appendToFreeList(sNodeBlock* _block)
{
    for (UInt i = 0; i < m_nodesPerBlock; ++i)
        m_freeList.insertBefore(&_block->nodes[i]);
}

sSearchNode* cSearchNodePool::allocateNode()
{
    if (m_freeList.next == &m_freeList)
    {
        sNodeBlock* block = newBlock();
        appendToFreeList(block);
        m_availableCount += m_nodesPerBlock;
        // New blocks go in front, which keeps the first block last in the chain; clear() relies on
        // that.
        block->next = m_blocks;
        m_blocks = block;
    }
    sSearchNode* node = m_freeList.next;
    node->unlink();
    ++m_allocatedCount;
    --m_availableCount;
    return node;
}

void cSearchNodePool::findOrCreateNodes(UInt _frame, const sNeighbour* _states, Int _count,
                                        sNodeStep* _out)
{
    constexpr Int kLanes = 8;
    for (Int first = 0; first < _count; first += kLanes)
    {
        const Int lanes = std::min(kLanes, _count - first);
        std::uint64_t keys[kLanes];
        UInt at[kLanes];
        for (Int i = 0; i < lanes; ++i)
        {
            keys[i] = _states[first + i].state.orderKey();
            at[i] = m_buckets[bucketIndex(_states[first + i].state)];
        }
        // Idle lanes rest on entry 0 and never move, so the walk below can run a fixed eight
        // lanes.
        for (Int i = lanes; i < kLanes; ++i)
        {
            keys[i] = 0;
            at[i] = 0;
        }
        // Every lane steps in each round without a jump: it stays on the
        // matching entry, and on entry 0 (no node), whose children are 0.
        // The rounds end when no lane moved.
        for (;;)
        {
            UInt moved = 0;
            for (Int i = 0; i < kLanes; ++i)
            {
                const sTreeEntry& entry = m_tree[at[i]];
                const UInt child = entry.child[std::size_t(keys[i] > entry.key)];
                const UInt next = entry.key == keys[i] ? at[i] : child;
                // The xor is 0 just when the lane stayed where it was.
                moved |= next ^ at[i];
                at[i] = next;
            }
            if (moved == 0)
                break;
        }
        sSearchNode* found[kLanes];
        for (Int i = 0; i < lanes; ++i)
            found[i] = m_treeNodes[at[i]];
        // A new state listed twice has a null in both places; the second findOrCreateNode() call
        // then finds the node that the first one made.
        for (Int i = 0; i < lanes; ++i)
        {
            sSearchNode* node = found[i];
            if (!node)
                node =
                    findOrCreateNode(_frame, _states[first + i].state, kNoCost, kNoCost, nullptr);
            else if (node->frame != _frame)
                node->init(_frame, node->state, kNoCost, kNoCost, nullptr);
            _out[first + i].node = node;
            _out[first + i].cost = _states[first + i].cost;
        }
    }
}

Int cSearchNodePool::storeNeighbours(const sNodeStep* _steps, Int _count)
{
    // All or nothing: with 796 of 800 entries used, four steps fit and five give -1.
    if (m_cacheSize + UInt(_count) > m_cache.size())
        return -1;
    const Int start = Int(m_cacheSize);
    std::copy(_steps, _steps + _count, m_cache.begin() + start);
    m_cacheSize += UInt(_count);
    return start;
}

void cSearchNodePool::loadNeighbours(Int _start, Int _count, sNodeStep* _out) const
{
    std::copy(m_cache.begin() + _start, m_cache.begin() + _start + _count, _out);
}

void cSearchNodePool::clear()
{
    while (m_blocks != m_firstBlock)
    {
        sNodeBlock* next = m_blocks->next;
        delete m_blocks;
        m_blocks = next;
    }
    m_firstBlock->next = nullptr;
    // The first block keeps the ids after entry 0.
    m_tree.resize(std::size_t(m_nodesPerBlock) + 1);
    // Ids of the freed blocks are dropped, so the next block made continues right after the first
    // block's ids. Old entries of the first block may stay, since each is overwritten when its
    // node is created again.
    m_treeNodes.resize(std::size_t(m_nodesPerBlock) + 1);
    if (m_allocatedCount > 0)
    {
        // The ring is reset rather than unlinked node by node, because its links may lead into
        // blocks just deleted.
        m_freeList.next = &m_freeList;
        m_freeList.prev = &m_freeList;
        std::fill(m_buckets.begin(), m_buckets.end(), 0u);
        appendToFreeList(m_firstBlock);
    }
    m_availableCount = m_nodesPerBlock;
    m_allocatedCount = 0;
    m_cacheSize = 0;
}

UInt cSearchNodePool::getBlockCount() const
{
    UInt count = 0;
    for (const sNodeBlock* block = m_blocks; block; block = block->next)
        ++count;
    return count;
}
