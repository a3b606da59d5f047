#pragma once
// A device that hands an ingredient to the drink in hand.

#include "devices/device_unit.h"

// Category "device", unit class 14.
class cIngredientDeviceUnit : public cDeviceUnit
{
public:
    cIngredientDeviceUnit(UnitTypeId _type, Engine::cView* _parent);
};
