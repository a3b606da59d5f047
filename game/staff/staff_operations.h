#pragma once
// What hiring, upgrading and firing a staff member between days change away
// from the screen: the member's level and whether it stands in the café, the
// price taken from the player's money, the task diary, and the unit,
// "_RealUp" and "_Salary" keys of the player's profile (the mode's prefix in
// front), each change saved at once. And the salary scroll's scale: scroll
// positions 0..100 against salaries, through the record's minimum (0), its
// desired salary (at smile 1's position) and its maximum (100).
//
// The staff panel calls these and refreshes its views itself; nothing here
// touches a view. A null member or level does nothing.

#include "base/types.h"
#include "units/unit_ptrs.h"

class cGame;
class cStaffUnitUpgrade;

// Hires a member not yet hired, else raises it one level; pays the price of
// its record at its new level (record 0 for a hire), never overspending below
// 0; reports it to the task diary. A raised member gets its new record's
// desired salary; a member hired again the salary the profile kept when it
// was let go (the desired salary when none is kept). Whether the last open task of the café
// level is now complete (the panel then closes).
Engine::Bool hireOrUpgradeStaff(cGame* _game, const cStaffUnitPtr& _staff);

// Lets the member go: back to level 0, hidden, not hired; the level it had is
// kept under "_RealUp" (level + 1) and its salary stays, in the profile and
// on the member. No refund.
void fireStaffMember(cGame* _game, const cStaffUnitPtr& _staff);

// Stores the member's salary under "<unit id>_Salary" and saves the profile.
void saveStaffSalary(const cStaffUnitPtr& _staff);

// The salary at a scroll position and the position of a salary (rounded,
// capped at 100 and at smile 1 from below). A part of no width (smile 1 at an
// end, or equal salaries) gives its lower salary and its lower position.
Engine::Int staffSalaryAt(Engine::Float _pos, Engine::Int _smile1_pos,
                          const cStaffUnitUpgrade& _record);
Engine::Int staffSalaryPosition(Engine::Int _salary, Engine::Int _smile1_pos,
                                const cStaffUnitUpgrade& _record);
