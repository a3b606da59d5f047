// Couriers' clients: the trip from the courier's vehicle to the wifi point,
// the wait there with its countdown and its idle, the order given up when
// the countdown runs out, and the arrival back at the vehicle.
//
// The level's courier-order-pending flag is set when a trip starts and
// cleared only once the client is back at the vehicle (or has given up):
// while it is set the day cannot end, so the delivery of an order that is
// on its way back is always counted.

#include <boost/make_shared.hpp>

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "base/random.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "level/game.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_state.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

// The tutorial tip that points at the courier's client waiting at the wifi.

cGame& levelOf(const char* _where)
{
    cGame* game = getGame();
    if (!game)
        throw String(_where) + " There is no level";
    return *game;
}

// The unit of the level by that name; its absence is an error of the level.
cGameUnitPtr namedUnit(const cGame& _game, const char16_t* _id, const char* _where)
{
    cGameUnitPtr unit = _game.getUnitById(_id);
    if (!unit)
        throw String(_where) + " The level has no unit " + WString(_id).toString();
    return unit;
}

}  // namespace

void cClientUnit::startMoveToWifi()
{
    GUARD_BEGIN
    cGame& game = levelOf("cClientUnit::startMoveToWifi().");
    game.setCourierPending(true);
    lockPoint(namedUnit(game, u"Wifi", "cClientUnit::startMoveToWifi()."));
    startMoveToWifi2();
    GUARD_END("void cClientUnit::startMoveToWifi()")
}

void cClientUnit::startMoveToWifi2()
{
    GUARD_BEGIN
    const cGame& game = levelOf("cClientUnit::startMoveToWifi2().");
    const cGameUnitPtr wifi = namedUnit(game, u"Wifi", "cClientUnit::startMoveToWifi2().");
    const boost::shared_ptr<cClientUnit> self = getSelfPtr<cClientUnit>();
    const cMoveToUnitActionPtr action =
        cGameController::moveToUnit(false, self, wifi, US_MOVE, m_index_ap, true);
    m_action_item = action;
    const boost::weak_ptr<cClientUnit> weak = self;
    action->connectFinished(
        [weak](cActionItemPtr _action)
        {
            if (const boost::shared_ptr<cClientUnit> client = weak.lock())
                client->onMoveToWifiFinished(_action);
        });
    m_current_step = &cClientUnit::MTQ_taskGoToCashdesk;
    m_resume_step = &cClientUnit::startMoveToWifi2;
    action->start();
    GUARD_END("void cClientUnit::startMoveToWifi2()")
}

void cClientUnit::onMoveToWifiFinished(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    // The steps below may be the last to hold the client.
    const boost::shared_ptr<cClientUnit> self = getSelfPtr<cClientUnit>();
    cGame& game = levelOf("cClientUnit::onMoveToWifiFinished().");
    m_action_item.reset();
    resetCallbacks();

    const cGameUnitPtr wifi = namedUnit(game, u"Wifi", "cClientUnit::onMoveToWifiFinished().");
    wifi->setState(US_IDLE);
    park(wifi);
    placeAtSeatPoint();

    createHotSpot(HST_WaitOrder);
    m_waiting_for_product = true;
    // Staff serve the courier's client as a client standing at the cash desk.
    setHotSpotCondition(HSC_CashDesk);
    game.notifyStaffAboutJob();
    connectSelectionMaskFromTable(true, wifi, m_index_ap);
    setRandomCourierIdleState();

    const boost::shared_ptr<cCourierUnit> courier =
        boost::dynamic_pointer_cast<cCourierUnit>(game.getUnitById(u"Courier"));
    if (!courier)
        throw "cClientUnit::onMoveToWifiFinished(). The level has no courier";
    const cStaffUnitUpgrade* upgrade = courier->getCurrentCourierUpgrade();
    if (!upgrade)
        throw "cClientUnit::onMoveToWifiFinished(). The courier has no staff level";
    const Vector2& range = upgrade->getOrderTime();
    m_wifi_waiting_time = randomFloat(range.x, range.y);
    m_wifi_waiting_time_left = m_wifi_waiting_time;
    if (m_bubble_aggregator)
        m_bubble_aggregator->showWaitOrderIcon(self, m_wifi_waiting_time);

    if (cTutorialManager* tutorial = getTutorialManager())
        if (tutorial->checkAndShow(TIP40_WIFI_CLIENT, cTutorialManager::TT_Action, true, nullptr,
                                   getMapPosition() + getHotSpotOffset(), false))
            setTutorTarget(self);

    setAwaitingService(true);
    GUARD_END("void cClientUnit::onMoveToWifiFinished(cActionItemPtr action)")
}

void cClientUnit::setRandomCourierIdleState()
{
    GUARD_BEGIN
    resetCallbacks();
    // After a saved day is loaded this is the resume step: the waiting icon
    // comes back with the time that was left.
    const cGame* game = getGame();
    if (game && game->isLoadedGame() && m_bubble_aggregator && m_wifi_waiting_time_left != 0.0f)
    {
        const cCharacterUnitPtr self = getSelfPtr<cCharacterUnit>();
        m_bubble_aggregator->showWaitOrderIcon(self, m_wifi_waiting_time);
        m_bubble_aggregator->updateWaitOrderIcon(self, m_wifi_waiting_time_left);
    }
    playStateAnimation(US_IDLE, &cClientUnit::setRandomCourierIdleState,
                       &cClientUnit::setRandomCourierIdleState);
    GUARD_END("void cClientUnit::setRandomCourierIdleState()")
}

void cClientUnit::courierLeaveShop()
{
    GUARD_BEGIN
    deleteOrder();
    deleteHotSpot(true);
    m_leaves_carrying = false;
    // The pending flag stays until the client is back at the vehicle: the
    // day must not end while it walks there.
    taskStartClientQuit();
    GUARD_END("void cClientUnit::courierLeaveShop()")
}

void cClientUnit::onMoveToVehicleFinished(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    const boost::shared_ptr<cClientUnit> self = getSelfPtr<cClientUnit>();
    cGame& game = levelOf("cClientUnit::onMoveToVehicleFinished().");
    resetCallbacks();
    m_action_item.reset();

    // The trip is over: the level no longer waits for it, and its delivery
    // is counted before the level checks for the end of the day.
    game.setCourierPending(false);
    if (m_leaves_carrying)
        game.deliveryCouriersOrder();
    setState(US_HIDDEN);
    m_going_away = false;

    if (game.checkFinishLevel())
        return;
    if (const boost::shared_ptr<cCourierUnit> courier =
            boost::dynamic_pointer_cast<cCourierUnit>(game.getUnitById(u"Courier")))
        courier->startDeliveryTimer();
    GUARD_END("void cClientUnit::onMoveToVehicleFinished(cActionItemPtr action)")
}
