/*
 * Makes walks already owned by a shared pointer, which their notifications require, and starts
 * them on request. A caller that passes true gets the walk back only after start() has returned.
 */
#include "actions/game_controller.h"

#include <boost/make_shared.hpp>

#include "actions/move_to_unit_action.h"
#include "base/error.h"

using namespace Engine;

// With _start true, a null path or one of fewer than two cells finishes inside this call, so a
// finished callback connected to the returned walk would come too late and never hear of it.
cMoveActionItemPtr cGameController::createMoveAction(bool _start, cGameUnitPtr _unit,
                                                     MapPathPtr _path, eUnitState _move_unit_state,
                                                     Vector2 _finish_offset)
{
    GUARD_BEGIN
    cMoveActionItemPtr action = boost::make_shared<cMoveActionItem>(
        std::move(_unit), std::move(_path), _move_unit_state, _finish_offset);
    if (_start)
        action->start();
    return action;
    GUARD_END("static cMoveActionItemPtr cGameController::createMoveAction( bool start, "
              "cGameUnitPtr unit, MapPathPtr path, Int move_unit_state, Vector2 finishOffset )")
}

// The arguments go to the walk unchecked. The start is a separate step after make_shared, because
// start() needs the owning pointer and that does not exist inside the constructor.
cMoveToUnitActionPtr cGameController::moveToUnit(bool _start, cGameUnitPtr _unit,
                                                 cGameUnitPtr _dst_unit,
                                                 eUnitState _move_unit_state,
                                                 Int _dst_access_point, Bool _release_staff)
{
    GUARD_BEGIN
    cMoveToUnitActionPtr action = boost::make_shared<cMoveToUnitAction>(
        std::move(_unit), std::move(_dst_unit), _move_unit_state, _dst_access_point,
        _release_staff);
    if (_start)
        action->start();
    return action;
    GUARD_END("static cMoveToUnitActionPtr cGameController::moveToUnit( bool start, cGameUnitPtr "
              "unit, cGameUnitPtr dst_unit, eUnitState move_unit_state, Int dst_access_point, "
              "Bool release_staff )")
}
