// The day of the day harness (tests/level/day_harness_test.cpp) without a
// screen, on the Null device over the build's Data folder: the harness's
// player (tests/fixtures/profiles/harness: "BaristaWoman" at level 2,
// "WaiterMan" at level 0, the demo's recipes open), the demo level built in
// the loading screen's order with the day planned from the Timed generator
// file (12 clients, one every 20 s), shown, its new-day dialog left to go by
// itself. The staff serve every client; the player never acts. The day runs
// at 1/60 s a frame until the level reports its end (at most 20 minutes of
// game time).
//
// Three groups of the generator file's "Groups" come in at the spawn beside
// the planned clients, as the generator brings a group (the file read again
// at the start of the day with its groups offered on café level 0 too, so
// that their members' types are configured; the day's most groups at once
// stays 0 there, so the generator itself brings none): "Company" (four) at
// 30 s, "Friends" (three) at 60 s and "Couple" (two) at 90 s of game time.
// They wait at "GroupIdlePoints" (or where they stand when the points are
// taken), search for a table at each of their boss's waiting animations,
// and sit, order and pay when one fits.
//
// A frame is what the engine's logic runs in one (the two process passes of
// the view registry, the delayed tasks and the deferred deletion): the
// level's own step with its generator, clients, groups and staff. Its budget
// is 1 ms. The counters give the mean, the 50th and 99th percentiles and the
// longest of the frames' wall-clock times in microseconds, the frames run,
// the game time at which the day ended (-1 when it did not), the clients
// served, the drinks the staff made and the group members brought in.
//
// A second figure is one table search of a group's boss on the demo level
// at the start of the day (every table free), for a group of 2, 3 and 4.
//
// A process builds one level only (case_process.h): each case runs in a
// child process of its own, and a case runs a fixed number of iterations so
// that Google Benchmark calls it once rather than again with more.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "case_process.h"
#include "clients/generator.h"
#include "clients/member_unit.h"
#include "core/constants.h"
#include "core/delayed_tasks.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "frame_samples.h"
#include "frontend/main_menu.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "level_services.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/context.h"
#include "profiles/profile.h"
#include "resources/resource_manager.h"
#include "scratch_data_home.h"
#include "sound/sound_resources.h"
#include "support/fixed_step_timer.h"
#include "support/test_paths.h"
#include "tutorial/tutorial_manager.h"
#include "ui/cursor.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

constexpr Float kStep = 1.0f / 60.0f;
constexpr Int kMaxSteps = 20 * 60 * 60;
// Frames run after the end, as the level runs until the player leaves it.
constexpr Int kStepsAfterTheEnd = 60;
constexpr UInt kSeed = 53;

