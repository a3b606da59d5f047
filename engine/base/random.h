#pragma once
// The engine's one random generator: a seedable 15-bit linear congruential
// generator (0..32767). Every random draw of the engine and the game goes
// through it so that the same seed and the same input give the same game;
// the C library's rand() has another range on this platform and is never used.

#include "base/types.h"

namespace Engine
{

constexpr Int kRandMax = 32767;

void srand(UInt _seed);
Int rand();

// min + (max - min) * (rand() / 32768) truncated: from min to max - 1, and min
// when max equals min. A seed above 0 reseeds the generator first.
Int randomInt(Int _min, Int _max, Int _seed = 0);

// min + (max - min) * (rand() / 32767): from min to max, both ends included,
// in 32767 steps. A seed above 0 reseeds the generator first.
Float randomFloat(Float _min, Float _max, Float _seed = 0.0f);

}  // namespace Engine
