// The waiter's order papers on the demo level (staff_jobs_world.h) for the
// player of tests/fixtures/profiles/harness_waiter: café level 0, "WaiterMan"
// hired and no barista, so that the café's staff are waiters only. A drink a
// client at a table ordered is asked for at "WaiterTable" with a paper;
// anything else is made as any staff member makes it.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "staff_jobs_world.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "support/test_paths.h"

using namespace CafeFloorTest;

namespace
{

class WaiterPaper : public StaffJobsWorld
{
protected:
    void beforeStart() override
    {
        StaffJobsWorld::beforeStart();
        // The fixture player's values, as the profile store reads them.
        const std::string props = UnitBaseTest::readFileBytes(
            TestSupport::fixtures() + "/profiles/harness_waiter/00000001.xml");
        const std::regex prop(R"re(Type="(\w+)" Name="(\w+)" Val="(-?\w+)")re");
        for (std::sregex_iterator it(props.begin(), props.end(), prop), end; it != end; ++it)
        {
            const auto wide = [](const std::string& _text) { return WString(_text.begin(), _text.end()); };
            cProfile::setProperty(wide((*it)[1].str()), wide((*it)[2].str()),
                                  wide((*it)[3].str()));
        }
    }
    void SetUp() override
    {
        StaffJobsWorld::SetUp();
        if (HasFatalFailure())
            return;
        // The day's staff are worked out as the balance panel closes.
        m_game->postBalanceLoad_step1();
        ASSERT_EQ(m_game->getStaffConfiguration(), u"Waiter");
        m_waiter = boost::dynamic_pointer_cast<cWaiterUnit>(worker(u"WaiterMan"));
        ASSERT_TRUE(m_waiter);
        // The waiter goes for the drink at once, without a chat first.
        m_factor = getGameConfig().continue_prepare_order_factor_else_babble;
        getGameConfig().continue_prepare_order_factor_else_babble = 1.0f;
    }
    void TearDown() override
    {
        getGameConfig().continue_prepare_order_factor_else_babble = m_factor;
        if (m_waiter)
            m_waiter->cancel();
        m_waiter.reset();
        StaffJobsWorld::TearDown();
    }

    // Where the waiter walks to now, or "" when it does not walk.
    std::string walkTarget() const
    {
        const std::string text = label(m_waiter);
        const std::size_t at = text.find('>');
        return at == std::string::npos ? std::string() : text.substr(at + 1);
    }
    // The waiter takes the guest's order job; frames until it walks.
    void takeGuestsJob()
    {
        const std::vector<std::string>& seen = watch(m_waiter);
        hand(m_waiter, m_guest);
        ASSERT_LT(runUntil([&] { return !walkTarget().empty(); }, 600), 600)
            << ::testing::PrintToString(seen);
    }
    // The guest waits for an order of the product from now on.
    void newOrder(const char16_t* _type)
    {
        cOrderPtr order(new cOrder(m_guest));
        order->addOrderItem(cOrder::createOrderComponent(u"ordered_1", _type, 0));
        m_orders.push_back(order);
        m_guest->setClientOrder(order);
        m_guest->setWaitingForProduct(true);
    }
    // The paper on the waiter table, or none.
    cProductUnitPtr paperOnTable() const
    {
        for (const cTableUnit::sCupPoint& point : tableUnit(u"WaiterTable")->getCupPoints())
            if (auto paper = boost::dynamic_pointer_cast<cProductUnit>(point.cup.lock()))
                if (paper->getState() == US_ORDER_LABEL)
                    return paper;
        return cProductUnitPtr();
    }

    boost::shared_ptr<cWaiterUnit> m_waiter;
    Float m_factor = 0.0f;
};

}  // namespace

// A drink for a client at a table: the waiter walks to the waiter table in
// move, plays put_order there for the length of its animation, lays a paper
// of the drink's type in order_label offering a WaitBill job, and gives its
// own job back.
TEST_F(WaiterPaper, ADrinkForAClientAtATableIsAskedForWithAPaper)
{
    reportingErrors(
        [&]
        {
            waitingGuest(u"CoffeeEspresso", 0);
            takeGuestsJob();
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(label(m_waiter), "move>WaiterTable");
            EXPECT_EQ(m_waiter->getWaiterStep(), &cStaffUnit::WO_move);
            EXPECT_EQ(m_waiter->getStateFunction(), nullptr) << "the waiter's own chain walks";

            ASSERT_LT(runUntil([&] { return m_waiter->getState() == US_PUT_ORDER; }), 6000);
            const Float length = m_waiter->getCurrentStateAminationLength();
            ASSERT_GT(length, 0.0f);
            EXPECT_EQ(m_waiter->getWaiterTimer(), length);
            EXPECT_FALSE(paperOnTable());
            const Int frames = runUntil([&] { return bool(paperOnTable()); });
            EXPECT_GE(Float(frames) * kFrame, length);
            EXPECT_LE(Float(frames - 2) * kFrame, length);

            const cProductUnitPtr paper = paperOnTable();
            ASSERT_TRUE(paper);
            EXPECT_EQ(paper->getName(), u"order_paper");
            EXPECT_EQ(paper->getUnitType()->getName(), u"CoffeeEspresso");
            EXPECT_TRUE(paper->hasHotSpot());
            EXPECT_EQ(paper->getHotSpotType(), HST_WaitBill);
            EXPECT_NE(m_waiter->getStaffCurrentJob(), m_guest) << "the job given back";
            EXPECT_NE(m_guest->getProcessingStaff(), m_waiter);
            m_products.push_back(paper);
        });
}

