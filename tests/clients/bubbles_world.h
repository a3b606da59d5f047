#pragma once
// The world of the bubble suites: the service world's level and clients with
// the game's own UI/Bubble.xml, products and orders of the game's types made
// for a test, clients seated at a table facing one way, and frames that run
// the frame steps of the bubbles the logic step does not run.

#include <string>
#include <vector>

#include "client_service_world.h"
#include "orders/order.h"
#include "ui/view_registry.h"
#include "units/product_unit.h"
#include "units/view_state.h"

namespace ClientTest
{

using namespace Engine;


using cShowOrder = cBubbleAggregator::cShowOrder;

class Bubbles : public ServiceWorld
{
protected:
    // One logic step of 0.01 s; the views given get their frame step too
    // when the logic step did not run them (the units are made disabled).
    void frame(std::initializer_list<cView*> _views)
    {
        step();
        for (cView* view : _views)
            if (UI::processList().count(view) == 0)
                view->process();
    }
    void frames(Int _count, std::initializer_list<cView*> _views)
    {
        for (Int i = 0; i < _count; ++i)
            frame(_views);
    }
    cProductUnitPtr productOf(const char16_t* _type, Int _level,
                              const std::vector<WString>& _ingredients = {})
    {
        cProductUnitPtr made = cOrder::createOrderComponent(
            WString(u"bubble_product_") + toWString(Int(m_products.size())), _type, _level);
        EXPECT_TRUE(made);
        made->setIngredients(_ingredients);
        m_products.push_back(made);
        return made;
    }
    // A client's order of those types, each at level 0, the first _done of
    // them finished.
    cOrderPtr orderOf(const std::vector<const char16_t*>& _types, Int _done = 0)
    {
        cOrderPtr order = scratch();
        for (const char16_t* type : _types)
            order->addOrderItem(productOf(type, 0));
        for (Int i = 0; i < _done; ++i)
        {
            order->getItems()[std::size_t(i)].done = true;
            order->getItems()[std::size_t(i)].ingredientsDone = true;
        }
        return order;
    }
    // A client seated at a table, turned by _yaw, at _position.
    cClientUnitPtr seated(Vector2 _position, Float _yaw)
    {
        const cClientUnitPtr client = guest();
        client->setPosition(_position);
        client->setHotSpotCondition(HSC_Table);
        client->setState(US_IDLE);
        // Its frame steps are the test's own.
        client->cView::disable();
        cViewState* state = client->getCurrentViewState();
        EXPECT_TRUE(state);
        if (state)
            state->setYaw(_yaw);
        return client;
    }
    void TearDown() override
    {
        m_products.clear();
        ServiceWorld::TearDown();
    }
    std::vector<cProductUnitPtr> m_products;
};

}  // namespace ClientTest
