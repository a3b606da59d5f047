// The parts of a client that later work completes, in their least form: the
// client's record adds nothing to the character's, couriers' clients and the
// tutorial add nothing, and the greeting is the character's.

#include "base/error.h"
#include "clients/client_unit.h"

using namespace Engine;

void cClientUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cCharacterUnit::save(_saver);
    GUARD_END("void cClientUnit::save(iFile& saver)")
}

void cClientUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cCharacterUnit::load(_loader);
    GUARD_END("void cClientUnit::load(iFile& loader)")
}

void cClientUnit::post_load()
{
    GUARD_BEGIN
    cCharacterUnit::post_load();
    GUARD_END("void cClientUnit::post_load()")
}

void cClientUnit::memorizeActivity()
{
    GUARD_BEGIN
    cCharacterUnit::memorizeActivity();
    GUARD_END("void cClientUnit::memorizeActivity()")
}

void cClientUnit::onStateChanged()
{
    GUARD_BEGIN
    cCharacterUnit::onStateChanged();
    GUARD_END("void cClientUnit::onStateChanged()")
}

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

void cClientUnit::courierLeaveShop() {}

void cClientUnit::checkTutorialAboutCoffee() {}

void cClientUnit::checkTutorialAboutCake() {}

void cClientUnit::checkTutorialAboutIcecream() {}

void cClientUnit::checkTutorialAboutCaramelEspresso() {}

void cClientUnit::checkTutorialAboutFreeSpace() {}
