#pragma once
// The staff: the base of every staff kind and the kinds the factory makes by
// the staff member's id. Only their construction is here so far; the staff's
// behaviour builds on these classes.

#include "units/character_unit.h"

class cStaffUnitUpgrade;

class cStaffUnit : public cCharacterUnit
{
public:
    enum eRoleStaffType : Engine::Int
    {
        RST_None = 0,
        RST_Barista = 1,
        RST_Waiter = 2,
        RST_Courier = 3,
        RST_Musician = 4,
        RST_Player = 5,
    };

    cStaffUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cStaffUnit() noexcept(false) override;

    // ---- role and salary (staff_salary.cpp) ----
    // By the unit's id: "BaristaMan" and "BaristaWoman" baristas, "WaiterMan"
    // and "WaiterWoman" waiters, "Courier", "Musician", "Player"; none else.
    eRoleStaffType getRole() const;
    // The staff record of the current upgrade level, or none.
    const cStaffUnitUpgrade* getCurrentStaffUpgrade() const;
    // Stores the salary; the factor is the salary over the level's desired
    // salary (1 when the level asks for none).
    void setSalary(Engine::Int _salary);
    Engine::Int getSalary() const { return m_salary; }
    Engine::Float getSalaryFactor() const { return m_salary_factor; }

private:
    Engine::Int m_salary = 0;
    Engine::Float m_salary_factor = 1.0f;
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
