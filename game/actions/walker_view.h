#pragma once
// What a walk changes of its unit's picture: the play flag of the animation
// of the state it shows (the flag of its view state's first layer) and, for
// staff, whether the product in hand is shown.

#include "base/types.h"
#include "units/unit_ptrs.h"

// False for a unit that shows no view state or whose state has no layer.
Engine::Bool isUnitAnimationPlaying(const cGameUnit& _unit);
void setUnitAnimationPlaying(cGameUnit& _unit, Engine::Bool _play);
// Shows or hides the product a staff member holds; nothing for anyone else.
void showHeldProduct(cGameUnit& _unit, Engine::Bool _show);
