#pragma once
// The static kinds the factory makes besides devices and tables: the walls
// with the larder door, orders on tables, products and garbage. Only their
// construction is here so far; their behaviour builds on these classes.

#include "units/static_unit.h"

// The unit "Walls" of any category but those above it in the factory (16).
class cLarderUnit : public cStaticUnit
{
public:
    cLarderUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
};

// Category "order_unit", unit class 17.
class cOrderUnit : public cStaticUnit
{
public:
    cOrderUnit(UnitTypeId _type, Engine::cView* _parent);
};

// Categories "drink" and "product", unit class 18.
class cProductUnit : public cStaticUnit
{
public:
    cProductUnit(UnitTypeId _type, Engine::cView* _parent);
};

// Category "garbage", unit class 19.
class cGarbageUnit : public cStaticUnit
{
public:
    cGarbageUnit(UnitTypeId _type, Engine::cView* _parent);
};
