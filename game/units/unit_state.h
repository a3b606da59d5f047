#pragma once
// The states a unit shows. A state's value is the index of its name; the name
// is the attribute under which a unit file's "UpStatesMatrix" row names the
// view state of that state, and the word error texts use for it. Names are
// compared exactly.

#include "base/engine_string.h"

enum eUnitState : Engine::Int
{
    US_HIDDEN = 0,
    US_PROTOTYPE = 1,
    US_IDLE = 2,
    US_STATES_COUNT = 78,
};

// The name of a state; empty for a value outside the table.
const Engine::WString& getUnitStateName(eUnitState _state);

// Whether the state is one of the walking animations (moving, carrying a
// cup, a tray, a box or garbage), during which a character's frame moves it.
Engine::Bool isWalkingState(Engine::Int _state);
