// The bubbles over a client as the game's own UI/Bubble.xml lays them out:
// the icon bubble's time-outs, the order bubble's slots and its wrong-product
// display, where the aggregator puts the speech bubble, what follows a
// greeting, the state icon, and the layouts it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bubbles_world.h"
#include "clients/mood.h"
#include "clients/mood_babble.h"
#include "clients/order_bubble.h"
#include "clients/speech_bubble.h"
#include "effects/game_sounds.h"
#include "hud/icon_text.h"
#include "orders/order.h"
#include "support/test_paths.h"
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
using ClientTest::Bubbles;

// Returns getPosition() unchanged, so the points expected by the tests are compared directly, with
// no half-size correction for the picture.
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

// Builds a second icon bubble for the same client and aggregator from the short layout above, then
// steps it past its one-second limit. The call back is observed indirectly: it raises the
// aggregator's show-order count by one.
TEST_F(Bubbles, AnIconWithoutATimeoutInItsLayoutHidesAfterOneSecondAndCallsBackOnce)
{
    const cClientUnitPtr client = guest();
    client->setClientOrder(compose());
    cBubbleAggregator& owner = *client->getBubbleAggregator();
    owner.setSpeaker(client);
    // The time-outs are read through the class, not a bubble, so values from a layout loaded
    // earlier could otherwise hide what this layout leaves out.
    cBubble::resetTimeouts();
    cXML layout(kNoTimeoutIcons, int(std::char_traits<char>::length(kNoTimeoutIcons)));
    auto* bubble = new cBubble(client.get(), &owner, &layout);
    EXPECT_EQ(cBubble::getTimeout(), 1.0f);
    EXPECT_EQ(cBubble::getTimeoutHello(), 0.0f);

    bubble->showIcon(cBubble::BT_Ask, 0.0f);
    bubble->setOnTimeout(&cBubbleAggregator::onShowDeferredOrder);
    const Int shown_before = owner.getShowOrderCount();
    // The checks stand on either side of the limit: 98 steps of 0.01 s give 0.98 s and three more
    // give 1.01 s. Testing at exactly 1.00 s would depend on how a hundred float additions round.
    frames(98, {bubble});
    EXPECT_TRUE(bubble->isVisible()) << "0.98 s";
    EXPECT_EQ(owner.getShowOrderCount(), shown_before);
    frames(3, {bubble});
    EXPECT_FALSE(bubble->isVisible()) << "1.01 s";
    EXPECT_EQ(owner.getShowOrderCount(), shown_before + 1) << "called back";
    // A further full second, long enough for a timer that had started again to call back a second
    // time.
    frames(100, {bubble});
    EXPECT_EQ(owner.getShowOrderCount(), shown_before + 1) << "once";

    // Without "timeout_HELLO" the hello icon stays until it is replaced.
    bubble->showIcon(cBubble::BT_Hello, 0.0f);
    // 1.5 s is longer than the 1.0 s that hid the previous icon, so the hello icon's zero time-out
    // is seen to mean no limit, not an immediate end.
    frames(150, {bubble});
    EXPECT_TRUE(bubble->isVisible());
}

