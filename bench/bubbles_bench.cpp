// The bubbles over sixty clients on the demo level, on the Null device over
// the build's Data folder: forty of them wait with their mood indicators
// running, and ten orders a second are shown over the others, each showing
// for its time and timing out. 10,000 frames of 1/60 s; a frame is each
// client's mood decay and indicator refresh and the frame steps of the
// bubbles on screen, as the view registry runs them, then the deferred
// deletion. Its budget is well under 1 ms.
//
// The counters give the 50th and 99th percentiles and the longest frame in
// microseconds, the heap allocations made by one order shown (its pictures
// and names are copies of the prototypes; nothing else should allocate),
// and the orders shown.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "base/random.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "clients/mood.h"
#include "counted_heap.h"
#include "clients/order_bubble.h"
#include "frame_samples.h"
#include "level/game.h"
#include "level_services.h"
#include "orders/order.h"
#include "ui/scavenger.h"
#include "units/units_config.h"

namespace
{

using namespace Engine;

constexpr Int kClients = 60;
constexpr Int kWaiting = 40;
constexpr Int kFrames = 10000;
// Ten orders a second at 60 frames a second.
constexpr Int kFramesPerOrder = 6;
constexpr Float kStep = 1.0f / 60.0f;

class cBubbleFloor
{
public:
    cBubbleFloor()
    {
        cProfile::setIntProperty(u"T_DayNumber", 1);
        cProfile::setIntProperty(u"T_CoffeeShopLevel", 0);
        m_game = Bench::buildLevel();
        const UnitTypeId student = getUnitsConfig()->getUnitTypeId(u"student");
        for (Int i = 0; i < kClients; ++i)
        {
            const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(cGameUnit::createUnit(
                u"bubbles_" + toWString(i), student, 0, Vector2(60.0f + 11.0f * Float(i), 300.0f),
                -1));
            if (!client)
                throw "The student type makes no client";
            client->setHelloSaidFlag(true);
            cOrderPtr order(new cOrder(client));
            order->addOrderItem(cOrder::createOrderComponent(u"bubbles_tea_" + toWString(i), u"Tea", 0));
            order->addOrderItem(cOrder::createOrderComponent(u"bubbles_cake_" + toWString(i), u"Cake", 0));
            client->setClientOrder(order);
            m_orders.push_back(order);
            if (i < kWaiting)
            {
                client->getBubbleAggregator()->createMood(client);
                client->getMood().start();
            }
            m_clients.push_back(client);
        }
    }
    ~cBubbleFloor()
    {
        for (const cClientUnitPtr& client : m_clients)
            client->terminate();
        m_clients.clear();
        m_orders.clear();
        Bench::endLevel(m_game);
    }

    void frame(Int _number)
    {
        if (_number % kFramesPerOrder == 0)
        {
            const cClientUnitPtr& client =
                m_clients[std::size_t(kWaiting + (_number / kFramesPerOrder) % (kClients - kWaiting))];
            const std::uint64_t before = Bench::heapAllocations();
            client->getBubbleAggregator()->showOrder(client, false, Int(client->getMapPosition().x),
                                                     false);
            m_order_allocations += Bench::heapAllocations() - before;
            ++m_orders_shown;
        }
        for (std::size_t i = 0; i < m_clients.size(); ++i)
        {
            const cClientUnitPtr& client = m_clients[i];
            cBubbleAggregator& bubbles = *client->getBubbleAggregator();
            if (Int(i) < kWaiting)
            {
                client->getMood().process(kStep);
                bubbles.setSpeaker(client);
                bubbles.updateMood(false);
            }
            if (bubbles.getIconBubble()->isVisible())
                bubbles.getIconBubble()->process();
            for (cBubbleAggregator::cShowOrder* order : bubbles.getOrderBubbles())
                if (order->isVisible())
                    order->process();
        }
        cScavenger::freeAll();
    }

    std::uint64_t orderAllocations() const { return m_order_allocations; }
    Int ordersShown() const { return m_orders_shown; }

private:
    cGame* m_game = nullptr;
    std::vector<cClientUnitPtr> m_clients;
    std::vector<cOrderPtr> m_orders;
    std::uint64_t m_order_allocations = 0;
    Int m_orders_shown = 0;
};

void BM_SixtyClientsBubbles(benchmark::State& _state)
{
    for (auto _ : _state)
    {
        Bench::cLevelServices services("korvane-bubbles-bench");
        Engine::srand(1);
        std::vector<double> samples;
        samples.reserve(std::size_t(kFrames));
        std::uint64_t allocations = 0;
        Int orders = 0;
        try
        {
            cBubbleFloor floor;
            for (Int number = 0; number < kFrames; ++number)
            {
                const auto begin = std::chrono::steady_clock::now();
                floor.frame(number);
                const auto end = std::chrono::steady_clock::now();
                samples.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
            }
            allocations = floor.orderAllocations();
            orders = floor.ordersShown();
        }
        catch (const String& _error)
        {
            _state.SkipWithError(_error.c_str());
            return;
        }
        catch (const char* _error)
        {
            _state.SkipWithError(_error);
            return;
        }
        _state.SetIterationTime(Bench::reportFrameSamples(_state, samples) / 1e6);
        _state.counters["orders_shown"] = double(orders);
        _state.counters["allocs_per_showOrder"] = orders ? double(allocations) / double(orders) : 0.0;
    }
}

BENCHMARK(BM_SixtyClientsBubbles)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
