// A whole day of the demo level without a screen, on the Null device over the
// build's Data folder (the game's own level, unit types, Game.xml and client
// types of Generator_Timed.xml): the generator releases 40 clients, the first
// after 3 s and then one every 4 s, a busier day than the café's plan; the
// day's time ends the file's "time_after_last_client" after the last arrival,
// as a planned Timed day's does. There is no staff: the player serves three
// clients in four the moment they are ready to order (a click takes the
// order and every product of it is put in the hand and handed over by
// another click) and clears the tables, a click on a table with waste and
// one on the dustbin, twice a second. The clients pay and leave, most of
// them after drinking at a table; the fourth waits until its mood runs out.
// The day runs at 1/60 s a step until the level reports its end (at most 15
// minutes of game time).
//
// A logic step is what the engine's logic runs in a frame (the two process
// passes of the view registry, the delayed tasks and the deferred deletion)
// with the day's generator step and the frames of the clients the level does
// not show yet, as the level's own step and its units run them. Its budget
// is 1 ms. The counters give the 50th and 99th percentiles and the longest of
// the steps' wall-clock times in microseconds, the A* path searches a step
// (every search of every solver), the game time of the longest step, the
// searches it ran and what it held (flags: 1 a client's arrival, 2 the player
// serving, 4 the player cleaning a table), the steps run, the game time at
// which the day ended (-1 when it did not), how the clients left, the most
// clients in the café at once and those still in it at the end. The longest
// steps are those of the player's clicks, above all the day's first ones:
// the first order taken (its paper, products and bubble are the day's first
// of their kinds) and the first waste cleared (the first garbage in the hand).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/from_string.h"
#include "base/random.h"
#include "clients/client_unit.h"
#include "clients/generator.h"
#include "core/constants.h"
#include "core/delayed_tasks.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "devices/table_unit.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "floor/path_solver.h"
#include "frame_samples.h"
#include "frontend/main_menu.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "level_services.h"
#include "orders/order.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/context.h"
#include "profiles/profile.h"
#include "resources/resource_manager.h"
#include "scratch_data_home.h"
#include "sound/sound_resources.h"
#include "staff/staff_kinds.h"
#include "support/fixed_step_timer.h"
#include "tutorial/tutorial_manager.h"
#include "ui/cursor.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"
#include "units/static_kinds.h"
#include "units/unit_type.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

constexpr Int kClients = 40;
constexpr Float kFirstArrival = 3.0f;
constexpr Float kArrivalGap = 4.0f;
constexpr Float kStep = 1.0f / 60.0f;
constexpr Int kMaxSteps = 15 * 60 * 60;
// The player clears a table's waste at most this often, in steps.
constexpr Int kStepsBetweenCleanings = 30;
// Steps run after the end, as the level runs until the player leaves it.
constexpr Int kStepsAfterTheEnd = 60;

// The running sums of the dessert weights of café level 0 (nothing, a cake,
// an ice cream, both) in the generator file's "ClientsNumber": the generator
// does not read the day's plan itself yet, and an order of a dessert alone
// needs them.
// The generator file's record of café level 0.
iXML* levelRecord(iXML* _plan)
{
    iXML* numbers = nullptr;
    iXML* level = nullptr;
    if (!_plan->get(String("ClientsNumber"), numbers) || !numbers->get(0, level))
        throw "The generator file has no ClientsNumber entry for café level 0";
    return level;
}

std::array<Int, 4> dessertBounds(iXML* _plan)
{
    std::array<Int, 4> bounds{};
    iXML* level = levelRecord(_plan);
    Int sum = 0;
    const char16_t* const weights[] = {u"nothing_w", u"cake_w", u"icecream_w", u"both_w"};
    for (std::size_t i = 0; i < bounds.size(); ++i)
    {
        Int weight = 0;
        fromString(weight, (*level)[weights[i]]);
        sum += weight;
        bounds[i] = sum;
    }
    return bounds;
}

