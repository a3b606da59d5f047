/*
 * Ties four unit categories to the functions that construct their units, and supplies the hook
 * that collects tables for their flowers. Registration stores only function pointers, so no unit
 * is built until one of the creators is called. The creators ignore the id and pass no parent
 * view, so whoever calls them has to deal with both.
 */
#include "devices/device_registration.h"

#include "devices/device_kinds.h"
#include "devices/table_unit.h"
#include "units/kind_hooks.h"
#include "units/unit_categories.h"
#include "units/unit_kinds.h"

using namespace Engine;

namespace
{

cGameUnit* makeDrinkDevice(const WString& /*_id*/, UnitTypeId _type)
{
    return new cDrinkDeviceUnit(_type, nullptr);
}

cGameUnit* makeProductBox(const WString& /*_id*/, UnitTypeId _type)
{
    return new cProductBoxUnit(_type, nullptr);
}

cGameUnit* makeIngredientDevice(const WString& /*_id*/, UnitTypeId _type)
{
    return new cIngredientDeviceUnit(_type, nullptr);
}

cGameUnit* makeTable(const WString& /*_id*/, UnitTypeId _type)
{
    return new cTableUnit(_type, nullptr);
}

// Appends to the caller's list without clearing it. A table that yields no self pointer is skipped
// whole: it is neither listed nor switched by setWinkFlowersOnly.
void linkTableFlowers(UNITS_LIST& _linked)
{
    for (cTableUnit* table : cTableUnit::getAllTables())
    {
        cGameUnitPtr self = table->getSelfPtr<cGameUnit>();
        if (!self)
            continue;
        _linked.push_back(self);
        table->setWinkFlowersOnly();
    }
}

}  // namespace

void registerDeviceUnitKinds()
{
    kindHooks().link_table_flowers = &linkTableFlowers;
    registerUnitKind(kCategoryDrinkDevice, &makeDrinkDevice);
    registerUnitKind(kCategoryBox, &makeProductBox);
    registerUnitKind(kCategoryDevice, &makeIngredientDevice);
    registerUnitKind(kCategoryTable, &makeTable);
}
