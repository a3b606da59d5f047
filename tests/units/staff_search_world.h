#pragma once
// The staff's job search on a running level of one floor unit
// (tests/level/level_world.h) over the game's own unit data, with a Game.xml
// whose job-search factors are C 1, Kp 1 and Kd 0.01 and whose job
// priorities give a barista every job at importance 2 (a courier only
// MakeOrder, and no list for the musician). The hot spots are units of the
// searched classes whose suitability the test sets; they stand in the unit
// map under their own names, so that the level finds the clients waiting
// for products.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clients/client_unit.h"
#include "devices/drink_device_unit.h"
#include "devices/product_box_unit.h"
#include "devices/table_unit.h"
#include "level/game_config.h"
#include "level/level_world.h"
#include "orders/order.h"
#include "staff/staff_unit.h"
#include "support/job_priorities_xml.h"
#include "ui/multiline_text.h"
#include "units/product_unit.h"

namespace SearchTest
{

using namespace Engine;

const char* const kSearchSettings = R"(
  <HotSpots common_factor_for_hoptspot_finding="1" priority_factor_for_hoptspot_finding="1" distance_factor_for_hoptspot_finding="0.01"/>
  <JobPriorities>
    <Barista>
      <j Job="DrinkDevice" Importance="2"/>
      <j Job="ReplenishShowcase" Importance="2"/>
      <j Job="DirtyTable" Importance="2"/>
      <j Job="ReadyProduct" Importance="2"/>
      <j Job="WaitBill" Importance="2"/>
      <j Job="MakeOrder" Importance="2"/>
      <j Job="WaitOrder" Importance="2"/>
      <j Job="MakeOrder" Importance="9"/>
    </Barista>
    <Waiter>
      <j Job="MakeOrder" Importance="1"/>
    </Waiter>
    <Courier>
      <j Job="MakeOrder" Importance="1"/>
    </Courier>
  </JobPriorities>
)";

// The level fixture's Game.xml with the search's settings in place of any
// job priorities it has.
inline std::string searchGameXml()
{
    return TestSupport::withJobPriorities(LevelTest::kGameXml, kSearchSettings);
}

// A unit of a searched class whose suitability for every staff member is
// the test's.
template <class tBase>
class cSuited : public tBase
{
public:
    using tBase::tBase;
    Float getSuitability(cStaffUnitPtr /*_staff*/) override { return suitability; }
    // Named and read from its type file, as the factory makes units.
    void readTypeFile(const WString& _id) { tBase::createUnit(_id, 0, Vector2(), -1); }
    Float suitability = 1.0f;
};

using cSuitedDevice = cSuited<cDrinkDeviceUnit>;
using cSuitedBox = cSuited<cProductBoxUnit>;
using cSuitedTable = cSuited<cTableUnit>;
using cSuitedProduct = cSuited<cProductUnit>;
using cSuitedClient = cSuited<cClientUnit>;

class SearchWorld : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        world.writeData("Game.xml", searchGameXml());
    }
    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        build();
    }
    void TearDown() override
    {
        for (cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        for (const cGameUnitPtr& unit : m_units)
        {
            if (const cGameUnitPtr holder = unit->getHolder())
                holder->removeInsideUnit(unit);
            if (unit->hasHotSpot())
                unit->deleteHotSpot(false);
        }
        // Without a level a staff member let go looks for no work (and rests
        // nowhere): the level goes first.
        endLevel();
        for (const cGameUnitPtr& unit : m_units)
            unit->terminate();
        m_units.clear();
        LevelTest::LevelWorld::TearDown();
    }

    // A unit of the searched class T (of the game type), named, placed at the
    // position, in the unit map, offering a hot spot of the kind at the
    // priority.
    template <class T, class... tArgs>
    boost::shared_ptr<T> offer(const char16_t* _name, const char16_t* _type, eHotSpotType _kind,
                               Float _priority, Vector2 _pos, tArgs... _args)
    {
        auto* unit = new T(typeId(_type), nullptr, _args...);
        boost::shared_ptr<T> owner(cGameUnitPtr(unit, &cGameUnit::unitDiscarder), unit);
        unit->readTypeFile(_name);
        unit->setPosition(_pos);
        unit->setDstPosition(_pos);
        level().addUnitInUnitsList(owner);
        m_units.push_back(owner);
        if (_kind != HST_None)
        {
            unit->createHotSpot(_kind);
            unit->setPriority(_priority);
        }
        return owner;
    }
    boost::shared_ptr<cSuitedClient> client(const char16_t* _name, eHotSpotType _kind,
                                            Float _priority, Vector2 _pos)
    {
        return offer<cSuitedClient>(_name, u"student", _kind, _priority, _pos, kUnitClassClient);
    }
    // A client waiting for a product of the type and level; it offers a
    // WaitOrder job nobody takes (suitability 0).
    boost::shared_ptr<cSuitedClient> waitingFor(const char16_t* _name, const char16_t* _type,
                                                Int _level)
    {
        auto waiting = client(_name, HST_None, 0.0f, Vector2(700.0f, 500.0f));
        waiting->suitability = 0.0f;
        cOrderPtr order(new cOrder(waiting));
        order->addOrderItem(cOrder::createOrderComponent(u"Wanted", _type, _level));
        waiting->setClientOrder(order);
        m_orders.push_back(order);
        waiting->createHotSpot(HST_WaitOrder);
        return waiting;
    }
    // A product of the type lying in the table, offering the kind.
    boost::shared_ptr<cSuitedProduct> productIn(const cGameUnitPtr& _table, const char16_t* _name,
                                                eHotSpotType _kind, Float _priority, Vector2 _pos,
                                                const char16_t* _type = u"CoffeeEspresso")
    {
        auto made = offer<cSuitedProduct>(_name, _type, HST_None, 0.0f, _pos);
        if (_table)
            _table->addInsideUnits(made);
        made->createHotSpot(_kind);
        made->setPriority(_priority);
        return made;
    }
    // A barista of the game's data, standing at the position.
    cStaffUnitPtr staffAt(const char16_t* _name, Vector2 _pos)
    {
        cStaffUnitPtr staff = boost::dynamic_pointer_cast<cStaffUnit>(make(_name, _name, 0));
        EXPECT_TRUE(staff);
        staff->setDstPosition(_pos);
        m_units.push_back(staff);
        return staff;
    }

    static std::string diagnosticsOf(const cGameUnit& _unit)
    {
        return _unit.getDiagnosticsText() ? _unit.getDiagnosticsText()->getText().toString()
                                          : std::string("(none)");
    }
    static Bool diagnosticsShown(const cGameUnit& _unit)
    {
        return _unit.getDiagnosticsText() && _unit.getDiagnosticsText()->isVisible();
    }

    std::vector<cGameUnitPtr> m_units;
    std::vector<cOrderPtr> m_orders;
};

}  // namespace SearchTest