// Runs one bubble through several icons in sequence. The sections depend on their order: each
// starts from the size, timer and visibility the one before left, so moving one can change what
// the next proves.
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
    // Replaces an icon that still has a call back pending. The 1.5 s of frames below show that the
    // call back is dropped with the icon and does not fire late.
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
    // Must be above zero for the rest of this section: a zero would make the later loop run no
    // frames and the greeting would have no end to observe.
    const Float hello = cBubble::getTimeoutHello();
    ASSERT_GT(hello, 0.0f);
    // Uses up 0.1 s first, so that the time left differs from a full greeting. Otherwise an icon
    // that restarted the timer would look the same as one that carried it on.
    frames(10, {&bubble});
    const Float left = bubble.getTimer();
    bubble.showIcon(cBubble::BT_Lazy, 0.0f);
    EXPECT_EQ(bubble.getTimer(), left);
    EXPECT_EQ(bubble.getSize(), Vector2(52.0f, 58.0f));
    // With the ten frames already run, this ends 0.1 s beyond the greeting's time. The lazy icon
    // therefore disappears on the greeting's clock and gets no time of its own.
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
    // The slots are taken from the bubble's own position and its laid-out offsets, once for all
    // rows, so the expected points hold only while showOrder() leaves this bubble where it is.
    const Vector2 slot1 = bubble.getPosition() + bubble.getProductPos(0);
    const Vector2 slot2 = bubble.getPosition() + bubble.getProductPos(1);
    // positions and sides describe the expected pictures index by index and must have equal
    // length. Their length is also the expected picture count, so empty lists mean an empty
    // bubble.
    struct sRow
    {
        const char* what;
        std::vector<const char16_t*> types;
        Int done;
        std::vector<Vector2> positions;
        std::vector<Float> sides;
    };
    // Finished items take no slot: with Tea, Cake and Icecream and two done, Icecream moves to the
    // first slot. A lone cake or ice cream sits (2, 1) off that slot. Tea is 40 wide and the
    // others 30, and a fourth open item is not drawn.
    const sRow rows[] = {
        {"a drink and a cake", {u"Tea", u"Cake"}, 0, {slot1, slot2}, {40.0f, 30.0f}},
        {"a cake alone", {u"Cake"}, 0, {slot1 + Vector2(2.0f, 1.0f)}, {30.0f}},
        {"the third item open", {u"Tea", u"Cake", u"Icecream"}, 2,
         {slot1 + Vector2(2.0f, 1.0f)}, {30.0f}},
        {"all done: an empty bubble", {u"Tea"}, 1, {}, {}},
        {"four open: the first three", {u"Tea", u"Cake", u"Icecream", u"Cake"}, 0,
         {slot1, slot2, bubble.getPosition() + bubble.getProductPos(2)}, {40.0f, 30.0f, 30.0f}},
    };
    // The same bubble serves all rows without being cleared, so the counts also prove that
    // showOrder() removes the pictures of the order before it.
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        bubble.showOrder(orderOf(row.types, row.done));
        const std::vector<cPicture*>& pictures = bubble.getProductPictures();
        // Stops the row on a mismatch, because the loop below indexes positions and sides by
        // picture number.
        ASSERT_EQ(pictures.size(), row.positions.size());
        for (std::size_t i = 0; i < pictures.size(); ++i)
        {
            EXPECT_EQ(center(*pictures[i]), row.positions[i]) << i;
            EXPECT_EQ(pictures[i]->getSize(), Vector2(row.sides[i], row.sides[i])) << i;
            EXPECT_TRUE(pictures[i]->isVisible());
        }
        // A name for each, on one line or, when too long, on two.
        EXPECT_GE(bubble.getProductTexts().size(), row.positions.size());
        // Two items may give two to four text lines. For the empty order both bounds are zero, so
        // no text may remain from the row before.
        EXPECT_LE(bubble.getProductTexts().size(), 2 * row.positions.size());
        EXPECT_EQ(bubble.getTimer(), 1.5f);
        EXPECT_TRUE(bubble.isVisible());
    }
}

// A partly right product locks the bubble: hide() and deleteIcons() then have no effect, and
// hideWrongOrderBubble() is what takes it away. A fully wrong one gives way to the ordinary calls.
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
    // The matching share picks text, time and lock together: 0.5 gives the "almost" text for 1.1 s
    // and locks, 0 gives the "not this" text for 1.5 s and does not.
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
        // Counted before the attempt to clear, since a locked bubble must still have exactly this
        // many pictures afterwards.
        const std::size_t pictures = bubble.getProductPictures().size();
        bubble.hide();
        bubble.deleteIcons();
        EXPECT_EQ(bubble.isVisible(), row.locked);
        EXPECT_EQ(bubble.getProductPictures().size(), row.locked ? pictures : 0u);
        // Works on a locked bubble as well as on one already hidden, so the next row starts from a
        // hidden, unlocked bubble.
        bubble.hideWrongOrderBubble();
        EXPECT_FALSE(bubble.isVisible());
    }
}

