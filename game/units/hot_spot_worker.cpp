/*
 * Reaches a staff member's worker through a registered hook; a null staff pointer returns null
 * first, even while the hook is unset.
 */
#include "units/hot_spot_worker.h"

#include "base/engine_string.h"
#include "units/kind_hooks.h"

using namespace Engine;

iHotSpotWorker* hotSpotWorkerOf(const cStaffUnitPtr& _staff)
{
    if (!_staff)
        return nullptr;
    const auto worker = kindHooks().hot_spot_worker;
    if (!worker)
        throw String(
            "hotSpotWorkerOf(): a staff member works on a job, but the staff's folder has not "
            "registered its workers");
    return worker(*_staff);
}
