#pragma once
// The services a level's units stand on, shared by the units' benchmarks.

#include <filesystem>
#include <memory>
#include <string>

#include "core/text_table.h"
#include "files/file_manager.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "headless/headless_host.h"
#include "level/cafe_unit_kinds.h"
#include "level/game_config.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/context.h"
#include "resources/resource_manager.h"
#include "scratch_data_home.h"
#include "sound/sound_resources.h"
#include "support/fixed_step_timer.h"
#include "support/test_paths.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"
#include "units/units_config.h"

namespace Bench
{

using namespace Engine;

// The services a level's units stand on: the build's Data folder (with a
// writable folder of its own), resources, the Null graphics device, the text
// table, the unit types, the configuration and a timer of exactly 1/60 s.
class cUnitServices
{
public:
    cUnitServices()
    {
        registerGraphicsResources();
        registerSoundResources();
        const std::string bin =
            std::filesystem::path(TestSupport::dataOut()).parent_path().string() + "/";
        files = std::make_unique<cFileManager>(context, toWString(String(bin)), "pack", nullptr);
        resources = std::make_unique<cResourceManager>();
        graphics = std::make_unique<cGraphics>(context, new Headless::cHeadlessHost);
        strings = std::make_unique<cStringManager>();
        registerCafeUnitKinds();
        units = std::make_unique<cUnitsConfig>();
        getGameConfig();
        timer = std::make_unique<TestSupport::cFixedStepTimer>(1.0f / 60.0f);
    }
    ~cUnitServices()
    {
        // The configuration's prototypes are discarded, so they are freed
        // with the rest while the resources they hold still exist.
        destroyGameConfig();
        cScavenger::freeAll();
        timer.reset();
        units.reset();
        strings.reset();
        graphics.reset();
        resources.reset();
        files.reset();
    }

    cGameUnitPtr make(const char16_t* _id, const char16_t* _type, Vector2 _at)
    {
        cGameUnitPtr unit =
            cGameUnit::createUnit(_id, units->getUnitTypeId(_type), 0, Vector2(), 0);
        unit->setDstPosition(_at);
        unit->show();
        unit->enable();
        return unit;
    }

    // First, so that it is there before the files and goes after them.
    Bench::cScratchDataHome home{"korvane-units-bench"};
    sContext context;
    Platform::cNullGfx null_gfx;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<cGraphics> graphics;
    std::unique_ptr<cStringManager> strings;
    std::unique_ptr<cUnitsConfig> units;
    std::unique_ptr<TestSupport::cFixedStepTimer> timer;
};

}  // namespace Bench
