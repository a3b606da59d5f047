// The staff member's job cycle: the frame, the step chain, looking for work,
// taking a job or resting, starting the job's first step, giving the job
// back, parking and the idle step that jobs use to give up.

#include "actions/action_item.h"
#include "base/error.h"
#include "base/random.h"
#include "clients/bubble_aggregator.h"
#include "core/timer.h"
#include "devices/device_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_random.h"
#include "staff/staff_unit.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_upgrade.h"
#include "units/view_state.h"

using namespace Engine;

namespace
{

// Bubble icons: the staff member chose to idle; it took a job.
constexpr Int kIconChoseToIdle = 12;
constexpr Int kIconTookJob = 21;
// The arrow tip that the staff are underpaid.
// Never zero: the idle step always lasts at least one frame.
constexpr Float kIdleHackWait = 0.01f;

// Without a timer the frame counts as zero seconds, so waits stand still instead of running out.
Float frameTime()
{
    const cTimer* timer = getTimer();
    return timer ? timer->getDt() : 0.0f;
}

// While the level is torn down, after the day was saved and while a saved
// day is continued, nobody starts new work; without a level there is none.
Bool isSearchStopped()
{
    const cGame* game = getGame();
    return !game || game->isDestroying() || game->isSaved() || game->isLoadedGame();
}

// The ingredient devices a staff member starts by hand and must set back to
// idle when it leaves them before they work.
Bool isHandStartedDevice(const cDeviceUnitPtr& _device)
{
    if (!_device)
        return false;
    const WString& name = _device->getName();
    return name == u"MilkFridge" || name == u"IceMachine" || name == u"DrinkIcecreamFridge";
}

// A device already in US_WORK is left to finish its cycle. A null device is ruled out by the name
// check, so the state is read only from a real one.
void releaseHandStartedDevice(const cDeviceUnitPtr& _device)
{
    if (isHandStartedDevice(_device) && _device->getState() != US_WORK)
        _device->setState(US_IDLE);
}

}  // namespace

// Each frame runs the base class first and the current step last. The early returns below hold
// back the step, and with it every wait it counts down.
void cStaffUnit::process()
{
    GUARD_BEGIN
    cCharacterUnit::process();
    if (cGameUnit::getPublishedTutorTarget())
        return;
    // getSpeed() slows the walk by the same factor, so the animation and the movement must keep
    // sharing it.
    if (m_is_lazy_move)
        if (cViewState* state = getCurrentViewState())
            state->rollAnimation(frameTime() * getGameConfig().lazy_move_speed_factor);
    if (m_captured)
        return;
    // The held product is a unit of its own and does not follow by itself: position, yaw and depth
    // are copied each frame, before the step, which may delete or replace the product.
    if (m_holding_product)
    {
        m_holding_product->setPosition(getPosition());
        if (const cViewState* state = getCurrentViewState())
            m_holding_product->setYaw(state->getYaw());
        m_holding_product->setDeep(getDeep() + 1.0f);
    }
    // A step may set another state function while it runs; that one gets its first call on the
    // next frame.
    if (m_state_function)
        (this->*m_state_function)();
    GUARD_END("void cStaffUnit::process()")
}

// Counts m_wait_timer down and then runs the next step once. The wait ends only below zero: 0.5 s
// at 0.25 s a frame goes 0.25, 0, -0.25 and ends on the third frame.
void cStaffUnit::waitPlayingAnimation()
{
    GUARD_BEGIN
    m_wait_timer -= frameTime();
    const Bool over = m_wait_timer < 0.0f;
    if (getProgressBar())
        setProgressValue(m_wait_timer);
    if (!over)
        return;
    if (getProgressBar())
        progressOff();
    // With no next step set, the state function stays in place and this point is reached again
    // each frame.
    if (!m_next_state_function)
        return;
    // Both pointers are cleared before the call, because the next step usually sets its own pair;
    // clearing them afterwards would wipe that out and stop the chain.
    m_state_function = nullptr;
    const fStateFunc next = m_next_state_function;
    m_next_state_function = nullptr;
    (this->*next)();
    GUARD_END("void cStaffUnit::waitPlayingAnimation()")
}