// The demo level built up to the day's start, the second day of the first
// week at café level 0, with the day's clients planned; torn down as the game
// tears it down.
class cDemoDay
{
public:
    cDemoDay()
    {
        cProfile::setIntProperty(u"T_DayNumber", 1);
        cProfile::setIntProperty(u"T_CoffeeShopLevel", 0);
        m_game = new cGame();
        cGame& game = *m_game;
        game.start_step1();
        for (UInt n = 0; !game.loadUnits(n, n + 1); ++n)
        {
        }
        game.postLoadUnits();
        game.start_step2();
        iXML* plan = getResourceManager()->getXML("Generator_Timed.xml");
        game.getGenerator()->loadClientTypes(0, 1, plan);
        game.getGenerator()->setOrderChoiceBounds(dessertBounds(plan));
        Float after_the_last = 0.0f;
        fromString(after_the_last, (*levelRecord(plan))[u"time_after_last_client"]);
        plan->release();
        std::vector<Float> delays(std::size_t(kClients), kArrivalGap);
        delays.front() = kFirstArrival;
        game.getGenerator()->setClientDelays(delays);
        game.getGenerator()->setMaxLevelTime(kFirstArrival + Float(kClients - 1) * kArrivalGap +
                                             after_the_last);
        for (UInt n = 0; !game.preloadClient(n); ++n)
        {
        }
        game.start_step3();
        // The tutorial's manager is the chosen player's; with no player
        // chosen here there may be none.
        if (cTutorialManager* tutorial = getTutorialManager())
            tutorial->setEnabled(false);
    }
    ~cDemoDay()
    {
        for (const cClientUnitPtr& client : m_clients)
            if (!client->isGone())
                client->terminate();
        m_clients.clear();
        m_game->destroyMe(false, false);
        delete getMainMenu();
        cMainMenu::hideFixedBack();
        cScavenger::freeAll();
    }

    cGame& game() { return *m_game; }
    // Clients released and not gone yet.
    Int clientsInTheCafe() const
    {
        Int count = 0;
        for (const cClientUnitPtr& client : m_clients)
            count += client->isGone() ? 0 : 1;
        return count;
    }

    // What a step held besides the clients' own frames, as flags.
    enum eStepEvent : Int
    {
        SE_Arrival = 1,
        SE_Serving = 2,
        SE_Cleaning = 4,
    };
    Int lastStepEvents() const { return m_events; }

    // One logic step of the day.
    void step()
    {
        m_events = 0;
        if (UI::getTransparenty().empty())
        {
            UI::runAbsoluteProcessPass();
            UI::runProcessPass();
        }
        if (!getSleepingTasks().empty())
            processSleepingTasks();
        cScavenger::freeAll();

        m_game->getGenerator()->process(kStep);
        while (Int(m_clients.size()) < kClients)
        {
            const WString id = u"client_" + toWString(Int(m_clients.size()));
            cClientUnitPtr client =
                boost::dynamic_pointer_cast<cClientUnit>(m_game->getUnitById(id));
            if (!client)
                break;
            m_clients.push_back(client);
            m_events |= SE_Arrival;
        }
        for (std::size_t i = 0; i < m_clients.size(); ++i)
        {
            const cClientUnitPtr& client = m_clients[i];
            if (client->isGone())
                continue;
            // A client shown on the level ran in the process pass.
            if (!(client->isAbsoluteVisible() && client->isAbsoluteEnabled()))
                client->process();
            if (!client->isGone() && i % 4 != 3 && client->isReadyForMakeOrder() &&
                !client->getOrder())
            {
                m_events |= SE_Serving;
                serve(client);
            }
        }
        if (++m_steps_since_cleaning >= kStepsBetweenCleanings)
            cleanATable();
    }

private:
    // The player's two clicks on the first table with waste, in the order of
    // the table names, and on the dustbin.
    void cleanATable()
    {
        cTableUnit* dirty = nullptr;
        for (cTableUnit* table : cTableUnit::getAllTables())
            if (table->hasGarbage() && (!dirty || table->getName() < dirty->getName()))
                dirty = table;
        if (!dirty)
            return;
        m_steps_since_cleaning = 0;
        m_events |= SE_Cleaning;
        const cPlayerUnitPtr player = m_game->getPlayerUnit();
        dirty->onClicked(player);
        if (const cGameUnitPtr dustbin = m_game->getUnitById(u"Dustbin"))
            dustbin->onClicked(player);
    }

