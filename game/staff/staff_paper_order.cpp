// Making the drink of a paper order on the waiter table.

#include "staff/staff_unit.h"

void cStaffUnit::DO_startPaperOrder() {}

void cStaffUnit::DO_moveToWaiterTable() {}
