// A chat with a client.

#include "staff/staff_unit.h"

void cStaffUnit::BWC_startBabbleWithClient() {}
