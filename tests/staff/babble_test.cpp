// A staff member chats with a client that waits for its products
// (order_taking_world.h), the chat started directly as the work order
// starts it: the greeting, the client's answer, the job given back.

#include <gtest/gtest.h>

#include <algorithm>

#include "order_taking_world.h"

using namespace OrderTakingTest;

namespace
{

constexpr Int kChatGreetingIcon = 2;
constexpr Int kAnswerIcon = 1;

class Babble : public OrderTakingWorld
{
protected:
    // A client of the voice at Table1 waiting for its order, whose wait
    // the staff member works on.
    cVoicedClientPtr waitingFor(const cStaffUnitPtr& _staff, Int _voice = 4)
    {
        const cVoicedClientPtr client = seated(u"Table1", 0, _voice);
        client->deleteHotSpot(false);
        client->createWaitOrderHS();
        client->acceptProcessing(_staff);
        EXPECT_EQ(_staff->getStaffCurrentJob(), client);
        m_workers.push_back({_staff, client, {}});
        return client;
    }
};

TEST_F(Babble, GreetingAnswerAndTheJobGivenBack)
{
    const cStaffUnitPtr waiter = staff(u"WaiterMan");
    const cVoicedClientPtr client = waitingFor(waiter);
    ASSERT_FALSE(client->getMood().isStopped());

    waiter->BWC_startBabbleWithClient();
    note(m_workers.back());
    EXPECT_TRUE(client->getMood().isStopped()) << "held still during the chat";
    EXPECT_EQ(waiter->getStateName(), WString(u"hello_bye"));
    EXPECT_EQ(waiter->getWaitTimer(), waiter->getCurrentStateAminationLength());
    EXPECT_EQ(waiter->getBubbleAggregator()->getIconType(), kChatGreetingIcon);
    EXPECT_EQ(spoken(), std::vector<std::string>{"chatting_man1"}) << "voice 3";

    // To the client's answer.
    Int count = 0;
    while (count < 600 && waiter->getNextStateFunction() == &cStaffUnit::BWC_endSayHello)
    {
        frame();
        ++count;
    }
    ASSERT_EQ(waiter->getStateName(), WString(u"talk_listen"));
    ASSERT_EQ(waiter->getNextStateFunction(), &cStaffUnit::BWC_onEndClientAnswerHello);
    EXPECT_FALSE(waiter->getBubbleAggregator()->isIconVisible()) << "its greeting hidden";
    EXPECT_EQ(client->getBubbleAggregator()->getIconType(), kAnswerIcon);
    const Float answer = client->getCurrentStateAminationLength();
    const Float listen = waiter->getCurrentStateAminationLength();
    ASSERT_GT(answer, 0.0f);
    EXPECT_EQ(waiter->getWaitTimer(), std::max(answer, listen))
        << "the longer of the answer and the listening";
    EXPECT_EQ(waiter->getStaffCurrentJob(), client);

    // The listening runs to its end, then the job goes back.
    const Int listening = Int(std::max(answer, listen) * 60.0f) + 1;
    for (Int i = 0; i + 1 < listening; ++i)
        frame();
    EXPECT_EQ(waiter->getStateName(), WString(u"talk_listen")) << "still listening";
    frame();
    // The search that followed passed the client by.
    EXPECT_NE(waiter->getStaffCurrentJob(), client);
    EXPECT_TRUE(client->hasHotSpot());
    EXPECT_EQ(client->getHotSpotType(), HST_WaitOrder);
    EXPECT_FALSE(client->isProcessing()) << "free for the next pass";
    EXPECT_FALSE(client->getMood().isStopped()) << "its answer over, the mood runs again";
    EXPECT_EQ(spoken(), std::vector<std::string>{"chatting_man1"});
}

// The chat greeting is spoken in the staff member's own voice.
TEST_F(Babble, TheChatGreetingFollowsTheStaffVoice)
{
    const struct
    {
        const char16_t* staff;
        const char* sound;
    } rows[] = {
        {u"BaristaWoman", "chatting_woman1"},
        {u"WaiterMan", "chatting_man1"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(WString(row.staff).toString());
        const cStaffUnitPtr member = staff(row.staff);
        offDuty(*member);
        m_sounds->played.clear();
        const cVoicedClientPtr client = waitingFor(member);
        member->BWC_startBabbleWithClient();
        EXPECT_EQ(spoken(), std::vector<std::string>{row.sound});
        offDuty(*member);
        client->deleteHotSpot(false);
        const cGameUnitPtr table = m_game->getUnitById(u"Table1");
        while (table->getAccessPointWithClient(client) != -1)
            table->changeAccessPointState(client, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_FREE);
        table->removeInsideUnit(client);
        m_workers.clear();
    }
}

// The client leaves during the chat: the rest of the chat does not run.
TEST_F(Babble, AClientThatLeavesEndsTheChat)
{
    const cStaffUnitPtr waiter = staff(u"WaiterMan");
    const cVoicedClientPtr client = waitingFor(waiter);
    waiter->BWC_startBabbleWithClient();
    client->deleteHotSpot(true);
    EXPECT_NE(waiter->getStaffCurrentJob(), client);
    EXPECT_NE(waiter->getNextStateFunction(), &cStaffUnit::BWC_endSayHello);
    for (Int i = 0; i < 300; ++i)
        frame();
    EXPECT_NE(waiter->getStateName(), WString(u"talk_listen"));
}

}  // namespace
