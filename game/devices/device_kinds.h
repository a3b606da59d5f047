#pragma once
// The three device kinds the factory makes by category. Their construction
// and what a box holds are here so far; the devices' behaviour builds on
// them.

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

    // Whether the box at its current upgrade level holds products of that
    // product level: its "MaxProdAmount" there is not 0. A product level the
    // box level's "Products" do not reach (or below 0) gives false.
    Engine::Bool hasProductType(Engine::Int _product_up_level) const;
};

// Category "device", unit class 14.
class cIngredientDeviceUnit : public cDeviceUnit
{
public:
    cIngredientDeviceUnit(UnitTypeId _type, Engine::cView* _parent);
};
