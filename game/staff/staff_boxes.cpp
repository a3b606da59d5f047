// What staff do at product boxes and ingredient devices.

#include "devices/ingredient_device_unit.h"
#include "staff/staff_unit.h"

using namespace Engine;

void cStaffUnit::WO_startIngredDeviceInteraction(cIngredientDeviceUnitPtr /*_device*/,
                                                 Int /*_index*/)
{
}
