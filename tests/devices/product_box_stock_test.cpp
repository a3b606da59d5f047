// The product box's stock over the game's unit data and two box types of the
// test's own (box_world.h): the levels it offers and their sections, the fill
// rule, the loading with the cart frame by frame, the refill job, the saved
// amounts and an upgrade.

#include <string>

#include "base/engine_string.h"
#include "box_world.h"
#include "support/memory_file.h"
#include "units/unit_progress.h"

using namespace UnitBaseTest;
using TestSupport::cMemoryFile;

namespace
{

// The fixture adds only a short name for the stock: a vector with one entry per product level,
// where the index is the level. Its entries are unsigned, so a rule that would go below zero has
// to be stopped before it reaches them.
class ProductBoxStock : public BoxWorld
{
protected:
    using Amounts = std::vector<UInt>;
};

TEST_F(ProductBoxStock, AShowcaseOffersTheLevelsWithAMaximumAndStartsTheDayFull)
{
    auto showcase = box(u"Showcase1", u"Showcase");
    // A maximum of 0 means the level is not offered. Here levels 0 and 2 can be stocked, and level
    // 1 keeps its entry so that the indexes still match the levels.
    EXPECT_EQ(showcase->getMaxProductAmounts(), (Amounts{5, 0, 3}));
    // The amounts have their full length from the start, but they stay at zero until onStartLevel
    // copies the day's opening stock in.
    EXPECT_EQ(showcase->getProductAmounts(), (Amounts{0, 0, 0}));
    showcase->onStartLevel();
    EXPECT_EQ(showcase->getProductAmounts(), (Amounts{5, 0, 3}));
    EXPECT_TRUE(showcase->isBoxFull());

    // A level counts as offered when its maximum is above zero. Indexes outside the three entries,
    // 7 and -1, are answered with false, and getProductAmount answers 0 for such a level.
    EXPECT_TRUE(showcase->hasProductType(0));
    EXPECT_FALSE(showcase->hasProductType(1));
    EXPECT_TRUE(showcase->hasProductType(2));
    EXPECT_FALSE(showcase->hasProductType(7));
    EXPECT_FALSE(showcase->hasProductType(-1));
    EXPECT_EQ(showcase->getProductAmount(7), 0u);
    EXPECT_EQ(showcase->getMaxProductUpgrade(), 2);

    // The offered levels number the sections in order; level 1 takes none.
    ASSERT_TRUE(section(showcase, "section0"));
    ASSERT_TRUE(section(showcase, "section1"));
    EXPECT_EQ(section(showcase, "section0")->getContextId(), 0);
    EXPECT_EQ(section(showcase, "section1")->getContextId(), 2);
    // A section's frame is its amount while the day runs.
    showcase->postTakeProduct(2);
    EXPECT_EQ(section(showcase, "section1")->getAnimFrame(), 2u);
    EXPECT_EQ(section(showcase, "section0")->getAnimFrame(), 5u);
}

TEST_F(ProductBoxStock, OutsideARunningDayEverySectionLooksFull)
{
    // The day is stopped before the box is made, because the frames checked below are the ones the
    // box chose while it was being set up; no state change follows in between.
    game().setLevelRunning(false);
    auto showcase = box(u"Showcase1", u"Showcase");
    EXPECT_EQ(showcase->getProductAmounts(), (Amounts{0, 0, 0}));
    for (const char* id : {"section0", "section1"})
    {
        cViewStateButton* shelf = section(showcase, id);
        ASSERT_TRUE(shelf) << id;
        // The last frame is the full look, whatever the number of frames in the picture. It is
        // shown although the amounts are still zero.
        EXPECT_EQ(shelf->getAnimFrame(), shelf->getFramesCount() - 1) << id;
    }
    game().setLevelRunning(true);
    // The state is set again once the day runs, so that the sections choose their frames anew.
    // With nothing in stock that is frame 0.
    showcase->setState(US_IDLE);
    EXPECT_EQ(section(showcase, "section0")->getAnimFrame(), 0u);
}

TEST_F(ProductBoxStock, FillingRaisesAmountsToTheTruncatedShareAndNeverLowersOne)
{
    auto showcase = box(u"Showcase1", u"Showcase");
    struct sRow
    {
        Float fullness;
        Bool changed;
        Amounts after;
    };
    // The rows run in order on one showcase, so each starts from the amounts of the row before. A
    // share of 0.5 gives 2.5 and 1.5, cut to 2 and 1; 0.99 gives 4.95 and 2.97, cut to 4 and 2. At
    // 0.1 the targets are 0 and 0, below the stock, so nothing changes and the call returns false.
    // A negative share must leave the unsigned amounts alone in the same way.
    const sRow rows[] = {
        {0.5f, true, {2, 0, 1}}, {0.99f, true, {4, 0, 2}},  {0.1f, false, {4, 0, 2}},
        {1.0f, true, {5, 0, 3}}, {-1.0f, false, {5, 0, 3}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.fullness);
        EXPECT_EQ(showcase->fillDeficientProduct(row.fullness), row.changed);
        EXPECT_EQ(showcase->getProductAmounts(), row.after);
    }
}

TEST_F(ProductBoxStock, AFourSecondLoadFillsEverySecondAFrameLateAndEndsFull)
{
    auto counter = box(u"Counter1", u"Counter");
    ASSERT_EQ(counter->getMaxProductAmounts(), (Amounts{4, 2}));
    // onStartLevel was not called, so the counter is empty and the whole fill comes from the
    // loading.
    counter->loadProducts(4.0f);
    ASSERT_TRUE(counter->getProgressBar());
    EXPECT_TRUE(counter->getProgressBar()->isInverse());
    EXPECT_FLOAT_EQ(counter->getProgressBar()->getMaxValue(), 4.0f);
    EXPECT_FLOAT_EQ(counter->getProgressBar()->getCurrentValue(), 0.0f) << "the bar starts empty";

    // The frame (of 0.01 s) on which level 0 first showed each amount.
    std::vector<Int> reached(5, -1);
    Int frames = 0;
    // The limit of 1000 frames, 10 s of game time, ends the loop when a loading never finishes, so
    // that the checks after it fail instead of the test hanging.
    while (counter->isLoading() && frames < 1000)
    {
        frame(counter);
        ++frames;
        const UInt amount = counter->getProductAmount(0);
        // Only the first frame with an amount is kept; later frames with the same amount must not
        // overwrite it.
        if (reached[amount] < 0)
            reached[amount] = frames;
        // The maximum of level 1 is 2, half that of level 0, so at any share its cut amount is
        // half of level 0's, rounded down. At a share of 0.75, level 0 has 3 and level 1 has 1.5,
        // cut to 1.
        EXPECT_EQ(counter->getProductAmount(1), std::min<UInt>(amount / 2, 2u)) << frames;
    }
    // Fullness is the time left as it stood a frame earlier: each whole
    // second shows one frame after it has passed (give or take the rounding
    // of 0.01 s steps).
    for (Int amount = 1; amount <= 3; ++amount)
    {
        SCOPED_TRACE(amount);
        // For amount 1 the allowed frames are 101 to 103, for amount 3 they are 301 to 303.
        EXPECT_GE(reached[std::size_t(amount)], amount * 100 + 1);
        EXPECT_LE(reached[std::size_t(amount)], amount * 100 + 3);
    }
    // 400 steps of 0.01 s make the 4 s; two more frames are allowed for the rounding of the summed
    // steps.
    EXPECT_GE(frames, 400);
    EXPECT_LE(frames, 402);
    // Cutting keeps level 0 at 3 for every share below 1, so the fourth unit can only come from
    // the step that ends the loading.
    EXPECT_EQ(reached[4], frames) << "full only when the loading ends";
    EXPECT_EQ(counter->getProductAmounts(), (Amounts{4, 2}));
    EXPECT_FALSE(counter->getProgressBar());
    EXPECT_EQ(counter->getState(), US_IDLE);
}

TEST_F(ProductBoxStock, ALoadOfNoTimeEndsFullInItsFirstFrame)
{
    auto counter = box(u"Counter1", u"Counter");
    counter->loadProducts(0.0f);
    // Even a loading of zero seconds is begun by loadProducts and ended by a frame, so a caller
    // sees isLoading() true until the next update.
    ASSERT_TRUE(counter->isLoading());
    frame(counter);
    EXPECT_FALSE(counter->isLoading());
    EXPECT_FALSE(counter->getProgressBar());
    EXPECT_EQ(counter->getProductAmounts(), (Amounts{4, 2}));
}

TEST_F(ProductBoxStock, AFullBoxIsNotLoaded)
{
    auto counter = box(u"Counter1", u"Counter");
    counter->onStartLevel();
    // The cart shows whether the call went ahead: a refused loading must leave it in the player's
    // hands.
    holdCart();
    counter->loadProducts(4.0f);
    EXPECT_FALSE(counter->isLoading());
    EXPECT_FALSE(counter->getProgressBar());
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_CART);
}