// After this process() has no step to run until a new one is set. The wait timer keeps its value.
void cStaffUnit::resetCallbacks()
{
    m_state_function = nullptr;
    m_next_state_function = nullptr;
}

void cStaffUnit::lookForJob()
{
    GUARD_BEGIN
    if (isSearchStopped() || m_being_let_go)
        return;
    // A product left over from an abandoned order must not be carried into the next job.
    deleteHoldingProduct();
    acceptJob(true);
    startJob();
    GUARD_END("void cStaffUnit::lookForJob()")
}

void cStaffUnit::acceptJob(Bool _with_lazy)
{
    GUARD_BEGIN
    Float threshold = 1.0f;
    Float draw = 0.0f;
    cHotSpotPtr job;
    if (_with_lazy)
    {
        // Laziness 0.3 gives a threshold of 0.7: a draw of 0.5 searches for work, a draw of 0.8
        // rests. Without laziness the draw stays 0 against 1, so the search is always made.
        threshold = 1.0f - getStaffLaziness();
        draw = randomFloat(0.0f, 1.0f, 0.0f);
    }
    if (draw < threshold)
    {
        sHotSpotSearchResult result;
        job = findAppropriateHotSpot(_with_lazy, result, false);
    }
    else if (threshold > 0.0f)
    {
        // Chose to idle although it would work: late in the day the player
        // is told that the staff are underpaid.
        const cGame* game = getGame();
        if (game && game->getCurrentLevelTime() > getGameConfig().show_low_salary_tip_time)
            if (cTutorialManager* tutorial = getTutorialManager())
                tutorial->checkAndShow(TIP45_STAFF_ACCEPTS_JOB, cTutorialManager::TT_Arrow, true,
                                       nullptr, getMapPosition() + getHotSpotOffset(), false);
        if (cBubbleAggregator* bubbles = getBubbleAggregator())
            bubbles->showIcon(getSelfPtr<cCharacterUnit>(), kIconChoseToIdle);
    }
    // The job is empty both after choosing to idle and after a search that found nothing; both end
    // in a rest.
    if (!job)
    {
        acceptIdle();
        return;
    }
    job->acceptProcessing(getSelfPtr<cStaffUnit>());
    // Steps left from the previous job are dropped here; startJob() sets the first one of the new
    // job.
    resetCallbacks();
    if (cBubbleAggregator* bubbles = getBubbleAggregator())
        bubbles->showIcon(getSelfPtr<cCharacterUnit>(), kIconTookJob);
    GUARD_END("void cStaffUnit::acceptJob( Bool with_lazy )")
}

// Resting is a job too: the staff member opens a lazy idle hot spot on itself and accepts it, so
// startJob() can treat it like other work. Couriers get no such spot.
void cStaffUnit::acceptIdle()
{
    GUARD_BEGIN
    if (const cGame* game = getGame())
    {
        UNITS_LIST resting;
        game->findStaffInLazyIdle(resting);
        // A staff member held by the player does not count as resting, so if it is the only one
        // listed no number is drawn.
        resting.remove(cGameUnitPtr(game->getCapturedStaff()));
        // A chat with a resting colleague was planned here and never made;
        // its draw still takes one number of the sequence.
        if (!resting.empty())
            randomUnitFloat(0.0f);
    }
    if (m_role != RST_Courier)
    {
        // An earlier hot spot of its own has to go before the idle one is created.
        if (hasHotSpot())
            deleteHotSpot(false);
        createHotSpot(HST_LazyIdle);
        acceptProcessing(getSelfPtr<cStaffUnit>());
    }
    resetCallbacks();
    GUARD_END("void cStaffUnit::acceptIdle()")
}

