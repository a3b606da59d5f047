// Restarting a drink device whose cups are all taken.
//
// The staff member walks to the device, starts its cycle and goes back to
// work after its own prepare_drink; the cups are fetched later by whoever
// prepares an order.

#include "base/error.h"
#include "devices/drink_device_unit.h"
#include "staff/staff_unit.h"

using namespace Engine;

void cStaffUnit::DD_moveToDevice()
{
    GUARD_BEGIN
    unparkStaff();
    const cHotSpotPtr job = m_current_job;
    if (!job)
    {
        WO_startIdleHack();
        return;
    }
    startJobWalk(
        job, US_MOVE,
        [](cStaffUnit& _staff, const cActionItemPtr& /*_action*/) { _staff.DD_endMoveToDevice(); },
        &cStaffUnit::DT_taskMove);
    GUARD_END("void cStaffUnit::DD_moveToDevice()")
}

void cStaffUnit::DD_endMoveToDevice()
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    const boost::shared_ptr<cDrinkDeviceUnit> device =
        boost::dynamic_pointer_cast<cDrinkDeviceUnit>(m_current_job);
    if (!device)
    {
        // The job was taken away on the way: the device is not ours to touch.
        unparkStaff();
        lookForJob();
        return;
    }
    // Releases this staff member from the device's job.
    device->deleteHotSpot(false);
    device->startWorkDevice();
    setState(US_PREPARE_DRINK);
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::WO_endIdleHack;
    GUARD_END("void cStaffUnit::DD_endMoveToDevice()")
}
