// A staff member at a drink device: a cup taken when there is one, else the
// device's cycle started and the staff member moves on without waiting for
// it. The player's character comes here too, after an empty-handed click on
// the device.

#include "base/error.h"
#include "devices/drink_device_unit.h"
#include "staff/staff_unit.h"
#include "units/product_unit.h"

using namespace Engine;

namespace
{

boost::shared_ptr<cDrinkDeviceUnit> asDrinkDevice(const cDeviceUnitPtr& _device)
{
    return boost::dynamic_pointer_cast<cDrinkDeviceUnit>(_device);
}

}  // namespace

void cStaffUnit::WO_startDrinkDeviceInteraction(cDeviceUnitPtr _device)
{
    GUARD_BEGIN
    const boost::shared_ptr<cDrinkDeviceUnit> device = asDrinkDevice(_device);
    if (!device)
        return;
    if (device->getCupsAmount() > 0)
    {
        WO_startTakeDrink(_device);
        return;
    }
    // A working device is left alone: its cups are on the way.
    if (!device->isWork())
    {
        device->startWorkDevice();
        setState(US_PREPARE_DRINK);
    }
    // The player's hand has no job and runs no steps: it only shows the
    // start.
    if (!m_current_job)
        return;
    // The client keeps offering the job, so a later pass takes the cup.
    const cHotSpotPtr job = m_current_job;
    job->returnProcessing(false);
    m_work_device.reset();
    unparkStaff();
    WO_startIdleHack();
    GUARD_END("void cStaffUnit::WO_startDrinkDeviceInteraction( cDeviceUnitPtr device )")
}

void cStaffUnit::WO_startTakeDrink(cDeviceUnitPtr _device)
{
    GUARD_BEGIN
    const boost::shared_ptr<cDrinkDeviceUnit> device = asDrinkDevice(_device);
    if (!device || device->getCupsAmount() <= 0)
    {
        if (const cHotSpotPtr job = m_current_job)
            job->returnProcessing(false);
        m_work_device.reset();
        lookForJob();
        return;
    }
    setState(US_TAKE_CUP);
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::WO_endTakeDrink;
    GUARD_END("void cStaffUnit::WO_startTakeDrink( cDrinkDeviceUnitPtr drink_device )")
}

void cStaffUnit::WO_endTakeDrink()
{
    GUARD_BEGIN
    resetCallbacks();
    const boost::shared_ptr<cDrinkDeviceUnit> device = asDrinkDevice(m_work_device);
    const cProductUnitPtr cup =
        device && device->getCupsAmount() > 0 ? device->getCupUnit() : cProductUnitPtr();
    if (!cup)
    {
        // Another took the last cup while this one reached for it.
        if (const cHotSpotPtr job = m_current_job)
            job->returnProcessing(false);
        m_work_device.reset();
        lookForJob();
        return;
    }
    m_holding_product = cup;
    m_work_device.reset();
    cup->setState(US_CARRY);
    setState(US_CARRY);
    WO_getNextRecipeComponent();
    GUARD_END("void cStaffUnit::WO_endTakeDrink()")
}
