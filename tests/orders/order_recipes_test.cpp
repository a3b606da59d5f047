// Whether the café can make an order with its devices, their levels and the
// recipes bought, and the repair of what it cannot make: a drink falls back
// to its best working level or to a plain coffee, a dessert to the best level
// its box offers, and a dessert no box offers a level of stays as it was.

#include <gtest/gtest.h>

#include "devices/device_kinds.h"
#include "level/mode_profile.h"
#include "order_world.h"

using namespace OrderTest;

namespace
{

class OrderRecipes : public OrderWorld
{
protected:
    void SetUp() override
    {
        OrderWorld::SetUp();
        // The level's drink devices.
        place(u"EspressoMachine", u"EspressoMachine");
        // With these two devices, a test that needs milk, syrup or a dessert box has to place it
        // itself.
        place(u"LatteMachine", u"LatteMachine");
    }

    // Marks a recipe as bought under the key of type, underscore and level, for example
    // CoffeeLatte_1. The level becomes a single character added to '0', so it has to lie between 0
    // and 9.
    static void buy(const char16_t* _type, Int _level)
    {
        setModeProfileInt(WString(_type) + u"_" + WString(1, char16_t(u'0' + _level)), 1);
    }

    // An order of one product of that type and level.
    cOrderPtr orderOf(const char16_t* _type, Int _level)
    {
        cOrderPtr order = scratch();
        order->addOrderItem(cOrder::createOrderComponent(u"wanted", _type, _level));
        return order;
    }

