// A client drinking at its table on the demo level (seated_client_world.h):
// the animations its products give, the drinking time drawn for it, and the
// decision once the time is over: stand up and leave the paper as trash,
// order again, or drink on; nobody stays at a street table, which never gets
// trash.

#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "level/game_config.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "seated_client_world.h"
#include "units/static_kinds.h"
#include "units/unit_state.h"

using namespace ClientTest;

namespace
{

class ClientDrinking : public SeatedClientWorld
{
protected:
    void SetUp() override
    {
        SeatedClientWorld::SetUp();
        m_config = getGameConfig();
        getGameConfig().client_drink_time = Vector2(4.0f, 8.0f);
    }
    void TearDown() override
    {
        cGameConfig& config = getGameConfig();
        config.client_drink_time = m_config.client_drink_time;
        config.ratio_for_quit_from_table = m_config.ratio_for_quit_from_table;
        config.ratio_for_make_add_order = m_config.ratio_for_make_add_order;
        config.order_throw_to_trash_probability = m_config.order_throw_to_trash_probability;
        for (const char16_t* id : {u"Table1", u"StreetTable", u"Mebel_bar_table_for_2"})
            if (const cGameUnitPtr table = unit(id))
                for (cAccessPoint& point : table->getAccessPoints())
                    for (sCupPlace& place : point.cups)
                        place.cup.reset();
        for (const cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        m_products.clear();
        SeatedClientWorld::TearDown();
    }

    cProductUnitPtr product(const char16_t* _id, const char16_t* _type)
    {
        cProductUnitPtr made = cOrder::createOrderComponent(_id, _type, 0);
        EXPECT_TRUE(made);
        m_products.push_back(made);
        return made;
    }

    // A client seated at the table's point with a complete order of an
    // espresso (and a cake), its products on its place and its paper on
    // the level, the drinking time over.
    cTestClientPtr drinker(const char16_t* _table, Int _point, Bool _cake = false)
    {
        cTestClientPtr client = newClient(u"Client", Point2(20, 20));
        seat(client, unit(_table), _point);
        cOrderPtr order(new cOrder(client));
        m_orders.push_back(order);
        client->setClientOrder(order);
        order->addOrderItem(product(u"Espresso", u"CoffeeEspresso"));
        if (_cake)
            order->addOrderItem(product(u"Cake1", u"Cake"));
        for (cOrder::sOrderItem& item : order->getItems())
        {
            item.done = true;
            item.ingredientsDone = true;
            client->placeProductOnTable(item.product);
        }
        order->createOrderUnit(u"OrderUnit_Client");
        client->setDrinkingTimeLeft(-0.5f);
        return client;
    }

    struct sConfig
    {
        Vector2 client_drink_time;
        Float ratio_for_quit_from_table = 0.0f;
        Float ratio_for_make_add_order = 0.0f;
        Float order_throw_to_trash_probability = 0.0f;
        sConfig& operator=(const cGameConfig& _config)
        {
            client_drink_time = _config.client_drink_time;
            ratio_for_quit_from_table = _config.ratio_for_quit_from_table;
            ratio_for_make_add_order = _config.ratio_for_make_add_order;
            order_throw_to_trash_probability = _config.order_throw_to_trash_probability;
            return *this;
        }
    } m_config;
    std::vector<cOrderPtr> m_orders;
    std::vector<cProductUnitPtr> m_products;
};

}  // namespace

// What a client plays depends on what stands on its place: a drink and a
// cake give the drink, the held glass and the cake; a cake alone the cake and
// an idle drawn anew each time; a place with nothing on it the idle at the
// table (drawing from no state at all was a fault). A new drinking time is
// drawn from client_drink_time only when none was set.
TEST_F(ClientDrinking, ThePlaceGivesTheAnimationsAndTheTimeIsDrawnOnce)
{
    struct sRow
    {
        const char* name;
        Bool drink;
        Bool cake;
        std::set<Int> states;
    };
    const sRow rows[] = {
        {"a drink and a cake", true, true, {71, 72, 73}},
        {"a cake alone", false, true, {73, 66, 67, 68, 69}},
        {"nothing", false, false, {66}},
    };
    const cGameUnitPtr table = unit(u"Table1");
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        cTestClientPtr client = newClient(u"Client", Point2(20, 20));
        seat(client, table, 1);
        if (row.drink)
            client->placeProductOnTable(product(u"Espresso", u"CoffeeEspresso"));
        if (row.cake)
            client->placeProductOnTable(product(u"Cake1", u"Cake"));
        randomInt(0, 1, 7);
        std::set<Int> seen;
        for (Int i = 0; i < 300; ++i)
        {
            client->setDrinkingTimeLeft(0.0f);
            client->DA_taskStartDrinkAction();
            seen.insert(client->getState());
            EXPECT_GE(client->getDrinkingTimeLeft(), 4.0f);
            EXPECT_LE(client->getDrinkingTimeLeft(), 8.0f);
            EXPECT_EQ(client->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
            EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::DA_makeDecision);
            EXPECT_EQ(client->getResumeStep(), &cClientUnit::DA_makeDecision);
        }
        EXPECT_EQ(seen, row.states);

        // A time still running, or run out, is not drawn again.
        for (const Float left : {2.5f, -0.25f})
        {
            client->setDrinkingTimeLeft(left);
            client->DA_taskStartDrinkAction();
            EXPECT_EQ(client->getDrinkingTimeLeft(), left);
        }
        for (cAccessPoint& point : table->getAccessPoints())
            for (sCupPlace& place : point.cups)
                place.cup.reset();
        leaveEveryTable(client);
    }
}

