#pragma once
// The states of a client the client code sets and checks, named once so the
// code and its tests cannot drift apart. A value is the index of the state's
// name in the unit state table.

#include "units/unit_state.h"

inline constexpr eUnitState kMoveState = eUnitState(5);
inline constexpr eUnitState kCarryState = eUnitState(6);
inline constexpr eUnitState kSitDownAtTable = eUnitState(36);
inline constexpr eUnitState kStandUpAtTable = eUnitState(37);
inline constexpr eUnitState kStandUpAtBar = eUnitState(39);
inline constexpr eUnitState kBeckon = eUnitState(40);
inline constexpr eUnitState kCarryGlassState = eUnitState(41);
inline constexpr eUnitState kPaymentState = eUnitState(43);
inline constexpr eUnitState kTakeOrderFromBarState = eUnitState(44);
inline constexpr eUnitState kBeckonAtTable = eUnitState(58);
inline constexpr eUnitState kPaymentAtTableState = eUnitState(59);
inline constexpr eUnitState kIdleAtTable = eUnitState(66);
inline constexpr eUnitState kIdleHoldGlassAtTable = eUnitState(71);
inline constexpr eUnitState kDrinkAtTable = eUnitState(72);
inline constexpr eUnitState kEatAtTable = eUnitState(73);
