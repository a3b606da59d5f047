// The mood indicator over a waiting client as the game's UI/Bubble.xml lays
// it out: its face and bar by the mood, its place by the way the client
// faces, the staff at work, the star, and that it lets its client go; and the
// order-item tooltip's name, order and recipe looks.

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
#include "tutorial/order_item_tip.h"
#include "tutorial/tooltip_manager.h"
#include "ui/progress_float.h"
#include "ui/scavenger.h"
#include "ui/text_line.h"
#include "ui/view_registry.h"
#include "units/product_unit.h"
#include "units/unit_type.h"
#include "units/units_config.h"
#include "units/view_state.h"

using namespace Engine;

namespace
{

using ClientTest::Bubbles;

// ---- the mood indicator ----

// The client's mood brought to _value from the top of its range.
void moodAt(cMood& _mood, Float _value)
{
    // A match adds 1 and the range ends just below 12, so twelve of them bring a mood from
    // anywhere above 0 to the top. An exhausted mood ignores quanta, so no call can follow one
    // that brought the mood to 0.
    for (Int i = 0; i < 12; ++i)
        _mood.applyQuantum(AQ_ProductMatched);
    const Float per_pleasure = _mood.getTimePerPleasure();
    // At one second per unit the time given to process is the distance to fall: from 11.9 down to
    // 9.9 takes 2 seconds. The client's own time is put back afterwards. This needs a running mood
    // outside a group, and a level speed factor of 1.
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
    // A stopped mood keeps its value, so without this the falls in moodAt would do nothing.
    mood.start();
    struct sRow
    {
        Float value;
        UInt frame;
        Float bar;
    };
    // A level is about 2.4 wide. The frame is 4 minus the level, and the bar is ten times the part
    // of the level that is filled. So 9.9 / 2.4 = 4.125 gives level 4, frame 0 and bar 1.25, while
    // 1.0 / 2.4 = 0.417 gives level 0, frame 4 and bar 4.17.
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
    // The fall here equals the whole value, so the mood lands on exactly 0, the one value that
    // counts as exhausted.
    moodAt(mood, 0.0f);
    babble.update();
    EXPECT_TRUE(babble.isExhausted());
    // Frames 0 to 4 belong to the five levels; 5 is the face of a mood that has run out, and it
    // comes without a bar.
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
    // The offset is added to the client's position: at yaw 0 the indicator stands at (186, 188),
    // at yaw 0.1 eight pixels lower at (186, 196).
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
    // The staff rows below index this list up to 3, so a shorter one has to end the test here.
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
    const cStaffUnitPtr waitress =
        boost::dynamic_pointer_cast<cStaffUnit>(place(u"WaiterWoman", u"WaiterWoman"));
    const cStaffUnitPtr courier = boost::dynamic_pointer_cast<cStaffUnit>(place(u"Courier", u"courier"));
    ASSERT_TRUE(waitress && courier);
    // One past the last avatar index, so it can't be mistaken for a picture: a row with it expects
    // the icon hidden and skips the picture check.
    constexpr std::size_t kNone = 4;
    const sStaff staff[] = {{"the barista woman", m_barista, 1},
                            {"the waiter man", m_waiter, 2},
                            {"the waitress", waitress, 3},
                            {"the courier", courier, kNone}};
    for (const sStaff& row : staff)
    {
        SCOPED_TRACE(row.who);
        // The icon follows whoever holds the client's processing, and it is read only on
        // updatePersonellIcon, so the update comes after each change of staff.
        client->acceptProcessing(row.staff);
        babble.updatePersonellIcon();
        EXPECT_EQ(babble.getPersonellIcon()->isVisible(), row.avatar != kNone);
        if (row.avatar != kNone)
        {
            EXPECT_EQ(babble.getPersonellIcon()->getPicture(), avatars[row.avatar]);
        }
        // Gives the client back before the next row's staff takes it, so that each row is judged
        // by its own worker alone.
        client->returnProcessing(false);
    }
    remove(u"WaiterWoman");
    remove(u"Courier");
}

TEST_F(Bubbles, OnlyAStarVisitorsIndicatorCarriesTheStar)
{
    // The two ranks lie on either side of the limit: 2 has no star icon at all, 3 has one.
    for (const UInt rank : {2u, 3u})
    {
        SCOPED_TRACE(rank);
        // The rank belongs to the type and not to one client, so it is set before the guest and
        // its indicator are made, and set back to 0 after the loop.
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
    // Without an indicator there would be no ownership ring to break, and the check at the level's
    // end would prove nothing. The local client pointer goes when this body ends, before the
    // fixture's teardown.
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
        // Parts of the picture names, in the order the pictures stand from left to right.
        std::vector<const char*> ingredients;
        Int caption_level;  // the level whose name the caption shows
        Int count;          // the larger of the recipe's and the added
    };
    // The pictures come from the recipe of the product's own level, and from the added ingredients
    // only when that recipe is empty, as for tea. The backdrop goes by the larger count: 2 takes
    // back2, 3 takes back3 and 4 takes back1. Added ingredients that match another level's recipe
    // in the same order change the caption to that level but not the pictures, so a latte of level
    // 0 with milk and syrup is named as level 1 and still shows milk alone.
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
        {"two in the recipe, three held", u"CoffeeLatte", 1, {u"Milk", u"Ice", u"Cream"}, false,
         "ui/tooltip/full_recipe_back3.png", {"milk", "vanillasyrup"}, 1, 3},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The manager hides the tip between two fillings, which takes the
        // pictures of the last one away.
        manager.getOrderItemTip()->setHiding();
        // The pointer productOf returns is a temporary that ends with this statement, so the
        // checks below rest on what the tip took over during the call, not on the product.
        manager.showDrinkIngredsTooltip(productOf(row.type, row.level, row.added).get(), at,
                                        row.order_tip);
        // Hiding only discards the old pictures; they are destroyed here, so that the tip is
        // looked at without leftovers from the row before.
        cScavenger::freeAll();
        cOrderItemTip* tip = manager.getOrderItemTip();
        ASSERT_TRUE(tip);
        EXPECT_TRUE(tip->isVisible());
        EXPECT_EQ(tip->getPictureName(), row.back);
        EXPECT_EQ(tip->getCaption()->getText(), getGame()->getUnitLocName(row.type, row.caption_level));
        const std::vector<cPicture*>& pictures = tip->getIngredientPictures();
        // The loop below indexes the row's ingredients by picture, so the two counts must agree
        // before it runs.
        ASSERT_EQ(pictures.size(), row.ingredients.size());
        for (std::size_t i = 0; i < pictures.size(); ++i)
        {
            EXPECT_NE(pictures[i]->getPictureName().find(row.ingredients[i]), String::npos)
                << pictures[i]->getPictureName();
            EXPECT_EQ(pictures[i]->getSize(), Vector2(30.0f, 30.0f));
        }
        if (!row.ingredients.empty())
        {
            // From the tip's centre: product_1_pos (-18, 12), and ingr_off's
            // -18 for each one past the first.
            const Float shift = -18.0f * Float(row.count - 1);
            // With a count of 2 the shift is -18 and the icon stands at (-36, 12) from the centre;
            // with 4 it is -54 and the icon stands at (-72, 12). The count includes added
            // ingredients that have no picture, so two pictures with three held still shift by
            // -36.
            EXPECT_EQ(tip->getIcon()->getPosition() - tip->getPosition(),
                      Vector2(-18.0f + shift, 12.0f));
            EXPECT_EQ(pictures[0]->getPosition(), tip->getIcon()->getPosition() + Vector2(36.0f, 0.0f));
        }
        // The icon is hidden only in the look that shows the name alone.
        EXPECT_EQ(tip->getIcon()->isVisible(), row.order_tip || !row.ingredients.empty());
    }
    // Hidden, the tooltip lets its ingredient pictures go.
    ASSERT_FALSE(manager.getOrderItemTip()->getIngredientPictures().empty());
    manager.getOrderItemTip()->setHiding();
    cScavenger::freeAll();
    EXPECT_TRUE(manager.getOrderItemTip()->getIngredientPictures().empty());
    EXPECT_EQ(manager.getOrderItemTip()->getChildren().size(), 2u) << "the caption and the icon";
}

