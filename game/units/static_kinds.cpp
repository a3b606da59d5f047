#include "units/static_kinds.h"

using namespace Engine;

cLarderUnit::cLarderUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaticUnit(_type, _parent, _unit_class)
{
}

cOrderUnit::cOrderUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassOrder)
{
}

cProductUnit::cProductUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassProduct)
{
}

cGarbageUnit::cGarbageUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassGarbage)
{
}
