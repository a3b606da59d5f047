// Greetings on the demo level (seated_client_world.h): a client's own hello
// plays the greeting that suits where it stands, for as long as that
// animation lasts, and then idles; a courier's client does not greet; a
// client answering a chatting staff member plays the same greeting and its
// mood runs again afterwards.

#include <gtest/gtest.h>

#include "clients/bubble_aggregator.h"
#include "devices/table_unit.h"
#include "seated_client_world.h"
#include "staff/staff_unit.h"
#include "units/unit_state.h"

using namespace ClientTest;

namespace
{

// The icon bubble a client answers a chatting staff member with.
constexpr Int kAnswerIcon = 1;

// The idles a client plays after its greeting: where it stands, at a table
// or elsewhere.
Bool isIdleAfterGreeting(eUnitState _state)
{
    return _state == US_IDLE || (_state >= US_VIEW_MENU && _state <= US_CORRECT_HAIRDRESS) ||
           (_state >= US_IDLE_AT_TABLE && _state <= US_VIEW_MENU_AT_TABLE);
}

class ClientGreeting : public SeatedClientWorld
{
protected:
    // A client at the table's first point, its condition the table's; none
    // for a client standing on the floor.
    cTestClientPtr clientAt(const char16_t* _table)
    {
        cTestClientPtr client = newClient(u"Client", Point2(20, 20));
        if (_table)
        {
            const cGameUnitPtr table = unit(_table);
            EXPECT_TRUE(table);
            seat(client, table, 0);
            client->setHotSpotCondition(cGameUnit::defineHSConditionByTable(
                boost::dynamic_pointer_cast<cTableUnit>(table)));
        }
        return client;
    }

    struct sPlace
    {
        const char16_t* table;
        eUnitState state;
        // The student's animation of that greeting (student.xml).
        Float length;
    };
    static constexpr sPlace kPlaces[] = {
        {u"Bar", US_MAKE_ORDER, 2.5f},
        {u"Table1", US_MAKE_ORDER_AT_TABLE, 3.0f},
        {u"Mebel_bar_table_for_2", US_MAKE_ORDER_AT_TABLE, 3.0f},
        {u"WaiterTable", US_HELLO_BYE, 1.0f},
        {nullptr, US_HELLO_BYE, 1.0f},
    };
};

// The greeting by the client's place: "make_order" at the cash desk,
// "make_order_at_table" at a table or the bar counter, "hello_bye" anywhere
// else. The hello lasts as long as that animation, shows the hello icon and
// marks the hello said; once played the bubbles go and the client idles on.
TEST_F(ClientGreeting, TheHelloPlaysTheGreetingOfThePlaceForItsLength)
{
    for (const sPlace& place : kPlaces)
    {
        SCOPED_TRACE(place.table ? WString(place.table).toString() : "no table");
        cTestClientPtr client = clientAt(place.table);
        cBubbleAggregator& bubbles = *client->getBubbleAggregator();
        ASSERT_FALSE(client->getHelloSaidFlag());

        const Float length = client->sayHello();
        EXPECT_EQ(client->getState(), place.state);
        EXPECT_EQ(length, place.length);
        EXPECT_EQ(length, client->getStateAminationLength(place.state));
        EXPECT_EQ(client->getAnimationTimer(), length);
        EXPECT_TRUE(client->getHelloSaidFlag());
        EXPECT_TRUE(bubbles.isIconVisible());
        EXPECT_EQ(bubbles.getIconType(), cBubbleAggregator::kIconHello);
        EXPECT_EQ(client->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
        EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::endSayHello);
        EXPECT_EQ(client->getResumeStep(), &cClientUnit::endSayHello);

        // Played: the greeting's end hides the bubbles and starts the idles,
        // which go on by themselves.
        endAnimation(*client);
        EXPECT_FALSE(bubbles.isIconVisible());
        EXPECT_EQ(client->getIdleContinuationStep(), &cClientUnit::setRandomIdleState);
        EXPECT_TRUE(isIdleAfterGreeting(client->getState())) << client->getState();
        EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::setRandomIdleState);
        endAnimation(*client);
        EXPECT_TRUE(isIdleAfterGreeting(client->getState())) << client->getState();
        EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::setRandomIdleState);

