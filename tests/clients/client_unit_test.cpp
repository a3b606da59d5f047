// The client unit itself: what it reads from its unit XML (the game's own
// client types), its walking speed, and its per-frame driver: the timers, the
// mood while it waits for service, the current step and the animation wait,
// and the frames the tutorial holds still.

#include <gtest/gtest.h>

#include <cstring>

#include "client_world.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "files/xml.h"
#include "level/game_config.h"
#include "tutorial/tutorial_manager.h"

using namespace Engine;
using ClientTest::ClientWorld;

namespace
{

// Counts the steps it is given to run.
Int g_step_runs = 0;

// A client with a step of its own that counts its runs.
class cCountingClient : public cClientUnit
{
public:
    explicit cCountingClient(UnitTypeId _type) : cClientUnit(_type, nullptr, kUnitClassClient) {}
    void create(const WString& _id) { createUnit(_id, 0, Vector2(), -1); }
    void count() { ++g_step_runs; }
};

const cClientUnit::fStateFunc kCount =
    static_cast<cClientUnit::fStateFunc>(&cCountingClient::count);

class ClientUnit : public ClientWorld
{
protected:
    // A counting client of the student type, kept until the test ends.
    cClientUnitPtr counting()
    {
        boost::shared_ptr<cCountingClient> made(new cCountingClient(typeId(u"student")),
                                                &cGameUnit::unitDiscarder);
        made->create(u"counting");
        m_clients.push_back(made);
        g_step_runs = 0;
        return made;
    }

