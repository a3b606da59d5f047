#pragma once
// The demo level as the build makes it (tests/level/level_demo_world.h), with
// the game's own HotSpots.xml so that clients can offer their jobs, and
// clients of the game's client types made on it. A frame is one logic step
// of 0.01 s (which sets the timer's step), then one frame of each client
// given: units are made disabled, so the logic step runs none of them.
//
// The profile's day number and café level are set before the level is built,
// so a test chooses the day the level starts on.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "clients/client_unit.h"
#include "core/timer.h"
#include "devices/table_unit.h"
#include "level_demo_world.h"

namespace ClientTest
{

using namespace Engine;

// The frame timer of a world without a screen: no frame is drawn, so that a
// frame is the logic's work alone (drawing on the Null device costs most of
// a frame under the sanitizers).
class cUndrawnTimer : public cTimer
{
public:
    Bool isDrawFrame() override { return false; }
};

class ClientWorld : public LevelTest::LevelDemoWorld
{
protected:
    // From now on no frame is drawn: for a test of a whole day, which looks
    // at what the units do, not at the pictures.
    void drawNoFrames()
    {
        m_timer.reset();
        m_timer = std::make_unique<cUndrawnTimer>();
    }

    void beforeStart() override
    {
        LevelTest::LevelDemoWorld::beforeStart();
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
    }
    void TearDown() override
    {
        for (cClientUnitPtr& client : m_clients)
        {
            client->terminate();
            client.reset();
        }
        m_clients.clear();
        LevelTest::LevelDemoWorld::TearDown();
    }

    // The level built on that day of the game (week 0) and café level.
    cGame& buildOn(Int _day_number, Int _shop_level = 0)
    {
        cProfile::setIntProperty(u"T_DayNumber", _day_number);
        cProfile::setIntProperty(u"T_CoffeeShopLevel", _shop_level);
        return build();
    }

    // A client of the type, kept until the test ends.
    cClientUnitPtr client(const char16_t* _id, const char16_t* _type = u"student")
    {
        cClientUnitPtr made = boost::dynamic_pointer_cast<cClientUnit>(make(_id, _type));
        EXPECT_TRUE(made);
        if (made)
            m_clients.push_back(made);
        return made;
    }

    // One logic step, then one frame of each client.
    void frame(std::initializer_list<cClientUnitPtr> _clients)
    {
        std::vector<cClientUnitPtr> idle;
        for (const cClientUnitPtr& c : _clients)
            if (!(c->isAbsoluteVisible() && c->isAbsoluteEnabled()))
                idle.push_back(c);
        step();
        for (const cClientUnitPtr& c : idle)
            c->process();
    }
    static Float dt() { return getTimer()->getDt(); }

    cTableUnitPtr table(cGame& _game, const char16_t* _id)
    {
        cTableUnitPtr found = boost::dynamic_pointer_cast<cTableUnit>(_game.getUnitById(_id));
        EXPECT_TRUE(found) << WString(_id).toString();
        return found;
    }
    // Every seat of the table taken on the client side by the holder, or
    // given back (by its state, as the clients give seats back).
    static void takeSeats(const cTableUnitPtr& _table, const cGameUnitPtr& _holder, Bool _take)
    {
        // A table without points at its level has no seat to take.
        if (std::size_t(_table->getUpgradeLevel()) >= _table->getAccessPointsTable().size())
            return;
        for (cAccessPoint& point : _table->getAccessPoints())
        {
            if (point.ap_class != 0)
                continue;
            point.client_state = _take ? cAccessPoint::AP_ASSIGNED : cAccessPoint::AP_FREE;
            point.client = _take ? _holder : cGameUnitPtr();
        }
    }

    std::vector<cClientUnitPtr> m_clients;
};

}  // namespace ClientTest
