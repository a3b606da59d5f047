// What building the game's sound catalogue costs: the shipped
// GameSounds.xml over the build's Data on OpenAL's null device, every sound
// and track decoded. Prints the wall time of the construction, the resident
// memory it added, and the machine's load (uptime). Budget: 1 s, 100 MB.

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/settings.h"
#include "effects/game_sounds.h"
#include "files/file_manager.h"
#include "platform/system/context.h"
#include "resources/resource_manager.h"
#include "scratch_data_home.h"
#include "sound/sound_manager.h"
#include "sound/sound_resources.h"
#include "support/test_paths.h"

using namespace Engine;

namespace
{

// The resident set in kB, from /proc.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:")
        {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return -1;
}

}  // namespace

int main()
{
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    ::setenv("ALSOFT_LOGLEVEL", "0", 1);
    Bench::cScratchDataHome home("korvane-sounds-bench");
    registerSoundResources();
    sContext context;
    const std::string bin =
        std::filesystem::path(TestSupport::dataOut()).parent_path().string() + "/";
    auto files = std::make_unique<cFileManager>(context, toWString(String(bin)), "pack", nullptr);
    auto resources = std::make_unique<cResourceManager>();
    auto settings = std::make_unique<cSettings>("sys/settings.xml");
    auto sound = std::make_unique<cSoundManager>();
    const long before_kb = residentKb();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<cGameSounds> sounds;
    try
    {
        sounds = std::make_unique<cGameSounds>();
    }
    catch (const String& _trail)
    {
        std::fprintf(stderr, "game_sounds_bench: %s\n", _trail.c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long after_kb = residentKb();
    std::printf("cGameSounds from the shipped GameSounds.xml: %.3f s, +%.1f MB resident "
                "(budget 1 s, 100 MB)\n",
                seconds, double(after_kb - before_kb) / 1024.0);
    std::fflush(stdout);
    sounds.reset();
    sound.reset();
    settings.reset();
    resources.reset();
    files.reset();
    return std::system("uptime") == 0 ? 0 : 1;
}
