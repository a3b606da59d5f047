#pragma once
// The engine's one random generator: a seedable 15-bit linear congruential
// generator (0..32767). Every random draw of the engine and the game goes
// through it so that the same seed and the same input give the same game;
// the C library's rand() has another range on this platform and is never used.
//
// The three draws below reseed first when given a seed above 0; every caller
// of the game passes 0 and so goes on with the one sequence. Their last step
// is computed in double precision, so their ranges hold exactly: callers pick
// list indices with randomInt(0, n) and never get n, and may get either end
// of randomFloat and randomSignedFloat.

#include <initializer_list>

#include "base/types.h"

namespace Engine
{

constexpr Int kRandMax = 32767;

void srand(UInt _seed);
Int rand();

// min + (max - min) * (rand() / 32768) truncated toward zero: from min to
// max - 1, and min when max equals min (a reversed pair runs the other way).
Int randomInt(Int _min, Int _max, Int _seed = 0);

// min + rand() * (max - min) / 32767: from min to max, both ends included, in
// 32767 steps. A seed is truncated toward zero and its low 32 bits are used.
Float randomFloat(Float _min, Float _max, Float _seed = 0.0f);

// rand() * 2 / 32767 - 1: from -1 to 1, both ends included; seeded as
// randomFloat.
Float randomSignedFloat(Float _seed = 0.0f);

// For tests: the next draws of randomInt, randomFloat and randomSignedFloat
// answer these values in order (randomInt truncates toward zero) instead of
// drawing; the generator does not advance for them and a seed is ignored.
// Exact values such as a chance's bound cannot be reached through the
// generator's 32767 steps. New values replace any still waiting.
void setNextDraws(std::initializer_list<Double> _values);
// How many given values are still waiting.
Int getNextDrawsCount();

}  // namespace Engine
