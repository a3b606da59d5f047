#include "devices/drink_device_unit.h"

#include "base/error.h"

using namespace Engine;

namespace
{

constexpr eUnitState kWorkState = eUnitState(8);

}  // namespace

cDrinkDeviceUnit::cDrinkDeviceUnit(UnitTypeId _type, cView* _parent)
    : cDeviceUnit(_type, _parent, kUnitClassDrinkDevice)
{
}

void cDrinkDeviceUnit::addCupUnit()
{
    ++m_cups_amount;
}

Bool cDrinkDeviceUnit::isWork() const
{
    GUARD_BEGIN
    return getState() == kWorkState;
    GUARD_END("Bool cDrinkDeviceUnit::isWork() const")
}
