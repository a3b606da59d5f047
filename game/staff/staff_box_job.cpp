// The product-box job: a staff member fetches a box of products from the
// larder and loads it into the product box that ran out.
//
// The walks are move actions to the larder's two points and to the box;
// each arrival runs inside the action's Update, in the same frame. A step
// that works on the box holds its own copy of the job: giving the job back
// empties the current job while the step still runs.

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "devices/product_box_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_unit.h"
#include "units/larder_unit.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

// The larder's access points: in front of its door, and inside.
constexpr Int kDoorPoint = 0;
constexpr Int kInsidePoint = 1;

// The level's larder, or none.
boost::shared_ptr<cLarderUnit> findLarder()
{
    const cGame* game = getGame();
    if (!game)
        return boost::shared_ptr<cLarderUnit>();
    // The larder is looked up under the unit id "Walls". The cast gives null when that unit is
    // missing or is of another kind, so callers must test the result.
    return boost::dynamic_pointer_cast<cLarderUnit>(game->getUnitById(u"Walls"));
}

}  // namespace

// Starts the chain of steps: walk to the door, play the entrance, walk inside, wait, walk back to
// the door, play the exit, carry the box to the device, put it down, load it and finish the job.
// Each step sets up the next one through a callback or a wait timer.
void cStaffUnit::taskStartProductBoxHS()
{
    GUARD_BEGIN
    const cHotSpotPtr job = m_current_job;
    if (!findLarder())
    {
        // Nowhere to fetch products from: the box waits for the player's
        // cart.
        unparkStaff();
        if (job)
            job->returnProcessing(false);
        lookForJob();
        return;
    }
    m_work_device = boost::dynamic_pointer_cast<cDeviceUnit>(job);
    FPB_startMoveToStoreroom(true, true);
    GUARD_END("void cStaffUnit::taskStartProductBoxHS()")
}

// Starts one of three walks and picks what follows it. (true, true) goes to the door and then
// plays the entrance; (false, true) goes inside and then waits there; (true, false) goes back to
// the door in the box-carrying state and then plays the exit. Without _door_point the value of
// _entrance does not matter.
void cStaffUnit::FPB_startMoveToStoreroom(Bool _door_point, Bool _entrance)
{
    GUARD_BEGIN
    Int point = kInsidePoint;
    eUnitState state = US_MOVE;
    m_storeroom_state_function = &cStaffUnit::FPB_playInside;
    if (_door_point && _entrance)
    {
        point = kDoorPoint;
        m_storeroom_state_function = &cStaffUnit::FPB_playEntrance;
    }
    else if (_door_point)
    {
        point = kDoorPoint;
        state = US_WALK_BOX;
        m_storeroom_state_function = &cStaffUnit::FPB_playExit;
    }
    const cMoveToUnitActionPtr action =
        cGameController::moveToUnit(false, getSelfPtr(), findLarder(), state, point, true);
    m_action_item = action;
    // The staff member owns the action through m_action_item, so a strong pointer in the callback
    // could keep both alive. If the staff member is gone by the time the walk ends, the callback
    // does nothing.
    const boost::weak_ptr<cStaffUnit> self = getSelfPtr<cStaffUnit>();
    action->connectFinished(
        [self](cActionItemPtr /*_action*/)
        {
            if (const cStaffUnitPtr staff = self.lock())
                staff->FPB_cameToStoreroom();
        });
    // Set before start(), so that a walk finishing at once could not have the state function of
    // its next step overwritten here.
    m_state_function = &cStaffUnit::FPB_taskMoveToStoreroom;
    action->start();
    GUARD_END("void cStaffUnit::FPB_startMoveToStoreroom( Bool door_point, Bool entrance )")
}

void cStaffUnit::FPB_taskMoveToStoreroom()
{
    GUARD_BEGIN
    // The arrival empties the action while it updates.
    if (const cActionItemPtr action = m_action_item)
        action->Update();
    GUARD_END("void cStaffUnit::FPB_taskMoveToStoreroom()")
}

// Ends the walk and passes control to the step chosen in FPB_startMoveToStoreroom(). The finished
// action and its callbacks are cleared first, as the step sets up its own.
void cStaffUnit::FPB_cameToStoreroom()
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    // Copied and cleared before the call, because the step may start another walk at once and
    // store a new function here. Clearing it afterwards would wipe that one, and the next arrival
    // would have nothing to call.
    const fStateFunc arrival = m_storeroom_state_function;
    m_storeroom_state_function = nullptr;
    (this->*arrival)();
    GUARD_END("void cStaffUnit::FPB_cameToStoreroom()")
}