    void TearDown() override
    {
        cGameUnit::setTutorTarget(cGameUnitPtr());
        getTutorialManager()->isGamePausedByTip() = false;
        getTimer()->setSpeed(1.0f);
        ClientWorld::TearDown();
    }
};

// Both client types of the game: three skins in document order, the offsets
// of the mood indicator and the payment text, the voice's gender.
TEST_F(ClientUnit, TheGamesClientTypesGiveSkinsOffsetsAndGender)
{
    struct sRow
    {
        const char16_t* type;
        Int gender;
        std::vector<String> skins;
    };
    const sRow rows[] = {
        {u"student",
         2,
         {"Units/Pictures/client_skin_berry.png", "Units/Pictures/client_skin_mint.png",
          "Units/Pictures/client_skin_caramel.png"}},
        {u"clerk",
         3,
         {"Units/Pictures/client_skin_mint.png", "Units/Pictures/client_skin_caramel.png",
          "Units/Pictures/client_skin_berry.png"}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(WString(row.type).toString());
        const cClientUnitPtr guest = client(u"guest", row.type);
        ASSERT_TRUE(guest);
        EXPECT_EQ(guest->getSkins(), row.skins);
        EXPECT_EQ(guest->getGender(), row.gender);
        EXPECT_EQ(guest->getMoodOffset(), Vector2(0.0f, -110.0f));
        EXPECT_EQ(guest->getMoneyOffset(), Vector2(0.0f, -90.0f));
        // Every skin names a picture the build renders.
        for (const String& skin : row.skins)
            EXPECT_TRUE(world.resources->getTexture(skin)) << skin;
    }
}

// Every state a client takes plays for a set time, so that the steps waiting
// for an animation go on; the hidden state needs no view (the unit hides).
TEST_F(ClientUnit, EveryStateAClientTakesIsTimed)
{
    std::vector<Int> states = {2, 5, 6, 8, 10, 36, 37};
    for (Int s = 39; s <= 44; ++s)
        states.push_back(s);
    for (Int s = 51; s <= 59; ++s)
        states.push_back(s);
    for (Int s = 66; s <= 74; ++s)
        states.push_back(s);
    for (const char16_t* type : {u"student", u"clerk"})
    {
        const cClientUnitPtr guest = client(u"guest", type);
        ASSERT_TRUE(guest);
        for (Int s : states)
        {
            SCOPED_TRACE(WString(type).toString() + " " +
                         getUnitStateName(eUnitState(s)).toString());
            EXPECT_TRUE(guest->findState(eUnitState(s)));
            EXPECT_GT(guest->getStateAminationLength(eUnitState(s)), 0.0f);
            guest->setState(eUnitState(s));
        }
        guest->setState(US_HIDDEN);
        EXPECT_FALSE(guest->isVisible());
    }
}

// A unit XML without the offsets and without "Skins": (0, 0) and no skins.
TEST_F(ClientUnit, AUnitXmlWithoutTheClientsPartLeavesTheDefaults)
{
    const cClientUnitPtr guest = client(u"guest");
    ASSERT_TRUE(guest);
    const cClientUnitPtr bare(new cClientUnit(guest->getUnitTypeId(), nullptr, kUnitClassClient),
                              &cGameUnit::unitDiscarder);
    const char* text = "<Unit gender=\"1\"/>";
    cXML xml(text, int(std::strlen(text)));
    bare->loadUnitXML(&xml);
    EXPECT_EQ(bare->getMoodOffset(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(bare->getMoneyOffset(), Vector2(0.0f, 0.0f));
    EXPECT_TRUE(bare->getSkins().empty());
    EXPECT_EQ(bare->getGender(), 1);
}

TEST_F(ClientUnit, TheWalkingSpeedIsTheTypesMoveSpeedReadEachTime)
{
    const cClientUnitPtr guest = client(u"guest");
    ASSERT_TRUE(guest);
    auto type = boost::dynamic_pointer_cast<cClientUnitType>(guest->getUnitType());
    ASSERT_TRUE(type);
    EXPECT_EQ(guest->getSpeed(), 5.0f);
    type->setMoveSpeed(7.5f);
    EXPECT_EQ(guest->getSpeed(), 7.5f);
    type->setMoveSpeed(5.0f);
}

TEST_F(ClientUnit, ANewClientIsStillAndItsMoodStopped)
{
    buildOn(1);
    const cClientUnitPtr guest = client(u"guest");
    ASSERT_TRUE(guest);
    EXPECT_TRUE(guest->getMood().isStopped());
    EXPECT_FALSE(guest->getCurrentStep());
    EXPECT_FALSE(guest->getAfterAnimationStep());
    EXPECT_FALSE(guest->getResumeStep());
    EXPECT_FALSE(guest->getAfterSitDownStep());
    EXPECT_FALSE(guest->getIdleContinuationStep());
    EXPECT_TRUE(guest->isWaitingForProduct());
    EXPECT_EQ(guest->getTutorialOrderType(), -1);
    // A frame runs the timers but no step.
    guest->setClickTimer(0.015f);
    frame({guest});
    EXPECT_FLOAT_EQ(guest->getClickTimer(), 0.005f);
    frame({guest});
    EXPECT_FLOAT_EQ(guest->getClickTimer(), -0.005f) << "it may end below 0";
    frame({guest});
    EXPECT_FLOAT_EQ(guest->getClickTimer(), -0.005f);
}

// A drinking time that runs out reads as negative, never as 0 (0 means none
// drawn); it is not clamped.
TEST_F(ClientUnit, ADrinkingTimeThatRunsOutIsNegative)
{
    buildOn(1);
    const cClientUnitPtr guest = client(u"guest");
    ASSERT_TRUE(guest);
    step();
    const Float frame_time = dt();
    ASSERT_GT(frame_time, 0.0f);

    guest->setDrinkingTimeLeft(frame_time);
    guest->process();
    EXPECT_EQ(guest->getDrinkingTimeLeft(), -0.001f);

    // Steps of 0.25 s: 0.05 runs down to -0.2 and stays there.
    getTimer()->setSpeed(25.0f);
    step();
    ASSERT_FLOAT_EQ(dt(), 0.25f);
    guest->setDrinkingTimeLeft(0.05f);
    guest->process();
    EXPECT_FLOAT_EQ(guest->getDrinkingTimeLeft(), -0.2f);
    frame({guest});
    EXPECT_FLOAT_EQ(guest->getDrinkingTimeLeft(), -0.2f);

    guest->setDrinkingTimeLeft(0.0f);
    frame({guest});
    EXPECT_EQ(guest->getDrinkingTimeLeft(), 0.0f);
}

// A client that waits for its order to be taken loses mood, except on the
// very first day of the first café level (unless the tutorial's own client);
// it shows its mood indicator with itself as the speaker.
class ClientMoodByDay : public ClientUnit
{
protected:
    // The mood's value after 20 frames of waiting with a make-order job.
    Float waitedMood(Int _day, Int _shop_level, Int _tutorial_type, Bool _courier = false)
    {
        buildOn(_day, _shop_level);
        const cClientUnitPtr guest = client(u"guest");
        EXPECT_TRUE(guest);
        if (!guest)
            return 0.0f;
        guest->setTutorialOrderType(_tutorial_type);
        guest->setCourierClientFlag(_courier);
        guest->createHotSpot(HST_MakeOrder);
        guest->getMood().start();
        EXPECT_TRUE(guest->isWaitingToBeServiced());
        const Float before = guest->getMood().getValue();
        for (Int i = 0; i < 20; ++i)
            frame({guest});
        cBubbleAggregator* bubbles = guest->getBubbleAggregator();
        EXPECT_TRUE(bubbles->hasMood());
        EXPECT_EQ(bubbles->getSpeaker(), guest);
        EXPECT_EQ(bubbles->getMoodUpdates(), 20);
        // Without the job the indicator goes.
        guest->deleteHotSpot(false);
        frame({guest});
        EXPECT_FALSE(bubbles->hasMood());
        return before - guest->getMood().getValue();
    }
};

TEST_F(ClientMoodByDay, TheFirstDayOfTheFirstCafeLevelSparesTheClient)
{
    EXPECT_EQ(waitedMood(0, 0, -1), 0.0f);
}

TEST_F(ClientMoodByDay, TheSecondDayDoesNot)
{
    EXPECT_GT(waitedMood(1, 0, -1), 0.0f);
}

TEST_F(ClientMoodByDay, ALaterCafeLevelDoesNot)
{
    EXPECT_GT(waitedMood(0, 1, -1), 0.0f);
}

TEST_F(ClientMoodByDay, TheTutorialsOwnClientLosesMoodOnTheFirstDay)
{
    EXPECT_EQ(waitedMood(0, 0, 1), 0.0f);
    EXPECT_GT(waitedMood(0, 0, 2), 0.0f);
}

TEST_F(ClientMoodByDay, ACouriersClientNeverLosesMoodThisWay)
{
    EXPECT_EQ(waitedMood(1, 1, -1, true), 0.0f);
}

TEST_F(ClientUnit, WaitingToBeServicedFollowsTheJobAndTheOrder)
{
    buildOn(1);
    const cClientUnitPtr guest = client(u"guest");
    ASSERT_TRUE(guest);
    EXPECT_FALSE(guest->isWaitingToBeServiced()) << "no job";
    guest->createHotSpot(HST_MakeOrder);
    EXPECT_TRUE(guest->isWaitingToBeServiced());
    guest->deleteHotSpot(false);
    guest->createHotSpot(HST_WaitOrder);
    EXPECT_FALSE(guest->isWaitingToBeServiced()) << "no live order";
    guest->deleteHotSpot(false);
    guest->createHotSpot(HST_DirtyTable);
    EXPECT_FALSE(guest->isWaitingToBeServiced());
    guest->deleteHotSpot(false);
}

TEST_F(ClientUnit, MakingAnOrderNeedsThePermissionAndNoLiveOrder)
{
    cGame& game = buildOn(1);
    const cClientUnitPtr guest = client(u"client_5");
    ASSERT_TRUE(guest);
    EXPECT_FALSE(guest->isMakeOrderAvailabe());
    guest->setOrderAllowed(true);
    EXPECT_TRUE(guest->isMakeOrderAvailabe());
    const std::string entry =
        "<c><Orders><Shop0><o dt=\"Tea\" w=\"1\" dl=\"1\"/></Shop0></Orders></c>";
    cXML orders(entry.c_str(), int(entry.size()));
    auto type = boost::dynamic_pointer_cast<cClientUnitType>(guest->getUnitType());
    ASSERT_TRUE(type);
    type->loadOrders(&orders, 0);
    const cOrderPtr order = game.createOrder(guest);
    ASSERT_TRUE(order);
    EXPECT_EQ(guest->getOrder(), order);
    EXPECT_FALSE(guest->isMakeOrderAvailabe()) << "the order is alive";
}

// The step in the current slot runs once a frame; waitPlayingAnimation runs
// the after-animation step once the timer is below 0, emptying the slots,
// and with no after-animation step only lets the timer fall.
TEST_F(ClientUnit, TheAnimationWaitRunsTheNextStepOnceItsTimeIsBelowZero)
{
    buildOn(1);
    const cClientUnitPtr guest = counting();

    guest->setAnimationTimer(0.015f);
    guest->setCurrentStep(&cClientUnit::waitPlayingAnimation);
    guest->setAfterAnimationStep(kCount);
    guest->setResumeStep(kCount);
    frame({guest});
    EXPECT_EQ(g_step_runs, 0);
    EXPECT_FLOAT_EQ(guest->getAnimationTimer(), 0.005f);
    frame({guest});
    EXPECT_EQ(g_step_runs, 1);
    EXPECT_FALSE(guest->getCurrentStep());
    EXPECT_FALSE(guest->getAfterAnimationStep());
    EXPECT_FALSE(guest->getResumeStep());
    frame({guest});
    EXPECT_EQ(g_step_runs, 1);

    // Exactly 0 is not below 0: one more frame.
    guest->setAnimationTimer(0.01f);
    guest->setCurrentStep(&cClientUnit::waitPlayingAnimation);
    guest->setAfterAnimationStep(kCount);
    frame({guest});
    EXPECT_EQ(g_step_runs, 1);
    frame({guest});
    EXPECT_EQ(g_step_runs, 2);

    // Without an after-animation step the wait goes on.
    guest->setAnimationTimer(0.0f);
    guest->setCurrentStep(&cClientUnit::waitPlayingAnimation);
    for (Int i = 0; i < 3; ++i)
        frame({guest});
    EXPECT_EQ(guest->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
    EXPECT_FLOAT_EQ(guest->getAnimationTimer(), -0.03f);
    EXPECT_EQ(g_step_runs, 2);

    // Every frame runs the current step.
    guest->setCurrentStep(kCount);
    frame({guest});
    frame({guest});
    EXPECT_EQ(g_step_runs, 4);
    guest->resetCallbacks();
}

// resetCallbacks keeps the after-sit-down and idle continuation steps.
TEST_F(ClientUnit, ResettingTheCallbacksKeepsTheSitDownAndIdleSteps)
{
    const cClientUnitPtr guest = client(u"guest");
    ASSERT_TRUE(guest);
    const auto go = &cClientUnit::goToTable;
    guest->setCurrentStep(go);
    guest->setAfterAnimationStep(go);
    guest->setResumeStep(go);
    guest->setAfterSitDownStep(go);
    guest->setIdleContinuationStep(go);
    guest->resetCallbacks();
    EXPECT_FALSE(guest->getCurrentStep());
    EXPECT_FALSE(guest->getAfterAnimationStep());
    EXPECT_FALSE(guest->getResumeStep());
    EXPECT_EQ(guest->getAfterSitDownStep(), go);
    EXPECT_EQ(guest->getIdleContinuationStep(), go);
    guest->setAfterSitDownStep(nullptr);
    guest->setIdleContinuationStep(nullptr);
}

// The order bubble's timer hides the bubbles when it runs out: here the
// greeting that comes before the order.
TEST_F(ClientUnit, TheOrderBubbleGoesWhenItsTimeRunsOut)
{
    buildOn(1);
    const cClientUnitPtr guest = client(u"guest");
    ASSERT_TRUE(guest);
    cBubbleAggregator* bubbles = guest->getBubbleAggregator();
    bubbles->showOrder(guest, false, 100, true);
    ASSERT_TRUE(bubbles->isIconVisible());
    ASSERT_EQ(bubbles->getDisplay(), 1);
    guest->setOrderBubbleTimer(0.015f);
    frame({guest});
    EXPECT_TRUE(bubbles->isIconVisible());
    frame({guest});
    EXPECT_FALSE(bubbles->isIconVisible());
    EXPECT_EQ(bubbles->getDisplay(), 4);
    EXPECT_EQ(guest->getOrderBubbleTimer(), 0.0f);
}

// While the tutorial target is published the client holds still: no timer,
// no mood, no step.
TEST_F(ClientUnit, APublishedTutorialTargetHoldsEveryTimerMoodAndStep)
{
    buildOn(1);
    const cClientUnitPtr guest = counting();
    const cClientUnitPtr target = client(u"target");
    ASSERT_TRUE(target);
    guest->createHotSpot(HST_MakeOrder);
    guest->getMood().start();
    guest->setCurrentStep(kCount);
    guest->setClickTimer(1.0f);
    guest->setDrinkingTimeLeft(1.0f);
    guest->setOrderBubbleTimer(1.0f);
    guest->setWifiWaitingTimeLeft(1.0f);
    const Float mood = guest->getMood().getValue();

    getTutorialManager()->isGamePausedByTip() = true;
    cGameUnit::setTutorTarget(target);
    ASSERT_TRUE(cGameUnit::getPublishedTutorTarget());
    for (Int i = 0; i < 5; ++i)
        frame({guest});
    EXPECT_EQ(g_step_runs, 0);
    EXPECT_EQ(guest->getClickTimer(), 1.0f);
    EXPECT_EQ(guest->getDrinkingTimeLeft(), 1.0f);
    EXPECT_EQ(guest->getOrderBubbleTimer(), 1.0f);
    EXPECT_EQ(guest->getWifiWaitingTimeLeft(), 1.0f);
    EXPECT_EQ(guest->getMood().getValue(), mood);
    EXPECT_FALSE(guest->getBubbleAggregator()->hasMood());

    cGameUnit::setTutorTarget(cGameUnitPtr());
    frame({guest});
    EXPECT_EQ(g_step_runs, 1);
    EXPECT_LT(guest->getClickTimer(), 1.0f);
    EXPECT_LT(guest->getDrinkingTimeLeft(), 1.0f);
    EXPECT_LT(guest->getOrderBubbleTimer(), 1.0f);
    EXPECT_LT(guest->getWifiWaitingTimeLeft(), 1.0f);
    EXPECT_TRUE(guest->getBubbleAggregator()->hasMood());
    guest->resetCallbacks();
    guest->deleteHotSpot(false);
}

// A courier's client's waiting time shows on its waiting icon; in the Timed
// mode once the day's time is over it runs down faster by the configured
// factor (the demo Game.xml's 2).
TEST_F(ClientUnit, TheWifiWaitingTimeShowsOnTheIconAndRunsOut)
{
    buildOn(1);
    const cClientUnitPtr guest = client(u"guest");
    ASSERT_TRUE(guest);
    guest->setWifiWaitingTimeLeft(0.025f);
    frame({guest});
    EXPECT_FLOAT_EQ(guest->getBubbleAggregator()->getWaitOrderTime(), 0.015f);
    frame({guest});
    frame({guest});
    EXPECT_EQ(guest->getWifiWaitingTimeLeft(), 0.0f);
    EXPECT_FALSE(guest->getBubbleAggregator()->isWaitOrderIconShown()) << "run out: hidden";
}

// The client's bubbles: the order with a greeting first for a client that
// has not greeted, hiding them all, the waiting icon and the partly accepted
// product.
TEST_F(ClientUnit, TheBubbleSetShowsTheClientsBubbles)
{
    buildOn(1);
    const cClientUnitPtr guest = client(u"guest");
    ASSERT_TRUE(guest);
    cBubbleAggregator* bubbles = guest->getBubbleAggregator();
    bubbles->showOrder(cCharacterUnitPtr(), false, 10, true);
    EXPECT_EQ(bubbles->getShowOrderCount(), 0) << "no character, nothing";

    guest->setHelloSaidFlag(true);
    bubbles->showOrder(guest, false, 700, true);
    EXPECT_FALSE(bubbles->isIconVisible()) << "it has greeted";
    EXPECT_EQ(bubbles->getOrderScreenX(), 700);
    EXPECT_FALSE(bubbles->isOrderArrangementAlternative());
    guest->setHelloSaidFlag(false);
    bubbles->showOrder(guest, true, 0, false);
    EXPECT_FALSE(bubbles->isIconVisible()) << "no greeting asked for";
    bubbles->showOrder(guest, true, 0, true);
    EXPECT_TRUE(bubbles->isIconVisible());
    EXPECT_EQ(bubbles->getIconType(), cBubbleAggregator::kIconHello);
    EXPECT_TRUE(bubbles->isOrderArrangementAlternative());
    EXPECT_EQ(bubbles->getShowOrderCount(), 3);
    EXPECT_FALSE(bubbles->areOrdersShown()) << "the order waits for the greeting";
    EXPECT_EQ(bubbles->getDisplay(), 1);

    bubbles->createMood(guest);
    bubbles->hideOrderBubble();
    EXPECT_FALSE(bubbles->areOrdersShown());
    EXPECT_FALSE(bubbles->isIconVisible());
    EXPECT_FALSE(bubbles->isMoodShown()) << "a walking client's mood is stopped";
    EXPECT_TRUE(bubbles->hasMood());
    EXPECT_EQ(bubbles->getDisplay(), 0) << "the indicator is the display again";
    bubbles->updateMood(true);
    EXPECT_FALSE(bubbles->hasMood()) << "a dead client's indicator goes";

    bubbles->showWaitOrderIcon(guest, 12.5f);
    EXPECT_TRUE(bubbles->isWaitOrderIconShown());
    EXPECT_EQ(bubbles->getWaitOrderTime(), 12.5f);
    bubbles->updateWaitOrderIcon(guest, 3.0f);
    EXPECT_EQ(bubbles->getWaitOrderTime(), 3.0f);

    cOrder::sOrderItem item;
    bubbles->showPartiallyAcceptedOrderItem(cProductUnitPtr(), guest, item, 0.5f);
    EXPECT_EQ(bubbles->getPartlyAcceptedMatch(), 0.5f);
}

// The click timeout is the game configuration's, the same for every client.
TEST_F(ClientUnit, TheClickTimeoutIsTheConfigurations)
{
    EXPECT_FLOAT_EQ(cClientUnit::getClickTimeout(), 0.6f);
    EXPECT_EQ(cClientUnit::getClickTimeout(), getGameConfig().userDoubleClick_timeout);
}

}  // namespace