// A second waiter finds the paper on the table and gives the job up at once.
TEST_F(WaiterPaper, ASecondWaiterFindsThePaperAndGivesUp)
{
    reportingErrors(
        [&]
        {
            waitingGuest(u"CoffeeEspresso", 0);
            paperOrder(u"CoffeeEspresso", 0);
            hand(m_waiter, m_guest);
            runUntil([&] { return m_waiter->getStaffCurrentJob() != m_guest; }, 600);
            EXPECT_NE(m_waiter->getStaffCurrentJob(), m_guest);
            EXPECT_EQ(m_waiter->getWaiterStep(), nullptr);
            EXPECT_NE(walkTarget(), "WaiterTable");
        });
}

// A client served where it stands (at the cash desk or the bar counter)
// does not get a paper: the waiter gives the job up, and on the order's last
// open item the client is left awaiting service.
TEST_F(WaiterPaper, AtTheCashDeskOrBarCounterTheWaiterGivesUp)
{
    struct sRow
    {
        const char* name;
        eHotSpotCondition condition;
    };
    for (const sRow& row : {sRow{"cash desk", HSC_CashDesk}, sRow{"bar counter", HSC_BarCounter}})
    {
        SCOPED_TRACE(row.name);
        reportingErrors(
            [&]
            {
                if (!m_guest)
                    waitingGuest(u"CoffeeEspresso", 0);
                m_guest->setHotSpotCondition(row.condition);
                m_guest->setAwaitingService(false);
                hand(m_waiter, m_guest);
                runUntil([&] { return m_waiter->getStaffCurrentJob() != m_guest; }, 600);
                EXPECT_NE(m_waiter->getStaffCurrentJob(), m_guest);
                EXPECT_NE(walkTarget(), "WaiterTable");
                EXPECT_TRUE(m_guest->isAwaitingService());
                EXPECT_FALSE(paperOnTable());
                offDuty(*m_waiter);
            });
    }
}

// Everything that is not a table client's drink in a café of waiters only
// is made as the staff base makes it: with baristas hired too, a dessert,
// the courier's client's drink and the job of a paper order itself (a
// product, not a client). The waiter walks to the device, never to the
// waiter table, and its own chain stays empty.
TEST_F(WaiterPaper, EverythingElseTakesTheBaseSteps)
{
    struct sRow
    {
        const char* name;
        const char16_t* staff;
        const char16_t* product;
        Bool courier;
        Bool paper_job;
    };
    const sRow rows[] = {
        {"baristas hired too", u"Barista_Waiter", u"CoffeeEspresso", false, false},
        {"a dessert", u"Waiter", u"Cake", false, false},
        {"the courier's client", u"Waiter", u"CoffeeEspresso", true, false},
        {"a paper order's job", u"Waiter", u"CoffeeEspresso", false, true},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        reportingErrors(
            [&]
            {
                m_floor_game->setStaffConfiguration(row.staff);
                cHotSpotPtr job;
                if (row.paper_job)
                    job = paperOrder(row.product, 0);
                else
                {
                    if (!m_guest)
                        waitingGuest(row.product, 0);
                    else
                        newOrder(row.product);
                    m_guest->setCourierClientFlag(row.courier);
                    job = m_guest;
                }
                hand(m_waiter, job);
                const Int frames = runUntil([&] { return !walkTarget().empty(); }, 600);
                EXPECT_LT(frames, 600) << label(m_waiter);
                EXPECT_NE(walkTarget(), "WaiterTable");
                EXPECT_EQ(m_waiter->getWaiterStep(), nullptr);
                EXPECT_FALSE(paperOnTable() && !row.paper_job);
                offDuty(*m_waiter);
                sendBack(m_waiter, Vector2(552.0f, 216.0f));
                if (row.paper_job)
                    tableUnit(u"WaiterTable")->removeInsideUnit(job);
            });
    }
    m_floor_game->setStaffConfiguration(u"Waiter");
}

// The put_order wait runs out only below 0: a timer that is exactly 0 after
// a frame waits one frame more before the paper is laid.
TEST_F(WaiterPaper, ATimerOfExactlyZeroWaitsOneMoreFrame)
{
    reportingErrors(
        [&]
        {
            waitingGuest(u"CoffeeEspresso", 0);
            takeGuestsJob();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_LT(runUntil([&] { return m_waiter->getState() == US_PUT_ORDER; }), 6000);
            m_waiter->setWaiterTimer(kFrame);
            frame();
            EXPECT_EQ(m_waiter->getWaiterTimer(), 0.0f);
            EXPECT_EQ(m_waiter->getState(), US_PUT_ORDER);
            EXPECT_EQ(m_waiter->getWaiterStep(), &cWaiterUnit::waitPlayingAnimation);
            EXPECT_FALSE(paperOnTable());
            frame();
            EXPECT_TRUE(paperOnTable());
            if (const cProductUnitPtr paper = paperOnTable())
                m_products.push_back(paper);
        });
}
