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
// A frame is what the engine's logic runs in one (the two process passes of
// the view registry, the delayed tasks and the deferred deletion): the
// level's own step with its generator, clients and staff. Its budget is
// well under 1 ms. The counters give the mean and the 99th percentile of the
// frames' wall-clock times in microseconds, the frames run, the game time at
// which the day ended (-1 when it did not), the clients served and the
// drinks the staff made.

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
#include "core/constants.h"
#include "core/delayed_tasks.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "files/file_manager.h"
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
    std::ifstream file(std::string(KORVANE_FIXTURES) + "/profiles/harness/00000001.xml");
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

double percentile(const std::vector<double>& _sorted, int _percent)
{
    const std::size_t at =
        std::min(_sorted.size() - 1, _sorted.size() * std::size_t(_percent) / 100);
    return _sorted[at];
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
        {
            cGame* game = startDemoDay();
            Int after_the_end = 0;
            while (steps < kMaxSteps && after_the_end < kStepsAfterTheEnd)
            {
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
            game->destroyMe(false, false);
            delete getMainMenu();
            cMainMenu::hideFixedBack();
            cScavenger::freeAll();
        }

        double total = 0.0;
        for (double sample : samples)
            total += sample;
        _state.SetIterationTime(total / 1e6);
        std::sort(samples.begin(), samples.end());
        _state.counters["mean_us"] = total / double(samples.size());
        _state.counters["p99_us"] = percentile(samples, 99);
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

}  // namespace

BENCHMARK_MAIN();
