#pragma once
// The drink machines' world: the game's own unit data on a running level of
// one floor unit (tests/level/level_world.h) with the game's HotSpots.xml,
// the game's sound catalogue and a frame of exactly 1/60 s. Two machine types
// of the test's own are added, typed by hand: one whose idle look has no
// "cups" layer, and one whose work takes no time at all (its level times and
// its animations are 0).

#include <memory>
#include <string>
#include <vector>

#include "devices/drink_device_unit.h"
#include "effects/game_sounds.h"
#include "level/level_world.h"
#include "orders/order.h"
#include "staff/staff_kinds.h"
#include "support/fixed_step_timer.h"
#include "support/memory_file.h"
#include "tutorial/tutorial_manager.h"
#include "units/product_unit.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

namespace DrinkDeviceTest
{

using namespace Engine;
using TestSupport::cMemoryFile;

constexpr Float kFrame = 1.0f / 60.0f;

const char* const kFixtureTypes = R"(
  <Unit Name="CuplessMachine" Category="drink_device" Produce="CoffeeEspresso" LocName="IDS_UNIT_COFFEE_MACHINE" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades><Level Price="1" PrepareTime="1" WorkTime="1" HandleOffset="0,0"><Products><Product MaxProdAmount="1"/></Products></Level></Upgrades>
  </Unit>
  <Unit Name="InstantMachine" Category="drink_device" Produce="CoffeeEspresso" LocName="IDS_UNIT_COFFEE_MACHINE" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades><Level Price="1" PrepareTime="0" WorkTime="0" HandleOffset="0,0"><Products><Product MaxProdAmount="1"/></Products></Level></Upgrades>
  </Unit>
)";

inline std::string machineFile(bool _idle_cups)
{
    const std::string selection =
        "<State Id=\"SELECTION\" Picture=\"Units/Pictures/coffee_machine.png\" size=\"56 64\""
        " anim_length=\"0\" Visible=\"1\" Enable=\"1\"/>";
    const std::string cups =
        "<State Id=\"cups\" Picture=\"Units/Pictures/coffee_cups.png\" size=\"36 14\""
        " frames_count=\"2\" anim_columns=\"4\" anim_length=\"0\" Visible=\"1\" Enable=\"1\"/>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Unit>\n"
           "  <UpStatesMatrix><L idle=\"m\" work=\"m_work\"/></UpStatesMatrix>\n"
           "  <ViewStates>\n"
           "    <S Name=\"m\">" +
           selection + (_idle_cups ? cups : std::string()) +
           "</S>\n"
           "    <S Name=\"m_work\">" +
           selection + cups +
           "</S>\n"
           "  </ViewStates>\n</Unit>\n";
}

using cDrinkDevicePtr = boost::shared_ptr<cDrinkDeviceUnit>;

