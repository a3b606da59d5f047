#pragma once
// Clients on the demo level's own floor (demo_floor_world.h): the level as
// the build writes it, its first day started, with the game's own Game.xml
// and hot-spot file.
// Clients are the game's client kind walking at a speed the test sets
// (student.xml); their steps are run one at a time by the test, so the
// level's frame timer plays no part: an animation is ended by the test.
//
// Whatever a test leaves at the tables (a point held, a client inside) is
// freed at the end by the point's side, never by resetting the point.

#include <string>
#include <vector>

#include "clients/client_unit.h"
#include "demo_floor_world.h"

namespace ClientTest
{

using namespace WalkTest;
using cTestClientPtr = boost::shared_ptr<cWalker<cClientUnit>>;

class SeatedClientWorld : public DemoFloorWorld
{
protected:
    void beforeStart() override
    {
        DemoFloorWorld::beforeStart();
        // The game's own tuning values: the clients' among them.
        writeDemoGame();
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
    }

    void TearDown() override
    {
        for (const cTestClientPtr& client : m_clients)
            leaveEveryTable(client);
        m_clients.clear();
        DemoFloorWorld::TearDown();
    }

    // The cup places of the tables that tests put products on let go of
    // them before the level goes.
    void releaseCupPlaces()
    {
        for (const char16_t* id : {u"Table1", u"Mebel_sofa"})
            if (const cGameUnitPtr table = unit(id))
                for (cAccessPoint& point : table->getAccessPoints())
                    for (sCupPlace& place : point.cups)
                        place.cup.reset();
    }

    // A client of the game's kind standing on the cell, freed at the end.
    cTestClientPtr newClient(const char16_t* _id, const Point2& _cell)
    {
        m_clients.push_back(client(_id, _cell));
        return m_clients.back();
    }

    cGameUnitPtr unit(const char16_t* _id) { return level().getUnitById(_id); }

    // Runs the client's current step once.
    static void runStep(cClientUnit& _client)
    {
        const cClientUnit::fStateFunc step = _client.getCurrentStep();
        ASSERT_NE(step, nullptr);
        (_client.*step)();
    }
    // The animation being played has ended: its next step runs.
    static void endAnimation(cClientUnit& _client)
    {
        _client.setAnimationTimer(-1.0f);
        runStep(_client);
    }
    // Runs the walk's frames while the client walks; the number of frames.
    static Int walk(cClientUnit& _client, Int _limit = 3000)
    {
        Int frames = 0;
        while (_client.getCurrentStep() == &cClientUnit::taskMoveToTable && frames < _limit)
        {
            runStep(_client);
            ++frames;
        }
        return frames;
    }

    // The client takes the point of the table as the walk would on arrival:
    // inside the table, its point reserved, reached; its table and index set.
    void seat(const cTestClientPtr& _client, const cGameUnitPtr& _table, Int _index)
    {
        _table->addInsideUnits(_client);
        _table->assingAccessPoint(_client, _index);
        _table->changeAccessPointState(_client, cAccessPoint::CLIENT_SIDE,
                                       cAccessPoint::AP_REACHED);
        _client->setTableUnit(_table);
        _client->setIndexAp(_index);
    }

    // Every table's point the client holds is freed by its client side and
    // the client taken out of the table.
    void leaveEveryTable(const cGameUnitPtr& _client)
    {
        for (const char16_t* id : {u"Bar", u"WaiterTable", u"Mebel_bar_table_for_2", u"Table1",
                                   u"Table2", u"StreetTable", u"Mebel_sofa"})
        {
            const cGameUnitPtr table = unit(id);
            if (!table)
                continue;
            while (table->getAccessPointWithClient(_client) != -1)
                table->changeAccessPointState(_client, cAccessPoint::CLIENT_SIDE,
                                              cAccessPoint::AP_FREE);
            table->removeInsideUnit(_client);
        }
    }

    std::vector<cTestClientPtr> m_clients;
};

}  // namespace ClientTest
