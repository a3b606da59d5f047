// The order panel over a layout of its own: the column of rows an order
// gives, the bottom picture under it, the ticks as of the last fade-in, and
// the fail effect's copies that end with their life.

#include <gtest/gtest.h>

#include <string>

#include <boost/make_shared.hpp>

#include "hud/order_panel.h"
#include "orders/order.h"
#include "support/test_paths.h"
#include "ui/pyro_effect.h"
#include "ui/view_registry.h"
#include "unit_base_world.h"

using namespace Engine;

namespace
{

// Fixture for a cOrderPanel built straight on the base world. A test makes an order with order(),
// gives it to the one panel that panel() creates on first use, and then reads the rows back. The
// fixture holds the raw panel pointer until TearDown hands it to discard.
class OrderPanel : public UnitBaseTest::UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        UnitBaseTest::UnitBaseWorld::beforeStart();
        world.writeData("UI/OrderPanel.xml", UnitBaseTest::readFileBytes(TestSupport::fixtures() +
                                                                         "/hud/order_panel.xml"));
        for (const char* name : {"UI/dialog.png", "UI/tick.png", "UI/coin.png"})
            world.writeData(name, UnitBaseTest::builtData(name));
    }
    // The panel goes first, then the order it may show, and the base world last, since both were
    // made on top of that world.
    void TearDown() override
    {
        if (m_panel)
            discard(m_panel, KORVANE_WHERE);
        m_panel = nullptr;
        m_order.reset();
        UnitBaseTest::UnitBaseWorld::TearDown();
    }
    // Repeated calls return the same panel, so a test that sets several orders also checks that
    // the rows of the previous one are gone.
    cOrderPanel& panel()
    {
        if (!m_panel)
            m_panel = new cOrderPanel(nullptr);
        return *m_panel;
    }
    // An order of _ingredients for the first item and _items items in all.
    cOrderPtr order(std::size_t _ingredients, std::size_t _items)
    {
        m_order = boost::make_shared<cOrder>(cGameUnitPtr());
        m_order->getItems().resize(_items);
        // Ingredients go into item 0, so _ingredients above zero needs _items of at least one;
        // order(0, 0) is the valid empty order.
        for (std::size_t i = 0; i < _ingredients; ++i)
            m_order->getItems()[0].ingredients.emplace_back(u"Milk", false);
        // The second item gets an ingredient that must not become a row: order(1, 3) gives four
        // rows, not five.
        if (_items > 1)
            m_order->getItems()[1].ingredients.emplace_back(u"Cream", false);
        return m_order;
    }
    // Hidden effects count too, because the registry is searched by type and not by visibility.
    static std::size_t liveEffects()
    {
        std::size_t count = 0;
        for (cView* view : UI::allViews())
            if (dynamic_cast<cPyroEffect*>(view))
                ++count;
        return count;
    }

    cOrderPanel* m_panel = nullptr;
    cOrderPtr m_order;
};

TEST_F(OrderPanel, RowsStandInAColumnWithTheBottomPictureUnderTheLast)
{
    const Vector2 D(100.0f, 100.0f), O(0.0f, 50.0f), I(10.0f, 40.0f);
    // Bottom: half a row (30) and half itself (20) below the last row.
    const Vector2 below(0.0f, 15.0f + 10.0f);
    struct Case
    {
        const char* name;
        std::size_t ingredients;
        std::size_t items;
        std::vector<Vector2> rows;
    };
    const Case cases[] = {
        {"a drink of two ingredients and a cake", 2, 2, {D, D + O, D + O + I, D + O * 2.0f + I}},
        {"a first item without ingredients", 0, 2, {D, D + O}},
        {"one item", 0, 1, {D}},
        {"three items: only the first's ingredients", 1, 3, {D, D + O, D + O * 2.0f, D + O * 3.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        panel().setOrder(order(c.ingredients, c.items));
        ASSERT_EQ(panel().getRows().size(), c.rows.size());
        for (std::size_t k = 0; k < c.rows.size(); ++k)
        {
            EXPECT_EQ(panel().getRows()[k]->getPosition(), c.rows[k]) << k;
            EXPECT_TRUE(panel().getRows()[k]->isVisible());
            EXPECT_FALSE(panel().getRows()[k]->getLockPicture()->isVisible())
                << "as its layout has it";
        }
        EXPECT_TRUE(panel().getRows()[0]->isProductRow());
        EXPECT_EQ(panel().getBottomPicture()->getPosition(), c.rows.back() + below);
    }
}

TEST_F(OrderPanel, TheSameOrderAgainRebuildsAndNoOrderOrNoItemsLeavesItEmpty)
{
    const cOrderPtr drink = order(1, 1);
    panel().setOrder(drink);
    // A copy of the pointers, since the panel's own list changes on the next setOrder. No step
    // runs before before[0] is read again below.
    const std::vector<cOrderPanel::cRow*> before = panel().getRows();
    panel().setOrder(drink);
    ASSERT_EQ(panel().getRows().size(), 2u);
    EXPECT_NE(panel().getRows()[0], before[0]);
    EXPECT_FALSE(before[0]->isVisible()) << "the old rows are discarded";

    panel().setOrder(order(0, 0));
    EXPECT_TRUE(panel().getRows().empty());
    panel().setOrder(cOrderPtr());
    EXPECT_TRUE(panel().getRows().empty());
    EXPECT_EQ(panel().getOrder(), nullptr);
}

TEST_F(OrderPanel, TicksFollowTheOrderAsOfTheLastFadeIn)
{
    const cOrderPtr drink = order(2, 2);
    panel().setOrder(drink);
    // The order changes after setOrder, so the ticks can only come from alphaShow. The rows are
    // item 0, its two ingredients and item 1, hence ticks on rows 0 and 2.
    drink->getItems()[0].done = true;
    drink->getItems()[0].ingredients[1].second = true;
    panel().alphaShow();
    const std::vector<cOrderPanel::cRow*>& rows = panel().getRows();
    const Bool expected[] = {true, false, true, false};
    for (std::size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(rows[k]->getTickPicture()->isVisible(), expected[k]) << k;
    drink->getItems()[1].done = true;
    EXPECT_FALSE(rows[3]->getTickPicture()->isVisible()) << "not until the next fade-in";
}

TEST_F(OrderPanel, FailEffectCopiesEndWithTheirLife)
{
    panel().startFailOrderEffect();
    const std::size_t alone = liveEffects();
    EXPECT_EQ(alone, 1u) << "an empty panel: the hidden template only";
    panel().setOrder(order(1, 2));
    panel().startFailOrderEffect();
    // Three rows, the drink, its milk and the second item, add one copy each to the template, four
    // effects in all.
    EXPECT_EQ(liveEffects(), alone + 3);
    EXPECT_FALSE(panel().getFailPyro()->isVisible());
    // Enough steps for the copies to run out, which leaves the template alone.
    for (Int i = 0; i < 100; ++i)
        step();
    EXPECT_EQ(liveEffects(), alone);
}

}  // namespace
