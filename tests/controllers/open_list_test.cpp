// The open list's order: the solver's choice among equally short paths rests
// on it, so each row is an order that a change of a comparison would break.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/search_node.h"

using namespace Engine;

namespace
{

// One instruction of a small script that popOrder() plays on the list.
struct sListStep
{
    // 'p' pushes node `name` with `total`; 'u' lowers it to `total` and updates.
    char op;
    // Must be a capital letter from A to Z, as its distance from 'A' picks one of the 26 nodes.
    char name;
    Float total;
};

// Plays the steps in order, then empties the list and returns the node names as they come out, so
// a whole ordering can be compared as one string.
std::string popOrder(const std::vector<sListStep>& _steps)
{
    // The list is given pointers into this vector, so the vector gets its full size at once and
    // never grows while the list is in use.
    std::vector<sSearchNode> nodes(26);
    cOpenList list;
    for (const sListStep& step : _steps)
    {
        sSearchNode& node = nodes[std::size_t(step.name - 'A')];
        if (step.op == 'p')
        {
            node.wipe();
            // The letter travels as the state's x and is read back after the pop. With 0 as the
            // other cost, the total equals the number in the step.
            node.init(1, StateDescr{step.name, 0}, step.total, 0.0f, nullptr);
            list.push(&node);
        }
        else
        {
            node.costFromStart = step.total;
            // The list orders by the total, so it has to be computed from the new cost before
            // update() looks for the node's place.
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
    // What decides is the node directly in front of the lowered one. With A1 B2 C3 D5, lowering D
    // to 2 finds C3 greater, so D moves past C and also past its equal B, giving ADBC. With A1 B2
    // C3, lowering C to 2 finds B2 not greater, so C stays and the order is ABC.
    const struct
    {
        const char* what;
        std::vector<sListStep> steps;
        const char* order;
    } cases[] = {
        {"equal totals pop in push order",
         {{'p', 'A', 2}, {'p', 'B', 1}, {'p', 'C', 2}, {'p', 'D', 1}, {'p', 'E', 3}},
         "BDACE"},
        {"a lowered node behind a greater total goes before its equals",
         {{'p', 'A', 1}, {'p', 'B', 2}, {'p', 'C', 3}, {'p', 'D', 5}, {'u', 'D', 2}},
         "ADBC"},
        {"a lowered node behind a greater total goes to the very front when nothing is smaller",
         {{'p', 'A', 1}, {'p', 'B', 3}, {'p', 'C', 5}, {'u', 'C', 1}},
         "CAB"},
        {"a lowered node smaller than all goes to the very front",
         {{'p', 'A', 2}, {'p', 'B', 3}, {'p', 'C', 5}, {'u', 'C', 1}},
         "CAB"},
        {"from the very front it moves back behind smaller totals: the order holds",
         {{'p', 'A', 1}, {'p', 'B', 3}, {'p', 'C', 5}, {'u', 'C', 2}},
         "ACB"},
        {"a node lowered to its predecessor's total stays behind it",
         {{'p', 'A', 1}, {'p', 'B', 2}, {'p', 'C', 3}, {'u', 'C', 2}},
         "ABC"},
        {"a node lowered but still above its predecessor stays",
         {{'p', 'A', 1}, {'p', 'B', 3}, {'p', 'C', 4}, {'u', 'C', 3.5f}},
         "ABC"},
        {"the first node lowered stays first", {{'p', 'A', 2}, {'p', 'B', 3}, {'u', 'A', 1}}, "AB"},
        {"a push after an update goes behind the lowered node and its equals",
         {{'p', 'A', 1}, {'p', 'B', 2}, {'p', 'C', 3}, {'p', 'D', 5}, {'u', 'D', 2}, {'p', 'E', 2}},
         "ADBEC"},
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
    // A total equal to kNoCost is an ordinary entry and must not be taken for an absent one. It is
    // pushed first, so b coming out ahead shows that it is also ordered by its value.
    a.init(1, StateDescr{1, 0}, kNoCost, 0.0f, nullptr);
    b.init(1, StateDescr{2, 0}, 1.0f, 0.0f, nullptr);
    cOpenList list;
    list.push(&a);
    list.push(&b);
    EXPECT_EQ(list.pop(), &b);
    EXPECT_EQ(list.pop(), &a);
    EXPECT_TRUE(list.isEmpty());
}
