// A client's look on the demo level (seated_client_world.h): the skin a new
// client wears, chosen among the skins no client of its type in the level
// wears, and the drink or dish the client uses at its table, which follows
// the client's holding, drinking and eating states and goes back on the
// table afterwards.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "seated_client_world.h"
#include "units/static_kinds.h"
#include "units/unit_state.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace ClientTest;

namespace
{

// A client of the game's kind whose skin the test puts on.
class cDressedClient : public cWalker<cClientUnit>
{
public:
    using cWalker<cClientUnit>::cWalker;
    void wear(Int _skin) { m_skin_idx = _skin; }
};
using cDressedClientPtr = boost::shared_ptr<cDressedClient>;

// The student's unit file with only the first _count of its skins.
std::string studentWithSkins(std::size_t _count)
{
    std::string xml = UnitBaseTest::sourceData("Units/student.xml");
    const std::size_t open = xml.find("<Skins>");
    const std::size_t close = xml.find("</Skins>");
    std::vector<std::string> skins;
    for (std::size_t at = xml.find("<s>", open); at < close; at = xml.find("<s>", at + 3))
        skins.push_back(xml.substr(at, xml.find("</s>", at) + 4 - at));
    std::string block;
    if (_count > 0)
    {
        block = "<Skins>";
        for (std::size_t i = 0; i < _count && i < skins.size(); ++i)
            block += skins[i];
        block += "</Skins>";
    }
    return xml.replace(open, close + 8 - open, block);
}

class ClientSkins : public SeatedClientWorld
{
protected:
    void TearDown() override
    {
        for (const cDressedClientPtr& other : m_others)
            level().removeUnitFromUnitsList(other, WString());
        m_others.clear();
        SeatedClientWorld::TearDown();
    }

    // A client of the type in the level, wearing the skin.
    void inTheLevel(Int _skin)
    {
        const WString id = WString(u"Other") + char16_t(u'A' + m_others.size());
        cDressedClientPtr other(new cDressedClient(typeId(u"student"), kUnitClassClient),
                                &cGameUnit::unitDiscarder);
        other->create(id);
        other->wear(_skin);
        level().addUnitInUnitsList(other);
        m_others.push_back(other);
    }

    // The skins drawn for new clients over many draws.
    std::set<Int> drawn(Int _draws = 60)
    {
        std::set<Int> skins;
        randomInt(0, 1, 11);
        for (Int i = 0; i < _draws; ++i)
        {
            cTestClientPtr fresh = newClient(u"Fresh", Point2(20, 20));
            EXPECT_EQ(fresh->getSkinIdx(), -1) << "made without a skin";
            fresh->randomSkin();
            skins.insert(fresh->getSkinIdx());
            m_clients.pop_back();
        }
        return skins;
    }

    std::vector<cDressedClientPtr> m_others;
};

// With three skins a new client takes one that no client of its type in
// the level wears, and any of them once all are worn. A client whose skin
// lies outside the list (a broken saved game) takes nothing away: it was
// once written past the end of the skins' weights.
TEST_F(ClientSkins, ANewClientWearsASkinNobodyElseOfItsTypeWears)
{
    ASSERT_EQ(newClient(u"Probe", Point2(20, 20))->getSkins().size(), 3u);
    EXPECT_EQ(drawn(), (std::set<Int>{0, 1, 2})) << "nobody in the level";

    inTheLevel(0);
    inTheLevel(2);
    EXPECT_EQ(drawn(), std::set<Int>{1});

    inTheLevel(7);
    inTheLevel(-1);
    EXPECT_EQ(drawn(), std::set<Int>{1}) << "skins outside the list are no skins";

    inTheLevel(1);
    EXPECT_EQ(drawn(), (std::set<Int>{0, 1, 2})) << "every skin worn";
}

class ClientSkinCount : public ClientSkins, public ::testing::WithParamInterface<std::size_t>
{
protected:
    void beforeStart() override
    {
        ClientSkins::beforeStart();
        world.writeData("Units/student.xml", studentWithSkins(GetParam()));
    }
};

// One skin is always worn, even when another client wears it; without
// skins the client keeps none.
TEST_P(ClientSkinCount, OneSkinIsAlwaysWornAndNoneLeavesNone)
{
    ASSERT_EQ(newClient(u"Probe", Point2(20, 20))->getSkins().size(), GetParam());
    inTheLevel(0);
    const std::set<Int> expected = GetParam() == 0 ? std::set<Int>{-1} : std::set<Int>{0};
    EXPECT_EQ(drawn(10), expected);
}

INSTANTIATE_TEST_SUITE_P(NoneOrOne, ClientSkinCount, ::testing::Values(0u, 1u));

// A product of the game's kind that writes down every state it is set to.
class cLoggedProduct : public cProductUnit
{
public:
    cLoggedProduct(UnitTypeId _type, std::vector<std::string>* _log)
        : cProductUnit(_type, nullptr), m_log(_log)
    {
    }
    void create(const WString& _id) { createUnit(_id, 0, Vector2(), -1); }
    void onStateChanged() override
    {
        cProductUnit::onStateChanged();
        m_log->push_back(getName().toString() + " " + std::to_string(Int(getState())));
    }

private:
    std::vector<std::string>* m_log;
};

class ClientProducts : public SeatedClientWorld
{
protected:
    void TearDown() override
    {
        releaseCupPlaces();
        m_products.clear();
        SeatedClientWorld::TearDown();
    }

