// The units' own frame work and their part of a saved game, on the Null
// device over the build's Data folder (the game's unit types, HotSpots.xml,
// Game.xml and Units/common.xml):
//
// BM_UnitFrames: 300 units made by the factory (60 clients walking to and fro
// between two points, 40 tables, coffee machines and boxes offering a hot
// spot whose priority grows, and static furniture; every 600 frames ten units
// wink), shown as a level shows them and run by the toolkit's process pass.
// One iteration is one frame at a fixed step of 1/60 s, 10,000 of them: the
// time shown is the time per frame (the budget is well under 1 ms).
//
// BM_HotDrinksFrames: the café at rush hour: 200 espressos waiting inside
// 40 tables with their thermometers and steam (drink_time 200 s, longer than
// the run, so none cools out), each steam effect advancing its particles
// every frame, and 20 espresso machines at level 2 that cycle without a
// break: whenever a cycle ends its cups are taken and the next one starts;
// and 10 cake boxes loading with the cart over and over: whenever a loading
// ends the box is emptied and loads again.
// BM_DrinkDevicesFrames: the 20 machines alone, so that the share of the
// drinks and their steam shows. One iteration is one frame of 1/60 s, 10,000
// of them; the budget of the first row is the units' 1 ms a frame.
//
// BM_SaveUnitSection and BM_LoadUnitSection: one save and one load of those
// units' section of a saved game, as the saved game drives it: a header per
// unit (order papers first), the tag, a record per unit, the tag (every unit
// neither destroyed nor staff memorizes its activity first); loading
// creates every unit from its header, reads the records, runs post_load,
// clears the loaded-destroyed flags and restores the unique-id counter.
//
// The staff's cases are in staff_search_bench.cpp, in the same program.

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
#include "sound/sound_resources.h"
#include "staff/staff_unit.h"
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

constexpr int kFrames = 10000;
constexpr int kWalkers = 60;
constexpr int kHotSpots = 40;
constexpr int kUnits = 300;
constexpr int kWinkEvery = 600;
constexpr int kWinkers = 10;

using TestSupport::cMemoryFile;

struct sWalker
{
    cGameUnitPtr unit;
    Vector2 a, b;
};

// The level's 300 units.
class cUnitsLevel
{
public:
    explicit cUnitsLevel(cUnitServices& _services)
    {
        for (int i = 0; i < kWalkers; ++i)
        {
            const WString id = u"Student" + toWString(Int(i));
            const Vector2 a(40.0f + Float(i % 10) * 70.0f, 60.0f + Float(i / 10) * 80.0f);
            const Vector2 b(a.x + 50.0f, a.y + 30.0f);
            walkers.push_back({_services.make(id.c_str(), u"student", a), a, b});
            walkers.back().unit->setPosition(b);
            all.push_back(walkers.back().unit);
        }
        const char16_t* const offering[] = {u"Mebel_table_for_2", u"EspressoMachine", u"CakeBox"};
        const eHotSpotType jobs[] = {HST_DirtyTable, HST_DrinkDevice, HST_ProductBox};
        for (int i = 0; i < kHotSpots; ++i)
        {
            const WString id = u"Job" + toWString(Int(i));
            cGameUnitPtr unit =
                _services.make(id.c_str(), offering[i % 3],
                               Vector2(Float(i % 20) * 40.0f, 500.0f + Float(i / 20) * 40.0f));
            unit->createHotSpot(jobs[i % 3]);
            all.push_back(unit);
        }
        const char16_t* const furniture[] = {u"chair", u"flowers", u"dustbin", u"OrderUnit"};
        for (int i = Int(all.size()); i < kUnits; ++i)
        {
            const WString id = u"Thing" + toWString(Int(i));
            all.push_back(_services.make(id.c_str(), furniture[i % 4],
                                         Vector2(Float(i % 25) * 32.0f, Float(i / 25) * 48.0f)));
        }
    }
    ~cUnitsLevel()
    {
        for (const cGameUnitPtr& unit : all)
            unit->terminate();
        walkers.clear();
        all.clear();
        cScavenger::freeAll();
    }

    // One frame of the level's units.
    void frame(int _index)
    {
        for (sWalker& walker : walkers)
        {
            cGameUnit& unit = *walker.unit;
            if (unit.getPosition() == unit.getDstPosition())
            {
                const Vector2 next = unit.getPosition() == walker.a ? walker.b : walker.a;
                unit.setDirectionAngle(next - unit.getPosition(), false);
                unit.setPosition(next);
            }
        }
        if (_index % kWinkEvery == 0)
            for (int i = 0; i < kWinkers; ++i)
                all[std::size_t(kWalkers + i)]->wink();
        UI::runAbsoluteProcessPass();
        UI::runProcessPass();
        cScavenger::freeAll();
    }

    std::vector<sWalker> walkers;
    std::vector<cGameUnitPtr> all;
};

constexpr int kWaitingDrinks = 200;
constexpr int kDrinkTables = 40;
constexpr int kDrinkMachines = 20;
constexpr Float kLongDrinkTime = 200.0f;
constexpr int kLoadingBoxes = 10;
constexpr Float kBoxLoadTime = 2.0f;

