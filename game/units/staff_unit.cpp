/*
 * Constructs the staff kinds, each passing its type, parent and unit class unchanged to
 * cStaffUnit, so the caller chooses the class number.
 */
#include "units/staff_unit.h"

using namespace Engine;

cStaffUnit::cStaffUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cCharacterUnit(_type, _parent, _unit_class)
{
}

// The specification must agree with the header's; it lets an exception thrown during destruction
// travel on instead of ending the program.
cStaffUnit::~cStaffUnit() noexcept(false) {}

cPlayerUnit::cPlayerUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}

cBaristaUnit::cBaristaUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}

cWaiterUnit::cWaiterUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}

cCourierUnit::cCourierUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}

cMusicianUnit::cMusicianUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}
