// A client shows its order: to a staff member who asks for it (the order is
// built once, the bubble stays show_order_time, the staff member listens as
// long) and to the player, where raising one client's bubble hides the one
// raised before.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_service_world.h"
#include "effects/game_sounds.h"
#include "level/game_config.h"

using namespace Engine;

namespace
{

using ClientOrderShow = ClientTest::ServiceWorld;

TEST_F(ClientOrderShow, TheGameAndTheTestReadTheBubblesTime)
{
    EXPECT_EQ(getGameConfig().show_order_time, 2.5f);
    cGameConfig& config = getGameConfig();
    const std::string bare_text = "<Game><ClientBehaviour/></Game>";
    cXML bare(bare_text.c_str(), int(bare_text.size()));
    config.readGame(&bare);
    EXPECT_EQ(config.show_order_time, 2.5f) << "a missing value keeps the one read";
    const std::string game = UnitBaseTest::sourceData("Game.xml");
    cXML own(game.c_str(), int(game.size()));
    config.readGame(&own);
    EXPECT_GT(config.show_order_time, 0.0f);
}

TEST_F(ClientOrderShow, AStaffMembersRequestBuildsTheOrderOnceAndWaitsAsLongAsTheBubble)
{
    // The game's own sound catalogue, over the sounds the build makes.
    auto sounds = std::make_unique<cGameSounds>();
    startSounds();
    const cClientUnitPtr client = guest();
    cBubbleAggregator& bubbles = *client->getBubbleAggregator();
    ASSERT_FALSE(client->getOrder());

    EXPECT_EQ(client->requestOrder(), 2.5f);
    // The student (gender 2) tells it in the second woman's voice.
    EXPECT_EQ(m_sounds->played, std::vector<std::string>{"sounds/client_make_order_woman2.ogg"});
    const cOrderPtr order = client->getOrder();
    ASSERT_TRUE(order);
    EXPECT_EQ(client->getOrdersMadeCount(), 1);
    EXPECT_EQ(bubbles.getShowOrderCount(), 1);
    EXPECT_TRUE(bubbles.areOrdersShown());
    EXPECT_TRUE(bubbles.isOrderArrangementAlternative());
    EXPECT_FALSE(bubbles.isIconVisible()) << "no greeting before a staff member";
    EXPECT_EQ(client->getOrderBubbleTimer(), 2.5f);
    EXPECT_EQ(client->getAnimationTimer(), 2.5f);
    EXPECT_TRUE(client->getCurrentStep() == &cClientUnit::waitPlayingAnimation);
    EXPECT_TRUE(client->getAfterAnimationStep() == &cClientUnit::endConversation);
    EXPECT_TRUE(client->getResumeStep() == &cClientUnit::endConversation);

    // Asked again, the client shows the same order.
    client->setOrderBubbleTimer(0.5f);
    EXPECT_EQ(client->requestOrder(), 2.5f);
    EXPECT_EQ(client->getOrder(), order);
    EXPECT_EQ(client->getOrdersMadeCount(), 1);
    EXPECT_EQ(bubbles.getShowOrderCount(), 2);
    m_orders.push_back(order);

    // Once the listening time has run out the conversation ends: the
    // bubbles go.
    client->setAnimationTimer(-0.01f);
    client->waitPlayingAnimation();
    EXPECT_FALSE(bubbles.areOrdersShown());
    EXPECT_FALSE(client->getCurrentStep());
    sounds.reset();
}

TEST_F(ClientOrderShow, ThePlayerRaisesOneClientsBubbleAtATime)
{
    const cClientUnitPtr a = guest();
    const cClientUnitPtr b = otherGuest(u"client_13");
    a->setPosition(Vector2(640.5f, 300.0f));
    a->setClientOrder(compose());
    cBubbleAggregator& a_bubbles = *a->getBubbleAggregator();
    cBubbleAggregator& b_bubbles = *b->getBubbleAggregator();
    // Something of the client's is up: its greeting or its order.
    const auto shown = [](const cBubbleAggregator& _bubbles) { return _bubbles.getDisplay() != 4; };

    a->showOrderPos();
    EXPECT_TRUE(shown(a_bubbles));
    EXPECT_FALSE(a_bubbles.areOrdersShown()) << "the order follows the greeting";
    EXPECT_EQ(a_bubbles.getShowOrderCount(), 1);
    EXPECT_FALSE(a_bubbles.isOrderArrangementAlternative());
    EXPECT_EQ(a_bubbles.getOrderScreenX(), 640) << "placed by the client's x";
    EXPECT_TRUE(a_bubbles.isIconVisible()) << "the player is greeted first";
    EXPECT_EQ(a_bubbles.getIconType(), cBubbleAggregator::kIconHello);
    EXPECT_EQ(a->getOrderBubbleTimer(), 2.5f);

    b->showOrderPos();
    EXPECT_FALSE(shown(a_bubbles)) << "A's bubbles go when B's show";
    EXPECT_FALSE(a_bubbles.isIconVisible());
    EXPECT_FALSE(a_bubbles.isMoodShown());
    EXPECT_TRUE(shown(b_bubbles));

    a->showOrderPos();
    EXPECT_FALSE(shown(b_bubbles));
    EXPECT_TRUE(a_bubbles.areOrdersShown()) << "greeted: the order at once";

    // The same client again: hidden and shown anew, the time starts over.
    a->setOrderBubbleTimer(0.3f);
    a->showOrderPos();
    EXPECT_TRUE(a_bubbles.areOrdersShown());
    EXPECT_EQ(a_bubbles.getShowOrderCount(), 3);
    EXPECT_EQ(a->getOrderBubbleTimer(), 2.5f);

    // A client that has gone drops out: the next one shows its bubbles.
    otherGuest(u"client_14")->showOrderPos();
    m_guests.pop_back();
    const cClientUnitPtr d = otherGuest(u"client_15");
    d->showOrderPos();
    EXPECT_TRUE(shown(*d->getBubbleAggregator()));
}

TEST_F(ClientOrderShow, OnlyAClientOfferingItsOrderIsReadyToTellIt)
{
    const cClientUnitPtr client = guest();
    EXPECT_FALSE(client->isReadyForMakeOrder()) << "no hot spot";
    client->createHotSpot(HST_MakeOrder);
    EXPECT_TRUE(client->isReadyForMakeOrder());
    client->deleteHotSpot(false);
    EXPECT_FALSE(client->isReadyForMakeOrder()) << "the job is withdrawn";
    client->createHotSpot(HST_WaitOrder);
    EXPECT_FALSE(client->isReadyForMakeOrder());
}

}  // namespace
