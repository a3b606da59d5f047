// The engine's services a game level needs, over the build's Data folder on
// the Null graphics device, made once for a whole fuzzing run; the game's
// writable folder is a scratch folder of the target's. The clock moves only
// when a frame is run, so that every input plays the same frames whatever
// the machine's speed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/logic.h"
#include "core/constants.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "files/file_manager.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "headless/headless_host.h"
#include "level/cafe_unit_kinds.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/clock.h"
#include "platform/system/context.h"
#include "resources/resource_manager.h"
#include "sound/sound_resources.h"
#include "support/test_paths.h"
#include "units/units_config.h"

namespace Fuzz
{

constexpr std::uint32_t kFrameMs = 16;

class cFrameClock : public Platform::iClock
{
public:
    std::uint32_t getTime() override { return m_now; }
    void sleepFor(std::uint32_t _milliseconds) override { m_now += _milliseconds; }
    void yieldThread() override {}
    void advance(std::uint32_t _milliseconds) { m_now += _milliseconds; }

private:
    std::uint32_t m_now = 1000;
};

struct sLevelServices
{
    sLevelServices()
    {
        using namespace Engine;
        Platform::installClock(&clock);
        // Nothing reads the device's call log here, and it would keep every
        // call of every frame of every input.
        null_gfx.setCallLog(false);
        // Nor its pictures: only a screenshot reads them, and every frame
        // would clear the whole back buffer and copy it to the front.
        null_gfx.setBackBufferPixels(false);
        registerGraphicsResources();
        registerSoundResources();
        const std::string bin =
            std::filesystem::path(TestSupport::dataOut()).parent_path().string() + "/";
        files = std::make_unique<cFileManager>(context, fromUTF8(bin), "pack", nullptr);
        resources = std::make_unique<cResourceManager>();
        constants = std::make_unique<cConstants>("sys/constants.xml");
        settings = std::make_unique<cSettings>("sys/settings.xml");
        graphics = std::make_unique<cGraphics>(context, new Headless::cHeadlessHost);
        timer = std::make_unique<cTimer>();
        logic = std::make_unique<cLogic>();
        strings = std::make_unique<cStringManager>();
        registerCafeUnitKinds();
        units = std::make_unique<cUnitsConfig>();
    }
    ~sLevelServices() { Platform::installClock(nullptr); }

    cFrameClock clock;
    Engine::sContext context;
    Platform::cNullGfx null_gfx;
    std::unique_ptr<Engine::cFileManager> files;
    std::unique_ptr<Engine::cResourceManager> resources;
    std::unique_ptr<Engine::cConstants> constants;
    std::unique_ptr<Engine::cSettings> settings;
    std::unique_ptr<Engine::cGraphics> graphics;
    std::unique_ptr<Engine::cTimer> timer;
    std::unique_ptr<Engine::cLogic> logic;
    std::unique_ptr<Engine::cStringManager> strings;
    std::unique_ptr<cUnitsConfig> units;
};

}  // namespace Fuzz
