// A staff member takes a client's order on the demo level
// (order_taking_world.h): the walk, the greetings, the question, the order
// shown, then the hand-over to the work order (the taker goes straight on
// to prepare the first item), a client that greeted already, an order the
// café cannot make, and who brings the products by where the order was
// taken, and an order the café cannot make at all.

#include <gtest/gtest.h>

#include <algorithm>

#include "level/game_config.h"
#include "level/mode_profile.h"
#include "order_taking_world.h"

using namespace OrderTakingTest;

namespace
{

using MakeOrder = OrderTakingWorld;

// WaiterMan (voice 3) takes the order of a client of voice 4 at Table1.
TEST_F(MakeOrder, TheWaiterGreetsAsksListensAndTakesTheOrder)
{
    const cStaffUnitPtr waiter = staff(u"WaiterMan");
    ASSERT_EQ(waiter->getGender(), 3);
    ASSERT_EQ(waiter->getUnitClass(), kUnitClassWaiter);
    const cVoicedClientPtr client = seated(u"Table1", 0, 4);
    ASSERT_EQ(client->getHotSpotCondition(), HSC_Table);
    ASSERT_TRUE(client->getOrder()->isValid()) << "a cake the demo's box offers";

    take(waiter, client);
    const Int ran = runUntilTaken();
    ASSERT_TRUE(handedOver(m_workers.back())) << "after " << ran << " frames";

    const std::vector<std::string> expected_steps = {
        "move walk",           "hello_bye > endSayHello",
        "idle > requestOrder", "idle > endRequestOrder",
        "idle > onOrderShown",
    };
    const std::vector<std::string>& steps = m_workers.back().stretches;
    ASSERT_GE(steps.size(), expected_steps.size());
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 5), expected_steps);
    const std::vector<std::string> expected_sounds = {
        "barista_say_hello_man1",
        "client_say_hello_man2",
        "what_you_want_man",
        "client_make_order_man2",
        "ok_sound",
        "take_order_man",
    };
    EXPECT_EQ(spoken(), expected_sounds);

    EXPECT_EQ(client->getOrderTaker(), waiter) << "a waiter at a table brings the products";
    EXPECT_TRUE(client->getHelloSaidFlag());
    EXPECT_FALSE(waiter->isLazyMove());
    EXPECT_EQ(waiter->getStaffCurrentJob(), client);
    EXPECT_EQ(client->getProcessingStaff(), waiter);
    // Straight on to preparing: the order's first item, walking to the
    // device that makes it.
    EXPECT_FALSE(client->isWaitingForProduct()) << "the first item is taken";
    EXPECT_EQ(waiter->getOrderItemProduct(), client->getOrder()->getItems()[0].product);
    EXPECT_TRUE(waiter->getWorkDevice());
    EXPECT_EQ(waiter->getStateFunction(), &cStaffUnit::WO_move);
    EXPECT_EQ(waiter->getBubbleAggregator()->getShowOrderCount(), 1) << "the order shown once";
}

// A client that has greeted, or orders again at its table, is asked at once.
TEST_F(MakeOrder, AClientThatGreetedOrOrdersAgainIsAskedAtOnce)
{
    for (const Bool again : {false, true})
    {
        SCOPED_TRACE(again ? "orders again" : "greeted");
        const cStaffUnitPtr waiter = staff(u"WaiterMan");
        offDuty(*waiter);
        m_sounds->played.clear();
        const cVoicedClientPtr client = seated(u"Table1", again ? 1 : 0, 4);
        if (again)
            client->setRepeatOrderFlag(true);
        else
            client->setHelloSaidFlag(true);

        take(waiter, client);
        runUntilTaken();
        ASSERT_TRUE(handedOver(m_workers.back()));
        const std::vector<std::string> expected_steps = {
            "move walk",
            "idle > endRequestOrder",
            "idle > onOrderShown",
        };
        const std::vector<std::string>& steps = m_workers.back().stretches;
        ASSERT_GE(steps.size(), expected_steps.size());
        EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 3), expected_steps);
        const std::vector<std::string> expected_sounds = {
            "what_you_want_man", "client_make_order_man2", "ok_sound", "take_order_man"};
        EXPECT_EQ(spoken(), expected_sounds);
        m_workers.clear();
    }
}

// A berry ice cream, which the demo's box does not offer: the waiter says
// it cannot be made, the order becomes the box's vanilla, and after
// show_order_time it is taken.
TEST_F(MakeOrder, AnOrderThatCannotBeMadeIsCorrectedAndShownAgain)
{
    const cStaffUnitPtr waiter = staff(u"WaiterMan");
    const cVoicedClientPtr client = seated(u"Table1", 0, 4, u"Icecream", 1);
    ASSERT_FALSE(client->getOrder()->isValid()) << "the box offers no berry ice cream";
    const Float show_order_time = getGameConfig().show_order_time;
    ASSERT_GT(show_order_time, 0.0f);

    take(waiter, client);
    Int mistake_at = -1;
    Int count = 0;
    while (count < 3000 && !handedOver(m_workers.back()))
    {
        frame();
        ++count;
        const std::vector<std::string> heard = spoken();
        if (mistake_at < 0 && !heard.empty() && heard.back() == "mistake_order_man")
        {
            mistake_at = count;
            EXPECT_TRUE(client->getOrder()->isValid()) << "corrected at once";
            EXPECT_EQ(waiter->getStateName(), WString(u"idle"));
            EXPECT_EQ(waiter->getNextStateFunction(), &cStaffUnit::MOHS_onOrderShown);
            EXPECT_EQ(client->getHotSpotType(), HST_MakeOrder) << "still not taken";
        }
    }
    ASSERT_TRUE(handedOver(m_workers.back()));
    ASSERT_GT(mistake_at, 0);
    // The wait ends on the first frame its timer falls below zero.
    EXPECT_EQ(count - mistake_at, Int(show_order_time * 60.0f) + 1);
    const std::vector<std::string> heard = spoken();
    const std::vector<std::string> tail(heard.end() - 3, heard.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"mistake_order_man", "ok_sound", "take_order_man"}));
    EXPECT_EQ(client->getOrder()->getItems()[0].product->getUpgradeLevel(), 0);
    EXPECT_EQ(waiter->getBubbleAggregator()->getShowOrderCount(), 2) << "shown again";
}

