#include "floor/search_node_pool.h"

#include <algorithm>
#include <memory>
#include <new>

using namespace Engine;

namespace
{

UInt bucketShiftFor(UInt _nodes_per_block)
{
    UInt shift = 3;
    while ((UInt(1) << shift) < _nodes_per_block)
        ++shift;
    return shift;
}

}  // namespace

cSearchNodePool::cSearchNodePool(UInt _nodes_per_block, UInt _typical_neighbours)
    : m_buckets(std::size_t(1) << bucketShiftFor(_nodes_per_block), 0),
      m_bucketDivisor(UInt(m_buckets.size() - 1)),
      m_cache(std::size_t(_nodes_per_block) * _typical_neighbours),
      m_nodesPerBlock(_nodes_per_block)
{
    m_tree.resize(1);
    newBlock();
    std::uninitialized_value_construct_n(m_newestNodes, m_nodesPerBlock);
}

cSearchNodePool::~cSearchNodePool()
{
    clear();
    ::operator delete(m_blocks[0].memory);
}

void cSearchNodePool::newBlock()
{
    // The nodes aligned by hand in one plain allocation: the allocator's
    // aligned path costs several times its plain one, and a reset before
    // each search makes a block every time.
    const std::size_t nodes_size = sizeof(sSearchNode) * m_nodesPerBlock;
    std::size_t space = nodes_size + alignof(sSearchNode) - 1;
    // Room for the block's entry first, so that nothing can fail once the
    // block is made.
    if (m_blocks.size() == m_blocks.capacity())
        m_blocks.reserve(m_blocks.size() * 2 + 1);
    void* memory = ::operator new(space);
    void* first = memory;
    m_blocks.push_back(sNodeBlock{memory, static_cast<sSearchNode*>(std::align(
                                              alignof(sSearchNode), nodes_size, first, space))});
    m_newestNodes = m_blocks.back().nodes;
    m_nextFree = 0;
}

sSearchNode* cSearchNodePool::findInTree(const StateDescr& _state) const
{
    const std::uint64_t key = _state.orderKey();
    std::size_t side = 0;
    for (UInt id = m_buckets[bucketIndex(_state)]; id != 0; id = m_tree[id].child[side])
    {
        const sTreeEntry& entry = m_tree[id];
        if (entry.key == key)
            return treeNode(id);
        // Left when the state is less.
        side = std::size_t(key > entry.key);
    }
    return nullptr;
}

sSearchNode* cSearchNodePool::createNode(std::size_t _entry, UInt _frame, const StateDescr& _state,
                                         Float _cost_from_start, Float _est_to_goal,
                                         sSearchNode* _parent)
{
    sSearchNode* node = allocateNode();
    node->start(_frame, _state, _cost_from_start, _est_to_goal, _parent);
    if (_entry != kNoDirectEntry)
        setDirectEntry(_entry, node);
    else
        hangInTree(node);
    return node;
}

void cSearchNodePool::hangInTree(sSearchNode* _node)
{
    const std::uint64_t key = _node->state.orderKey();
    const UInt bucket = bucketIndex(_node->state);
    UInt parent = 0;
    std::size_t side = 0;
    for (UInt id = m_buckets[bucket]; id != 0; id = m_tree[id].child[side])
    {
        parent = id;
        side = std::size_t(key > m_tree[id].key);
    }
    if (m_tree.size() <= _node->treeId)
        m_tree.resize(m_blocks.size() * m_nodesPerBlock + 1);
    m_tree[_node->treeId] = sTreeEntry{key, {0, 0}};
    // A leaf at the place the walk reached.
    (parent != 0 ? m_tree[parent].child[side] : m_buckets[bucket]) = _node->treeId;
    ++m_treeCount;
}

void cSearchNodePool::findOrCreateNodes(UInt _frame, const sNeighbour* _states, Int _count,
                                        sNodeStep* _out)
{
    for (Int i = 0; i < _count; ++i)
    {
        _out[i].node = findOrCreateNode(_frame, _states[i].state, kNoCost, kNoCost, nullptr);
        _out[i].cost = _states[i].cost;
    }
}

void cSearchNodePool::setDirectRange(Int _width, Int _height)
{
    m_directWidth = UInt(std::max(_width, 0));
    m_directHeight = UInt(std::max(_height, 0));
    m_direct.assign(std::size_t(m_directWidth) * m_directHeight, nullptr);
    m_directGenerations.assign(m_direct.size(), 0);
    m_directGeneration = 1;
    // The nodes in use enter the table or the trees anew, by the new range.
    std::fill(m_buckets.begin(), m_buckets.end(), 0u);
    m_treeCount = 0;
    for (UInt id = 1; id <= m_allocatedCount; ++id)
    {
        sSearchNode* node = treeNode(id);
        const std::size_t entry = directIndex(node->state);
        if (entry != kNoDirectEntry)
            setDirectEntry(entry, node);
        else
            hangInTree(node);
    }
}

Int cSearchNodePool::storeNeighbours(const sNodeStep* _steps, Int _count)
{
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
    // The direct table's entries are left as they are, to an older
    // generation; once in 255 clears their generations are wiped instead.
    if (++m_directGeneration == 0)
    {
        std::fill(m_directGenerations.begin(), m_directGenerations.end(), std::uint8_t(0));
        m_directGeneration = 1;
    }
    for (std::size_t b = 1; b < m_blocks.size(); ++b)
        ::operator delete(m_blocks[b].memory);
    m_blocks.resize(1);
    m_newestNodes = m_blocks[0].nodes;
    // The first block keeps the ids after entry 0.
    if (m_tree.size() > std::size_t(m_nodesPerBlock) + 1)
        m_tree.resize(std::size_t(m_nodesPerBlock) + 1);
    if (m_treeCount > 0)
        std::fill(m_buckets.begin(), m_buckets.end(), 0u);
    m_treeCount = 0;
    m_nextFree = 0;
    m_allocatedCount = 0;
    m_cacheSize = 0;
}
