#pragma once
// A level object for the suites of a client's service (its jobs for the
// staff and its order bubble): the order world's level and client
// "client_12" of the game's type "student" (gender 2), with a Game.xml that
// sets the order bubble's time to 2.5 s and gives the hired barista woman
// and waiter man their own values for the order jobs at a table. The level
// holds the table "Table1" (two seats, the client's places and the staff's
// beside them) and both staff members, hired; the game's HotSpots.xml gives
// the jobs their values.
//
//   job at a table    BaristaWoman  WaiterMan
//   MakeOrder         0.4           0.6
//   WaitOrder         0.25          0.75

#include <string>

#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "files/xml.h"
#include "order_world.h"
#include "staff/staff_unit.h"

namespace ClientTest
{

using namespace Engine;

// Two seats: the client stands on ClientCell, a staff member serving it on
// StaffCell.
const char* const kTable1 = R"(<Unit Id="Table1" Type="Mebel_table_for_2">
  <Upgrades><U><AccessPoints>
    <p Class="0" ClientCell="28,23" StaffCell="29,24"/>
    <p Class="0" ClientCell="31,23" StaffCell="30,24"/>
  </AccessPoints></U></Upgrades>
</Unit>)";

// The level world's Game.xml with the clients' behaviour and the order jobs
// at a table for a barista and a waiter hired together.
inline std::string serviceGameXml()
{
    std::string xml = LevelTest::kGameXml;
    const std::string block = R"(<aj Staffs="Barista_Waiter">)";
    xml.insert(xml.find(block) + block.size(), R"(
      <Job Job="MakeOrder"><j Condition="Table" BW="0.4" WM="0.6"/></Job>
      <Job Job="WaitOrder"><j Condition="Table" BW="0.25" WM="0.75"/></Job>)");
    xml.insert(xml.rfind("</Game>"), "  <ClientBehaviour show_order_time=\"2.5\"/>\n");
    return xml;
}

class ServiceWorld : public OrderTest::OrderWorld
{
protected:
    void beforeStart() override
    {
        OrderTest::OrderWorld::beforeStart();
        world.writeData("Game.xml", serviceGameXml());
        // The values of the jobs the clients offer.
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
    }

    void SetUp() override
    {
        OrderTest::OrderWorld::SetUp();
        if (HasFatalFailure())
            return;
        m_table = place(u"Table1", u"Mebel_table_for_2");
        cXML table_xml(kTable1, int(std::char_traits<char>::length(kTable1)));
        m_table->loadXML(&table_xml);
        m_barista =
            boost::dynamic_pointer_cast<cStaffUnit>(place(u"BaristaWoman", u"BaristaWoman"));
        m_waiter = boost::dynamic_pointer_cast<cStaffUnit>(place(u"WaiterMan", u"WaiterMan"));
        ASSERT_TRUE(m_barista && m_waiter);
        for (const cGameUnitPtr& unit : {m_table, cGameUnitPtr(m_barista), cGameUnitPtr(m_waiter)})
            unit->setBought(true);
        // The day's hiring: the staff's values for each job.
        game().postBalanceLoad_step1();
        game().setClientsLeft(10);
    }

    void TearDown() override
    {
        for (const cClientUnitPtr& guest : m_guests)
            if (guest->hasHotSpot())
                guest->deleteHotSpot(false);
        if (m_client && m_client->hasHotSpot())
            m_client->deleteHotSpot(false);
        // The table's places and inside units hold the clients.
        if (m_table)
        {
            m_table->resetAllLinksOfAccessPoint();
            m_table->clearInsideUnits();
        }
        m_guests.clear();
        m_table.reset();
        m_barista.reset();
        m_waiter.reset();
        OrderTest::OrderWorld::TearDown();
    }

    // "client_12", who orders tea.
    cClientUnitPtr guest()
    {
        return client(OrderTest::clientEntry(0, R"(<o dt="Tea" w="5" dl="1"/>)"));
    }
    // Another client of the same type, kept until the test ends.
    cClientUnitPtr otherGuest(const char16_t* _id)
    {
        const cClientUnitPtr made = boost::dynamic_pointer_cast<cClientUnit>(make(_id, u"student"));
        EXPECT_TRUE(made);
        made->setParent(nullptr);
        m_guests.push_back(made);
        return made;
    }
    // The client takes seat _seat of "Table1" and sits in it, as a walk that
    // has reached the seat leaves it.
    void seat(const cClientUnitPtr& _client, Int _seat)
    {
        m_table->assingAccessPoint(_client, _seat);
        m_table->addInsideUnits(_client);
        _client->setIndexAp(_seat);
        _client->setHotSpotCondition(
            cGameUnit::defineHSConditionByTable(boost::dynamic_pointer_cast<cTableUnit>(m_table)));
    }

    // The client offers a job at its table, the condition set after the hot
    // spot as the client's phases set it.
    void offer(const cClientUnitPtr& _client, eHotSpotType _type)
    {
        _client->createHotSpot(_type);
        _client->setHotSpotCondition(
            cGameUnit::defineHSConditionByTable(boost::dynamic_pointer_cast<cTableUnit>(m_table)));
    }

    cGameUnitPtr m_table;
    cStaffUnitPtr m_barista;
    cStaffUnitPtr m_waiter;
    std::vector<cClientUnitPtr> m_guests;
};

}  // namespace ClientTest
