// The bubbles over clients as a player sees them, drawn on the OpenGL backend
// in a window of a virtual X server of its own (Xvfb with Mesa's software
// rasteriser) and compared with golden images in tests/fixtures/clients/
// golden: a drink and a cake with their names over a seated client, the same
// left-aligned near the screen's right edge, an order of the longest names
// of the game's drinks and desserts, the longest drink names wanted and
// handed, the partly-right product with a row of three ingredients, and a
// star visitor's mood indicator at level 2 with a waitress at work beside
// another client's waiting icon at half. The level, the layout and the
// pictures are the ones the build makes from data/, but for an empty
// UnknownRecipe, so that the ingredient row shows.
//
// When the bubbles' art or layout changes, the images change with them:
// delete the golden images, run the test once (it writes the frames and
// fails), look at the new images and commit them.

#include <string>
#include <vector>

#include "../ui/golden_image.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "clients/mood.h"
#include "clients/order_bubble.h"
#include "level/game.h"
#include "level_demo_gl_world.h"
#include "orders/order.h"
#include "staff/staff_unit.h"
#include "units/product_unit.h"
#include "units/view_state.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class BubblesGl : public LevelDemoGlWorld
{
protected:
    void beforeStart() override
    {
        LevelDemoGlWorld::beforeStart();
        std::string layout = UnitBaseTest::sourceData("UI/Bubble.xml");
        const std::string unknown = "UnknownRecipe=\"IDS_BUBBLE_UNKNOWN_RECIPE\"";
        const std::size_t at = layout.find(unknown);
        ASSERT_NE(at, std::string::npos);
        layout.replace(at, unknown.size(), "UnknownRecipe=\"\"");
        world.writeData("UI/Bubble.xml", layout);
    }
    void SetUp() override
    {
        LevelDemoGlWorld::SetUp();
        cProfile::setIntProperty(u"T_DayNumber", 1);
    }
    void TearDown() override
    {
        for (const cGameUnitPtr& unit : m_units)
            unit->terminate();
        m_units.clear();
        m_orders.clear();
        LevelDemoGlWorld::TearDown();
    }

    // A client of the game's type, seated facing the viewer at _position.
    cClientUnitPtr seatedClient(const char16_t* _id, Vector2 _position)
    {
        const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(make(_id, u"student"));
        EXPECT_TRUE(client);
        client->setHelloSaidFlag(true);
        client->setState(US_IDLE);
        client->setDstPosition(_position);
        client->setHotSpotCondition(HSC_Table);
        if (cViewState* state = client->getCurrentViewState())
            state->setYaw(0.5f);
        client->cView::disable();
        m_units.push_back(client);
        return client;
    }
    cProductUnitPtr product(const char16_t* _type, Int _level, std::vector<WString> _ingredients = {})
    {
        cProductUnitPtr made = cOrder::createOrderComponent(
            u"bubble_gl_" + toWString(Int(m_units.size())), _type, _level);
        EXPECT_TRUE(made);
        made->setIngredients(_ingredients);
        m_units.push_back(made);
        return made;
    }
    cOrderPtr drinkAndCake(const cClientUnitPtr& _client)
    {
        cOrderPtr order(new cOrder(_client));
        order->addOrderItem(product(u"Tea", 0));
        order->addOrderItem(product(u"Cake", 0));
        _client->setClientOrder(order);
        m_orders.push_back(order);
        return order;
    }

    cClientUnitType& studentType()
    {
        return dynamic_cast<cClientUnitType&>(*m_config->getUnitType(typeId(u"student")));
    }

    // A logic step first, so that what the test set up has been shown.
    std::vector<DWORD> drawFrame()
    {
        step();
        return LevelDemoGlWorld::drawFrame();
    }

    std::vector<cGameUnitPtr> m_units;
    std::vector<cOrderPtr> m_orders;
};

