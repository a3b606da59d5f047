// The unit section of a saved game, as the game loads it: the input is the
// section (the number of units and the id counter, the tag, one header per
// unit read by cGameUnit::s_load, the tag, one record per unit, the tag) over
// a level whose fixed units (a table for two, a chair, a coffee machine)
// exist before it, as the level file makes them. The game's unit types come
// from the build's Data folder on the Null graphics device. After each input
// every unit is ended as a level ends them; one left alive is a finding.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "fuzz_support.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "headless/headless_host.h"
#include "level/cafe_unit_kinds.h"
#include "level/game_config.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/context.h"
#include "resources/resource_manager.h"
#include "sound/sound_resources.h"
#include "support/test_paths.h"
#include "tutorial/tooltip_manager.h"
#include "ui/scavenger.h"
#include "unit_section.h"
#include "units/character_unit.h"
#include "units/game_unit.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// The services the units stand on, made once for the whole run.
struct sServices
{
    sServices()
    {
        registerGraphicsResources();
        registerSoundResources();
        const std::string bin =
            std::filesystem::path(TestSupport::dataOut()).parent_path().string() + "/";
        files = std::make_unique<cFileManager>(context, fromUTF8(bin), "pack", nullptr);
        resources = std::make_unique<cResourceManager>();
        graphics = std::make_unique<cGraphics>(context, new Headless::cHeadlessHost);
        strings = std::make_unique<cStringManager>();
        registerCafeUnitKinds();
        units = std::make_unique<cUnitsConfig>();
        getGameConfig();
    }

    sContext context;
    Platform::cNullGfx null_gfx;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<cGraphics> graphics;
    std::unique_ptr<cStringManager> strings;
    std::unique_ptr<cUnitsConfig> units;
};

// The table's element of a level description (as
// tests/fixtures/units/saved_places.xml): one upgrade level whose two places
// have one cup place each, so that the table's record holds place links.
const char kTablePlaces[] =
    "<Table><Upgrades><U><AccessPoints>"
    "<p ClientCell=\"3,8\" StaffCell=\"6,8\"><cup CupOffset=\"-6 -20\"/></p>"
    "<p ClientCell=\"7,8\" StaffCell=\"6,9\"><cup CupOffset=\"6 -20\"/></p>"
    "</AccessPoints></U></Upgrades></Table>";

sServices* s_services = nullptr;
cXML* s_table_places = nullptr;
std::filesystem::path s_home;

// The configuration's prototypes are discarded first, so that they are freed
// while the resources and the views they use still exist.
void endServices()
{
    deleteTooltipManager();
    destroyGameConfig();
    cScavenger::freeAll();
    delete s_table_places;
    delete s_services;
}

cGameUnitPtr make(const char16_t* _id, const char16_t* _type, Int _level, Int _max_level)
{
    cGameUnitPtr unit = cGameUnit::createUnit(_id, s_services->units->getUnitTypeId(_type), _level,
                                              Vector2(120.0f, 80.0f), _max_level);
    unit->setState(US_IDLE);
    unit->show();
    unit->enable();
    return unit;
}

// Ends units as a level does, breaking every link between them.
void endUnits(std::vector<cGameUnitPtr>& _units)
{
    for (const cGameUnitPtr& unit : _units)
        if (unit)
        {
            unit->terminate();
            unit->clearInsideUnits();
            if (auto* character = dynamic_cast<cCharacterUnit*>(unit.get()))
                character->setBoundUnit(cGameUnitPtr());
        }
    _units.clear();
    // A unit hidden while the tooltips knew it is let go only at their next
    // frame, and no frame runs here: they forget it now. The manager itself
    // and its bubbles stay for the next input, as they stay from one level
    // to the next in the game.
    if (cTooltipManager* tooltips = findTooltipManager())
        tooltips->resetAll();
    cScavenger::freeAll();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_home = Fuzz::makeScratchRoot();
    ::setenv("XDG_DATA_HOME", s_home.c_str(), 1);
    ::setenv("KORVANE_MESSAGE_BOX_LOG", "/dev/null", 1);
    s_services = new sServices;
    s_table_places = new cXML(kTablePlaces, int(sizeof kTablePlaces - 1));
    // An empty section once, and the tooltips that live on from input to
    // input made, so that the program-wide objects the units and the
    // tooltips make on first use exist before the end is registered: it runs
    // after the services, before those objects are destroyed.
    getTooltipManager();
    LLVMFuzzerTestOneInput(nullptr, 0);
    std::atexit(endServices);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    if (_size > 1u << 16)
        return 0;
    std::vector<cGameUnitPtr> units = {
        make(u"Table1", u"Mebel_table_for_2", 0, -1),
        make(u"Chair1", u"chair", 0, -1),
        make(u"Machine1", u"EspressoMachine", 1, 1),
    };
    units[0]->loadXML(s_table_places);
    std::vector<cGameUnitPtr> loaded;
    Fuzz::cMemoryFile file(_data, _size);
    Fuzz::expectOnlyLoadErrors([&] { UnitSection::load(file, loaded); });
    units.insert(units.end(), loaded.begin(), loaded.end());
    loaded.clear();
    endUnits(units);
    if (cGameUnit::getLiveUnitsCount() != 0)
    {
        std::fprintf(stderr, "%d units left alive after the section\n",
                     int(cGameUnit::getLiveUnitsCount()));
        std::abort();
    }
    cGameUnit::setUniqueIdCounter(0);
    return 0;
}