// While the day's last clients are hurried no drinking time is drawn: the
// client plays one animation and decides, and leaves whatever the ratio.
TEST_F(ClientDrinking, AHurriedClientPlaysOneAnimationAndLeaves)
{
    getGameConfig().ratio_for_quit_from_table = 0.0f;
    getGameConfig().ratio_for_make_add_order = 0.0f;
    cTestClientPtr client = drinker(u"Table1", 1);
    client->setDrinkingTimeLeft(0.0f);
    level().onLevelTimeExpired();
    ASSERT_TRUE(level().isSpeedClientsHackActive());
    client->DA_taskStartDrinkAction();
    EXPECT_EQ(client->getDrinkingTimeLeft(), 0.0f);
    endAnimation(*client);
    EXPECT_TRUE(client->isGoingAway());
    EXPECT_EQ(client->getState(), US_STAND_UP_AT_TABLE);
}

// Products still to come: after its time the client plays on without a new
// time being drawn, until the order is complete.
TEST_F(ClientDrinking, AClientWaitingForAProductPlaysOnWithoutANewTime)
{
    getGameConfig().ratio_for_quit_from_table = 1.0f;
    cTestClientPtr client = drinker(u"Table1", 1, true);
    client->getOrder()->getItems()[1].done = false;
    client->DA_makeDecision();
    EXPECT_FALSE(client->isGoingAway());
    EXPECT_EQ(client->getDrinkingTimeLeft(), 0.001f);
    EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::DA_makeDecision);
    EXPECT_TRUE(client->getState() == US_DRINK_AT_TABLE || client->getState() == US_EAT_AT_TABLE ||
                client->getState() == US_IDLE_HOLD_GLASS_AT_TABLE);
}

