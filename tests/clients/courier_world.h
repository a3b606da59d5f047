#pragma once
// The demo level's first day with the courier hired at its first level (the
// level as the build writes it, the game's Game.xml, hot spots and Timed
// generator file), one ordinary client planned: the courier, the client it
// keeps for its trips, the wifi and the vehicle, on the demo's walk floor.

#include <gtest/gtest.h>

#include <string>

#include "clients/client_unit.h"
#include "clients/generator.h"
#include "demo_floor_world.h"
#include "orders/order.h"
#include "staff/staff_kinds.h"
#include "units/unit_state.h"

namespace WalkTest
{

class CourierWorld : public WalkOn<LevelTest::LevelWorld>
{
protected:
    std::string levelXml() const override
    {
        std::string xml = UnitBaseTest::builtData("level.xml");
        if (m_without_vehicle)
        {
            const std::size_t from = xml.find("<Unit Id=\"Vehicle\"");
            const std::size_t to = xml.find("</Unit>", from);
            if (from != std::string::npos && to != std::string::npos)
                xml.erase(from, to + 7 - from);
        }
        return xml;
    }

    void beforeStart() override
    {
        WalkOn<LevelTest::LevelWorld>::beforeStart();
        writeDemoGame();
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
        world.writeData("Generator_Timed.xml", UnitBaseTest::sourceData("Generator_Timed.xml"));
        cProfile::setIntProperty(u"T_Courier", 1);
    }

    // The day ends when the planned client has left and no courier order is
    // pending.
    void SetUp() override
    {
        WalkOn<LevelTest::LevelWorld>::SetUp();
        if (HasFatalFailure())
            return;
        startDay(build([](cGame& _game) { _game.getGenerator()->setClientsNumber(1); }));
        if (HasFatalFailure())
            return;
        setWalkFloor(&floor);
        cGame& game = level();
        courier = boost::dynamic_pointer_cast<cCourierUnit>(game.getUnitById(u"Courier"));
        ASSERT_TRUE(courier);
        guest = courier->getCourierClient();
        wifi = game.getUnitById(u"Wifi");
        vehicle = game.getUnitById(u"Vehicle");
        ASSERT_TRUE(guest && wifi);
    }

    void TearDown() override
    {
        if (guest)
            sendGuestBack();
        guest.reset();
        courier.reset();
        wifi.reset();
        vehicle.reset();
        setWalkFloor(nullptr);
        WalkOn<LevelTest::LevelWorld>::TearDown();
    }

    // The client's trip is over at once: it leaves the wifi's and the
    // vehicle's points and its order, and stops.
    void sendGuestBack()
    {
        if (guest->hasHotSpot())
            guest->deleteHotSpot(false);
        guest->resetCallbacks();
        guest->setActionItem(cActionItemPtr());
        for (const cGameUnitPtr& unit : {wifi, vehicle})
        {
            if (!unit)
                continue;
            while (unit->getAccessPointWithClient(guest) != -1)
                unit->changeAccessPointState(guest, cAccessPoint::CLIENT_SIDE,
                                             cAccessPoint::AP_FREE);
            unit->removeInsideUnit(guest);
        }
        if (const cOrderPtr order = guest->getOrder())
        {
            order->resetSharedPtrs();
            guest->setClientOrder(cOrderPtr());
        }
        guest->setState(US_HIDDEN);
    }

    Bool m_without_vehicle = false;
    cDemoFloor floor;
    boost::shared_ptr<cCourierUnit> courier;
    cClientUnitPtr guest;
    cGameUnitPtr wifi;
    cGameUnitPtr vehicle;
};

}  // namespace WalkTest
