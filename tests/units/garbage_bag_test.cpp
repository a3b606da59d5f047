// A garbage bag on the floor of a running level (one floor unit, the game's
// own unit data), picked up by the player's click: what the hand may hold,
// where the bag goes, the garbage award, and the cleaner already sent for
// the bag.

#include "awards/award_manager.h"
#include "level/level_world.h"
#include "staff/staff_kinds.h"
#include "units/garbage_unit.h"

using namespace Engine;

namespace
{

// The name SetUp makes the bag under. bagOnLevel looks the unit up by it, so the two spellings
// must stay the same.
const WString kBagName = u"Garbage_0";

// SetUp leaves every test with a built level, its player and one idle bag that the level lists. A
// test sets the player's hand or sends a cleaner, clicks the bag, and reads the outcome from the
// bag's state, the level's list, the hand and the award counter.
class GarbageBag : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        // The values of the job the bag offers.
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
    }

    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        // The level has to be built first: the player comes from it, and the bag is added to its
        // list below.
        cGame& game = build();
        player = game.getPlayerUnit();
        ASSERT_TRUE(player);
        bag = boost::dynamic_pointer_cast<cGarbageUnit>(make(u"Garbage_0", u"Garbage"));
        ASSERT_TRUE(bag);
        bag->setState(US_IDLE);
        // Making the bag does not stand in for this step. bagOnLevel asks the level's own list,
        // and a click that takes the bag is recognised by its disappearance from there.
        game.addUnitInUnitsList(bag);
    }
    void TearDown() override
    {
        // Only some tests have a cleaner, hence the check. All three pointers are let go before
        // the base class takes the level down.
        if (cleaner)
            cleaner->terminate();
        cleaner.reset();
        bag.reset();
        player.reset();
        LevelTest::LevelWorld::TearDown();
    }

    Bool bagOnLevel() const { return bool(m_game->getUnitById(kBagName)); }
    // A waiter who has taken the bag's job and is in the state given.
    void sendCleaner(eUnitState _state)
    {
        cleaner = boost::dynamic_pointer_cast<cStaffUnit>(make(u"WaiterMan", u"WaiterMan"));
        ASSERT_TRUE(cleaner);
        cleaner->setState(_state);
        // The job must exist before it can be accepted. The state set above is what the click
        // later goes by: US_CLEAN_FLOOR keeps the bag, US_MOVE gives it up.
        bag->createHotSpot(HST_DirtyTable);
        bag->acceptProcessing(cleaner);
        ASSERT_TRUE(bag->isProcessing());
    }

    cPlayerUnitPtr player;
    boost::shared_ptr<cGarbageUnit> bag;
    cStaffUnitPtr cleaner;
};

TEST_F(GarbageBag, AProductOrTheCartInTheHandLeavesTheBagWhereItIs)
{
    for (Int hold : {Int(cPlayerUnit::HOLD_PRODUCT), Int(cPlayerUnit::HOLD_CART)})
    {
        SCOPED_TRACE(hold);
        // getHoldType gives access to the value itself, so this changes the kind of hold and
        // nothing else. No product is put in the hand, which is why none is expected after the
        // click either.
        player->getHoldType() = hold;
        EXPECT_FALSE(bag->isOverlayableAndClickable());
        // The counter is compared with its value before the click, so a count left from earlier
        // does not matter.
        const UInt awards = getAwardCounter(AWARD05_X_GARBAGE_BAGS_CLEANED);
        bag->onClicked(player);
        EXPECT_EQ(bag->getState(), US_IDLE);
        EXPECT_TRUE(bagOnLevel());
        EXPECT_EQ(player->getHoldType(), hold);
        EXPECT_FALSE(player->getHoldingProduct());
        EXPECT_EQ(getAwardCounter(AWARD05_X_GARBAGE_BAGS_CLEANED), awards);
    }
}

TEST_F(GarbageBag, AnEmptyHandTakesTheBagOffTheFloorAndCountsIt)
{
    EXPECT_TRUE(bag->isOverlayableAndClickable());
    const UInt awards = getAwardCounter(AWARD05_X_GARBAGE_BAGS_CLEANED);
    bag->onClicked(player);
    EXPECT_EQ(bag->getState(), US_HIDDEN);
    EXPECT_FALSE(bagOnLevel());
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_GARBAGE);
    const cGameUnitPtr held = player->getHoldingProduct();
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->isCategoryOf(u"garbage"));
    EXPECT_NE(held, cGameUnitPtr(bag)) << "the hand holds a bag of its own";
    EXPECT_EQ(getAwardCounter(AWARD05_X_GARBAGE_BAGS_CLEANED), awards + 1);
    player->throwProduct(true);
}

TEST_F(GarbageBag, GarbageAlreadyInTheHandStaysTheOneBagHeld)
{
    player->takeGarbage();
    const cGameUnitPtr held = player->getHoldingProduct();
    ASSERT_TRUE(held);
    EXPECT_TRUE(bag->isOverlayableAndClickable());
    const UInt awards = getAwardCounter(AWARD05_X_GARBAGE_BAGS_CLEANED);
    bag->onClicked(player);
    EXPECT_EQ(bag->getState(), US_HIDDEN);
    EXPECT_FALSE(bagOnLevel());
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_GARBAGE);
    // The same object as before the click: the floor bag is taken and counted, yet what the hand
    // holds is not replaced.
    EXPECT_EQ(player->getHoldingProduct(), held);
    EXPECT_EQ(getAwardCounter(AWARD05_X_GARBAGE_BAGS_CLEANED), awards + 1);
    player->throwProduct(true);
}

TEST_F(GarbageBag, ACleanerSweepingTheBagKeepsItAndOneOnTheWayLosesIt)
{
    sendCleaner(US_CLEAN_FLOOR);
    // A failed ASSERT inside sendCleaner leaves only that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    bag->onClicked(player);
    EXPECT_EQ(bag->getState(), US_IDLE);
    EXPECT_TRUE(bagOnLevel());
    EXPECT_TRUE(bag->isProcessing());
    EXPECT_TRUE(bag->hasHotSpot());
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);

    // Still walking to it: the player is quicker.
    cleaner->setState(US_MOVE);
    // The same cleaner still holds the job, and only its state differs from the first click.
    // Taking the bag must also withdraw the job: no hot spot, no processing staff and no entry in
    // the registry.
    bag->onClicked(player);
    EXPECT_EQ(bag->getState(), US_HIDDEN);
    EXPECT_FALSE(bagOnLevel());
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_GARBAGE);
    EXPECT_FALSE(bag->hasHotSpot());
    EXPECT_FALSE(bag->isProcessing());
    EXPECT_FALSE(bag->getProcessingStaff());
    EXPECT_EQ(cGameUnit::getHotSpotUnits().count(bag.get()), 0u);
    player->throwProduct(true);
}

TEST_F(GarbageBag, DoesNotGlowWhileStaffAreCapturedOrDragged)
{
    cleaner = boost::dynamic_pointer_cast<cStaffUnit>(make(u"WaiterMan", u"WaiterMan"));
    ASSERT_TRUE(cleaner);
    cleaner->setState(US_IDLE);
    // Clickable with an empty hand beforehand, so the refusal below comes from the captured staff
    // member alone.
    ASSERT_TRUE(bag->isOverlayableAndClickable());
    m_game->captureStaff(cleaner, Vector2(0.0f, 0.0f));
    EXPECT_EQ(m_game->getStaffDragMode(), 1);
    EXPECT_FALSE(bag->isOverlayableAndClickable());
}

}  // namespace
