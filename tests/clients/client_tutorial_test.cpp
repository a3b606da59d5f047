// The tutorial's action tips that clients trigger, on the demo level as the
// build makes it (client_world.h): the espresso machine "EspressoMachine",
// the boxes "CakeBox" and "IcecreamBox", and a dirty table when every table
// is taken. The four order checks run when a client's order bubble runs out;
// the free-space check at a client's random idle.

#include <gtest/gtest.h>

#include <vector>

#include "client_world.h"
#include "clients/bubble_aggregator.h"
#include "devices/device_kinds.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/product_unit.h"
#include "units/static_kinds.h"
#include "units/unit_categories.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using ClientTest::ClientWorld;

namespace
{

class ClientTutorial : public ClientWorld
{
protected:
    void TearDown() override
    {
        cTutorialManager& tutorial = *getTutorialManager();
        tutorial.cancelActiveTip();
        tutorial.setEnabled(false);
        cGameUnit::setTutorTarget(cGameUnitPtr());
        for (cGameUnitPtr& each : m_units)
        {
            each->terminate();
            each.reset();
        }
        m_units.clear();
        for (cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        cOrder::resetSharedState();
        ClientWorld::TearDown();
    }

    // The demo's first day with the tutorial on.
    cGame& tutorialDay()
    {
        cGame& game = buildOn(0);
        getTutorialManager()->setEnabled(true);
        return game;
    }

    cTutorialManager& tutorial() { return *getTutorialManager(); }
    Int activeTip() { return tutorial().getActiveTipIndex(); }
    // The tip on screen goes without being done.
    void closeTip() { tutorial().cancelActiveTip(); }

    boost::shared_ptr<cDrinkDeviceUnit> machine()
    {
        auto found =
            boost::dynamic_pointer_cast<cDrinkDeviceUnit>(m_game->getUnitById(u"EspressoMachine"));
        EXPECT_TRUE(found);
        return found;
    }
    cProductBoxUnitPtr box(const char16_t* _id)
    {
        auto found = boost::dynamic_pointer_cast<cProductBoxUnit>(m_game->getUnitById(_id));
        EXPECT_TRUE(found) << WString(_id).toString();
        return found;
    }
    static Vector2 sectionOf(const cGameUnitPtr& _box)
    {
        const cViewState* view = _box->getCurrentViewState();
        const cViewStateButton* section = view ? view->getStateItemButton("section0") : nullptr;
        EXPECT_TRUE(section);
        return section ? section->getPosition() : Vector2();
    }

    // An order for the client whose first item is a product with that id;
    // no id gives an order without items.
    cOrderPtr orderFor(const cClientUnitPtr& _client, const char16_t* _first_id,
                       const char16_t* _type = u"CoffeeEspresso", Int _level = 0)
    {
        cOrderPtr order(new cOrder(_client));
        if (_first_id)
            order->addOrderItem(cOrder::createOrderComponent(_first_id, _type, _level));
        _client->setClientOrder(order);
        m_orders.push_back(order);
        return order;
    }

    // The player's hand holds a new espresso of level 1, which no machine
    // takes back: given back, it leaves the machines' cups as they are.
    // A product in the player's hand keeps back every tip but the ones
    // about a carried product: the tests empty the hand before the tip.
    cPlayerUnitPtr playerHolding()
    {
        const cPlayerUnitPtr player = m_game->getPlayerUnit();
        EXPECT_TRUE(player);
        cGameUnitPtr cup = make(u"HeldCup", u"CoffeeEspresso", 1);
        m_units.push_back(cup);
        player->takeProduct(cup);
        EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
        return player;
    }

    // The client's order bubble runs out in the next frame.
    void bubbleRunsOut(const cClientUnitPtr& _client)
    {
        _client->setOrderBubbleTimer(0.001f);
        frame({_client});
    }

    std::vector<cGameUnitPtr> m_units;
    std::vector<cOrderPtr> m_orders;
};

// The espresso machine's tips teach an espresso: a client whose order holds
// none (the first client may be any client, its order drawn at random) gets
// neither, with the machine idle or with a cup ready.
TEST_F(ClientTutorial, TheCoffeeTipsComeOnlyForAnOrderWithAnEspresso)
{
    tutorialDay();
    struct sCase
    {
        const char* what;
        const char16_t* guest;
        const char16_t* id;
        const char16_t* type;
        Int level;
        Bool cup_ready;
        Int tip;
    };
    const sCase cases[] = {
        {"an americano, the machine idle", u"Guest1", u"americano", u"CoffeeAmericano", 0, false,
         -1},
        {"an americano, a cup ready", u"Guest2", u"americano", u"CoffeeAmericano", 0, true, -1},
        {"a cake alone, the machine idle", u"Guest3", u"cake", u"Cake", 3, false, -1},
        {"no item at all", u"Guest4", nullptr, u"", 0, false, -1},
        {"an espresso, the machine idle", u"Guest5", u"espresso", u"CoffeeEspresso", 0, false, 2},
        {"an espresso, a cup ready", u"Guest6", u"espresso", u"CoffeeEspresso", 0, true, 3},
    };
    for (const sCase& each : cases)
    {
        SCOPED_TRACE(each.what);
        const cClientUnitPtr guest = client(each.guest);
        orderFor(guest, each.id, each.type, each.level);
        const auto espresso = machine();
        while (espresso->getCupsAmount() > 0)
            m_units.push_back(espresso->getCupUnit());
        if (each.cup_ready)
        {
            tutorial().setDone(TIP02_ESPRESSO_MACHINE_IDLE);
            espresso->addCupUnit();
        }
        else
            tutorial().clearDone(TIP02_ESPRESSO_MACHINE_IDLE);
        guest->checkTutorialAboutCoffee();
        EXPECT_EQ(activeTip(), each.tip);
        closeTip();
        cGameUnit::setTutorTarget(cGameUnitPtr());
    }
}

// With a cup on the machine the coffee tips stay away while tip 2 is not
// done: tip 3 comes only after it.
TEST_F(ClientTutorial, ACupBeforeTheFirstCoffeeTipShowsNoTip)
{
    tutorialDay();
    const cClientUnitPtr guest = client(u"Client1");
    machine()->addCupUnit();
    guest->checkTutorialAboutCoffee();
    EXPECT_EQ(activeTip(), -1);
    EXPECT_FALSE(cGameUnit::getTutorTarget());
}

// Tip 2 at the machine while it is idle without a cup, for a client who
// ordered an espresso, once the player's hand holds no product. Once tip 2
// is done, tip 3 comes when a cup is ready.
TEST_F(ClientTutorial, TheCoffeeTipsComeInTurnAtTheMachine)
{
    tutorialDay();
    const cClientUnitPtr guest = client(u"Client1");
    orderFor(guest, u"tut_espresso");
    const auto espresso = machine();
    ASSERT_EQ(espresso->getState(), US_IDLE);
    const cPlayerUnitPtr player = playerHolding();

    bubbleRunsOut(guest);
    EXPECT_EQ(activeTip(), -1) << "the product in the hand keeps the tip back";
    player->deleteHoldingProduct();
    bubbleRunsOut(guest);
    EXPECT_EQ(activeTip(), 2);
    EXPECT_EQ(cGameUnit::getTutorTarget(), espresso);
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_FALSE(player->getHoldingProduct());
    closeTip();

    // At work the machine gets no tip.
    espresso->setState(US_WORK);
    EXPECT_TRUE(espresso->isWork());
    guest->checkTutorialAboutCoffee();
    EXPECT_EQ(activeTip(), -1);
    espresso->setState(US_IDLE);
    EXPECT_FALSE(espresso->isWork());

    // Tip 2 done, no cup yet: nothing.
    tutorial().setDone(TIP02_ESPRESSO_MACHINE_IDLE);
    guest->checkTutorialAboutCoffee();
    EXPECT_EQ(activeTip(), -1);

    espresso->addCupUnit();
    EXPECT_EQ(espresso->getCupsAmount(), 1);
    cGameUnit::setTutorTarget(cGameUnitPtr());
    bubbleRunsOut(guest);
    EXPECT_EQ(activeTip(), 3);
    EXPECT_EQ(cGameUnit::getTutorTarget(), espresso);
}

// The tutorial off, or the client on its way out: the bubble hides and no
// check runs. Otherwise the cake check would show tip 5 (the coffee check
// has nothing to show: tip 2 is done and no cup is ready).
TEST_F(ClientTutorial, NoCheckRunsWithTheTutorialOffOrAClientGoingAway)
{
    tutorialDay();
    tutorial().setDone(TIP02_ESPRESSO_MACHINE_IDLE);
    struct sRow
    {
        const char* what;
        Bool enabled;
        Bool going_away;
        Int tip;
    };
    const sRow rows[] = {
        {"tutorial off", false, false, -1},
        {"going away", true, true, -1},
        {"neither", true, false, 5},
    };
    const cClientUnitPtr guest = client(u"Client1");
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        tutorial().setEnabled(row.enabled);
        guest->setGoingAway(row.going_away);
        cBubbleAggregator* bubbles = guest->getBubbleAggregator();
        bubbles->showOrder(guest, false, 100, false);
        bubbleRunsOut(guest);
        EXPECT_FALSE(bubbles->areOrdersShown());
        EXPECT_EQ(guest->getOrderBubbleTimer(), 0.0f);
        EXPECT_EQ(activeTip(), row.tip);
        EXPECT_EQ(box(u"CakeBox")->isBoxFull(), row.tip == 5);
        closeTip();
    }
    guest->setGoingAway(false);
}

// Tip 5 at the cake box's first section, for any client: the box becomes the
// target and is filled, and the player keeps what the hand holds (a cart: a
// product in the hand keeps the tip back).
TEST_F(ClientTutorial, TheCakeTipFillsTheBoxAndLeavesTheHandAlone)
{
    tutorialDay();
    const cClientUnitPtr guest = client(u"Client1");
    const cProductBoxUnitPtr cakes = box(u"CakeBox");
    ASSERT_TRUE(cakes->hasProductType(3));
    ASSERT_FALSE(cakes->isBoxFull());
    const cPlayerUnitPtr player = playerHolding();
    cakes->setState(US_WORK);

    guest->checkTutorialAboutCake();
    EXPECT_EQ(activeTip(), -1) << "the product in the hand keeps the tip back";
    EXPECT_FALSE(cakes->isBoxFull());
    player->deleteHoldingProduct();
    player->takeCart();
    guest->checkTutorialAboutCake();
    EXPECT_EQ(activeTip(), 5);
    EXPECT_EQ(cGameUnit::getTutorTarget(), cakes);
    EXPECT_TRUE(cakes->isBoxFull());
    EXPECT_EQ(cakes->getProductAmounts(), cakes->getMaxProductAmounts());
    EXPECT_EQ(cakes->getState(), US_IDLE);
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_CART);
}

