#pragma once
// A saved game cannot hold member-function pointers, so a pending step is
// written as its index in a fixed table of steps, and read back through the
// same table. The table's order is part of the saved-game format: entries
// may be appended, never moved.
//
// A kind of unit that keeps steps gives its table by specializing both
// lookups for itself.

#include "base/types.h"
#include "clients/client_unit.h"

// The index of a step in T's table; -1 (all bits set) for an empty pointer
// or a step that is not in the table.
template <class T>
Engine::UInt getStateFunctionIdx(typename T::fStateFunc _state_func);

// The table entry at the index; -1 gives an empty pointer. The index must be
// -1 or within the table.
template <class T>
typename T::fStateFunc getStateFunction(Engine::UInt _method_idx);

template <>
Engine::UInt getStateFunctionIdx<cClientUnit>(cClientUnit::fStateFunc _state_func);

template <>
cClientUnit::fStateFunc getStateFunction<cClientUnit>(Engine::UInt _method_idx);

// The group member's own steps (clients/member_step_table.cpp).
template <>
Engine::UInt getStateFunctionIdx<cMemberUnit>(cMemberUnit::fStateFunc _state_func);

template <>
cMemberUnit::fStateFunc getStateFunction<cMemberUnit>(Engine::UInt _method_idx);
