#pragma once
// A draw in [0, 1] for the staff's choices: the engine generator's next value
// divided by 32767, so both ends can come out. A seed above 0 reseeds the
// generator first (truncated to an integer); the staff pass 0 and only take
// the next number of the sequence.

#include "base/types.h"

Engine::Float randomUnitFloat(Engine::Float _seed = 0.0f);
