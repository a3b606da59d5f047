// Fetching a ready product from a table for its client.

#include "staff/staff_unit.h"

void cStaffUnit::RP_moveToTable() {}
