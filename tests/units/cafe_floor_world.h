#pragma once
// Fixed units and products on the demo level: the demo as the game ships it, its
// Game.xml with the drink time set to 10 s (the products' layout and effects
// come with every unit world), the game's HotSpots.xml for the jobs products and tables offer, and
// the client generator's file for the courier's client. After build(), frames() swaps the frame
// timer for one of exactly 1/60 s; a frame is one process() of the product, as the view tree runs
// it. The level object lets a test say that a staff member is held or dragged.

#include <memory>
#include <string>

#include "devices/table_unit.h"
#include "level/level_demo_world.h"
#include "staff/staff_kinds.h"
#include "support/fixed_step_timer.h"
#include "units/product_unit.h"
#include "units/unit_progress.h"

namespace CafeFloorTest
{

using namespace Engine;

constexpr Float kFrame = 1.0f / 60.0f;

class cCafeFloorGame : public cGame
{
public:
    void setStaffDragMode(Int _mode) { m_staff_drag_mode = _mode; }
    // Who the café's staff are, as the start of a day works it out.
    void setStaffConfiguration(const WString& _staff) { m_staff_configuration = _staff; }
};

class CafeFloorWorld : public LevelTest::LevelDemoWorld
{
protected:
    void SetUp() override
    {
        LevelTest::LevelDemoWorld::SetUp();
        m_floor_game = new cCafeFloorGame();
        m_game = m_floor_game;
    }

    void beforeStart() override
    {
        LevelTest::LevelDemoWorld::beforeStart();
        std::string game = UnitBaseTest::builtData("Game.xml");
        const std::string drink_time = "drink_time=\"20\"";
        const std::size_t at = game.find(drink_time);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            game.replace(at, drink_time.size(), "drink_time=\"10\"");
        world.writeData("Game.xml", game);
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
        world.writeData("Generator_Timed.xml", UnitBaseTest::sourceData("Generator_Timed.xml"));
    }

    void TearDown() override
    {
        for (cProductUnitPtr& product : m_products)
            if (product)
            {
                product->terminate();
                if (const cGameUnitPtr holder = product->getHolder())
                    holder->removeInsideUnit(product);
            }
        m_products.clear();
        LevelTest::LevelDemoWorld::TearDown();
    }

    // Takes a staff member off its job, or out of its rest, without letting
    // it look for another: the test decides what it does next.
    static void offDuty(cStaffUnit& _staff)
    {
        const cHotSpotPtr job = _staff.getStaffCurrentJob();
        if (!job)
            return;
        if (job.get() == &_staff)
            _staff.deleteHotSpot(false);
        else
            job->returnProcessing(false);
    }
    cStaffUnitPtr staff(const char16_t* _id) const
    {
        auto unit = boost::dynamic_pointer_cast<cStaffUnit>(m_game->getUnitById(_id));
        EXPECT_TRUE(unit) << WString(_id).toString();
        return unit;
    }

    // The demo built; frames of exactly 1/60 s from now on.
    cGame& frames()
    {
        cGame& game = build();
        m_timer.reset();
        m_timer = std::make_unique<TestSupport::cFixedStepTimer>(kFrame);
        return game;
    }

    // A product kept until the test ends, shown at a place of the floor.
    cProductUnitPtr product(const char16_t* _type, Int _level = 0)
    {
        auto unit = boost::dynamic_pointer_cast<cProductUnit>(make(u"product", _type, _level));
        EXPECT_TRUE(unit);
        unit->setPosition(Vector2(480.0f, 340.0f));
        unit->setState(US_IDLE);
        m_products.push_back(unit);
        return unit;
    }
    // A product set on a table of the demo with its thermometer shown, as
    // the table does when the product is put down.
    cProductUnitPtr onTable(const char16_t* _type, const char16_t* _table = u"Table1")
    {
        cProductUnitPtr unit = product(_type);
        table(_table)->addInsideUnits(unit);
        unit->showThermo();
        return unit;
    }
    cGameUnitPtr table(const char16_t* _id) const
    {
        cGameUnitPtr unit = m_game->getUnitById(_id);
        EXPECT_TRUE(unit) << "no table " << WString(_id).toString();
        return unit;
    }

    // Frames until the test says stop or the product has no thermometer;
    // the count of frames run.
    template <class F>
    Int runWhile(const cProductUnitPtr& _product, F _go_on, Int _most = 100000)
    {
        Int count = 0;
        while (count < _most && _product->hasThermo() && _go_on())
        {
            _product->process();
            ++count;
        }
        return count;
    }

    // The thermometer's value, -1 without one.
    static Float thermo(const cProductUnitPtr& _product)
    {
        return _product->getProgressBar() ? _product->getProgressBar()->getValue() : -1.0f;
    }

    cPlayerUnit& player() const
    {
        EXPECT_TRUE(m_game->getPlayerUnit());
        return *m_game->getPlayerUnit();
    }

    cCafeFloorGame* m_floor_game = nullptr;
    std::vector<cProductUnitPtr> m_products;
};

}  // namespace CafeFloorTest
