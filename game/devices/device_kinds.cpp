#include "devices/device_kinds.h"

using namespace Engine;

cDrinkDeviceUnit::cDrinkDeviceUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassDrinkDevice)
{
}

cProductBoxUnit::cProductBoxUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassProductBox)
{
}

cIngredientDeviceUnit::cIngredientDeviceUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassIngredientDevice)
{
}