    cProductUnitPtr product(const char16_t* _id, const char16_t* _type)
    {
        boost::shared_ptr<cLoggedProduct> made(new cLoggedProduct(typeId(_type), &m_log),
                                               &cGameUnit::unitDiscarder);
        made->create(_id);
        m_products.push_back(made);
        return made;
    }

    // A client seated at the point of the table, turned and with an
    // animation length of its own, with an espresso and a cake on its place.
    cTestClientPtr served(const char16_t* _table, Int _point)
    {
        cTestClientPtr client = newClient(u"Client", Point2(20, 20));
        seat(client, unit(_table), _point);
        client->placeAtSeatPoint();
        client->setDstAngle(2.0f);
        client->setLength(1.75f);
        client->placeProductOnTable(product(u"Espresso", u"CoffeeEspresso"));
        client->placeProductOnTable(product(u"Cake", u"Cake"));
        m_log.clear();
        return client;
    }

    static void expectAtTheClient(const cGameUnitPtr& _product, const cClientUnit& _client)
    {
        EXPECT_EQ(_product->getPosition(), _client.getMapPosition());
        EXPECT_FLOAT_EQ(_product->getDeep(), _client.getDeep());
        EXPECT_EQ(_product->getDirectionAngle(), _client.getDirectionAngle());
        EXPECT_EQ(_product->getAnimLength(), 1.75f);
    }

