// The second half of a work-order pass on the demo level (serve_world.h):
// the barista woman carries a product to a client at Table1 and hands it
// over, or first takes a matching ready cup off Table2.

#include <gtest/gtest.h>

#include "devices/product_box_unit.h"
#include "serve_world.h"

using namespace ServeTest;

namespace
{

// Plays the hand-over of a product to a seated client frame by frame and checks what the order,
// the table and the jobs hold afterwards. A test seats a client with an order, gives the barista
// its job through carry or takeJob, and runs frames until a condition fails. Both helpers append
// an entry to m_working, while labels() and stretches() read only the first one, so a test that
// loops over rows has to clear m_working before the next row. The runs stop at 3000 frames, so a
// count below that means the awaited event really came.
class Serving : public ServeWorld
{
protected:
    // The pass has ended: the staff member works on the client no more.
    Int untilPassEnds(const cStaffUnitPtr& _staff, const cClientUnitPtr& _client)
    {
        // Any change of the current job ends the run, whether the barista is then without a job or
        // already has another one.
        return runWhile([&] { return _staff->getStaffCurrentJob() == _client; });
    }
    // A cup of the type at rest on the cup point of the table, offering its
    // ready-product job.
    cProductUnitPtr readyCup(const char16_t* _type, const char16_t* _table, Int _point)
    {
        const cProductUnitPtr cup = product(_type);
        tableUnit(_table)->addProductAtCupPoint(cup, _point);
        cup->createHotSpot(HST_ReadyProduct);
        return cup;
    }
    // Every staff side of the table held by the unit (nullptr: freed).
    void holdStaffSides(const char16_t* _table, const cGameUnitPtr& _holder)
    {
        for (cAccessPoint& point : tableUnit(_table)->getAccessPoints())
        {
            // State and holder are written together, so a side never reads as assigned without a
            // holder. Earlier values are overwritten, not kept: a test that holds the sides has to
            // free them itself with a null holder.
            point.staff_state = _holder ? cAccessPoint::AP_ASSIGNED : cAccessPoint::AP_FREE;
            point.staff = _holder;
        }
    }
};

TEST_F(Serving, AnItemThatLeavesTheOrderOpenGoesOnTheTableAndTheJobIsGivenBack)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    // Two items, so that serving the cake leaves the order open and the client's job alive.
    const cClientUnitPtr client = waitingClient(u"guest", {{u"Cake", 0}, {u"Icecream", 0}});
    const cProductUnitPtr cake = product(u"Cake");
    carry(barista, client, 0, cake);

    ASSERT_LT(untilPassEnds(barista, client), 3000);
    // A label is the staff member's state, then a slash and the state of what it holds.
    // "put_order/hidden" therefore means the cake is still in the barista's hands during the
    // hand-over, but in its hidden state.
    const std::vector<std::string> expected = {"walk_podnos/carry", "put_order/hidden"};
    EXPECT_EQ(labels(expected.size()), expected);
    ASSERT_GE(stretches().size(), 2u);
    EXPECT_GT(stretches()[0].frames, 30) << "a walk from the bar to the table";
    EXPECT_GT(stretches()[1].animation, 0.0f);
    // The tolerance is one and a half frames, 0.025 s at 60 frames a second, because a stretch can
    // only be counted in whole frames.
    EXPECT_NEAR(stretches()[1].frames * kFrame, stretches()[1].animation, 1.5f * kFrame)
        << "put_order lasts its animation";

    const cOrder::ITEMS& items = client->getOrder()->getItems();
    EXPECT_TRUE(items[0].done);
    EXPECT_FALSE(items[1].done);
    EXPECT_TRUE(servedAt(client, cake)) << "the client put the cake down";
    EXPECT_FALSE(barista->getHoldingProduct());
    EXPECT_NE(barista->getStaffCurrentJob(), client);
    // The client still waits for its ice cream, free for another pass.
    EXPECT_TRUE(client->isWaitingOrder());
    EXPECT_FALSE(client->isProcessing());
    EXPECT_EQ(cClientUnit::getFreeHotSpots().count(client.get()), 1u);
}

