// A client's walk through the bar queue on the demo level, whose "BarQueue"
// has three points: the start that reserves the tail, the start with every
// point taken, and the cancellation when the client's mood runs out.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "client_world.h"
#include "clients/queue_context.h"
#include "level/game.h"

using namespace ClientTest;
using LevelTest::errorOf;

namespace
{

class QueueWalk : public ClientWorld
{
protected:
    void TearDown() override
    {
        if (m_context)
            m_context->cancelByClientAngry();
        m_context.reset();
        m_heard.clear();
        for (const cClientUnitPtr& made : m_clients)
            made->setQueueContext(cMoveThroughQueueContextPtr());
        ClientWorld::TearDown();
    }
    // A client at the spawn with a walk to the queue, listened to.
    cClientUnitPtr queued(cGame& _game, const char16_t* _id)
    {
        const cClientUnitPtr guest = client(_id);
        guest->setDstPosition(_game.getUnitById(u"Spawn")->getPosition());
        m_context = boost::make_shared<cMoveThroughQueueContext>(
            guest, _game.getUnitById(u"BarQueue"), _game.getUnitById(u"Bar"));
        m_context->connect([this](cClientUnitPtr _client, Int _code, Int _point)
                           { m_heard.emplace_back(_client, _code, _point); });
        return guest;
    }

    cMoveThroughQueueContextPtr m_context;
    std::vector<std::tuple<cClientUnitPtr, Int, Int>> m_heard;
};

// The walk starts at the tail: the last free point, reserved for the client,
// which is put inside the queue.
TEST_F(QueueWalk, TheStartReservesTheTailOfTheQueue)
{
    cGame& game = buildOn(1);
    const cGameUnitPtr queue = game.getUnitById(u"BarQueue");
    ASSERT_EQ(queue->getAccessPoints().size(), 3u);
    const cClientUnitPtr guest = queued(game, u"client_1");
    MapPathPtr path;
    ASSERT_EQ(errorOf([&] { path = m_context->moveFromSpawnToQueueu(); }), "");
    ASSERT_TRUE(path && !path->empty());
    EXPECT_EQ(m_context->getReservedPoint(), 2);
    EXPECT_EQ(queue->getAccessPoint(2).client, guest);
    EXPECT_EQ(queue->getAccessPoint(2).client_state, cAccessPoint::AP_ASSIGNED);
    EXPECT_EQ(guest->getHolder(), queue);
    EXPECT_EQ(path->back(), queue->getAccessPoint(2).client_cell);
}

// With every point taken there is no tail: the start throws and registers
// nothing.
TEST_F(QueueWalk, WithEveryPointTakenTheStartThrowsAndRegistersNothing)
{
    cGame& game = buildOn(1);
    const cGameUnitPtr queue = game.getUnitById(u"BarQueue");
    const cClientUnitPtr other = client(u"client_2");
    for (cAccessPoint& point : queue->getAccessPoints())
    {
        point.client_state = cAccessPoint::AP_REACHED;
        point.client = other;
    }
    const cClientUnitPtr guest = queued(game, u"client_1");
    const std::string error = errorOf([&] { m_context->moveFromSpawnToQueueu(); });
    EXPECT_NE(error.find("cMoveThroughQueueContext::start(): path from 'client_1' to 'BarQueue' "
                         "was not found"),
              std::string::npos)
        << error;
    EXPECT_EQ(m_context->getReservedPoint(), -1);
    EXPECT_FALSE(guest->getHolder());
    EXPECT_TRUE(queue->getInsideUnits().empty());
    for (cAccessPoint& point : queue->getAccessPoints())
    {
        EXPECT_EQ(point.client, other);
        point.client_state = cAccessPoint::AP_FREE;
        point.client.reset();
    }
}

// The client's mood runs out while it walks: its walk is cancelled, its
// point freed, it leaves the queue, and the listeners hear code 4 with -1
// once; a second cancellation finds no client and sends nothing.
TEST_F(QueueWalk, AnAngryClientIsCancelledOnceAndLeavesTheQueue)
{
    cGame& game = buildOn(1);
    const cGameUnitPtr queue = game.getUnitById(u"BarQueue");
    const cClientUnitPtr guest = queued(game, u"client_1");
    const MapPathPtr path = m_context->moveFromSpawnToQueueu();
    guest->setActionItem(m_context->assingMoveActionToBarQueueClient(
        path, queue, UInt(m_context->getReservedPoint())));
    ASSERT_TRUE(guest->getActionItem());
    guest->setQueueContext(m_context);
    const cActionItemPtr walk = guest->getActionItem();
    guest->getMood().setMood(0);
    EXPECT_TRUE(guest->checkMood());
    EXPECT_NE(guest->getActionItem(), walk) << "the walk in the queue is gone";
    EXPECT_EQ(queue->getAccessPointWithClient(guest), -1);
    EXPECT_NE(guest->getHolder(), queue);
    ASSERT_EQ(m_heard.size(), 1u);
    EXPECT_EQ(std::get<1>(m_heard[0]), 4);
    EXPECT_EQ(std::get<2>(m_heard[0]), -1);
    EXPECT_FALSE(m_context->getClient());
    m_context->cancelByClientAngry();
    m_context->onClientAngry(guest);
    EXPECT_EQ(m_heard.size(), 1u);
    guest->setQueueContext(cMoveThroughQueueContextPtr());
}

}  // namespace