// Every product's name at every level, in each look the tooltip has (its
// name alone on the small backdrop, the order paper's look, the recipe's),
// laid out with the build's font: the caption lies inside the backdrop, and
// the product's icon beside it or below it, never on it.
TEST_F(Bubbles, TheOrderItemTipsCaptionFitsItsBackdropInEveryLook)
{
    cTooltipManager& manager = *getTooltipManager();
    struct sBox
    {
        Float left, top, right, bottom;
    };
    // A control's position is its centre, so the box reaches half the size to each side.
    const auto backdrop = [](const cControl& _view)
    {
        const Vector2 at = _view.getPosition();
        const Vector2 half = _view.getSize() * 0.5f;
        return sBox{at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y};
    };
    // The line's own height as its box; its width as the font lays it out.
    const auto caption = [](cTextLine& _line)
    {
        const Float width = _line.getWidth();
        const Vector2 at = _line.getPosition();
        const Float left = _line.getAlign() == 0   ? at.x - width / 2.0f
                           : _line.getAlign() == 2 ? at.x - width
                                                   : at.x;
        const Float half = _line.getSize().y / 2.0f;
        return sBox{left, at.y - half, left + width, at.y + half};
    };
    const auto overlap = [](const sBox& _a, const sBox& _b)
    {
        // The comparisons are strict, so boxes that only share an edge do not count as
        // overlapping.
        return _a.left < _b.right && _b.left < _a.right && _a.top < _b.bottom && _b.top < _a.bottom;
    };
    const char16_t* const types[] = {u"CoffeeEspresso", u"CoffeeAmericano", u"CoffeeLatte",
                                     u"CoffeeCapuccino", u"Tea", u"Chocolate", u"Cake",
                                     u"Icecream"};
    const Vector2 at(300.0f, 300.0f);
    for (const char16_t* type : types)
    {
        const cUnitTypePtr unit_type = getUnitsConfig()->getUnitType(getUnitsConfig()->getUnitTypeId(type));
        ASSERT_TRUE(unit_type) << toUTF8(WString(type));
        // The number of levels is taken from the type itself, so a level added to the
        // configuration is measured without a change here.
        for (Int level = 0; level < unit_type->getUpgradesCount(); ++level)
            for (const Bool order_tip : {false, true})
            {
                const WString name = getGame()->getUnitLocName(type, level);
                SCOPED_TRACE(toUTF8(name) + (order_tip ? ", the order's look" : ""));
                manager.getOrderItemTip()->setHiding();
                manager.showDrinkIngredsTooltip(productOf(type, level).get(), at, order_tip);
                cScavenger::freeAll();
                cOrderItemTip* tip = manager.getOrderItemTip();
                const sBox back = backdrop(*tip);
                const sBox text = caption(*tip->getCaption());
                // A line of no width would pass the margin checks below without having been laid
                // out at all.
                EXPECT_GT(text.right - text.left, 0.0f) << "the font lays it out";
                // Four pixels have to stay free at the left and right; above and below, the text
                // may reach the backdrop's edge.
                EXPECT_GE(text.left, back.left + 4.0f) << text.left << " in " << back.left;
                EXPECT_LE(text.right, back.right - 4.0f) << text.right << " in " << back.right;
                EXPECT_GE(text.top, back.top) << text.top << " in " << back.top;
                EXPECT_LE(text.bottom, back.bottom) << text.bottom << " in " << back.bottom;
                if (tip->getIcon()->isVisible())
                {
                    EXPECT_FALSE(overlap(backdrop(*tip->getIcon()), text));
                }
                for (const cPicture* picture : tip->getIngredientPictures())
                    EXPECT_FALSE(overlap(backdrop(*picture), text));
            }
    }
    manager.getOrderItemTip()->setHiding();
    cScavenger::freeAll();
}

