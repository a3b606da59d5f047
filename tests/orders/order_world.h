#pragma once
// A level object for the order suites: the game's own unit data with a few
// device types of the test's own added at the end of Units.xml (a latte
// machine, two ingredient devices and two cake showcases, one offering cake
// levels 0 and 1, one offering none), a level document of one floor unit,
// and the client "client_12" of the game's client type "student" with the
// order templates of a client entry the test gives. The cup counter starts at
// 6 and no drink is recorded as the last one.

#include <string>

#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "clients/generator.h"
#include "level_world.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "units/static_kinds.h"

namespace OrderTest
{

using namespace Engine;

// Device types the demo has not got yet, appended to the game's Units.xml.
const char* const kFixtureTypes = R"(
  <Unit Name="LatteMachine" Category="drink_device" Produce="CoffeeLatte" LocName="IDS_UNIT_COFFEE_MACHINE" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades><Level Price="300"><Products><Product MaxProdAmount="1"/></Products></Level></Upgrades>
  </Unit>
  <Unit Name="MilkFridge" Category="device" Produce="ingredients" LocName="IDS_UNIT_COFFEE_MACHINE" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades><Level Price="100" Ingredients="Milk;Cream"/></Upgrades>
  </Unit>
  <Unit Name="SyrupMachine" Category="device" Produce="ingredients" LocName="IDS_UNIT_COFFEE_MACHINE" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades><Level Price="100" Ingredients="CaramelSyrup;VanillaSyrup"/></Upgrades>
  </Unit>
  <Unit Name="CakeShowcase" Category="box" Produce="Cake" LocName="IDS_UNIT_CAKE_BOX" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades>
      <Level Price="200"><Products><Product MaxProdAmount="5"/><Product MaxProdAmount="3"/><Product MaxProdAmount="0"/><Product MaxProdAmount="0"/></Products></Level>
      <Level Price="300"><Products><Product MaxProdAmount="5"/><Product MaxProdAmount="0"/><Product MaxProdAmount="3"/></Products></Level>
      <Level Price="400"/>
    </Upgrades>
  </Unit>
  <Unit Name="EmptyShowcase" Category="box" Produce="Cake" LocName="IDS_UNIT_CAKE_BOX" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades><Level Price="200"><Products><Product MaxProdAmount="0"/><Product MaxProdAmount="0"/></Products></Level></Upgrades>
  </Unit>
)";

// The level object with the café level and the day set by the test.
class cOrderTestGame : public cGame
{
public:
    void setShopLevel(Int _level) { m_shop_level = _level; }
    void setDay(Int _week, Int _day)
    {
        m_week_number = _week;
        m_day_number = _day;
    }
    // The day's clients that have not left yet.
    void setClientsLeft(Int _count) { m_clients_left = _count; }
};

class OrderWorld : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }

    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        units.insert(units.rfind("</Units>"), kFixtureTypes);
        world.writeData("Units/Units.xml", units);
        const std::string machine = UnitBaseTest::sourceData("Units/EspressoMachine.xml");
        // The cake box's look at each of the showcase's three levels.
        std::string box = UnitBaseTest::sourceData("Units/CakeBox.xml");
        const std::size_t row = box.find("<L ");
        const std::string line = box.substr(row, box.find('\n', row) + 1 - row);
        box.insert(row, line + "    " + line + "    ");
        for (const char* name : {"LatteMachine", "MilkFridge", "SyrupMachine"})
            world.writeData(std::string("Units/") + name + ".xml", machine);
        for (const char* name : {"CakeShowcase", "EmptyShowcase"})
            world.writeData(std::string("Units/") + name + ".xml", box);
    }

    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        cOrder::resetSharedState();
        cOrder::s_cupCounter = 6;
        m_test_game = new cOrderTestGame();
        m_game = m_test_game;
    }

    void TearDown() override
    {
        for (cOrderPtr& order : m_orders)
            if (order)
                order->resetSharedPtrs();
        m_orders.clear();
        m_client.reset();
        g_tutorialOrderClient.reset();
        cOrder::resetSharedState();
        LevelTest::LevelWorld::TearDown();
    }

    cOrderTestGame& game() { return *m_test_game; }
    cGenerator& generator() { return *game().getGenerator(); }

    // The dessert weights of the day as running sums.
    void setDesserts(Int _nothing, Int _cake, Int _icecream, Int _both)
    {
        generator().setOrderChoiceBounds({_nothing, _nothing + _cake, _nothing + _cake + _icecream,
                                          _nothing + _cake + _icecream + _both});
    }

    // "client_12" of the client type "student", whose templates for the
    // café level come from the client entry; -1 is an ordinary client.
    boost::shared_ptr<cClientUnit> client(const std::string& _entry, Int _tutorial_type = -1)
    {
        if (!m_client)
        {
            m_client = make(u"client_12", u"student");
            m_client->setParent(nullptr);
        }
        auto unit = boost::dynamic_pointer_cast<cClientUnit>(m_client);
        EXPECT_TRUE(unit);
        unit->getTutorialOrderType() = _tutorial_type;
        cXML entry(_entry.c_str(), int(_entry.size()));
        clientType().loadOrders(&entry, game().getShopLevel());
        return unit;
    }
    cClientUnitType& clientType()
    {
        return dynamic_cast<cClientUnitType&>(*m_config->getUnitType(typeId(u"student")));
    }

    // An order composed for the client, kept until the test ends.
    cOrderPtr compose()
    {
        cOrderPtr order = cOrder::makeClientOrder(m_client);
        m_orders.push_back(order);
        return order;
    }
    // An order without a client, kept until the test ends.
    cOrderPtr scratch()
    {
        cOrderPtr order(new cOrder(cGameUnitPtr()));
        m_orders.push_back(order);
        return order;
    }

    // A unit of the level: made, hidden and put in the unit map.
    cGameUnitPtr place(const char16_t* _id, const char16_t* _type, Int _level = 0)
    {
        cGameUnitPtr unit = make(_id, _type, _level);
        unit->setParent(nullptr);
        game().addUnitInUnitsList(unit);
        return unit;
    }
    void remove(const char16_t* _id)
    {
        game().removeUnitFromUnitsList(game().getUnitById(_id), _id);
    }

    static WString typeName(const cOrder::sOrderItem& _item)
    {
        return _item.product->getUnitType()->getName();
    }

    cOrderTestGame* m_test_game = nullptr;
    cGameUnitPtr m_client;
    std::vector<cOrderPtr> m_orders;
};

// A client entry with one list of templates for the café level given, each
// template as dt, w and dl.
inline std::string clientEntry(Int _shop_level, const std::string& _templates)
{
    const std::string shop = "Shop" + std::to_string(_shop_level);
    return "<c Name=\"student\"><Orders><" + shop + ">" + _templates + "</" + shop +
           "></Orders></c>";
}

}  // namespace OrderTest
