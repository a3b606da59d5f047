// The client's record in a saved game, in its least form: the character's
// record alone.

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