// Shows the same drink with two ingredient lists. One matches a recipe and is named by it; the
// other matches none, so its ingredients are drawn in a row beside it.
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
    // Asked from the game, not written out, so the test follows the game's strings. The drink
    // below is made at level 0, yet must carry this level 1 name: the ingredients decide the name,
    // not the product's own level.
    const WString vanilla = getGame()->getUnitLocName(u"CoffeeLatte", 1);
    const Vector2 handed_at = bubble->getPosition() + bubble->getProductPos(1);

    cOrder::sOrderItem wanted;
    wanted.product = productOf(u"Tea", 0);
    bubble->showPartiallyAcceptedOrderItem(
        productOf(u"CoffeeLatte", 0, {u"Milk", u"VanillaSyrup"}), wanted, 0.0f);
    // Text 0 belongs to the wanted product and text 1 to the handed one; the next line indexes the
    // second, so the count is asserted first.
    ASSERT_EQ(bubble->getProductTexts().size(), 2u);
    EXPECT_EQ(bubble->getProductTexts()[1]->getText(), vanilla) << "the recipe of level 1";
    EXPECT_EQ(bubble->getProductPictures().size(), 2u) << "no ingredient row";
    bubble->deleteIcons();

    // Milk and syrup are swapped and cream is added, so the list no longer matches the recipe
    // found above.
    bubble->showPartiallyAcceptedOrderItem(
        productOf(u"CoffeeLatte", 0, {u"VanillaSyrup", u"Milk", u"Cream"}), wanted, 0.0f);
    EXPECT_EQ(bubble->getProductTexts().size(), 1u) << "no caption, only the wanted name";
    const std::vector<cPicture*>& pictures = bubble->getProductPictures();
    ASSERT_EQ(pictures.size(), 5u) << "wanted, handed, three ingredients";
    EXPECT_EQ(center(*pictures[1]), handed_at);
    for (std::size_t i = 2; i < pictures.size(); ++i)
    {
        // The ingredients continue from the handed product in steps of the layout's
        // next_product_off: pictures 2, 3 and 4 lie 42, 84 and 126 to its right.
        EXPECT_EQ(center(*pictures[i]), handed_at + Vector2(42.0f * Float(i - 1), 0.0f)) << i;
        EXPECT_EQ(pictures[i]->getSize(), Vector2(38.0f, 38.0f)) << i;
    }
}

// ---- the aggregator ----

TEST_F(Bubbles, ASeatedClientsSpeechBubbleIsLeftAlignedNearTheRightEdge)
{
    // entry is an index into getOrderBubbles(). A one-product order uses entry 0, and its
    // left-aligned counterpart is entry 3, half of the six speech bubbles further on.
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
        // Traced for the first row: x is 700 - 40 - 90 = 570 and y is 300 - 120 + 3 * 20 = 240.
        // The second row has no left-aligned shift, so x is 600 - 40 = 560 with the same y.
        EXPECT_EQ(bubbles.getOrderBubbles()[row.entry]->getPosition(), row.position);
        EXPECT_TRUE(bubbles.isOrderShown());
        EXPECT_EQ(bubbles.getDisplay(), 2);
        bubbles.hide(true, false, true);
    }
}

