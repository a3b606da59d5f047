#pragma once
// Staff taking orders on the demo level (cafe_floor_world.h), in frames of
// 1/60 s with the game's sound catalogue and the sounds the build makes.
// Every staff member is taken off duty first, so that a client's call for
// staff wakes nobody and the test says who serves; a staff member that has
// taken an order goes on to prepare it rather than chat. A client is the
// game's "student" seated at a place of a table (or standing at the cash
// desk) with the voice the test gives it and an order the test writes; a
// frame processes the staff member at work and the client.
//
// What a test reads: the staff member's steps as "<state> > <next step>"
// stretches (a new stretch whenever the state, the running step or the next
// step changes) and the spoken sounds (greetings, the question, the order,
// the answers) in the order they were played.

#include <memory>
#include <string>
#include <vector>

#include "cafe_floor_world.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "effects/game_sounds.h"
#include "level/game_config.h"
#include "orders/order.h"

namespace OrderTakingTest
{

using namespace CafeFloorTest;

// A client of the game's type whose voice the test sets.
class cVoicedClient : public cClientUnit
{
public:
    explicit cVoicedClient(UnitTypeId _type) : cClientUnit(_type, nullptr, kUnitClassClient) {}
    void create(const WString& _id) { createUnit(_id, 0, Vector2(), -1); }
    void setVoice(Int _voice) { m_gender = _voice; }
};
using cVoicedClientPtr = boost::shared_ptr<cVoicedClient>;

class OrderTakingWorld : public CafeFloorWorld
{
protected:
    void SetUp() override
    {
        CafeFloorWorld::SetUp();
        if (HasFatalFailure())
            return;
        frames();
        for (cStaffUnit* staff : cStaffUnit::getStaffRegistry())
            offDuty(*staff);
        m_game_sounds = std::make_unique<cGameSounds>();
        startSounds();
        // A taken order goes straight on to its preparation: the chat the
        // game's factor leaves to chance would hang on the random numbers
        // the level drew while it was built (its planned day among them).
        getGameConfig().continue_prepare_order_factor_else_babble = 1.0f;
    }