// Drinks waiting on tables and the machines that make them.
class cDrinksLevel
{
public:
    cDrinksLevel(cUnitServices& _services, bool _with_drinks)
    {
        for (int i = 0; i < kDrinkMachines; ++i)
        {
            const WString id = u"Machine" + toWString(Int(i));
            cGameUnitPtr unit = cGameUnit::createUnit(
                id, _services.units->getUnitTypeId(u"EspressoMachine"), 2, Vector2(), 2);
            unit->setPosition(Vector2(40.0f + Float(i) * 36.0f, 120.0f));
            unit->setState(US_IDLE);
            unit->show();
            unit->enable();
            machines.push_back(boost::dynamic_pointer_cast<cDrinkDeviceUnit>(unit));
            machines.back()->onStartLevel();
            all.push_back(unit);
        }
        if (!_with_drinks)
            return;
        for (int i = 0; i < kLoadingBoxes; ++i)
        {
            const WString id = u"Box" + toWString(Int(i));
            cGameUnitPtr unit =
                _services.make(id.c_str(), u"CakeBox", Vector2(40.0f + Float(i) * 60.0f, 60.0f));
            unit->setState(US_IDLE);
            boxes.push_back(boost::dynamic_pointer_cast<cProductBoxUnit>(unit));
            all.push_back(unit);
        }
        getGameConfig().drink_time = kLongDrinkTime;
        for (int i = 0; i < kDrinkTables; ++i)
        {
            const WString id = u"Table" + toWString(Int(i));
            tables.push_back(_services.make(
                id.c_str(), u"Mebel_table_for_2",
                Vector2(60.0f + Float(i % 8) * 90.0f, 240.0f + Float(i / 8) * 70.0f)));
            tables.back()->setState(US_IDLE);
            all.push_back(tables.back());
        }
        for (int i = 0; i < kWaitingDrinks; ++i)
        {
            const WString id = u"Drink" + toWString(Int(i));
            const cGameUnitPtr& table = tables[std::size_t(i % kDrinkTables)];
            cGameUnitPtr unit = _services.make(
                id.c_str(), u"CoffeeEspresso",
                table->getPosition() + Vector2(Float(i / kDrinkTables) * 8.0f - 16.0f, -20.0f));
            unit->setPosition(unit->getDstPosition());
            unit->setState(US_IDLE);
            table->addInsideUnits(unit);
            cProductUnitPtr drink = boost::dynamic_pointer_cast<cProductUnit>(unit);
            drink->showThermo();
            drinks.push_back(drink);
            all.push_back(unit);
        }
    }
    ~cDrinksLevel()
    {
        for (const cGameUnitPtr& unit : all)
        {
            unit->terminate();
            unit->clearInsideUnits();
        }
        machines.clear();
        boxes.clear();
        drinks.clear();
        tables.clear();
        all.clear();
        cScavenger::freeAll();
    }

    // One frame: the units' and effects' own work, then every machine whose
    // cycle ended gives its cups away and starts again.
    void frame()
    {
        UI::runAbsoluteProcessPass();
        UI::runProcessPass();
        for (const boost::shared_ptr<cDrinkDeviceUnit>& machine : machines)
        {
            if (machine->isCycling())
                continue;
            while (machine->getCupsAmount() > 0)
            {
                machine->getCupUnit();
                ++cups_taken;
            }
            machine->startWorkDevice();
            ++cycles;
        }
        // A box that has finished loading is emptied and loads again, so
        // that every box is always loading.
        for (const boost::shared_ptr<cProductBoxUnit>& box : boxes)
        {
            if (box->isLoading())
                continue;
            const std::size_t levels = box->getProductAmounts().size();
            for (std::size_t level = 0; level < levels; ++level)
                while (box->getProductAmount(UInt(level)) > 0)
                    box->postTakeProduct(UInt(level));
            box->loadProducts(kBoxLoadTime);
            ++loads;
        }
        cScavenger::freeAll();
    }

    std::vector<boost::shared_ptr<cDrinkDeviceUnit>> machines;
    std::vector<boost::shared_ptr<cProductBoxUnit>> boxes;
    std::vector<cProductUnitPtr> drinks;
    std::vector<cGameUnitPtr> tables;
    std::vector<cGameUnitPtr> all;
    Int cups_taken = 0;
    Int cycles = 0;
    Int loads = 0;
};

void runDrinksFrames(benchmark::State& _state, bool _with_drinks)
{
    cUnitServices services;
    cDrinksLevel level(services, _with_drinks);
    for (auto _ : _state)
        level.frame();
    Int cooled = 0;
    for (const cProductUnitPtr& drink : level.drinks)
        cooled += drink->getState() == US_IDLE ? 0 : 1;
    _state.counters["drinks"] = Float(level.drinks.size());
    _state.counters["drinks_cooled"] = Float(cooled);
    _state.counters["machines"] = Float(level.machines.size());
    _state.counters["cycles"] = Float(level.cycles);
    _state.counters["cups_taken"] = Float(level.cups_taken);
    _state.counters["boxes"] = Float(level.boxes.size());
    _state.counters["box_loads"] = Float(level.loads);
}

