// A client's walk through the bar queue on the demo level, whose "BarQueue"
// has three points in a line below the cash desk "Bar" (one point): the
// start that reserves the tail, the start with every point taken, the walk
// driven frame by frame by the client's queue steps from the tail to the
// cash desk, the wait at the head while the cash desk is taken, and the
// cancellation when the client's mood runs out.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "client_world.h"
#include "clients/queue_context.h"
#include "level/game.h"
#include "units/unit_state.h"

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
        for (const cMoveThroughQueueContextPtr& context : m_contexts)
            context->cancelByClientAngry();
        m_context.reset();
        m_contexts.clear();
        m_heard.clear();
        for (const cClientUnitPtr& made : m_clients)
            made->setQueueContext(cMoveThroughQueueContextPtr());
        ClientWorld::TearDown();
    }
    // A client at the spawn with a walk to the queue, listened to.
    cClientUnitPtr queued(cGame& _game, const char16_t* _id, Vector2 _from_spawn = Vector2())
    {
        const cClientUnitPtr guest = client(_id);
        guest->setDstPosition(_game.getUnitById(u"Spawn")->getPosition() + _from_spawn);
        m_context = boost::make_shared<cMoveThroughQueueContext>(
            guest, _game.getUnitById(u"BarQueue"), _game.getUnitById(u"Bar"));
        m_context->connect([this](cClientUnitPtr _client, Int _code, Int _point)
                           { m_heard.emplace_back(_client, _code, _point); });
        return guest;
    }
    // A client that starts its walk to the queue's tail now, its queue steps
    // driving it from the next frame on, as a builder of the walk would
    // start it.
    cClientUnitPtr walking(cGame& _game, const char16_t* _id, Vector2 _from_spawn = Vector2())
    {
        const cClientUnitPtr guest = queued(_game, _id, _from_spawn);
        // The start has registered the client at its point: the walk along
        // the path is all the caller adds.
        const MapPathPtr path = m_context->moveFromSpawnToQueueu();
        guest->setActionItem(
            cGameController::createMoveAction(true, guest, path, US_MOVE, Vector2(0.0f, 0.0f)));
        guest->setQueueContext(m_context);
        guest->setCurrentStep(&cClientUnit::MTQ_taskMoveFromSpawnToQueueu);
        m_contexts.push_back(m_context);
        m_context.reset();
        return guest;
    }
    // Frames of the clients until the listeners have heard _count codes in
    // all (at most 60 s of play); false when they have not.
    bool framesUntilHeard(std::initializer_list<cClientUnitPtr> _clients, std::size_t _count)
    {
        for (int i = 0; i < 6000 && m_heard.size() < _count; ++i)
            frame(_clients);
        return m_heard.size() >= _count;
    }
    // The codes and points one client's listeners heard, in order.
    std::vector<std::pair<Int, Int>> heardBy(const cClientUnitPtr& _client) const
    {
        std::vector<std::pair<Int, Int>> heard;
        for (const auto& [client, code, point] : m_heard)
            if (client == _client)
                heard.emplace_back(code, point);
        return heard;
    }
    // The cash desk's point taken by another client standing there.
    static void takeCashDesk(const cGameUnitPtr& _bar, const cGameUnitPtr& _other, bool _take)
    {
        cAccessPoint& point = _bar->getAccessPoint(0);
        point.client_state = _take ? cAccessPoint::AP_REACHED : cAccessPoint::AP_FREE;
        point.client = _take ? _other : cGameUnitPtr();
    }

    cMoveThroughQueueContextPtr m_context;
    std::vector<cMoveThroughQueueContextPtr> m_contexts;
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
    guest->setActionItem(
        cGameController::createMoveAction(true, guest, path, US_MOVE, Vector2(0.0f, 0.0f)));
    ASSERT_TRUE(guest->getActionItem());
    guest->setQueueContext(m_context);
    const cActionItemPtr walk = guest->getActionItem();
    guest->getMood().setMood(0);
    EXPECT_TRUE(guest->checkMood());
    EXPECT_NE(guest->getActionItem(), walk) << "the walk in the queue is gone";
    EXPECT_EQ(queue->getAccessPointWithClient(guest), -1);
    EXPECT_NE(guest->getHolder(), queue);
    EXPECT_TRUE(queue->getInsideUnits().empty());
    ASSERT_EQ(m_heard.size(), 1u);
    EXPECT_EQ(std::get<1>(m_heard[0]), 4);
    EXPECT_EQ(std::get<2>(m_heard[0]), -1);
    EXPECT_FALSE(m_context->getClient());
    m_context->cancelByClientAngry();
    m_context->onClientAngry(guest);
    EXPECT_EQ(m_heard.size(), 1u);
    guest->setQueueContext(cMoveThroughQueueContextPtr());
}

