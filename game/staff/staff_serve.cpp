// Carrying a prepared or ready product to the client.

#include "staff/staff_unit.h"

void cStaffUnit::WO_startMoveToClient() {}

void cStaffUnit::WO_endMoveToClient() {}

void cStaffUnit::WO_startMoveToTable() {}

void cStaffUnit::WO_endTakeCup() {}
