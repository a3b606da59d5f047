#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/constants.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "files/file_manager.h"
#include "frontend/main_menu.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "headless/headless_host.h"
#include "level/cafe_unit_kinds.h"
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
#include "support/test_paths.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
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
            std::filesystem::path(TestSupport::dataOut()).parent_path().string() + "/";
        files = std::make_unique<cFileManager>(context, toWString(String(bin)), "pack", nullptr);
        resources = std::make_unique<cResourceManager>();
        constants = std::make_unique<cConstants>("sys/constants.xml");
        settings = std::make_unique<cSettings>("sys/settings.xml");
        graphics = std::make_unique<cGraphics>(context, new Headless::cHeadlessHost);
        strings = std::make_unique<cStringManager>();
        registerCafeUnitKinds();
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
        // The tooltip manager owns views of the level's; it goes first.
        deleteTooltipManager();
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

// The level built as the loading screen builds it, all at once: the level
// object, start step 1, the units one per call, postLoadUnits, start step 2,
// _before_step3 (a benchmark's own changes to the planned day) and start
// step 3; the tutorial off. The level, or the builder's thrown text.
template <class tBeforeStep3>
cGame* buildLevel(tBeforeStep3 _before_step3)
{
    auto* game = new cGame();
    game->start_step1();
    for (UInt n = 0; !game->loadUnits(n, n + 1); ++n)
    {
    }
    game->postLoadUnits();
    game->start_step2();
    _before_step3(*game);
    game->start_step3();
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->setEnabled(false);
    return game;
}

inline cGame* buildLevel()
{
    return buildLevel([](cGame&) {});
}

// The level torn down as leaving it does, with the main menu that leaving
// opens and the fixed background; the tooltip manager first, since it owns
// views that go with the level (left alive, it would reach them after they
// were freed).
inline void endLevel(cGame* _game)
{
    deleteTooltipManager();
    if (_game)
        _game->destroyMe(false, false);
    delete getMainMenu();
    cMainMenu::hideFixedBack();
    cScavenger::freeAll();
}

}  // namespace Bench
