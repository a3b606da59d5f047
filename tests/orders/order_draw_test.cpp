// A client type's order templates: which "Shop" child of "Orders" is read,
// what a missing one leaves, and the draw of a template index by weight with
// the engine's seeded generator.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/engine_string.h"
#include "base/random.h"
#include "clients/client_unit_type.h"
#include "files/xml.h"

using namespace Engine;

namespace
{

// A client entry as the client generator hands it over.
const char kClientEntry[] =
    "<Client Name=\"student\"><Orders>"
    "<Shop2><o w=\"4\"/><o w=\"6\"/></Shop2>"
    "<Shop3><o w=\"0\"/><o w=\"5\"/><o w=\"5\"/></Shop3>"
    "</Orders></Client>";

// Keeps the templates in list order, so comparing the result checks how many there are and which
// index each weight sits at.
std::vector<Int> weightsOf(const cClientUnitType& _type)
{
    std::vector<Int> weights;
    for (const cOrder::sOrderTemplate& order : _type.getOrderTemplates())
        weights.push_back(order.weight);
    return weights;
}

class OrderDraw : public ::testing::Test
{
protected:
    // sizeof counts the closing zero byte of the literal, so one is taken off to pass the text
    // length alone.
    OrderDraw() : m_entry(kClientEntry, int(sizeof(kClientEntry) - 1)) {}

    // Another client entry, from the text of its root element.
    static std::unique_ptr<cXML> entry(const std::string& _text)
    {
        return std::make_unique<cXML>(_text.c_str(), int(_text.size()));
    }

    cXML m_entry;
    cClientUnitType m_type;
};

TEST_F(OrderDraw, OnlyTheShopOfTheCafeLevelIsRead)
{
    m_type.loadOrders(&m_entry, 3);
    EXPECT_EQ(weightsOf(m_type), (std::vector<Int>{0, 5, 5}));
    EXPECT_EQ(m_type.getTotalWeight(), 10);
    // Both shops add up to 10 (0+5+5 and 4+6), so the total alone could not tell them apart; the
    // list of weights shows that the second load replaced the first instead of adding to it.
    m_type.loadOrders(&m_entry, 2);
    EXPECT_EQ(weightsOf(m_type), (std::vector<Int>{4, 6}));
    EXPECT_EQ(m_type.getTotalWeight(), 10);
}

TEST_F(OrderDraw, AMissingShopOrOrdersLeavesNoStaleTemplates)
{
    struct sRow
    {
        const char* what;
        std::string entry;
        Int shop_level;
    };
    const sRow rows[] = {
        {"no Shop4", kClientEntry, 4},
        {"no Orders", "<Client Name=\"student\"><Other/></Client>", 3},
        {"empty Shop3", "<Client><Orders><Shop3/></Orders></Client>", 3},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Reloading Shop3 gives every row three templates to lose. Without it, the later rows
        // would start from the empty list left by the row before and prove nothing.
        m_type.loadOrders(&m_entry, 3);
        ASSERT_EQ(m_type.getOrderTemplates().size(), 3u);
        auto other = entry(row.entry);
        m_type.loadOrders(other.get(), row.shop_level);
        EXPECT_TRUE(m_type.getOrderTemplates().empty());
        EXPECT_EQ(m_type.getTotalWeight(), 0);
        // An empty list still draws 0.
        EXPECT_EQ(m_type.getRandomOrderIndex(), 0);
    }
}

TEST_F(OrderDraw, AnEntryWithoutWeightKeepsTheWeightAtItsIndex)
{
    // Fills indexes 0 and 1 with weights 4 and 6, which the next load can inherit.
    m_type.loadOrders(&m_entry, 2);
    auto other = entry("<Client><Orders><Shop1><o/><o w=\"1\"/><o/></Shop1></Orders></Client>");
    m_type.loadOrders(other.get(), 1);
    // Index 0 has no w and keeps 4, index 1 goes from 6 to 1, and index 2 had no earlier weight
    // and gets 0. The total is 4+1+0 = 5.
    EXPECT_EQ(weightsOf(m_type), (std::vector<Int>{4, 1, 0}));
    EXPECT_EQ(m_type.getTotalWeight(), 5);
}

TEST_F(OrderDraw, EachTemplateIsDrawnAsOftenAsItsWeight)
{
    m_type.loadOrders(&m_entry, 3);
    // Weights 0, 5, 5: the weight-0 template is never drawn.
    for (Int r = 0; r < 10; ++r)
    {
        SCOPED_TRACE(r);
        // The weights cut 0 to 9 into ranges: index 0 covers no number, index 1 covers 0 to 4 and
        // index 2 covers 5 to 9.
        EXPECT_EQ(m_type.findOrderIndex(r), r < 5 ? 1 : 2);
    }
    m_type.loadOrders(&m_entry, 2);
    for (Int r = 0; r < 10; ++r)
    {
        SCOPED_TRACE(r);
        // With weights 4 and 6 the border moves: 0 to 3 give index 0, 4 to 9 give index 1.
        EXPECT_EQ(m_type.findOrderIndex(r), r < 4 ? 0 : 1);
    }
}

TEST_F(OrderDraw, ASeededGeneratorDrawsTheSameOrdersAgain)
{
    m_type.loadOrders(&m_entry, 3);
    auto draw = [this]
    {
        std::vector<Int> drawn;
        for (int i = 0; i < 200; ++i)
            drawn.push_back(m_type.getRandomOrderIndex());
        return drawn;
    };
    Engine::srand(1234);
    const std::vector<Int> first = draw();
    Engine::srand(1234);
    EXPECT_EQ(draw(), first);

    // The draws are the generator's numbers from 0 to 9 mapped by weight.
    Engine::srand(1234);
    // The replay stays in step only if getRandomOrderIndex takes exactly one number from the
    // generator per call; a second one would shift all later draws.
    for (Int index : first)
        EXPECT_EQ(index, m_type.findOrderIndex(randomInt(0, 10)));
    Int counts[3] = {0, 0, 0};
    for (Int index : first)
        ++counts[index];
    EXPECT_EQ(counts[0], 0);
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[2], 0);
}

TEST_F(OrderDraw, WithoutALevelTheOrdersAreNotLoaded)
{
    // Loads Shop2 first, so that the failed call below has templates it could damage.
    m_type.loadOrders(&m_entry, 2);
    try
    {
        m_type.loadOrders(&m_entry);
        FAIL() << "orders loaded without a level";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("There is no level to take the shop level of the orders from."),
                  String::npos)
            << _trail;
        EXPECT_NE(_trail.find("cClientUnitType::loadOrders( iXML* xml_doc )"), String::npos)
            << _trail;
    }
    // The throw comes before the list is touched: the Shop2 templates and their total are still
    // there.
    EXPECT_EQ(weightsOf(m_type), (std::vector<Int>{4, 6}));
    EXPECT_EQ(m_type.getTotalWeight(), 10);
}

}  // namespace
