// What a client has at its table on the demo level (seated_client_world.h):
// products put on the cup places of its seat, the drinking time each one
// adds, the animations of a client waiting to order or to be served, its
// table, its seat's outline, and whether it is a celebrity.

#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "clients/client_unit_type.h"
#include "level/game_config.h"
#include "orders/order.h"
#include "seated_client_world.h"
#include "units/static_kinds.h"
#include "units/unit_state.h"
#include "units/view_state.h"

using namespace ClientTest;

namespace
{

class ClientTable : public SeatedClientWorld
{
protected:
    // A product of the game's own types, hidden and outside the level.
    cProductUnitPtr product(const char16_t* _id, const char16_t* _type)
    {
        cProductUnitPtr made = cOrder::createOrderComponent(_id, _type, 0);
        EXPECT_TRUE(made);
        m_products.push_back(made);
        return made;
    }
    void TearDown() override
    {
        releaseCupPlaces();
        m_products.clear();
        SeatedClientWorld::TearDown();
    }

    std::vector<cProductUnitPtr> m_products;
};

// The drink goes to place 0, desserts to places 1 then 2, a third dessert is
// hidden and not placed; each placed product stands at the client, faces its
// way, is disabled and shows the state of a product on the table.
TEST_F(ClientTable, ProductsTakeTheirCupPlacesAndAThirdDessertIsHidden)
{
    const cGameUnitPtr table = unit(u"Table1");
    cTestClientPtr client = newClient(u"Client", Point2(28, 23));
    seat(client, table, 1);
    client->placeAtSeatPoint();
    client->setDstAngle(2.0f);
    EXPECT_FALSE(client->isDrinking());

    const cProductUnitPtr drink = product(u"Espresso", u"CoffeeEspresso");
    const cProductUnitPtr cake = product(u"Cake1", u"Cake");
    const cProductUnitPtr icecream = product(u"Icecream1", u"Icecream");
    const cProductUnitPtr third = product(u"Cake2", u"Cake");
    EXPECT_EQ(client->getProductPointOfProductOnTable(drink.get()), 0);
    EXPECT_EQ(client->getProductPointOfProductOnTable(cake.get()), 1);

    for (const cProductUnitPtr& each : {drink, cake, icecream, third})
        EXPECT_EQ(LevelTest::errorOf([&] { client->placeProductOnTable(each); }), "");
    const std::vector<sCupPlace>& cups = table->getAccessPoint(1).cups;
    ASSERT_EQ(cups.size(), 3u);
    EXPECT_EQ(cups[0].cup, drink);
    EXPECT_EQ(cups[1].cup, cake);
    EXPECT_EQ(cups[2].cup, icecream);
    EXPECT_EQ(third->getState(), US_HIDDEN);
    EXPECT_TRUE(client->isDrinking());
    for (const cProductUnitPtr& each : {drink, cake, icecream})
    {
        SCOPED_TRACE(each->getName().toString());
        EXPECT_EQ(each->getPosition(), client->getMapPosition());
        EXPECT_FLOAT_EQ(each->getDeep(), client->getDeep());
        EXPECT_EQ(each->getDirectionAngle(), client->getDirectionAngle());
        EXPECT_FALSE(each->isEnabled());
        EXPECT_EQ(each->getState(), US_WORK);
    }
}

// On the sofa's first seat the products stand on its low table; on its
// second seat at the client.
TEST_F(ClientTable, OnTheSofasFirstSeatProductsStandOnTheTable)
{
    const cGameUnitPtr sofa = unit(u"Mebel_sofa");
    ASSERT_TRUE(sofa);
    ASSERT_EQ(sofa->getAccessPoint(0).cups.size(), 4u);
    for (const Int index : {0, 1})
    {
        SCOPED_TRACE(index);
        cTestClientPtr client = newClient(u"Client", Point2(9, 33));
        seat(client, sofa, index);
        client->placeAtSeatPoint();
        const cProductUnitPtr drink = product(index == 0 ? u"Tea0" : u"Tea1", u"Tea");
        client->placeProductOnTable(drink);
        const sCupPlace& place = sofa->getAccessPoint(index).cups[0];
        EXPECT_EQ(place.cup, drink);
        if (index == 0)
        {
            EXPECT_EQ(drink->getPosition(), sofa->getPosition() + place.offset);
            EXPECT_FLOAT_EQ(drink->getDeep(), sofa->getDeep() + place.deep_offset);
        }
        else
        {
            EXPECT_EQ(drink->getPosition(), client->getMapPosition());
            EXPECT_FLOAT_EQ(drink->getDeep(), client->getDeep());
        }
    }
}

// Each product adds at least the least drinking time to a drinking time that
// runs; one that has run out starts again from it; none running stays none.
TEST_F(ClientTable, AProductTopsUpTheDrinkingTime)
{
    getGameConfig().client_drink_one_product_min_time = 5.0f;
    const cGameUnitPtr table = unit(u"Table1");
    const struct
    {
        Float left;
        Float after;
        const char16_t* cake;
    } rows[] = {{2.0f, 7.0f, u"Cake1"},
                {8.0f, 8.0f, u"Cake2"},
                {0.0f, 0.0f, u"Cake3"},
                {-0.001f, 4.999f, u"Cake4"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.left);
        cTestClientPtr client = newClient(u"Client", Point2(28, 23));
        seat(client, table, 0);
        client->setDrinkingTimeLeft(row.left);
        client->placeProductOnTable(product(row.cake, u"Cake"));
        EXPECT_FLOAT_EQ(client->getDrinkingTimeLeft(), row.after);
        for (sCupPlace& place : table->getAccessPoint(0).cups)
            place.cup.reset();
        leaveEveryTable(client);
    }
    // A dessert with no place left is hidden, the time topped up all the same.
    cTestClientPtr client = newClient(u"Client", Point2(28, 23));
    seat(client, table, 0);
    client->placeProductOnTable(product(u"CakeA", u"Cake"));
    client->placeProductOnTable(product(u"CakeB", u"Cake"));
    client->setDrinkingTimeLeft(1.0f);
    const cProductUnitPtr third = product(u"CakeC", u"Cake");
    client->placeProductOnTable(third);
    EXPECT_EQ(third->getState(), US_HIDDEN);
    EXPECT_FLOAT_EQ(client->getDrinkingTimeLeft(), 6.0f);
}

// Over many seeded turns of the waiting loop, a client plays only the idle
// animations of where it waits and its beckon, never two beckons in a row,
// and every idle animation of the range comes up; once its order is taken it
// no longer beckons.
struct sIdleRow
{
    eHotSpotCondition condition;
    Int first_idle;
    Int last_idle;
    eUnitState beckon;
};

// Each place is a case of its own, so that the long runs go side by side.
class ClientTableIdles : public ClientTable, public ::testing::WithParamInterface<sIdleRow>
{
};

TEST_P(ClientTableIdles, AWaitingClientIdlesAsItsPlaceAllowsAndNeverBeckonsTwiceInARow)
{
    getGameConfig().ratio_for_make_attention = 0.3f;
    const sIdleRow& row = GetParam();
    for (const eHotSpotType type : {HST_MakeOrder, HST_WaitOrder})
    {
        SCOPED_TRACE(Int(type));
        cTestClientPtr client = newClient(u"Client", Point2(20, 20));
        client->createHotSpot(type);
        client->setHotSpotCondition(row.condition);
        Engine::srand(4242);
        client->startWaitOrderIdle();
        std::set<Int> idles;
        Int beckons = 0;
        Int previous = -1;
        for (Int i = 0; i < 10000; ++i)
        {
            const Int state = Int(client->getState());
            ASSERT_EQ(client->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
            ASSERT_EQ(client->getAfterAnimationStep(), &cClientUnit::endWaitOrderIdle);
            ASSERT_EQ(client->getResumeStep(), &cClientUnit::endWaitOrderIdle);
            if (state == Int(row.beckon) && row.beckon != US_IDLE)
            {
                ASSERT_NE(previous, state) << "two beckons in a row at turn " << i;
                ++beckons;
            }
            else
            {
                ASSERT_GE(state, row.first_idle) << "turn " << i;
                ASSERT_LE(state, row.last_idle) << "turn " << i;
                idles.insert(state);
            }
            previous = state;
            endAnimation(*client);
        }
        EXPECT_EQ(Int(idles.size()), row.last_idle - row.first_idle + 1);
        if (type == HST_MakeOrder && row.beckon != US_IDLE)
            EXPECT_GT(beckons, 0);
        else
            EXPECT_EQ(beckons, 0);
        client->deleteHotSpot(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ClientTableIdles,
                         ::testing::Values(sIdleRow{HSC_CashDesk, US_VIEW_MENU,
                                                    US_CORRECT_HAIRDRESS, US_BECKON},
                                           sIdleRow{HSC_Table, US_IDLE_AT_TABLE,
                                                    US_VIEW_MENU_AT_TABLE, US_BECKON_AT_TABLE},
                                           sIdleRow{HSC_BarCounter, US_IDLE_AT_TABLE,
                                                    US_VIEW_MENU_AT_TABLE, US_BECKON_AT_TABLE},
                                           sIdleRow{HSC_WaiterTable, US_IDLE, US_IDLE, US_IDLE}));

// With a ratio of 1 a client waiting to order beckons after every idle
// animation: the two alternate.
TEST_F(ClientTable, WithACertainBeckonBeckonsAndIdlesAlternate)
{
    getGameConfig().ratio_for_make_attention = 1.0f;
    cTestClientPtr client = newClient(u"Client", Point2(20, 20));
    client->createHotSpot(HST_MakeOrder);
    client->setHotSpotCondition(HSC_CashDesk);
    client->startWaitOrderIdle();
    for (Int i = 0; i < 20; ++i)
    {
        const Bool beckons = client->getState() == US_BECKON;
        EXPECT_EQ(beckons, i % 2 == 1) << "turn " << i;
        endAnimation(*client);
    }
    client->deleteHotSpot(false);
}

// A courier's client stands at a unit that is not its table: that unit is
// its table.
TEST_F(ClientTable, ACourierClientsTableIsTheUnitItStandsAt)
{
    const cGameUnitPtr table = unit(u"Table2");
    cTestClientPtr client = newClient(u"Client", Point2(20, 20));
    EXPECT_FALSE(client->getTable());
    table->addInsideUnits(client);
    EXPECT_FALSE(client->getTable()) << "an ordinary client's table is its own";
    client->setCourierClientFlag(true);
    EXPECT_EQ(client->getTable(), table);
    client->setTableUnit(unit(u"Table1"));
    EXPECT_EQ(client->getTable(), table);
}

TEST_F(ClientTable, ACelebrityIsAClientOfRankThreeOrMore)
{
    cTestClientPtr client = newClient(u"Client", Point2(20, 20));
    const cClientUnitTypePtr type =
        boost::dynamic_pointer_cast<cClientUnitType>(client->getUnitType());
    ASSERT_TRUE(type);
    for (const UInt rank : {0u, 2u, 3u, 4u})
    {
        SCOPED_TRACE(rank);
        type->setRank(rank);
        EXPECT_EQ(client->isCelebrity(), rank >= 3);
    }
}

// Linking with no unit uses the client's own table and point: the seat's
// outline joins the client's view state; unlinking gives it back.
TEST_F(ClientTable, TheSeatsOutlineIsLinkedToTheSeatedClient)
{
    const cGameUnitPtr table = unit(u"Table1");
    cTestClientPtr client = newClient(u"Client", Point2(28, 23));
    seat(client, table, 1);
    cViewStateButton* outline = table->getAccessPoint(1).client_selection;
    ASSERT_TRUE(outline);
    cViewState* view_state = client->getCurrentViewState();
    ASSERT_TRUE(view_state);
    const auto linked = [&]
    {
        const VIEW_STATE_BUTTONS& buttons = view_state->getButtons();
        return std::find(buttons.begin(), buttons.end(), outline) != buttons.end();
    };
    client->connectSelectionMaskFromTable(true, cGameUnitPtr(), -1);
    EXPECT_TRUE(linked());
    client->connectSelectionMaskFromTable(false, cGameUnitPtr(), -1);
    EXPECT_FALSE(linked());
    // A point without an outline links nothing.
    client->connectSelectionMaskFromTable(true, unit(u"Table1"), 5);
    EXPECT_FALSE(linked());
}

}  // namespace
