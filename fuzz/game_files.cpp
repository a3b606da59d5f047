// The game's own data files through the game's loaders: the first byte of the
// input picks the file (the level, the Timed generator file, the unit types'
// list or the game configuration) and the rest of it takes that file's place.
// Then the level is built in the loading screen's order over the build's Data
// folder, its day planned from the generator file and started, and the first
// frames of the day run and are drawn on the Null graphics device, as the
// game runs them. A loader may refuse its file only with the engine's errors
// for bad data, and a refused file ends its input; after each input the level
// is torn down and every unit must be gone. The engine's services, the cached
// resources and the program-wide objects live for the whole run: no input
// can change them.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "app/logic.h"
#include "base/log.h"
#include "core/constants.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "files/file_manager.h"
#include "files/i_file.h"
#include "files/xml.h"
#include "frontend/main_menu.h"
#include "fuzz_support.h"
#include "level_services.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "headless/headless_host.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/clock.h"
#include "platform/system/context.h"
#include "profiles/profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "sound/sound_resources.h"
#include "support/test_paths.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// The files an input may stand for, by its first byte.
const char* const kFiles[] = {"level.xml", "Generator_Timed.xml", "Units/Units.xml", "Game.xml"};
constexpr std::size_t kFileCount = sizeof kFiles / sizeof kFiles[0];
// The frames of the day run after its start: two seconds of play.
constexpr int kFrames = 120;
using Fuzz::kFrameMs;

std::string readAll(const std::filesystem::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The level's services, with the shipped files kept so that each input's
// file can be put back after it.
struct sServices : Fuzz::sLevelServices
{
    sServices()
    {
        const std::filesystem::path data(TestSupport::dataOut());
        for (std::size_t i = 0; i < kFileCount; ++i)
            originals[i] = readAll(data / kFiles[i]);
    }

    // Puts _bytes in the place of the file: written to the writable folder,
    // which the file manager reads before the data folder, and the cached
    // document of the file forgotten.
    void place(std::size_t _file, const std::string& _bytes)
    {
        std::unique_ptr<iFile> file(files->create(kFiles[_file], true));
        if (file)
        {
            file->write(_bytes.data(), ULong(_bytes.size()));
            file->close();
        }
        forget(_file);
    }
    // Whether the document in the file's place reads. One that does not is
    // refused by every loader of the file, with the error it raises here, so
    // the level would end at its first read of it. The document read stays
    // cached for the level's loaders.
    Bool reads(std::size_t _file)
    {
        Bool read = false;
        Fuzz::expectOnlyLoadErrors(
            [&]
            {
                cHeldResource<iXML> document(resources->getXML(kFiles[_file]));
                read = document.get() != nullptr;
            });
        return read;
    }
    // The data folder's content in the file's place again.
    void restore(std::size_t _file) { place(_file, originals[_file]); }
    // The cache keys its documents by their names in lower case. A document
    // forgotten by its name stays alive until the cache ends, for whoever may
    // still hold it: one nobody holds is deleted, or every input would leave
    // one more behind.
    void forget(std::size_t _file)
    {
        String key = kFiles[_file];
        key = key.toLower();
        std::set<String> cached;
        resources->collectResources(cached);
        if (!cached.count(key))
            return;
        iXML* document = resources->getXML(key);
        if (document->release())
            delete document;
        else
            resources->releaseResource(key);
    }

    std::string originals[kFileCount];
};

sServices* s_services = nullptr;

// The configuration's prototypes are discarded first, so that they are freed
// while the resources and the views they use still exist.
void endServices()
{
    destroyGameConfig();
    cScavenger::freeAll();
    delete s_services;
}

// The level as the loading screen builds it, its day started as the new-day
// dialog starts it, and the first frames of the day.
void playFirstFrames(cGame& _game)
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
    _game.alphaShow();
    _game.startGame_step1();
    _game.startGame_step21();
    _game.startGame_step22();
    _game.startGame_step3();
    // The logic step draws the frames that its timer says are due, as in the
    // game's loop.
    for (int frame = 0; frame < kFrames; ++frame)
    {
        s_services->clock.advance(kFrameMs);
        s_services->logic->process();
    }
}

// A level of the files in place, played and torn down as the game leaves a
// level; the main menu that going back to it opens goes too.
void playLevel()
{
    cGame* game = nullptr;
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            if (!s_services->units)
                return;
            game = new cGame();
            playFirstFrames(*game);
        });
    if (game)
        Fuzz::expectOnlyLoadErrors([game] { game->destroyMe(false, false); });
    delete getMainMenu();
    cMainMenu::hideFixedBack();
    cScavenger::freeAll();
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
    // The game's own files once, so that the program-wide objects a level
    // makes on its first use exist before the end is registered: it runs
    // before they are destroyed.
    playLevel();
    std::atexit(endServices);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    if (_size == 0 || _size > 1u << 20)
        return 0;
    const std::size_t which = _data[0] % kFileCount;
    const std::string bytes(reinterpret_cast<const char*>(_data) + 1, _size - 1);

    cProfile::clearProperties();
    setTimedModeForProfile(true);
    s_services->place(which, bytes);
    // The unit types and the game configuration are read once and kept; a
    // new file of theirs is read by new ones.
    destroyGameConfig();
    const Bool unit_types = std::string(kFiles[which]) == "Units/Units.xml";
    Bool refused = !s_services->reads(which);
    if (unit_types && !refused)
    {
        s_services->units.reset();
        Fuzz::expectOnlyLoadErrors([] { s_services->units = std::make_unique<cUnitsConfig>(); });
        refused = !s_services->units;
    }

    // A refused file is a correct end; the level is played over the others.
    if (!refused)
        playLevel();

    s_services->restore(which);
    destroyGameConfig();
    if (!s_services->units || unit_types)
    {
        s_services->units.reset();
        s_services->units = std::make_unique<cUnitsConfig>();
    }
    cScavenger::freeAll();
    if (cGameUnit::getLiveUnitsCount() != 0)
    {
        std::fprintf(stderr, "%d units left alive after the level\n",
                     int(cGameUnit::getLiveUnitsCount()));
        std::abort();
    }
    cGameUnit::setUniqueIdCounter(0);
    return 0;
}