// Runs the first step for the type of the accepted job. The lazy walk ends here even when there is
// no job, as for a courier that found nothing.
void cStaffUnit::startJob()
{
    GUARD_BEGIN
    m_is_lazy_move = false;
    if (!m_current_job)
        return;
    switch (m_current_job->getHotSpotType())
    {
        case HST_MakeOrder:
            taskStartMakeOrderHS();
            break;
        case HST_WaitOrder:
            WO_continuePrepareOrder();
            break;
        case HST_WaitBill:
            DO_startPaperOrder();
            break;
        case HST_ProductBox:
            taskStartProductBoxHS();
            break;
        case HST_DirtyTable:
            DT_moveToDirtyTable();
            break;
        case HST_LazyIdle:
            taskStartLazyIdleHS();
            break;
        case HST_ReadyProduct:
            RP_moveToTable();
            break;
        case HST_DrinkDevice:
            DD_moveToDevice();
            break;
        default:
            // A chat offered by another staff member has no steps of its own.
            break;
    }
    GUARD_END("void cStaffUnit::startJob()")
}

// Clears up after a job is handed back: larder, device, steps and parking place. Only an outer
// reason starts a new search here; otherwise whoever returned the job decides what follows.
void cStaffUnit::onHotSpotProcessingReturned(Bool _is_outer_reason)
{
    GUARD_BEGIN
    if (m_is_inside_larder)
        FPB_exitFromLarder(true);
    releaseHandStartedDevice(m_work_device);
    resetCallbacks();
    unparkStaff();
    if (_is_outer_reason)
        lookForJob();
    GUARD_END("void cStaffUnit::onHotSpotProcessingReturned( Bool is_outer_reason )")
}

void cStaffUnit::cancel()
{
    GUARD_BEGIN
    cCharacterUnit::cancel();
    deleteHoldingProduct();
    // returnStaff() gives the job back and so empties m_current_job; this copy keeps the job at
    // hand for the check below.
    const cHotSpotPtr job = m_current_job;
    returnStaff();
    const cGame* game = getGame();
    // During teardown a spot that nobody is processing any more is removed rather than left on
    // offer.
    if (game && game->isDestroying() && job && job->hasHotSpot() && !job->isProcessing())
        job->deleteHotSpot(false);
    releaseHandStartedDevice(m_work_device);
    m_work_device.reset();
    m_order_item.reset();
    GUARD_END("void cStaffUnit::cancel()")
}

void cStaffUnit::returnStaff()
{
    GUARD_BEGIN
    if (cBubbleAggregator* bubbles = getBubbleAggregator())
        bubbles->hide(false, false, true);
    if (m_action_item)
    {
        // The member is emptied before the action is cancelled: a walk's cancel handler compares
        // the two and does nothing once the staff member has let go. Otherwise it would start the
        // idle step in the middle of this return.
        const cActionItemPtr action = m_action_item;
        m_action_item.reset();
        action->cancel();
    }
    unparkStaff();
    resetCallbacks();
    if (m_current_job)
    {
        // A rest is the staff member's own hot spot, so it is deleted instead of being offered
        // again.
        if (m_current_job.get() == this && getHotSpotType() == HST_LazyIdle)
            deleteHotSpot(false);
        else
            m_current_job->returnProcessing(false);
    }
    // Read before resetStates() clears it. onDragStarted() sets the flag and then cancels, and a
    // search started here would give work to someone in the player's hand.
    const Bool dragged = m_dragged;
    resetStates();
    if (!dragged)
        lookForJob();
    GUARD_END("void cStaffUnit::returnStaff()")
}

void cStaffUnit::resetStates()
{
    m_is_carrying_garbage = false;
    m_dragged = false;
    m_storeroom_state_function = nullptr;
}

void cStaffUnit::unparkStaff()
{
    GUARD_BEGIN
    if (const cGameUnitPtr parking = getHolder())
        unparkStaff(parking);
    GUARD_END("void cStaffUnit::unparkStaff()")
}

