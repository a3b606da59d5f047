// Taking a table: the walk to it, the access point and the seat, the
// sit-down animation and the make-order hot spot.

#include "base/error.h"
#include "clients/client_unit.h"

using namespace Engine;

void cClientUnit::taskStartMoveToTable() {}

void cClientUnit::taskMoveToTable() {}

void cClientUnit::onMoveToTableFinished(cActionItemPtr /*_action*/) {}

void cClientUnit::startSitDownAtTable() {}

void cClientUnit::taskEndSitDownAtTable() {}

void cClientUnit::MOHS_doCreateMakeOrderHS() {}

void cClientUnit::lockPoint(cGameUnitPtr /*_unit*/) {}

void cClientUnit::park(cGameUnitPtr /*_unit*/) {}

void cClientUnit::placeAtSeatPoint() {}

void cClientUnit::placeOrderUnit() {}
