// The walks of the paper-order, ready-product and drink-device jobs: to the
// table a product lies on and to a drink device.
//
// A walk to a table or a device is refused inside its start when no staff
// place is free there (it starts and is cancelled at once). The staff
// member then gives the job back after the short idle, and whoever looks
// next may take it.

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "staff/staff_unit.h"

using namespace Engine;

void cStaffUnit::startJobWalk(cGameUnitPtr _target, eUnitState _state, fJobWalkArrival _arrival,
                              fStateFunc _walk_step)
{
    GUARD_BEGIN
    const cMoveToUnitActionPtr action =
        cGameController::moveToUnit(false, getSelfPtr(), std::move(_target), _state, -1, true);
    m_action_item = action;
    const boost::weak_ptr<cStaffUnit> weak = getSelfPtr<cStaffUnit>();
    action->connectFinished(
        [weak, arrival = std::move(_arrival)](cActionItemPtr _action)
        {
            if (const cStaffUnitPtr staff = weak.lock())
                arrival(*staff, _action);
        });
    // Compared by address only: the walk must not keep itself alive.
    const cActionItem* walk = action.get();
    action->connectCancelled(
        [weak, walk](cActionItemPtr /*_action*/)
        {
            const cStaffUnitPtr staff = weak.lock();
            // A walk the staff member has already let go of (giving the
            // job back cancels it) asks for nothing more.
            if (!staff || staff->getActionItem().get() != walk)
                return;
            staff->setActionItem(cActionItemPtr());
            staff->setTargetUnit(cGameUnitPtr());
            staff->WO_startIdleHack();
        });
    m_state_function = _walk_step;
    action->start();
    GUARD_END(
        "void cStaffUnit::startJobWalk( cGameUnitPtr target, eUnitState state, fJobWalkArrival "
        "arrival, fStateFunc walk_step )")
}
