// The bubbles over a client as the game's own UI/Bubble.xml lays them out:
// the icon bubble's time-outs, the order bubble's slots and its wrong-product
// display, where the aggregator puts the speech bubble, what follows a
// greeting, the state icon, and the layouts it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_service_world.h"
#include "clients/mood_babble.h"
#include "clients/order_bubble.h"
#include "clients/speech_bubble.h"
#include "effects/game_sounds.h"
#include "hud/icon_text.h"
#include "orders/order.h"
#include "clients/mood.h"
#include "tutorial/order_item_tip.h"
#include "tutorial/tooltip_manager.h"
#include "ui/progress_float.h"
#include "ui/scavenger.h"
#include "ui/text_line.h"
#include "ui/view_registry.h"
#include "units/product_unit.h"
#include "units/view_state.h"

using namespace Engine;

namespace
{

using cShowOrder = cBubbleAggregator::cShowOrder;

class Bubbles : public ClientTest::ServiceWorld
{
protected:
    // One logic step of 0.01 s; the views given get their frame step too
    // when the logic step did not run them (the units are made disabled).
    void frame(std::initializer_list<cView*> _views)
    {
        step();
        for (cView* view : _views)
            if (UI::processList().count(view) == 0)
                view->process();
    }
    void frames(Int _count, std::initializer_list<cView*> _views)
    {
        for (Int i = 0; i < _count; ++i)
            frame(_views);
    }
    cProductUnitPtr productOf(const char16_t* _type, Int _level,
                              const std::vector<WString>& _ingredients = {})
    {
        cProductUnitPtr made = cOrder::createOrderComponent(
            WString(u"bubble_product_") + toWString(Int(m_products.size())), _type, _level);
        EXPECT_TRUE(made);
        made->setIngredients(_ingredients);
        m_products.push_back(made);
        return made;
    }
    // A client's order of those types, each at level 0, the first _done of
    // them finished.
    cOrderPtr orderOf(const std::vector<const char16_t*>& _types, Int _done = 0)
    {
        cOrderPtr order = scratch();
        for (const char16_t* type : _types)
            order->addOrderItem(productOf(type, 0));
        for (Int i = 0; i < _done; ++i)
        {
            order->getItems()[std::size_t(i)].done = true;
            order->getItems()[std::size_t(i)].ingredientsDone = true;
        }
        return order;
    }
    // A client seated at a table, turned by _yaw, at _position.
    cClientUnitPtr seated(Vector2 _position, Float _yaw)
    {
        const cClientUnitPtr client = guest();
        client->setPosition(_position);
        client->setHotSpotCondition(HSC_Table);
        client->setState(US_IDLE);
        // Its frame steps are the test's own.
        client->cView::disable();
        cViewState* state = client->getCurrentViewState();
        EXPECT_TRUE(state);
        if (state)
            state->setYaw(_yaw);
        return client;
    }
    void TearDown() override
    {
        m_products.clear();
        ClientTest::ServiceWorld::TearDown();
    }
    std::vector<cProductUnitPtr> m_products;
};

Vector2 center(const cControl& _control)
{
    return _control.getPosition();
}

// ---- the icon bubble ----

// A layout without "timeout": every timed icon lasts 1.0 s.
const char* const kNoTimeoutIcons = R"(<BubbleIcons Picture="UI/Bubbles/icon_8.png" size="58 58">
  <Icon size="40 40"/>
  <Progress Picture="UI/Bubbles/wait_bar.png" size="40 6" ProgressMaxValue="1"/>
  <Icons>
    <i path="UI/Bubbles/icon_0.png"/><i path="UI/Bubbles/icon_1.png"/><i path="UI/Bubbles/icon_2.png"/>
    <i path="UI/Bubbles/icon_3.png"/><i path="UI/Bubbles/icon_4.png"/><i path="UI/Bubbles/icon_5.png"/>
    <i path="UI/Bubbles/icon_6.png"/><i path="UI/Bubbles/icon_7.png"/><i path="UI/Bubbles/icon_8.png"/>
  </Icons>
</BubbleIcons>)";

