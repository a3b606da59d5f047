// A client's jobs for the staff: the waiting-clients set the staff walk, where
// a staff member stands to serve a seated client, how suitable each staff
// member is while an order taker is recorded, and what cancel and pause keep.

#include <gtest/gtest.h>

#include "clients/order_bubble.h"

#include "client_service_world.h"
#include "level_world.h"
#include "tutorial/tutorial_manager.h"

using namespace Engine;

namespace
{

class ClientHotSpots : public ClientTest::ServiceWorld
{
protected:
    static Bool isWaiting(const cClientUnitPtr& _client)
    {
        return cClientUnit::getWaitingClients().count(_client.get()) != 0;
    }
};

TEST_F(ClientHotSpots, TheStaffFindAClientWhileItsJobIsOfferedAndNobodyWorksOnIt)
{
    const cClientUnitPtr client = guest();
    const cClientUnitPtr other = otherGuest(u"client_13");
    EXPECT_FALSE(isWaiting(client));

    client->createHotSpot(HST_MakeOrder);
    other->createHotSpot(HST_MakeOrder);
    EXPECT_TRUE(isWaiting(client));
    // Walked in the order the clients came.
    ASSERT_EQ(cClientUnit::getWaitingClients().size(), 2u);
    EXPECT_EQ(*cClientUnit::getWaitingClients().begin(), client.get());

    client->acceptProcessing(m_waiter);
    EXPECT_FALSE(isWaiting(client)) << "a staff member works on it";
    client->returnProcessing(false);
    EXPECT_TRUE(isWaiting(client)) << "given back, it waits again";

    // Taken over by the wait for the products, as the staff do it.
    client->deleteHotSpot(false);
    EXPECT_FALSE(isWaiting(client));
    client->createHotSpot(HST_WaitOrder);
    EXPECT_TRUE(isWaiting(client));

    // A job in process that is deleted hands the staff member its job back
    // and takes the client out.
    client->acceptProcessing(m_waiter);
    client->deleteHotSpot(true);
    EXPECT_FALSE(isWaiting(client));
    EXPECT_NE(m_waiter->getStaffCurrentJob(), client);
    // Given back for an outer reason, the waiter looked for work at once
    // and took the other waiting client; with no place to stand at it (the
    // guests stand at no table) it gave the job back and rests.
    EXPECT_EQ(m_waiter->getStaffCurrentJob(), m_waiter);
    EXPECT_TRUE(isWaiting(other)) << "given back, it waits again";
    m_waiter->deleteHotSpot(false);

    // A job given back once the hot spot is gone brings no client back.
    client->acceptProcessing(m_waiter);
    client->returnProcessing(false);
    EXPECT_FALSE(isWaiting(client));
}

TEST_F(ClientHotSpots, TheStaffMemberOnTheStaffSideKeepsItsPlaceOthersGetNone)
{
    const cClientUnitPtr client = guest();
    seat(client, 1);
    client->createHotSpot(HST_WaitOrder);

    // Nobody serves the client yet: anyone, and the search without a staff
    // member, gets the seat's staff cell.
    for (const cStaffUnitPtr& staff : {m_waiter, m_barista, cStaffUnitPtr()})
    {
        Point2 cell(-5, -5);
        EXPECT_EQ(client->getNearestFreeStaffCellInAccessPoints(staff, Vector2(), cell), 1);
        EXPECT_EQ(cell, Point2(30, 24));
    }

    // The waiter takes the staff side.
    m_table->assingAccessPoint(m_waiter, 1);
    Point2 cell(-5, -5);
    EXPECT_EQ(client->getNearestFreeStaffCellInAccessPoints(m_waiter, Vector2(), cell), 1);
    EXPECT_EQ(cell, Point2(30, 24));
    for (const cStaffUnitPtr& staff : {m_barista, cStaffUnitPtr()})
    {
        Point2 untouched(-5, -5);
        EXPECT_EQ(client->getNearestFreeStaffCellInAccessPoints(staff, Vector2(), untouched), -1);
        EXPECT_EQ(untouched, Point2(-5, -5));
    }

    // Only the two order jobs place a staff member.
    for (eHotSpotType other : {HST_WaitBill, HST_DirtyTable})
    {
        client->createHotSpot(other);
        Point2 untouched(-5, -5);
        EXPECT_EQ(client->getNearestFreeStaffCellInAccessPoints(m_waiter, Vector2(), untouched),
                  -1);
        EXPECT_EQ(untouched, Point2(-5, -5));
    }
}

TEST_F(ClientHotSpots, AnOrderJobOfAClientThatHoldsNoPlaceIsAnError)
{
    const cClientUnitPtr client = guest();
    client->createHotSpot(HST_MakeOrder);
    Point2 cell;
    const char* const kMessage =
        "cClientUnit::getNearestFreeStaffCellInAccessPoints(): client is not in unit";
    // Not in any unit; then inside the table without a seat.
    std::string error = LevelTest::errorOf(
        [&] { client->getNearestFreeStaffCellInAccessPoints(m_waiter, Vector2(), cell); });
    EXPECT_EQ(error.substr(0, error.find('\n')), kMessage);
    m_table->addInsideUnits(client);
    error = LevelTest::errorOf(
        [&] { client->getNearestFreeStaffCellInAccessPoints(m_waiter, Vector2(), cell); });
    EXPECT_EQ(error.substr(0, error.find('\n')), kMessage);
}

TEST_F(ClientHotSpots, TheOrderTakerAloneBringsTheProductsUntilTheLastThreeClients)
{
    const cClientUnitPtr client = guest();
    seat(client, 0);
    ASSERT_EQ(client->getHotSpotCondition(), HSC_Table);

    offer(client, HST_MakeOrder);
    client->setOrderTaker(m_waiter);
    // The order itself is anybody's job.
    EXPECT_FLOAT_EQ(client->getSuitability(m_barista), 0.4f);
    EXPECT_FLOAT_EQ(client->getSuitability(m_waiter), 0.6f);

    client->deleteHotSpot(false);
    offer(client, HST_WaitOrder);
    struct sRow
    {
        Int clients_left;
        Float barista;
        Float waiter;
        Bool taker_kept;
    };
    const sRow rows[] = {
        {10, 0.0f, 0.75f, true},
        {4, 0.0f, 0.75f, true},
        // Forgotten at the first question, and for good.
        {3, 0.25f, 0.75f, false},
        {10, 0.25f, 0.75f, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.clients_left);
        game().setClientsLeft(row.clients_left);
        EXPECT_FLOAT_EQ(client->getSuitability(m_barista), row.barista);
        EXPECT_FLOAT_EQ(client->getSuitability(m_waiter), row.waiter);
        EXPECT_EQ(bool(client->getOrderTaker()), row.taker_kept);
    }

    // An order taker that has left the level counts as none.
    {
        const cStaffUnitPtr gone =
            boost::dynamic_pointer_cast<cStaffUnit>(make(u"WaiterWoman", u"WaiterWoman"));
        client->setOrderTaker(gone);
    }
    game().setClientsLeft(10);
    EXPECT_FLOAT_EQ(client->getSuitability(m_barista), 0.25f);

    // No order job: nobody is suited.
    for (eHotSpotType other : {HST_WaitBill, HST_DirtyTable})
    {
        client->createHotSpot(other);
        EXPECT_EQ(client->getSuitability(m_waiter), 0.0f);
    }
    EXPECT_EQ(otherGuest(u"client_13")->getSuitability(m_waiter), 0.0f) << "no hot spot yet";
}

TEST_F(ClientHotSpots, CancelKeepsTheJobAStaffMemberWorksOn)
{
    struct sRow
    {
        const char* what;
        Bool processed;
    };
    const sRow rows[] = {{"processed", true}, {"offered", false}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cClientUnitPtr client = guest();
        client->createHotSpot(HST_WaitOrder);
        if (row.processed)
            client->acceptProcessing(m_waiter);
        client->setCurrentStep(&cClientUnit::emptyStateStep);
        client->setAfterAnimationStep(&cClientUnit::emptyStateStep);
        client->setResumeStep(&cClientUnit::emptyStateStep);
        client->setAfterSitDownStep(&cClientUnit::emptyStateStep);

        client->cancel();
        EXPECT_EQ(client->hasHotSpot(), row.processed);
        EXPECT_EQ(client->isProcessing(), row.processed);
        EXPECT_EQ(m_waiter->getStaffCurrentJob().get(), row.processed ? client.get() : nullptr)
            << "the staff member keeps its job";
        EXPECT_FALSE(isWaiting(client));
        EXPECT_FALSE(client->getCurrentStep());
        EXPECT_FALSE(client->getAfterAnimationStep());
        EXPECT_FALSE(client->getResumeStep());
        EXPECT_TRUE(client->getAfterSitDownStep()) << "kept for the seat";
        if (row.processed)
            client->returnProcessing(false);
        client->deleteHotSpot(false);
        client->setAfterSitDownStep(nullptr);
    }
}

TEST_F(ClientHotSpots, APauseHidesTheBubblesUnlessATipAsksForThem)
{
    const cClientUnitPtr client = guest();
    game().addUnitInUnitsList(client);
    client->setClientOrder(compose());
    cBubbleAggregator& bubbles = *client->getBubbleAggregator();
    cTutorialManager& tutorial = *getTutorialManager();
    tutorial.setEnabled(true);
    // The order bubble on screen: the one shown last.
    const auto orders_shown = [&bubbles]
    { return bubbles.getOrderBubbles()[bubbles.getCurrentOrderBubble()]->isVisible(); };

    struct sRow
    {
        const char* what;
        Int tip;  // -1: none
        Bool tip_pauses;
        Bool orders_shown;
        Int display;
        Float timer;
    };
    // In this order: the tutorial remembers the tip that paused last.
    const sRow rows[] = {
        {"the player's pause", -1, false, false, 4, 0.0f},
        {"while tip 18 shows", 18, false, true, 2, 1.5f},
        {"tip 19's pause", 19, true, true, 4, 1.5f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        bubbles.show();
        client->showOrder();
        client->setOrderBubbleTimer(1.5f);
        if (row.tip >= 0)
        {
            ASSERT_TRUE(tutorial.checkAndShow(row.tip, cTutorialManager::TT_Common, row.tip_pauses,
                                              nullptr, Vector2(), false));
        }
        if (!row.tip_pauses)
            game().pause();
        EXPECT_EQ(orders_shown(), row.orders_shown);
        EXPECT_EQ(bubbles.getDisplay(), row.display);
        EXPECT_EQ(client->getOrderBubbleTimer(), row.timer);

        // Going on changes nothing on the client.
        if (row.tip >= 0)
            tutorial.cancelActiveTip();
        if (game().isPaused())
            game().unpause();
        EXPECT_EQ(orders_shown(), row.orders_shown);
        EXPECT_EQ(client->getOrderBubbleTimer(), row.timer);
    }
    tutorial.setEnabled(false);
}

}  // namespace
