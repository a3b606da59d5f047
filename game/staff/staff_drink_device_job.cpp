// Restarting a drink device whose cups are all taken.

#include "staff/staff_unit.h"

void cStaffUnit::DD_moveToDevice() {}
