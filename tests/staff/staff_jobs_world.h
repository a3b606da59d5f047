#pragma once
// The demo level (cafe_floor_world.h) for the staff's paper-order,
// ready-product and drink-device jobs, in frames of 1/60 s. Every staff
// member is taken off whatever it does at the start, so that a job is handed
// to the member the test names and nobody else wakes up for it. A frame
// processes the staff the test works with, then every device of the level
// (so that drink devices run their cycles).
//
// The test's own units: paper orders on "WaiterTable", ready products on a
// table's cup point and one client, "guest" of the game's type "student",
// seated at "Table1" and waiting for an order of the test's.

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include "actions/move_to_unit_action.h"
#include "cafe_floor_world.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "devices/drink_device_unit.h"
#include "orders/order.h"
#include "units/access_point.h"

namespace CafeFloorTest
{

class StaffJobsWorld : public CafeFloorWorld
{
protected:
    void SetUp() override
    {
        CafeFloorWorld::SetUp();
        if (HasFatalFailure())
            return;
        frames();
        for (cStaffUnit* member : cStaffUnit::getStaffRegistry())
            offDuty(*member);
        for (const auto& [id, unit] : m_game->getUnitsMap())
            if (unit && (unit->isCategoryOf(u"drink_device") || unit->isCategoryOf(u"device") ||
                         unit->isCategoryOf(u"box")))
                m_devices.push_back(unit);
    }

