#pragma once
// The ids the unit-type registry hands out: dense from 0, in the order the
// names were first asked for; type ids and category ids are counted apart.
// -1 marks a type record the registry has not registered yet.

#include "base/types.h"

using UnitTypeId = Engine::Int;
using UnitCategoryId = Engine::Int;

constexpr Engine::Int kNoUnitId = -1;