// The decision once the drinking time is over and the order complete, by the
// ratios and the table: ratio_for_quit_from_table 1 makes every client leave
// and its paper stays on its place as trash (a dirty-table job); a street
// table never keeps a client and never gets trash; a client who stays orders
// again or drinks on.
TEST_F(ClientDrinking, TheDecisionAfterDrinkingFollowsTheRatiosAndTheTable)
{
    enum eOutcome
    {
        LEAVES_TRASH,
        LEAVES_CLEAN,
        ORDERS_AGAIN,
        DRINKS_ON,
    };
    struct sRow
    {
        const char* name;
        const char16_t* table;
        Int point;
        Float quit;
        Float add;
        Float trash;
        eOutcome outcome;
        eUnitState state;
    };
    const sRow rows[] = {
        {"a table, quit ratio 1", u"Table1", 1, 1.0f, 0.0f, 1.0f, LEAVES_TRASH,
         US_STAND_UP_AT_TABLE},
        {"the bar counter, quit ratio 1", u"Mebel_bar_table_for_2", 0, 1.0f, 0.0f, 1.0f,
         LEAVES_TRASH, US_STAND_UP_AT_BAR},
        {"a table, no trash wanted", u"Table1", 0, 1.0f, 0.0f, 0.0f, LEAVES_CLEAN,
         US_STAND_UP_AT_TABLE},
        {"a street table, quit ratio 0", u"StreetTable", 0, 0.0f, 1.0f, 1.0f, LEAVES_CLEAN,
         US_STAND_UP_AT_TABLE},
        {"a street table, quit ratio 1", u"StreetTable", 1, 1.0f, 0.0f, 1.0f, LEAVES_CLEAN,
         US_STAND_UP_AT_TABLE},
        {"a table, add-order ratio 1", u"Table1", 1, 0.0f, 1.0f, 1.0f, ORDERS_AGAIN, US_HIDDEN},
        {"a table, both ratios 0", u"Table1", 1, 0.0f, 0.0f, 1.0f, DRINKS_ON, US_HIDDEN},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        cGameConfig& config = getGameConfig();
        config.ratio_for_quit_from_table = row.quit;
        config.ratio_for_make_add_order = row.add;
        config.order_throw_to_trash_probability = row.trash;
        const cGameUnitPtr table = unit(row.table);
        ASSERT_TRUE(table);
        cTestClientPtr client = drinker(row.table, row.point, true);
        const cOrderPtr order = client->getOrder();
        const cOrderUnitPtr paper = order->getOrderUnit();
        ASSERT_TRUE(paper);
        const std::vector<cProductUnitPtr> served = {order->getItems()[0].product,
                                                     order->getItems()[1].product};

        client->DA_makeDecision();

        const Bool leaves = row.outcome == LEAVES_TRASH || row.outcome == LEAVES_CLEAN;
        EXPECT_EQ(client->isGoingAway(), leaves);
        const std::vector<sCupPlace>& cups = table->getAccessPoint(row.point).cups;
        if (row.outcome == DRINKS_ON)
        {
            EXPECT_TRUE(client->getState() == US_DRINK_AT_TABLE ||
                        client->getState() == US_IDLE_HOLD_GLASS_AT_TABLE ||
                        client->getState() == US_EAT_AT_TABLE);
            EXPECT_GE(client->getDrinkingTimeLeft(), 4.0f) << "a new time drawn";
            EXPECT_EQ(cups[0].cup, served[0]);
            EXPECT_EQ(level().getUnitById(u"OrderUnit_Client"), paper) << "the order stays";
        }
        else
        {
            for (const cProductUnitPtr& each : served)
                EXPECT_EQ(each->getState(), US_HIDDEN);
        }
        if (row.outcome == ORDERS_AGAIN)
        {
            EXPECT_TRUE(client->getRepeatOrderFlag());
            EXPECT_TRUE(client->isOrderAllowed());
            EXPECT_EQ(level().getUnitById(u"OrderUnit_Client"), nullptr);
            EXPECT_FALSE(paper->isOrderTrash());
            for (const sCupPlace& place : cups)
                EXPECT_EQ(place.cup, nullptr);
        }
        if (leaves)
        {
            EXPECT_EQ(client->getState(), row.state);
            EXPECT_EQ(client->getAfterAnimationStep(), &cClientUnit::DA_finishStandUp);
            EXPECT_EQ(client->getDstPosition(),
                      level().cellCenterPoint(table->getAccessPoint(row.point).client_cell));
        }
        if (row.outcome == LEAVES_TRASH)
        {
            EXPECT_TRUE(paper->isOrderTrash());
            EXPECT_EQ(paper->getState(), US_TRASH);
            EXPECT_EQ(level().getUnitById(u"OrderUnit_Client"), paper) << "back on the level";
            EXPECT_EQ(paper->getHolder(), table);
            EXPECT_EQ(cups[0].cup, paper);
            EXPECT_TRUE(table->hasHotSpot());
            EXPECT_EQ(table->getHotSpotType(), HST_DirtyTable);
        }
        if (row.outcome == LEAVES_CLEAN)
        {
            EXPECT_FALSE(paper->isOrderTrash());
            EXPECT_EQ(level().getUnitById(u"OrderUnit_Client"), nullptr);
            EXPECT_NE(paper->getHolder(), table);
            for (const sCupPlace& place : cups)
                EXPECT_EQ(place.cup, nullptr);
            EXPECT_FALSE(table->hasHotSpot());
        }

        // The table as the next client finds it.
        if (table->hasHotSpot())
            table->deleteHotSpot(true);
        if (paper->isOrderTrash())
        {
            table->removeInsideUnit(paper);
            level().removeUnitFromUnitsList(paper, WString());
        }
        for (cAccessPoint& point : table->getAccessPoints())
            for (sCupPlace& place : point.cups)
                place.cup.reset();
        if (const cOrderPtr left = client->getOrder())
            left->cancelOrder();
        leaveEveryTable(client);
    }
}
