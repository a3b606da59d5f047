#include "devices/device_kinds.h"

#include "base/error.h"
#include "units/unit_upgrade.h"

using namespace Engine;

cDrinkDeviceUnit::cDrinkDeviceUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassDrinkDevice)
{
}

cProductBoxUnit::cProductBoxUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassProductBox)
{
}

Bool cProductBoxUnit::hasProductType(Int _product_up_level) const
{
    GUARD_BEGIN
    const auto* upgrade = dynamic_cast<const cDeviceUnitUpgrade*>(getCurrentUpgrade());
    if (!upgrade || _product_up_level < 0)
        return false;
    const std::vector<UInt>& amounts = upgrade->getProductAmounts();
    return std::size_t(_product_up_level) < amounts.size() &&
           amounts[std::size_t(_product_up_level)] != 0;
    GUARD_END("Bool cProductBoxUnit::hasProductType( Int product_up_level )")
}

cIngredientDeviceUnit::cIngredientDeviceUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassIngredientDevice)
{
}
