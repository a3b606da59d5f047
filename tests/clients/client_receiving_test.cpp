// A client clicked by the player and handed products: the reactions of a
// client that has nothing to do with the player (icon, voice, the click
// timer), the matching of a handed-over product against the order (the
// mood's quantum, the recipe book's wink and tip, the drinks counted, the
// hand-over itself), and the products it declines: a wrong type, an order
// paper and a product that is not at rest, which must not complete its item.

#include <gtest/gtest.h>

#include "cash_desk_world.h"
#include "tutorial/tooltip_manager.h"
#include "ui/textured_button.h"

using namespace ClientTest;

namespace
{

class ClientReceiving : public CashDeskWorld
{
protected:
    Int playerDrinks() const
    {
        Int staff = 0, player = 0, total = 0;
        m_test_game->getGatheredDrinks(staff, player, total);
        return player;
    }
    Int staffDrinks() const
    {
        Int staff = 0, player = 0, total = 0;
        m_test_game->getGatheredDrinks(staff, player, total);
        return staff;
    }
};

}  // namespace

// The click timeout is 0.6 s: a click within 0.3 s of the first is ignored,
// a later one is a repeated click, and once the timer has run out the next
// click is a first click again.
TEST_F(ClientReceiving, ClicksOnAClientWithNothingToDoGetAnIconAndAVoiceByTheClickTimer)
{
    ASSERT_FALSE(m_guest->getOrder());
    ASSERT_FALSE(m_guest->hasHotSpot());

    m_guest->onClicked(m_player);
    EXPECT_TRUE(bubbles().isIconVisible());
    EXPECT_EQ(bubbles().getIconType(), 4);
    EXPECT_EQ(bubbles().getSpeaker(), m_guest);
    EXPECT_EQ(heard(), std::vector<std::string>{voiceFile("click_client_")});
    EXPECT_FLOAT_EQ(m_guest->getClickTimer(), 0.6f);

    bubbles().hide(false, false, true);
    frames(10);
    m_guest->onClicked(m_player);
    EXPECT_FALSE(bubbles().isIconVisible()) << "0.1 s after the first click";
    EXPECT_TRUE(heard().empty());

    frames(40);
    m_guest->onClicked(m_player);
    EXPECT_TRUE(bubbles().isIconVisible()) << "0.5 s after the first click";
    EXPECT_EQ(bubbles().getIconType(), 3);
    EXPECT_EQ(heard(), std::vector<std::string>{voiceFile("client_order_accept_frustrated_")});

    // A client that ordered again gets the other icon; the voice keeps its
    // silence.
    m_guest->setRepeatOrderFlag(true);
    m_guest->onClicked(m_player);
    EXPECT_EQ(bubbles().getIconType(), 5);
    EXPECT_TRUE(heard().empty());

    frames(20);
    ASSERT_LE(m_guest->getClickTimer(), 0.0f);
    m_guest->setRepeatOrderFlag(false);
    m_guest->onClicked(m_player);
    EXPECT_EQ(bubbles().getIconType(), 4) << "a first click again";
    EXPECT_FLOAT_EQ(m_guest->getClickTimer(), 0.6f);
}