    // Converts the names to UTF-8, so that they compare with plain literals and print readably
    // when a check fails.
    static std::vector<std::string> ingredientsOf(const cOrder::sOrderItem& _item)
    {
        std::vector<std::string> names;
        for (const cOrder::INGREDIENT& ingredient : _item.ingredients)
            names.push_back(toUTF8(ingredient.first));
        return names;
    }
};

TEST_F(OrderRecipes, ARecipeIsOpenUnderTheModesKeyAsOpenRecipeWritesIt)
{
    game().openRecipe(u"Tea", 1, false);
    game().openRecipe(u"CoffeeLatte", 0, true);
    EXPECT_TRUE(game().isRecipeOpen(u"Tea", 1));
    EXPECT_TRUE(game().isRecipeOpen(u"CoffeeLatte", 0));
    EXPECT_FALSE(game().isRecipeOpen(u"Tea", 0));
    // Reads the stored property directly. The full key is the mode's prefix T_ followed by the
    // same type and level that buy uses, so a change to the key format would show up here.
    EXPECT_EQ(cProfile::getIntProperty(u"T_Tea_1"), 1);
    // The other mode has bought nothing.
    setTimedModeForProfile(false);
    EXPECT_FALSE(game().isRecipeOpen(u"Tea", 1));
    // Switches the mode back, so that whatever runs after the body finds it as it was before the
    // check.
    setTimedModeForProfile(true);
}

TEST_F(OrderRecipes, ABoughtRecipeNeedsItsDeviceAndEveryIngredientsDevice)
{
    buy(u"CoffeeEspresso", 0);
    // Levels 0 and 1 are bought and level 2 is not, so the milk row fails on its recipe even with
    // the syrup machine in place.
    buy(u"CoffeeEspresso", 1);
    struct sRow
    {
        const char* what;
        const char16_t* type;
        Int level;
        Bool syrup_machine;
        Bool valid;
    };
    const sRow rows[] = {
        {"plain espresso, bought", u"CoffeeEspresso", 0, false, true},
        {"caramel espresso without the syrup machine", u"CoffeeEspresso", 1, false, false},
        {"caramel espresso with it", u"CoffeeEspresso", 1, true, true},
        {"espresso with milk, not bought", u"CoffeeEspresso", 2, true, false},
        {"tea, no device", u"Tea", 0, true, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        if (row.syrup_machine)
            place(u"SyrupMachine", u"SyrupMachine");
        cOrderPtr order = orderOf(row.type, row.level);
        // The order holds a single item, so the answer for the item and the answer for the whole
        // order have to agree.
        EXPECT_EQ(order->isRecipeValid(order->getItems()[0]), row.valid);
        EXPECT_EQ(order->isValid(), row.valid);
        // Takes the machine away after every row, so that no row depends on the one before it.
        remove(u"SyrupMachine");
    }
}

TEST_F(OrderRecipes, ADrinkFallsBackToItsBestWorkingLevel)
{
    // Level 1 of the latte needs Milk and VanillaSyrup, and each of them needs its own device for
    // that level to work.
    place(u"MilkFridge", u"MilkFridge");
    place(u"SyrupMachine", u"SyrupMachine");
    buy(u"CoffeeLatte", 0);
    // Levels 0 and 1 can now be made, but the ordered level 2 is not bought. The repair should
    // therefore land on 1, the higher of the two.
    buy(u"CoffeeLatte", 1);
    cOrderPtr order = orderOf(u"CoffeeLatte", 2);
    // This reference is used again after the repair, so the repair has to swap the product inside
    // the item. Erasing the item and adding a new one would leave the reference dangling.
    cOrder::sOrderItem& item = order->getItems()[0];
    item.potState = 2;
    EXPECT_FALSE(order->isValid());
    order->replaceBadProducts();
    ASSERT_EQ(order->getItems().size(), 1u);
    EXPECT_EQ(toUTF8(item.product->getName()), "replaced");
    EXPECT_EQ(toUTF8(typeName(item)), "CoffeeLatte");
    EXPECT_EQ(item.product->getUpgradeLevel(), 1);
    EXPECT_EQ(item.product->getState(), US_HIDDEN);
    // The ingredients come from the recipe of the new level, and their flags start open again.
    EXPECT_EQ(ingredientsOf(item), (std::vector<std::string>{"Milk", "VanillaSyrup"}));
    EXPECT_FALSE(item.ingredients[0].second);
    EXPECT_FALSE(item.ingredientsDone);
    EXPECT_EQ(item.potState, 2) << "the item keeps its place";
    EXPECT_EQ(toUTF8(cOrder::s_lastDrinkType), "CoffeeLatte");
    EXPECT_TRUE(order->isValid());
}

TEST_F(OrderRecipes, ADrinkWithNoWorkingLevelBecomesTheOtherPlainCoffee)
{
    struct sRow
    {
        const char16_t* last;
        const char* id;
        const char* type;
    };
    // No recipe is bought here, so neither plain coffee can be made and the choice rests on the
    // last drink: an espresso leads to an americano, and anything but an espresso or americano is
    // left to chance.
    const sRow rows[] = {
        {u"CoffeeEspresso", "fake_americano", "CoffeeAmericano"},
        {u"CoffeeAmericano", "fake_espresso", "CoffeeEspresso"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.id);
        // The last drink type is static and the repair writes to it, so each row has to set its
        // own starting value.
        cOrder::s_lastDrinkType = row.last;
        // No tea machine, no recipe.
        cOrderPtr order = orderOf(u"Tea", 1);
        order->replaceBadProducts();
        const cOrder::sOrderItem& item = order->getItems()[0];
        EXPECT_EQ(toUTF8(item.product->getName()), row.id);
        EXPECT_EQ(toUTF8(typeName(item)), row.type);
        EXPECT_EQ(item.product->getUpgradeLevel(), 0);
        EXPECT_TRUE(item.ingredients.empty());
        EXPECT_TRUE(item.ingredientsDone);
        EXPECT_EQ(toUTF8(cOrder::s_lastDrinkType), row.type);
    }
    // After any other drink either, at even odds.
    std::set<std::string> seen;
    // At even odds, 40 repairs miss one of the two coffees about twice in a trillion runs, so the
    // check is stable without a fixed seed.
    for (Int i = 0; i < 40; ++i)
    {
        // Set again on every pass: the repair records the coffee it chose, and from then on the
        // choice would simply alternate.
        cOrder::s_lastDrinkType = u"Tea";
        cOrderPtr order = orderOf(u"Tea", 0);
        order->replaceBadProducts();
        seen.insert(toUTF8(order->getItems()[0].product->getName()));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"fake_americano", "fake_espresso"}));
}

