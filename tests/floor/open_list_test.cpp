// The open list's order: the solver's choice among equally short paths rests
// on it, so each row is an order that a change of a comparison would break.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/random.h"
#include "floor/search_node.h"

using namespace Engine;

namespace
{

struct sListStep
{
    // 'p' pushes node `name` with `total`; 'u' lowers it to `total` and updates.
    char op;
    char name;
    Float total;
};

std::string popOrder(const std::vector<sListStep>& _steps)
{
    std::vector<sSearchNode> nodes(26);
    cOpenList list;
    for (const sListStep& step : _steps)
    {
        sSearchNode& node = nodes[std::size_t(step.name - 'A')];
        if (step.op == 'p')
        {
            node.wipe();
            node.init(1, StateDescr{step.name, 0}, step.total, 0.0f, nullptr);
            list.push(&node);
        }
        else
        {
            node.costFromStart = step.total;
            node.computeTotal();
            list.update(&node);
        }
    }
    std::string order;
    while (!list.isEmpty())
    {
        sSearchNode* node = list.pop();
        EXPECT_FALSE(node->inOpen);
        order += char(node->state.x);
    }
    return order;
}

}  // namespace

TEST(OpenList, PopsByTotalWithTheRulesOfTheLoweredNode)
{
    const struct
    {
        const char* what;
        std::vector<sListStep> steps;
        const char* order;
    } cases[] = {
        {"equal totals pop in push order",
         {{'p', 'A', 2}, {'p', 'B', 1}, {'p', 'C', 2}, {'p', 'D', 1}, {'p', 'E', 3}},
         "BDACE"},
        {"a lowered node behind a greater total goes to the very front, ahead of smaller ones",
         {{'p', 'A', 1}, {'p', 'B', 2}, {'p', 'C', 3}, {'p', 'D', 5}, {'u', 'D', 2}},
         "DABC"},
        {"a lowered node smaller than all goes to the very front",
         {{'p', 'A', 2}, {'p', 'B', 3}, {'p', 'C', 5}, {'u', 'C', 1}},
         "CAB"},
        {"a lowered node goes before its equals",
         {{'p', 'A', 1},
          {'p', 'B', 2},
          {'p', 'C', 2},
          {'p', 'X', 9},
          {'p', 'Y', 10},
          {'u', 'Y', 5},
          {'u', 'Y', 2}},
         "AYBCX"},
        {"a front node lowered again below its successor stays in front",
         {{'p', 'A', 1}, {'p', 'B', 3}, {'p', 'C', 5}, {'u', 'C', 2}, {'u', 'C', 0.5f}},
         "CAB"},
        {"a front node lowered behind a front node of greater total goes to the very front",
         {{'p', 'A', 1},
          {'p', 'B', 3},
          {'p', 'C', 5},
          {'p', 'D', 6},
          {'u', 'C', 2},
          {'u', 'D', 1.75f},
          {'u', 'C', 1.5f}},
         "CDAB"},
        {"a node lowered to its predecessor's total stays behind it",
         {{'p', 'A', 1}, {'p', 'B', 2}, {'p', 'C', 3}, {'u', 'C', 2}},
         "ABC"},
        {"a node lowered but still above its predecessor stays",
         {{'p', 'A', 1}, {'p', 'B', 3}, {'p', 'C', 4}, {'u', 'C', 3.5f}},
         "ABC"},
        {"the first node lowered stays first", {{'p', 'A', 2}, {'p', 'B', 3}, {'u', 'A', 1}}, "AB"},
        {"a push stops before the first greater total, even at the front",
         {{'p', 'A', 1}, {'p', 'B', 3}, {'p', 'C', 5}, {'u', 'C', 2}, {'p', 'D', 1.5f}},
         "DCAB"},
        {"a push passes a front node of an equal or smaller total",
         {{'p', 'A', 1}, {'p', 'B', 3}, {'p', 'C', 5}, {'u', 'C', 2}, {'p', 'E', 2}},
         "CAEB"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(popOrder(c.steps), c.order);
    }
}

TEST(OpenList, ATotalAtTheLargestCostStillGoesIn)
{
    sSearchNode a;
    sSearchNode b;
    a.wipe();
    b.wipe();
    a.init(1, StateDescr{1, 0}, kNoCost, 0.0f, nullptr);
    b.init(1, StateDescr{2, 0}, 1.0f, 0.0f, nullptr);
    cOpenList list;
    list.push(&a);
    list.push(&b);
    EXPECT_EQ(list.pop(), &b);
    EXPECT_EQ(list.pop(), &a);
    EXPECT_TRUE(list.isEmpty());
}

namespace
{

// The rules of the open list on a plain vector, front first: a push goes
// before the first node of a greater total met from the front; a lowered node
// behind a greater total goes to the very front; otherwise, with a smaller
// total behind it, it goes before the first node from there on of an equal or
// greater total; otherwise it stays.
struct sModelList
{
    std::vector<std::pair<Int, Float>> nodes;

    void push(Int _name, Float _total)
    {
        std::size_t at = 0;
        while (at < nodes.size() && nodes[at].second <= _total)
            ++at;
        nodes.insert(nodes.begin() + std::ptrdiff_t(at), {_name, _total});
    }
    void update(Int _name, Float _total)
    {
        std::size_t at = 0;
        while (nodes[at].first != _name)
            ++at;
        nodes[at].second = _total;
        if (at > 0 && nodes[at - 1].second > _total)
        {
            nodes.erase(nodes.begin() + std::ptrdiff_t(at));
            nodes.insert(nodes.begin(), {_name, _total});
        }
        else if (at + 1 < nodes.size() && nodes[at + 1].second < _total)
        {
            nodes.erase(nodes.begin() + std::ptrdiff_t(at));
            std::size_t to = at;
            while (to < nodes.size() && nodes[to].second < _total)
                ++to;
            nodes.insert(nodes.begin() + std::ptrdiff_t(to), {_name, _total});
        }
    }
};

}  // namespace

TEST(OpenList, LongRandomRunsKeepTheRulesOverEveryRangeOfTotals)
{
    // Rows: how the totals are drawn. Close totals share the list's bands of
    // one eighth; wide ones spread over them and past the last (from 128);
    // coarse ones give many equal totals.
    const struct
    {
        const char* what;
        Int steps;
        Float scale;
    } cases[] = {
        {"close totals, many in one band", 16, 1.0f / 64.0f},
        {"totals of a café floor", 800, 1.0f / 8.0f},
        {"coarse totals, many equal", 60, 1.0f},
        {"totals past the last band", 4000, 1.0f / 4.0f},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        Engine::srand(23);
        std::vector<sSearchNode> nodes(300);
        cOpenList list;
        for (Int round = 0; round < 3; ++round)
        {
            // A new search starts on a list that still held nodes.
            list.clear();
            sModelList model;
            for (sSearchNode& node : nodes)
                node.inOpen = false;
            for (Int op = 0; op < 3000; ++op)
            {
                const Int name = Engine::rand() % Int(nodes.size());
                sSearchNode& node = nodes[std::size_t(name)];
                const Int kind = Engine::rand() % 8;
                if (kind == 0 && !list.isEmpty())
                {
                    Float smallest = kNoCost;
                    for (const auto& entry : model.nodes)
                        smallest = std::min(smallest, entry.second);
                    ASSERT_EQ(list.smallestTotal(), smallest);
                    sSearchNode* popped = list.pop();
                    ASSERT_EQ(popped->state.x, model.nodes.front().first);
                    model.nodes.erase(model.nodes.begin());
                }
                else if (!node.inOpen)
                {
                    const Float total = Float(Engine::rand() % row.steps) * row.scale;
                    node.wipe();
                    node.init(1, StateDescr{name, 0}, total, 0.0f, nullptr);
                    list.push(&node);
                    model.push(name, total);
                }
                else if (node.costFromStart > 0.0f)
                {
                    const Float total =
                        Float(Engine::rand() % Int(node.costFromStart / row.scale)) * row.scale;
                    node.costFromStart = total;
                    node.computeTotal();
                    list.update(&node);
                    model.update(name, total);
                }
            }
            for (const auto& [name, total] : model.nodes)
            {
                ASSERT_FALSE(list.isEmpty());
                sSearchNode* popped = list.pop();
                ASSERT_EQ(popped->state.x, name);
                ASSERT_EQ(popped->totalCost, total);
            }
            EXPECT_TRUE(list.isEmpty());
        }
    }
}
