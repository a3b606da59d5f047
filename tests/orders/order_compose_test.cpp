// What a client orders: the forced tutorial orders of the café's first day,
// an ordinary order from a template of the client type with the day's
// dessert choice, the ids of the products and of the order unit, the draw
// that avoids repeating the last drink, and the orders that cannot be
// composed.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/random.h"
#include "order_world.h"

using namespace OrderTest;

namespace
{

// Each test gives a client XML order templates and dessert weights, composes an order, and
// compares its items with a list of ids, types and levels. The tests share the static state of
// cOrder, its counter and last drink type, and the global tutorial client, so a test sets or
// resets these where its outcome depends on them. The counter goes into the ids: in "Tea_12_7" the
// 7 is the value the order took. Café level and day have to be set before composing, since they
// decide whether the tutorial order type or the templates apply.
class OrderCompose : public OrderWorld
{
protected:
    // The id, type and level of each item's product.
    struct sWanted
    {
        const char16_t* id;
        const char16_t* type;
        Int level;
    };
    // Compares the order item by item, in order. The ASSERT lines leave only this helper, so a
    // caller goes on after a failure here and may still touch the order.
    void expectItems(const cOrderPtr& _order, std::initializer_list<sWanted> _wanted)
    {
        ASSERT_TRUE(_order);
        const cOrder::ITEMS& items = _order->getItems();
        ASSERT_EQ(items.size(), _wanted.size());
        // An initializer_list has no index, so i walks the items alongside it and also names the
        // failing item in the trace. The size check above keeps it in range.
        std::size_t i = 0;
        for (const sWanted& wanted : _wanted)
        {
            SCOPED_TRACE(i);
            const cProductUnitPtr& product = items[i].product;
            ASSERT_TRUE(product);
            EXPECT_EQ(toUTF8(product->getName()), toUTF8(wanted.id));
            EXPECT_EQ(toUTF8(typeName(items[i])), toUTF8(wanted.type));
            // A wanted level of -1 means the level is drawn at random and isn't compared; levels
            // count from 0.
            if (wanted.level >= 0)
            {
                EXPECT_EQ(product->getUpgradeLevel(), wanted.level);
            }
            // Hidden, out of the floor's units and outside the view tree.
            EXPECT_EQ(product->getState(), US_HIDDEN);
            EXPECT_FALSE(game().getUnitById(product->getName()));
            EXPECT_EQ(product->getParent(), nullptr);
            ++i;
        }
        EXPECT_EQ(_order->getNextItemIndex(), 0);
    }
    // Gives an empty string for an order without a unit, so that case shows as a failed comparison
    // and not as a null access.
    static std::string orderUnitName(const cOrderPtr& _order)
    {
        return _order->getOrderUnit() ? toUTF8(_order->getOrderUnit()->getName()) : "";
    }
};

// Both clients have a Tea template at café level 0, yet neither order contains tea: the second
// argument of client(), 0 or 1, picks the fixed order instead.
TEST_F(OrderCompose, TheFirstDaysTutorialClientsGetTheirFixedOrders)
{
    auto first = client(clientEntry(0, R"(<o dt="Tea" w="5" dl="1"/>)"), 0);
    cOrderPtr order = compose();
    expectItems(order, {{u"tut_espresso", u"CoffeeEspresso", 0}, {u"tut_cake", u"Cake", 3}});
    EXPECT_EQ(toUTF8(cOrder::s_lastDrinkType), "CoffeeEspresso");
    EXPECT_EQ(orderUnitName(order), "OrderUnit_12_7");
    EXPECT_EQ(cOrder::s_cupCounter, 7) << "a tutorial order takes one counter value";
    EXPECT_EQ(g_tutorialOrderClient.lock(), m_client);
    EXPECT_EQ(first->getOrder(), order);

    // The ice-cream client is not the tutorial order client.
    g_tutorialOrderClient.reset();
    // Set back so that the second order takes the value 7 again and its unit gets the same name as
    // the first one's. The weak pointer was reset for a similar reason: if it is still empty
    // afterwards, this order didn't set it.
    cOrder::s_cupCounter = 6;
    auto second = client(clientEntry(0, R"(<o dt="Tea" w="5" dl="1"/>)"), 1);
    order = compose();
    expectItems(order, {{u"tut_icecream", u"Icecream", 0}});
    EXPECT_EQ(toUTF8(cOrder::s_lastDrinkType), "Nothing");
    EXPECT_EQ(orderUnitName(order), "OrderUnit_12_7");
    EXPECT_FALSE(g_tutorialOrderClient.lock());
    EXPECT_EQ(second->getOrder(), order);
}

// The ids show the counter at work: the first tea order takes 7 for its product and 8 for its
// unit, so the next tea is "Tea_12_9". The same client composes three times, and only the
// machine's state changes in between.
TEST_F(OrderCompose, AfterTheFirstDayTheBoughtSyrupMachineBringsTheCaramelEspresso)
{
    game().setDay(0, 1);
    client(clientEntry(0, R"(<o dt="Tea" w="5" dl="1"/>)"), 0);
    setDesserts(1, 0, 0, 0);
    // Without the syrup machine an ordinary order; with one that stands on
    // the level unbought, for the ribbon to offer it, too.
    expectItems(compose(), {{u"Tea_12_7", u"Tea", 0}});
    const cGameUnitPtr machine = place(u"SyrupMachine", u"SyrupMachine");
    expectItems(compose(), {{u"Tea_12_9", u"Tea", 0}});
    machine->setBought(true);
    cOrderPtr order = compose();
    expectItems(order, {{u"tut_caramel_espresso", u"CoffeeEspresso", 1}});
    EXPECT_EQ(g_tutorialOrderClient.lock(), m_client);
    EXPECT_EQ(toUTF8(cOrder::s_lastDrinkType), "CoffeeEspresso");
}

// "dl" counts from 1 and the upgrade level from 0, so dl="2" gives a latte of level 1. All
// products of one order share a counter value, here 7, and the order unit takes the next one, 8.
TEST_F(OrderCompose, AnOrdinaryOrderIsTheTemplatesDrinkThenCakeThenIceCream)
{
    // On café level 1 the tutorial order type plays no part.
    game().setShopLevel(1);
    auto unit = client(clientEntry(1, R"(<o dt="CoffeeLatte" w="5" dl="2"/>)"), 0);
    setDesserts(0, 0, 0, 1);
    cOrderPtr order = compose();
    expectItems(order, {{u"CoffeeLatte_12_7", u"CoffeeLatte", 1},
                        {u"Cake_12_7", u"Cake", -1},
                        {u"Icecream_12_7", u"Icecream", -1}});
    EXPECT_EQ(orderUnitName(order), "OrderUnit_12_8") << "an ordinary order takes two values";
    EXPECT_EQ(cOrder::s_cupCounter, 8);
    EXPECT_EQ(unit->getOrder(), order);
    EXPECT_TRUE(cOrder::s_lastDrinkType.empty()) << "composition records no ordinary drink";
    // The drink's ingredients are its level's, none added yet.
    const cOrder::sOrderItem& drink = order->getItems()[0];
    // Milk and vanilla syrup are the latte's second recipe, so the count also shows that the level
    // reached the ingredients and not only the product.
    ASSERT_EQ(drink.ingredients.size(), 2u);
    EXPECT_EQ(toUTF8(drink.ingredients[0].first), "Milk");
    EXPECT_EQ(toUTF8(drink.ingredients[1].first), "VanillaSyrup");
    EXPECT_FALSE(drink.ingredientsDone);
}

// Goes through the level's own createOrder() where the other tests use the fixture's compose().
// The order unit can be found by its id in the level, while expectItems() requires that the
// products can't.
TEST_F(OrderCompose, TheLevelHandsBackTheComposedOrderThatTheClientHolds)
{
    game().setShopLevel(1);
    auto unit = client(clientEntry(1, R"(<o dt="Tea" w="5" dl="2"/>)"));
    setDesserts(0, 1, 0, 0);
    cOrderPtr order = game().createOrder(unit);
    m_orders.push_back(order);
    expectItems(order, {{u"Tea_12_7", u"Tea", 1}, {u"Cake_12_7", u"Cake", -1}});
    EXPECT_EQ(unit->getOrder(), order);
    EXPECT_EQ(order->getClient(), m_client);
    EXPECT_EQ(unit->getOrdersMadeCount(), 1);
    // The order unit is a unit of the level, bound to the order.
    ASSERT_TRUE(order->getOrderUnit());
    EXPECT_EQ(game().getUnitById(u"OrderUnit_12_8"), order->getOrderUnit());
}

TEST_F(OrderCompose, DessertChoicesAndDrawnLevels)
{
    game().setShopLevel(1);
    client(clientEntry(1, R"(<o dt="CoffeeEspresso" w="5"/>)"));
    struct sRow
    {
        const char* what;
        Int nothing, cake, icecream, both;
        std::size_t items;
    };
    const sRow rows[] = {
        {"nothing", 1, 0, 0, 0, 1},
        {"a cake", 0, 1, 0, 0, 2},
        {"an ice cream", 0, 0, 1, 0, 2},
        {"both", 0, 0, 0, 1, 3},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        setDesserts(row.nothing, row.cake, row.icecream, row.both);
        cOrderPtr order = compose();
        ASSERT_EQ(order->getItems().size(), row.items);
        EXPECT_EQ(toUTF8(typeName(order->getItems()[0])), "CoffeeEspresso");
        // The weights double as flags here. Each row has a single nonzero weight, which makes the
        // dessert certain; for "both" neither branch runs and the item count of 3 is the check.
        if (row.cake)
        {
            EXPECT_EQ(toUTF8(typeName(order->getItems()[1])), "Cake");
        }
        if (row.icecream)
        {
            EXPECT_EQ(toUTF8(typeName(order->getItems()[1])), "Icecream");
        }
    }
    // No "dl": the drink's level is drawn over all its levels, as the
    // desserts' levels are.
    setDesserts(0, 0, 0, 1);
    // Comparing whole sets proves two things: each level comes up, and none outside the range
    // does. Sixty orders are enough for that: with four equally likely cake levels, the chance of
    // missing one is about 4 × 0.75^60, roughly one in eight million.
    std::set<Int> drink_levels, cake_levels, icecream_levels;
    for (Int i = 0; i < 60; ++i)
    {
        cOrderPtr order = compose();
        drink_levels.insert(order->getItems()[0].product->getUpgradeLevel());
        cake_levels.insert(order->getItems()[1].product->getUpgradeLevel());
        icecream_levels.insert(order->getItems()[2].product->getUpgradeLevel());
    }
    EXPECT_EQ(drink_levels, (std::set<Int>{0, 1, 2}));
    EXPECT_EQ(cake_levels, (std::set<Int>{0, 1, 2, 3}));
    EXPECT_EQ(icecream_levels, (std::set<Int>{0, 1}));
}

// The weight for no dessert is 8 of 10, so an unrestricted draw would leave most of these orders
// empty. Forty orders of exactly one item show that this outcome is excluded when the template has
// no drink.
TEST_F(OrderCompose, ANothingTemplateAlwaysGetsADessert)
{
    game().setShopLevel(2);
    client(clientEntry(2, R"(<o dt="Nothing" w="5"/>)"));
    // Starts from another value so that the "Nothing" checked below must have been written by the
    // composition.
    cOrder::s_lastDrinkType = u"Tea";
    setDesserts(8, 1, 1, 0);
    for (Int i = 0; i < 40; ++i)
    {
        cOrderPtr order = compose();
        ASSERT_EQ(order->getItems().size(), 1u);
        const std::string type = toUTF8(typeName(order->getItems()[0]));
        EXPECT_TRUE(type == "Cake" || type == "Icecream") << type;
        EXPECT_EQ(toUTF8(cOrder::s_lastDrinkType), "Nothing");
    }
}

TEST_F(OrderCompose, TheDrawAvoidsTheLastDrinkWhileAnotherCanComeUp)
{
    game().setShopLevel(1);
    setDesserts(1, 0, 0, 0);
    // Two espresso templates and a tea one after an espresso: always the tea.
    client(clientEntry(1, R"(<o dt="CoffeeEspresso" w="5" dl="1"/>)"
                          R"(<o dt="CoffeeEspresso" w="5" dl="1"/><o dt="Tea" w="5" dl="1"/>)"));
    cOrder::s_lastDrinkType = u"CoffeeEspresso";
    Int teas = 0;
    // The last drink stays espresso through all 200 rounds, because composing an ordinary drink
    // doesn't record it. Each round therefore repeats the same case; by weight alone tea would
    // come up only about one time in three.
    for (Int i = 0; i < 200; ++i)
        teas += typeName(compose()->getItems()[0]) == u"Tea" ? 1 : 0;
    EXPECT_EQ(teas, 200);

    // A template of weight 0 is never drawn, not even at the head of the list.
    client(clientEntry(
        1, R"(<o dt="Tea" w="0" dl="1"/>)"
           R"(<o dt="CoffeeEspresso" w="5" dl="1"/><o dt="CoffeeLatte" w="5" dl="1"/>)"));
    // Matches none of the three templates, so no drink is avoided and the weights alone decide.
    cOrder::s_lastDrinkType = u"Nothing";
    Engine::srand(4711);
    // The total weight is 10, so a draw from 0 to 9 would be 0 about 100 times in 1000 orders. If
    // such a draw could match the running sum 0 of the tea at the head, tea would be counted here.
    std::map<std::string, Int> drinks;
    for (Int i = 0; i < 1000; ++i)
    {
        cOrderPtr order = compose();
        ++drinks[toUTF8(typeName(order->getItems()[0]))];
        order->resetSharedPtrs();
    }
    EXPECT_EQ(drinks.count("Tea"), 0u);
    EXPECT_GT(drinks["CoffeeEspresso"], 0);
    EXPECT_GT(drinks["CoffeeLatte"], 0);
}

// Avoiding the last drink must give way when no other template can be drawn, or the draw would
// never end. The rows cover the ways this happens: equal drinks, an alternative of weight 0, and a
// single template.
TEST_F(OrderCompose, WhenEveryDrawableTemplateRepeatsTheLastDrinkOneDrawIsTaken)
{
    game().setShopLevel(1);
    setDesserts(1, 0, 0, 0);
    struct sRow
    {
        const char* what;
        std::string templates;
    };
    const sRow rows[] = {
        {"two of the same drink",
         R"(<o dt="CoffeeEspresso" w="5" dl="1"/><o dt="CoffeeEspresso" w="5" dl="1"/>)"},
        {"another drink of weight 0",
         R"(<o dt="CoffeeEspresso" w="5" dl="1"/><o dt="Tea" w="0" dl="1"/>)"},
        {"one template", R"(<o dt="CoffeeEspresso" w="5" dl="1"/>)"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        client(clientEntry(1, row.templates));
        cOrder::s_lastDrinkType = u"CoffeeEspresso";
        // One number for the template, one for the dessert: nothing more.
        Engine::srand(99);
        cOrderPtr order = compose();
        // This is the third number after the seed if composing took two. Below, the same seed is
        // replayed, two numbers are dropped and the third must be equal; one extra draw for the
        // template would shift it. The fixed "dl" and the absence of a dessert keep level draws
        // out of the count.
        const Int next = randomInt(0, 32768);
        Engine::srand(99);
        randomInt(0, 32768);
        randomInt(0, 32768);
        EXPECT_EQ(randomInt(0, 32768), next);
        EXPECT_EQ(toUTF8(typeName(order->getItems()[0])), "CoffeeEspresso");
    }
}

// The errors come out as exceptions, which errorOf() turns into text. The first two rows fail for
// lack of a template at café level 1, the third only at the dessert draw, after its template was
// found.
TEST_F(OrderCompose, OrdersThatCannotBeComposedSayWhy)
{
    game().setShopLevel(1);
    struct sRow
    {
        const char* what;
        std::string entry;
        Int nothing, cake, icecream, both;
        const char* error;
    };
    const sRow rows[] = {
        {"no template at the café level", clientEntry(2, R"(<o dt="Tea" w="5" dl="1"/>)"), 1, 0, 0,
         0, "cOrder::makeClientOrder(). No order template for 'student' at shop level 1"},
        {"an empty list", clientEntry(1, ""), 1, 0, 0, 0,
         "cOrder::makeClientOrder(). No order template for 'student' at shop level 1"},
        {"a dessert-only order on a day without desserts",
         clientEntry(1, R"(<o dt="Nothing" w="5"/>)"), 7, 0, 0, 0,
         "cOrder::createOrder(). No dessert weight for a 'Nothing' template"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        client(row.entry);
        setDesserts(row.nothing, row.cake, row.icecream, row.both);
        const std::string error = LevelTest::errorOf([this] { compose(); });
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
        // Adds something for the third row only: its message names createOrder(), and the text
        // must still mention makeClientOrder() as well.
        EXPECT_NE(error.find("cOrder::makeClientOrder"), std::string::npos) << error;
    }
}

}  // namespace
