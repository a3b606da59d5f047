#include "units/product_unit.h"

#include <algorithm>

#include "base/error.h"

using namespace Engine;

cProductUnit::PRODUCTS_SET cProductUnit::s_freeHotSpots;

cProductUnit::cProductUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassProduct)
{
}

cProductUnit::~cProductUnit() noexcept(false)
{
    s_freeHotSpots.erase(this);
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

Bool cProductUnit::hasIngredients() const { return !m_ingredients.empty(); }

Bool cProductUnit::isEqual(cGameUnitPtr _unit) { return cGameUnit::isEqual(_unit); }

void cProductUnit::showThermo() {}

void cProductUnit::hideThermo() {}

void cProductUnit::progressOn(Bool _inverse) { cGameUnit::progressOn(_inverse); }

void cProductUnit::resetEffect() {}

void cProductUnit::makeTrash() {}

void cProductUnit::process() { cStaticUnit::process(); }

void cProductUnit::onClicked(cPlayerUnitPtr _player) { cStaticUnit::onClicked(_player); }

Bool cProductUnit::isOverlayableAndClickable() const
{
    return cStaticUnit::isOverlayableAndClickable();
}

void cProductUnit::createHotSpot(eHotSpotType _hopspot_type)
{
    cStaticUnit::createHotSpot(_hopspot_type);
}

void cProductUnit::deleteHotSpot(Bool _is_outer_reason)
{
    cStaticUnit::deleteHotSpot(_is_outer_reason);
}

void cProductUnit::onProcessing() { cStaticUnit::onProcessing(); }

Float cProductUnit::getSuitability(cStaffUnitPtr _staff)
{
    return cStaticUnit::getSuitability(_staff);
}

void cProductUnit::cancel() { cStaticUnit::cancel(); }

void cProductUnit::save(iFile& _saver) { cStaticUnit::save(_saver); }

void cProductUnit::load(iFile& _loader) { cStaticUnit::load(_loader); }

void cProductUnit::post_load() { cStaticUnit::post_load(); }
