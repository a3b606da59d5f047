#pragma once
// A level object for the suites of a client at the cash desk: the order
// world's level and client "client_12" of the game's type "student" (gender
// 2, so its voice is "woman2"; its look and the tea's show every state the
// suites set), the player's unit, the game's sound
// catalogue heard through a recording sound manager, the payment's flying
// text, and two tables made on the level: the cash desk "Bar" and "Table1",
// one client place each with three cup places. Orders are put together by
// hand from the game's products; frames are logic steps of 0.01 s followed
// by one frame of the client.

#include <memory>
#include <string>
#include <vector>

#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "hud/level_ui.h"
#include "order_world.h"
#include "staff/staff_kinds.h"

namespace ClientTest
{

using namespace Engine;

// One client place with its three cup places, and the staff's place beside.
inline std::string oneSeatTable(const char* _id, const char* _client_cell, const char* _staff_cell)
{
    return std::string("<Unit Id=\"") + _id + R"(" Type="Mebel_table_for_2">
  <Upgrades><U><AccessPoints>
    <p Class="0" ClientCell=")" +
           _client_cell + "\" StaffCell=\"" + _staff_cell + R"(">
      <cup CupOffset="-12 -18"/><cup CupOffset="0 -18"/><cup CupOffset="12 -18"/>
    </p>
  </AccessPoints></U></Upgrades>
</Unit>)";
}

// The unit file with the state shown by the view on every row of its
// state matrix where the state is missing.
inline std::string withState(std::string _unit_xml, const std::string& _state,
                             const std::string& _view)
{
    for (std::size_t row = _unit_xml.find("<L "); row != std::string::npos;
         row = _unit_xml.find("<L ", row + 3))
    {
        const std::size_t end = _unit_xml.find('>', row);
        if (_unit_xml.substr(row, end - row).find(" " + _state + "=\"") == std::string::npos)
            _unit_xml.insert(row + 3, _state + "=\"" + _view + "\" ");
    }
    return _unit_xml;
}

class CashDeskWorld : public OrderTest::OrderWorld
{
protected:
    // Voices of the client type "student".
    static constexpr const char* kVoice = "woman2";

    void beforeStart() override
    {
        OrderTest::OrderWorld::beforeStart();
        // The game's own click timeout on a client; without it none would
        // count as a second click.
        std::string game = LevelTest::kGameXml;
        game.insert(game.rfind("</Game>"),
                    "  <ClientBehaviour userDoubleClick_timeout=\"0.6\"/>\n");
        world.writeData("Game.xml", game);
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
        writeFlyingIconText();
        // A product at work (being prepared) and a client carrying or at
        // work (a musician playing).
        world.writeData("Units/Tea.xml",
                        withState(UnitBaseTest::sourceData("Units/Tea.xml"), "work", "product"));
        world.writeData("Units/student.xml",
                        withState(withState(UnitBaseTest::sourceData("Units/student.xml"), "carry",
                                            "client_walk"),
                                  "work", "client_idle"));
    }

    void SetUp() override
    {
        OrderTest::OrderWorld::SetUp();
        if (HasFatalFailure())
            return;
        // The step that makes the player's unit.
        game().start_step2();
        m_player = game().getPlayerUnit();
        ASSERT_TRUE(m_player);
        m_catalogue = std::make_unique<cGameSounds>();
        startSounds();
        m_bar = table("Bar", "24,11", "24,9");
        m_table1 = table("Table1", "28,23", "29,24");
        m_guest = client(OrderTest::clientEntry(0, R"(<o dt="Tea" w="5" dl="1"/>)"));
        ASSERT_TRUE(m_guest);
        m_guest->getMood().setMood(3);
    }