TEST_F(Bubbles, AnIconWithoutATimeoutInItsLayoutHidesAfterOneSecondAndCallsBackOnce)
{
    const cClientUnitPtr client = guest();
    client->setClientOrder(compose());
    cBubbleAggregator& owner = *client->getBubbleAggregator();
    owner.setSpeaker(client);
    cBubble::resetTimeouts();
    cXML layout(kNoTimeoutIcons, int(std::char_traits<char>::length(kNoTimeoutIcons)));
    auto* bubble = new cBubble(client.get(), &owner, &layout);
    EXPECT_EQ(cBubble::getTimeout(), 1.0f);
    EXPECT_EQ(cBubble::getTimeoutHello(), 0.0f);

    bubble->showIcon(cBubble::BT_Ask, 0.0f);
    bubble->setOnTimeout(&cBubbleAggregator::onShowDeferredOrder);
    const Int shown_before = owner.getShowOrderCount();
    frames(98, {bubble});
    EXPECT_TRUE(bubble->isVisible()) << "0.98 s";
    EXPECT_EQ(owner.getShowOrderCount(), shown_before);
    frames(3, {bubble});
    EXPECT_FALSE(bubble->isVisible()) << "1.01 s";
    EXPECT_EQ(owner.getShowOrderCount(), shown_before + 1) << "called back";
    frames(100, {bubble});
    EXPECT_EQ(owner.getShowOrderCount(), shown_before + 1) << "once";

    // Without "timeout_HELLO" the hello icon stays until it is replaced.
    bubble->showIcon(cBubble::BT_Hello, 0.0f);
    frames(150, {bubble});
    EXPECT_TRUE(bubble->isVisible());
}

TEST_F(Bubbles, EachIconValueIsDrawnAndTimedByItsRange)
{
    const cClientUnitPtr client = guest();
    client->setClientOrder(compose());
    cBubbleAggregator& owner = *client->getBubbleAggregator();
    owner.setSpeaker(client);
    cBubble& bubble = *owner.getIconBubble();

    // 21: hidden and disabled, no call back.
    const Int shown_before = owner.getShowOrderCount();
    bubble.showIcon(cBubble::BT_Ask, 0.0f);
    bubble.setOnTimeout(&cBubbleAggregator::onShowDeferredOrder);
    bubble.showIcon(cBubble::BT_None, 0.0f);
    EXPECT_FALSE(bubble.isVisible());
    EXPECT_FALSE(bubble.isEnabled());
    frames(150, {&bubble});
    EXPECT_EQ(owner.getShowOrderCount(), shown_before);

    // 7: the bar runs and no time-out hides it; a time of 0 does.
    bubble.showIcon(cBubble::BT_WaitOrder, 12.0f);
    EXPECT_EQ(bubble.getSize(), Vector2(52.0f, 58.0f));
    EXPECT_TRUE(bubble.getProgress()->isVisible());
    EXPECT_EQ(bubble.getProgress()->getMaxValue(), 12.0f);
    frames(300, {&bubble});
    EXPECT_TRUE(bubble.isVisible());
    bubble.updateProgress(6.0f);
    EXPECT_EQ(bubble.getProgress()->getValue(), 6.0f);
    bubble.updateProgress(0.0f);
    EXPECT_FALSE(bubble.isVisible());

    // 12 during a greeting: the greeting's time goes on and ends it.
    bubble.showIcon(cBubble::BT_Hello, 0.0f);
    const Float hello = cBubble::getTimeoutHello();
    ASSERT_GT(hello, 0.0f);
    frames(10, {&bubble});
    const Float left = bubble.getTimer();
    bubble.showIcon(cBubble::BT_Lazy, 0.0f);
    EXPECT_EQ(bubble.getTimer(), left);
    EXPECT_EQ(bubble.getSize(), Vector2(52.0f, 58.0f));
    frames(Int(hello * 100.0f), {&bubble});
    EXPECT_FALSE(bubble.isVisible()) << "the greeting's time ended it";

    // A framed icon keeps the size the last frameless one gave.
    bubble.showIcon(cBubble::BT_WTF2, 0.0f);
    EXPECT_EQ(bubble.getSize(), Vector2(58.0f, 58.0f));
    EXPECT_FALSE(bubble.getIcon()->isVisible()) << "frameless";
    bubble.showIcon(cBubble::BT_Ask, 0.0f);
    EXPECT_EQ(bubble.getSize(), Vector2(58.0f, 58.0f));
    EXPECT_TRUE(bubble.getIcon()->isVisible()) << "inside the frame";
    EXPECT_EQ(bubble.getTimer(), cBubble::getTimeout());
}

// ---- the order bubble ----

