#pragma once
// What the table's sources share about the units on it: the states they
// test for and the seats of the table's current level.

#include "units/game_unit.h"
#include "units/product_unit.h"

namespace TablePlaces
{

constexpr cAccessPoint::eClass kSeat = 0;

// The access points of the unit's current level; none when the level has no
// table of them.
inline const POINTS_VECTOR& currentPoints(const cGameUnit& _unit)
{
    static const POINTS_VECTOR s_none;
    const std::vector<POINTS_VECTOR>& tables = _unit.getAccessPointsTable();
    const Engine::Int level = _unit.getUpgradeLevel();
    if (level < 0 || std::size_t(level) >= tables.size())
        return s_none;
    return tables[std::size_t(level)];
}

// A product's thermometer goes when it leaves the table; other units have
// none.
inline void hideThermoOf(const cGameUnitPtr& _unit)
{
    if (auto* product = dynamic_cast<cProductUnit*>(_unit.get()))
        product->hideThermo();
}

}  // namespace TablePlaces
