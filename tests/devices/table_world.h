#pragma once
// The demo level as the build writes it (level/level_demo_world.h), built on
// its first day, with the game's own hot-spot file and the thermometer's
// layout: its tables with their seats and cup points are the ones the game
// ships. Products are the game's own types, made outside the level and
// ended with it; the tutorial manager is on only while a test switches it
// on, and the cursor is the test's.

#include <gtest/gtest.h>

#include <vector>

#include "devices/table_unit.h"
#include "level/level_demo_world.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/product_unit.h"

namespace TableTest
{

using namespace Engine;

class TableWorld : public LevelTest::LevelDemoWorld
{
protected:
    void beforeStart() override
    {
        LevelTest::LevelDemoWorld::beforeStart();
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
    }
    void SetUp() override
    {
        LevelTest::LevelDemoWorld::SetUp();
        cProfile::setIntProperty(u"T_DayNumber", 1);
        build();
    }
    void TearDown() override
    {
        cTutorialManager& tips = *getTutorialManager();
        tips.cancelActiveTip();
        tips.setEnabled(false);
        for (const cGameUnitPtr& unit : m_units)
        {
            // A unit the test left in the hand or on a table lets go of
            // them first.
            if (const cGameUnitPtr holder = unit->getHolder())
                holder->removeInsideUnit(unit);
            unit->terminate();
        }
        if (const cPlayerUnitPtr hand = player())
            if (hand->getHoldingProduct())
                hand->deleteHoldingProduct();
        m_units.clear();
        m_seat_holder.reset();
        LevelTest::LevelDemoWorld::TearDown();
    }

    cTableUnitPtr table(const char16_t* _id)
    {
        cTableUnitPtr found = boost::dynamic_pointer_cast<cTableUnit>(level().getUnitById(_id));
        EXPECT_TRUE(found) << WString(_id).toString();
        return found;
    }
    cPlayerUnitPtr player() { return m_game ? m_game->getPlayerUnit() : cPlayerUnitPtr(); }

    // A product of a game type, hidden, kept until the level goes.
    cProductUnitPtr product(const char16_t* _type, Int _level = 0,
                            const char16_t* _id = u"cup_from_device")
    {
        cProductUnitPtr made = cOrder::createOrderComponent(_id, _type, _level);
        EXPECT_TRUE(made);
        m_units.push_back(made);
        return made;
    }
    // A product standing on the cup point in the state given.
    cProductUnitPtr on(const cTableUnitPtr& _table, Int _point, eUnitState _state,
                       const char16_t* _type = u"CoffeeEspresso")
    {
        cProductUnitPtr made = product(_type);
        _table->addProductAtCupPoint(made, _point);
        made->setState(_state);
        return made;
    }
    // Trash on the cup point and the job it leaves.
    cProductUnitPtr trashOn(const cTableUnitPtr& _table, Int _point)
    {
        cProductUnitPtr made = on(_table, _point, US_TRASH);
        if (!_table->hasHotSpot())
            _table->createHotSpot(HST_DirtyTable);
        return made;
    }
    // An order unit left as trash at the seat (-1: none), in the unit map.
    boost::shared_ptr<cOrderUnit> orderTrash(const cTableUnitPtr& _table, Int _seat,
                                             const char16_t* _id = u"OrderUnit_9_1")
    {
        auto made = boost::dynamic_pointer_cast<cOrderUnit>(cGameUnit::createUnit(
            _id, m_config->getUnitTypeId(u"OrderUnit"), 0, _table->getPosition(), -1));
        EXPECT_TRUE(made);
        m_units.push_back(made);
        level().addUnitInUnitsList(made);
        made->setOrderTrash(_table, _seat);
        return made;
    }
    // The seat's client side taken (or given back) by a unit of the test.
    void takeSeat(const cTableUnitPtr& _table, Int _seat, Bool _take = true)
    {
        cAccessPoint& point = _table->getAccessPoint(_seat);
        point.client_state = _take ? cAccessPoint::AP_ASSIGNED : cAccessPoint::AP_FREE;
        point.client = _take ? seatHolder() : cGameUnitPtr();
    }
    // The unit on the cup point, if any.
    static cGameUnitPtr cupOn(const cTableUnitPtr& _table, Int _point)
    {
        return _table->getCupPoints().at(std::size_t(_point)).cup.lock();
    }
    static Bool inside(const cTableUnitPtr& _table, const cGameUnitPtr& _unit)
    {
        for (const cGameUnitPtr& each : _table->getInsideUnits())
            if (each == _unit)
                return true;
        return false;
    }
    static Bool listedFree(const cTableUnitPtr& _table)
    {
        return cTableUnit::getFreeHotSpots().count(_table.get()) == 1;
    }
    // The cursor on the point of the table (no logic step).
    void cursorOn(const cTableUnitPtr& _table, Int _point)
    {
        cursor = _table->getPosition() + _table->getCupPoints().at(std::size_t(_point)).pos_offset;
    }
    // The level runs as after a pause: units glow only then.
    void run()
    {
        level().pause();
        level().unpause();
        ASSERT_TRUE(level().isRunning());
    }
    cTutorialManager& tips()
    {
        cTutorialManager& manager = *getTutorialManager();
        manager.setEnabled(true);
        return manager;
    }

    std::vector<cGameUnitPtr> m_units;
    cGameUnitPtr m_seat_holder;

private:
    cGameUnitPtr seatHolder()
    {
        if (!m_seat_holder)
            m_seat_holder = product(u"Cake", 0, u"seat_holder");
        return m_seat_holder;
    }
};

}  // namespace TableTest
