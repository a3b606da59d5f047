#include "units/product_unit.h"

#include <algorithm>

#include "base/error.h"

using namespace Engine;

cProductUnit::cProductUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassProduct)
{
}

Bool cProductUnit::addIngredient(const WString& _ingred)
{
    GUARD_BEGIN
    constexpr std::size_t kMostIngredients = 3;
    if (m_ingredients.size() >= kMostIngredients ||
        std::find(m_ingredients.begin(), m_ingredients.end(), _ingred) != m_ingredients.end())
        return false;
    m_ingredients.push_back(_ingred);
    return true;
    GUARD_END("Engine::Bool cProductUnit::addIngredient( const WString& ingred )")
}
