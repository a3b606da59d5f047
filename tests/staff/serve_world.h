#pragma once
// Serving on the demo level (cafe_floor_world.h), in frames of 1/60 s: a
// client of the game's type "student" seated at a table of the demo with an
// order the test writes, and the demo's staff. No staff member is ever lazy
// here (every staff level's laziness is 0, so a released staff member takes
// the best job at once), and before a test hands a job over by hand every
// staff member is taken off whatever it does. A frame processes the staff
// members the test works with; clients run no steps of their own.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "cafe_floor_world.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "orders/order.h"

namespace ServeTest
{

using namespace CafeFloorTest;

// What a staff member showed for a stretch of frames: its state, and the
// state of what it carries; with the animation length of its state then.
using LevelTest::sStretch;

class ServeWorld : public CafeFloorWorld
{
protected:
    void beforeStart() override
    {
        CafeFloorWorld::beforeStart();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        units = std::regex_replace(units, std::regex(R"(MinMaxLaziness="[^"]*")"),
                                   "MinMaxLaziness=\"0,0\"");
        units = std::regex_replace(units, std::regex(R"( Laziness="[^"]*")"), " Laziness=\"0\"");
        world.writeData("Units/Units.xml", units);
    }

    void SetUp() override
    {
        CafeFloorWorld::SetUp();
        if (HasFatalFailure())
            return;
        frames();
        for (cStaffUnit* staff : cStaffUnit::getStaffRegistry())
            offDuty(*staff);
    }

    void TearDown() override
    {
        for (cStaffUnit* staff : cStaffUnit::getStaffRegistry())
            offDuty(*staff);
        for (const cProductUnitPtr& product : m_products)
            if (product && product->hasHotSpot())
                product->deleteHotSpot(false);
        // What the clients were served stands on their places.
        for (const char16_t* id : {u"Table1", u"Table2"})
            for (cAccessPoint& point : tableUnit(id)->getAccessPoints())
                for (sCupPlace& place : point.cups)
                    place.cup.reset();
        for (const cClientUnitPtr& client : m_clients)
        {
            if (client->hasHotSpot())
                client->deleteHotSpot(false);
            leaveEveryTable(client);
            if (cBubbleAggregator* bubbles = client->getBubbleAggregator())
            {
                cOrder::sOrderItem none;
                bubbles->showPartiallyAcceptedOrderItem(cProductUnitPtr(), client, none, 0.0f);
            }
            client->terminate();
        }
        m_clients.clear();
        for (const cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        m_working.clear();
        CafeFloorWorld::TearDown();
    }

    static void offDuty(cStaffUnit& _staff)
    {
        const cHotSpotPtr job = _staff.getStaffCurrentJob();
        if (job)
        {
            if (job.get() == &_staff)
                _staff.deleteHotSpot(false);
            else
                job->returnProcessing(false);
        }
        if (const cActionItemPtr walk = _staff.getActionItem())
        {
            _staff.setActionItem(cActionItemPtr());
            walk->cancel();
        }
        _staff.resetCallbacks();
        _staff.unparkStaff();
        _staff.deleteHoldingProduct();
        // The item's product is the order's: it goes with the order, which
        // a copy left here would outlive.
        _staff.getOrderItem().clear();
    }
    cTableUnitPtr tableUnit(const char16_t* _id) const
    {
        auto unit = boost::dynamic_pointer_cast<cTableUnit>(m_game->getUnitById(_id));
        EXPECT_TRUE(unit) << WString(_id).toString();
        return unit;
    }

    // A client seated on the seat of the table, with an order of the
    // products (type and level) given, waiting for it.
    cClientUnitPtr waitingClient(const char16_t* _id,
                                 const std::vector<std::pair<const char16_t*, Int>>& _items,
                                 const char16_t* _table = u"Table1", Int _seat = 0)
    {
        const cClientUnitPtr client =
            boost::dynamic_pointer_cast<cClientUnit>(make(_id, u"student"));
        EXPECT_TRUE(client);
        m_clients.push_back(client);
        const cTableUnitPtr table = tableUnit(_table);
        client->setPosition(m_game->cellCenterPoint(table->getAccessPoint(_seat).client_cell));
        m_game->addUnitInUnitsList(client);
        table->addInsideUnits(client);
        table->assingAccessPoint(client, _seat);
        table->changeAccessPointState(client, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_REACHED);
        client->setTableUnit(table);
        client->setIndexAp(_seat);
        cOrderPtr order(new cOrder(client));
        for (const auto& item : _items)
            order->addOrderItem(cOrder::createOrderComponent(u"Wanted", item.first, item.second));
        client->setClientOrder(order);
        // The client only looks at its order; the level would keep it.
        m_orders.push_back(order);
        client->createHotSpot(HST_WaitOrder);
        client->setHotSpotCondition(cGameUnit::defineHSConditionByTable(table));
        return client;
    }

    // The staff member takes the client's job for the order's item.
    void takeJob(const cStaffUnitPtr& _staff, const cClientUnitPtr& _client, Int _item)
    {
        _client->acceptProcessing(_staff);
        ASSERT_EQ(_staff->getStaffCurrentJob(), _client);
        _staff->getOrderItem() = _client->getOrder()->getItems().at(std::size_t(_item));
        m_working.push_back({_staff, {}});
    }
    // ... and walks to the client carrying the product.
    void carry(const cStaffUnitPtr& _staff, const cClientUnitPtr& _client, Int _item,
               const cProductUnitPtr& _product)
    {
        takeJob(_staff, _client, _item);
        _staff->setHoldingProduct(_product);
        _product->setState(US_CARRY);
        _staff->WO_startMoveToClient();
    }

    static std::string label(const cStaffUnitPtr& _staff)
    {
        std::string text = _staff->getStateName().toString();
        if (const cGameUnitPtr held = _staff->getHoldingProduct())
            text += "/" + held->getStateName().toString();
        return text;
    }
    void frame()
    {
        for (auto& working : m_working)
            working.staff->process();
        for (auto& working : m_working)
            LevelTest::noteState(working.stretches, label(working.staff),
                                 working.staff->getCurrentStateAminationLength());
    }
    // Frames while the test says go on, at most _most; the count run.
    template <class F>
    Int runWhile(F _go_on, Int _most = 3000)
    {
        return LevelTest::runFrames(
            _go_on, [this] { frame(); }, _most);
    }
    // The first labels seen by the first staff member worked with.
    std::vector<std::string> labels(std::size_t _count = 100) const
    {
        std::vector<std::string> out;
        for (const sStretch& stretch : m_working.at(0).stretches)
            if (out.size() < _count)
                out.push_back(stretch.label);
        return out;
    }
    const std::vector<sStretch>& stretches() const { return m_working.at(0).stretches; }

    // The unit stands on a place of the client's seat at its table.
    static Bool servedAt(const cClientUnitPtr& _client, const cGameUnitPtr& _unit)
    {
        const cGameUnitPtr table = _client->getTableUnit();
        for (const sCupPlace& place : table->getAccessPoint(_client->getIndexAp()).cups)
            if (place.cup == _unit)
                return true;
        return false;
    }
    // The cup point of the table holding the unit, -1 for none.
    static Int cupPointOf(const cTableUnitPtr& _table, const cGameUnitPtr& _unit)
    {
        const cTableUnit::CUP_POINTS& points = _table->getCupPoints();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].cup.lock() == _unit)
                return Int(i);
        return -1;
    }

    void leaveEveryTable(const cGameUnitPtr& _client)
    {
        for (const char16_t* id : {u"Bar", u"WaiterTable", u"Mebel_bar_table_for_2", u"Table1",
                                   u"Table2", u"StreetTable", u"Mebel_sofa"})
        {
            const cGameUnitPtr table = m_game->getUnitById(id);
            if (!table)
                continue;
            while (table->getAccessPointWithClient(_client) != -1)
                table->changeAccessPointState(_client, cAccessPoint::CLIENT_SIDE,
                                              cAccessPoint::AP_FREE);
            table->removeInsideUnit(_client);
        }
    }

    struct sWorking
    {
        cStaffUnitPtr staff;
        std::vector<sStretch> stretches;
    };
    std::vector<sWorking> m_working;
    std::vector<cClientUnitPtr> m_clients;
    std::vector<cOrderPtr> m_orders;
};

}  // namespace ServeTest
