// Clearing a dirty table and carrying the garbage to the dustbin.
//
// The table is the job only while the staff member walks to it and clears
// it: clearing gives the job back, so the table is free again while its
// garbage is carried away. The walk to the dustbin and the throw form a leg
// of their own, which the garbage job ends with its own step.

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "staff/staff_unit.h"

using namespace Engine;

namespace
{

const char16_t* const kDustbinId = u"Dustbin";

// The walk's arrival runs _arrival; a walk refused at its start (no staff
// place free at the target) gives up through the idle step, which hands the
// job back and looks for another. A walk the staff member no longer holds
// when it is cancelled (giving the job back lets go of the walk first)
// starts nothing: whoever cancelled it goes on from there.
void connectWalk(const cMoveToUnitActionPtr& _walk, const cStaffUnitPtr& _staff,
                 cStaffUnit::fStateFunc _arrival)
{
    const boost::weak_ptr<cStaffUnit> weak = _staff;
    _walk->connectFinished(
        [weak, _arrival](cActionItemPtr /*_action*/)
        {
            if (const cStaffUnitPtr staff = weak.lock())
                ((*staff).*_arrival)();
        });
    _walk->connectCancelled(
        [weak](cActionItemPtr _action)
        {
            const cStaffUnitPtr staff = weak.lock();
            if (!staff || staff->getActionItem() != _action)
                return;
            staff->setActionItem(cActionItemPtr());
            staff->WO_startIdleHack();
        });
}

}  // namespace

void cStaffUnit::DT_moveToDirtyTable()
{
    GUARD_BEGIN
    const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(m_current_job);
    unparkStaff();
    const cMoveToUnitActionPtr walk =
        cGameController::moveToUnit(false, getSelfPtr(), table, US_MOVE, -1, true);
    m_action_item = walk;
    connectWalk(walk, getSelfPtr<cStaffUnit>(), &cStaffUnit::DT_startCleanTable);
    m_state_function = &cStaffUnit::DT_taskMove;
    walk->start();
    GUARD_END("void cStaffUnit::DT_moveToDirtyTable()")
}

void cStaffUnit::DT_taskMove()
{
    GUARD_BEGIN
    // The arrival empties the action while it updates.
    if (const cActionItemPtr action = m_action_item)
        action->Update();
    GUARD_END("void cStaffUnit::DT_taskMove()")
}

void cStaffUnit::DT_startCleanTable()
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    m_return_state = getState();
    setState(US_CLEAN_TABLE);
    if (const cGameUnitPtr table = getHolder())
        setDirectionAngle(table->getPosition() - getMapPosition(), false);
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::DT_endCleanTable;
    GUARD_END("void cStaffUnit::DT_startCleanTable()")
}

void cStaffUnit::DT_endCleanTable()
{
    GUARD_BEGIN
    resetCallbacks();
    // Giving the job back empties the current job: the table is held here.
    const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(m_current_job);
    if (table)
    {
        table->cleanGarbage();
        table->deleteHotSpot(false);
    }
    if (m_current_job)
        setStaffCurrentJob(cHotSpotPtr());
    m_finish_state_function = &cStaffUnit::DT_onFinish;
    DT_moveToTrashcan();
    GUARD_END("void cStaffUnit::DT_endCleanTable()")
}

void cStaffUnit::DT_moveToTrashcan()
{
    GUARD_BEGIN
    unparkStaff();
    const cGame* game = getGame();
    const cGameUnitPtr dustbin = game ? game->getUnitById(kDustbinId) : cGameUnitPtr();
    if (!dustbin)
    {
        // Nowhere to throw the garbage: the leg ends here.
        DT_endThrowGarbage();
        return;
    }
    const cMoveToUnitActionPtr walk =
        cGameController::moveToUnit(false, getSelfPtr(), dustbin, US_WALK_GARBAGE, -1, true);
    m_action_item = walk;
    connectWalk(walk, getSelfPtr<cStaffUnit>(), &cStaffUnit::DT_throwGarbage);
    m_state_function = &cStaffUnit::DT_taskMove;
    walk->start();
    GUARD_END("void cStaffUnit::DT_moveToTrashcan()")
}

void cStaffUnit::DT_throwGarbage()
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    setState(US_CLEAN_GARBAGE);
    m_finish_state_function = &cStaffUnit::DT_onFinish;
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::DT_endThrowGarbage;
    GUARD_END("void cStaffUnit::DT_throwGarbage()")
}

void cStaffUnit::DT_endThrowGarbage()
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    fStateFunc finish = m_finish_state_function;
    m_finish_state_function = nullptr;
    if (!finish)
        finish = &cStaffUnit::DT_onFinish;
    (this->*finish)();
    GUARD_END("void cStaffUnit::DT_endThrowGarbage()")
}

void cStaffUnit::DT_onFinish()
{
    GUARD_BEGIN
    setState(m_return_state);
    unparkStaff();
    if (const cHotSpotPtr job = m_current_job)
    {
        job->deleteHotSpot(false);
        if (m_current_job)
            setStaffCurrentJob(cHotSpotPtr());
    }
    lookForJob();
    GUARD_END("void cStaffUnit::DT_onFinish()")
}
