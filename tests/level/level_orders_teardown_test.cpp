// Orders in a running level torn down: on the demo level, clients with
// orders whose products are hidden units outside the level's map, order
// units in the level's list, one left as trash on a table. The order and its
// unit hold each other, so only the level's teardown of its units frees
// them; the world checks at its end that no unit is left alive, and the leak
// check of the test build that nothing leaks.

#include <gtest/gtest.h>

#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level_demo_world.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "units/static_kinds.h"
#include "units/units_config.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class LevelOrders : public LevelDemoWorld
{
protected:
    // The table's dirty-table job reads its values.
    void beforeStart() override
    {
        LevelDemoWorld::beforeStart();
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
    }
    // A client of the level with an order of the products and its order
    // unit, as composition makes them.
    cOrderPtr orderFor(cGame& _game, const char16_t* _client,
                       std::initializer_list<const char16_t*> _products)
    {
        cGameUnitPtr client = make(_client, u"student");
        _game.addUnitInUnitsList(client);
        cOrderPtr order(new cOrder(client));
        boost::dynamic_pointer_cast<cClientUnit>(client)->setClientOrder(order);
        for (const char16_t* type : _products)
        {
            cGameUnitPtr product =
                cGameUnit::createUnit(u"product", typeId(type), 0, Vector2(0.0f, 0.0f), -1);
            product->setState(US_HIDDEN);
            order->addOrderItem(boost::dynamic_pointer_cast<cProductUnit>(product));
        }
        order->createOrderUnit(WString(u"OrderUnit_") + _client);
        return order;
    }
};

TEST_F(LevelOrders, ALevelWithOrdersAndTrashIsTornDownWithoutAUnitLeft)
{
    cGame& game = build();
    const Int before = cGameUnit::getLiveUnitsCount();
    cOrderPtr waiting = orderFor(game, u"client_1", {u"CoffeeEspresso", u"Cake"});
    cOrderPtr left = orderFor(game, u"client_2", {u"CoffeeEspresso"});
    const cTableUnitPtr table =
        boost::dynamic_pointer_cast<cTableUnit>(game.getUnitById(u"Table1"));
    ASSERT_TRUE(table);
    left->getOrderUnit()->setOrderTrash(table, 0);
    EXPECT_EQ(left->getOrderUnit()->getHolder(), table);
    EXPECT_EQ(cGameUnit::getLiveUnitsCount(), before + 7);
    EXPECT_EQ(boost::dynamic_pointer_cast<cClientUnit>(game.getUnitById(u"client_1"))->getOrder(),
              waiting);
    waiting.reset();
    left.reset();

    // The world's teardown ends the level and checks that no unit is alive.
}

}  // namespace