// A level past the type's records reads as an empty recipe (it was once
// read out of the records' bounds): the name alone, as the level lookup
// gives it.
TEST_F(Bubbles, AProductLevelPastItsTypesRecordsShowsTheNameAlone)
{
    cTooltipManager& manager = *getTooltipManager();
    cOrderItemTip* tip = manager.getOrderItemTip();
    manager.showDrinkIngredsTooltip(productOf(u"Tea", 7).get(), Vector2(300.0f, 300.0f), false);
    EXPECT_EQ(tip->getPictureName(), "ui/tooltip/txt_only_back.png");
    EXPECT_TRUE(tip->getIngredientPictures().empty());
    // Both sides use the same lookup with level 7, so this holds the caption to that lookup's
    // answer, whatever its text is.
    EXPECT_EQ(tip->getCaption()->getText(), getGame()->getUnitLocName(u"Tea", 7));
}

TEST_F(Bubbles, TheOrderItemTipWaitsHalfItsDelayAndFadesInTwiceAsFast)
{
    cTooltipManager& manager = *getTooltipManager();
    cOrderItemTip* tip = manager.getOrderItemTip();
    ASSERT_EQ(tip->getShowDelay(), 0.4f) << "UI/TipProductIngreds.xml";
    step();
    manager.showDrinkIngredsTooltip(productOf(u"CoffeeLatte", 1).get(), Vector2(300.0f, 300.0f),
                                    false);
    Int waited = 0;
    // The limit of 100 frames turns a tip that never shows into a failed expectation instead of an
    // endless loop.
    while (tip->getAlpha() == 0.0f && waited < 100)
    {
        frame({});
        ++waited;
    }
    // A frame counts as 0.01 s, so 20 frames are expected and 18 to 22 are accepted.
    EXPECT_NEAR(waited * 0.01f, 0.2f, 0.025f) << "half the delay";
    Int fading = 0;
    while (tip->getAlpha() < 1.0f && fading < 100)
    {
        frame({});
        ++fading;
    }
    // From 0 to 1 at 6.6 a second takes 0.152 s, about 15 frames; 13 to 17 are accepted.
    EXPECT_NEAR(fading * 0.01f, 0.15f, 0.025f) << "6.6 a second";
    // The caption and pictures must end fully opaque together with the tip. Children that are not
    // controls are passed over.
    for (cView* child : tip->getChildren())
    {
        if (auto* control = dynamic_cast<cControl*>(child))
        {
            EXPECT_EQ(control->getAlpha(), 1.0f);
        }
    }
}

