#pragma once
// Angle helpers of the units. Angles are radians in Float; pi is the
// single-precision 3.1415927.

#include "base/types.h"

constexpr Engine::Float kUnitPi = 3.1415927f;
// Degrees per radian, as single precision holds 1 / (pi / 180).
constexpr Engine::Float kUnitRadToDeg = 1.0f / (kUnitPi / 180.0f);

class cUtils
{
public:
    // The signed turn from w0 to w1, brought into [-pi, pi]; exactly pi and
    // exactly -pi are kept.
    static Engine::Float getAnglesDelta(Engine::Float _w0, Engine::Float _w1);
};
