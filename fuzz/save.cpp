// A saved day, continued: each input takes the place of the player's saved
// state, and the demo level (over the build's Data folder, on the Null
// graphics device) continues it as the balance panel's "yes" does, then runs
// a few frames. An input loads, or fails with the engine's errors for bad
// data; after a failure no saved state may remain. After each input the
// level is torn down, the deferred deletion runs (a unit section cannot be
// read while old units wait for deletion) and every unit must be gone.
//
// The level is built once, and its day set up to the point where the saved
// day is read; each input then runs in a process forked from that state
// (input_process.h), so that no input sees what an earlier one left.
//
// With KORVANE_WRITE_SAVE_SEEDS=<folder> the target instead plays the demo
// day and leaves it at a few moments, and copies each saved day there: the
// seeds of fuzz/corpus/save are written that way.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/logic.h"
#include "base/log.h"
#include "core/constants.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "files/file_manager.h"
#include "files/i_file.h"
#include "frontend/main_menu.h"
#include "fuzz_support.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "headless/headless_host.h"
#include "input_process.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "level_services.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/clock.h"
#include "platform/system/context.h"
#include "profiles/profile.h"
#include "resources/resource_manager.h"
#include "sound/sound_resources.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

using Fuzz::kFrameMs;
using sServices = Fuzz::sLevelServices;

sServices* s_services = nullptr;
// The level whose day waits for the saved day to be read.
cGame* s_prepared = nullptr;
Fuzz::cInputProcess* s_process = nullptr;

void leave(cGame* _game);

void endServices()
{
    leave(s_prepared);
    s_prepared = nullptr;
    delete s_process;
    delete getProfile();
    destroyGameConfig();
    cScavenger::freeAll();
    delete s_services;
}

void runFrames(int _frames)
{
    for (int frame = 0; frame < _frames; ++frame)
    {
        s_services->clock.advance(kFrameMs);
        s_services->logic->process();
    }
}

// The level as the loading screen builds it.
void buildLevel(cGame& _game)
{
    _game.start_step1();
    for (UInt n = 0; !_game.loadUnits(n, n + 1); ++n)
    {
    }
    _game.postLoadUnits();
    _game.start_step2();
    for (UInt n = 0; !_game.preloadClient(n); ++n)
    {
    }
    _game.start_step3();
    // What the build ended goes before the player answers.
    cScavenger::freeAll();
}

// The day's start steps as the loading screen runs them after the balance
// panel, up to the one that continues the saved day when asked to.
void prepareDay(cGame& _game, Bool _continue)
{
    _game.setContinueSavedGame(_continue);
    _game.startGame_step1();
    _game.postBalanceLoad_step1();
    UNITS_LIST units;
    for (auto& [name, unit] : _game.getUnitsMap())
        units.push_back(unit);
    for (const cGameUnitPtr& unit : units)
        _game.postBalanceLoad_step2(unit);
    _game.postBalanceLoad_step3();
    _game.startGame_step21();
}

void startDay(cGame& _game, Bool _continue)
{
    prepareDay(_game, _continue);
    _game.startGame_step22();
}

// The level torn down as the game leaves it for the main menu (a day in
// progress is saved), and the deferred deletion run.
void leave(cGame* _game)
{
    if (_game)
        Fuzz::expectOnlyLoadErrors([_game] { _game->destroyMe(false, false); });
    delete getMainMenu();
    cMainMenu::hideFixedBack();
    cScavenger::freeAll();
}

void expectNoUnitLeft()
{
    if (cGameUnit::getLiveUnitsCount() != 0)
    {
        std::fprintf(stderr, "%d units left alive after the level\n",
                     int(cGameUnit::getLiveUnitsCount()));
        std::abort();
    }
    cGameUnit::setUniqueIdCounter(0);
}

std::string savedStateBytes()
{
    std::vector<Byte> bytes;
    getFileManager()->readFile(getGameConfig().makeStoredLevelFullFileName(), bytes);
    return std::string(bytes.begin(), bytes.end());
}

// The demo day played and left after each of the given frames, its saved day
// copied into the folder.
void writeSeeds(const std::filesystem::path& _folder)
{
    std::filesystem::create_directories(_folder);
    const int leave_after[] = {60, 2400, 5600};
    for (int frames : leave_after)
    {
        cProfile::clearProperties();
        setTimedModeForProfile(true);
        getGameConfig().deleteSavedState();
        cGame* game = new cGame();
        buildLevel(*game);
        startDay(*game, false);
        game->alphaShow();
        game->startGame_step3();
        runFrames(frames);
        leave(game);
        const std::string bytes = savedStateBytes();
        std::ofstream out(_folder / ("demo_day_" + std::to_string(frames)), std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        std::fprintf(stderr, "frames %d: %zu bytes\n", frames, bytes.size());
        expectNoUnitLeft();
    }
}

// The input as the saved day, read into the prepared level.
void continueSavedDay(const std::uint8_t* _data, std::size_t _size)
{
    {
        std::unique_ptr<iFile> file(
            getFileManager()->create(getGameConfig().makeStoredLevelFullFileName(), true));
        file->write(_data, ULong(_size));
        file->close();
    }
    cGame* game = s_prepared;
    Bool failed = false;
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            failed = true;
            game->startGame_step22();
            failed = false;
        });
    if (failed && getGameConfig().isSavedStateExist())
    {
        std::fprintf(stderr, "a saved day that failed to load was kept\n");
        std::abort();
    }
    if (!failed)
        Fuzz::expectOnlyLoadErrors([] { runFrames(10); });
    leave(game);
    getGameConfig().deleteSavedState();
    expectNoUnitLeft();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::filesystem::path home = Fuzz::makeScratchRoot();
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    ::setenv("KORVANE_MESSAGE_BOX_LOG", "/dev/null", 1);
    std::filesystem::create_directories(home / "logs");
    cLog::setFolder((home / "logs").string());
    s_services = new sServices;
    new cProfile(u"Fuzz");
    // A day played and left once, so that the program-wide objects a level
    // makes on its first use exist before the end is registered: it runs
    // before they are destroyed.
    {
        cProfile::clearProperties();
        setTimedModeForProfile(true);
        cGame* game = new cGame();
        Fuzz::expectOnlyLoadErrors(
            [game]
            {
                buildLevel(*game);
                startDay(*game, false);
                runFrames(10);
            });
        leave(game);
        getGameConfig().deleteSavedState();
        expectNoUnitLeft();
    }
    std::atexit(endServices);
    if (const char* seeds = std::getenv("KORVANE_WRITE_SAVE_SEEDS"))
    {
        writeSeeds(seeds);
        // Only the seeds were asked for: nothing of the run is ended.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    cProfile::clearProperties();
    setTimedModeForProfile(true);
    s_prepared = new cGame();
    buildLevel(*s_prepared);
    prepareDay(*s_prepared, true);
    s_process = new Fuzz::cInputProcess;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    if (_size > 1u << 16)
        return 0;
    s_process->run([_data, _size] { continueSavedDay(_data, _size); });
    return 0;
}