// Where the café can make only one of the two plain coffees, a drink with
// no working level becomes that one whatever the last drink was, so that
// one repair makes the order makeable; an order still not makeable after
// its repair is one nothing here can make.
TEST_F(OrderRecipes, ADrinkWithNoWorkingLevelBecomesThePlainCoffeeTheCafeCanMake)
{
    struct sRow
    {
        const char* what;
        Bool espresso_bought;
        const char16_t* last;
        const char* id;
        Bool valid;
    };
    // The americano is not bought in any row. In the first row the rule of taking the other coffee
    // would give an americano, but the espresso wins because it can be made.
    const sRow rows[] = {
        {"after an espresso, only the espresso is made here", true, u"CoffeeEspresso",
         "fake_espresso", true},
        {"after an americano, only the espresso is made here", true, u"CoffeeAmericano",
         "fake_espresso", true},
        {"after any other drink, only the espresso is made here", true, u"Chocolate",
         "fake_espresso", true},
        {"neither is made here: the other one than the last, and still not makeable", false,
         u"CoffeeEspresso", "fake_americano", false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Writes 0 as well as 1, since the last row has to withdraw the recipe that the earlier
        // rows bought.
        setModeProfileInt(u"CoffeeEspresso_0", row.espresso_bought ? 1 : 0);
        cOrder::s_lastDrinkType = row.last;
        // No tea machine: no level of the tea works.
        cOrderPtr order = orderOf(u"Tea", 1);
        order->replaceBadProducts();
        const cOrder::sOrderItem& item = order->getItems()[0];
        EXPECT_EQ(toUTF8(item.product->getName()), row.id);
        EXPECT_EQ(toUTF8(cOrder::s_lastDrinkType), toUTF8(typeName(item)));
        // In the last row the repair has replaced the tea, yet the order still cannot be made. A
        // caller has to check isValid again after a repair.
        EXPECT_EQ(order->isValid(), row.valid);
    }
}

TEST_F(OrderRecipes, ADessertFallsBackToTheBestLevelItsBoxOffers)
{
    place(u"CakeShowcase", u"CakeShowcase");
    // The showcase offers the cake at level 1 but not at level 3, so the first item needs repair
    // and the second does not.
    cOrderPtr order = orderOf(u"Cake", 3);
    const cProductUnitPtr offered = cOrder::createOrderComponent(u"offered", u"Cake", 1);
    order->addOrderItem(offered);
    EXPECT_FALSE(order->isValid());
    // Sets the static value and keeps a copy of it, so that a write during the repair would show
    // in the comparison below.
    const WString last = cOrder::s_lastDrinkType = u"Tea";
    order->replaceBadProducts();
    const cOrder::sOrderItem& repaired = order->getItems()[0];
    EXPECT_EQ(toUTF8(repaired.product->getName()), "replaced");
    EXPECT_EQ(toUTF8(typeName(repaired)), "Cake");
    EXPECT_EQ(repaired.product->getUpgradeLevel(), 1);
    // Compares the product pointers: the item must hold the very same object, not an equal new
    // cake.
    EXPECT_EQ(order->getItems()[1].product, offered) << "a cake the box offers stays";
    EXPECT_EQ(cOrder::s_lastDrinkType, last) << "desserts record no drink";
    EXPECT_TRUE(order->isValid());
}

TEST_F(OrderRecipes, ADessertNoBoxOffersALevelOfStaysAsItWas)
{
    struct sRow
    {
        const char* what;
        const char16_t* box;
    };
    // The row without a box has to come first, because the showcase placed for the second row is
    // not removed afterwards.
    const sRow rows[] = {
        {"no box", nullptr},
        {"a box offering no level", u"EmptyShowcase"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        if (row.box)
            place(row.box, row.box);
        cOrderPtr order = orderOf(u"Cake", 2);
        const cProductUnitPtr wanted = order->getItems()[0].product;
        EXPECT_FALSE(order->isValid());
        order->replaceBadProducts();
        // The same product object is still in the item, at its old level 2. The repair leaves such
        // a dessert alone rather than dropping it or choosing another type.
        EXPECT_EQ(order->getItems()[0].product, wanted);
        EXPECT_EQ(wanted->getUpgradeLevel(), 2);
    }
}

TEST_F(OrderRecipes, TheUncalledDrinkRepairGivesAPlainDrinkWhenNoDeviceMakesTheFirst)
{
    // Level 0 of the latte has its machine from SetUp, so replaceBadDrink has no reason to touch
    // it.
    buy(u"CoffeeLatte", 0);
    cOrderPtr order = orderOf(u"CoffeeLatte", 0);
    const cProductUnitPtr latte = order->getItems()[0].product;
    order->replaceBadDrink();
    EXPECT_EQ(order->getItems()[0].product, latte) << "the latte machine makes it";

    std::set<std::string> seen;
    for (Int i = 0; i < 40; ++i)
    {
        // No device for chocolate is placed, so each pass forces a replacement. A new order is
        // built every time because the previous one already holds a plain drink.
        cOrderPtr tea = orderOf(u"Chocolate", 1);
        tea->replaceBadDrink();
        const cOrder::sOrderItem& item = tea->getItems()[0];
        seen.insert(toUTF8(item.product->getName()));
        EXPECT_EQ(toUTF8(cOrder::s_lastDrinkType), toUTF8(typeName(item)));
        EXPECT_TRUE(item.ingredients.empty());
    }
    // Both plain drinks have to turn up within the 40 passes, which shows that the replacement is
    // not fixed to one of them.
    EXPECT_EQ(seen, (std::set<std::string>{"simple_ce", "simple_tea"}));
}

}  // namespace
