// Greetings between clients and staff; the client's hello is still the
// character's.

#include "base/error.h"
#include "clients/client_unit.h"

using namespace Engine;

Float cClientUnit::sayHello()
{
    GUARD_BEGIN
    return cCharacterUnit::sayHello();
    GUARD_END("Float cClientUnit::sayHello()")
}

void cClientUnit::endSayHello()
{
    GUARD_BEGIN
    cCharacterUnit::endSayHello();
    GUARD_END("void cClientUnit::endSayHello()")
}

Float cClientUnit::BWC_onStaffSayHello2(cStaffUnitPtr /*_staff*/)
{
    return 0.0f;
}

void cClientUnit::BWC_endAnswerHello() {}
