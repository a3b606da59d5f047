// Whether the café can make an order now (its devices, their levels and the
// recipes bought) and the repair of an order that it cannot make: a drink
// falls back to the best working level of the same drink or to a plain
// coffee, a dessert to the best level its box offers. An order still not
// makeable after one repair is one the café cannot make at all today.

#include "base/error.h"
#include "base/random.h"
#include "devices/device_kinds.h"
#include "level/game.h"
#include "orders/order.h"
#include "units/static_kinds.h"
#include "units/unit_categories.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

const WString kEspresso = u"CoffeeEspresso";
const WString kAmericano = u"CoffeeAmericano";

cGame& level(const char* _where)
{
    cGame* game = getGame();
    if (!game)
        throw String(_where) + " There is no level";
    return *game;
}

cProductUnitPtr plainCoffee(Bool _espresso)
{
    return _espresso ? cOrder::createOrderComponent(u"fake_espresso", kEspresso, 0)
                     : cOrder::createOrderComponent(u"fake_americano", kAmericano, 0);
}

// A drink is tried in an order of its own, so that its ingredients are
// those of its level.
Bool canBeMade(const cProductUnitPtr& _drink)
{
    cOrderPtr scratch(new cOrder(cGameUnitPtr()));
    return scratch->isRecipeValid(scratch->addOrderItem(_drink));
}

}  // namespace

Bool cOrder::isRecipeValid(sOrderItem& _item)
{
    GUARD_BEGIN
    cGame& game = level("cOrder::isRecipeValid().");
    const cProductUnitPtr& product = _item.product;
    if (!product)
        return false;
    const Int up_level = product->getUpgradeLevel();
    const cUnitTypeCPtr type = product->getUnitType();
    if (!type || !game.isRecipeOpen(type->getName(), up_level))
        return false;
    if (!game.getProducedDevice(type, up_level, false))
        return false;
    for (const INGREDIENT& ingredient : _item.ingredients)
        if (!game.getProducedDevice(ingredient.first))
            return false;
    return true;
    GUARD_END("Bool cOrder::isRecipeValid( sOrderItem& item )")
}

Bool cOrder::isValid()
{
    GUARD_BEGIN
    cGame& game = level("cOrder::isValid().");
    for (sOrderItem& item : m_items)
    {
        if (!item.product)
            return false;
        if (item.product->isCategoryOf(kCategoryDrink))
        {
            if (!isRecipeValid(item))
                return false;
        }
        else if (!game.getProducedDevice(item.product->getUnitType(),
                                         item.product->getUpgradeLevel(), true))
        {
            return false;
        }
    }
    return true;
    GUARD_END("Bool cOrder::isValid()")
}

void cOrder::replaceBadProducts()
{
    GUARD_BEGIN
    cGame& game = level("cOrder::replaceBadProducts().");
    for (sOrderItem& item : m_items)
    {
        if (!item.product)
            continue;
        const cUnitTypeCPtr type = item.product->getUnitType();
        if (item.product->isCategoryOf(kCategoryDrink))
        {
            if (isRecipeValid(item))
                s_lastDrinkType = type->getName();
            else
                replaceBadRecipe(item);
            continue;
        }
        if (game.getProducedDevice(type, item.product->getUpgradeLevel(), true))
            continue;
        // The best level the dessert's box offers; with no such box, or a
        // box that offers no level, the item stays as it is.
        const cProductBoxUnitPtr box =
            boost::dynamic_pointer_cast<cProductBoxUnit>(game.getProducedDevice(type, 0, false));
        if (!box)
            continue;
        const Int best = box->getMaxProductUpgrade();
        if (best < 0)
            continue;
        item.product = createOrderComponent(u"replaced", type->getName(), best);
        item.initIngredients();
    }
    GUARD_END("void cOrder::replaceBadProducts()")
}

void cOrder::replaceBadRecipe(sOrderItem& _item)
{
    GUARD_BEGIN
    cGame& game = level("cOrder::replaceBadRecipe().");
    const cUnitTypeCPtr type = _item.product->getUnitType();
    const WString type_name = type->getName();
    for (Int up_level = type->getUpgradesCount() - 1; up_level >= 0; --up_level)
    {
        if (!game.isRecipeOpen(type_name, up_level))
            continue;
        const cProductUnitPtr candidate = createOrderComponent(u"replaced", type_name, up_level);
        if (canBeMade(candidate))
        {
            _item.product = candidate;
            _item.initIngredients();
            s_lastDrinkType = type_name;
            return;
        }
    }

    // No level works: a plain coffee, the other one than the last drink.
    Bool espresso = false;
    if (s_lastDrinkType == kEspresso)
        espresso = false;
    else if (s_lastDrinkType == kAmericano)
        espresso = true;
    else
        espresso = randomInt(0, 100, 0) >= 50;
    cProductUnitPtr coffee = plainCoffee(espresso);
    // The café may make only one of the two: the client gets that one, so
    // that an order the café can make at all is makeable after one repair.
    if (!canBeMade(coffee))
    {
        const cProductUnitPtr other = plainCoffee(!espresso);
        if (canBeMade(other))
        {
            espresso = !espresso;
            coffee = other;
        }
    }
    _item.product = coffee;
    s_lastDrinkType = espresso ? kEspresso : kAmericano;
    _item.initIngredients();
    GUARD_END("void cOrder::replaceBadRecipe( sOrderItem& item )")
}

void cOrder::replaceBadDrink()
{
    GUARD_BEGIN
    cGame& game = level("cOrder::replaceBadDrink().");
    if (m_items.empty() || !m_items.front().product)
        return;
    sOrderItem& item = m_items.front();
    if (game.getProducedDevice(item.product->getUnitType(), item.product->getUpgradeLevel(), false))
        return;
    const Bool espresso = randomInt(0, 100, 0) < 50;
    item.product = espresso ? createOrderComponent(u"simple_ce", kEspresso, 0)
                            : createOrderComponent(u"simple_tea", u"Tea", 0);
    item.initIngredients();
    s_lastDrinkType = item.product->getUnitType()->getName();
    GUARD_END("void cOrder::replaceBadDrink()")
}