// The harness's player: every value of its file into the profile store.
void loadHarnessProfile()
{
    std::ifstream file(TestSupport::fixtures() + "/profiles/harness/00000001.xml");
    std::stringstream text;
    text << file.rdbuf();
    const std::string values = text.str();
    const std::regex prop(R"re(<prop Type="([^"]+)" Name="([^"]+)" Val="([^"]*)"/>)re");
    cProfile::clearProperties();
    Int count = 0;
    for (std::sregex_iterator it(values.begin(), values.end(), prop), end; it != end; ++it)
    {
        cProfile::setProperty(toWString(String((*it)[1].str())), toWString(String((*it)[2].str())),
                              toWString(String((*it)[3].str())));
        ++count;
    }
    if (count == 0)
        throw "The harness profile has no values";
}

// One frame of the engine's logic.
void frame()
{
    if (UI::getTransparenty().empty())
    {
        UI::runAbsoluteProcessPass();
        UI::runProcessPass();
    }
    if (!getSleepingTasks().empty())
        processSleepingTasks();
    cScavenger::freeAll();
}

// The demo level built and planned as the loading screen does, shown, and
// run until its day plays.
cGame* startDemoDay()
{
    cGame* game = new cGame();
    game->start_step1();
    for (UInt n = 0; !game->loadUnits(n, n + 1); ++n)
    {
    }
    game->postLoadUnits();
    game->start_step2();
    for (UInt n = 0; !game->preloadClient(n); ++n)
    {
    }
    game->start_step3();
    game->setFadeInOnStart(false);
    game->show();
    game->onAlphaShow();
    for (Int i = 0; i < 60 * 60 && !game->isPlaying(); ++i)
        frame();
    if (!game->isPlaying())
        throw "The demo day did not start within a minute";
    return game;
}

WString decimal(Int _value)
{
    const std::string text = std::to_string(_value);
    return WString(text.begin(), text.end());
}

// A group of the generator file's "Groups" at the spawn, made as the
// generator makes one ("member_<number>_<m>", the boss first, the others
// inside it), started when asked.
cMemberUnitPtr bringGroup(cGame& _game, const WString& _name, Int _number, Bool _start)
{
    cGenerator* generator = _game.getGenerator();
    if (!generator)
        throw "The level has no generator";
    const auto found = generator->getGroups().find(_name);
    if (found == generator->getGroups().end())
        throw String("The generator file has no group ") + toUTF8(_name);
    cUnitsConfig* registry = getUnitsConfig();
    const UnitTypeId group_type = registry->getUnitTypeId(_name);
    const Vector2 at = _game.getUnitById(u"Spawn")->getMapPosition();
    cMemberUnitPtr boss;
    const auto& members = found->second.members;
    for (std::size_t m = 0; m < members.size(); ++m)
    {
        const cMemberUnitPtr member = boost::dynamic_pointer_cast<cMemberUnit>(
            cGameUnit::createUnit(u"member_" + decimal(_number) + u"_" + decimal(Int(m)),
                                  registry->getUnitTypeId(members[m]), 0, at, -1));
        if (!member)
            throw String("Not a group member: ") + toUTF8(members[m]);
        member->setDstPosition(at);
        member->randomSkin();
        _game.addUnitInUnitsList(member);
        member->getMood().setTimePerPleasure(found->second.time_per_pleasure);
        if (!boss)
        {
            boss = member;
            boss->setBoss(true);
            generator->incGroupsNumber();
        }
        else
            boss->addInsideUnits(member);
        member->setGroupTypeId(group_type);
    }
    if (_start && boss)
        boss->startNewClient();
    return boss;
}

// The generator file read again into the day's types with every group
// offered at the café level of the day.
void offerTheGroups(cGame& _game)
{
    std::ifstream file(TestSupport::dataOut() + "/Generator_Timed.xml");
    std::stringstream read;
    read << file.rdbuf();
    std::string text = read.str();
    const std::string group = "Category=\"group\"";
    const std::string offered = group + " shop" + std::to_string(_game.getShopLevel()) + "=\"1\"";
    for (std::size_t at = text.find(group); at != std::string::npos;
         at = text.find(group, at + offered.size()))
        text.replace(at, group.size(), offered);
    cXML xml(text.c_str(), int(text.size()));
    cGenerator* generator = _game.getGenerator();
    generator->loadClientTypes(_game.getShopLevel(), generator->getDayNumber(), &xml);
}

struct sGroupArrival
{
    Int step;
    const char16_t* name;
};
// Game time in frames of 1/60 s.
const sGroupArrival kGroupArrivals[] = {
    {30 * 60, u"Company"},
    {60 * 60, u"Friends"},
    {90 * 60, u"Couple"},
};

// Ends the level as the program does when the player leaves it.
void endDemoDay(cGame* _game)
{
    _game->destroyMe(false, false);
    delete getMainMenu();
    cMainMenu::hideFixedBack();
    cScavenger::freeAll();
}

void runDay(benchmark::State& _state);

void BM_DemoDayServedByTheStaff(benchmark::State& _state)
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
    catch (const std::string& _text)
    {
        _state.SkipWithError(_text.c_str());
    }
}

void runDay(benchmark::State& _state)
{
    for (auto _ : _state)
    {
        Bench::cLevelServices services("korvane-day-bench");
        loadHarnessProfile();
        Engine::srand(kSeed);
        std::vector<double> samples;
        samples.reserve(std::size_t(kMaxSteps));
        Int steps = 0;
        Float ended_at = -1.0f;
        Int served = 0;
        Int staff_drinks = 0;
        Int members = 0;
        {
            cGame* game = startDemoDay();
            offerTheGroups(*game);
            Int after_the_end = 0;
            Int arrived = 0;
            while (steps < kMaxSteps && after_the_end < kStepsAfterTheEnd)
            {
                for (const sGroupArrival& arrival : kGroupArrivals)
                    if (arrival.step == steps)
                    {
                        cMemberUnitPtr boss = bringGroup(*game, arrival.name, 100 + arrived, true);
                        ++arrived;
                        members += boss ? boss->getGroupSize() : 0;
                    }
                const auto begin = std::chrono::steady_clock::now();
                frame();
                const auto end = std::chrono::steady_clock::now();
                samples.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
                ++steps;
                if (game->isLevelFinished())
                {
                    if (after_the_end == 0)
                        ended_at = Float(steps) * kStep;
                    ++after_the_end;
                }
            }
            served = game->getServedToday();
            Int player_drinks = 0;
            Int total_player_drinks = 0;
            game->getGatheredDrinks(staff_drinks, player_drinks, total_player_drinks);
            endDemoDay(game);
        }

        _state.SetIterationTime(Bench::reportFrameSamples(_state, samples) / 1e6);
        _state.counters["group_members"] = double(members);
        _state.counters["frames"] = double(steps);
        _state.counters["day_end_s"] = double(ended_at);
        _state.counters["served"] = double(served);
        _state.counters["staff_drinks"] = double(staff_drinks);
    }
}

BENCHMARK(BM_DemoDayServedByTheStaff)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One table search of the boss of a group of range(0) members, not started,
// on the demo level at the start of its day.
constexpr benchmark::IterationCount kTableSearches = 2000;
void BM_GroupTableSearch(benchmark::State& _state)
{
    try
    {
        Bench::cLevelServices services("korvane-day-bench");
        loadHarnessProfile();
        Engine::srand(kSeed);
        cGame* game = startDemoDay();
        offerTheGroups(*game);
        const WString name = _state.range(0) == 4   ? WString(u"Company")
                             : _state.range(0) == 3 ? WString(u"Friends")
                                                    : WString(u"Couple");
        const cMemberUnitPtr boss = bringGroup(*game, name, 100, false);
        for (auto _ : _state)
            boss->groupLooksForFreeTable();
        _state.counters["found"] = boss->getBoundUnit() ? 1.0 : 0.0;
        endDemoDay(game);
    }
    catch (const String& _trail)
    {
        _state.SkipWithError(_trail.c_str());
    }
    catch (const char* _text)
    {
        _state.SkipWithError(_text);
    }
    catch (const std::string& _text)
    {
        _state.SkipWithError(_text.c_str());
    }
}

BENCHMARK(BM_GroupTableSearch)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Iterations(kTableSearches)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int _argc, char** _argv)
{
    return Bench::runCasesApart(_argc, _argv,
                                {"BM_DemoDayServedByTheStaff", "BM_GroupTableSearch/2",
                                 "BM_GroupTableSearch/3", "BM_GroupTableSearch/4"});
}