TEST_F(Bubbles, OpenItemsTakeTheSlotsInOrderAndDrinksAreLarger)
{
    const cClientUnitPtr client = guest();
    cShowOrder& bubble = *client->getBubbleAggregator()->getOrderBubbles()[2];
    const Vector2 slot1 = bubble.getPosition() + bubble.getProductPos(0);
    const Vector2 slot2 = bubble.getPosition() + bubble.getProductPos(1);
    struct sRow
    {
        const char* what;
        std::vector<const char16_t*> types;
        Int done;
        std::vector<Vector2> positions;
        std::vector<Float> sides;
    };
    const sRow rows[] = {
        {"a drink and a cake", {u"Tea", u"Cake"}, 0, {slot1, slot2}, {40.0f, 30.0f}},
        {"a cake alone", {u"Cake"}, 0, {slot1 + Vector2(2.0f, 1.0f)}, {30.0f}},
        {"the third item open", {u"Tea", u"Cake", u"Icecream"}, 2,
         {slot1 + Vector2(2.0f, 1.0f)}, {30.0f}},
        {"all done: an empty bubble", {u"Tea"}, 1, {}, {}},
        {"four open: the first three", {u"Tea", u"Cake", u"Icecream", u"Cake"}, 0,
         {slot1, slot2, bubble.getPosition() + bubble.getProductPos(2)}, {40.0f, 30.0f, 30.0f}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        bubble.showOrder(orderOf(row.types, row.done));
        const std::vector<cPicture*>& pictures = bubble.getProductPictures();
        ASSERT_EQ(pictures.size(), row.positions.size());
        for (std::size_t i = 0; i < pictures.size(); ++i)
        {
            EXPECT_EQ(center(*pictures[i]), row.positions[i]) << i;
            EXPECT_EQ(pictures[i]->getSize(), Vector2(row.sides[i], row.sides[i])) << i;
            EXPECT_TRUE(pictures[i]->isVisible());
        }
        EXPECT_EQ(bubble.getProductTexts().size(), row.positions.size()) << "with names";
        EXPECT_EQ(bubble.getTimer(), 1.5f);
        EXPECT_TRUE(bubble.isVisible());
    }
}

TEST_F(Bubbles, AWrongProductShowsItsTextForItsTimeAndOnlyAPartlyRightOneLocks)
{
    const cClientUnitPtr client = guest();
    cBubbleAggregator& owner = *client->getBubbleAggregator();
    cShowOrder& bubble = *owner.getOrderBubbles()[owner.getWrongOrderIndex()];
    struct sRow
    {
        const char* what;
        Float matching;
        WString text;
        Float time;
        Bool locked;
    };
    const sRow rows[] = {
        // The texts of sys/strings.xml for the layout's String2 and String1.
        {"partly right", 0.5f, u"Almost...", 1.1f, true},
        {"wrong", 0.0f, u"Not this!", 1.5f, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cOrder::sOrderItem wanted;
        wanted.product = productOf(u"Tea", 0);
        bubble.showPartiallyAcceptedOrderItem(productOf(u"CoffeeLatte", 0), wanted, row.matching);
        EXPECT_EQ(bubble.getButNotThis()->getText(), row.text);
        EXPECT_FLOAT_EQ(bubble.getTimer(), row.time);
        const std::size_t pictures = bubble.getProductPictures().size();
        bubble.hide();
        bubble.deleteIcons();
        EXPECT_EQ(bubble.isVisible(), row.locked);
        EXPECT_EQ(bubble.getProductPictures().size(), row.locked ? pictures : 0u);
        bubble.hideWrongOrderBubble();
        EXPECT_FALSE(bubble.isVisible());
    }
}

TEST_F(Bubbles, AHandedDrinkIsNamedByTheRecipeItsIngredientsFormInTheirOrder)
{
    const cClientUnitPtr client = guest();
    cBubbleAggregator& owner = *client->getBubbleAggregator();
    // The same wrong-order layout with no caption for an unknown recipe.
    cShowOrder::resetShared();
    const std::string layout = R"(<b size="190 104" product_1_pos="8 8" product_2_pos="8 56"
        next_product_off="42 0" product_text_off_X="48 12" String1="Wrong" String2="Almost"
        UnknownRecipe=""/>)";
    cXML xml(layout.c_str(), int(layout.size()));
    auto* bubble = new cShowOrder(client.get(), &owner, true);
    bubble->loadXML(&xml);
    ASSERT_TRUE(cShowOrder::getUnknownRecipe().empty());
    const WString vanilla = getGame()->getUnitLocName(u"CoffeeLatte", 1);
    const Vector2 handed_at = bubble->getPosition() + bubble->getProductPos(1);

    cOrder::sOrderItem wanted;
    wanted.product = productOf(u"Tea", 0);
    bubble->showPartiallyAcceptedOrderItem(
        productOf(u"CoffeeLatte", 0, {u"Milk", u"VanillaSyrup"}), wanted, 0.0f);
    ASSERT_EQ(bubble->getProductTexts().size(), 2u);
    EXPECT_EQ(bubble->getProductTexts()[1]->getText(), vanilla) << "the recipe of level 1";
    EXPECT_EQ(bubble->getProductPictures().size(), 2u) << "no ingredient row";
    bubble->deleteIcons();

    bubble->showPartiallyAcceptedOrderItem(
        productOf(u"CoffeeLatte", 0, {u"VanillaSyrup", u"Milk", u"Cream"}), wanted, 0.0f);
    EXPECT_EQ(bubble->getProductTexts().size(), 1u) << "no caption, only the wanted name";
    const std::vector<cPicture*>& pictures = bubble->getProductPictures();
    ASSERT_EQ(pictures.size(), 5u) << "wanted, handed, three ingredients";
    EXPECT_EQ(center(*pictures[1]), handed_at);
    for (std::size_t i = 2; i < pictures.size(); ++i)
    {
        EXPECT_EQ(center(*pictures[i]), handed_at + Vector2(42.0f * Float(i - 1), 0.0f)) << i;
        EXPECT_EQ(pictures[i]->getSize(), Vector2(38.0f, 38.0f)) << i;
    }
}

// ---- the aggregator ----

TEST_F(Bubbles, ASeatedClientsSpeechBubbleIsLeftAlignedNearTheRightEdge)
{
    struct sRow
    {
        Float x;
        UInt entry;
        Vector2 position;
    };
    // Seat offset (-40, -120), three steps of 25 - 5 up for one product, and
    // (-90, 0) more when left-aligned (from x 650 on, 150 from the edge).
    const sRow rows[] = {
        {700.0f, 3, Vector2(570.0f, 240.0f)},
        {600.0f, 0, Vector2(560.0f, 240.0f)},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.x);
        const cClientUnitPtr client = seated(Vector2(row.x, 300.0f), 0.5f);
        client->setClientOrder(orderOf({u"Tea"}));
        cBubbleAggregator& bubbles = *client->getBubbleAggregator();
        ASSERT_EQ(bubbles.getShowLeftAlignedBubblesPos(), 150);
        bubbles.showOrder(client, false, Int(row.x), false);
        EXPECT_EQ(bubbles.getCurrentOrderBubble(), row.entry);
        EXPECT_EQ(bubbles.getOrderBubbles()[row.entry]->getPosition(), row.position);
        EXPECT_TRUE(bubbles.isOrderShown());
        EXPECT_EQ(bubbles.getDisplay(), 2);
        bubbles.hide(true, false, true);
    }
}

