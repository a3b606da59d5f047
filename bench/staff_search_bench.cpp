// The staff's benchmarks of the units' program (units_bench.cpp holds its
// main):
//
// BM_StaffJobSearch and BM_NotifyRestingStaff: the staff's job search over
// the demo level at a busy moment (see cBusyFloor), one search a run; and
// one new job offered to the 4 staff resting there. BM_StaffDragMove: one
// move of the mouse while the player drags a barista over that floor.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "clients/client_unit.h"
#include "core/constants.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "devices/drink_device_unit.h"
#include "devices/product_box_unit.h"
#include "devices/table_unit.h"
#include "files/file_manager.h"
#include "files/i_file.h"
#include "frontend/main_menu.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "headless/headless_host.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "orders/order.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/context.h"
#include "profiles/profile.h"
#include "resources/resource_manager.h"
#include "scratch_data_home.h"
#include "sound/sound_resources.h"
#include "staff/staff_unit.h"
#include "support/fixed_step_timer.h"
#include "support/memory_file.h"
#include "tutorial/tutorial_manager.h"
#include "ui/cursor.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"
#include "unit_services.h"
#include "units/character_unit.h"
#include "units/game_unit.h"
#include "units/product_unit.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;
using Bench::cUnitServices;

namespace
{

// ---- the staff's job search ----

constexpr int kSearchStaff = 4;
constexpr int kWaitingClients = 40;
constexpr int kReadyProducts = 30;
constexpr int kSearchTables = 15;
constexpr int kSearchBoxes = 3;
constexpr int kSearchDevices = 2;

// The services of a running level: those of the units, the constants and
// settings, the profile of the Timed mode and a cursor far from every unit.
class cLevelServices : public cUnitServices
{
public:
    cLevelServices()
    {
        constants = std::make_unique<cConstants>("sys/constants.xml");
        settings = std::make_unique<cSettings>("sys/settings.xml");
        UI::setCursorSource(&cursor);
        cProfile::clearProperties();
        setTimedModeForProfile(true);
        cGame::s_oneHourTimer = 3600.0f;
        cProfile::setIntProperty(u"T_DayNumber", 1);
        cProfile::setIntProperty(u"T_CoffeeShopLevel", 0);
    }
    ~cLevelServices()
    {
        cGameUnit::setTutorTarget(cGameUnitPtr());
        UI::setCursorSource(nullptr);
        cProfile::clearProperties();
    }

