// Clearing a dirty table and carrying the garbage to the dustbin.

#include "staff/staff_unit.h"

void cStaffUnit::DT_moveToDirtyTable() {}

void cStaffUnit::DT_taskMove() {}

void cStaffUnit::DT_moveToTrashcan() {}

void cStaffUnit::DT_onFinish() {}