    void TearDown() override
    {
        for (cStaffUnit* member : cStaffUnit::getStaffRegistry())
            offDuty(*member);
        m_workers.clear();
        m_seen.clear();
        for (const cProductUnitPtr& product : m_products)
            if (product && product->hasHotSpot())
                product->deleteHotSpot(false);
        // What the guest was served stands on its place.
        for (const char16_t* id : {u"Table1", u"WaiterTable"})
            if (const cTableUnitPtr table = tableUnit(id))
                for (cAccessPoint& point : table->getAccessPoints())
                    for (sCupPlace& place : point.cups)
                        place.cup.reset();
        if (m_guest)
        {
            if (m_guest->hasHotSpot())
                m_guest->deleteHotSpot(false);
            // The order bubble holds the guest's product.
            if (cBubbleAggregator* bubbles = m_guest->getBubbleAggregator())
            {
                cOrder::sOrderItem none;
                bubbles->showPartiallyAcceptedOrderItem(cProductUnitPtr(), m_guest, none, 0.0f);
            }
            if (const cTableUnitPtr seat = tableUnit(u"Table1"))
            {
                while (seat->getAccessPointWithClient(m_guest) != -1)
                    seat->changeAccessPointState(m_guest, cAccessPoint::CLIENT_SIDE,
                                                 cAccessPoint::AP_FREE);
                seat->removeInsideUnit(m_guest);
            }
            m_guest->setTableUnit(cGameUnitPtr());
            m_guest->setClientOrder(cOrderPtr());
            // Left in the units list: the level's clean-up ends it.
            m_guest->terminate();
            m_guest.reset();
        }
        for (const cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        m_devices.clear();
        CafeFloorWorld::TearDown();
    }

    static void offDuty(cStaffUnit& _staff)
    {
        _staff.resetCallbacks();
        _staff.setActionItem(cActionItemPtr());
        _staff.unparkStaff();
        _staff.deleteHoldingProduct();
        const cHotSpotPtr job = _staff.getStaffCurrentJob();
        if (!job)
            return;
        if (job.get() == &_staff)
            _staff.deleteHotSpot(false);
        else
            job->returnProcessing(false);
    }

    // A staff member of the demo the test works with: processed every frame.
    cStaffUnitPtr worker(const char16_t* _id, Int _level = 0)
    {
        auto unit = boost::dynamic_pointer_cast<cStaffUnit>(m_game->getUnitById(_id));
        EXPECT_TRUE(unit) << WString(_id).toString();
        if (!unit)
            return unit;
        if (unit->getUpgradeLevel() != _level)
            unit->setUpgradeLevel(_level, unit->getState(), true);
        if (std::find(m_workers.begin(), m_workers.end(), unit) == m_workers.end())
            m_workers.push_back(unit);
        return unit;
    }
    cTableUnitPtr tableUnit(const char16_t* _id) const
    {
        return boost::dynamic_pointer_cast<cTableUnit>(m_game->getUnitById(_id));
    }
    boost::shared_ptr<cDrinkDeviceUnit> drinkDevice(const char16_t* _id) const
    {
        auto unit = boost::dynamic_pointer_cast<cDrinkDeviceUnit>(m_game->getUnitById(_id));
        EXPECT_TRUE(unit) << WString(_id).toString();
        return unit;
    }

    // A paper order of the drink, laid on "WaiterTable" as the waiter lays
    // it, offering its job.
    cProductUnitPtr paperOrder(const char16_t* _type, Int _level)
    {
        auto paper = boost::dynamic_pointer_cast<cProductUnit>(
            cGameUnit::createUnit(u"order_paper", typeId(_type), _level, Vector2(0.0f, 0.0f), -1));
        EXPECT_TRUE(paper);
        if (!paper)
            return paper;
        m_products.push_back(paper);
        tableUnit(u"WaiterTable")->putPaperOrder(paper);
        paper->show();
        paper->createHotSpot(HST_WaitBill);
        return paper;
    }
    // A ready product of the type at the level on cup point _point of the
    // table, offering its job.
    cProductUnitPtr readyProduct(const char16_t* _type, Int _level, const char16_t* _table,
                                 Int _point = 0)
    {
        cProductUnitPtr unit = product(_type, _level);
        tableUnit(_table)->addProductAtCupPoint(unit, _point);
        unit->showThermo();
        unit->createHotSpot(HST_ReadyProduct);
        return unit;
    }
    // The client "guest" on the first place of "Table1", waiting for its
    // order of the product.
    cClientUnitPtr waitingGuest(const char16_t* _type, Int _level)
    {
        m_guest = boost::dynamic_pointer_cast<cClientUnit>(make(u"guest", u"student"));
        EXPECT_TRUE(m_guest);
        if (!m_guest)
            return m_guest;
        m_game->addUnitInUnitsList(m_guest);
        const cTableUnitPtr seat = tableUnit(u"Table1");
        cOrderPtr order(new cOrder(m_guest));
        order->addOrderItem(cOrder::createOrderComponent(u"ordered_0", _type, _level));
        m_orders.push_back(order);
        m_guest->setClientOrder(order);
        seat->assingAccessPoint(m_guest, 0);
        seat->addInsideUnits(m_guest);
        m_guest->setIndexAp(0);
        m_guest->setTableUnit(seat);
        m_guest->createWaitOrderHS();
        return m_guest;
    }
    // The member takes the job by hand and starts it.
    static void hand(const cStaffUnitPtr& _staff, const cHotSpotPtr& _job)
    {
        _job->acceptProcessing(_staff);
        ASSERT_EQ(_staff->getStaffCurrentJob(), _job);
        _staff->startJob();
    }

    // The member back at a place away from the tables and devices.
    static void sendBack(const cStaffUnitPtr& _staff, const Vector2& _where)
    {
        offDuty(*_staff);
        _staff->setDstPosition(_where);
        _staff->setPosition(_where);
    }

    // What the member shows now: its state, and for a walk where to.
    static std::string label(const cStaffUnitPtr& _staff)
    {
        std::string text = _staff->getStateName().toString();
        if (auto walk = boost::dynamic_pointer_cast<cMoveToUnitAction>(_staff->getActionItem()))
            if (walk->getDstUnit() && walk->isActive())
                text += ">" + walk->getDstUnit()->getName().toString();
        return text;
    }
    void frame()
    {
        for (const cStaffUnitPtr& member : m_workers)
            member->process();
        for (const cGameUnitPtr& device : m_devices)
            device->process();
        for (auto& [member, seen] : m_seen)
            LevelTest::noteState(seen, label(member));
    }
    // Frames until _done says so, at most _most; the count run.
    template <class F>
    Int runUntil(F _done, Int _most = 6000)
    {
        try
        {
            return LevelTest::runFrames([&] { return !_done(); }, [this] { frame(); }, _most);
        }
        catch (const std::string& _error)
        {
            ADD_FAILURE() << _error;
            return _most;
        }
        catch (const char* _error)
        {
            ADD_FAILURE() << _error;
            return _most;
        }
    }
    // Runs _body; an error of the game fails the test with its text instead
    // of leaving the test as an unknown exception.
    template <class F>
    static void reportingErrors(F _body)
    {
        try
        {
            _body();
        }
        catch (const std::string& _error)
        {
            ADD_FAILURE() << _error;
        }
        catch (const char* _error)
        {
            ADD_FAILURE() << _error;
        }
    }
    // The states (and walks) the member shows from now on, one entry per
    // change.
    const std::vector<std::string>& watch(const cStaffUnitPtr& _staff)
    {
        m_seen.push_back({_staff, {label(_staff)}});
        return m_seen.back().second;
    }

    std::vector<cStaffUnitPtr> m_workers;
    std::vector<cGameUnitPtr> m_devices;
    std::vector<cOrderPtr> m_orders;
    // A list: the entries watch() hands out stay where they are.
    std::list<std::pair<cStaffUnitPtr, std::vector<std::string>>> m_seen;
    cClientUnitPtr m_guest;
};

}  // namespace CafeFloorTest
