#pragma once
// The staff: the base of every staff kind and the kinds the factory makes by
// the staff member's id. So far the base keeps the job the staff member works
// on (and the one before) and answers its laziness; the staff's behaviour
// builds on these classes.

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

    // The staff member's own hot spot: its priority does not grow with time.
    void createHotSpot(eHotSpotType _hopspot_type) override;
    void resetSharedPtrs() override;

    // An empty job moves the current one to the previous-job slot; another
    // becomes the current job and empties the previous slot.
    void setStaffCurrentJob(cHotSpotPtr _hotspot);
    const cHotSpotPtr& getStaffCurrentJob() const { return m_current_job; }
    const cHotSpotPtr& getStaffPreviousJob() const { return m_previous_job; }
    // The laziness of the staff member's current upgrade level; 0 without one.
    Engine::Float getStaffLaziness() const;
    // The job the staff member worked on was given back; the staff's
    // behaviour looks for new work here.
    virtual void onHotSpotProcessingReturned(Engine::Bool /*_is_outer_reason*/) {}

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
    cHotSpotPtr m_current_job;
    cHotSpotPtr m_previous_job;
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
