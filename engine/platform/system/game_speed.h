#pragma once
// The game speed asked for by the environment: KORVANE_GAME_SPEED, a whole
// number from 1 to kMaxGameSpeed, makes the game's time run that many times
// faster than the real time (the program tests play a whole day in seconds
// this way). A larger number counts as the largest; anything else (empty, not
// a whole number, 0 or less) as 1, the real time.

namespace Platform
{

constexpr unsigned kMaxGameSpeed = 64;

// The speed a text asks for, by the rules above; a null text is 1.
unsigned parseGameSpeed(const char* _text);

// The environment's speed, read once at the first call.
unsigned gameSpeedFromEnvironment();

}  // namespace Platform