TEST_F(ProductBoxStock, ALoadingStandsStillWhileTheTutorialHoldsTheUnitsAndCancelKeepsItsFill)
{
    auto counter = box(u"Counter1", u"Counter");
    counter->loadProducts(2.0f);
    // 120 frames are 1.2 s of the 2 s, a share of 0.6. Level 0 gets 2.4, cut to 2, and level 1
    // gets 1.2, cut to 1.
    for (int i = 0; i < 120; ++i)
        frame(counter);
    const Float left = counter->getLoadTimer();
    const Amounts filled = counter->getProductAmounts();
    EXPECT_EQ(filled, (Amounts{2, 1}));

    // isGamePausedByTip() hands out a reference, so this assignment sets the manager's own flag.
    // The counter itself is made the tutorial's target, which shows that the target's loading
    // stands still too.
    getTutorialManager()->isGamePausedByTip() = true;
    cGameUnit::setTutorTarget(counter);
    for (int i = 0; i < 50; ++i)
        frame(counter);
    EXPECT_FLOAT_EQ(counter->getLoadTimer(), left);
    // The target is set on the class and the flag on the shared manager, not on this counter, so
    // both are put back before the test goes on.
    cGameUnit::setTutorTarget(cGameUnitPtr());
    getTutorialManager()->isGamePausedByTip() = false;

    counter->cancel();
    EXPECT_FALSE(counter->isLoading());
    EXPECT_FALSE(counter->getProgressBar());
    EXPECT_EQ(counter->getProductAmounts(), filled);
    // One more frame after the cancel shows that the loading does not go on filling.
    frame(counter);
    EXPECT_EQ(counter->getProductAmounts(), filled);
}

