#pragma once
// A garbage bag left on the floor, for staff or the player to carry off.

#include "units/static_unit.h"

// Category "garbage", unit class 19.
class cGarbageUnit : public cStaticUnit
{
public:
    cGarbageUnit(UnitTypeId _type, Engine::cView* _parent);
};