TEST_F(Bubbles, AGreetingComesFirstThenTheOrderThenTheMood)
{
    auto sounds = std::make_unique<cGameSounds>();
    startSounds();
    const cClientUnitPtr client = seated(Vector2(300.0f, 300.0f), 0.5f);
    client->setClientOrder(orderOf({u"Tea", u"Cake"}));
    cBubbleAggregator& bubbles = *client->getBubbleAggregator();
    bubbles.createMood(client);
    ASSERT_TRUE(bubbles.isMoodCreated());
    client->getMood().start();

    bubbles.showOrder(client, false, 300, true);
    // The greeting's animation shows the client: its frame steps stay ours.
    client->cView::disable();
    EXPECT_EQ(bubbles.getDisplay(), 1);
    EXPECT_EQ(bubbles.getDisplayKind(), cBubble::BT_Hello);
    // The student speaks in the second woman's voice.
    EXPECT_EQ(m_sounds->played, std::vector<std::string>{"sounds/client_say_hello_woman2.ogg"});
    cBubble* icon = bubbles.getIconBubble();
    cShowOrder* speech = bubbles.getOrderBubbles()[1];
    frames(Int(cBubble::getTimeoutHello() * 100.0f) + 1, {icon, speech});
    EXPECT_EQ(bubbles.getDisplay(), 2) << "the order after the greeting";
    EXPECT_EQ(bubbles.getCurrentOrderBubble(), 1u) << "two products";
    EXPECT_TRUE(speech->isVisible());

    // An icon asked for meanwhile only records what was asked.
    bubbles.showIcon(client, cBubble::BT_WTF);
    EXPECT_EQ(bubbles.getDisplayKind(), cBubble::BT_WTF);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_TRUE(speech->isVisible());

    frames(Int(speech->getBubbleTimeout() * 100.0f) + 1, {icon, speech});
    EXPECT_FALSE(speech->isVisible());
    EXPECT_EQ(bubbles.getDisplayKind(), cBubble::BT_MoodBack);
    EXPECT_EQ(bubbles.getDisplay(), 0);
    // The waiting client's next frame step refreshes it.
    bubbles.updateMood(false);
    EXPECT_TRUE(bubbles.getMoodBabble()->getFace()->isVisible()) << "the indicator is back";
    sounds.reset();
}