// A new player's café with no recipe open: the americano the client wants
// falls back to a plain coffee, and neither plain coffee can be made. The
// waiter says so once; the client gives up and leaves, and the waiter is
// free for other work rather than asking again for ever.
TEST_F(MakeOrder, AnOrderNoRecipeCanMakeSendsTheClientAwayAndFreesTheStaffMember)
{
    for (Int level = 0; level < 3; ++level)
        setModeProfileInt(WString(u"CoffeeEspresso_") + WString(1, char16_t(u'0' + level)), 0);
    const cStaffUnitPtr waiter = staff(u"WaiterMan");
    const cVoicedClientPtr client = seated(u"Table1", 0, 4, u"CoffeeAmericano", 0);
    ASSERT_FALSE(client->getOrder()->isValid());

    take(waiter, client);
    const auto mistakes = [this]
    {
        const std::vector<std::string> heard = spoken();
        return std::count(heard.begin(), heard.end(), std::string("mistake_order_man"));
    };
    Int count = 0;
    while (count < 3000 && mistakes() == 0)
    {
        frame();
        ++count;
    }
    ASSERT_EQ(mistakes(), 1) << "after " << count << " frames";
    EXPECT_TRUE(client->isGoingAway());
    EXPECT_FALSE(client->hasHotSpot() && client->getHotSpotType() == HST_MakeOrder);
    EXPECT_NE(waiter->getStaffCurrentJob(), client);
    EXPECT_FALSE(client->getProcessingStaff());
    EXPECT_NE(waiter->getNextStateFunction(), &cStaffUnit::MOHS_onOrderShown);

    // Long past several show_order_times, nobody asks again.
    const Int more = Int(getGameConfig().show_order_time * 60.0f) * 4;
    for (Int i = 0; i < more; ++i)
        frame();
    EXPECT_EQ(mistakes(), 1);
    EXPECT_NE(waiter->getStaffCurrentJob(), client);
    EXPECT_EQ(waiter->getBubbleAggregator()->getShowOrderCount(), 1);
}

// Who brings the products: at the cash desk "Bar" and at the bar counter a
// waiter leaves the client to every staff member and a barista keeps it; at
// a table the other way round.
TEST_F(MakeOrder, WhereTheOrderIsTakenSaysWhoBringsTheProducts)
{
    struct sRow
    {
        const char16_t* staff;
        const char16_t* table;
        eHotSpotCondition condition;
        Bool reserved;
    };
    const sRow rows[] = {
        {u"WaiterMan", u"Bar", HSC_CashDesk, false},
        {u"BaristaMan", u"Bar", HSC_CashDesk, true},
        {u"WaiterMan", u"Mebel_bar_table_for_2", HSC_BarCounter, false},
        {u"BaristaMan", u"Mebel_bar_table_for_2", HSC_BarCounter, true},
        {u"WaiterMan", u"Table1", HSC_Table, true},
        {u"BaristaMan", u"Table1", HSC_Table, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(WString(row.staff).toString() + " at " + WString(row.table).toString());
        const cStaffUnitPtr member = staff(row.staff);
        offDuty(*member);
        const cVoicedClientPtr client = seated(row.table, 0, 4);
        ASSERT_EQ(client->getHotSpotCondition(), row.condition);
        take(member, client);
        runUntilTaken();
        ASSERT_TRUE(handedOver(m_workers.back()));
        EXPECT_EQ(client->getOrderTaker(), row.reserved ? member : cStaffUnitPtr());
        // The member went on to prepare the order; its walk ends here, so
        // that it stands aside for the next row's member. The next row's
        // client takes the same place.
        if (const cActionItemPtr walk = member->getActionItem())
        {
            member->setActionItem(cActionItemPtr());
            walk->cancel();
        }
        offDuty(*member);
        member->setState(US_IDLE);
        client->deleteHotSpot(false);
        const cGameUnitPtr table = m_game->getUnitById(row.table);
        while (table->getAccessPointWithClient(client) != -1)
            table->changeAccessPointState(client, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_FREE);
        table->removeInsideUnit(client);
        m_workers.clear();
    }
}

// A client that stops offering its make-order job while the staff member
// walks: the staff member is given back and looks for work by itself.
TEST_F(MakeOrder, AClientThatLeavesDuringTheWalkSendsTheStaffMemberOn)
{
    const cStaffUnitPtr waiter = staff(u"WaiterMan");
    const cVoicedClientPtr client = seated(u"Table1", 0, 4);
    take(waiter, client);
    frame();
    ASSERT_EQ(waiter->getStateFunction(), &cStaffUnit::MOHS_taskMoveToClient);
    client->deleteHotSpot(true);
    EXPECT_NE(waiter->getStaffCurrentJob(), client);
    EXPECT_NE(waiter->getStateFunction(), &cStaffUnit::MOHS_taskMoveToClient);
    EXPECT_TRUE(spoken().empty());
    for (Int i = 0; i < 600; ++i)
        frame();
    EXPECT_TRUE(spoken().empty()) << "no greeting for a client that left";
}

}  // namespace
