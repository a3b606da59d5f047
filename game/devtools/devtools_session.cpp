/*
 * Creates the cheats object and binds its character handler to the keyboard at start-up; shut-down
 * undoes this in reverse, unbinding the handler before the object is deleted.
 */
#include "base/error.h"
#include "devtools/cheats.h"
#include "input/i_input.h"

using namespace Engine;

void startDevTools()
{
#if defined(KORVANE_DEVTOOLS)
    GUARD_BEGIN
    if (getCheats())
        return;
    new cCheats();
    if (iInput* input = getInput())
        input->bindKeyboard(&cCheats::onCheat, nullptr);
    GUARD_END("void startDevTools()")
#endif
}

void stopDevTools()
{
    if (cCheats* cheats = getCheats())
    {
        if (iInput* input = getInput())
            input->unbindKeyboard(&cCheats::onCheat, nullptr);
        delete cheats;
    }
}