TEST_F(Bubbles, AnExhaustedMoodBringsItsIconBackAfterEachTimeOut)
{
    const cClientUnitPtr client = guest();
    cBubbleAggregator& bubbles = *client->getBubbleAggregator();
    bubbles.setSpeaker(client);
    bubbles.createMood(client);
    client->getMood().setMood(0);
    bubbles.updateMood(false);
    bubbles.getMoodBabble()->update();
    ASSERT_TRUE(bubbles.getMoodBabble()->isExhausted());
    cBubble* icon = bubbles.getIconBubble();
    for (Int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        bubbles.updateMood(false);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->getIconId(), cBubble::BT_MoodExhausted);
        frames(Int(cBubble::getTimeout() * 100.0f) + 1, {icon});
        EXPECT_FALSE(icon->isVisible());
    }
}

TEST_F(Bubbles, TheStaffAnswerInBubblesTheLayoutPlacesAndHaveNoStateIcon)
{
    cBubbleAggregator& staff = *m_waiter->getBubbleAggregator();
    ASSERT_TRUE(staff.isStaff());
    EXPECT_FALSE(staff.getStateIcon());
    const cClientUnitPtr client = guest();
    client->setPosition(Vector2(700.0f, 300.0f));
    client->setHotSpotCondition(HSC_Table);
    client->setClientOrder(orderOf({u"Tea"}));
    const Vector2 before = staff.getOrderBubbles()[staff.getBubblesCount()]->getPosition();
    staff.showOrder(client, false, 700, false);
    EXPECT_EQ(staff.getCurrentOrderBubble(), staff.getBubblesCount()) << "the answers' first";
    EXPECT_EQ(staff.getOrderBubbles()[staff.getBubblesCount()]->getPosition(), before);
    staff.updateStateIcon("icon", WString(u"tip"), Vector2(1.0f, 2.0f));
    EXPECT_EQ(staff.getDisplayKind(), cBubble::BT_Order) << "nothing on the staff side";
}

TEST_F(Bubbles, AStateIconLastsLongerThanAStateText)
{
    const cClientUnitPtr client = guest();
    cBubbleAggregator& bubbles = *client->getBubbleAggregator();
    ASSERT_TRUE(bubbles.getStateIcon());
    struct sRow
    {
        const char* icon;
        const char16_t* tip;
        Float time;
        Int kind;
    };
    const sRow rows[] = {{"UI/Bubbles/star.png", u"", 2.5f, cBubble::BT_StateIcon},
                         {"", u"Broken", 1.7f, cBubble::BT_StateIcon}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.time);
        bubbles.updateStateIcon(row.icon, WString(row.tip), Vector2(10.0f, 20.0f));
        EXPECT_EQ(bubbles.getStateIcon()->getTimeLeft(), row.time);
        EXPECT_EQ(bubbles.getDisplayKind(), row.kind);
        EXPECT_TRUE(bubbles.isStateIconShown());
        EXPECT_EQ(bubbles.getDisplay(), 4);
    }
}

// A refused product is the client's no longer once its bubble has gone.
TEST_F(Bubbles, ARefusedProductGoesWhenItsBubbleHides)
{
    const cClientUnitPtr client = guest();
    client->setClientOrder(orderOf({u"Tea"}));
    cBubbleAggregator& bubbles = *client->getBubbleAggregator();
    cOrder::sOrderItem wanted;
    wanted.product = productOf(u"Tea", 0);
    cProductUnitPtr refused = productOf(u"Cake", 0);
    m_products.pop_back();
    bubbles.showPartiallyAcceptedOrderItem(refused, client, wanted, 0.0f);
    cShowOrder* wrong = bubbles.getOrderBubbles()[bubbles.getWrongOrderIndex()];
    ASSERT_TRUE(wrong->isVisible());
    const boost::weak_ptr<cProductUnit> watched = refused;
    refused.reset();
    EXPECT_FALSE(watched.expired()) << "shown";
    frames(Int(wrong->getBubbleTimeout() * 100.0f) + 1, {wrong});
    EXPECT_FALSE(wrong->isVisible());
    EXPECT_FALSE(bubbles.getPartlyAcceptedProduct());
    EXPECT_TRUE(watched.expired()) << "nothing holds it";
}

// ---- the mood indicator ----

// The client's mood brought to _value from the top of its range.
void moodAt(cMood& _mood, Float _value)
{
    for (Int i = 0; i < 12; ++i)
        _mood.applyQuantum(AQ_ProductMatched);
    const Float per_pleasure = _mood.getTimePerPleasure();
    _mood.setTimePerPleasure(1.0f);
    _mood.process(_mood.getValue() - _value);
    _mood.setTimePerPleasure(per_pleasure);
}

