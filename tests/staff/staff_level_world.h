#pragma once
// A level for the staff's pay and job cycle: the level world of
// tests/level/level_world.h with three staff types appended to the game's
// own Units.xml (typed by hand below; each wears the look of "BaristaMan"),
// one level unit of each and a floor unit that can offer a job.
//
//   PayBarista    Laziness 0.4 within (0.1, 0.9), DesiredSalary 100 within
//                 (50, 200), MoveSpeed 2 with factor 1 within (0.5, 1.5); its
//                 level 1 asks 120 within (60, 240)
//   LazyBarista   laziness pinned at 0.99 (at any salary)
//   IdleBarista   laziness 1 at the desired salary 100, bounds (0, 1)
//
// Level units: "BaristaMan" (PayBarista, up to level 1), "BaristaWoman"
// (LazyBarista), "WaiterMan" (IdleBarista), "Rug" (a floor); the places of
// "Fixtures/saved_places.xml" for a table made by a test. The tutorial
// manager is switched off and its tips cleared around every test.

#include <string>

#include "level/level_world.h"
#include "staff/staff_unit.h"
#include "tutorial/tutorial_manager.h"

namespace StaffTest
{

using namespace Engine;

const char* const kStaffTypes = R"(
  <Unit Name="PayBarista" Category="staff" LocName="IDS_UNIT_BARISTA" GeneralizedLocName="IDS_UNIT_GENERAL_STAFF">
    <Upgrades>
      <Level Laziness="0.4" MinMaxLaziness="0.1,0.9" DesiredSalary="100" MinMaxSalary="50,200" MoveSpeed="2.0" MoveSpeedFactor="1" MinMaxMoveSpeed="0.5,1.5"/>
      <Level Laziness="0.4" MinMaxLaziness="0.1,0.9" DesiredSalary="120" MinMaxSalary="60,240" MoveSpeed="2.0" MoveSpeedFactor="1" MinMaxMoveSpeed="0.5,1.5"/>
    </Upgrades>
  </Unit>
  <Unit Name="LazyBarista" Category="staff" LocName="IDS_UNIT_BARISTA" GeneralizedLocName="IDS_UNIT_GENERAL_STAFF">
    <Upgrades>
      <Level Laziness="0.99" MinMaxLaziness="0.99,0.99" DesiredSalary="100" MinMaxSalary="50,200" MoveSpeed="2.0" MinMaxMoveSpeed="0.5,1.5"/>
    </Upgrades>
  </Unit>
  <Unit Name="IdleBarista" Category="staff" LocName="IDS_UNIT_BARISTA" GeneralizedLocName="IDS_UNIT_GENERAL_STAFF">
    <Upgrades>
      <Level Laziness="1" MinMaxLaziness="0,1" DesiredSalary="100" MinMaxSalary="50,200" MoveSpeed="2.0" MinMaxMoveSpeed="0.5,1.5"/>
    </Upgrades>
  </Unit>
)";

const char* const kStaffLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Rug" Type="floor" Pos="100 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="BaristaMan" Type="PayBarista" Pos="200 300"><UpTable><S max_lvl="1" buy="0"/></UpTable></Unit>
    <Unit Id="BaristaWoman" Type="LazyBarista" Pos="220 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="WaiterMan" Type="IdleBarista" Pos="240 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells/>
</LevelDocument>
)";

class StaffLevelWorld : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return kStaffLevel; }

    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        units.insert(units.rfind("</Units>"), kStaffTypes);
        world.writeData("Units/Units.xml", units);
        const std::string barista = UnitBaseTest::sourceData("Units/BaristaMan.xml");
        for (const char* type : {"PayBarista", "LazyBarista", "IdleBarista"})
            world.writeData(std::string("Units/") + type + ".xml", barista);
        // A table's element with two places (tests/fixtures/units, typed by
        // hand).
        world.writeData("Fixtures/saved_places.xml", UnitBaseTest::unitFixture("saved_places.xml"));
    }
    void SetUp() override
    {
        resetTutorial();
        LevelTest::LevelWorld::SetUp();
    }
    void TearDown() override
    {
        // A resting staff member's job is itself: its rest ends before the
        // level goes, so that nothing keeps it alive.
        if (m_game)
            for (cStaffUnit* staff : cStaffUnit::getStaffRegistry())
                if (staff->hasHotSpot())
                    staff->deleteHotSpot(false);
        LevelTest::LevelWorld::TearDown();
        resetTutorial();
    }
    static void resetTutorial()
    {
        // Before and after the world the test's manager does not exist.
        cTutorialManager* tutorial = getTutorialManager();
        if (!tutorial)
            return;
        tutorial->cancelActiveTip();
        tutorial->isGamePausedByTip() = false;
        tutorial->setEnabled(false);
    }

    cStaffUnitPtr staff(const char16_t* _id)
    {
        return boost::dynamic_pointer_cast<cStaffUnit>(level().getUnitById(_id));
    }
};

}  // namespace StaffTest
