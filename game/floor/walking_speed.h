#pragma once
// What the cell grid asks of a walking character: its speed in position
// units per second. The character unit implements it.

#include "base/types.h"

class iWalkingSpeed
{
public:
    virtual Engine::Float getSpeed() const = 0;

protected:
    // Never deleted through this interface: the units' own destructors may
    // throw, which a virtual one here would forbid.
    ~iWalkingSpeed() = default;
};
