#include "devices/device_unit.h"

#include "base/error.h"

using namespace Engine;

cDeviceUnit::cDeviceUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
try : cStaticUnit(_type, _parent, _unit_class)
{
}
catch (...)
{
    rethrowGuarded(
        "cDeviceUnit::cDeviceUnit(UnitTypeId type, cView* parent, eUnitClass unit_class)");
}

cDeviceUnit::~cDeviceUnit() noexcept(false) {}

Int cDeviceUnit::getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr /*_staff*/,
                                                       Vector2 /*_currsor*/,
                                                       Point2& /*_nearest_cell*/) const
{
    // Staff work a device from wherever its own operations send them.
    return -1;
}
