// Couriers' clients: the trip from the vehicle to the wifi point, the wait
// there and the way back, in their least form.

#include "clients/client_unit.h"

using namespace Engine;

void cClientUnit::startMoveToWifi() {}

void cClientUnit::startMoveToWifi2() {}

void cClientUnit::onMoveToWifiFinished(cActionItemPtr /*_action*/) {}

void cClientUnit::setRandomCourierIdleState() {}

void cClientUnit::courierLeaveShop() {}

void cClientUnit::onMoveToVehicleFinished(cActionItemPtr /*_action*/) {}