    std::vector<std::string> m_log;
    std::vector<cProductUnitPtr> m_products;
};

// Drinking takes the glass up: it stands where the client sits, at its
// depth, faces its way, takes its animation length and drinks with it; a
// state without a product puts it back on the table, disabled and at work.
TEST_F(ClientProducts, DrinkingTakesTheGlassUpAndAnIdlePutsItBack)
{
    cTestClientPtr client = served(u"Table1", 1);
    const cGameUnitPtr glass = unit(u"Table1")->getAccessPoint(1).cups[0].cup;
    ASSERT_TRUE(glass);
    ASSERT_FALSE(glass->isEnabled());

    client->setState(US_DRINK_AT_TABLE);
    EXPECT_EQ(m_log, std::vector<std::string>{"Espresso 76"});
    EXPECT_EQ(glass->getState(), US_DRINK);
    EXPECT_TRUE(glass->isEnabled());
    expectAtTheClient(glass, *client);

    m_log.clear();
    client->setDstAngle(-1.0f);
    client->setState(US_IDLE_AT_TABLE);
    EXPECT_EQ(m_log, std::vector<std::string>{"Espresso 8"});
    EXPECT_EQ(glass->getState(), US_WORK);
    EXPECT_FALSE(glass->isEnabled());
    EXPECT_EQ(glass->getDirectionAngle(), -1.0f);
    EXPECT_EQ(glass->getPosition(), client->getMapPosition());
    EXPECT_EQ(unit(u"Table1")->getAccessPoint(1).cups[0].cup, glass) << "it stays on its place";
}

// From drinking to eating the dish is taken up first, then the glass put
// back; between holding the glass and drinking the glass stays in hand; a
// state set again takes the product up again and puts nothing back.
TEST_F(ClientProducts, TheDishComesUpBeforeTheGlassGoesDownAndTheGlassStaysBetweenSips)
{
    cTestClientPtr client = served(u"Table1", 0);
    const std::vector<sCupPlace>& cups = unit(u"Table1")->getAccessPoint(0).cups;
    const cGameUnitPtr glass = cups[0].cup;
    const cGameUnitPtr cake = cups[1].cup;
    ASSERT_TRUE(glass && cake);

    struct sStep
    {
        eUnitState client_state;
        std::vector<std::string> log;
    };
    const sStep steps[] = {
        {US_IDLE_HOLD_GLASS_AT_TABLE, {"Espresso 77"}}, {US_DRINK_AT_TABLE, {"Espresso 76"}},
        {US_IDLE_HOLD_GLASS_AT_TABLE, {"Espresso 77"}}, {US_DRINK_AT_TABLE, {"Espresso 76"}},
        {US_EAT_AT_TABLE, {"Cake 75", "Espresso 8"}},   {US_EAT_AT_TABLE, {"Cake 75"}},
        {US_DRINK_AT_TABLE, {"Espresso 76", "Cake 8"}}, {US_STAND_UP_AT_TABLE, {"Espresso 8"}},
    };
    for (const sStep& step : steps)
    {
        SCOPED_TRACE(Int(step.client_state));
        m_log.clear();
        client->setState(step.client_state);
        EXPECT_EQ(m_log, step.log);
    }
    EXPECT_FALSE(glass->isEnabled());
    EXPECT_FALSE(cake->isEnabled());

    client->setState(US_EAT_AT_TABLE);
    EXPECT_TRUE(cake->isEnabled());
    EXPECT_FALSE(glass->isEnabled());
    EXPECT_EQ(cake->getState(), US_EAT);
    expectAtTheClient(cake, *client);
    client->setState(US_IDLE_HOLD_GLASS_AT_TABLE);
    EXPECT_EQ(glass->getState(), US_HOLD_GLASS);
    EXPECT_TRUE(glass->isEnabled());
    EXPECT_FALSE(cake->isEnabled());
}

// On the sofa's first seat the cake's plate stays on the low table at the
// dessert's cup offset while the bite follows the client, and the cake goes
// back there; on its second seat and at a table the whole cake is at the
// client.
TEST_F(ClientProducts, OnTheSofasFirstSeatThePlateStaysOnTheTable)
{
    const cGameUnitPtr sofa = unit(u"Mebel_sofa");
    ASSERT_TRUE(sofa);
    struct sSeat
    {
        const char16_t* table;
        Int point;
        Bool plate_on_table;
    };
    for (const sSeat& seat_row : {sSeat{u"Mebel_sofa", 0, true}, sSeat{u"Mebel_sofa", 1, false},
                                  sSeat{u"Table1", 0, false}})
    {
        SCOPED_TRACE(WString(seat_row.table).toString() + " " + std::to_string(seat_row.point));
        const cGameUnitPtr table = unit(seat_row.table);
        cTestClientPtr client = served(seat_row.table, seat_row.point);
        const sCupPlace& place = table->getAccessPoint(seat_row.point).cups[1];
        const cGameUnitPtr cake = place.cup;
        ASSERT_TRUE(cake);

        client->setState(US_EAT_AT_TABLE);
        ASSERT_EQ(cake->getState(), US_EAT);
        expectAtTheClient(cake, *client);
        cViewState* look = cake->getCurrentViewState();
        ASSERT_TRUE(look);
        cViewStateButton* plate = look->getStateItemButton("plate");
        cViewStateButton* bite = look->getStateItemButton("SELECTION");
        ASSERT_TRUE(plate && bite);
        EXPECT_EQ(bite->getPosition(), client->getMapPosition() + bite->getPosOffset());
        if (seat_row.plate_on_table)
        {
            EXPECT_EQ(plate->getPosition(), table->getPosition() + place.offset);
            EXPECT_FLOAT_EQ(plate->getDeep(), table->getDeep() + place.deep_offset);
        }
        else
        {
            EXPECT_EQ(plate->getPosition(), client->getMapPosition() + plate->getPosOffset());
        }

        client->setState(US_IDLE_AT_TABLE);
        EXPECT_EQ(cake->getState(), US_WORK);
        EXPECT_FALSE(cake->isEnabled());
        if (seat_row.plate_on_table)
        {
            EXPECT_EQ(cake->getPosition(), table->getPosition() + place.offset);
            EXPECT_FLOAT_EQ(cake->getDeep(), table->getDeep() + place.deep_offset);
        }
        else
        {
            EXPECT_EQ(cake->getPosition(), client->getMapPosition());
        }
        for (cAccessPoint& point : table->getAccessPoints())
            for (sCupPlace& each : point.cups)
                each.cup.reset();
        leaveEveryTable(client);
    }
}

// Nothing to take up or put back changes nothing: an empty place, a place
// holding something that is not a product, a client without a table.
TEST_F(ClientProducts, WithoutAProductOnThePlaceNothingOnTheTableChanges)
{
    cTestClientPtr client = newClient(u"Client", Point2(20, 20));
    for (const eUnitState state : {US_DRINK_AT_TABLE, US_EAT_AT_TABLE, US_IDLE_AT_TABLE})
        EXPECT_EQ(LevelTest::errorOf([&] { client->setState(state); }), "") << "no table";

    seat(client, unit(u"Table1"), 1);
    for (const eUnitState state :
         {US_DRINK_AT_TABLE, US_EAT_AT_TABLE, US_IDLE_HOLD_GLASS_AT_TABLE, US_IDLE_AT_TABLE})
        EXPECT_EQ(LevelTest::errorOf([&] { client->setState(state); }), "") << "empty place";

    // The order paper on the drink's place is no glass to drink from.
    cOrderPtr order(new cOrder(client));
    client->setClientOrder(order);
    order->createOrderUnit(u"OrderUnit_Client");
    const cGameUnitPtr paper = order->getOrderUnit();
    ASSERT_TRUE(paper);
    const eUnitState paper_state = paper->getState();
    unit(u"Table1")->getAccessPoint(1).cups[0].cup = paper;
    for (const eUnitState state :
         {US_DRINK_AT_TABLE, US_IDLE_AT_TABLE, US_IDLE_HOLD_GLASS_AT_TABLE, US_EAT_AT_TABLE})
        EXPECT_EQ(LevelTest::errorOf([&] { client->setState(state); }), "");
    EXPECT_EQ(paper->getState(), paper_state);
    EXPECT_TRUE(m_log.empty());
    unit(u"Table1")->getAccessPoint(1).cups[0].cup.reset();
    order->resetSharedPtrs();
}

}  // namespace
