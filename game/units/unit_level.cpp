/*
 * Asks the hook for the level anew on every call.
 */
#include "units/unit_level.h"

#include "units/kind_hooks.h"

iUnitLevel* unitLevel()
{
    const auto level = kindHooks().unit_level;
    return level ? level() : nullptr;
}
