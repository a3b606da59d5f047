#pragma once
// The unit-base world with one more device type, "ice_cream_freezer"
// (tests/fixtures/units/ice_cream_freezer.xml, typed by hand): four upgrade
// levels priced 100, 200, 300 and 400, upgrade effect 0 from level 1 on. The
// game's Game.xml and the particle files and textures the build makes are in
// the data folder, so the game configuration reads its upgrade-button and
// upgrade-effect prototypes; it is ended before the root view goes.

#include <vector>

#include "level/game_config.h"
#include "unit_base_world.h"
#include "units/character_unit.h"

namespace UnitBaseTest
{

class SavedUnitsWorld : public UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        UnitBaseWorld::beforeStart();
        std::string units = sourceData("Units/Units.xml");
        const std::string freezer =
            "  <Unit Name=\"ice_cream_freezer\" Category=\"device\" LocName=\"IDS_UNIT_CHAIR\""
            " GeneralizedLocName=\"IDS_UNIT_GENERAL_DEVICE\">\n"
            "    <Upgrades>\n      <Level Price=\"100\"/>\n      <Level Price=\"200\"/>\n"
            "      <Level Price=\"300\"/>\n      <Level Price=\"400\"/>\n    </Upgrades>\n"
            "  </Unit>\n";
        units.insert(units.rfind("</Units>"), freezer);
        world.writeData("Units/Units.xml", units);
        world.writeData("Units/ice_cream_freezer.xml", unitFixture("ice_cream_freezer.xml"));
        world.writeData("Fixtures/saved_places.xml", unitFixture("saved_places.xml"));
        world.writeData("Game.xml", sourceData("Game.xml"));
        for (const char* name : {"Effects/sparkle.pyro", "Effects/steam.pyro", "Effects/smoke.pyro",
                                 "Textures/Particles/spark.png", "Textures/Particles/puff.png"})
            world.writeData(name, builtData(name));
    }

    void TearDown() override
    {
        endUnits(units);
        destroyGameConfig();
        UnitBaseWorld::TearDown();
    }

    // A unit of the list kept until the test ends.
    cGameUnitPtr keep(cGameUnitPtr _unit)
    {
        units.push_back(_unit);
        return _unit;
    }

    // Ends units as a level does, breaking every link between them, and
    // runs the deferred deletion.
    static void endUnits(std::vector<cGameUnitPtr>& _units)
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
        cScavenger::freeAll();
    }

    std::vector<cGameUnitPtr> units;
};

}  // namespace UnitBaseTest