TEST_F(Bubbles, OrderFillingsOneAfterAnotherKeepTheTipsDepthAndMakeNoViews)
{
    cTooltipManager& manager = *getTooltipManager();
    cOrderItemTip* tip = manager.getOrderItemTip();
    const cProductUnitPtr cake = productOf(u"Cake", 0);
    // One filling before the count, so that views made on first use belong to the baseline.
    manager.showDrinkIngredsTooltip(cake.get(), Vector2(300.0f, 300.0f), true);
    tip->setHiding();
    cScavenger::freeAll();
    const std::size_t views = UI::allViews().size();
    // Nothing is freed inside the loop: the scavenger runs once after it, and the number of views
    // must then be back at the baseline.
    for (Int i = 0; i < 1000; ++i)
    {
        manager.showDrinkIngredsTooltip(cake.get(), Vector2(300.0f, 300.0f), true);
        tip->setHiding();
    }
    cScavenger::freeAll();
    // The depth has to be set anew and not added to: a step of 0.1 kept from each filling would
    // have grown to 100 by now.
    EXPECT_FLOAT_EQ(tip->getDeep(), cTooltipManager::kTipsDeep + 0.1f);
    EXPECT_EQ(UI::allViews().size(), views);
    // A recipe's pictures go with the hiding, once.
    manager.showDrinkIngredsTooltip(productOf(u"CoffeeLatte", 1).get(), Vector2(300.0f, 300.0f),
                                    false);
    cScavenger::freeAll();
    const std::size_t shown = UI::allViews().size();
    ASSERT_EQ(tip->getIngredientPictures().size(), 2u);
    tip->setHiding();
    cScavenger::freeAll();
    EXPECT_EQ(UI::allViews().size(), shown - 2);
    tip->setHiding();
    cScavenger::freeAll();
    EXPECT_EQ(UI::allViews().size(), shown - 2) << "a second hiding discards nothing";
}

}  // namespace
