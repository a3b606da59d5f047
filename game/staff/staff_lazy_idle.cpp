// The staff member's rest: it walks slowly to a free rest point of its role,
// plays one resting animation there a random number of times and then looks
// for work again; a new job offered meanwhile may end the rest at once.

#include <boost/make_shared.hpp>

#include "actions/game_controller.h"
#include "base/error.h"
#include "base/random.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/lazy_idle_hot_spot.h"
#include "staff/staff_unit.h"
#include "tutorial/tutorial_manager.h"
#include "units/view_state.h"

using namespace Engine;

namespace
{

// The tips of the rest: the staff member reached its rest point, its rest
// ended by itself. Both point at the staff member, as arrow tips.

constexpr eUnitState kWorkLikeRests[] = {US_CLEAN_BAR, US_CLEAN_GLASS, US_SPEAK_ON_PHONE};

void offerTip(cStaffUnit& _staff, eTips _tip)
{
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->checkAndShow(_tip, cTutorialManager::TT_Arrow, true, nullptr,
                               _staff.getMapPosition() + _staff.getHotSpotOffset(), false);
}

}  // namespace

void cStaffUnit::taskStartLazyIdleHS()
{
    GUARD_BEGIN
    const cStaffUnitPtr self = getSelfPtr<cStaffUnit>();
    // The point's keeper lives for this step only; the point stays taken by
    // the staff member until it leaves it.
    const boost::shared_ptr<cLazyIdleHotSpot> rest = boost::make_shared<cLazyIdleHotSpot>(self);
    const MapPathPtr path = rest->assignAccessPoint();
    m_index_ap = rest->getAccessPointIndex();
    if (!path || path->empty())
    {
        LazyIdleHS_onMoveActionFinished(cActionItemPtr());
        return;
    }
    const cMoveActionItemPtr action =
        cGameController::createMoveAction(false, self, path, US_MOVE, Vector2(0.0f, 0.0f));
    m_action_item = action;
    const boost::weak_ptr<cStaffUnit> weak = self;
    action->connectFinished(
        [weak](cActionItemPtr _action)
        {
            if (const cStaffUnitPtr staff = weak.lock())
                staff->LazyIdleHS_onMoveActionFinished(_action);
        });
    m_state_function = &cStaffUnit::LazyIdleHS_taskMove;
    action->start();
    // A walk that ended inside its start has already begun the rest.
    if (!action->isActive())
        return;
    m_is_lazy_move = true;
    // The walk's animation is rolled by process at the lazy pace instead.
    if (cViewState* view = getCurrentViewState())
        view->setPlayAnimation(false);
    GUARD_END("void cStaffUnit::taskStartLazyIdleHS()")
}

void cStaffUnit::LazyIdleHS_taskMove()
{
    GUARD_BEGIN
    // The walk may end inside its update and begin the rest.
    const cActionItemPtr action = m_action_item;
    if (action)
        action->Update();
    // Each step of the walk switches the walking animation on; a lazy walk
    // keeps it to the slow roll of process.
    if (m_is_lazy_move)
        if (cViewState* view = getCurrentViewState())
            view->setPlayAnimation(false);
    GUARD_END("void cStaffUnit::LazyIdleHS_taskMove()")
}

void cStaffUnit::LazyIdleHS_onMoveActionFinished(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    m_is_lazy_move = false;
    m_action_item.reset();
    setRandomLazyIdleState();

    // At a seat of the points the staff member stands at the seat and looks
    // along it, or towards the player on the phone; elsewhere it stays where
    // its walk ended.
    const cGameUnitPtr points = getHolder();
    if (points && m_index_ap >= 0 && std::size_t(m_index_ap) < points->getAccessPoints().size())
    {
        const cAccessPoint& point = points->getAccessPoint(m_index_ap);
        if (point.ap_class == 0)
        {
            setPosition(points->getMapPosition() + point.seat_offset);
            if (getState() == US_SPEAK_ON_PHONE)
                setDirectionAngle(getGameConfig().direction_for_player);
            else
                setDirectionAngle(point.seat_look, false);
        }
    }

    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::LazyIdleHS_taskEndLazyWork;
    offerTip(*this, TIP28_STAFF_LAZY_MOVE);
    GUARD_END("void cStaffUnit::LazyIdleHS_onMoveActionFinished(cActionItemPtr action)")
}

void cStaffUnit::LazyIdleHS_taskEndLazyWork()
{
    GUARD_BEGIN
    unparkStaff();
    deleteHotSpot(false);
    lookForJob();
    offerTip(*this, TIP29_STAFF_LAZY_END);
    GUARD_END("void cStaffUnit::LazyIdleHS_taskEndLazyWork()")
}

void cStaffUnit::stopLazyIdleAndLookForJob()
{
    GUARD_BEGIN
    const cGame* game = getGame();
    if (!game || game->isDestroying() || game->isSaved() || game->isLoadedGame())
        return;
    // A walk to the rest point still under way ends here: a job without
    // steps of its own would otherwise keep it, and its cells, for good.
    if (m_action_item)
    {
        const cActionItemPtr walk = m_action_item;
        m_action_item.reset();
        walk->cancel();
    }
    unparkStaff();
    deleteHotSpot(false);
    deleteHoldingProduct();
    acceptJob(false);
    startJob();
    GUARD_END("void cStaffUnit::stopLazyIdleAndLookForJob()")
}

void cStaffUnit::setRandomLazyIdleState()
{
    GUARD_BEGIN
    const eUnitState before = getState();
    resetCallbacks();
    Int repeats = 1;
    const cGameConfig& config = getGameConfig();
    eUnitState rest = before;
    if (randomFloat(0.0f, 1.0f) < config.staff_cycle_anim_factor)
    {
        if (randomFloat(0.0f, 1.0f) < config.staff_idle_factor)
            rest = US_IDLE_IN_GAME;
        else
            rest = kWorkLikeRests[randomInt(0, 3)];
        repeats = randomInt(config.staff_anim_repeat_number.x, config.staff_anim_repeat_number.y);
    }
    else
    {
        // A short rest, played once, is never the one just shown.
        do
        {
            rest = randomUnitState(US_HEAVILY_BREATHE, US_CORRECT_HAIRDRESS);
        } while (rest == before);
    }
    if (rest != before)
        setState(rest);
    m_wait_timer = getCurrentStateAminationLength() * Float(repeats);
    GUARD_END("void cStaffUnit::setRandomLazyIdleState()")
}