    void TearDown() override
    {
        for (const cVoicedClientPtr& client : m_clients)
        {
            if (client->hasHotSpot())
                client->deleteHotSpot(false);
            for (const char16_t* id : {u"Bar", u"Table1", u"Table2"})
                if (const cGameUnitPtr table = m_game ? m_game->getUnitById(id) : cGameUnitPtr())
                {
                    while (table->getAccessPointWithClient(client) != -1)
                        table->changeAccessPointState(client, cAccessPoint::CLIENT_SIDE,
                                                      cAccessPoint::AP_FREE);
                    table->removeInsideUnit(client);
                }
            client->terminate();
        }
        m_clients.clear();
        for (const cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        m_workers.clear();
        m_game_sounds.reset();
        CafeFloorWorld::TearDown();
    }

    // A client of the voice seated at the place of the table (or standing
    // at the cash desk "Bar"), with an order of one product of the type and
    // level, offering its make-order job.
    cVoicedClientPtr seated(const char16_t* _table, Int _place, Int _voice,
                            const char16_t* _product = u"Cake", Int _level = 0)
    {
        cVoicedClientPtr client(new cVoicedClient(typeId(u"student")), &cGameUnit::unitDiscarder);
        client->create(WString(u"Guest") + toWString(Int(m_clients.size())));
        client->setVoice(_voice);
        m_clients.push_back(client);
        const cGameUnitPtr table = m_game->getUnitById(_table);
        EXPECT_TRUE(table);
        table->addInsideUnits(client);
        table->assingAccessPoint(client, _place);
        table->changeAccessPointState(client, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_REACHED);
        client->setTableUnit(table);
        client->setIndexAp(_place);
        client->setPosition(table->getPosition() + table->getAccessPoint(_place).seat_offset);
        client->setState(US_IDLE);
        m_game->addUnitInUnitsList(client);

        cOrderPtr order(new cOrder(client));
        order->addOrderItem(cOrder::createOrderComponent(u"item", _product, _level));
        client->setClientOrder(order);
        m_orders.push_back(order);
        client->setOrderAllowed(true);
        client->MOHS_doCreateMakeOrderHS();
        EXPECT_EQ(client->getHotSpotType(), HST_MakeOrder);
        return client;
    }

    // The staff member takes the client's make-order job and starts it.
    void take(const cStaffUnitPtr& _staff, const cClientUnitPtr& _client)
    {
        _client->acceptProcessing(_staff);
        ASSERT_EQ(_staff->getStaffCurrentJob(), _client);
        m_workers.push_back({_staff, _client, {}});
        _staff->startJob();
        note(m_workers.back());
    }

    struct sWorker
    {
        cStaffUnitPtr staff;
        cClientUnitPtr client;
        std::vector<std::string> stretches;
    };

    static std::string stepName(cStaffUnit::fStateFunc _step)
    {
        struct sNamed
        {
            cStaffUnit::fStateFunc step;
            const char* name;
        };
        static const sNamed kSteps[] = {
            {&cStaffUnit::MOHS_taskMoveToClient, "walk"},
            {&cStaffUnit::MOHS_endSayHello, "endSayHello"},
            {&cStaffUnit::MOHS_requestOrder, "requestOrder"},
            {&cStaffUnit::MOHS_endRequestOrder, "endRequestOrder"},
            {&cStaffUnit::MOHS_onOrderShown, "onOrderShown"},
            {&cStaffUnit::BWC_endSayHello, "BWC_endSayHello"},
            {&cStaffUnit::BWC_onEndClientAnswerHello, "BWC_onEndClientAnswerHello"},
            {&cStaffUnit::waitPlayingAnimation, "wait"},
        };
        if (!_step)
            return "-";
        for (const sNamed& named : kSteps)
            if (named.step == _step)
                return named.name;
        return "other";
    }

    // The stretch the staff member is in: its state, then the step that
    // waits for the next, or the running step.
    static std::string label(const cStaffUnit& _staff)
    {
        std::string text = _staff.getStateName().toString();
        if (_staff.getStateFunction() == &cStaffUnit::waitPlayingAnimation)
            return text + " > " + stepName(_staff.getNextStateFunction());
        return text + " " + stepName(_staff.getStateFunction());
    }

    static void note(sWorker& _worker)
    {
        LevelTest::noteState(_worker.stretches, label(*_worker.staff));
    }

    void frame()
    {
        for (sWorker& worker : m_workers)
        {
            worker.staff->process();
            worker.client->process();
            note(worker);
        }
        m_game_sounds->absoluteProcess();
    }

    // The client offers its wait-order job and the staff member works on it.
    static Bool handedOver(const sWorker& _worker)
    {
        return _worker.client->hasHotSpot() && _worker.client->getHotSpotType() == HST_WaitOrder &&
               _worker.client->isProcessing() &&
               _worker.staff->getStaffCurrentJob() == _worker.client;
    }

    // Frames until the order is taken (at most _most); the count run.
    Int runUntilTaken(Int _most = 3000)
    {
        return LevelTest::runFrames([this] { return !handedOver(m_workers.back()); },
                                    [this] { frame(); }, _most);
    }

    // The spoken sounds played so far, by id (the file's name).
    std::vector<std::string> spoken() const
    {
        std::vector<std::string> ids;
        for (const std::string& played : m_sounds->played)
        {
            const std::string prefix = "sounds/";
            const std::string suffix = ".ogg";
            if (played.rfind(prefix, 0) != 0)
                continue;
            const std::string id =
                played.substr(prefix.size(), played.size() - prefix.size() - suffix.size());
            for (const char* family : {"hello", "what_you_want", "make_order", "ok_sound",
                                       "take_order", "mistake_order", "chatting"})
                if (id.find(family) != std::string::npos)
                {
                    ids.push_back(id);
                    break;
                }
        }
        return ids;
    }

    std::unique_ptr<cGameSounds> m_game_sounds;
    std::vector<cVoicedClientPtr> m_clients;
    std::vector<cOrderPtr> m_orders;
    std::vector<sWorker> m_workers;
};

}  // namespace OrderTakingTest
