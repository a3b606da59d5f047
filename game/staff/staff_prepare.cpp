// Preparing one item of a waiting client's order.

#include "staff/staff_unit.h"

void cStaffUnit::WO_continuePrepareOrder() {}

void cStaffUnit::WO_startMoveToDevice() {}

void cStaffUnit::WO_move() {}

void cStaffUnit::WO_getNextRecipeComponent() {}