// Tip 9 at the ice-cream box's first section for the tutorial's ice-cream
// order (as the first day's order maker builds it), once the player's hand
// holds no product: the box is filled.
TEST_F(ClientTutorial, TheIcecreamTipFillsTheBoxOnceTheHandIsEmpty)
{
    tutorialDay();
    // A name the order maker numbers its order unit by.
    const cClientUnitPtr guest = client(u"client_1");
    guest->setTutorialOrderType(1);
    const cOrderPtr order = cOrder::makeClientOrder(guest);
    ASSERT_TRUE(order);
    m_orders.push_back(order);
    ASSERT_EQ(order->getOrderItemByIdx(0).product->getName(), u"tut_icecream");
    const cProductBoxUnitPtr icecream = box(u"IcecreamBox");
    ASSERT_FALSE(icecream->isBoxFull());
    const cPlayerUnitPtr player = playerHolding();

    guest->checkTutorialAboutIcecream();
    EXPECT_EQ(activeTip(), -1) << "the product in the hand keeps the tip back";
    player->deleteHoldingProduct();
    guest->checkTutorialAboutIcecream();
    EXPECT_EQ(activeTip(), 9);
    EXPECT_EQ(cGameUnit::getTutorTarget(), icecream);
    EXPECT_TRUE(icecream->isBoxFull());
    EXPECT_EQ(icecream->getState(), US_IDLE);
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    closeTip();

    // A box already full is shown all the same.
    guest->checkTutorialAboutIcecream();
    EXPECT_EQ(activeTip(), 9);
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
}

