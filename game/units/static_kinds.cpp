/*
 * Passes the larder's type, parent and unit class unchanged to cStaticUnit.
 */
#include "units/static_kinds.h"

using namespace Engine;

cLarderUnit::cLarderUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaticUnit(_type, _parent, _unit_class)
{
}
