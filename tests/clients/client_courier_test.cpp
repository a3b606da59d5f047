// The courier's client on the demo level (the level as the build writes it,
// its first day started, one ordinary client planned): the courier hired at
// café level 0 keeps its client hidden for the day; a trip brings the client
// from the van to the wifi, where it waits out a countdown drawn from the
// courier's "OrderTime"; it takes its order back to the van and is counted
// there, or gives up when the countdown runs out. A trip keeps the day open
// until the client is back at the van.
//
// The client walks at a speed the test sets; its steps and frames are run
// by the test.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit_type.h"
#include "clients/generator.h"
#include "core/timer.h"
#include "courier_world.h"
#include "level/game_config.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "staff/staff_kinds.h"
#include "units/static_kinds.h"
#include "units/unit_state.h"
#include "units/unit_upgrade.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace WalkTest;

namespace
{

class CourierClients : public CourierWorld
{
protected:
    void SetUp() override
    {
        CourierWorld::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(vehicle);
        cGame& game = level();
        // The courier's client type of the game's generator file, walking
        // briskly.
        game.getGenerator()->loadClientTypes(0, 0, document("Generator_Timed.xml"));
        auto type = boost::dynamic_pointer_cast<cClientUnitType>(guest->getUnitType());
        ASSERT_TRUE(type);
        type->setMoveSpeed(120.0f);
    }