    std::unique_ptr<cConstants> constants;
    std::unique_ptr<cSettings> settings;
    Vector2 cursor{790.0f, 590.0f};
};

// The demo level built up to its day, with the floor of a busy moment: 40
// clients waiting for their drinks (an espresso or a latte, each level 0 or
// 1), 30 ready products on 15 tables (a third of them for no one waiting),
// 3 product boxes to refill and 2 drink machines out of cups, all offering
// their jobs; and 4 staff of the demo's kinds.
class cBusyFloor
{
public:
    explicit cBusyFloor(cLevelServices& _services) : m_services(_services)
    {
        m_game = new cGame();
        cGame& game = *m_game;
        game.start_step1();
        for (UInt n = 0; !game.loadUnits(n, n + 1); ++n)
        {
        }
        game.postLoadUnits();
        game.start_step2();
        for (UInt n = 0; !game.preloadClient(n); ++n)
        {
        }
        game.start_step3();
        // The tutorial's manager is the chosen player's; with no player
        // chosen here there may be none.
        if (cTutorialManager* tutorial = getTutorialManager())
            tutorial->setEnabled(false);

        const char16_t* const drinks[] = {u"CoffeeEspresso", u"CoffeeLatte"};
        for (int i = 0; i < kWaitingClients; ++i)
        {
            const WString id = u"bench_client_" + toWString(Int(i));
            const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(
                place(id.c_str(), u"student",
                      Vector2(40.0f + Float(i % 10) * 70.0f, 300.0f + Float(i / 10) * 60.0f)));
            cOrderPtr order(new cOrder(client));
            order->addOrderItem(
                cOrder::createOrderComponent(u"Wanted", drinks[i % 2], (i / 2) % 2));
            client->setClientOrder(order);
            m_orders.push_back(order);
            client->createHotSpot(HST_WaitOrder);
            clients.push_back(client);
        }
        std::vector<cGameUnitPtr> tables;
        for (int i = 0; i < kSearchTables; ++i)
        {
            const WString id = u"bench_table_" + toWString(Int(i));
            tables.push_back(
                place(id.c_str(), u"Mebel_table_for_2",
                      Vector2(60.0f + Float(i % 5) * 140.0f, 200.0f + Float(i / 5) * 50.0f)));
        }
        // Espressos and lattes at levels 0 and 1 are waited for; cappuccinos
        // are not, so their search walks every client.
        const char16_t* const products[] = {u"CoffeeEspresso", u"CoffeeLatte", u"CoffeeCapuccino"};
        for (int i = 0; i < kReadyProducts; ++i)
        {
            const cProductUnitPtr product =
                cOrder::createOrderComponent(u"cup_from_device", products[i % 3], (i / 3) % 2);
            const cGameUnitPtr& table = tables[std::size_t(i % kSearchTables)];
            product->setPosition(table->getPosition());
            table->addInsideUnits(product);
            product->createHotSpot(HST_ReadyProduct);
            m_units.push_back(product);
        }
        for (int i = 0; i < kSearchBoxes; ++i)
        {
            const WString id = u"bench_box_" + toWString(Int(i));
            place(id.c_str(), u"CakeBox", Vector2(100.0f + Float(i) * 40.0f, 120.0f))
                ->createHotSpot(HST_ProductBox);
        }
        for (int i = 0; i < kSearchDevices; ++i)
        {
            const WString id = u"bench_machine_" + toWString(Int(i));
            place(id.c_str(), u"EspressoMachine", Vector2(300.0f + Float(i) * 40.0f, 120.0f))
                ->createHotSpot(HST_DrinkDevice);
        }
        const char16_t* const kinds[] = {u"BaristaMan", u"BaristaWoman", u"WaiterMan",
                                         u"WaiterWoman"};
        for (const char16_t* kind : kinds)
        {
            cStaffUnitPtr member = boost::dynamic_pointer_cast<cStaffUnit>(game.getUnitById(kind));
            if (!member)
                member = boost::dynamic_pointer_cast<cStaffUnit>(place(kind, kind, Vector2()));
            member->setDstPosition(Vector2(200.0f + Float(staff.size()) * 100.0f, 140.0f));
            // Paid what they ask, as the level pays them at its start.
            if (const cStaffUnitUpgrade* level = member->getCurrentStaffUpgrade())
                member->setSalary(level->getDesiredSalary());
            staff.push_back(member);
        }
    }
    ~cBusyFloor()
    {
        for (const cStaffUnitPtr& member : staff)
            member->terminate();
        staff.clear();
        clients.clear();
        for (cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        for (const cGameUnitPtr& unit : m_units)
        {
            if (const cGameUnitPtr holder = unit->getHolder())
                holder->removeInsideUnit(unit);
            if (unit->hasHotSpot())
                unit->deleteHotSpot(false);
            unit->terminate();
        }
        m_units.clear();
        m_game->destroyMe(false, false);
        delete getMainMenu();
        cMainMenu::hideFixedBack();
        cScavenger::freeAll();
    }

    // Every staff member rests in its own job, as after finding no work,
    // without walking to its rest point.
    void restEveryone()
    {
        for (const cStaffUnitPtr& member : staff)
        {
            if (const cHotSpotPtr job = member->getStaffCurrentJob())
                if (job != member)
                    job->returnProcessing(false);
            if (!member->hasHotSpot())
                member->createHotSpot(HST_LazyIdle);
            if (!member->isProcessing())
                member->acceptProcessing(member);
        }
    }
    Int working() const
    {
        Int count = 0;
        for (const cStaffUnitPtr& member : staff)
        {
            const cHotSpotPtr job = member->getStaffCurrentJob();
            count += job && job != member ? 1 : 0;
        }
        return count;
    }

    std::vector<cStaffUnitPtr> staff;
    std::vector<cClientUnitPtr> clients;

private:
    cGameUnitPtr place(const char16_t* _id, const char16_t* _type, Vector2 _at)
    {
        cGameUnitPtr unit = m_services.make(_id, _type, _at);
        unit->setPosition(_at);
        m_game->addUnitInUnitsList(unit);
        m_units.push_back(unit);
        return unit;
    }

    cLevelServices& m_services;
    cGame* m_game = nullptr;
    std::vector<cGameUnitPtr> m_units;
    std::vector<cOrderPtr> m_orders;
};

// The scratch folder of the busy floor's services.
std::string g_floor_home;

// The busy floor is built once for the staff cases: the level's teardown
// and a second level in the same process do not go together here. Left to
// the process's end, but for its scratch folder, removed then.
cBusyFloor& busyFloor()
{
    static cLevelServices* services = []
    {
        auto* made = new cLevelServices();
        g_floor_home = made->home.root();
        std::atexit(
            []
            {
                std::error_code ignored;
                if (!g_floor_home.empty())
                    std::filesystem::remove_all(g_floor_home, ignored);
            });
        return made;
    }();
    static cBusyFloor* floor = new cBusyFloor(*services);
    return *floor;
}

// BM_StaffJobSearch: one job search of a barista over the busy floor (40
// clients, 30 ready products, 3 boxes, 2 drink machines: 75 free hot spots,
// each ready product first looking for a client that waits for it in the
// level's unit map). Budget: 0.1 ms a search.
void BM_StaffJobSearch(benchmark::State& _state)
{
    cBusyFloor& floor = busyFloor();
    const cStaffUnitPtr& barista = floor.staff.front();
    Float score = 0.0f;
    for (auto _ : _state)
    {
        cStaffUnit::sHotSpotSearchResult result;
        benchmark::DoNotOptimize(barista->findAppropriateHotSpot(false, result, false));
        score = result.score;
    }
    _state.counters["free_hot_spots"] =
        Float(cDrinkDeviceUnit::getFreeHotSpots().size() +
              cProductBoxUnit::getFreeHotSpots().size() + cTableUnit::getFreeHotSpots().size() +
              cProductUnit::getFreeHotSpots().size() + cClientUnit::getFreeHotSpots().size());
    _state.counters["best_score"] = score;
}
BENCHMARK(BM_StaffJobSearch)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// BM_NotifyRestingStaff: one new job offered to the 4 staff resting on the
// busy floor: each draws against its laziness, the willing ones search and
// the best of them leave their rest for the job. Their rests are restored
// between runs, untimed.
void BM_NotifyRestingStaff(benchmark::State& _state)
{
    cBusyFloor& floor = busyFloor();
    Int woken = 0;
    for (auto _ : _state)
    {
        _state.PauseTiming();
        floor.restEveryone();
        _state.ResumeTiming();
        getGame()->notifyStaffAboutJob();
        _state.PauseTiming();
        woken += floor.working();
        _state.ResumeTiming();
    }
    floor.restEveryone();
    _state.counters["woken_per_offer"] = Float(woken) / Float(_state.iterations());
}
BENCHMARK(BM_NotifyRestingStaff)->Iterations(500)->Unit(benchmark::kMicrosecond);

// BM_StaffDragMove: one move of the mouse while the player drags a barista
// over the busy floor: the barista follows the cursor and the job search runs
// for the jobs' diagnostic texts, which stay hidden. Budget: 0.1 ms a move.
void BM_StaffDragMove(benchmark::State& _state)
{
    cBusyFloor& floor = busyFloor();
    cGame& game = *getGame();
    const cStaffUnitPtr& barista = floor.staff.front();
    Vector2 cursor = barista->getMapPosition();
    UI::setCursorSource(&cursor);
    game.captureStaff(barista, Vector2(0.0f, 0.0f));
    // The first move starts the drag; the timed ones only move it.
    cursor.x += 1.0f;
    game.dragStaff();
    Float step = -1.0f;
    for (auto _ : _state)
    {
        cursor.x += step;
        step = -step;
        game.dragStaff();
    }
    _state.counters["dragged"] = game.getStaffDragMode() == 2 ? 1.0f : 0.0f;
    UI::setCursorSource(nullptr);
}
BENCHMARK(BM_StaffDragMove)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
