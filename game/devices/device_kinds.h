#pragma once
// The three device kinds the factory makes by category. Only their
// construction is here so far; the devices' behaviour builds on them.

#include "devices/device_unit.h"

// Category "drink_device", unit class 12.
class cDrinkDeviceUnit : public cDeviceUnit
{
public:
    cDrinkDeviceUnit(UnitTypeId _type, Engine::cView* _parent);
};

// Category "box", unit class 13.
class cProductBoxUnit : public cDeviceUnit
{
public:
    cProductBoxUnit(UnitTypeId _type, Engine::cView* _parent);
};

// Category "device", unit class 14.
class cIngredientDeviceUnit : public cDeviceUnit
{
public:
    cIngredientDeviceUnit(UnitTypeId _type, Engine::cView* _parent);
};
