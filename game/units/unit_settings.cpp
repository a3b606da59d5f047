/*
 * Fetches the tuning values through the level's hook on each call, and throws a String when the
 * hook is unset.
 */
#include "units/unit_settings.h"

#include "base/engine_string.h"
#include "units/kind_hooks.h"

using namespace Engine;

const cUnitSettings& unitSettings()
{
    const auto settings = kindHooks().unit_settings;
    if (!settings)
        throw String(
            "unitSettings(): a unit reads its tuning values, but the level has not "
            "registered its game configuration");
    return settings();
}