TEST_F(Bubbles, TheIndicatorsFaceAndBarFollowTheMoodUntilItRunsOut)
{
    const cClientUnitPtr client = guest();
    cBubbleAggregator& bubbles = *client->getBubbleAggregator();
    bubbles.createMood(client);
    cMoodBabble& babble = *bubbles.getMoodBabble();
    babble.setIconBubble(bubbles.getIconBubble());
    cMood& mood = client->getMood();
    mood.start();
    struct sRow
    {
        Float value;
        UInt frame;
        Float bar;
    };
    const sRow rows[] = {{11.9f, 0, 9.583f}, {9.9f, 0, 1.25f}, {1.0f, 4, 4.167f}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.value);
        moodAt(mood, row.value);
        babble.update();
        EXPECT_TRUE(babble.getFace()->isVisible());
        EXPECT_EQ(babble.getFace()->getAnimFrame(), row.frame);
        EXPECT_EQ(babble.getProgress()->getAnimFrame(), row.frame);
        EXPECT_NEAR(babble.getProgress()->getValue(), row.bar, 0.01f);
    }
    moodAt(mood, 0.0f);
    babble.update();
    EXPECT_TRUE(babble.isExhausted());
    EXPECT_EQ(babble.getFace()->getAnimFrame(), 5u);
    EXPECT_FALSE(babble.getProgress()->isVisible());
    // Exhausted for good: the value can no longer rise.
    mood.setMood(4);
    babble.update();
    EXPECT_EQ(babble.getFace()->getAnimFrame(), 5u);
    EXPECT_FALSE(babble.getProgress()->isVisible());
}

TEST_F(Bubbles, TheIndicatorSitsByTheWayTheClientFacesAndShowsTheStaffAtWork)
{
    struct sRow
    {
        Float yaw;
        Vector2 offset;  // UI/Bubble.xml's MoodAction
    };
    const sRow rows[] = {{0.0f, Vector2(-14.0f, -112.0f)}, {0.1f, Vector2(-14.0f, -104.0f)}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.yaw);
        const cClientUnitPtr client = seated(Vector2(200.0f, 300.0f), row.yaw);
        cBubbleAggregator& bubbles = *client->getBubbleAggregator();
        bubbles.createMood(client);
        bubbles.getMoodBabble()->updateMoodIconPos();
        bubbles.getMoodBabble()->updateMoodIcon();
        EXPECT_EQ(bubbles.getMoodBabble()->getPosition(), Vector2(200.0f, 300.0f) + row.offset);
        bubbles.deleteMood();
    }

    // Barista man, barista woman, waiter man, waiter woman.
    const std::vector<iResourcePtr>& avatars = cMoodBabble::getAvatars();
    ASSERT_EQ(avatars.size(), 4u);
    const cClientUnitPtr client = guest();
    cBubbleAggregator& bubbles = *client->getBubbleAggregator();
    bubbles.createMood(client);
    cMoodBabble& babble = *bubbles.getMoodBabble();
    babble.updatePersonellIcon();
    EXPECT_FALSE(babble.getPersonellIcon()->isVisible()) << "nobody at work";
    struct sStaff
    {
        const char* who;
        cStaffUnitPtr staff;
        std::size_t avatar;
    };
    const sStaff staff[] = {{"the barista woman", m_barista, 1}, {"the waiter man", m_waiter, 2}};
    for (const sStaff& row : staff)
    {
        SCOPED_TRACE(row.who);
        client->acceptProcessing(row.staff);
        babble.updatePersonellIcon();
        EXPECT_TRUE(babble.getPersonellIcon()->isVisible());
        EXPECT_EQ(babble.getPersonellIcon()->getPicture(), avatars[row.avatar]);
        client->returnProcessing(false);
    }
}

TEST_F(Bubbles, OnlyAStarVisitorsIndicatorCarriesTheStar)
{
    for (const UInt rank : {2u, 3u})
    {
        SCOPED_TRACE(rank);
        clientType().setRank(rank);
        const cClientUnitPtr client = guest();
        cBubbleAggregator& bubbles = *client->getBubbleAggregator();
        bubbles.createMood(client);
        EXPECT_EQ(bubbles.getMoodBabble()->getStarIcon() != nullptr, rank == 3);
        bubbles.deleteMood();
    }
    clientType().setRank(0);
}

