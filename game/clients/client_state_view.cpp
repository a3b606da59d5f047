// A client's reaction to its state changes; the products in its hands do not
// follow it yet.

#include "base/error.h"
#include "clients/client_unit.h"

using namespace Engine;

void cClientUnit::onStateChanged()
{
    GUARD_BEGIN
    cCharacterUnit::onStateChanged();
    GUARD_END("void cClientUnit::onStateChanged()")
}

void cClientUnit::synchronizeProductAnimation() {}