// Neither the ice-cream nor the caramel-espresso tip without an order, with
// an order without items, or with another first product.
TEST_F(ClientTutorial, TheOrderTipsNeedTheirTutorialProductFirst)
{
    tutorialDay();
    struct sRow
    {
        const char16_t* client;
        Bool order;
        const char16_t* first_id;
        const char16_t* type;
    };
    const sRow rows[] = {
        {u"ClientWithoutOrder", false, nullptr, nullptr},
        {u"ClientWithoutItems", true, nullptr, nullptr},
        {u"ClientWithEspresso", true, u"tut_espresso", u"CoffeeEspresso"},
        {u"ClientWithIcecream", true, u"Icecream_1_1", u"Icecream"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(WString(row.client).toString());
        const cClientUnitPtr guest = client(row.client);
        if (row.order)
            orderFor(guest, row.first_id, row.type);
        guest->checkTutorialAboutIcecream();
        guest->checkTutorialAboutCaramelEspresso();
        EXPECT_EQ(activeTip(), -1);
        EXPECT_FALSE(box(u"IcecreamBox")->isBoxFull());
    }
    // The machine's cup did not make tip 22 done.
    machine()->addCupUnit();
    const cClientUnitPtr guest = client(u"Client2");
    orderFor(guest, u"Icecream_1_1", u"Icecream");
    guest->checkTutorialAboutCaramelEspresso();
    EXPECT_FALSE(tutorial().isDone(TIP22_CARAMEL_ESPRESSO_ORDERED));
}

// The tips of serving teach the player's own service: a barista's cake or
// espresso handed to a client leaves them to come, so the tips that wait for
// them go on waiting; the player's completes them, even before they showed.
TEST_F(ClientTutorial, OnlyThePlayersServiceCompletesTheServingTips)
{
    tutorialDay();
    struct sCase
    {
        const char* what;
        const char16_t* guest;
        const char16_t* type;
        Int level;
        Bool by_player;
        std::vector<eTips> tips;
    };
    const sCase cases[] = {
        {"the barista's cake",
         u"Guest1",
         u"Cake",
         3,
         false,
         {TIP05_CAKE_ORDERED, TIP06_CAKE_TAKEN}},
        {"the player's cake", u"Guest2", u"Cake", 3, true, {TIP05_CAKE_ORDERED, TIP06_CAKE_TAKEN}},
        {"a cake the player's hand took from a box",
         u"Guest5",
         u"Cake",
         3,
         true,
         {TIP05_CAKE_ORDERED, TIP06_CAKE_TAKEN}},
        {"the barista's espresso", u"Guest3", u"CoffeeEspresso", 0, false, {TIP04_COFFEE_TAKEN}},
        {"the player's espresso", u"Guest4", u"CoffeeEspresso", 0, true, {TIP04_COFFEE_TAKEN}},
    };
    for (const sCase& each : cases)
    {
        SCOPED_TRACE(each.what);
        for (const eTips tip : each.tips)
            tutorial().clearDone(tip);
        const cClientUnitPtr guest = client(each.guest);
        orderFor(guest, u"ordered", each.type, each.level);
        cProductUnitPtr served;
        if (each.guest == WString(u"Guest5"))
        {
            // As a box puts it into the hand.
            const cPlayerUnitPtr player = m_game->getPlayerUnit();
            ASSERT_TRUE(player);
            player->takeProduct(each.type, each.level);
            served = boost::dynamic_pointer_cast<cProductUnit>(player->getHoldingProduct());
            ASSERT_TRUE(served);
            player->deleteHoldingProduct();
        }
        else
        {
            served =
                boost::dynamic_pointer_cast<cProductUnit>(make(u"Served", each.type, each.level));
            ASSERT_TRUE(served);
            served->setByPlayer(each.by_player);
        }
        m_units.push_back(served);
        EXPECT_FLOAT_EQ(guest->acceptedPlayerProduct(served), 1.0f);
        for (const eTips tip : each.tips)
            EXPECT_EQ(tutorial().isDone(tip), each.by_player) << "tip " << tip;
    }
}

// For the caramel espresso: tip 22 at the idle machine without a cup (not at
// work); a ready cup makes tip 22 done by itself and offers tip 23.
TEST_F(ClientTutorial, AReadyCupMakesTip22DoneAndOffersTip23)
{
    tutorialDay();
    const cClientUnitPtr guest = client(u"Client1");
    orderFor(guest, u"tut_caramel_espresso", u"CoffeeEspresso", 1);
    const auto espresso = machine();

    espresso->setState(US_WORK);
    guest->checkTutorialAboutCaramelEspresso();
    EXPECT_EQ(activeTip(), -1);
    espresso->setState(US_IDLE);

    guest->checkTutorialAboutCaramelEspresso();
    EXPECT_EQ(activeTip(), 22);
    EXPECT_EQ(cGameUnit::getTutorTarget(), espresso);
    EXPECT_FALSE(tutorial().isDone(TIP22_CARAMEL_ESPRESSO_ORDERED));
    closeTip();

    cGameUnit::setTutorTarget(cGameUnitPtr());
    const cPlayerUnitPtr player = playerHolding();
    espresso->addCupUnit();
    guest->checkTutorialAboutCaramelEspresso();
    EXPECT_TRUE(tutorial().isDone(TIP22_CARAMEL_ESPRESSO_ORDERED));
    EXPECT_EQ(activeTip(), -1) << "the product in the hand keeps the tip back";
    player->deleteHoldingProduct();
    guest->checkTutorialAboutCaramelEspresso();
    EXPECT_EQ(activeTip(), 23);
    EXPECT_EQ(cGameUnit::getTutorTarget(), espresso);
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
}

// The first client's cake in the player's hand brings tip 6, which points at
// that client and holds every other unit's click back. The client giving up
// meanwhile must not lock the player out: the tip closes undone and lets go
// of the client, so the box takes the cake back; a cake taken while that
// client is on its way out brings no tip to point at it.
TEST_F(ClientTutorial, AClientThatLeavesAngryLetsGoOfTheTipThatPointsAtIt)
{
    // A box gives out desserts only while the day runs.
    startDay(tutorialDay());
    ASSERT_FALSE(HasFatalFailure());
    closeTip();
    cGameUnit::setTutorTarget(cGameUnitPtr());
    for (const eTips tip : {TIP00_LEVEL_START, TIP05_CAKE_ORDERED})
        tutorial().setDone(tip);
    const cClientUnitPtr guest = client(u"Client1");
    orderFor(guest, u"tut_cake", u"Cake", 3);
    g_tutorialOrderClient = guest;
    const cProductBoxUnitPtr cakes = box(u"CakeBox");
    cakes->fillDeficientProduct(1.0f);
    cakes->setState(US_IDLE);
    cViewStateButton* shelf = nullptr;
    for (Int n = 0; n < 5 && !shelf; ++n)
        if (cViewStateButton* each =
                cakes->getCurrentViewState()->getStateItemButton("section" + String(n)))
            if (each->getContextId() == 3)
                shelf = each;
    ASSERT_TRUE(shelf);
    const cPlayerUnitPtr player = m_game->getPlayerUnit();
    ASSERT_TRUE(player);

    cakes->item_unclicked(shelf);
    ASSERT_EQ(player->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    ASSERT_EQ(activeTip(), 6);
    ASSERT_EQ(cGameUnit::getTutorTarget(), guest);
    shelf->unclicked();
    ASSERT_EQ(player->getHoldType(), cPlayerUnit::HOLD_PRODUCT)
        << "while the tip points at the client, the box is not the player's to click";

    guest->setOrderAllowed(true);
    guest->createHotSpot(HST_WaitOrder);
    guest->getMood().start();
    guest->getMood().setMood(0);
    ASSERT_TRUE(guest->checkMood());
    EXPECT_EQ(activeTip(), -1);
    EXPECT_FALSE(tutorial().isDone(TIP06_CAKE_TAKEN)) << "closed undone";
    EXPECT_EQ(cGameUnit::getTutorTarget(), nullptr);
    shelf->unclicked();
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING) << "the box took the cake back";

    cakes->item_unclicked(shelf);
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    EXPECT_EQ(activeTip(), -1) << "no tip points at a client on its way out";
    EXPECT_EQ(cGameUnit::getTutorTarget(), nullptr);
    g_tutorialOrderClient.reset();
}

class ClientTutorialTables : public ClientTutorial
{
protected:
    void TearDown() override
    {
        for (const cTableUnitPtr& each : tables())
        {
            takeSeats(each, cGameUnitPtr(), false);
            each->clearInsideUnits();
        }
        ClientTutorial::TearDown();
    }

    // The level's tables in the order of its units.
    std::vector<cTableUnitPtr> tables()
    {
        std::vector<cTableUnitPtr> found;
        if (!m_game)
            return found;
        UNITS_LIST units;
        m_game->getUnitsByCategory(kCategoryTable, units);
        for (const cGameUnitPtr& each : units)
            if (const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(each))
                found.push_back(table);
        return found;
    }

    // A unit of the type left on the table: inside it, in that state.
    cGameUnitPtr leftOn(const cTableUnitPtr& _table, const char16_t* _id, const char16_t* _type,
                        eUnitState _state)
    {
        cGameUnitPtr made = make(_id, _type);
        m_units.push_back(made);
        made->setState(_state);
        _table->addInsideUnits(made);
        return made;
    }

    // An order paper left as trash inside the table (no cup place), as a
    // client leaves it; the table calls for a staff member.
    boost::shared_ptr<cOrderUnit> paperOn(const cTableUnitPtr& _table, const char16_t* _id)
    {
        auto paper = boost::dynamic_pointer_cast<cOrderUnit>(make(_id, u"OrderUnit"));
        EXPECT_TRUE(paper);
        m_units.push_back(paper);
        paper->setOrderTrash(_table, -1);
        return paper;
    }
};

// Waste on a table: an order paper flagged as trash, or a drink or product
// gone to trash, inside the table. The trash unit is the first inside unit in
// state trash, else the first on the cup places of its seats.
TEST_F(ClientTutorialTables, ATablesWasteAndItsTrashUnit)
{
    tutorialDay();
    const cTableUnitPtr desk = table(*m_game, u"Table1");
    EXPECT_FALSE(desk->hasGarbage());
    EXPECT_FALSE(desk->getTrashUnit());

    // Not waste: a cup still in use, a paper in the trash state without its
    // trash flag.
    leftOn(desk, u"Cup", u"CoffeeEspresso", US_IDLE);
    const cGameUnitPtr paper = leftOn(desk, u"Paper", u"OrderUnit", US_TRASH);
    EXPECT_FALSE(desk->hasGarbage()) << "a paper counts by its trash flag";
    EXPECT_EQ(desk->getTrashUnit(), paper) << "the trash unit goes by the state";
    desk->removeInsideUnit(paper);

    // Trash on a cup point of the table top only (not among the inside
    // units) is the trash unit, but not waste inside.
    const cGameUnitPtr cake = make(u"Plate", u"Cake");
    m_units.push_back(cake);
    desk->addProductAtCupPoint(cake, 0);
    cake->setState(US_TRASH);
    desk->removeInsideUnit(cake);
    EXPECT_FALSE(desk->hasGarbage());
    EXPECT_EQ(desk->getTrashUnit(), cake);

    // Inside units come first.
    const cGameUnitPtr drink = leftOn(desk, u"Drink", u"CoffeeEspresso", US_TRASH);
    EXPECT_TRUE(desk->hasGarbage());
    EXPECT_EQ(desk->getTrashUnit(), drink);
    desk->removeInsideUnit(drink);
    cake->setState(US_IDLE);
    desk->addInsideUnits(cake);
    desk->getCupFromTable(boost::dynamic_pointer_cast<cProductUnit>(cake));

    const auto trash_paper = paperOn(desk, u"Trash");
    EXPECT_TRUE(desk->hasGarbage());
    EXPECT_EQ(desk->getTrashUnit(), trash_paper);
}

// Once tip 8 is done and no table is free (bar counter counted, street table
// not), tip 37 points at the first dirty table's trash, in the order of the
// level's units: one tip, and that table's job for staff goes.
TEST_F(ClientTutorialTables, TheFreeSpaceTipPointsAtOneDirtyTable)
{
    tutorialDay();
    const cClientUnitPtr guest = client(u"Client1");
    m_game->addUnitInUnitsList(guest);
    const cTableUnitPtr first = table(*m_game, u"Table1");
    const cTableUnitPtr second = table(*m_game, u"Table2");
    const auto second_paper = paperOn(second, u"Paper2");
    const auto first_paper = paperOn(first, u"Paper1");
    ASSERT_TRUE(first->hasHotSpot());
    ASSERT_TRUE(second->hasHotSpot());
    const cPlayerUnitPtr player = playerHolding();

    // Every table taken but the street table.
    for (const cTableUnitPtr& each : tables())
        if (!each->isTypeOf(WString(u"Mebel_street_table")))
            takeSeats(each, guest, true);
    std::vector<cTableUnitPtr> free_tables;
    m_game->findFreeTables(free_tables, true, false);
    ASSERT_TRUE(free_tables.empty());

    // Before tip 8 is done: nothing.
    guest->checkTutorialAboutFreeSpace();
    EXPECT_EQ(activeTip(), -1);
    tutorial().setDone(TIP08_DUSTBIN);

    // A free seat at the bar counter: nothing.
    takeSeats(table(*m_game, u"Mebel_bar_table_for_2"), guest, false);
    guest->checkTutorialAboutFreeSpace();
    EXPECT_EQ(activeTip(), -1);
    takeSeats(table(*m_game, u"Mebel_bar_table_for_2"), guest, true);

    // At the client's random idle, once the hand is empty.
    guest->setRandomIdleState();
    EXPECT_EQ(activeTip(), -1) << "the product in the hand keeps the tip back";
    player->deleteHoldingProduct();
    guest->setRandomIdleState();
    EXPECT_EQ(activeTip(), 37);
    EXPECT_EQ(cGameUnit::getTutorTarget(), first_paper);
    EXPECT_FALSE(first->hasHotSpot());
    EXPECT_TRUE(second->hasHotSpot());
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);

    // Staff clearing another table leave the tip; clearing the waste it
    // points at cancels it, not done.
    second->cleanGarbage();
    EXPECT_EQ(activeTip(), 37);
    EXPECT_EQ(cGameUnit::getTutorTarget(), first_paper);
    first->cleanGarbage();
    EXPECT_EQ(activeTip(), -1);
    EXPECT_FALSE(tutorial().isDone(TIP37_NO_FREE_TABLE));
    EXPECT_FALSE(cGameUnit::getTutorTarget());
}

// A level without the espresso machine and the boxes: every check does
// nothing.
class ClientTutorialBareLevel : public ClientTutorial
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
};

TEST_F(ClientTutorialBareLevel, ChecksWithoutTheirUnitsDoNothing)
{
    tutorialDay();
    tutorial().setDone(TIP08_DUSTBIN);
    const cClientUnitPtr icecream = client(u"Client1");
    orderFor(icecream, u"tut_icecream", u"Icecream");
    const cClientUnitPtr caramel = client(u"Client2");
    orderFor(caramel, u"tut_caramel_espresso", u"CoffeeEspresso", 1);
    for (const cClientUnitPtr& guest : {icecream, caramel})
    {
        EXPECT_EQ(LevelTest::errorOf(
                      [&guest]
                      {
                          guest->checkTutorialAboutCoffee();
                          guest->checkTutorialAboutCake();
                          guest->checkTutorialAboutIcecream();
                          guest->checkTutorialAboutCaramelEspresso();
                          guest->checkTutorialAboutFreeSpace();
                      }),
                  "");
        EXPECT_EQ(activeTip(), -1);
    }
}

}  // namespace
