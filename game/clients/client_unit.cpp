#include "clients/client_unit.h"

using namespace Engine;

cClientUnit::cClientUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cCharacterUnit(_type, _parent, _unit_class)
{
}

cClientUnit::~cClientUnit() noexcept(false) {}

cMemberUnit::cMemberUnit(UnitTypeId _type, cView* _parent)
    : cClientUnit(_type, _parent, kUnitClassGroupMember)
{
}
