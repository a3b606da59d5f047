#include "units/character_unit.h"

using namespace Engine;

cCharacterUnit::cCharacterUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cGameUnit(_type, _parent, _unit_class)
{
}

cCharacterUnit::~cCharacterUnit() noexcept(false)
{
    m_bound_unit.reset();
}
