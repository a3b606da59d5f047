// A staff member at a drink device: a cup taken when there is one, else the
// device's cycle started. The player's character comes here too, after an
// empty-handed click on the device.

#include "base/error.h"
#include "devices/drink_device_unit.h"
#include "staff/staff_unit.h"

using namespace Engine;

namespace
{

constexpr eUnitState kPrepareDrinkState = eUnitState(25);

}  // namespace

void cStaffUnit::WO_startDrinkDeviceInteraction(cDeviceUnitPtr _device)
{
    GUARD_BEGIN
    const boost::shared_ptr<cDrinkDeviceUnit> device =
        boost::dynamic_pointer_cast<cDrinkDeviceUnit>(_device);
    if (!device)
        return;
    if (device->getCupsAmount() > 0)
    {
        WO_startTakeDrink(_device);
        return;
    }
    // A working device is left alone: its cups are on the way.
    if (device->isWork())
        return;
    device->startWorkDevice();
    setState(kPrepareDrinkState);
    GUARD_END("void cStaffUnit::WO_startDrinkDeviceInteraction( cDeviceUnitPtr device )")
}