    // The player's two clicks: the order, then each product of it.
    void serve(const cClientUnitPtr& _client)
    {
        const cPlayerUnitPtr player = m_game->getPlayerUnit();
        _client->onClicked(player);
        if (!_client->getOrder())
            return;
        const cOrder::ITEMS items = _client->getOrder()->getItems();
        for (const cOrder::sOrderItem& item : items)
        {
            if (!item.product || _client->isGone())
                continue;
            const WString id = u"served_" + toWString(m_products++);
            player->takeProduct(cOrder::createOrderComponent(
                id, item.product->getUnitType()->getName(), item.product->getUpgradeLevel()));
            _client->onClicked(player);
            // A product the client declined does not stay in the hand.
            if (player->getHoldingProduct())
                player->deleteHoldingProduct();
        }
    }

    cGame* m_game = nullptr;
    std::vector<cClientUnitPtr> m_clients;
    Int m_products = 0;
    Int m_steps_since_cleaning = 0;
    Int m_events = 0;
};

void runDay(benchmark::State& _state);

void BM_DemoDayOfFortyClients(benchmark::State& _state)
{
    // The error trail of whatever failed, in place of the figures.
    try
    {
        runDay(_state);
    }
    catch (const String& _trail)
    {
        _state.SkipWithError(_trail.c_str());
    }
    catch (const char* _text)
    {
        _state.SkipWithError(_text);
    }
}

void runDay(benchmark::State& _state)
{
    for (auto _ : _state)
    {
        Bench::cLevelServices services("korvane-clients-bench");
        Engine::srand(1);
        std::vector<double> samples;
        samples.reserve(std::size_t(kMaxSteps));
        std::uint64_t searches = 0;
        Int steps = 0;
        Float ended_at = -1.0f;
        Int served = 0;
        Int unsatisfied = 0;
        Int still_in = 0;
        Int most_clients = 0;
        double longest = 0.0;
        Float longest_at = 0.0f;
        std::uint64_t longest_searches = 0;
        Int longest_events = 0;
        {
            cDemoDay day;
            Int after_the_end = 0;
            while (steps < kMaxSteps && after_the_end < kStepsAfterTheEnd)
            {
                const std::uint64_t searches_before = cPathSolver::getSearchesRun();
                const auto begin = std::chrono::steady_clock::now();
                day.step();
                const auto end = std::chrono::steady_clock::now();
                const std::uint64_t step_searches = cPathSolver::getSearchesRun() - searches_before;
                searches += step_searches;
                samples.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
                if (samples.back() > longest)
                {
                    longest = samples.back();
                    longest_at = Float(steps) * kStep;
                    longest_searches = step_searches;
                    longest_events = day.lastStepEvents();
                }
                ++steps;
                most_clients = std::max(most_clients, day.clientsInTheCafe());
                if (day.game().isLevelFinished())
                {
                    if (after_the_end == 0)
                        ended_at = Float(steps) * kStep;
                    ++after_the_end;
                }
            }
            served = day.game().getServedToday();
            still_in = day.clientsInTheCafe();
            unsatisfied = day.game().getUnsatisfiedClientsCount();
        }

        _state.SetIterationTime(Bench::reportFrameSamples(_state, samples) / 1e6);
        _state.counters["max_at_s"] = double(longest_at);
        _state.counters["max_searches"] = double(longest_searches);
        _state.counters["max_events"] = double(longest_events);
        _state.counters["searches_per_step"] = double(searches) / double(steps);
        _state.counters["steps"] = double(steps);
        _state.counters["day_end_s"] = double(ended_at);
        _state.counters["satisfied"] = double(served);
        _state.counters["unsatisfied"] = double(unsatisfied);
        _state.counters["most_clients"] = double(most_clients);
        _state.counters["clients_left"] = double(still_in);
    }
}

BENCHMARK(BM_DemoDayOfFortyClients)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
