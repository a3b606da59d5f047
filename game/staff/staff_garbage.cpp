// Sweeping up garbage.

#include "staff/staff_unit.h"

void cStaffUnit::taskStartGarbageHS() {}
