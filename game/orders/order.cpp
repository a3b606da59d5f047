/*
 * Keeps the items of an order with their progress, and prices them or hands them out. addOrderItem
 * takes the ingredient names from the product's current upgrade; from then on the flags of the
 * item tell how far it got. ingredientsDone is stored, not computed on reading, so
 * checkAllIngredsCompleted has to follow a change to an ingredient's flag. getFirstProduct and
 * getRandomProduct return copies, so progress meant for the order must be written through a
 * reference such as getOrderItemByIdx gives.
 */
#include "orders/order.h"

#include <string>

#include "base/error.h"
#include "base/from_string.h"
#include "base/random.h"
#include "files/xml.h"
#include "level/game_config.h"
#include "orders/order_unit.h"
#include "units/static_kinds.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"

using namespace Engine;

cGameUnitWeakPtr g_tutorialOrderClient;
WString cOrder::s_lastDrinkType;
Int cOrder::s_cupCounter = 0;

void cOrder::resetSharedState()
{
    s_lastDrinkType.clear();
    s_cupCounter = 0;
}

// ---- an item ----

void cOrder::sOrderItem::initIngredients()
{
    GUARD_BEGIN
    ingredients.clear();
    // A product that is no drink leaves ingredientsDone alone; it is true in a fresh item, so a
    // dessert is complete as soon as done is set.
    if (!product || !product->isCategoryOf(u"drink"))
        return;
    const cUnitUpgrade* upgrade = product->getCurrentUpgrade();
    // Stands in for the recipe when the drink has no upgrade: the list stays empty and
    // ingredientsDone becomes true.
    static const NAMES_LIST kNone;
    const NAMES_LIST& names = upgrade ? upgrade->getIngredients() : kNone;
    for (const WString& name : names)
        ingredients.emplace_back(name, false);
    ingredientsDone = ingredients.empty();
    GUARD_END("void cOrder::sOrderItem::initIngredients()")
}

void cOrder::sOrderItem::reset()
{
    done = false;
    potState = 0;
    ingredientIndex = -1;
    ingredientsDone = ingredients.empty();
    for (INGREDIENT& ingredient : ingredients)
        ingredient.second = false;
}

void cOrder::sOrderItem::clear()
{
    reset();
    product.reset();
    ingredients.clear();
}

Int cOrder::sOrderItem::findNextUncompletedIngredient(Int _start_index) const
{
    // An empty list ends here too, since even a start of 0 is not below its size.
    if (_start_index < 0 || _start_index >= Int(ingredients.size()))
        return -1;
    for (Int i = _start_index; i < Int(ingredients.size()); ++i)
        if (!ingredients[std::size_t(i)].second)
            return i;
    return -1;
}

void cOrder::sOrderItem::checkAllIngredsCompleted()
{
    ingredientsDone = true;
    for (const INGREDIENT& ingredient : ingredients)
        if (!ingredient.second)
            ingredientsDone = false;
}

// ---- the order ----

cOrder::cOrder(cGameUnitPtr _client) : m_client(std::move(_client)) {}

cOrder::~cOrder() = default;

cOrder::sOrderItem& cOrder::addOrderItem(cProductUnitPtr _product)
{
    GUARD_BEGIN
    sOrderItem item;
    item.product = std::move(_product);
    // The product has to be in the item by now: without one the ingredient list would stay empty.
    item.initIngredients();
    m_items.push_back(std::move(item));
    return m_items.back();
    GUARD_END("cOrder::sOrderItem& cOrder::addOrderItem(cProductUnitPtr product)")
}

cOrder::sOrderItem& cOrder::getOrderItemByIdx(Int _idx)
{
    GUARD_BEGIN
    if (_idx < 0 || std::size_t(_idx) >= m_items.size())
        throw String("cOrder::getOrderItemByIdx(). No item ") + std::to_string(_idx);
    return m_items[std::size_t(_idx)];
    GUARD_END("cOrder::sOrderItem& cOrder::getOrderItemByIdx(Int idx)")
}

Bool cOrder::isIngredientsEqual(const INGREDIENT_NAMES& _drink_ingreds,
                                const INGREDIENTS& _item_ingredients)
{
    if (_drink_ingreds.size() != _item_ingredients.size())
        return false;
    std::size_t found = 0;
    for (const WString& name : _drink_ingreds)
        for (const INGREDIENT& ingredient : _item_ingredients)
            if (ingredient.first == name)
            {
                ++found;
                // Each name counts at most once, so found can reach the number of names only when
                // none is missing: milk and syrup against syrup and milk gives 2 of 2.
                break;
            }
    return found == _drink_ingreds.size();
}

void cOrder::resetSharedPtrs()
{
    GUARD_BEGIN
    m_items.clear();
    // The client and the order unit hold this order while it holds them; reference counts alone
    // would never free such a ring.
    m_client.reset();
    m_order_unit.reset();
    GUARD_END("void cOrder::resetSharedPtrs()")
}

Int cOrder::getCost() const
{
    GUARD_BEGIN
    Int sum = 0;
    for (const sOrderItem& item : m_items)
    {
        const cUnitUpgrade* upgrade = item.product ? item.product->getCurrentUpgrade() : nullptr;
        if (upgrade)
            sum += upgrade->getPrice();
    }
    // The factor is applied to the sum, so the fraction is cut only once: with a factor of 0.5,
    // three products at 5 cost 7, where cutting each price would give 6.
    if (m_inaccurate)
        sum = Int(Float(sum) * getGameConfig().inaccurate_order_payment_factor);
    return sum;
    GUARD_END("Engine::Int cOrder::getCost()")
}

cOrder::sOrderItem cOrder::getFirstProduct()
{
    if (m_items.empty())
        return sOrderItem();
    m_next_item_index = m_items.size() == 1 ? 0 : 1;
    return m_items.front();
}

cOrder::sOrderItem cOrder::getRandomProduct()
{
    // These point into m_items, which holds as long as no item is added before the copy is made.
    // Only done is tested, so a finished product that still lacks ingredients is not drawn.
    std::vector<const sOrderItem*> open;
    for (const sOrderItem& item : m_items)
        if (!item.done)
            open.push_back(&item);
    if (open.empty())
        return sOrderItem();
    return *open[std::size_t(randomInt(0, Int(open.size())))];
}

void cOrder::sOrderTemplate::loadXML(iXML* _xml)
{
    GUARD_BEGIN
    const iXML& xml = *_xml;
    drinkType = xml[u"dt"];
    // An absent number leaves its field as it was, so only a fresh template is sure to end with 0
    // there; a reused one would carry its old weight and levels over.
    fromString(weight, xml[u"w"]);
    fromString(drinkLevel, xml[u"dl"]);
    fromString(cakeLevel, xml[u"cl"]);
    fromString(icecreamLevel, xml[u"il"]);
    GUARD_END("void cOrder::sOrderTemplate::loadXML( iXML* xml )")
}
