#pragma once
// What the cell grid asks of a walking character: its speed in position
// units per second. The character unit implements it.

#include "base/types.h"

class iWalkingSpeed
{
public:
    virtual ~iWalkingSpeed() = default;
    virtual Engine::Float getSpeed() const = 0;
};
