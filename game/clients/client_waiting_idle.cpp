// What a client plays while it waits for its order to be taken or for its
// products: idle animations that suit its place, and beckons.

#include "base/error.h"
#include "clients/client_unit.h"

using namespace Engine;

void cClientUnit::startWaitOrderIdle() {}

void cClientUnit::endWaitOrderIdle() {}
