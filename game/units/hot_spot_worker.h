#pragma once
// A staff member as the unit base sees the worker of a job: the job it
// holds, its giving back and the laziness the diagnostics show. The staff's
// folder implements it and tells the base how to reach it from a staff
// member (units/kind_hooks.h).

#include "base/types.h"
#include "units/unit_ptrs.h"

class cGameUnit;

class iHotSpotWorker
{
public:
    virtual void setStaffCurrentJob(cHotSpotPtr _hotspot) = 0;
    virtual void onHotSpotProcessingReturned(Engine::Bool _is_outer_reason) = 0;
    virtual Engine::Float getStaffLaziness() const = 0;
    // The worker as a unit, and as the staff member its jobs are offered to.
    virtual cGameUnit& getWorkerUnit() = 0;
    virtual cStaffUnitPtr getWorkerPtr() = 0;

protected:
    ~iHotSpotWorker() = default;
};

// The worker of a staff member; none for none. A staff member while the
// staff's folder has not registered the way to it fails with an error.
iHotSpotWorker* hotSpotWorkerOf(const cStaffUnitPtr& _staff);