// A waiting client holds its bubbles and its bubbles its indicator: the
// indicator must not hold the client, or the level's end would leave the
// client alive (the world checks that no unit is left).
TEST_F(Bubbles, AWaitingClientWithItsIndicatorIsFreedWithTheLevel)
{
    const cClientUnitPtr client = otherGuest(u"client_20");
    client->getBubbleAggregator()->createMood(client);
    client->getMood().start();
    client->getBubbleAggregator()->updateMood(false);
    ASSERT_TRUE(client->getBubbleAggregator()->isMoodCreated());
}

// ---- the order-item tooltip ----

TEST_F(Bubbles, TheOrderItemTipShowsANameAnOrderOrARecipe)
{
    cTooltipManager& manager = *getTooltipManager();
    const Vector2 at(100.0f, 200.0f);
    struct sRow
    {
        const char* what;
        const char16_t* type;
        Int level;
        std::vector<WString> added;
        Bool order_tip;
        const char* back;
        std::vector<const char*> ingredients;
        Int caption_level;  // the level whose name the caption shows
        Int count;          // the larger of the recipe's and the added
    };
    const sRow rows[] = {
        {"a cake: its name only", u"Cake", 0, {}, false, "ui/tooltip/txt_only_back.png", {}, 0, 0},
        {"a cake in an order", u"Cake", 0, {}, true, "ui/tooltip/order_tip_back.png", {}, 0, 0},
        {"a two-ingredient recipe", u"CoffeeLatte", 1, {}, false,
         "ui/tooltip/full_recipe_back2.png", {"milk", "vanillasyrup"}, 1, 2},
        {"no recipe, two added in their order", u"Tea", 0, {u"Cinnamon", u"Milk"}, false,
         "ui/tooltip/full_recipe_back2.png", {"cinnamon", "milk"}, 0, 2},
        {"four added", u"Tea", 0, {u"Cinnamon", u"Milk", u"Cream", u"Ice"}, false,
         "ui/tooltip/full_recipe_back1.png", {"cinnamon", "milk", "cream", "ice"}, 0, 4},
        {"added as another level's recipe", u"CoffeeLatte", 0, {u"Milk", u"VanillaSyrup"}, false,
         "ui/tooltip/full_recipe_back2.png", {"milk"}, 1, 2},
        {"the same reordered", u"CoffeeLatte", 0, {u"VanillaSyrup", u"Milk"}, false,
         "ui/tooltip/full_recipe_back2.png", {"milk"}, 0, 2},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        manager.showDrinkIngredsTooltip(productOf(row.type, row.level, row.added), at,
                                        row.order_tip);
        cScavenger::freeAll();
        cOrderItemTip* tip = manager.getOrderItemTip();
        ASSERT_TRUE(tip);
        EXPECT_TRUE(tip->isVisible());
        EXPECT_EQ(tip->getPictureName(), row.back);
        EXPECT_EQ(tip->getCaption()->getText(), getGame()->getUnitLocName(row.type, row.caption_level));
        const std::vector<cPicture*>& pictures = tip->getIngredientPictures();
        ASSERT_EQ(pictures.size(), row.ingredients.size());
        for (std::size_t i = 0; i < pictures.size(); ++i)
        {
            EXPECT_NE(pictures[i]->getPictureName().find(row.ingredients[i]), String::npos)
                << pictures[i]->getPictureName();
            EXPECT_EQ(pictures[i]->getSize(), Vector2(30.0f, 30.0f));
        }
        if (!row.ingredients.empty())
        {
            // product_1_pos (12, 34), and ingr_off's 18 for each one past the first.
            const Float shift = 18.0f * Float(row.count - 1);
            EXPECT_EQ(tip->getIcon()->getPosition(), at + Vector2(12.0f + shift, 34.0f));
            EXPECT_EQ(pictures[0]->getPosition(), tip->getIcon()->getPosition() + Vector2(36.0f, 0.0f));
        }
        EXPECT_EQ(tip->getIcon()->isVisible(), row.order_tip || !row.ingredients.empty());
    }
    // Hidden, the tooltip lets its ingredient pictures go.
    ASSERT_FALSE(manager.getOrderItemTip()->getIngredientPictures().empty());
    manager.hideTipData();
    cScavenger::freeAll();
    EXPECT_TRUE(manager.getOrderItemTip()->getIngredientPictures().empty());
    EXPECT_EQ(manager.getOrderItemTip()->getChildren().size(), 2u) << "the caption and the icon";
}

// The layout read from a UTF-16 copy with a byte-order mark (made by iconv)
// builds the same bubbles as the hand-written UTF-8 file.
class BubblesFromUtf16 : public Bubbles
{
protected:
    void beforeStart() override
    {
        Bubbles::beforeStart();
        world.writeData("UI/Bubble.xml",
                        UnitBaseTest::readFileBytes(std::string(KORVANE_CLIENTS_FIXTURES) +
                                                    "/bubble_utf16.xml"));
    }
};