    void TearDown() override
    {
        if (guest)
            sendGuestBack();
        for (const cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        m_products.clear();
        CourierWorld::TearDown();
    }

    static void runStep(cClientUnit& _client)
    {
        const cClientUnit::fStateFunc step = _client.getCurrentStep();
        ASSERT_NE(step, nullptr);
        (_client.*step)();
    }
    // Runs the client's current step while it is the given one; the frames.
    static Int runWhile(cClientUnit& _client, cClientUnit::fStateFunc _step, Int _limit = 6000)
    {
        Int frames = 0;
        while (_client.getCurrentStep() == _step && frames < _limit)
        {
            runStep(_client);
            ++frames;
        }
        return frames;
    }

    // The van arrives and the client walks to the wifi.
    void arriveAtWifi()
    {
        courier->onVehicleArrived();
        ASSERT_EQ(guest->getCurrentStep(), &cClientUnit::MTQ_taskGoToCashdesk);
        runWhile(*guest, &cClientUnit::MTQ_taskGoToCashdesk);
        ASSERT_EQ(guest->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
    }
    // The walk back to the van, frame by frame, until it has ended.
    void walkBack()
    {
        ASSERT_EQ(guest->getCurrentStep(), &cClientUnit::taskClientQuit);
        runWhile(*guest, &cClientUnit::taskClientQuit);
        ASSERT_EQ(guest->getCurrentStep(), nullptr) << "back at the van";
    }

    // The client's order of one plain espresso, its paper on the level.
    cOrderPtr espressoOrder()
    {
        cOrderPtr order(new cOrder(guest));
        m_orders.push_back(order);
        guest->setClientOrder(order);
        order->addOrderItem(cOrder::createOrderComponent(u"Espresso", u"CoffeeEspresso", 0));
        order->createOrderUnit(u"OrderUnit_courier");
        return order;
    }
    // The player's hand gives the client a plain espresso.
    void handEspresso()
    {
        cProductUnitPtr espresso = cOrder::createOrderComponent(u"Made", u"CoffeeEspresso", 0);
        m_products.push_back(espresso);
        espresso->setState(US_IDLE);
        const cPlayerUnitPtr player = level().getPlayerUnit();
        ASSERT_TRUE(player);
        player->takeProduct(espresso);
        guest->onClicked(player);
    }
    // The countdown runs out within the next frame of the client.
    void runOutOfTime()
    {
        guest->setWifiWaitingTimeLeft(0.0001f);
        guest->process();
    }

    Vector2 vehiclePointCenter()
    {
        return level().cellCenterPoint(vehicle->getAccessPoint(0).client_cell);
    }

    void lastClientLeavesDuringTheWalkBack(Bool _served);

    // The van's driving look: its animation length.
    Float vehicleAnimLength() const
    {
        const cViewState* look = vehicle->getCurrentViewState();
        return look && !look->getButtons().empty() ? look->getButtons().front()->getAnimLength()
                                                   : -1.0f;
    }

    std::vector<cOrderPtr> m_orders;
    std::vector<cProductUnitPtr> m_products;
};

}  // namespace

// The day starts with the courier hidden and its client made by the level:
// "client_courier" of the courier's level, flagged, hidden and not started,
// kept with the wifi and the hidden van.
TEST_F(CourierClients, TheDayStartsWithTheCourierHiddenAndItsClientMade)
{
    cGame& game = level();
    EXPECT_EQ(courier->getState(), US_HIDDEN);
    EXPECT_EQ(guest->getName(), u"client_courier");
    EXPECT_EQ(game.getUnitById(u"client_courier"), guest);
    EXPECT_TRUE(guest->getCourierClientFlag());
    EXPECT_EQ(guest->getUpgradeLevel(), courier->getUpgradeLevel());
    EXPECT_EQ(guest->getUnitType()->getName(), u"CourierClient");
    EXPECT_EQ(guest->getState(), US_HIDDEN);
    EXPECT_EQ(guest->getCurrentStep(), nullptr);
    EXPECT_EQ(courier->getWifi(), wifi);
    EXPECT_EQ(courier->getVehicle(), vehicle);
    EXPECT_EQ(vehicle->getState(), US_HIDDEN);
    EXPECT_EQ(courier->getParkingPoint(), Vector2(760.0f, 584.0f));
    EXPECT_FALSE(game.isCourierPending());
}

// Answering the wifi quiets it and builds the client's order from its
// type's templates, with its paper on the level.
TEST_F(CourierClients, AnsweringTheWifiBuildsTheClientsOrder)
{
    // The dessert weights of the generator file's first row (nothing 6, cake
    // 3, ice cream 0, both 1): a dessert-only template can be drawn, whatever
    // the staff drew from the random numbers before.
    level().getGenerator()->setOrderChoiceBounds({6, 9, 9, 10});
    wifi->setState(US_WORK);
    courier->createWifiOrder();
    EXPECT_EQ(wifi->getState(), US_IDLE);
    const cOrderPtr order = guest->getOrder();
    ASSERT_TRUE(order);
    m_orders.push_back(order);
    EXPECT_FALSE(order->getItems().empty());
    EXPECT_EQ(guest->getOrdersMadeCount(), 1);
    ASSERT_TRUE(order->getOrderUnit());
    EXPECT_EQ(level().getUnitById(order->getOrderUnit()->getName()), order->getOrderUnit());
}

// The van arrives: it is placed and idle, the client is put at the centre of
// the van's client cell and walks to the wifi's point, the trip holding the
// day open. There the wifi is idle, the client stands in the wifi's point,
// offers its wait-order job as at the cash desk and idles; its countdown is
// drawn from the courier's "OrderTime" and the waiting icon shows it whole.
TEST_F(CourierClients, TheClientWalksFromTheVanToTheWifiAndWaitsThere)
{
    cGame& game = level();
    // A staff member who answers the client's call chats with it first, so
    // its first item is still to be made on arrival, whatever the random
    // numbers drawn before.
    getGameConfig().continue_prepare_order_factor_else_babble = 0.0f;
    espressoOrder();
    wifi->setState(US_WORK);
    courier->onVehicleArrived();
    EXPECT_EQ(vehicle->getState(), US_IDLE);
    EXPECT_EQ(vehicle->getPosition(), courier->getParkingPoint());
    EXPECT_EQ(guest->getState(), US_MOVE);
    EXPECT_EQ(guest->getMapPosition(), vehiclePointCenter());
    EXPECT_TRUE(game.isCourierPending());
    EXPECT_EQ(guest->getCurrentStep(), &cClientUnit::MTQ_taskGoToCashdesk);
    EXPECT_EQ(guest->getResumeStep(), &cClientUnit::startMoveToWifi2);
    EXPECT_EQ(guest->getIndexAp(), 0);
    EXPECT_EQ(wifi->getAccessPoint(0).client, guest);

    const Int frames = runWhile(*guest, &cClientUnit::MTQ_taskGoToCashdesk);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(wifi->getState(), US_IDLE);
    EXPECT_EQ(guest->getHolder(), wifi);
    EXPECT_EQ(wifi->getAccessPoint(0).client_state, cAccessPoint::AP_REACHED);
    EXPECT_EQ(guest->getMapPosition(),
              wifi->getMapPosition() + wifi->getAccessPoint(0).seat_offset);
    EXPECT_TRUE(guest->hasHotSpot());
    EXPECT_EQ(guest->getHotSpotType(), HST_WaitOrder);
    EXPECT_EQ(guest->getHotSpotCondition(), HSC_CashDesk);
    EXPECT_TRUE(guest->isWaitingForProduct());
    EXPECT_TRUE(guest->isAwaitingService());
    EXPECT_TRUE(guest->isWaitingOrder());

    const Vector2 range = courier->getCurrentCourierUpgrade()->getOrderTime();
    ASSERT_EQ(range, Vector2(30.0f, 60.0f));
    EXPECT_GE(guest->getWifiWaitingTime(), 30.0f);
    EXPECT_LE(guest->getWifiWaitingTime(), 60.0f);
    EXPECT_EQ(guest->getWifiWaitingTimeLeft(), guest->getWifiWaitingTime());
    cBubbleAggregator* bubbles = guest->getBubbleAggregator();
    ASSERT_TRUE(bubbles);
    EXPECT_TRUE(bubbles->isWaitOrderIconShown());
    EXPECT_EQ(bubbles->getWaitOrderTime(), guest->getWifiWaitingTime());

    // The idle plays over and over while the client waits.
    EXPECT_EQ(guest->getState(), US_IDLE);
    EXPECT_EQ(guest->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
    EXPECT_EQ(guest->getAfterAnimationStep(), &cClientUnit::setRandomCourierIdleState);
    EXPECT_EQ(guest->getResumeStep(), &cClientUnit::setRandomCourierIdleState);
    guest->setAnimationTimer(-1.0f);
    runStep(*guest);
    EXPECT_EQ(guest->getState(), US_IDLE);
    EXPECT_EQ(guest->getAfterAnimationStep(), &cClientUnit::setRandomCourierIdleState);
    EXPECT_TRUE(game.isCourierPending());
}

// Over trips with different seeds the countdown stays within "OrderTime"
// (30 to 60 s), both ends possible, and it is drawn anew each trip. Each
// trip ends with the countdown run out, so the client is back at the van
// for the next one.
TEST_F(CourierClients, TheCountdownIsDrawnWithinTheCouriersOrderTimeOnEveryTrip)
{
    std::set<Float> drawn;
    for (UInt seed : {1u, 7u, 99u, 4242u, 31337u})
    {
        SCOPED_TRACE(seed);
        Engine::srand(seed);
        espressoOrder();
        arriveAtWifi();
        ASSERT_FALSE(HasFatalFailure());
        const Float wait = guest->getWifiWaitingTime();
        EXPECT_GE(wait, 30.0f);
        EXPECT_LE(wait, 60.0f);
        drawn.insert(wait);
        runOutOfTime();
        walkBack();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(guest->getState(), US_HIDDEN);
        EXPECT_EQ(vehicle->getAccessPointWithClient(guest), -1);
    }
    EXPECT_GE(drawn.size(), 4u);
}

// The player hands the client its espresso: it pays, takes the order and
// walks to the van carrying it, the trip still pending; at the van it is
// hidden, counted once as a delivered order, and the van starts to leave
// with the client taken off its point, its animation stretched by the leave
// coefficient until it has gone.
TEST_F(CourierClients, APaidOrderIsCarriedToTheVanAndCountedOnce)
{
    cGame& game = level();
    espressoOrder();
    arriveAtWifi();
    ASSERT_FALSE(HasFatalFailure());
    const Int money = game.getEarnedMoney();
    const Int delivered = game.getDeliveredOrders();

    handEspresso();
    EXPECT_GT(game.getEarnedMoney(), money);
    EXPECT_TRUE(guest->getPaidFlag());
    EXPECT_TRUE(guest->getLeavesCarryingFlag());
    EXPECT_FALSE(game.getUnitById(u"OrderUnit_courier")) << "taken away";
    EXPECT_FALSE(guest->hasHotSpot());
    EXPECT_EQ(guest->getState(), US_CARRY);
    EXPECT_EQ(wifi->getAccessPointWithClient(guest), -1);
    EXPECT_EQ(guest->getHolder(), nullptr);
    EXPECT_EQ(vehicle->getAccessPoint(0).client, guest);
    EXPECT_EQ(guest->getWifiWaitingTimeLeft(), 0.0f);
    EXPECT_TRUE(game.isCourierPending()) << "until the client is back at the van";
    EXPECT_EQ(game.getDeliveredOrders(), delivered);

    walkBack();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(guest->getMapPosition(), vehiclePointCenter());
    EXPECT_EQ(game.getDeliveredOrders(), delivered + 1);
    EXPECT_FALSE(game.isCourierPending());
    EXPECT_EQ(guest->getState(), US_HIDDEN);
    EXPECT_FALSE(guest->isGoingAway());
    EXPECT_EQ(game.getUnitById(u"client_courier"), guest) << "kept for the next trip";
    EXPECT_FALSE(game.isLevelFinished()) << "an ordinary client is still due";

    EXPECT_TRUE(courier->isVehicleLeaving());
    EXPECT_EQ(vehicle->getState(), US_MOVE);
    EXPECT_EQ(vehicle->getAccessPointWithClient(guest), -1);
    EXPECT_EQ(vehicle->getAccessPoint(0).client_state, cAccessPoint::AP_FREE);
    const Float coef = getGameConfig().courier_leave_anim_time_coef;
    EXPECT_EQ(coef, 1.5f) << "Game.xml";
    EXPECT_FLOAT_EQ(vehicleAnimLength(), 1.0f * coef);
    // A second call while it leaves does not stretch it again.
    courier->startDeliveryTimer();
    EXPECT_FLOAT_EQ(vehicleAnimLength(), 1.0f * coef);
    EXPECT_EQ(game.getDeliveredOrders(), delivered + 1);
    courier->onVehicleLeft();
    EXPECT_FALSE(courier->isVehicleLeaving());
    EXPECT_EQ(vehicle->getState(), US_HIDDEN);
    vehicle->setState(US_MOVE);
    EXPECT_FLOAT_EQ(vehicleAnimLength(), 1.0f);
}

// The countdown runs out first: the order and its paper are gone, the job
// is withdrawn and the client walks to the van empty-handed, the trip still
// pending. At the van nothing is counted, but the van starts to leave.
TEST_F(CourierClients, AClientWhoseCountdownRunsOutIsNotCountedButTheVanLeaves)
{
    cGame& game = level();
    const cOrderPtr order = espressoOrder();
    arriveAtWifi();
    ASSERT_FALSE(HasFatalFailure());
    const cOrderUnitPtr paper = order->getOrderUnit();
    ASSERT_TRUE(paper);
    const Int delivered = game.getDeliveredOrders();

    runOutOfTime();
    EXPECT_FALSE(game.getUnitById(paper->getName()));
    EXPECT_FALSE(guest->hasHotSpot());
    EXPECT_FALSE(guest->getLeavesCarryingFlag());
    EXPECT_FALSE(guest->getPaidFlag());
    EXPECT_EQ(guest->getState(), US_MOVE);
    EXPECT_EQ(guest->getWifiWaitingTimeLeft(), 0.0f);
    EXPECT_TRUE(game.isCourierPending()) << "until the client is back at the van";

    walkBack();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game.getDeliveredOrders(), delivered);
    EXPECT_FALSE(game.isCourierPending());
    EXPECT_EQ(guest->getState(), US_HIDDEN);
    EXPECT_TRUE(courier->isVehicleLeaving());
    EXPECT_EQ(vehicle->getState(), US_MOVE);
    EXPECT_EQ(vehicle->getAccessPointWithClient(guest), -1);
}

// The last ordinary client leaves while the courier's client walks back to
// the van, with its order (served) or without: the day does not end then.
// The client's arrival at the van ends it (the delivery counted first when
// it carries the order), and then the van does not leave.
void CourierClients::lastClientLeavesDuringTheWalkBack(Bool _served)
{
    cGame& game = level();
    ASSERT_EQ(game.getClientsLeft(), 1);
    espressoOrder();
    arriveAtWifi();
    ASSERT_FALSE(HasFatalFailure());
    if (_served)
        handEspresso();
    else
        runOutOfTime();
    ASSERT_EQ(guest->getCurrentStep(), &cClientUnit::taskClientQuit);
    const Int delivered = game.getDeliveredOrders();

    // A few steps on the way, then the last ordinary client goes.
    for (Int i = 0; i < 5; ++i)
        runStep(*guest);
    game.clientGoAway(true, 8.0f);
    EXPECT_EQ(game.getClientsLeft(), 0);
    EXPECT_FALSE(game.isLevelFinished());
    EXPECT_TRUE(game.isCourierPending());

    walkBack();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(game.isLevelFinished());
    EXPECT_EQ(game.getDeliveredOrders(), delivered + (_served ? 1 : 0));
    EXPECT_FALSE(game.isCourierPending());
    EXPECT_FALSE(courier->isVehicleLeaving());
    EXPECT_EQ(vehicle->getState(), US_IDLE) << "the van stays parked";
    EXPECT_EQ(guest->getState(), US_HIDDEN);
}

TEST_F(CourierClients, TheLastClientLeavingDuringTheWalkBackWithTheOrderLeavesTheEndToIt)
{
    lastClientLeavesDuringTheWalkBack(true);
}

TEST_F(CourierClients, TheLastClientLeavingDuringTheWalkBackEmptyHandedLeavesTheEndToIt)
{
    lastClientLeavesDuringTheWalkBack(false);
}

// The countdown runs at the frame's pace; in the Timed mode, once the day's
// time has expired, end_of_day_mood_speed_factor (2 in Game.xml) times
// faster. In the Relaxed mode it never runs faster.
TEST_F(CourierClients, AfterClosingTimeInTheTimedModeTheCountdownRunsFaster)
{
    cGame& game = level();
    espressoOrder();
    arriveAtWifi();
    ASSERT_FALSE(HasFatalFailure());
    const Float factor = getGameConfig().end_of_day_mood_speed_factor;
    ASSERT_EQ(factor, 2.0f) << "Game.xml";
    const Float dt = getTimer()->getDt();
    ASSERT_GT(dt, 0.0f);

    struct sRow
    {
        const char* name;
        Bool timed;
        Bool expired;
        Float rate;
    };
    const sRow rows[] = {
        {"Timed, open", true, false, 1.0f},
        {"Relaxed, after closing time", false, true, 1.0f},
        {"Timed, after closing time", true, true, factor},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        getGameConfig().setGameMode(row.timed);
        if (row.expired && !game.isLevelTimeExpired())
            game.onLevelTimeExpired();
        ASSERT_EQ(game.isLevelTimeExpired(), row.expired);
        guest->setWifiWaitingTimeLeft(20.0f);
        guest->process();
        EXPECT_FLOAT_EQ(guest->getWifiWaitingTimeLeft(), 20.0f - dt * row.rate);
        EXPECT_EQ(guest->getBubbleAggregator()->isWaitOrderIconShown(), true);
    }
    getGameConfig().setGameMode(true);
}
