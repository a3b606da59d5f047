#include "level/cafe_unit_kinds.h"

#include "clients/client_registration.h"
#include "devices/device_registration.h"
#include "orders/order_registration.h"
#include "staff/staff_registration.h"

void registerCafeUnitKinds()
{
    // The order the factory asks the categories in, which is also the order
    // their ids are handed out in for names Units.xml does not list.
    registerStaffUnitKinds();
    registerClientUnitKinds();
    registerDeviceUnitKinds();
    registerOrderUnitKinds();
}
