#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/constants.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "files/file_manager.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "headless/headless_host.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/context.h"
#include "profiles/profile.h"
#include "resources/resource_manager.h"
#include "scratch_data_home.h"
#include "sound/sound_resources.h"
#include "support/fixed_step_timer.h"
#include "ui/cursor.h"
#include "ui/scavenger.h"
#include "units/units_config.h"

namespace Bench
{

using namespace Engine;

// The services a level stands on: the build's Data folder (with a writable
// folder of its own), resources, constants and settings, the Null graphics
// device, the text table, the unit types, the configuration, a timer of
// exactly 1/60 s and a cursor far from every unit.
class cLevelServices
{
public:
    // _home: the name of the scratch folder that stands in for the
    // writable data folder.
    explicit cLevelServices(const char* _home) : home(_home)
    {
        registerGraphicsResources();
        registerSoundResources();
        const std::string bin =
            std::filesystem::path(KORVANE_DATA_OUT).parent_path().string() + "/";
        files = std::make_unique<cFileManager>(context, toWString(String(bin)), "pack", nullptr);
        resources = std::make_unique<cResourceManager>();
        constants = std::make_unique<cConstants>("sys/constants.xml");
        settings = std::make_unique<cSettings>("sys/settings.xml");
        graphics = std::make_unique<cGraphics>(context, new Headless::cHeadlessHost);
        strings = std::make_unique<cStringManager>();
        units = std::make_unique<cUnitsConfig>();
        getGameConfig();
        timer = std::make_unique<TestSupport::cFixedStepTimer>(1.0f / 60.0f);
        UI::setCursorSource(&cursor);
        cProfile::clearProperties();
        setTimedModeForProfile(true);
        cGame::s_oneHourTimer = 3600.0f;
    }
    ~cLevelServices()
    {
        destroyGameConfig();
        cGameUnit::setTutorTarget(cGameUnitPtr());
        cScavenger::freeAll();
        UI::setCursorSource(nullptr);
        cProfile::clearProperties();
        timer.reset();
        units.reset();
        strings.reset();
        graphics.reset();
        settings.reset();
        constants.reset();
        resources.reset();
        files.reset();
    }

    // First, so that it is there before the files and goes after them.
    cScratchDataHome home;
    sContext context;
    Platform::cNullGfx null_gfx;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<cConstants> constants;
    std::unique_ptr<cSettings> settings;
    std::unique_ptr<cGraphics> graphics;
    std::unique_ptr<cStringManager> strings;
    std::unique_ptr<cUnitsConfig> units;
    std::unique_ptr<TestSupport::cFixedStepTimer> timer;
    Vector2 cursor{790.0f, 590.0f};
};

}  // namespace Bench