TEST_F(BubblesFromUtf16, TheLayoutBuildsTheSameBubbles)
{
    const cClientUnitPtr client = guest();
    const cBubbleAggregator& bubbles = *client->getBubbleAggregator();
    EXPECT_EQ(bubbles.getBubblesCount(), 6u);
    EXPECT_EQ(bubbles.getWrongOrderIndex(), 9u);
    EXPECT_EQ(bubbles.getOrderBubbles().size(), 11u);
    EXPECT_EQ(bubbles.getShowLeftAlignedBubblesPos(), 150);
    EXPECT_EQ(bubbles.getLeftAlignedBubblesXOff(), Vector2(-90.0f, 0.0f));
    EXPECT_EQ(bubbles.getDeepOff(), 300.0f);
    EXPECT_EQ(bubbles.getIconBubble()->getIcons().size(), 21u);
    EXPECT_EQ(bubbles.getIconBubble()->getPosOffSittingTable(), Vector2(0.0f, -106.0f));
    const cShowOrder& first = *bubbles.getOrderBubbles()[0];
    EXPECT_EQ(first.getPosOffSittingTable(), Vector2(-40.0f, -120.0f));
    EXPECT_EQ(first.getNextProductOff(), Vector2(0.0f, 25.0f));
    EXPECT_EQ(first.getBubbleTimeout(), 1.5f);
    EXPECT_EQ(cShowOrder::getString1(), WString(u"IDS_BUBBLE_NOT_THIS"));
    EXPECT_EQ(cShowOrder::getString2(), WString(u"IDS_BUBBLE_ALMOST"));
}

// ---- the layout ----

std::string layoutWith(UInt _icons, UInt _bubbles, UInt _think, UInt _answers, UInt _wrong,
                       Bool _with_icons = true)
{
    const auto children = [](UInt _count, const char* _tag)
    {
        std::string text;
        for (UInt i = 0; i < _count; ++i)
            text += std::string("<") + _tag + "/>";
        return text;
    };
    std::string xml = "<Bubble>";
    if (_with_icons)
        xml += "<BubbleIcons><Icons>" + children(_icons, "i") + "</Icons></BubbleIcons>";
    xml += "<Bubbles>" + children(_bubbles, "b") + "</Bubbles>";
    xml += "<BubblesOrder_ClientThink>" + children(_think, "b") + "</BubblesOrder_ClientThink>";
    xml += "<BubblesOrder_WaiterAnswers>" + children(_answers, "b") +
           "</BubblesOrder_WaiterAnswers>";
    xml += "<WrongOrderBubble>" + children(_wrong, "b") + "</WrongOrderBubble></Bubble>";
    return xml;
}

TEST(BubbleLayout, EachMissingPartIsNamedWithTheFile)
{
    struct sRow
    {
        const char* what;
        std::string xml;
        Bool staff;
        const char* node;  // none: accepted
    };
    const sRow rows[] = {
        {"complete", layoutWith(21, 6, 3, 3, 2), false, nullptr},
        {"more wrong-order bubbles are fine", layoutWith(21, 8, 3, 3, 3), true, nullptr},
        {"no icon bubble", layoutWith(21, 6, 3, 3, 2, false), false, "BubbleIcons"},
        {"twenty icons", layoutWith(20, 6, 3, 3, 2), false, "BubbleIcons"},
        {"an odd number of speech bubbles", layoutWith(21, 7, 3, 3, 2), false, "Bubbles"},
        {"four speech bubbles", layoutWith(21, 4, 3, 3, 2), false, "Bubbles"},
        {"two thought bubbles", layoutWith(21, 6, 2, 3, 2), false, "BubblesOrder_ClientThink"},
        {"two answers for the staff", layoutWith(21, 6, 3, 2, 2), true,
         "BubblesOrder_WaiterAnswers"},
        {"one wrong-order bubble", layoutWith(21, 6, 3, 3, 1), false, "WrongOrderBubble"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cXML xml(row.xml.c_str(), int(row.xml.size()));
        if (!row.node)
        {
            EXPECT_NO_THROW(cBubbleAggregator::checkLayout(&xml, row.staff));
            continue;
        }
        try
        {
            cBubbleAggregator::checkLayout(&xml, row.staff);
            ADD_FAILURE() << "accepted";
        }
        catch (const String& _error)
        {
            EXPECT_NE(_error.find("UI/Bubble.xml"), String::npos) << _error;
            EXPECT_NE(_error.find(std::string("\"") + row.node + "\""), String::npos) << _error;
        }
    }
}

}  // namespace