    void TearDown() override
    {
        m_catalogue.reset();
        if (m_player)
            m_player->throwProduct(false);
        if (m_guest)
        {
            if (m_guest->hasHotSpot())
                m_guest->deleteHotSpot(false);
            m_guest->setTableUnit(cGameUnitPtr());
            m_guest->setBoundUnit(cGameUnitPtr());
            m_guest->resetCallbacks();
        }
        for (const cTableUnitPtr& unit : {m_bar, m_table1})
            if (unit)
            {
                unit->resetAllLinksOfAccessPoint();
                unit->clearInsideUnits();
            }
        m_products.clear();
        m_bar.reset();
        m_table1.reset();
        m_guest.reset();
        m_player.reset();
        OrderTest::OrderWorld::TearDown();
    }

    // A one-place table of the level, bought.
    cTableUnitPtr table(const char* _id, const char* _client_cell, const char* _staff_cell)
    {
        const std::string narrow(_id);
        const WString id(narrow.begin(), narrow.end());
        const cTableUnitPtr made =
            boost::dynamic_pointer_cast<cTableUnit>(place(id.c_str(), u"Mebel_table_for_2"));
        EXPECT_TRUE(made);
        if (!made)
            return made;
        const std::string xml = oneSeatTable(_id, _client_cell, _staff_cell);
        cXML table_xml(xml.c_str(), int(xml.size()));
        made->loadXML(&table_xml);
        made->setBought(true);
        return made;
    }

    // The client's order of the products (type and upgrade level), handed
    // to it as the order builder does.
    cOrderPtr orderOf(std::initializer_list<std::pair<const char16_t*, Int>> _products)
    {
        cOrderPtr order(new cOrder(m_guest));
        Int n = 0;
        for (const auto& wanted : _products)
        {
            const std::string id = "ordered_" + std::to_string(n++);
            order->addOrderItem(cOrder::createOrderComponent(WString(id.begin(), id.end()),
                                                             wanted.first, wanted.second));
        }
        m_orders.push_back(order);
        m_guest->setClientOrder(order);
        return order;
    }

    // A product made for the test, with its ingredients.
    cProductUnitPtr product(const char16_t* _type, Int _level,
                            std::initializer_list<const char16_t*> _ingredients = {})
    {
        const std::string id = "made_" + std::to_string(m_products.size());
        cProductUnitPtr made =
            cOrder::createOrderComponent(WString(id.begin(), id.end()), _type, _level);
        for (const char16_t* ingredient : _ingredients)
            made->addIngredient(ingredient);
        m_products.push_back(made);
        return made;
    }

    // The client stands at the table on its only place, as a finished walk
    // leaves it, and waits for its products there.
    void waitAt(const cTableUnitPtr& _table)
    {
        _table->assingAccessPoint(m_guest, 0);
        _table->addInsideUnits(m_guest);
        m_guest->setIndexAp(0);
        m_guest->setTableUnit(_table);
        m_guest->createWaitOrderHS();
    }

    // The player's hand takes the product (it turns idle) and clicks the
    // client.
    void handOver(const cProductUnitPtr& _product)
    {
        m_player->takeProduct(_product);
        m_guest->onClicked(m_player);
    }

    // One logic step, then one frame of the client.
    void frame()
    {
        step();
        m_guest->process();
    }
    void frames(Int _count)
    {
        for (Int i = 0; i < _count; ++i)
            frame();
    }

    // The sound files the game played since the last call.
    std::vector<std::string> heard()
    {
        std::vector<std::string> played;
        played.swap(m_sounds->played);
        return played;
    }
    static std::string voiceFile(const std::string& _family)
    {
        return "sounds/" + _family + kVoice + ".ogg";
    }

    cBubbleAggregator& bubbles() { return *m_guest->getBubbleAggregator(); }

    std::unique_ptr<cGameSounds> m_catalogue;
    cPlayerUnitPtr m_player;
    cTableUnitPtr m_bar;
    cTableUnitPtr m_table1;
    cClientUnitPtr m_guest;
    std::vector<cProductUnitPtr> m_products;
};

}  // namespace ClientTest
