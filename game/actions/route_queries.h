#pragma once
// What the walks to a unit ask of clients and staff: a client's table and
// whether its mood has run out (the client's own answers; none and false for
// a unit that is no client), a staff member's role (the staff member's own,
// by its id).

#include "base/types.h"
#include "units/unit_ptrs.h"

// The staff roles: 1 barista, 2 waiter, 3 courier, 4 musician, 5 the player.
constexpr Engine::Int kRoleWaiter = 2;

cGameUnitPtr getClientTable(const cGameUnitPtr& _client);
Engine::Bool isClientExhausted(const cGameUnitPtr& _client);
// 0 for a unit that is no staff member.
Engine::Int getStaffRole(const cGameUnitPtr& _staff);