// Frees the staff side of the access point linked to this staff member and takes the occupant out
// of the unit. Both are needed, or the place would be half occupied. Without a unit or a linked
// point nothing changes.
void cStaffUnit::unparkStaff(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    const cGameUnitPtr self = getSelfPtr();
    if (!_unit || !self)
        return;
    const Int index = _unit->findLinkedAccessPoint(self, cAccessPoint::STAFF_SIDE, nullptr);
    if (index == -1)
        return;
    const cGameUnitPtr holder = _unit->getAccessPoint(index).staff;
    if (!holder)
        return;
    _unit->changeAccessPointState(holder, cAccessPoint::STAFF_SIDE, cAccessPoint::AP_FREE);
    _unit->removeInsideUnit(holder);
    GUARD_END("void cStaffUnit::unparkStaff( cGameUnitPtr unit )")
}

// Gives up through a short wait rather than searching at once. A job that fails on its first step
// could otherwise be taken and failed over and over within one frame.
void cStaffUnit::WO_startIdleHack()
{
    GUARD_BEGIN
    setState(US_IDLE);
    m_wait_timer = kIdleHackWait;
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::WO_endIdleHack;
    GUARD_END("void cStaffUnit::WO_startIdleHack()")
}

void cStaffUnit::WO_endIdleHack()
{
    GUARD_BEGIN
    resetCallbacks();
    // The job may already have been given back by the step that led here, hence the check.
    if (m_current_job)
        m_current_job->returnProcessing(false);
    // A staff member being dragged waits for its drop instead.
    if (!m_dragged)
        lookForJob();
    GUARD_END("void cStaffUnit::WO_endIdleHack()")
}

// Drops the action and the job like returnStaff(), but neither frees the parking place itself nor
// looks for new work; that is left to the caller.
void cStaffUnit::failCurrentJob()
{
    GUARD_BEGIN
    if (cBubbleAggregator* bubbles = getBubbleAggregator())
        bubbles->hide(false, false, true);
    if (m_action_item)
    {
        const cActionItemPtr action = m_action_item;
        m_action_item.reset();
        action->cancel();
    }
    if (m_current_job)
        m_current_job->returnProcessing(false);
    resetStates();
    resetCallbacks();
    GUARD_END("void cStaffUnit::failCurrentJob()")
}

void cStaffUnit::pause()
{
    GUARD_BEGIN
    cCharacterUnit::pause();
    // The held product is a separate unit, so it has to be stopped together with its carrier.
    if (m_holding_product)
        m_holding_product->disable();
    GUARD_END("void cStaffUnit::pause()")
}

void cStaffUnit::unpause()
{
    GUARD_BEGIN
    cCharacterUnit::unpause();
    if (m_holding_product)
        m_holding_product->enable();
    GUARD_END("void cStaffUnit::unpause()")
}

void cStaffUnit::onStartLevel()
{
    GUARD_BEGIN
    setSalary(m_salary);
    lookForJob();
    GUARD_END("void cStaffUnit::onStartLevel()")
}

// Draws the resting time from the upgrade's bounds and scales it by the level's factor: 6 s drawn
// between 4 and 8 with a factor of 0.5 gives 3 s. It overwrites the timer that
// waitPlayingAnimation() counts down, so it must not be called during another wait.
void cStaffUnit::defineLazyTimer()
{
    GUARD_BEGIN
    const cStaffUnitUpgrade* level = getCurrentStaffUpgrade();
    const Vector2 bounds = level ? level->getLazyTime() : Vector2();
    Float factor = 1.0f;
    if (cGame* game = getGame())
        factor = game->getStaffLazyFactor(getSelfPtr<cStaffUnit>());
    m_wait_timer = randomFloat(bounds.x, bounds.y, 0.0f) * factor;
    GUARD_END("void cStaffUnit::defineLazyTimer()")
}

Float cStaffUnit::getSpeed() const
{
    GUARD_BEGIN
    const cGame* game = getGame();
    if (!game)
        return 0.0f;
    // The cast is there because the level asks for a shared pointer to a non-const unit.
    Float speed = game->getStaffSpeed(const_cast<cStaffUnit*>(this)->getSelfPtr<cStaffUnit>());
    if (m_is_lazy_move)
        speed *= getGameConfig().lazy_move_speed_factor;
    return speed;
    GUARD_END("Float cStaffUnit::getSpeed() const")
}