using Heard = std::vector<std::pair<Int, Int>>;

// Driven by its queue steps alone, a client walks to the tail (point 2),
// stands there (code 0: its mood runs, it may order), moves up point by
// point (code 1 each), leaves the head for the free cash desk (code 2, its
// mood stopped, no queue point held) and stands at the cash desk (code 3),
// where the walk ends with its order offered there.
TEST_F(QueueWalk, AClientWalksFromPointToPointToTheCashDesk)
{
    cGame& game = buildOn(1);
    const cGameUnitPtr queue = game.getUnitById(u"BarQueue");
    const cGameUnitPtr bar = game.getUnitById(u"Bar");
    const cClientUnitPtr guest = walking(game, u"client_1");
    ASSERT_TRUE(guest->getMood().isStopped());

    frame({guest});
    EXPECT_TRUE(m_heard.empty()) << "the client is still on its way to the tail";
    EXPECT_EQ(guest->getCurrentStep(), &cClientUnit::MTQ_taskMoveFromSpawnToQueueu);
    EXPECT_EQ(queue->getAccessPoint(2).client_state, cAccessPoint::AP_ASSIGNED);

    // It stands on point 2 and, point 1 being free, walks on in that frame.
    ASSERT_TRUE(framesUntilHeard({guest}, 1));
    EXPECT_EQ(heardBy(guest), (Heard{{0, 2}, {1, 1}}));
    EXPECT_FALSE(guest->getMood().isStopped());
    EXPECT_TRUE(guest->isOrderAllowed());
    EXPECT_EQ(queue->getAccessPoint(2).client_state, cAccessPoint::AP_FREE);
    EXPECT_FALSE(queue->getAccessPoint(2).client);
    EXPECT_EQ(guest->getCurrentStep(), &cClientUnit::MTQ_taskMoveThroughQueueu);
    EXPECT_EQ(queue->getAccessPointWithClient(guest), 1);
    EXPECT_EQ(queue->getAccessPoint(1).client_state, cAccessPoint::AP_ASSIGNED);
    EXPECT_EQ(guest->getHolder(), queue);

    ASSERT_TRUE(framesUntilHeard({guest}, 3));
    EXPECT_EQ(heardBy(guest), (Heard{{0, 2}, {1, 1}, {1, 0}}));

    ASSERT_TRUE(framesUntilHeard({guest}, 4));
    EXPECT_EQ(heardBy(guest), (Heard{{0, 2}, {1, 1}, {1, 0}, {2, 0}}));
    EXPECT_TRUE(guest->getMood().isStopped());
    EXPECT_EQ(queue->getAccessPointWithClient(guest), -1);
    EXPECT_TRUE(queue->getInsideUnits().empty());
    EXPECT_EQ(guest->getHolder(), bar);
    EXPECT_EQ(bar->getAccessPoint(0).client_state, cAccessPoint::AP_ASSIGNED);
    ASSERT_TRUE(guest->getActionItem()) << "the walk to the cash desk";

    ASSERT_TRUE(framesUntilHeard({guest}, 5));
    EXPECT_EQ(heardBy(guest), (Heard{{0, 2}, {1, 1}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(bar->getAccessPoint(0).client_state, cAccessPoint::AP_REACHED);
    EXPECT_FALSE(guest->getQueueContext()) << "the walk is over";
    EXPECT_FALSE(guest->getActionItem());
    EXPECT_EQ(guest->getTableUnit(), bar);
    EXPECT_TRUE(guest->hasHotSpot());
    EXPECT_EQ(guest->getHotSpotType(), HST_MakeOrder);
    EXPECT_EQ(game.posOnMapToCell(guest->getMapPosition()), bar->getAccessPoint(0).client_cell);

    for (int i = 0; i < 100; ++i)
        frame({guest});
    EXPECT_EQ(m_heard.size(), 5u) << "every code came once";
    guest->deleteHotSpot(false);
}

// While the cash desk is taken the client at the head waits there: it keeps
// its point and its place inside the queue, its mood hears quantum 7, and
// the client behind it stays where it stands. Once the cash desk is free the
// client leaves the head for it (code 2) and books its point, so that the
// client behind, moving up to the head, waits in its turn.
TEST_F(QueueWalk, AtTheHeadTheClientWaitsForAFreeCashDesk)
{
    cGame& game = buildOn(1);
    const cGameUnitPtr queue = game.getUnitById(u"BarQueue");
    const cGameUnitPtr bar = game.getUnitById(u"Bar");
    const cClientUnitPtr other = client(u"client_9");
    takeCashDesk(bar, other, true);
    // The tail is the last free point before the first taken one: the
    // first client gets point 2, the second then point 1, ahead of it.
    const cClientUnitPtr behind = walking(game, u"client_1");
    const cClientUnitPtr ahead = walking(game, u"client_2", Vector2(-32.0f, -32.0f));
    ASSERT_EQ(queue->getAccessPointWithClient(behind), 2);
    ASSERT_EQ(queue->getAccessPointWithClient(ahead), 1);
    for (int i = 0; i < 6000 && (heardBy(ahead).size() < 2 || heardBy(behind).size() < 2); ++i)
        frame({behind, ahead});
    for (int i = 0; i < 200; ++i)
        frame({behind, ahead});
    EXPECT_EQ(heardBy(ahead), (Heard{{0, 1}, {1, 0}}));
    EXPECT_EQ(heardBy(behind), (Heard{{0, 2}, {1, 1}}));
    EXPECT_EQ(ahead->getCurrentStep(), &cClientUnit::MTQ_taskWaitFreeCashdesk);
    EXPECT_EQ(ahead->getMood().getLastQuantum(), AQ_WaitFreeCashDesk);
    EXPECT_FALSE(ahead->getActionItem()) << "no walk is asked for while the cash desk is taken";
    EXPECT_EQ(queue->getAccessPointWithClient(ahead), 0);
    EXPECT_EQ(queue->getAccessPoint(0).client_state, cAccessPoint::AP_REACHED);
    EXPECT_EQ(ahead->getHolder(), queue);
    EXPECT_EQ(queue->getAccessPointWithClient(behind), 1);
    EXPECT_EQ(queue->getAccessPoint(1).client_state, cAccessPoint::AP_REACHED);

    takeCashDesk(bar, other, false);
    frame({behind, ahead});
    EXPECT_EQ(heardBy(ahead), (Heard{{0, 1}, {1, 0}, {2, 0}}));
    EXPECT_EQ(ahead->getCurrentStep(), &cClientUnit::MTQ_taskMoveThroughQueueu);
    EXPECT_EQ(queue->getAccessPointWithClient(ahead), -1);
    EXPECT_EQ(bar->getAccessPointWithClient(ahead), 0);
    EXPECT_EQ(bar->getAccessPoint(0).client_state, cAccessPoint::AP_ASSIGNED);

    for (int i = 0; i < 2000 && ahead->getQueueContext(); ++i)
        frame({behind, ahead});
    EXPECT_EQ(heardBy(ahead), (Heard{{0, 1}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_FALSE(ahead->getQueueContext());
    EXPECT_EQ(ahead->getTableUnit(), bar);
    EXPECT_TRUE(ahead->hasHotSpot());
    EXPECT_EQ(ahead->getHotSpotType(), HST_MakeOrder);
    for (int i = 0; i < 600 && behind->getCurrentStep() != &cClientUnit::MTQ_taskWaitFreeCashdesk;
         ++i)
        frame({behind, ahead});
    EXPECT_EQ(heardBy(behind), (Heard{{0, 2}, {1, 1}, {1, 0}}));
    EXPECT_EQ(behind->getCurrentStep(), &cClientUnit::MTQ_taskWaitFreeCashdesk);
    EXPECT_EQ(queue->getAccessPointWithClient(behind), 0);
    ahead->deleteHotSpot(false);
}

// The walk to the cash desk without the test for a free point (no step of
// the walk enters it): a client standing in the queue gives its point up,
// walks to a point of the cash desk and offers its order there.
TEST_F(QueueWalk, TheStartOfTheWalkToTheCashDeskGivesTheQueuePointUp)
{
    cGame& game = buildOn(1);
    const cGameUnitPtr queue = game.getUnitById(u"BarQueue");
    const cGameUnitPtr bar = game.getUnitById(u"Bar");
    const cClientUnitPtr guest = walking(game, u"client_1");
    ASSERT_TRUE(framesUntilHeard({guest}, 1));
    guest->getActionItem()->cancel();
    guest->setActionItem(cActionItemPtr());
    queue->addInsideUnits(guest);
    queue->assingAccessPoint(guest, 1);
    queue->changeAccessPointState(guest, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_REACHED);

    guest->MTQ_taskStartGoToCashdesk();
    EXPECT_EQ(guest->getCurrentStep(), &cClientUnit::MTQ_taskGoToCashdesk);
    EXPECT_EQ(queue->getAccessPointWithClient(guest), -1);
    EXPECT_EQ(queue->getAccessPoint(1).client_state, cAccessPoint::AP_FREE);
    EXPECT_TRUE(queue->getInsideUnits().empty());
    for (int i = 0; i < 2000 && guest->getQueueContext(); ++i)
        frame({guest});
    EXPECT_FALSE(guest->getQueueContext());
    EXPECT_EQ(bar->getAccessPointWithClient(guest), 0);
    EXPECT_EQ(bar->getAccessPoint(0).client_state, cAccessPoint::AP_REACHED);
    EXPECT_EQ(guest->getHotSpotType(), HST_MakeOrder);
    guest->deleteHotSpot(false);
}

// The mood runs out while the client moves up: the walk ends at once, its
// point is freed, it is out of the queue, code 4 with -1 comes once, and the
// client leaves the café instead.
TEST_F(QueueWalk, AnAngryClientMovingUpIsCancelledOnce)
{
    cGame& game = buildOn(1);
    const cGameUnitPtr queue = game.getUnitById(u"BarQueue");
    const cClientUnitPtr guest = walking(game, u"client_1");
    ASSERT_TRUE(framesUntilHeard({guest}, 2));
    ASSERT_EQ(heardBy(guest), (Heard{{0, 2}, {1, 1}}));
    ASSERT_TRUE(guest->getActionItem());
    guest->getMood().setMood(0);
    frame({guest});
    EXPECT_EQ(heardBy(guest), (Heard{{0, 2}, {1, 1}, {4, -1}}));
    EXPECT_EQ(queue->getAccessPointWithClient(guest), -1);
    EXPECT_TRUE(queue->getInsideUnits().empty());
    EXPECT_TRUE(guest->isGoingAway());
    EXPECT_NE(guest->getCurrentStep(), &cClientUnit::MTQ_taskMoveThroughQueueu);
    for (int i = 0; i < 100; ++i)
        frame({guest});
    EXPECT_EQ(m_heard.size(), 3u);
    for (const cAccessPoint& point : queue->getAccessPoints())
        EXPECT_EQ(point.client_state, cAccessPoint::AP_FREE);
}

// A client without a context has no queue: its queue steps change nothing.
TEST_F(QueueWalk, WithoutAContextTheQueueStepsDoNothing)
{
    buildOn(1);
    const cClientUnitPtr guest = client(u"client_1");
    using Step = void (cClientUnit::*)();
    for (const Step step :
         {&cClientUnit::MTQ_Update, &cClientUnit::MTQ_taskWaitFreeCashdesk,
          &cClientUnit::MTQ_taskStartGoToCashdesk, &cClientUnit::MTQ_taskMoveThroughQueueu})
    {
        guest->setCurrentStep(step);
        (guest.get()->*step)();
        EXPECT_EQ(guest->getCurrentStep(), step);
        EXPECT_FALSE(guest->getActionItem());
        EXPECT_EQ(guest->getMood().getLastQuantum(), 0);
    }
}

}  // namespace