TEST_F(BubblesGl, TheBubblesMatchTheirGoldenImages)
{
    cGame& game = build();
    game.setFadeInOnStart(true);
    game.alphaShow();

    // A drink and a cake with their names, then the same near the right edge.
    struct sOrderRow
    {
        const char* golden;
        Vector2 at;
        GraphicsTest::sRegion crop;
    };
    const sOrderRow orders[] = {
        {"bubble_order", Vector2(300.0f, 380.0f), {150, 200, 220, 180}},
        {"bubble_order_left", Vector2(700.0f, 380.0f), {450, 200, 240, 180}},
    };
    for (const sOrderRow& row : orders)
    {
        SCOPED_TRACE(row.golden);
        const cClientUnitPtr client = seatedClient(u"bubble_client", row.at);
        drinkAndCake(client);
        cBubbleAggregator& bubbles = *client->getBubbleAggregator();
        bubbles.showOrder(client, false, Int(row.at.x), false);
        ASSERT_TRUE(bubbles.isOrderShown());
        GraphicsTest::compareWithGolden(drawFrame(), kWidth, row.golden, row.crop);
        bubbles.hide(true, false, true);
        client->terminate();
    }

    // The longest names of the game's drinks and desserts: each on two lines
    // right of its icon, inside the bubble.
    {
        const cClientUnitPtr client = seatedClient(u"bubble_long", Vector2(300.0f, 380.0f));
        cOrderPtr order(new cOrder(client));
        order->addOrderItem(product(u"CoffeeEspresso", 2));
        order->addOrderItem(product(u"Chocolate", 1));
        order->addOrderItem(product(u"Icecream", 0));
        client->setClientOrder(order);
        m_orders.push_back(order);
        cBubbleAggregator& bubbles = *client->getBubbleAggregator();
        bubbles.showOrder(client, false, 300, false);
        ASSERT_TRUE(bubbles.isOrderShown());
        GraphicsTest::compareWithGolden(drawFrame(), kWidth, "bubble_order_long",
                                        {150, 160, 220, 240});
        bubbles.hide(true, false, true);
        client->terminate();
    }
    // The longest drink names as the wanted and the handed drink.
    {
        const cClientUnitPtr client = seatedClient(u"bubble_wrong_long", Vector2(300.0f, 380.0f));
        cBubbleAggregator& bubbles = *client->getBubbleAggregator();
        cOrder::sOrderItem wanted;
        wanted.product = product(u"CoffeeLatte", 2);
        bubbles.showPartiallyAcceptedOrderItem(product(u"CoffeeCapuccino", 1), client, wanted,
                                               0.5f);
        GraphicsTest::compareWithGolden(drawFrame(), kWidth, "bubble_partly_long",
                                        {120, 170, 240, 180});
        bubbles.hide(true, false, true);
        client->terminate();
    }

    // A latte handed with its ingredients in an order no recipe has.
    {
        const cClientUnitPtr client = seatedClient(u"bubble_wrong", Vector2(300.0f, 380.0f));
        cBubbleAggregator& bubbles = *client->getBubbleAggregator();
        cOrder::sOrderItem wanted;
        wanted.product = product(u"CoffeeLatte", 1);
        bubbles.showPartiallyAcceptedOrderItem(
            product(u"CoffeeLatte", 0, {u"VanillaSyrup", u"Milk", u"Cream"}), client, wanted, 0.5f);
        GraphicsTest::compareWithGolden(drawFrame(), kWidth, "bubble_partly_right",
                                        {120, 170, 240, 180});
        bubbles.hide(true, false, true);
        client->terminate();
    }

    // A star visitor at mood level 2, half into it, served by a waitress,
    // beside a courier's client whose waiting icon is half run down.
    {
        studentType().setRank(3);
        const cClientUnitPtr star = seatedClient(u"bubble_star", Vector2(300.0f, 380.0f));
        const cStaffUnitPtr waitress =
            boost::dynamic_pointer_cast<cStaffUnit>(make(u"WaiterWoman", u"WaiterWoman"));
        ASSERT_TRUE(waitress);
        m_units.push_back(waitress);
        star->acceptProcessing(waitress);
        cBubbleAggregator& bubbles = *star->getBubbleAggregator();
        bubbles.createMood(star);
        star->getMood().setMood(2);
        star->getMood().start();
        star->getMood().process(0.0f);
        bubbles.setSpeaker(star);
        bubbles.updateMood(false);
        ASSERT_TRUE(bubbles.isMoodShown());

        const cClientUnitPtr waiting = seatedClient(u"bubble_waiting", Vector2(420.0f, 380.0f));
        waiting->setHotSpotCondition(HSC_NoCondition);
        waiting->getBubbleAggregator()->showWaitOrderIcon(waiting, 10.0f);
        waiting->getBubbleAggregator()->updateWaitOrderIcon(waiting, 5.0f);
        GraphicsTest::compareWithGolden(drawFrame(), kWidth, "bubble_mood_and_wait",
                                        {240, 200, 260, 200});
        star->returnProcessing(false);
        studentType().setRank(0);
    }
}

}  // namespace
