// An order's items, price and matching over products of the orders world:
// ingredients from the recipe, the price with and without the payment
// factor, ingredient equality, the next open ingredient, judging handed-over
// products and handing items to staff in turn.

#include "orders_world.h"

using namespace UnitBaseTest;

namespace
{

using INGREDIENTS = cOrder::INGREDIENTS;
using NAMES = cOrder::INGREDIENT_NAMES;

// Builds an expected ingredient list with all done flags false, in the order the names are given.
INGREDIENTS open(std::initializer_list<const char16_t*> _names)
{
    INGREDIENTS list;
    for (const char16_t* name : _names)
        list.emplace_back(name, false);
    return list;
}

class OrderItems : public OrdersWorld
{
protected:
    // An inaccurate order of the drink (12) and the dessert (5).
    Int inaccurateCost()
    {
        // Orders two items, checks the full price of 12+5 = 17, then hands over a dessert of
        // another level, which makes the order inaccurate. What it returns is the price after
        // that, so the caller sees the effect of the payment factor alone.
        cOrderPtr order = newOrder();
        order->addOrderItem(product(u"OrderDrink"));
        order->addOrderItem(product(u"OrderDessert"));
        const Int accurate = order->getCost();
        EXPECT_EQ(accurate, 17);
        Int index = -1;
        order->findAndCompleteSuggestedProduct(product(u"OrderDessert", 2), index);
        EXPECT_TRUE(order->isInaccurate());
        return order->getCost();
    }
};

class OrderItemsWithoutFactor : public OrderItems
{
protected:
    void beforeStart() override
    {
        // The flag is cleared before the base class's beforeStart runs, so that the setup there
        // already finds it off.
        m_payment_factor = false;
        OrderItems::beforeStart();
    }
};

TEST_F(OrderItems, AnItemTakesTheRecipeOfItsLevel)
{
    cOrderPtr order = newOrder();
    // The returned reference points into the order's item list. Each one is checked before the
    // next item is added, because adding may move the items.
    const cOrder::sOrderItem& drink = order->addOrderItem(product(u"OrderDrink"));
    EXPECT_EQ(drink.ingredients, open({u"Milk", u"Ice"}));
    EXPECT_FALSE(drink.ingredientsDone);
    const cOrder::sOrderItem& plain = order->addOrderItem(product(u"OrderDrink", 1));
    EXPECT_TRUE(plain.ingredients.empty());
    // An empty recipe counts as finished from the start, as nothing is left to add.
    EXPECT_TRUE(plain.ingredientsDone);
    const cOrder::sOrderItem& dessert = order->addOrderItem(product(u"OrderDessert"));
    EXPECT_TRUE(dessert.ingredients.empty());
    EXPECT_TRUE(dessert.ingredientsDone);

    // Works on a copy, so that reset and clear below leave the order's own item alone.
    cOrder::sOrderItem item = order->getItems()[0];
    item.done = true;
    item.ingredients[0].second = true;
    item.ingredientIndex = 1;
    // Sets the item back to unprepared: the ingredient names stay, their flags and both done flags
    // drop to false, and the index returns to -1, meaning no ingredient.
    item.reset();
    EXPECT_EQ(item.ingredients, open({u"Milk", u"Ice"}));
    EXPECT_FALSE(item.done || item.ingredientsDone);
    EXPECT_EQ(item.ingredientIndex, -1);
    item.clear();
    EXPECT_FALSE(item.product);
    EXPECT_TRUE(item.ingredients.empty());
    // A cleared item is not finished although its list is empty, unlike an added item with an
    // empty recipe.
    EXPECT_FALSE(item.ingredientsDone);
}

TEST_F(OrderItems, ThePriceIsTheSumScaledByTheFactorWhenInaccurate)
{
    // The full price is 17, and half of that is 8.5; the cost is a whole number, 8.
    EXPECT_EQ(inaccurateCost(), 8);
}

TEST_F(OrderItemsWithoutFactor, AnAbsentFactorMakesAnInaccurateOrderFree)
{
    EXPECT_EQ(inaccurateCost(), 0);
}

TEST(OrderIngredients, EqualityIgnoresOrderAndDoneFlags)
{
    INGREDIENTS ice_milk = open({u"Ice", u"Milk"});
    // One ingredient is marked done, so the equal rows also show that the flags play no part.
    ice_milk[0].second = true;
    // The rows fit a check of equal length followed by a search for each drink name in the item.
    // That is why Ice, Ice equals Ice, Milk: repeated names are not counted. Milk alone fails on
    // length, and "milk" fails because case matters.
    struct Row
    {
        NAMES drink;
        INGREDIENTS item;
        bool equal;
    } rows[] = {
        {{u"Milk", u"Ice"}, ice_milk, true},
        {{u"Milk"}, ice_milk, false},
        {{u"Ice", u"Ice"}, ice_milk, true},
        {{u"Ice", u"Cream"}, ice_milk, false},
        {{}, {}, true},
        {{u"milk", u"Ice"}, ice_milk, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(cOrder::isIngredientsEqual(row.drink, row.item), row.equal)
            << row.drink.size() << " names";
}

TEST(OrderIngredients, TheNextOpenIngredientFromAStart)
{
    cOrder::sOrderItem item;
    item.ingredients = open({u"Milk", u"Ice", u"Cream"});
    item.ingredients[0].second = true;
    // The search includes the start itself and does not wrap round. From 0 it passes the finished
    // Milk and finds 1, while 1 and 2 find themselves. Starts outside the list, -1 and 3, give -1.
    for (auto [start, next] : {std::pair{0, 1}, {1, 1}, {2, 2}, {-1, -1}, {3, -1}})
        EXPECT_EQ(item.findNextUncompletedIngredient(start), next) << "from " << start;
    for (INGREDIENTS::value_type& ingredient : item.ingredients)
        ingredient.second = true;
    EXPECT_EQ(item.findNextUncompletedIngredient(0), -1);
}

TEST_F(OrderItems, AHandedProductCompletesTheFirstOpenItemOfItsType)
{
    // [drink with Milk and Ice, plain drink], a plain drink handed over.
    cOrderPtr order = newOrder();
    order->addOrderItem(product(u"OrderDrink"));
    order->addOrderItem(product(u"OrderDrink", 1));
    Int index = -1;
    // The plain drink would fit item 1 exactly, but the first open item of the type takes it. Item
    // 0 wanted Milk and Ice, so the match is worth 0.5 and the order becomes inaccurate.
    EXPECT_EQ(order->findAndCompleteSuggestedProduct(product(u"OrderDrink", 1), index), 0.5f);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(order->isInaccurate());
    EXPECT_TRUE(order->getItems()[0].isCompleted());
    EXPECT_FALSE(order->getItems()[1].done);

    // Another type: nothing changes.
    index = 7;
    // Without a match the index is not written, so a caller has to look at the returned value
    // before using it.
    EXPECT_EQ(order->findAndCompleteSuggestedProduct(product(u"OrderDessert"), index), 0.0f);
    EXPECT_EQ(index, 7);
    EXPECT_FALSE(order->getItems()[1].done);
    EXPECT_EQ(order->getUncompletedItemsAmount(), 1);
}

TEST_F(OrderItems, SameIngredientsInAnotherOrderOrSameDessertLevelMatchFully)
{
    cOrderPtr order = newOrder();
    order->addOrderItem(product(u"OrderDrink"));
    order->addOrderItem(product(u"OrderDessert", 1));
    order->addOrderItem(product(u"OrderDessert", 1));
    cProductUnitPtr drink = product(u"OrderDrink");
    // The recipe lists Milk before Ice; adding them the other way round must still give a full
    // match.
    ASSERT_TRUE(drink->addIngredient(u"Ice"));
    ASSERT_TRUE(drink->addIngredient(u"Milk"));
    Int index = -1;
    EXPECT_EQ(order->findAndCompleteSuggestedProduct(drink, index), 1.0f);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(order->isInaccurate());
    // Two equal desserts are open. This one closes index 1, which leaves index 2 for the next
    // call.
    EXPECT_EQ(order->findAndCompleteSuggestedProduct(product(u"OrderDessert", 1), index), 1.0f);
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(order->isInaccurate());
    // A wrong level still closes the item, for half the value, and it is this call that turns the
    // order inaccurate.
    EXPECT_EQ(order->findAndCompleteSuggestedProduct(product(u"OrderDessert", 2), index), 0.5f);
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(order->isInaccurate());
    EXPECT_TRUE(order->isAllOrderItemsCompleted());
}

TEST_F(OrderItems, OpenItemsAreHandedOutInTurnAndAllDoneEndsAfterOneTurn)
{
    cOrderPtr order = newOrder();
    for (int i = 0; i < 3; ++i)
        order->addOrderItem(product(u"OrderDessert", i));
    // An ingredient index of -1 completes the whole item, here the dessert of level 0.
    order->completeItem(0, -1);
    // Items 1 and 2 are open. After item 2 the next index wraps to 0, and since item 0 is done the
    // following call skips it and hands out item 1 again.
    for (auto [level, next] : {std::pair{1, 2}, {2, 0}, {1, 2}})
    {
        const cOrder::sOrderItem item = order->getNextProduct();
        ASSERT_TRUE(item.product);
        EXPECT_EQ(item.product->getUpgradeLevel(), level);
        EXPECT_EQ(order->getNextItemIndex(), next);
    }
    order->cheat_completeAllProducts();
    // With nothing open the search stops after one turn and returns an item without a product.
    // Callers have to test the product, as the result itself is not a pointer.
    EXPECT_FALSE(order->getNextProduct().product);
    EXPECT_EQ(order->countProductsOnPOT(), 2u);
    EXPECT_TRUE(order->isAllProductsOnPOT() && order->isSomeProductsOnPOT() &&
                order->isHotCupOnPOT());
    EXPECT_FALSE(newOrder()->getNextProduct().product);
}

TEST_F(OrderItems, TheLastIngredientFinishesTheIngredients)
{
    cOrderPtr order = newOrder();
    order->addOrderItem(product(u"OrderDrink"));
    // Here the second argument picks one ingredient: the first leaves the recipe unfinished, the
    // second finishes it.
    order->completeItem(0, 0);
    EXPECT_FALSE(order->getItems()[0].ingredientsDone);
    order->completeItem(0, 1);
    EXPECT_TRUE(order->getItems()[0].ingredientsDone);
    // Item 5 and ingredient 9 do not exist, and both calls leave the order as it was. The item is
    // also still not done, as finished ingredients alone do not complete it.
    order->completeItem(5, -1);
    order->completeItem(0, 9);
    EXPECT_FALSE(order->getItems()[0].done);
}

}  // namespace