TEST_F(Serving, OnTheLastOpenItemTheClientEndsItsJobWhileTheStaffMemberHasBegunItsNext)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const cClientUnitPtr client = waitingClient(u"guest", {{u"Cake", 0}});
    // The next job waiting: the cake box asks for a refill.
    const auto cakes =
        boost::dynamic_pointer_cast<cProductBoxUnit>(m_game->getUnitById(u"CakeBox"));
    ASSERT_TRUE(cakes);
    cakes->onStartLevel();
    // Takes products one by one until each level that has a product type is down to 0. The emptied
    // box then offers the refill job, which the next two lines make sure is there and free.
    for (UInt level = 0; level < cakes->getProductAmounts().size(); ++level)
        while (cakes->hasProductType(Int(level)) && cakes->getProductAmount(level) > 0)
            cakes->postTakeProduct(level);
    ASSERT_TRUE(cakes->hasHotSpot());
    ASSERT_FALSE(cakes->isProcessing());

    const cProductUnitPtr cake = product(u"Cake");
    carry(barista, client, 0, cake);
    // Waits for the client's job to disappear rather than for the barista to change jobs, since
    // completing the order is what removes it here.
    ASSERT_LT(runWhile([&] { return client->hasHotSpot(); }), 3000);

    // The client's job went with its order complete and gave the barista
    // back; the barista is already on its way to the larder for the box, and
    // the end of the hand-over changed nothing of that.
    EXPECT_TRUE(client->getOrder()->isAllOrderItemsCompleted());
    EXPECT_EQ(barista->getStaffCurrentJob(), cakes);
    EXPECT_EQ(cakes->getProcessingStaff(), barista);
    EXPECT_EQ(barista->getStateFunction(), &cStaffUnit::FPB_taskMoveToStoreroom);
    EXPECT_TRUE(barista->getActionItem());
    EXPECT_FALSE(barista->getHoldingProduct());
    EXPECT_TRUE(servedAt(client, cake)) << "the client keeps the cake";
    // Limited to two labels because the barista's later stretches may already belong to the
    // refill.
    EXPECT_EQ(labels(2), (std::vector<std::string>{"walk_podnos/carry", "put_order/hidden"}));
}

TEST_F(Serving, WhatTheClientDoesNotTakeIsLostAndTheJobIsGivenBack)
{
    struct sRow
    {
        const char* what;
        const char16_t* client_id;
        Int seat;
        const char16_t* carried;
        // When true, the test marks the order's only item done after the walk has started.
        Bool completed_meanwhile;
        std::vector<std::string> expected;
    };
    const sRow rows[] = {
        {"a product that matches nothing in the order",
         u"guest",
         0,
         u"Icecream",
         false,
         {"walk_podnos/carry", "put_order/hidden"}},
        {"the order was completed while the barista walked",
         u"other_guest",
         1,
         u"Cake",
         true,
         {"walk_podnos/carry"}},
    };
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Each row has its own client id and seat, as the client of the row before is still seated
        // at Table1.
        const cClientUnitPtr client =
            waitingClient(row.client_id, {{u"Cake", 0}}, u"Table1", row.seat);
        const cProductUnitPtr carried = product(row.carried);
        carry(barista, client, 0, carried);
        if (row.completed_meanwhile)
        {
            // A reference, so the client's own order changes. The barista works with a copy of the
            // item made when it took the job, and that copy is not touched.
            cOrder::sOrderItem& item = client->getOrder()->getItems()[0];
            item.done = true;
            item.ingredientsDone = true;
        }

        ASSERT_LT(untilPassEnds(barista, client), 3000);
        EXPECT_EQ(labels(row.expected.size()), row.expected);
        // The flag has to stay as the row left it: false where the wrong product was brought, true
        // where the test itself set it.
        EXPECT_EQ(client->getOrder()->getItems()[0].done, row.completed_meanwhile);
        EXPECT_FALSE(servedAt(client, carried)) << "nothing was put down";
        EXPECT_FALSE(carried->getHolder());
        EXPECT_FALSE(barista->getHoldingProduct());
        EXPECT_FALSE(barista->getOrderItem().product);
        EXPECT_FALSE(client->isProcessing());
        EXPECT_TRUE(client->hasHotSpot()) << "its job stays for a later pass";

        // Clears up for the next row: without its job this client can't be picked by the released
        // barista, and with m_working empty the next carry becomes the entry that labels() reads.
        client->deleteHotSpot(false);
        offDuty(*barista);
        m_working.clear();
    }
}

TEST_F(Serving, AReadyCupIsTakenOffItsTableAndCarriedToTheClient)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    // The ice cream keeps the order open after the cup is served, so the pass ends with the job
    // given back.
    const cClientUnitPtr client = waitingClient(u"guest", {{u"Cake", 0}, {u"Icecream", 0}});
    const cTableUnitPtr table2 = tableUnit(u"Table2");
    const cProductUnitPtr cup = readyCup(u"Cake", u"Table2", 1);
    takeJob(barista, client, 0);
    barista->setTargetUnit(table2);
    barista->WO_startMoveToTable();

    // Stops in the frame the cup comes into the barista's hands, so the checks below see the table
    // and the target before the walk to the client is over.
    ASSERT_LT(runWhile([&] { return barista->getHoldingProduct() != cup; }), 3000);
    // Taken at once on arrival: off its point, its job gone.
    EXPECT_EQ(cupPointOf(table2, cup), -1);
    EXPECT_FALSE(cup->hasHotSpot());
    EXPECT_FALSE(barista->getTargetUnit());

    ASSERT_LT(untilPassEnds(barista, client), 3000);
    // The cup is already held, and hidden, while take_cup plays, which is why that label has a
    // second part.
    const std::vector<std::string> expected = {"move", "take_cup/hidden", "walk_podnos/carry",
                                               "put_order/hidden"};
    EXPECT_EQ(labels(expected.size()), expected);
    ASSERT_GE(stretches().size(), 2u);
    EXPECT_NEAR(stretches()[1].frames * kFrame, stretches()[1].animation, 1.5f * kFrame)
        << "take_cup lasts its animation";
    EXPECT_TRUE(servedAt(client, cup)) << "the client put the cup down";
    EXPECT_TRUE(client->getOrder()->getItems()[0].done);
    EXPECT_EQ(cup->getIngredients().size(), 0u) << "nothing is added to a ready cup";
}

