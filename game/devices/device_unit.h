#pragma once
// The base of the units that staff and the player work at to prepare
// products: drink devices (unit class 12), product boxes (13) and ingredient
// devices (14). It has no data of its own and offers staff no cell of its
// own.

#include "units/static_unit.h"

class cDeviceUnit : public cStaticUnit
{
public:
    cDeviceUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cDeviceUnit() noexcept(false) override;

    // -1, the cell untouched.
    Engine::Int getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr _staff,
                                                      Engine::Vector2 _currsor,
                                                      Engine::Point2& _nearest_cell) const override;
};