TEST_F(ProductBoxStock, EmptyingAnOfferedLevelAsksForARefillOnce)
{
    auto showcase = box(u"Showcase1", u"Showcase");
    showcase->onStartLevel();
    // Four of the five units are taken. The one left is enough to keep the box from asking for a
    // refill.
    for (int i = 0; i < 4; ++i)
        showcase->postTakeProduct(0);
    EXPECT_FALSE(showcase->hasHotSpot());
    showcase->postTakeProduct(0);
    ASSERT_TRUE(showcase->hasHotSpot());
    EXPECT_EQ(showcase->getHotSpotType(), HST_ProductBox);
    // The free jobs are a set shared by the product boxes and keyed by the plain pointer, hence
    // get().
    EXPECT_EQ(cProductBoxUnit::getFreeHotSpots().count(showcase.get()), 1u);

    // A second request would start the job afresh (its priority back to 0).
    showcase->setPriority(7.0f);
    showcase->postTakeProduct(2);
    EXPECT_EQ(showcase->getProductAmounts(), (Amounts{0, 0, 2}));
    EXPECT_TRUE(showcase->hasHotSpot());
    EXPECT_FLOAT_EQ(showcase->getPriority(), 7.0f);

    // The stock back, the job nobody took goes.
    showcase->addProduct(0);
    EXPECT_FALSE(showcase->hasHotSpot());
    EXPECT_TRUE(cProductBoxUnit::getFreeHotSpots().empty());
}

TEST_F(ProductBoxStock, AJobAStaffMemberTookStaysWhenTheStockIsBack)
{
    auto counter = box(u"Counter1", u"Counter");
    counter->onStartLevel();
    // Level 1 holds two units, so two calls empty it and raise the job, although level 0 is still
    // full.
    counter->postTakeProduct(1);
    counter->postTakeProduct(1);
    ASSERT_TRUE(counter->hasHotSpot());
    cGameUnitPtr staff = keep(make(u"BaristaMan", u"BaristaMan"));
    // Accepting and then processing takes the job off the free set, but the hot spot stays on the
    // box. That is the difference from the test above, where refilling removes a job still on
    // offer.
    counter->acceptProcessing(boost::dynamic_pointer_cast<cStaffUnit>(staff));
    counter->onProcessing();
    EXPECT_TRUE(cProductBoxUnit::getFreeHotSpots().empty());
    counter->addProduct(1);
    EXPECT_TRUE(counter->hasHotSpot());
    // Deleting a job that was already taken must not put the box back among the free ones.
    counter->deleteHotSpot(false);
    EXPECT_TRUE(cProductBoxUnit::getFreeHotSpots().empty());
}

