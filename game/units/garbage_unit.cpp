#include "units/garbage_unit.h"

using namespace Engine;

cGarbageUnit::cGarbageUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassGarbage)
{
}
