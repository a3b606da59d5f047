// The player's clicks at a product box (box_world.h): taking a dessert from a
// section, putting a fresh one back, an empty shelf pointing at the larder,
// the cart loading the box, what glows under the cursor, and the tutorial's
// cake tip.

#include "box_world.h"
#include "units/unit_progress.h"

using namespace UnitBaseTest;

namespace
{

// Stocks a showcase or a cake box and then plays the player's part: release() finds a section's
// button and passes it to the box's item_unclicked(), whose effect depends on what the hand holds.
// A button's context id is the product level it stands for, so the showcase's section1 means level
// 2, level 1 having a maximum of 0. postTakeProduct() lowers the stock without touching the hand,
// which lets a test prepare an empty or partly filled shelf. wait() moves the clock, the timer and
// the sounds together for the checks on repeated clicks.
class ProductBoxClicks : public BoxWorld
{
protected:
    using Amounts = std::vector<UInt>;

    // The showcase of maxima 5, 0, 3 at the start of the day.
    boost::shared_ptr<cProductBoxUnit> stockedShowcase()
    {
        auto showcase = box(u"Showcase1", u"Showcase");
        // Fills the box to its maxima, so a test starts from amounts of 5, 0 and 3.
        showcase->onStartLevel();
        return showcase;
    }
    void release(const boost::shared_ptr<cProductBoxUnit>& _box, const char* _section)
    {
        cViewStateButton* shelf = section(_box, _section);
        // A fatal failure here leaves release() alone and not the calling test; it keeps a null
        // button from reaching the box.
        ASSERT_TRUE(shelf) << _section;
        _box->item_unclicked(shelf);
    }
    // The sounds' silences run down by a time.
    void wait(Float _seconds)
    {
        // Goes in steps of 10 ms, so wait(0.5f) makes about 50. In each step the clock moves
        // first, then the timer reads it, and the sounds are processed last, so that they see the
        // new time.
        for (Float t = 0.0f; t < _seconds; t += 0.01f)
        {
            m_clock.advance(10);
            m_timer->update();
            getGameSounds()->absoluteProcess();
        }
    }
    // A held cake cooled a little: its thermometer ran for a frame.
    void cool(const cProductUnitPtr& _product)
    {
        _product->showThermo();
        frame(_product);
        _product->hideThermo();
    }
};

TEST_F(ProductBoxClicks, AnEmptyHandTakesADessertOfTheSectionsLevel)
{
    auto showcase = stockedShowcase();
    // Level 2 goes from 3 to 2 here and to 1 by the release, so the amounts end as 5, 0, 1.
    showcase->postTakeProduct(2);
    ASSERT_EQ(showcase->getProductAmount(2), 2u);
    release(showcase, "section1");
    EXPECT_EQ(showcase->getProductAmounts(), (Amounts{5, 0, 1}));
    ASSERT_EQ(player->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    cGameUnitPtr cake = player->getHoldingProduct();
    ASSERT_TRUE(cake);
    EXPECT_EQ(cake->getName(), WString(u"holding_product"));
    EXPECT_EQ(cake->getUnitType()->getName(), WString(u"Cake"));
    // The level comes from the button's context id: section1 is the second shelf, yet the cake is
    // of level 2.
    EXPECT_EQ(cake->getUpgradeLevel(), 2);
    EXPECT_TRUE(played("take_unit"));
}

TEST_F(ProductBoxClicks, AnEmptyShelfSoundsOnceASecondAndWinksTheLarder)
{
    // The larder is the unit of type walls, which is why the cast below is checked before the test
    // relies on it.
    cGameUnitPtr walls = place(u"Walls", u"walls");
    auto larder = boost::dynamic_pointer_cast<cLarderUnit>(walls);
    ASSERT_TRUE(larder);
    auto showcase = stockedShowcase();
    for (int i = 0; i < 5; ++i)
        showcase->postTakeProduct(0);

    release(showcase, "section0");
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_EQ(showcase->getProductAmounts(), (Amounts{0, 0, 3}));
    EXPECT_TRUE(larder->isAlternativeWinks());
    // Kept for the second wait, as the length of the silence is not fixed but lies between 1 and
    // 1.5 seconds.
    const Float first = silence("click_empty_unit");
    EXPECT_GE(first, 1.0f);
    EXPECT_LE(first, 1.5f);

    // Half a second later the click is silent: its silence runs on.
    wait(0.5f);
    const Float running = silence("click_empty_unit");
    release(showcase, "section0");
    // A click that sounded would have set the silence back to at least 1 second, so an unchanged
    // value proves that this one did not.
    EXPECT_FLOAT_EQ(silence("click_empty_unit"), running);
    // Once it has run out the click sounds again.
    wait(first);
    EXPECT_FLOAT_EQ(silence("click_empty_unit"), 0.0f);
    release(showcase, "section0");
    EXPECT_GE(silence("click_empty_unit"), 1.0f);
}

TEST_F(ProductBoxClicks, AnEmptyShelfInALevelWithoutTheLarderOnlySounds)
{
    auto showcase = stockedShowcase();
    for (int i = 0; i < 5; ++i)
        showcase->postTakeProduct(0);
    // No walls are placed in this test, so the box has no larder to wink and must get through the
    // click without one.
    release(showcase, "section0");
    EXPECT_TRUE(played("click_empty_unit"));
    EXPECT_EQ(showcase->getProductAmounts(), (Amounts{0, 0, 3}));
}

TEST_F(ProductBoxClicks, OnlyAFreshDessertOfTheSectionsLevelGoesBackWhereThereIsRoom)
{
    struct sRow
    {
        const char* what;
        Int level;
        Bool cooled;
        // How many cakes are taken from level 2 beforehand. With 0 the section stays at its
        // maximum of 3 and has no room.
        UInt takes;
        Bool back;
    };
    const sRow rows[] = {
        {"fresh, level 2, room", 2, false, 1, true},
        {"cooled", 2, true, 1, false},
        {"another level", 0, false, 1, false},
        {"a full section", 2, false, 0, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto showcase = stockedShowcase();
        for (UInt i = 0; i < row.takes; ++i)
            showcase->postTakeProduct(2);
        // Read after the takes, so it is the stock the release starts from: 2 of 3 in the rows
        // with room.
        const Amounts before = showcase->getProductAmounts();
        cProductUnitPtr cake = inHand(u"Cake", row.level);
        if (row.cooled)
        {
            cool(cake);
            // Without the product's own cooling there is no cooled cake to
            // offer.
            if (cake->isFresh())
            {
                player->deleteHoldingProduct();
                endUnits(units);
                continue;
            }
        }
        // The glow must agree with what the release then does, so one column answers for both.
        EXPECT_EQ(showcase->isItemOverlayableAndClickable(section(showcase, "section1")), row.back);
        release(showcase, "section1");
        if (row.back)
        {
            // Here before[2] is 2, so the returned cake brings the section back to its maximum of
            // 3.
            EXPECT_EQ(showcase->getProductAmount(2), before[2] + 1);
            EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
            EXPECT_EQ(cake->getState(), US_HIDDEN);
        }
        else
        {
            EXPECT_EQ(showcase->getProductAmounts(), before);
            EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
            // Compares the unit itself, so a refused cake swapped for an equal one would fail too.
            EXPECT_EQ(player->getHoldingProduct(), cake);
        }
        // Runs after the returned cake as well, when the hand is already empty, so that each row
        // starts alike.
        player->deleteHoldingProduct();
        endUnits(units);
    }
}

TEST_F(ProductBoxClicks, TheCartLoadsABoxThatNeedsStockAndLetsTheJobGo)
{
    for (const Bool taken_by_staff : {false, true})
    {
        SCOPED_TRACE(taken_by_staff);
        auto showcase = stockedShowcase();
        // Emptying level 0 is what makes the box ask for stock; the hot spot checked next is that
        // request.
        for (int i = 0; i < 5; ++i)
            showcase->postTakeProduct(0);
        ASSERT_TRUE(showcase->hasHotSpot());
        cGameUnitPtr staff = keep(make(u"BaristaMan", u"BaristaMan"));
        // In the second round a staff member has already accepted the job, and the player's cart
        // must still be able to take it over.
        if (taken_by_staff)
            showcase->acceptProcessing(boost::dynamic_pointer_cast<cStaffUnit>(staff));
        holdCart();
        EXPECT_TRUE(showcase->isOverlayableAndClickable());
        // A release on a section with the cart is a click on the box.
        release(showcase, "section1");
        EXPECT_TRUE(showcase->isLoading());
        ASSERT_TRUE(showcase->getProgressBar());
        // The player's level loads in 1.5 s.
        EXPECT_FLOAT_EQ(showcase->getProgressBar()->getMaxValue(), 1.5f);
        EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
        EXPECT_TRUE(played("put_unit"));
        EXPECT_FALSE(showcase->hasHotSpot());
        EXPECT_FALSE(showcase->isProcessing());
        // The list of free jobs is static and shared by the boxes. Were the job left in it, staff
        // could still be sent to a box that is being loaded.
        EXPECT_TRUE(cProductBoxUnit::getFreeHotSpots().empty());
        // Loading: the box no longer glows for the cart.
        holdCart();
        EXPECT_FALSE(showcase->isOverlayableAndClickable());
        showcase->onClicked(player);
        EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_CART);
        player->getHoldType() = cPlayerUnit::HOLD_NOTHING;
        endUnits(units);
    }
}

TEST_F(ProductBoxClicks, TheCartAtAFullBoxDoesNothing)
{
    auto showcase = stockedShowcase();
    holdCart();
    EXPECT_FALSE(showcase->isOverlayableAndClickable());
    // With a cart the section glows even at a full box, while the box as a whole does not; the two
    // tests follow different rules.
    EXPECT_TRUE(showcase->isItemOverlayableAndClickable(section(showcase, "section0")));
    showcase->onClicked(player);
    EXPECT_FALSE(showcase->isLoading());
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_CART);
}

TEST_F(ProductBoxClicks, WhatGlowsFollowsTheHand)
{
    auto showcase = stockedShowcase();
    // One cake less leaves level 0 at 4 of 5: there is stock for an empty hand to take and room
    // for the cart to fill, so the rows differ by hand and drag mode alone.
    showcase->postTakeProduct(0);
    cViewStateButton* shelf = section(showcase, "section0");
    struct sRow
    {
        const char* what;
        Int hold;
        // 0 is no drag; both 1 and 2 put out the glow of the box and of its sections, whatever the
        // hand holds.
        Int drag_mode;
        Bool box;
        Bool section;
    };
    const sRow rows[] = {
        {"empty hand", cPlayerUnit::HOLD_NOTHING, 0, false, true},
        {"cart", cPlayerUnit::HOLD_CART, 0, true, true},
        {"garbage", cPlayerUnit::HOLD_GARBAGE, 0, false, false},
        {"cart, staff captured", cPlayerUnit::HOLD_CART, 1, false, false},
        {"empty hand, staff dragged", cPlayerUnit::HOLD_NOTHING, 2, false, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        player->getHoldType() = row.hold;
        game().setStaffDragMode(row.drag_mode);
        EXPECT_EQ(showcase->isOverlayableAndClickable(), row.box);
        EXPECT_EQ(showcase->isItemOverlayableAndClickable(shelf), row.section);
    }
    game().setStaffDragMode(0);

    // Garbage in hand: a click changes nothing.
    player->getHoldType() = cPlayerUnit::HOLD_GARBAGE;
    release(showcase, "section0");
    showcase->onClicked(player);
    // The 4 comes from the cake taken at the start of the test; the two clicks added and removed
    // nothing.
    EXPECT_EQ(showcase->getProductAmounts(), (Amounts{4, 0, 3}));
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_GARBAGE);
    EXPECT_FALSE(showcase->isLoading());
    player->getHoldType() = cPlayerUnit::HOLD_NOTHING;
}

TEST_F(ProductBoxClicks, NoSectionClickWorksWhileTheGameStandsOrTheBalanceShows)
{
    auto showcase = stockedShowcase();
    game().setRunning(false);
    release(showcase, "section0");
    EXPECT_EQ(showcase->getProductAmount(0), 5u);
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    // The game runs again before the selection button is made inactive, so the second release is
    // stopped by the button alone.
    game().setRunning(true);
    showcase->getSelectionButton()->setInactive(true);
    release(showcase, "section0");
    EXPECT_EQ(showcase->getProductAmount(0), 5u);
}

TEST_F(ProductBoxClicks, ASectionNoOfferedLevelNumbersIsIgnored)
{
    auto showcase = stockedShowcase();
    cViewStateButton* shelf = section(showcase, "section1");
    ASSERT_TRUE(shelf);
    // The ids miss in three ways: -1 lies below the levels, 1 is a level with a maximum of 0, and
    // 7 lies beyond the three amounts.
    for (const Int id : {-1, 1, 7})
    {
        SCOPED_TRACE(id);
        // Replaces the level 2 that the box gave this shelf, so the same button that works
        // elsewhere now points at nothing on offer.
        shelf->setContextId(id);
        showcase->item_unclicked(shelf);
        EXPECT_EQ(showcase->getProductAmounts(), (Amounts{5, 0, 3}));
        EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    }
}

TEST_F(ProductBoxClicks, TheChocolateCakeEndsTheCakeTip)
{
    cTutorialManager* tutorial = getTutorialManager();
    tutorial->setEnabled(true);
    auto cakes = box(u"CakeBox", u"CakeBox");
    cakes->onStartLevel();
    // The tip hangs on level 3, so the box must offer it before the rest of the test means
    // anything.
    ASSERT_TRUE(cakes->hasProductType(3));
    // The tip has to be on screen and the box its target before the release, otherwise the checks
    // for no active tip and no target would hold without any click.
    ASSERT_TRUE(tutorial->checkAndShow(TIP05_CAKE_ORDERED, cTutorialManager::TT_Arrow, false,
                                       nullptr, cakes->getPosition(), false));
    cGameUnit::setTutorTarget(cakes);
    // The chocolate cake's shelf is the second of the first level's look.
    release(cakes, "section1");
    EXPECT_EQ(tutorial->getActiveTipIndex(), -1);
    EXPECT_FALSE(cGameUnit::getTutorTarget());
    EXPECT_TRUE(tutorial->isDone(TIP05_CAKE_ORDERED));
    ASSERT_EQ(player->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    EXPECT_EQ(player->getHoldingProduct()->getUpgradeLevel(), 3);
    // The cake in the hand came out of the stock: 3 are left after one was taken.
    EXPECT_EQ(cakes->getProductAmount(3), 3u);
}

}  // namespace
