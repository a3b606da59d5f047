// Sweeping up garbage: to the garbage, swept up where it lies, then carried
// to the dustbin by the dirty-table job's trashcan leg. No unit offers this
// job yet; the player's hand takes the garbage on the floor away.

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "base/random.h"
#include "level/game.h"
#include "staff/staff_unit.h"
#include "units/garbage_unit.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

// The garbage's one place, made for the sweeper by the walk.
constexpr Int kGarbagePoint = 0;

}  // namespace

void cStaffUnit::taskStartGarbageHS()
{
    GUARD_BEGIN
    m_garbage = boost::dynamic_pointer_cast<cGarbageUnit>(m_current_job);
    GHS_taskStartMoveToGarbage();
    GUARD_END("void cStaffUnit::taskStartGarbageHS()")
}

void cStaffUnit::GHS_taskStartMoveToGarbage()
{
    GUARD_BEGIN
    const eUnitState walk_state = m_is_carrying_garbage ? US_MOVE : US_WALK_GARBAGE;
    const cMoveToUnitActionPtr walk = cGameController::moveToUnit(false, getSelfPtr(), m_garbage,
                                                                  walk_state, kGarbagePoint, true);
    m_action_item = walk;
    const boost::weak_ptr<cStaffUnit> self = getSelfPtr<cStaffUnit>();
    walk->connectFinished(
        [self](cActionItemPtr _action)
        {
            if (const cStaffUnitPtr staff = self.lock())
                staff->GHS_onStaffCame(_action);
        });
    m_state_function = &cStaffUnit::GHS_taskMoveToGarbage;
    walk->start();
    GUARD_END("void cStaffUnit::GHS_taskStartMoveToGarbage()")
}

void cStaffUnit::GHS_taskMoveToGarbage()
{
    GUARD_BEGIN
    // The arrival empties the action while it updates.
    if (const cActionItemPtr action = m_action_item)
        action->Update();
    GUARD_END("void cStaffUnit::GHS_taskMoveToGarbage()")
}

void cStaffUnit::GHS_onStaffCame(cActionItemPtr /*_task*/)
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    GHS_startCleanupGarbage();
    GUARD_END("void cStaffUnit::GHS_onStaffCame(cActionItemPtr task)")
}

void cStaffUnit::GHS_startCleanupGarbage()
{
    GUARD_BEGIN
    const Bool at_bar = m_garbage && m_garbage->getHotSpotCondition() == HSC_Bar;
    setState(at_bar ? US_CLEAN_BAR : US_CLEAN_FLOOR);
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::GHS_onCleanupCompleted;
    GUARD_END("void cStaffUnit::GHS_startCleanupGarbage()")
}

void cStaffUnit::GHS_onCleanupCompleted()
{
    GUARD_BEGIN
    unparkStaff();
    m_is_carrying_garbage = true;
    if (const cGarbageUnitPtr garbage = m_garbage)
    {
        garbage->setState(US_HIDDEN);
        if (cGame* game = getGame())
            game->removeUnitFromUnitsList(garbage, garbage->getName());
    }
    m_garbage.reset();
    // Giving the job back empties the current job: it is held here.
    if (const cHotSpotPtr job = m_current_job)
        job->deleteHotSpot(false);
    m_finish_state_function = &cStaffUnit::GHS_finish;
    DT_moveToTrashcan();
    GUARD_END("void cStaffUnit::GHS_onCleanupCompleted()")
}

void cStaffUnit::GHS_finish()
{
    GUARD_BEGIN
    m_is_carrying_garbage = false;
    setState(US_IDLE);
    unparkStaff();
    resetStates();
    lookForJob();
    GUARD_END("void cStaffUnit::GHS_finish()")
}

Float cStaffUnit::GHS_defineLazyTimer()
{
    GUARD_BEGIN
    const cStaffUnitUpgrade* level = getCurrentStaffUpgrade();
    const Vector2 bounds = level ? level->getCleanTableTime() : Vector2();
    return randomFloat(bounds.x, bounds.y, 0.0f);
    GUARD_END("Float cStaffUnit::GHS_defineLazyTimer()")
}