        // The player raising its order bubble later is not greeted again.
        client->showOrderPos();
        EXPECT_FALSE(bubbles.isIconVisible());
        EXPECT_TRUE(isIdleAfterGreeting(client->getState())) << client->getState();
        leaveEveryTable(client);
    }
}

// A courier's client does not greet: 0.01 s, and nothing about it changes.
TEST_F(ClientGreeting, ACourierClientsHelloIsAHundredthOfASecondAndChangesNothing)
{
    cTestClientPtr client = clientAt(u"Bar");
    client->setCourierClientFlag(true);
    client->setState(US_IDLE);
    client->setAnimationTimer(0.75f);
    client->setCurrentStep(&cClientUnit::emptyStateStep);

    EXPECT_EQ(client->sayHello(), 0.01f);
    EXPECT_EQ(client->getState(), US_IDLE);
    EXPECT_FALSE(client->getHelloSaidFlag());
    EXPECT_FALSE(client->getBubbleAggregator()->isIconVisible());
    EXPECT_EQ(client->getAnimationTimer(), 0.75f);
    EXPECT_EQ(client->getCurrentStep(), &cClientUnit::emptyStateStep);
    EXPECT_EQ(client->getAfterAnimationStep(), nullptr);
}

// Answering a chatting staff member: the answer icon over the client, the
// greeting of its place for its length (a courier's client stays idle), and
// afterwards the bubbles go, the client idles and its mood runs again even
// though it was stopped. A chat is not a hello: the flag stays as it was.
TEST_F(ClientGreeting, AnAnsweredChatRestartsTheMood)
{
    const cStaffUnitPtr barista = boost::dynamic_pointer_cast<cStaffUnit>(unit(u"BaristaWoman"));
    ASSERT_TRUE(barista);
    for (const sPlace& place : kPlaces)
    {
        SCOPED_TRACE(place.table ? WString(place.table).toString() : "no table");
        cTestClientPtr client = clientAt(place.table);
        cBubbleAggregator& bubbles = *client->getBubbleAggregator();
        client->getMood().stop();

        EXPECT_EQ(client->BWC_onStaffSayHello2(barista), place.length);
        EXPECT_EQ(client->getState(), place.state);
        EXPECT_EQ(bubbles.getSpeaker(), client);
        EXPECT_TRUE(bubbles.isIconVisible());
        EXPECT_EQ(bubbles.getIconType(), kAnswerIcon);
        EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::BWC_endAnswerHello);
        EXPECT_EQ(client->getResumeStep(), &cClientUnit::BWC_endAnswerHello);
        EXPECT_TRUE(client->getMood().isStopped()) << "not while the client answers";

        endAnimation(*client);
        EXPECT_FALSE(bubbles.isIconVisible());
        EXPECT_FALSE(client->getMood().isStopped());
        EXPECT_EQ(client->getIdleContinuationStep(), &cClientUnit::setRandomIdleState);
        EXPECT_TRUE(isIdleAfterGreeting(client->getState())) << client->getState();
        EXPECT_FALSE(client->getHelloSaidFlag());

        // Running, the mood wears down.
        const Float before = client->getMood().getValue();
        client->getMood().process(1.0f);
        EXPECT_LT(client->getMood().getValue(), before);
        leaveEveryTable(client);
    }

    cTestClientPtr courier_client = clientAt(u"Bar");
    courier_client->setCourierClientFlag(true);
    courier_client->getMood().stop();
    EXPECT_EQ(courier_client->BWC_onStaffSayHello2(barista),
              courier_client->getStateAminationLength(US_IDLE));
    EXPECT_EQ(courier_client->getState(), US_IDLE);
    endAnimation(*courier_client);
    EXPECT_FALSE(courier_client->getMood().isStopped());
}

}  // namespace
