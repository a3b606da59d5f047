// Clients leaving the café on the demo level (seated_client_world.h): the
// mood check that sends an unhappy client away, the walk out to "Grave", the
// sound of an unhappy client by its voice, and the report to the level at the
// exit, with the award for a happy celebrity.

#include <gtest/gtest.h>

#include <memory>

#include "awards/award_manager.h"
#include "clients/client_unit_type.h"
#include "effects/game_sounds.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "seated_client_world.h"
#include "units/unit_state.h"

using namespace ClientTest;

namespace
{

// A client whose voice the test chooses.
class cVoicedClient : public cWalker<cClientUnit>
{
public:
    cVoicedClient(UnitTypeId _type) : cWalker<cClientUnit>(_type, kUnitClassClient) {}
    void setGender(Int _gender) { m_gender = _gender; }
};

class ClientLeaving : public SeatedClientWorld
{
protected:
    void SetUp() override
    {
        SeatedClientWorld::SetUp();
        if (HasFatalFailure())
            return;
        m_sounds = std::make_unique<cGameSounds>();
        grave = unit(u"Grave");
        ASSERT_TRUE(grave);
        ASSERT_EQ(grave->getAccessPoints().size(), 4u);
    }
    void TearDown() override
    {
        for (const cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        grave.reset();
        m_sounds.reset();
        SeatedClientWorld::TearDown();
    }

    // A client of the given voice standing on the cell, in the level's list.
    boost::shared_ptr<cVoicedClient> voiced(const char16_t* _id, const Point2& _cell, Int _gender)
    {
        boost::shared_ptr<cVoicedClient> made(new cVoicedClient(typeId(u"student")),
                                              &cGameUnit::unitDiscarder);
        made->create(_id);
        made->setDstPosition(center(_cell));
        made->setState(US_IDLE);
        made->setGender(_gender);
        m_clients.push_back(made);
        return made;
    }

    // The client's order of an espresso, its paper on the level.
    cOrderPtr orderFor(const cTestClientPtr& _client)
    {
        cOrderPtr order(new cOrder(_client));
        m_orders.push_back(order);
        _client->setClientOrder(order);
        order->addOrderItem(cOrder::createOrderComponent(u"Espresso", u"CoffeeEspresso", 0));
        order->createOrderUnit(WString(u"OrderUnit_") + _client->getName());
        return order;
    }

    // Runs the walk out, frame by frame, until the client is gone.
    static Int walkOut(cClientUnit& _client, Int _limit = 3000)
    {
        Int frames = 0;
        while (!_client.isGone() && _client.getCurrentStep() == &cClientUnit::taskClientQuit &&
               frames < _limit)
        {
            runStep(_client);
            ++frames;
        }
        return frames;
    }

    // Nobody holds a point of the exit, and nobody is inside it.
    void expectGraveFree()
    {
        for (const cAccessPoint& point : grave->getAccessPoints())
        {
            EXPECT_EQ(point.client, nullptr);
            EXPECT_EQ(point.client_state, cAccessPoint::AP_FREE);
        }
        EXPECT_TRUE(grave->getInsideUnits().empty());
    }

    static Float silenceOf(const char* _sound) { return getGameSounds()->getSilenceTime(_sound); }

    std::unique_ptr<cGameSounds> m_sounds;
    std::vector<cOrderPtr> m_orders;
    cGameUnitPtr grave;
};

}  // namespace

// Once the day's time is over, a client looking for a table loses its order
// (the paper leaves the level) and walks out to "Grave", where it is gone,
// reported unsatisfied, and leaves the exit free.
TEST_F(ClientLeaving, AfterClosingTimeGoToTableDeletesTheOrderAndTheClientLeaves)
{
    cTestClientPtr client = newClient(u"Client", Point2(30, 28));
    level().addUnitInUnitsList(client);
    const cOrderPtr order = orderFor(client);
    ASSERT_EQ(level().getUnitById(u"OrderUnit_Client"), order->getOrderUnit());
    const Int unsatisfied = level().getUnsatisfiedClientsCount();
    level().onLevelTimeExpired();

    client->goToTable();

    EXPECT_EQ(level().getUnitById(u"OrderUnit_Client"), nullptr) << "the order is deleted";
    EXPECT_TRUE(client->isGoingAway());
    EXPECT_EQ(client->getCurrentStep(), &cClientUnit::taskClientQuit);
    EXPECT_EQ(client->getResumeStep(), &cClientUnit::taskStartClientQuit);
    ASSERT_TRUE(client->getActionItem());
    EXPECT_GT(walkOut(*client), 0);

    EXPECT_TRUE(client->isGone());
    EXPECT_EQ(client->getState(), US_HIDDEN);
    EXPECT_EQ(client->getActionItem(), nullptr);
    EXPECT_EQ(client->getCurrentStep(), nullptr);
    EXPECT_EQ(level().getUnitById(u"Client"), nullptr) << "off the level's list";
    EXPECT_EQ(level().getUnsatisfiedClientsCount(), unsatisfied + 1);
    expectGraveFree();
    EXPECT_EQ(silenceOf("client_leaving_mood_bad_woman2"), 0.0f) << "a patient client is silent";
}

// A mood that runs out at a table stands the client up (37; 39 at the bar
// counter) before it leaves; anywhere else the client leaves in the same
// frame. Either way the client leaves its order behind: the order is gone
// and its paper off the level. Later checks answer true and change nothing;
// a courier's client is never sent away.
TEST_F(ClientLeaving, AMoodThatRunsOutStandsTheClientUpAtATableElsewhereItLeavesAtOnce)
{
    struct sRow
    {
        const char* name;
        const char16_t* table;
        Int point;
        eHotSpotCondition condition;
        eUnitState stand_up;  // US_HIDDEN: it leaves at once
    };
    const sRow rows[] = {
        {"a table", u"Table1", 1, HSC_Table, US_STAND_UP_AT_TABLE},
        {"the bar counter", u"Mebel_bar_table_for_2", 0, HSC_BarCounter, US_STAND_UP_AT_BAR},
        {"the cash desk", u"Bar", 0, HSC_CashDesk, US_HIDDEN},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        const cGameUnitPtr table = unit(row.table);
        ASSERT_TRUE(table);
        cTestClientPtr client = newClient(u"Client", Point2(30, 28));
        seat(client, table, row.point);
        const cOrderPtr order = orderFor(client);
        ASSERT_EQ(level().getUnitById(u"OrderUnit_Client"), order->getOrderUnit());
        client->setOrderAllowed(true);
        client->createHotSpot(HST_WaitOrder);
        client->setHotSpotCondition(row.condition);
        client->getMood().start();
        client->getMood().setMood(0);
        ASSERT_TRUE(client->getMood().isExhausted());

        client->process();

        EXPECT_TRUE(client->isGoingAway());
        EXPECT_TRUE(client->getMood().isStopped());
        EXPECT_FALSE(client->isOrderAllowed());
        EXPECT_FALSE(client->hasHotSpot());
        EXPECT_TRUE(order->isCancelled()) << "the order is left behind";
        EXPECT_EQ(level().getUnitById(u"OrderUnit_Client"), nullptr) << "its paper is off the level";
        if (row.stand_up != US_HIDDEN)
        {
            EXPECT_EQ(client->getState(), row.stand_up);
            EXPECT_EQ(client->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
            EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::DA_finishStandUp);
            EXPECT_EQ(table->getAccessPointWithClient(client), row.point) << "still seated";
        }
        else
        {
            EXPECT_EQ(client->getCurrentStep(), &cClientUnit::taskClientQuit);
            EXPECT_TRUE(client->getActionItem());
            EXPECT_EQ(table->getAccessPointWithClient(client), -1) << "off the cash desk";
            EXPECT_EQ(client->getTableUnit(), nullptr);
        }
        EXPECT_EQ(silenceOf("client_leaving_mood_bad_woman2"),
                  row.stand_up != US_HIDDEN ? 0.0f : 3.0f)
            << "heard as the way out starts";

        const cClientUnit::fStateFunc step = client->getCurrentStep();
        const eUnitState state = client->getState();
        EXPECT_TRUE(client->checkMood());
        EXPECT_EQ(client->getCurrentStep(), step);
        EXPECT_EQ(client->getState(), state);

        if (row.stand_up != US_HIDDEN)
        {
            endAnimation(*client);
            EXPECT_EQ(client->getCurrentStep(), &cClientUnit::taskClientQuit);
            EXPECT_EQ(table->getAccessPointWithClient(client), -1);
        }
        EXPECT_EQ(silenceOf("client_leaving_mood_bad_woman2"), 3.0f) << "the student's voice";
        walkOut(*client);
        EXPECT_TRUE(client->isGone());
        m_sounds.reset();
        m_sounds = std::make_unique<cGameSounds>();
    }

    cTestClientPtr courier = newClient(u"Courier", Point2(30, 28));
    courier->setCourierClientFlag(true);
    courier->getMood().setMood(0);
    EXPECT_FALSE(courier->checkMood());
    EXPECT_FALSE(courier->isGoingAway());
}

// An unhappy client's leaving sound is chosen by its gender value, any value
// past 4 giving the third man's voice; it sounds once the way out starts.
TEST_F(ClientLeaving, AnUnhappyClientLeavesWithTheSoundOfItsVoice)
{
    struct sRow
    {
        Int gender;
        const char* sound;
    };
    const sRow rows[] = {
        {1, "client_leaving_mood_bad_woman1"}, {2, "client_leaving_mood_bad_woman2"},
        {3, "client_leaving_mood_bad_man1"},   {4, "client_leaving_mood_bad_man2"},
        {7, "client_leaving_mood_bad_man3"},   {0, "client_leaving_mood_bad_man3"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.gender);
        EXPECT_EQ(cClientUnit::getVoiceSound("client_leaving_mood_bad_", row.gender), row.sound);
        m_sounds.reset();
        m_sounds = std::make_unique<cGameSounds>();
        auto client = voiced(u"Voiced", Point2(30, 28), row.gender);
        client->getMood().setMood(0);
        client->taskStartClientQuit();
        EXPECT_EQ(silenceOf(row.sound), 3.0f);
        for (const sRow& other : rows)
        {
            if (std::string(other.sound) != row.sound)
            {
                EXPECT_EQ(silenceOf(other.sound), 0.0f) << other.sound;
            }
        }
        walkOut(*client);
        EXPECT_TRUE(client->isGone());
    }
}

// At the exit the client reports whether it paid and its mood; a celebrity
// at mood level 4 is granted the award for a happy star visitor, at level 3
// it is not. A client carrying its order away walks in carry_glass.
TEST_F(ClientLeaving, AtTheExitAPaidClientReportsSatisfiedAndAHappyCelebrityGivesTheAward)
{
    struct sRow
    {
        const char* name;
        Bool paid;
        UInt rank;
        UInt mood;
        Bool award;
    };
    const sRow rows[] = {
        {"paid", true, 2, 4, false},
        {"did not pay", false, 2, 4, false},
        {"a celebrity at level 4", true, 3, 4, true},
        {"a celebrity at level 3", true, 3, 3, false},
    };
    auto& type = dynamic_cast<cClientUnitType&>(*newClient(u"Type", Point2(2, 9))->getUnitType());
    const UInt rank = type.getRank();
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        cAwardManager::setAwardObtained(AWARD08_STAR_VISITOR_HAPPY, false);
        type.setRank(row.rank);
        cTestClientPtr client = newClient(u"Client", Point2(40, 29));
        level().addUnitInUnitsList(client);
        client->setPaidFlag(row.paid);
        client->setLeavesCarrying(true);
        client->getMood().setMood(row.mood);
        const Float pleasure = client->getMood().getValue();
        const Int served = level().getServedToday();
        const Int unsatisfied = level().getUnsatisfiedClientsCount();
        const Float pleasure_sum = level().getPleasureSum();

        client->taskStartClientQuit();
        EXPECT_EQ(client->getState(), US_CARRY_GLASS);
        EXPECT_GT(walkOut(*client), 0);

        EXPECT_TRUE(client->isGone());
        EXPECT_EQ(level().getServedToday(), served + (row.paid ? 1 : 0));
        EXPECT_EQ(level().getUnsatisfiedClientsCount(), unsatisfied + (row.paid ? 0 : 1));
        EXPECT_FLOAT_EQ(level().getPleasureSum(), pleasure_sum + pleasure);
        EXPECT_EQ(cAwardManager::isAwardObtained(AWARD08_STAR_VISITOR_HAPPY), row.award);
        EXPECT_EQ(level().getUnitById(u"Client"), nullptr);
        expectGraveFree();
    }
    type.setRank(rank);
}