class DrinkDevice : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        units.insert(units.rfind("</Units>"), kFixtureTypes);
        world.writeData("Units/Units.xml", units);
        world.writeData("Units/CuplessMachine.xml", machineFile(false));
        world.writeData("Units/InstantMachine.xml", machineFile(true));
    }
    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        build();
        m_timer.reset();
        m_timer = std::make_unique<TestSupport::cFixedStepTimer>(kFrame);
        m_game_sounds = std::make_unique<cGameSounds>();
        startSounds();
    }
    void TearDown() override
    {
        cTutorialManager& tutorial = *getTutorialManager();
        tutorial.cancelActiveTip();
        tutorial.setEnabled(false);
        cGameUnit::setTutorTarget(cGameUnitPtr());
        for (cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        g_tutorialOrderClient.reset();
        for (cGameUnitPtr& unit : m_units)
            unit->terminate();
        m_units.clear();
        m_sounds.reset();
        m_game_sounds.reset();
        LevelTest::LevelWorld::TearDown();
    }

    TestSupport::cFixedStepTimer& timer()
    {
        return static_cast<TestSupport::cFixedStepTimer&>(*m_timer);
    }

    // A unit of the level, idle, in the unit map, after its level start.
    cGameUnitPtr place(const char16_t* _id, const char16_t* _type, Int _level = 0)
    {
        cGameUnitPtr unit = make(_id, _type, _level);
        unit->setParent(nullptr);
        level().addUnitInUnitsList(unit);
        unit->setPosition(Vector2(300.0f, 200.0f));
        unit->setState(US_IDLE);
        unit->onStartLevel();
        m_units.push_back(unit);
        return unit;
    }
    cDrinkDevicePtr machine(Int _level, const char16_t* _id = u"Machine1",
                            const char16_t* _type = u"EspressoMachine")
    {
        cDrinkDevicePtr device =
            boost::dynamic_pointer_cast<cDrinkDeviceUnit>(place(_id, _type, _level));
        EXPECT_TRUE(device);
        return device;
    }
    // A staff member of the type at the level (the staff data stop at level
    // 1; the level is set by hand).
    cStaffUnitPtr staff(const char16_t* _type, Int _level)
    {
        cGameUnitPtr unit = make(_type, _type, 0);
        unit->setUpgradeLevel(_level, unit->getState(), true);
        m_units.push_back(unit);
        return boost::dynamic_pointer_cast<cStaffUnit>(unit);
    }

    // The moments at which cups came in one cycle: the time the phase had
    // left and whether the cycle had ended.
    struct sCupMoment
    {
        Float time_left;
        Bool idle;
    };
    std::vector<sCupMoment> runCycle(const cDrinkDevicePtr& _device)
    {
        std::vector<sCupMoment> moments;
        _device->startWorkDevice();
        for (Int i = 0; i < 3000 && _device->isCycling(); ++i)
        {
            const Int before = _device->getCupsAmount();
            _device->process();
            if (_device->getCupsAmount() != before)
                moments.push_back({_device->getPhaseTimeLeft(), !_device->isWork()});
        }
        EXPECT_FALSE(_device->isCycling());
        return moments;
    }
    // Frames until the prepare phase is over; the work phase's first frame
    // has not run yet.
    void runPreparePhase(const cDrinkDevicePtr& _device)
    {
        _device->startWorkDevice();
        const cDeviceUnitUpgrade* upgrade =
            dynamic_cast<const cDeviceUnitUpgrade*>(_device->getCurrentUpgrade());
        const Float work_time = upgrade->getWorkTime();
        for (Int i = 0; i < 3000 && _device->getPhaseTimeLeft() != work_time; ++i)
            _device->process();
        ASSERT_EQ(_device->getPhaseTimeLeft(), work_time);
    }

    Int playedCount(const std::string& _sound) const
    {
        Int count = 0;
        for (const std::string& name : m_sounds->played)
            if (name.find(_sound) != std::string::npos)
                ++count;
        return count;
    }
    static UInt cupsFrame(const cDrinkDevicePtr& _device)
    {
        cViewStateButton* cups = _device->getCurrentViewState()->getStateItemButton("cups");
        EXPECT_TRUE(cups);
        return cups ? cups->getAnimFrame() : 99;
    }
    static Bool offersItsJob(const cDrinkDevicePtr& _device)
    {
        const Bool listed = cDrinkDeviceUnit::getFreeHotSpots().count(_device.get()) == 1;
        EXPECT_EQ(listed, _device->hasHotSpot()) << "the free registry follows the hot spot";
        return _device->hasHotSpot() && _device->getHotSpotType() == HST_DrinkDevice;
    }

    cPlayerUnit& player() { return *level().getPlayerUnit(); }
    cTutorialManager& tutorial() { return *getTutorialManager(); }

    std::unique_ptr<cGameSounds> m_game_sounds;
    std::vector<cGameUnitPtr> m_units;
    std::vector<cOrderPtr> m_orders;
};

}  // namespace DrinkDeviceTest