TEST_F(ProductBoxStock, SavedAmountsComeBackAndAnEmptyOfferedLevelAsksForARefill)
{
    struct sRow
    {
        UInt takes_from_0;
        Amounts saved;
        Bool refill;
    };
    // Level 0 starts the day with 5. Three taken leave 2 and no refill; five taken leave 0, so the
    // loaded box has to ask for one by itself.
    const sRow rows[] = {
        {3, {2, 0, 3}, false},
        {5, {0, 0, 3}, true},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.takes_from_0);
        auto showcase = box(u"Showcase1", u"Showcase");
        showcase->onStartLevel();
        for (UInt i = 0; i < row.takes_from_0; ++i)
            showcase->postTakeProduct(0);
        // The record carries the amounts, not the job.
        if (showcase->hasHotSpot())
            showcase->deleteHotSpot(false);
        cMemoryFile file;
        showcase->save(file);

        // The second box never starts a day, so its amounts can only come from the record.
        auto loaded = box(u"Showcase2", u"Showcase");
        cMemoryFile reader(file.bytes());
        loaded->load(reader);
        // Loading has two steps, load and then post_load, and the job is checked only after both.
        loaded->post_load();
        EXPECT_EQ(loaded->getProductAmounts(), row.saved);
        EXPECT_EQ(loaded->hasHotSpot(), row.refill);
        EXPECT_FALSE(loaded->isLoading());
        // Both boxes are ended within the loop, so the next row can use the same names and finds
        // no job left by this one.
        endUnits(units);
    }
}

TEST_F(ProductBoxStock, AnUpgradeToThreeLevelsKeepsTheTwoAmountsAndAddsAnEmptyOne)
{
    auto counter = box(u"Counter1", u"Counter", 0, 1);
    counter->onStartLevel();
    counter->postTakeProduct(0);
    EXPECT_EQ(counter->getProductAmounts(), (Amounts{3, 2}));
    // The maxima go from {4, 2} to {4, 2, 3}. Entries that exist on both sides keep their stock,
    // so the 3 of 4 is not topped up, and the new entry starts at 0.
    counter->setUpgradeLevel(1, US_IDLE, false);
    EXPECT_EQ(counter->getMaxProductAmounts(), (Amounts{4, 2, 3}));
    EXPECT_EQ(counter->getProductAmounts(), (Amounts{3, 2, 0}));
    // The new level's section is numbered.
    ASSERT_TRUE(section(counter, "section2"));
    EXPECT_EQ(section(counter, "section2")->getContextId(), 2);
}

class ProductBoxWithoutSection : public BoxWorld
{
protected:
    void beforeStart() override
    {
        // The base step runs first, so the changed CakeBox.xml is written last and is the one the
        // units are read from.
        BoxWorld::beforeStart();
        // The chocolate cake's shelf dropped from the first level's look.
        std::string file = sourceData("Units/CakeBox.xml");
        const std::size_t at = file.find("<State Id=\"section1\"");
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = file.find("/>", at);
        // The count end + 2 - at takes the closing "/>" along with the element, which leaves the
        // XML well formed.
        file.erase(at, end + 2 - at);
        world.writeData("Units/CakeBox.xml", file);
    }
};

TEST_F(ProductBoxWithoutSection, ACakeBoxWhoseLookLacksASectionNamesItsTypeFile)
{
    // The text stays empty when nothing is thrown, and then both searches below fail.
    std::string error;
    try
    {
        box(u"CakeBox", u"CakeBox");
    }
    catch (const String& _trail)
    {
        error = _trail;
    }
    // Let go without an end: its cancel would meet the same look again.
    units.clear();
    EXPECT_NE(error.find("cProductBoxUnit::onStateChanged(). Incorrect CakeBox.xml. No section "
                         "button id"),
              std::string::npos)
        << error;
    // Besides the message, the text must carry the signature of the method that threw, in quotes.
    EXPECT_NE(error.find("\"void cProductBoxUnit::onStateChanged()\""), std::string::npos) << error;
}

}  // namespace
