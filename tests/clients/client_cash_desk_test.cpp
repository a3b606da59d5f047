// A client whose order was taken: it waits for its products, pays for the
// complete order (price and its mood's tip into the day's money and score,
// the flying payment text) and then takes its order away from the cash desk
// or stays at its table to drink; taking the client out of its table.

#include <gtest/gtest.h>

#include "cash_desk_world.h"
#include "effects/flying_icon_text.h"
#include "level/game_config.h"
#include "ui/text_line.h"
#include "units/unit_state.h"

using namespace ClientTest;

namespace
{

class ClientCashDesk : public CashDeskWorld
{
protected:
    void beforeStart() override
    {
        CashDeskWorld::beforeStart();
        world.writeData("Config/clients.xml",
                        R"(<Game><ClientBehaviour ratio_for_quit_from_cash_desk="0.35" )"
                        R"(last_clients_number="3"/></Game>)");
    }
    void SetUp() override
    {
        CashDeskWorld::SetUp();
        if (HasFatalFailure())
            return;
        // Tips at half the rate: at mood level 3, a quarter of 10 and a half.
        clientType().setTipFactor(0.5f);
    }

    // Tea (4) and a sponge cake (6), both brought: the order costs 10.
    cOrderPtr completedOrder()
    {
        const cOrderPtr order = orderOf({{u"Tea", 0}, {u"Cake", 0}});
        order->completeItem(0, -1);
        order->completeItem(1, -1);
        return order;
    }

    // Frames until the client's state changes, at most _limit.
    eUnitState nextState(Int _limit = 500)
    {
        const eUnitState from = m_guest->getState();
        for (Int i = 0; i < _limit && m_guest->getState() == from; ++i)
            frame();
        return m_guest->getState();
    }
};

}  // namespace

