// Showing the client's order: to a staff member who asks for it and to the
// player.

#include "base/error.h"
#include "clients/client_unit.h"

using namespace Engine;

Bool cClientUnit::isReadyForMakeOrder()
{
    return false;
}

Float cClientUnit::requestOrder()
{
    return 0.0f;
}

void cClientUnit::showOrder() {}

void cClientUnit::showOrderPos() {}

void cClientUnit::hideOrderBubble() {}
