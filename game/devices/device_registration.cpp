#include "devices/device_registration.h"

#include "devices/device_kinds.h"
#include "devices/table_unit.h"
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

}  // namespace

void registerDeviceUnitKinds()
{
    registerUnitKind(kCategoryDrinkDevice, &makeDrinkDevice);
    registerUnitKind(kCategoryBox, &makeProductBox);
    registerUnitKind(kCategoryDevice, &makeIngredientDevice);
    registerUnitKind(kCategoryTable, &makeTable);
}
