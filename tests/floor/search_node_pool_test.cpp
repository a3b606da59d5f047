// The pool's batch lookup walks the bucket trees of several states side by
// side; it must give exactly what one findOrCreateNode after the other gives,
// down to which free node each new state takes and where it hangs in its
// tree, or paths would change once a search allocates again.

#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "floor/search_node_pool.h"

using namespace Engine;

namespace
{

struct sPoolView
{
    std::vector<StateDescr> states;
    std::vector<UInt> frames;
    std::vector<Float> costs;
};

// Every node's state, frame and cost, newest block first and in index order:
// equal views mean the same nodes were taken in the same order.
sPoolView view(const cSearchNodePool& _pool)
{
    sPoolView out;
    _pool.forEachNode(
        [&](const sSearchNode& _node)
        {
            out.states.push_back(_node.state);
            out.frames.push_back(_node.frame);
            out.costs.push_back(_node.costFromStart);
        });
    return out;
}

}  // namespace

TEST(SearchNodePool, BatchLookupEqualsOneLookupAfterTheOther)
{
    // Rows: the span of the drawn states (a small one repeats states within
    // a batch and finds old nodes; a wide one grows new blocks) and the batch
    // sizes (eight is a grid cell's, twenty goes over the side-by-side walk).
    const struct
    {
        const char* what;
        Int span;
        Int maxBatch;
    } cases[] = {
        {"few states, repeats in a batch", 6, 8},
        {"a café floor's span", 50, 8},
        {"more than a block, long batches", 90, 20},
        {"negative and far states", 2000, 8},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        Engine::srand(17);
        cSearchNodePool batch(250, 6);
        cSearchNodePool single(250, 6);
        UInt frame = 1;
        for (Int round = 0; round < 400; ++round)
        {
            if (round % 37 == 36)
            {
                batch.clear();
                single.clear();
            }
            if (round % 5 == 0)
                ++frame;
            const Int count = Engine::rand() % (row.maxBatch + 1);
            std::vector<sNeighbour> states(static_cast<std::size_t>(count));
            for (sNeighbour& state : states)
            {
                state.state = StateDescr{Engine::rand() % row.span - row.span / 4,
                                         Engine::rand() % row.span - row.span / 4};
                state.cost = Float(Engine::rand() % 3);
            }
            std::vector<sNodeStep> steps(static_cast<std::size_t>(count));
            batch.findOrCreateNodes(frame, states.data(), count, steps.data());
            for (Int i = 0; i < count; ++i)
            {
                sSearchNode* node = single.findOrCreateNode(frame, states[std::size_t(i)].state,
                                                            kNoCost, kNoCost, nullptr);
                const sNodeStep& step = steps[std::size_t(i)];
                ASSERT_EQ(step.node->state, node->state);
                ASSERT_EQ(step.cost, states[std::size_t(i)].cost);
                ASSERT_EQ(step.node->costFromStart, node->costFromStart);
                // A search writes its costs; the next lookup in this frame
                // must keep them, one in a later frame must clear them.
                step.node->costFromStart = Float(round);
                node->costFromStart = Float(round);
            }
            ASSERT_EQ(batch.getAllocatedCount(), single.getAllocatedCount());
            ASSERT_EQ(batch.getBlockCount(), single.getBlockCount());
        }
        const sPoolView a = view(batch);
        const sPoolView b = view(single);
        EXPECT_EQ(a.states, b.states);
        EXPECT_EQ(a.frames, b.frames);
        EXPECT_EQ(a.costs, b.costs);
    }
}

TEST(SearchNodePool, TheDirectTableFindsTheNodesTheTreesFind)
{
    // Rows: the table's range against the drawn states (-10 to 69 on each
    // axis), and the round after which it is set, when nodes already exist;
    // some rows set a second range later, when nodes found through the table
    // must be found through the trees again or the other way round.
    const struct
    {
        const char* what;
        Int width;
        Int height;
        Int setAt;
        Int laterWidth;
        Int laterHeight;
        Int laterAt;
    } cases[] = {
        {"a range inside the states, set first", 50, 37, 0, 0, 0, -1},
        {"a range inside the states, set with nodes made", 50, 37, 150, 0, 0, -1},
        {"a range wider than the states", 200, 90, 60, 0, 0, -1},
        {"an empty range", 0, 0, 0, 0, 0, -1},
        {"a range narrowed with nodes made", 50, 37, 0, 20, 12, 130},
        {"a range widened with nodes made", 10, 30, 20, 60, 45, 140},
        {"a range dropped with nodes made", 50, 37, 0, 0, 0, 120},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        Engine::srand(29);
        cSearchNodePool direct(250, 6);
        cSearchNodePool trees(250, 6);
        UInt frame = 1;
        for (Int round = 0; round < 400; ++round)
        {
            if (round == row.setAt)
                direct.setDirectRange(row.width, row.height);
            if (round == row.laterAt)
                direct.setDirectRange(row.laterWidth, row.laterHeight);
            if (round % 97 == 96)
            {
                direct.clear();
                trees.clear();
            }
            if (round % 5 == 0)
                ++frame;
            for (Int i = 0; i < 8; ++i)
            {
                const StateDescr state{Engine::rand() % 80 - 10, Engine::rand() % 80 - 10};
                sSearchNode* a = direct.findOrCreateNode(frame, state, 1.0f, 2.0f, nullptr);
                sSearchNode* b = trees.findOrCreateNode(frame, state, 1.0f, 2.0f, nullptr);
                ASSERT_EQ(a->state, state);
                ASSERT_EQ(b->state, state);
                ASSERT_EQ(a->treeId, b->treeId);
                a->costFromStart = Float(round);
                b->costFromStart = Float(round);
            }
        }
        const sPoolView a = view(direct);
        const sPoolView b = view(trees);
        EXPECT_EQ(a.states, b.states);
        EXPECT_EQ(a.frames, b.frames);
        EXPECT_EQ(a.costs, b.costs);
    }
}

TEST(SearchNodePool, AStateUnseenForManyClearsGetsANewNode)
{
    // The direct table is not wiped on clear(): an entry written before must
    // never name a node again, however many clears later the state is next
    // looked up (its node by then is unused or another state's).
    for (Int clears : {1, 2, 254, 255, 256, 257, 510, 511, 600})
    {
        SCOPED_TRACE(clears);
        cSearchNodePool pool(250, 6);
        pool.setDirectRange(10, 10);
        const StateDescr watched{3, 4};
        pool.findOrCreateNode(1, watched, 1.0f, 1.0f, nullptr);
        for (Int i = 0; i < clears; ++i)
        {
            pool.clear();
            // Other states take the first nodes in between.
            pool.findOrCreateNode(1, StateDescr{i % 10, 7}, 1.0f, 1.0f, nullptr);
        }
        const UInt before = pool.getAllocatedCount();
        sSearchNode* node = pool.findOrCreateNode(5, watched, 2.0f, 3.0f, nullptr);
        EXPECT_EQ(pool.getAllocatedCount(), before + 1);
        EXPECT_EQ(node->state, watched);
        EXPECT_EQ(node->frame, 5u);
        EXPECT_EQ(node->costFromStart, 2.0f);
    }
}