// Follows one client through the whole chain. The end of the greeting starts the order bubble, and
// the end of the order bubble hands the display back to the mood, with nothing but frames driving
// the changes.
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

    // The last argument asks for the greeting. With false, as in the seat test above, the order
    // bubble comes up at once.
    bubbles.showOrder(client, false, 300, true);
    // The greeting's animation shows the client: its frame steps stay ours.
    client->cView::disable();
    // The display values seen in these tests are 0 for nothing shown, 1 for the greeting, 2 for
    // the order bubble and 4 for the state icon.
    EXPECT_EQ(bubbles.getDisplay(), 1);
    EXPECT_EQ(bubbles.getDisplayKind(), cBubble::BT_Hello);
    // The student speaks in the second woman's voice.
    EXPECT_EQ(m_sounds->played, std::vector<std::string>{"sounds/client_say_hello_woman2.ogg"});
    cBubble* icon = bubbles.getIconBubble();
    cShowOrder* speech = bubbles.getOrderBubbles()[1];
    // The extra frame carries the timer past its end. Both bubbles are passed because the speech
    // bubble comes up during this run, when the greeting's call back shows the order.
    frames(Int(cBubble::getTimeoutHello() * 100.0f) + 1, {icon, speech});
    EXPECT_EQ(bubbles.getDisplay(), 2) << "the order after the greeting";
    EXPECT_EQ(bubbles.getCurrentOrderBubble(), 1u) << "two products";
    EXPECT_TRUE(speech->isVisible());

    // An icon asked for meanwhile only records what was asked.
    bubbles.showIcon(client, cBubble::BT_WTF);
    EXPECT_EQ(bubbles.getDisplayKind(), cBubble::BT_WTF);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_TRUE(speech->isVisible());

    // The icon asked for above is not shown afterwards: when the speech bubble ends, the recorded
    // kind is replaced by the mood's return.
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
    // The order matters: the mood drops to 0, the aggregator passes it on, and the babble's own
    // update then reaches the exhausted state that the assertion requires.
    client->getMood().setMood(0);
    bubbles.updateMood(false);
    bubbles.getMoodBabble()->update();
    ASSERT_TRUE(bubbles.getMoodBabble()->isExhausted());
    cBubble* icon = bubbles.getIconBubble();
    // Two rounds are needed because a single one would also pass if the icon came up just once.
    // updateMood() is what brings it back after the time-out has hidden it.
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
    // Seated at x 700, where a client's own bubble would switch to the left-aligned entry and be
    // moved. The staff's bubble must do neither.
    const cClientUnitPtr client = guest();
    client->setPosition(Vector2(700.0f, 300.0f));
    client->setHotSpotCondition(HSC_Table);
    client->setClientOrder(orderOf({u"Tea"}));
    const Vector2 before = staff.getOrderBubbles()[staff.getBubblesCount()]->getPosition();
    staff.showOrder(client, false, 700, false);
    // The answers directly follow the speech bubbles in the list, so the speech bubble count is
    // also the index of the first answer.
    EXPECT_EQ(staff.getCurrentOrderBubble(), staff.getBubblesCount()) << "the answers' first";
    EXPECT_EQ(staff.getOrderBubbles()[staff.getBubblesCount()]->getPosition(), before);
    // Calling this with no state icon must be harmless: the kind stays that of the order just
    // shown.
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
    // Each row sets either a picture or a text, which selects 2.5 s or 1.7 s. No frames run
    // between the rows, so the second also replaces a state icon that is still shown.
    const sRow rows[] = {{"UI/Bubbles/star.png", u"", 2.5f, cBubble::BT_StateIcon},
                         {"", u"Broken", 1.7f, cBubble::BT_StateIcon}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.time);
        bubbles.updateStateIcon(row.icon, WString(row.tip), Vector2(10.0f, 20.0f));
        EXPECT_EQ(bubbles.getStateIcon()->getShowTime(), row.time);
        EXPECT_EQ(bubbles.getDisplayKind(), row.kind);
        EXPECT_TRUE(bubbles.isStateIconShown());
        EXPECT_EQ(bubbles.getDisplay(), 4);
    }
}

