#include "units/kind_hooks.h"

sKindHooks& kindHooks()
{
    // Made on first use, as the kinds' makers (unit_kinds.cpp).
    static sKindHooks s_hooks;
    return s_hooks;
}
