#pragma once
// The factories through which clients, client groups, the bar queue and the
// staff make their walks. Most callers pass start false, connect their
// callbacks and then start the walk themselves, since a walk may end inside
// its start.

#include "actions/move_action.h"
#include "base/math_types.h"
#include "floor/map_path.h"
#include "units/unit_ptrs.h"
#include "units/unit_state.h"

class cMoveToUnitAction;
using cMoveToUnitActionPtr = boost::shared_ptr<cMoveToUnitAction>;

class cGameController
{
public:
    // A walk of the unit along the path.
    static cMoveActionItemPtr createMoveAction(bool _start, cGameUnitPtr _unit, MapPathPtr _path,
                                               eUnitState _move_unit_state,
                                               Engine::Vector2 _finish_offset);
    // A walk of the unit to a place at _dst_unit (-1: the route chooses).
    static cMoveToUnitActionPtr moveToUnit(bool _start, cGameUnitPtr _unit, cGameUnitPtr _dst_unit,
                                           eUnitState _move_unit_state,
                                           Engine::Int _dst_access_point,
                                           Engine::Bool _release_staff);
};
