#pragma once
// What the suites of walking characters and hot spots share: the unit-type
// registry over a small Units.xml (a client, a barista with two levels of
// laziness and a desired salary of 100, the player, a table), a "Game.xml"
// with the walking settings the tests count on and every job equally
// important to every role, a "HotSpots.xml" the suite chooses, and a frame timer whose
// step is exactly 1/60 s. Units are made as the factory makes them: one
// shared pointer with the unit deleter, and their deferred deletion runs at
// the end of every test, after which no unit may be alive.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/game_config.h"
#include "staff/staff_unit.h"
#include "support/fixed_step_timer.h"
#include "support/job_priorities_xml.h"
#include "ui/scavenger.h"
#include "units/character_unit.h"
#include "units_world.h"

namespace UnitsTest
{

// Typed by hand.
const char* const kBehaviourUnits =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Units>\n"
    "  <u Name=\"guest\" Category=\"client\"/>\n"
    "  <u Name=\"barista\" Category=\"staff\">\n"
    "    <Upgrades>\n"
    "      <Level Laziness=\"0.4\" MinMaxLaziness=\"0.1,0.9\" DesiredSalary=\"100\"\n"
    "             MinMaxSalary=\"50,200\"/>\n"
    "      <Level Laziness=\"0.25\" MinMaxLaziness=\"0.1,0.9\" DesiredSalary=\"100\"\n"
    "             MinMaxSalary=\"50,200\"/>\n"
    "    </Upgrades>\n"
    "  </u>\n"
    "  <u Name=\"player\" Category=\"staff\"/>\n"
    "  <u Name=\"cafe_table\" Category=\"table\"/>\n"
    "</Units>\n";

// Turn speed 8 rad/s (0.1333 a frame), speed 10 a second, snap below 0.05.
inline const std::string kBehaviourGame =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Game>\n"
    "  <UnitBehaviour unit_turn_speed=\"8\" unit_speed=\"10\" min_angle_delta=\"0.05\"/>\n" +
    TestSupport::everyJobAlike() + "</Game>\n";

constexpr Engine::Float kFrame = 1.0f / 60.0f;

// A character that counts what the unit base reports to it.
template <class tBase>
class cCounting : public tBase
{
public:
    using tBase::tBase;

    void onPositionChanged() override
    {
        ++position_changes;
        tBase::onPositionChanged();
    }
    void onDirectionChanged() override
    {
        ++direction_changes;
        tBase::onDirectionChanged();
    }
    // The test units have no view states: a state change is only counted.
    void onStateChanged() override { ++state_changes; }
    Engine::Float getSuitability(cStaffUnitPtr /*_staff*/) override { return suitability; }
    void resetCallbacks() override { ++callbacks_reset; }
    void onProcessing() override
    {
        processing_seen.push_back(this->isProcessing());
        tBase::onProcessing();
    }

    Engine::Int position_changes = 0;
    Engine::Int direction_changes = 0;
    Engine::Int callbacks_reset = 0;
    Engine::Int state_changes = 0;
    // The processing flag each onProcessing saw.
    std::vector<Engine::Bool> processing_seen;
    Engine::Float suitability = 0.0f;
};

// A client, a group member or any character that is not staff.
class cTestClient : public cCounting<cCharacterUnit>
{
public:
    cTestClient(UnitTypeId _type, eUnitClass _unit_class)
        : cCounting<cCharacterUnit>(_type, nullptr, _unit_class)
    {
    }
};

// A staff member that also writes down the jobs given back to it.
class cTestStaff : public cCounting<cStaffUnit>
{
public:
    cTestStaff(UnitTypeId _type, eUnitClass _unit_class)
        : cCounting<cStaffUnit>(_type, nullptr, _unit_class)
    {
    }
    void onHotSpotProcessingReturned(Engine::Bool _is_outer_reason) override
    {
        returned.push_back(_is_outer_reason);
        // What the job still says when the staff member hears of it.
        job_when_returned = getStaffCurrentJob();
    }

    std::vector<Engine::Bool> returned;
    cHotSpotPtr job_when_returned;
};

using cTestClientPtr = boost::shared_ptr<cTestClient>;
using cTestStaffPtr = boost::shared_ptr<cTestStaff>;

// The bubbles' layout as the game's has it, pictures and texts left out.
const char* const kBareBubbles = R"(<Bubble left_aligned_bubbles_X_off="-90 0">
  <Bubbles show_left_aligned_bubbles_pos="150"><b/><b/><b/><b/><b/><b/></Bubbles>
  <BubblesOrder_ClientThink><b/><b/><b/></BubblesOrder_ClientThink>
  <BubblesOrder_WaiterAnswers><b/><b/><b/></BubblesOrder_WaiterAnswers>
  <WrongOrderBubble><b/><b/></WrongOrderBubble>
  <BubbleIcons timeout="1.0" timeout_HELLO="1.2">
    <Icons><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/></Icons>
  </BubbleIcons>
  <MoodAction/>
</Bubble>)";

class BehaviourWorld : public UnitsWorld
{
protected:
    // The services over the suite's units, the walking settings and this
    // hot-spot file.
    void startWith(const std::string& _hot_spots)
    {
        m_world.writeData("Game.xml", kBehaviourGame);
        m_world.writeData("Units/common.xml", "<?xml version=\"1.0\"?>\n<Common/>\n");
        m_world.writeData("HotSpots.xml", _hot_spots);
        // Every walking character builds its bubbles: without a graphics
        // device here, from a layout of the game's structure that names no
        // pictures.
        m_world.writeData("UI/Bubble.xml", kBareBubbles);
        start(kBehaviourUnits);
        registry();
        destroyGameConfig();
        m_timer = std::make_unique<TestSupport::cFixedStepTimer>(kFrame);
    }

    void TearDown() override
    {
        Engine::cScavenger::freeAll();
        EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << "units left alive";
        EXPECT_TRUE(cGameUnit::getHotSpotUnits().empty());
        destroyGameConfig();
        m_timer.reset();
    }

    // Units of the type, made as the factory makes units.
    template <class T>
    boost::shared_ptr<T> made(const char16_t* _type, eUnitClass _unit_class, Engine::Int _level)
    {
        auto* unit = new T(registry().getUnitTypeId(_type), _unit_class);
        cGameUnitPtr owner(unit, &cGameUnit::unitDiscarder);
        unit->setUpgradeLevel(_level, unit->getState(), true);
        return boost::static_pointer_cast<T>(owner);
    }
    cTestClientPtr makeClient(const char16_t* _type, eUnitClass _unit_class = kUnitClassClient)
    {
        return made<cTestClient>(_type, _unit_class, 0);
    }
    cTestStaffPtr makeStaff(const char16_t* _type, eUnitClass _unit_class = kUnitClassBarista,
                            Engine::Int _level = 0)
    {
        return made<cTestStaff>(_type, _unit_class, _level);
    }

    // Frames of the character's own work.
    static void frames(cGameUnit& _unit, Engine::Int _count)
    {
        for (Engine::Int i = 0; i < _count; ++i)
            _unit.process();
    }

    std::unique_ptr<TestSupport::cFixedStepTimer> m_timer;
};

}  // namespace UnitsTest