void BM_HotDrinksFrames(benchmark::State& _state)
{
    runDrinksFrames(_state, true);
}
BENCHMARK(BM_HotDrinksFrames)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_DrinkDevicesFrames(benchmark::State& _state)
{
    runDrinksFrames(_state, false);
}
BENCHMARK(BM_DrinkDevicesFrames)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

const char kTag[4] = {'q', 'u', 'i', 'b'};

void writeTag(iFile& _file)
{
    _file.write(kTag, sizeof(kTag));
}

void readTag(iFile& _file)
{
    char tag[4] = {};
    if (_file.read(tag, sizeof(tag)) != sizeof(tag) || std::memcmp(tag, kTag, sizeof(tag)) != 0)
        throw String("Error reading save file. pos=" + std::to_string(_file.seek(0, SF_CURRENT)));
}

// The units in the order the saved game writes them: order papers first.
std::vector<cGameUnit*> savedOrder()
{
    std::vector<cGameUnit*> order;
    for (cGameUnit* unit : cGameUnit::getAllUnits())
        if (unit->isCategoryOf(WString(u"order_unit")))
            order.push_back(unit);
    for (cGameUnit* unit : cGameUnit::getAllUnits())
        if (!unit->isCategoryOf(WString(u"order_unit")))
            order.push_back(unit);
    return order;
}

void saveSection(iFile& _file)
{
    const std::vector<cGameUnit*> order = savedOrder();
    // Every unit neither destroyed nor staff keeps its job and, for a
    // client, its pending steps for the record.
    for (cGameUnit* unit : order)
    {
        const eUnitClass unit_class = unit->getUnitClass();
        if (!unit->isDestroyed() &&
            !(unit_class >= kUnitClassPlayer && unit_class <= kUnitClassMusician))
            unit->memorizeActivity();
    }
    for (cGameUnit* unit : order)
        unit->s_save(_file);
    writeTag(_file);
    for (cGameUnit* unit : order)
        unit->save(_file);
    writeTag(_file);
}

// The units read back; the caller releases them.
std::vector<cGameUnitPtr> loadSection(iFile& _file, std::size_t _count, Int _counter)
{
    std::vector<cGameUnitPtr> loaded;
    for (std::size_t i = 0; i < _count; ++i)
        loaded.push_back(cGameUnit::s_load(_file));
    readTag(_file);
    for (const cGameUnitPtr& unit : loaded)
        if (unit)
            unit->load(_file);
    readTag(_file);
    for (const cGameUnitPtr& unit : loaded)
        if (unit && !unit->getAlredyLoadedDestroyedFlag())
            unit->post_load();
    cGameUnit::resetAlredyLoadedDestroyedFlagInAllObjects();
    cGameUnit::setUniqueIdCounter(_counter);
    return loaded;
}

void BM_UnitFrames(benchmark::State& _state)
{
    cUnitServices services;
    cUnitsLevel level(services);
    int index = 0;
    for (auto _ : _state)
        level.frame(index++);
    Int moving = 0;
    for (const sWalker& walker : level.walkers)
        moving += walker.unit->getPosition() != walker.a ? 1 : 0;
    _state.counters["units"] = Float(level.all.size());
    _state.counters["hot_spots"] = Float(cGameUnit::getHotSpotUnits().size());
    _state.counters["walkers_away"] = Float(moving);
}
BENCHMARK(BM_UnitFrames)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_SaveUnitSection(benchmark::State& _state)
{
    cUnitServices services;
    cUnitsLevel level(services);
    for (int i = 0; i < 60; ++i)
        level.frame(i);
    std::size_t bytes = 0;
    for (auto _ : _state)
    {
        cMemoryFile file;
        saveSection(file);
        bytes = file.getSize();
    }
    _state.counters["bytes"] = Float(bytes);
}
BENCHMARK(BM_SaveUnitSection)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_LoadUnitSection(benchmark::State& _state)
{
    cUnitServices services;
    cMemoryFile file;
    std::size_t count = 0;
    Int counter = 0;
    {
        cUnitsLevel level(services);
        for (int i = 0; i < 60; ++i)
            level.frame(i);
        count = cGameUnit::getAllUnits().size();
        counter = cGameUnit::getUniqueIdCounter();
        saveSection(file);
    }
    std::size_t made = 0;
    for (auto _ : _state)
    {
        file.seek(0, SF_BEGIN);
        std::vector<cGameUnitPtr> loaded;
        try
        {
            loaded = loadSection(file, count, counter);
        }
        catch (const String& _error)
        {
            _state.SkipWithError(_error.c_str());
            break;
        }
        _state.PauseTiming();
        for (const cGameUnitPtr& unit : loaded)
            if (unit)
            {
                ++made;
                unit->terminate();
            }
        loaded.clear();
        cScavenger::freeAll();
        _state.ResumeTiming();
    }
    _state.counters["units"] = Float(made);
}
BENCHMARK(BM_LoadUnitSection)->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
