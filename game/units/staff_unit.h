#pragma once
// The staff: the base of every staff kind and the kinds the factory makes by
// the staff member's id. Only their construction is here so far; the staff's
// behaviour builds on these classes.

#include "units/character_unit.h"

class cStaffUnit : public cCharacterUnit
{
public:
    cStaffUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cStaffUnit() noexcept(false) override;
};

// The player's own character (unit class 5).
class cPlayerUnit : public cStaffUnit
{
public:
    cPlayerUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
};

// Unit class 6.
class cBaristaUnit : public cStaffUnit
{
public:
    cBaristaUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
};

// Unit class 7.
class cWaiterUnit : public cStaffUnit
{
public:
    cWaiterUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
};

// Unit class 8.
class cCourierUnit : public cStaffUnit
{
public:
    cCourierUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
};

// Unit class 9.
class cMusicianUnit : public cStaffUnit
{
public:
    cMusicianUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
};
