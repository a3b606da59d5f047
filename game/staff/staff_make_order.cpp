// Taking a client's order.

#include "staff/staff_unit.h"

void cStaffUnit::taskStartMakeOrderHS() {}
