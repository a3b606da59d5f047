/*
 * Plugs the order paper into the general unit code: one call hands over a recipe check and a
 * factory function, both local to this file and reached through the pointers stored here.
 */
#include "orders/order_registration.h"

#include "orders/order.h"
#include "orders/order_unit.h"
#include "units/kind_hooks.h"
#include "units/unit_categories.h"
#include "units/unit_kinds.h"

using namespace Engine;

namespace
{

cGameUnit* makeOrder(const WString& /*_id*/, UnitTypeId _type)
{
    return new cOrderUnit(_type, nullptr);
}

Bool isRecipeOf(const cProductUnitPtr& _label, const std::vector<WString>& _ingredients)
{
    // A scratch item carries the label so that initIngredients can fill the list to compare with.
    cOrder::sOrderItem item;
    item.product = _label;
    item.initIngredients();
    return cOrder::isIngredientsEqual(_ingredients, item.ingredients);
}

}  // namespace

void registerOrderUnitKinds()
{
    kindHooks().is_recipe_of = &isRecipeOf;
    registerUnitKind(kCategoryOrderUnit, &makeOrder);
}