// The larder returns how long its entrance lasts. With a positive time the staff member waits it
// out before walking in; with 0, or no larder, the next walk starts in the same call.
void cStaffUnit::FPB_playEntrance()
{
    GUARD_BEGIN
    const boost::shared_ptr<cLarderUnit> larder = findLarder();
    const Float wait = larder ? larder->playEntrance() : 0.0f;
    // Stays set through the wait inside and the walk back, until FPB_exitFromLarder() clears it.
    m_is_inside_larder = true;
    if (wait > 0.0f)
    {
        m_wait_timer = wait;
        m_state_function = &cStaffUnit::waitPlayingAnimation;
        m_next_state_function = &cStaffUnit::FPB_startMoveInsideStoreroom;
        return;
    }
    FPB_startMoveInsideStoreroom();
    GUARD_END("void cStaffUnit::FPB_playEntrance()")
}

void cStaffUnit::FPB_startMoveInsideStoreroom()
{
    GUARD_BEGIN
    FPB_startMoveToStoreroom(false, true);
    GUARD_END("void cStaffUnit::FPB_startMoveInsideStoreroom()")
}

void cStaffUnit::FPB_playInside()
{
    GUARD_BEGIN
    m_wait_timer = getGameConfig().inside_larder_time;
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::FPB_startMoveOutOfStoreroom;
    GUARD_END("void cStaffUnit::FPB_playInside()")
}

void cStaffUnit::FPB_startMoveOutOfStoreroom()
{
    GUARD_BEGIN
    FPB_startMoveToStoreroom(true, false);
    GUARD_END("void cStaffUnit::FPB_startMoveOutOfStoreroom()")
}

// The larder's exit is started but not waited for: the walk to the box begins in the same call.
void cStaffUnit::FPB_playExit()
{
    GUARD_BEGIN
    FPB_exitFromLarder(false);
    unparkStaff();
    FPB_startMoveToDevice();
    GUARD_END("void cStaffUnit::FPB_playExit()")
}

// The inside flag is cleared even when no larder is found, so it can't stay set.
void cStaffUnit::FPB_exitFromLarder(Bool _need_delay)
{
    GUARD_BEGIN
    if (const boost::shared_ptr<cLarderUnit> larder = findLarder())
        larder->playExit(_need_delay);
    m_is_inside_larder = false;
    GUARD_END("void cStaffUnit::FPB_exitFromLarder( Bool need_delay )")
}

void cStaffUnit::FPB_startMoveToDevice()
{
    GUARD_BEGIN
    const cHotSpotPtr job = m_current_job;
    const cMoveToUnitActionPtr action =
        cGameController::moveToUnit(false, getSelfPtr(), job, US_WALK_BOX, -1, true);
    m_action_item = action;
    const boost::weak_ptr<cStaffUnit> self = getSelfPtr<cStaffUnit>();
    action->connectFinished(
        [self](cActionItemPtr /*_action*/)
        {
            if (const cStaffUnitPtr staff = self.lock())
                staff->FPB_cameToDevice();
        });
    m_state_function = &cStaffUnit::FPB_taskMoveToDevice;
    action->start();
    GUARD_END("void cStaffUnit::FPB_startMoveToDevice()")
}

void cStaffUnit::FPB_taskMoveToDevice()
{
    GUARD_BEGIN
    if (const cActionItemPtr action = m_action_item)
        action->Update();
    GUARD_END("void cStaffUnit::FPB_taskMoveToDevice()")
}

void cStaffUnit::FPB_cameToDevice()
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    unparkStaff();
    PBHS_putBox();
    GUARD_END("void cStaffUnit::FPB_cameToDevice()")
}

// The state is set before its length is read, since the length is that of the current state.
void cStaffUnit::PBHS_putBox()
{
    GUARD_BEGIN
    setState(US_PUT_BOX);
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::PBHS_loadProducts;
    GUARD_END("void cStaffUnit::PBHS_putBox()")
}

// The job may have gone during the walk or the animation. Then there is nothing to load, and the
// staff member looks for other work.
void cStaffUnit::PBHS_loadProducts()
{
    GUARD_BEGIN
    const cHotSpotPtr job = m_current_job;
    if (!job)
    {
        resetCallbacks();
        lookForJob();
        return;
    }
    const cStaffUnitUpgrade* upgrade = getCurrentStaffUpgrade();
    const Float load_time = upgrade ? upgrade->getLoadBoxTime() : 0.0f;
    // The box and the staff member get the same time, so both finish together: a load time of 3
    // gives a wait of 3. Without an upgrade the time is 0.
    m_wait_timer = load_time;
    if (auto box = boost::dynamic_pointer_cast<cProductBoxUnit>(job))
        box->loadProducts(load_time);
    setState(US_LOAD_BOX);
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::PBHS_postLoadProducts;
    GUARD_END("void cStaffUnit::PBHS_loadProducts()")
}

// Removes the finished job, then clears the states, and only then looks for work, so that a new
// job starts from a clean state and isn't reset again.
void cStaffUnit::PBHS_postLoadProducts()
{
    GUARD_BEGIN
    const cHotSpotPtr job = m_current_job;
    setState(US_IDLE);
    unparkStaff();
    if (job)
        job->deleteHotSpot(false);
    resetStates();
    lookForJob();
    GUARD_END("void cStaffUnit::PBHS_postLoadProducts()")
}