TEST_F(Serving, AtTheTableACupThatIsGoneOrWorkedOnByAnotherIsLeftAndTheJobGivenBack)
{
    struct sRow
    {
        const char* what;
        Bool taken_meanwhile;
        const char16_t* client_id;
        Int seat;
        const char16_t* type;
    };
    const sRow rows[] = {
        {"another staff member is on its way to the cup", false, u"guest", 0, u"Cake"},
        {"the cup was taken meanwhile", true, u"other_guest", 1, u"Icecream"},
    };
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const cStaffUnitPtr other = staff(u"BaristaMan");
    const cTableUnitPtr table2 = tableUnit(u"Table2");
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cClientUnitPtr client =
            waitingClient(row.client_id, {{row.type, 0}}, u"Table1", row.seat);
        // The cup point follows the seat: seat 0 uses point 1 and seat 1 uses point 2, so the cup
        // left standing by the first row is not in the way of the second.
        const cProductUnitPtr cup = readyCup(row.type, u"Table2", row.seat + 1);
        // The other staff member holds the cup's job in both rows; the barista holds only the
        // client's.
        cup->acceptProcessing(other);
        takeJob(barista, client, 0);
        if (row.taken_meanwhile)
        {
            // Takes the cup off its point but leaves its job alone, so the barista walks to a
            // table that no longer has it.
            ASSERT_EQ(table2->getCupFromTable(cup), cup);
        }
        barista->setTargetUnit(table2);
        barista->WO_startMoveToTable();

        ASSERT_LT(untilPassEnds(barista, client), 3000);
        EXPECT_FALSE(barista->getHoldingProduct());
        EXPECT_FALSE(barista->getTargetUnit());
        EXPECT_FALSE(client->isProcessing());
        EXPECT_EQ(cClientUnit::getFreeHotSpots().count(client.get()), 1u);
        // cupPointOf gives -1 for a cup that is not on the table, so the second row expects false
        // on both sides and the first row true.
        EXPECT_EQ(cupPointOf(table2, cup) >= 0, !row.taken_meanwhile);
        EXPECT_TRUE(cup->hasHotSpot());
        EXPECT_EQ(cup->getProcessingStaff(), other) << "the other's job is untouched";

        cup->returnProcessing(false);
        client->deleteHotSpot(false);
        offDuty(*barista);
        m_working.clear();
    }
}

TEST_F(Serving, AWalkToATableWithEveryStaffSideHeldGivesTheJobBackAfterTheIdleStep)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const cStaffUnitPtr other = staff(u"BaristaMan");
    const cClientUnitPtr client = waitingClient(u"guest", {{u"Cake", 0}});
    readyCup(u"Cake", u"Table2", 1);
    // Each side is assigned to the other staff member, so the barista finds none to walk to.
    holdStaffSides(u"Table2", other);
    takeJob(barista, client, 0);
    barista->setTargetUnit(tableUnit(u"Table2"));
    barista->WO_startMoveToTable();

    // Refused at its start: the barista idles instead of keeping a dead walk.
    EXPECT_FALSE(barista->getActionItem());
    EXPECT_EQ(barista->getState(), US_IDLE);
    EXPECT_EQ(barista->getNextStateFunction(), &cStaffUnit::WO_endIdleHack);
    // The job is still held at this point; it is given back by the idle step's end, not by the
    // refused walk.
    EXPECT_EQ(barista->getStaffCurrentJob(), client);

    // 0.01 s later the job is free for another staff member.
    const Int frames = untilPassEnds(barista, client);
    // One frame lasts 1/60 s, about 0.017 s, which is longer than the 0.01 s wait, so a single
    // frame is enough.
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(client->isProcessing());
    EXPECT_EQ(cClientUnit::getFreeHotSpots().count(client.get()), 1u);
    client->acceptProcessing(other);
    EXPECT_EQ(other->getStaffCurrentJob(), client);
    client->returnProcessing(false);
    // A null holder sets the sides back to free.
    holdStaffSides(u"Table2", cGameUnitPtr());
}

}  // namespace