// A refused product is the client's no longer once its bubble has gone.
TEST_F(Bubbles, ARefusedProductGoesWhenItsBubbleHides)
{
    // Tracks the refused product with a weak pointer while the strong references are given up one
    // by one, until the aggregator's is the last.
    const cClientUnitPtr client = guest();
    client->setClientOrder(orderOf({u"Tea"}));
    cBubbleAggregator& bubbles = *client->getBubbleAggregator();
    cOrder::sOrderItem wanted;
    wanted.product = productOf(u"Tea", 0);
    cProductUnitPtr refused = productOf(u"Cake", 0);
    // productOf() also keeps what it makes in m_products. This drops that reference and must come
    // before any other product is made, because it removes the last entry.
    m_products.pop_back();
    bubbles.showPartiallyAcceptedOrderItem(refused, client, wanted, 0.0f);
    cShowOrder* wrong = bubbles.getOrderBubbles()[bubbles.getWrongOrderIndex()];
    ASSERT_TRUE(wrong->isVisible());
    const boost::weak_ptr<cProductUnit> watched = refused;
    // From here the product lives only through the bubbles, so its expiry after the time-out
    // proves that they let go of it.
    refused.reset();
    EXPECT_FALSE(watched.expired()) << "shown";
    frames(Int(wrong->getBubbleTimeout() * 100.0f) + 1, {wrong});
    EXPECT_FALSE(wrong->isVisible());
    EXPECT_FALSE(bubbles.getPartlyAcceptedProduct());
    EXPECT_TRUE(watched.expired()) << "nothing holds it";
}

// The layout read from a UTF-16 copy with a byte-order mark (made by iconv)
// builds the same bubbles as the hand-written UTF-8 file.
class BubblesFromUtf16 : public Bubbles
{
protected:
    // The base runs first, so that this write to UI/Bubble.xml is the later one and the converted
    // copy is the layout in place.
    void beforeStart() override
    {
        Bubbles::beforeStart();
        world.writeData("UI/Bubble.xml", UnitBaseTest::readFileBytes(TestSupport::fixtures() +
                                                                     "/clients/bubble_utf16.xml"));
    }
};

TEST_F(BubblesFromUtf16, TheLayoutBuildsTheSameBubbles)
{
    const cClientUnitPtr client = guest();
    const cBubbleAggregator& bubbles = *client->getBubbleAggregator();
    // The counts fit together: 6 speech bubbles and 3 answer or thought bubbles put the first
    // wrong-order bubble at index 9, and the 2 of those bring the list to 11.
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
    // The shared strings keep the identifiers from the layout. The readable text, such as "Not
    // this!", appears on the bubble's own text control.
    EXPECT_EQ(cShowOrder::getString1(), WString(u"IDS_BUBBLE_NOT_THIS"));
    EXPECT_EQ(cShowOrder::getString2(), WString(u"IDS_BUBBLE_ALMOST"));
}

// ---- the layout ----

std::string layoutWith(UInt _icons, UInt _bubbles, UInt _think, UInt _answers, UInt _wrong,
                       Bool _with_icons = true)
{
    // Writes bare tags without attributes. That is enough here because the complete layout built
    // from them is accepted, so the check depends on which parts exist and how many children they
    // have.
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

// Needs no level or client, since checkLayout() is called on the class with just the parsed text.
TEST(BubbleLayout, EachMissingPartIsNamedWithTheFile)
{
    struct sRow
    {
        const char* what;
        std::string xml;
        Bool staff;
        const char* node;  // none: accepted
    };
    // Every refused row breaks a single part, so the node named in the error is unambiguous. The
    // limits show in neighbouring rows: 21 icons pass and 20 fail; 6 and 8 speech bubbles pass,
    // while 4 and 7 fail. The staff flag is set where the answers are at fault.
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
            // Reached when nothing was thrown, which would otherwise let a faulty layout pass the
            // row unnoticed.
            ADD_FAILURE() << "accepted";
        }
        catch (const String& _error)
        {
            EXPECT_NE(_error.find("UI/Bubble.xml"), String::npos) << _error;
            // The quotes are part of the search: without them "Bubbles" would also be found inside
            // "BubblesOrder_ClientThink", and an error naming the wrong node would pass.
            EXPECT_NE(_error.find(std::string("\"") + row.node + "\""), String::npos) << _error;
        }
    }
}

}  // namespace
