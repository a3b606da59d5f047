// The chat leg of a work-order pass on the demo level (serve_world.h): with
// the chance of going on preparing at 0, a staff member that takes a waiting
// client's job walks to it empty-handed and chats, unless the client is a
// group's member.

#include <gtest/gtest.h>

#include <algorithm>

#include "actions/move_to_unit_action.h"
#include "level/game_config.h"
#include "serve_world.h"

using namespace ServeTest;

namespace
{

class ServingChat : public ServeWorld
{
protected:
    void SetUp() override
    {
        ServeWorld::SetUp();
        m_factor = getGameConfig().continue_prepare_order_factor_else_babble;
        getGameConfig().continue_prepare_order_factor_else_babble = 0.0f;
    }
    void TearDown() override
    {
        getGameConfig().continue_prepare_order_factor_else_babble = m_factor;
        m_client.reset();
        ServeWorld::TearDown();
    }

    // The staff member takes the client's job and starts it as the job
    // cycle does; the client's own state is recorded with every stretch.
    void start(const cStaffUnitPtr& _staff, const cClientUnitPtr& _client)
    {
        _client->acceptProcessing(_staff);
        ASSERT_EQ(_staff->getStaffCurrentJob(), _client);
        m_working.push_back({_staff, {}});
        m_client = _client;
        _staff->startJob();
    }
    void frameWithClient()
    {
        frame();
        const sStretch& now = m_working.at(0).stretches.back();
        if (now.frames == 1)
            m_client_animation.push_back(m_client->getCurrentStateAminationLength());
    }
    Int untilPassEnds(const cStaffUnitPtr& _staff, const cClientUnitPtr& _client)
    {
        Int count = 0;
        while (count < 3000 && _staff->getStaffCurrentJob() == _client)
        {
            frameWithClient();
            ++count;
        }
        return count;
    }

    Float m_factor = 1.0f;
    cClientUnitPtr m_client;
    // The animation length of the client's state at the start of each
    // stretch of the staff member.
    std::vector<Float> m_client_animation;
};

TEST_F(ServingChat, AnEmptyHandedPassGreetsThenListensForTheLongerOfAnswerAndAnimation)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const cClientUnitPtr client = waitingClient(u"guest", {{u"Cake", 0}});
    start(barista, client);
    auto walk = boost::dynamic_pointer_cast<cMoveToUnitAction>(barista->getActionItem());
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->getDstUnit(), client);
    EXPECT_FALSE(barista->getHoldingProduct());

    // Until the barista listens; then the level is as while a day is
    // saved, so that giving the job back starts no new one and the slot of
    // the previous job can be seen.
    Int count = 0;
    while (count < 3000 && barista->getStateName().toString() != "talk_listen")
    {
        frameWithClient();
        ++count;
    }
    m_game->setSaved(true);
    ASSERT_LT(untilPassEnds(barista, client), 3000);
    m_game->setSaved(false);

    const std::vector<std::string> expected = {"move", "hello_bye", "talk_listen"};
    ASSERT_EQ(labels(expected.size()), expected);
    const sStretch& hello = stretches()[1];
    const sStretch& listen = stretches()[2];
    EXPECT_NEAR(hello.frames * kFrame, hello.animation, 1.5f * kFrame);
    // The client answered at the start of the listening.
    const Float answer = m_client_animation.at(2);
    EXPECT_GT(answer, 0.0f);
    // The last frame of a wait is the one its timer falls below zero in.
    EXPECT_NEAR(listen.frames * kFrame, std::max(answer, listen.animation), 2.5f * kFrame)
        << "answer " << answer << " s, talk_listen " << listen.animation << " s";

    EXPECT_EQ(barista->getStaffPreviousJob(), client);
    EXPECT_FALSE(client->isProcessing());
    EXPECT_TRUE(client->isWaitingOrder()) << "the chat prepares nothing";
    EXPECT_FALSE(client->getOrder()->getItems()[0].done);
    // The next search leaves this client to another staff member.
    barista->lookForJob();
    EXPECT_NE(barista->getStaffCurrentJob(), client);
    EXPECT_FALSE(client->isProcessing());
}

TEST_F(ServingChat, AGroupMemberIsNeverChattedWithButServed)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const cClientUnitPtr member = waitingClient(u"member_1", {{u"Cake", 0}});
    ASSERT_EQ(member->getUnitClass(), kUnitClassGroupMember);
    // The cake box full, as at the start of a day.
    const cGameUnitPtr cakes = m_game->getUnitById(u"CakeBox");
    ASSERT_TRUE(cakes);
    cakes->onStartLevel();
    start(barista, member);
    auto walk = boost::dynamic_pointer_cast<cMoveToUnitAction>(barista->getActionItem());
    ASSERT_TRUE(walk);
    EXPECT_NE(walk->getDstUnit(), member) << "it walks to the cakes first";

    ASSERT_LT(untilPassEnds(barista, member), 3000);
    for (const std::string& seen : labels())
    {
        EXPECT_NE(seen, "hello_bye");
        EXPECT_NE(seen, "talk_listen");
    }
    EXPECT_TRUE(member->getOrder()->getItems()[0].done) << "the member got its cake";
}

}  // namespace