TEST_F(ClientCashDesk, TakingTheOrderMakesTheClientWaitForItsProducts)
{
    const cOrderPtr order = orderOf({{u"Tea", 0}});
    m_guest->getMood().stop();
    m_guest->setWaitingForProduct(false);
    waitAt(m_bar);

    EXPECT_TRUE(m_guest->hasHotSpot());
    EXPECT_EQ(m_guest->getHotSpotType(), HST_WaitOrder);
    EXPECT_EQ(m_guest->getHotSpotCondition(), HSC_CashDesk);
    EXPECT_TRUE(m_guest->isWaitingForProduct());
    EXPECT_FALSE(m_guest->getMood().isStopped());
    EXPECT_TRUE(m_guest->isWaitingOrder());
    // Idles one after another while it waits.
    EXPECT_EQ(m_guest->getIdleContinuationStep(), &cClientUnit::setRandomIdleState);
    EXPECT_EQ(m_guest->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
    EXPECT_GE(m_guest->getState(), 51);
    EXPECT_LE(m_guest->getState(), 57);
}

// Mood level 3, tip factor 0.5, cost 10: a tip of 3 (3.75 truncated).
TEST_F(ClientCashDesk, PayingAddsPriceAndTipToMoneyAndScoreAndShowsBoth)
{
    completedOrder();
    waitAt(m_bar);
    const Int score = game().getLevelScore();
    const Int earned = game().getEarnedMoney();
    const std::size_t texts = flyingIconTexts().size();
    heard();

    EXPECT_TRUE(m_guest->WO_checkOrder(product(u"Cake", 0)));

    EXPECT_EQ(game().getLevelScore(), score + 13);
    EXPECT_EQ(game().getEarnedMoney(), earned + 13);
    const std::vector<cFlyingIconText*> shown = flyingIconTexts();
    ASSERT_EQ(shown.size(), texts + 1);
    EXPECT_EQ(shown.back()->getTextLine()->getText(), u"10");
    EXPECT_EQ(shown.back()->getTipLine()->getText(), u"+3");
    // The day's goal in this world is 0: the payment brings up the HUD's goal
    // tick, which sounds.
    EXPECT_EQ(heard(),
              (std::vector<std::string>{voiceFile("client_thanks_"), "sounds/cashier_money.ogg",
                                        "sounds/balance_task_complete.ogg"}));
    EXPECT_TRUE(m_guest->getPaidFlag());
    EXPECT_TRUE(m_guest->getOrder()->isPaid());
    EXPECT_FALSE(m_guest->hasHotSpot());
    EXPECT_TRUE(m_guest->getMood().isStopped());
    EXPECT_EQ(m_guest->getState(), US_PAYMENT);
    EXPECT_EQ(m_guest->getAfterAnimationStep(), &cClientUnit::WO_whatToDo);
    EXPECT_EQ(m_guest->getResumeStep(), &cClientUnit::WO_whatToDo);
}

// The only other table is taken: the client leaves its place at the cash
// desk and takes its order away.
TEST_F(ClientCashDesk, AtTheCashDeskWithNoFreeTableTheClientTakesItsOrderAway)
{
    const cOrderPtr order = completedOrder();
    waitAt(m_bar);
    // Another client holds the table's place.
    const cClientUnitPtr other =
        boost::dynamic_pointer_cast<cClientUnit>(make(u"other", u"student"));
    ASSERT_TRUE(other);
    other->setParent(nullptr);
    m_table1->getAccessPoint(0).client_state = cAccessPoint::AP_ASSIGNED;
    m_table1->getAccessPoint(0).client = other;
    m_guest->WO_checkOrder(product(u"Cake", 0));
    ASSERT_EQ(m_guest->getState(), US_PAYMENT);

    EXPECT_EQ(nextState(), US_TAKE_ORDER_FROM_BAR);
    EXPECT_TRUE(m_guest->isGoingAway());
    EXPECT_FALSE(m_guest->getTableUnit()) << "it left the cash desk";
    EXPECT_EQ(m_bar->getAccessPoint(0).client_state, cAccessPoint::AP_FREE);
    EXPECT_FALSE(m_bar->getAccessPoint(0).client);
    EXPECT_EQ(m_guest->getIndexAp(), -1);
    EXPECT_EQ(m_guest->getAfterAnimationStep(), &cClientUnit::WO_quitShop);

    // Then it leaves carrying its order; this level has no exit "Grave" to
    // walk to, so it is gone at once instead of walking out in carry_glass.
    EXPECT_EQ(nextState(), US_HIDDEN);
    EXPECT_TRUE(m_guest->getLeavesCarryingFlag());
    EXPECT_TRUE(order->isCancelled()) << "the order went with it";
    EXPECT_TRUE(m_guest->isGone());
    m_table1->resetAllLinksOfAccessPoint();
}

// Paid at its table: it stays there and starts drinking.
TEST_F(ClientCashDesk, AtATableTheClientStaysAndDrinks)
{
    completedOrder();
    waitAt(m_table1);
    m_guest->WO_checkOrder(product(u"Cake", 0));
    ASSERT_EQ(m_guest->getState(), US_PAYMENT_AT_TABLE);

    const eUnitState drinking = nextState();
    EXPECT_GE(drinking, 71);
    EXPECT_LE(drinking, 73);
    EXPECT_FALSE(m_guest->isGoingAway());
    EXPECT_EQ(m_guest->getTableUnit(), m_table1);
    EXPECT_EQ(m_guest->getBoundUnit(), m_table1);
    EXPECT_EQ(m_table1->getAccessPoint(0).client, m_guest);
}

TEST_F(ClientCashDesk, WithAFreeTableTheRatioDecidesWhetherTheClientSitsDown)
{
    struct sRow
    {
        const char* what;
        Float ratio;
        Bool tutorial_client;
        Bool going_away;
    };
    const sRow rows[] = {
        {"a ratio above every draw", 2.0f, false, true},
        {"a ratio below every draw", -1.0f, false, false},
        {"the tutorial's client", 2.0f, true, false},
    };
    const Float ratio = getGameConfig().ratio_for_quit_from_cash_desk;
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        getGameConfig().ratio_for_quit_from_cash_desk = row.ratio;
        g_tutorialOrderClient =
            row.tutorial_client ? cGameUnitWeakPtr(m_guest) : cGameUnitWeakPtr();
        completedOrder();
        waitAt(m_bar);
        m_guest->setAfterSitDownStep(nullptr);
        m_guest->WO_whatToDo();
        EXPECT_EQ(m_guest->isGoingAway(), row.going_away);
        if (row.going_away)
            EXPECT_EQ(m_guest->getState(), US_TAKE_ORDER_FROM_BAR);
        else
        {
            EXPECT_EQ(m_guest->getBoundUnit(), m_table1) << "the one free table";
            EXPECT_EQ(m_guest->getAfterSitDownStep(), &cClientUnit::DA_taskStartDrinkAction);
        }
        m_guest->resetCallbacks();
        m_guest->setBoundUnit(cGameUnitPtr());
        m_bar->resetAllLinksOfAccessPoint();
        m_bar->clearInsideUnits();
        m_table1->resetAllLinksOfAccessPoint();
        m_table1->clearInsideUnits();
    }
    getGameConfig().ratio_for_quit_from_cash_desk = ratio;
}

TEST_F(ClientCashDesk, UnparkingWithoutATableChangesNothing)
{
    m_guest->setIndexAp(-1);
    m_guest->unparkClient();
    EXPECT_FALSE(m_guest->getTableUnit());
    EXPECT_EQ(m_guest->getIndexAp(), -1);
}

TEST_F(ClientCashDesk, TheGameConfigurationReadsTheCashDeskRatioAndTheLastClientsNumber)
{
    cGameConfig& config = getGameConfig();
    const Float ratio = config.ratio_for_quit_from_cash_desk;
    const Int last = config.last_clients_number;
    config.readGame(document("Config/clients.xml"));
    EXPECT_FLOAT_EQ(config.ratio_for_quit_from_cash_desk, 0.35f);
    EXPECT_EQ(config.last_clients_number, 3);
    config.ratio_for_quit_from_cash_desk = ratio;
    config.last_clients_number = last;
}
