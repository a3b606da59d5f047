#include "devices/ingredient_device_unit.h"

using namespace Engine;

cIngredientDeviceUnit::cIngredientDeviceUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassIngredientDevice)
{
}
