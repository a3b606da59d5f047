#pragma once
// The staff: the base of every staff kind and the kinds the factory makes by
// the staff member's id. So far the base keeps the job the staff member works
// on (and the one before) and answers its laziness; the staff's behaviour
// builds on these classes.

#include "units/character_unit.h"

class cStaffUnit : public cCharacterUnit
{
public:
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

private:
    cHotSpotPtr m_current_job;
    cHotSpotPtr m_previous_job;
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