// A drink whose type was ordered but not its ingredients: half a match.
TEST_F(ClientReceiving, ADrinkThatMatchesHalfIsHandedOverWithAWinkAndAFrustratedVoice)
{
    const cOrderPtr order = orderOf({{u"Tea", 1}, {u"Cake", 0}});
    waitAt(m_bar);
    cWinkEffect& wink = game().getLevelUI()->getRecipesBtnWink();
    EXPECT_FALSE(wink.isWinking());
    const cProductUnitPtr tea = product(u"Tea", 1);
    tea->setByPlayer(true);
    heard();

    handOver(tea);

    EXPECT_EQ(m_guest->getMood().getLastQuantum(), 6);
    EXPECT_TRUE(wink.isWinking()) << "the recipe book's button winks";
    EXPECT_EQ(heard(), (std::vector<std::string>{"sounds/take_unit.ogg",
                                                 voiceFile("client_order_accept_frustrated_"),
                                                 "sounds/put_unit.ogg"}));
    EXPECT_EQ(playerDrinks(), 1);
    EXPECT_EQ(staffDrinks(), 0);
    EXPECT_EQ(bubbles().getPartlyAcceptedProduct(), tea);
    EXPECT_FLOAT_EQ(bubbles().getPartlyAcceptedMatch(), 0.5f);
    // Handed over: the item is done, the hand is empty, and at the cash desk
    // the client holds the product out of sight.
    EXPECT_TRUE(order->getItems()[0].isCompleted());
    EXPECT_EQ(m_player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_FALSE(m_player->getHoldingProduct());
    EXPECT_EQ(tea->getState(), US_HIDDEN);
    EXPECT_TRUE(m_guest->getPlayerProductFlag());
    EXPECT_FALSE(m_guest->isWaitingForProduct());
    EXPECT_EQ(m_player->getInaccurateDrinksCount(), 1);
    // Still waiting for the cake, idling at the cash desk.
    EXPECT_TRUE(m_guest->isWaitingOrder());
    EXPECT_GE(m_guest->getState(), 51);
    EXPECT_LE(m_guest->getState(), 57);
}

TEST_F(ClientReceiving, ThreeDrinksInARowThatMatchOnlyHalfShowTheRecipeBooksTipOnce)
{
    const cOrderPtr order = orderOf({{u"Tea", 1}, {u"Tea", 1}, {u"Tea", 1}});
    waitAt(m_bar);
    cLevelUI& level_ui = *game().getLevelUI();
    cTooltipManager& tooltips = *getTooltipManager();
    auto smartTipShown = [&]
    {
        return tooltips.getDescriptionId() == cTooltipManager::DI_RecipesSmartTip &&
               tooltips.getDescriptionButton() ==
                   static_cast<const cButtonPrototype*>(level_ui.getRecipesButton());
    };

    handOver(product(u"Tea", 1));
    handOver(product(u"Tea", 1));
    EXPECT_FALSE(smartTipShown());
    EXPECT_EQ(m_player->getInaccurateDrinksCount(), 2);
    handOver(product(u"Tea", 1));
    EXPECT_TRUE(smartTipShown());
    tooltips.resetAll();
    EXPECT_EQ(m_player->getInaccurateDrinksCount(), 0);
    EXPECT_TRUE(order->isAllOrderItemsCompleted());

    // A drink that matches fully starts the count again.
    m_player->setInaccurateDrinksCount(2);
    const cOrderPtr next = orderOf({{u"Tea", 1}, {u"Cake", 0}});
    m_guest->createWaitOrderHS();
    handOver(product(u"Tea", 1, {u"Cinnamon"}));
    EXPECT_EQ(m_guest->getMood().getLastQuantum(), 5);
    EXPECT_EQ(m_player->getInaccurateDrinksCount(), 0);
    EXPECT_FALSE(m_guest->getPlayerProductFlag());
    EXPECT_FALSE(smartTipShown());
}

TEST_F(ClientReceiving, AProductOfATypeNotOrderedIsDeclinedAndStaysInTheHand)
{
    const cOrderPtr order = orderOf({{u"Tea", 1}});
    waitAt(m_bar);
    const cProductUnitPtr espresso = product(u"CoffeeEspresso", 0);
    heard();

    handOver(espresso);

    EXPECT_EQ(heard(), (std::vector<std::string>{"sounds/take_unit.ogg",
                                                 voiceFile("client_order_declined_")}));
    EXPECT_EQ(m_player->getHoldingProduct(), espresso);
    EXPECT_EQ(m_player->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    EXPECT_FALSE(order->getItems()[0].isCompleted());
    EXPECT_EQ(bubbles().getPartlyAcceptedProduct(), espresso);
    EXPECT_FLOAT_EQ(bubbles().getPartlyAcceptedMatch(), 0.0f);
    EXPECT_FALSE(game().getLevelUI()->getRecipesBtnWink().isWinking());
    EXPECT_EQ(m_player->getInaccurateDrinksCount(), 1) << "a wrong drink counts";
    EXPECT_EQ(playerDrinks() + staffDrinks(), 0);
    EXPECT_TRUE(m_guest->isWaitingOrder());
}

// The held product is a fully matching drink, but it is not at rest: the
// client declines it and its item stays open, so the drink can still be
// handed over once it is idle.
TEST_F(ClientReceiving, AMatchingProductThatIsNotIdleIsDeclinedAndCompletesNothing)
{
    const cOrderPtr order = orderOf({{u"Tea", 1}});
    waitAt(m_bar);
    const Int quantum = m_guest->getMood().getLastQuantum();
    // Greeted already: the order bubble shown again comes without a hello.
    m_guest->setHelloSaidFlag(true);
    const cProductUnitPtr tea = product(u"Tea", 1, {u"Cinnamon"});
    m_player->takeProduct(tea);
    tea->setState(US_WORK);
    heard();

    m_guest->onClicked(m_player);

    EXPECT_EQ(heard(), std::vector<std::string>{voiceFile("client_order_declined_")});
    EXPECT_FALSE(order->getItems()[0].isCompleted());
    EXPECT_EQ(m_player->getHoldingProduct(), tea);
    EXPECT_EQ(m_guest->getMood().getLastQuantum(), quantum);
    EXPECT_EQ(playerDrinks() + staffDrinks(), 0);
    EXPECT_FALSE(m_guest->getPaidFlag());
    EXPECT_TRUE(m_guest->isWaitingOrder());

    // At rest it is taken, and the last item pays the order.
    tea->setState(US_IDLE);
    m_guest->onClicked(m_player);
    EXPECT_TRUE(order->getItems()[0].isCompleted());
    EXPECT_TRUE(m_guest->getPaidFlag());
    EXPECT_FALSE(m_player->getHoldingProduct());
}

TEST_F(ClientReceiving, AnOrderPaperIsDeclinedWithAnIconAndTheOrderIsUntouched)
{
    const cOrderPtr order = orderOf({{u"Tea", 1}});
    waitAt(m_bar);
    // Greeted already: the order bubble shown again comes without a hello.
    m_guest->setHelloSaidFlag(true);
    const cProductUnitPtr paper = product(u"Tea", 1, {u"Cinnamon"});
    m_player->takeProduct(paper);
    paper->setState(US_ORDER_LABEL);
    heard();

    m_guest->onClicked(m_player);

    // The icon is given way at once to the order the client shows again.
    EXPECT_EQ(bubbles().getDisplayKind(), cBubble::BT_Order);
    EXPECT_TRUE(bubbles().isOrderShown());
    EXPECT_EQ(heard(), std::vector<std::string>{voiceFile("client_order_declined_")});
    EXPECT_FALSE(order->getItems()[0].isCompleted());
    EXPECT_EQ(m_player->getHoldingProduct(), paper);
    EXPECT_FLOAT_EQ(m_guest->getClickTimer(), 0.0f) << "no click reaction follows";
}

// An order without items is complete as it stands: only the awaiting flag
// changes.
TEST_F(ClientReceiving, AnOrderWithoutItemsAcceptsAnythingFully)
{
    orderOf({});
    m_guest->setAwaitingService(true);
    EXPECT_FLOAT_EQ(m_guest->acceptedPlayerProduct(product(u"Tea", 0)), 1.0f);
    EXPECT_FALSE(m_guest->isAwaitingService());
    EXPECT_EQ(playerDrinks() + staffDrinks(), 0);
}

TEST_F(ClientReceiving, TheClientIsClickableUnlessTheHandOrTheStaffDragOrItsWalkForbidIt)
{
    EXPECT_TRUE(m_guest->isOverlayableAndClickable());
    for (const Int hold : {cPlayerUnit::HOLD_CART, cPlayerUnit::HOLD_GARBAGE})
    {
        m_player->getHoldType() = hold;
        EXPECT_FALSE(m_guest->isOverlayableAndClickable()) << "hold type " << hold;
    }
    m_player->getHoldType() = cPlayerUnit::HOLD_PRODUCT;
    EXPECT_TRUE(m_guest->isOverlayableAndClickable());
    m_player->getHoldType() = cPlayerUnit::HOLD_NOTHING;
    for (const eUnitState state : {US_MOVE, US_CARRY})
    {
        m_guest->setState(state);
        EXPECT_FALSE(m_guest->isOverlayableAndClickable()) << "state " << state;
    }
    m_guest->setState(US_WORK);
    EXPECT_TRUE(m_guest->isOverlayableAndClickable());
    m_guest->setBandMemberFlag(true);
    EXPECT_FALSE(m_guest->isOverlayableAndClickable()) << "a playing musician";
}

TEST(ClientVoice, TheGenderChoosesTheVoice)
{
    const std::pair<Int, const char*> rows[] = {
        {1, "click_client_woman1"}, {2, "click_client_woman2"}, {3, "click_client_man1"},
        {4, "click_client_man2"},   {7, "click_client_man3"},   {0, "click_client_man3"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(cClientUnit::getVoiceSound("click_client_", row.first), row.second);
}
