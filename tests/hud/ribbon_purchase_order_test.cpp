// The purchase order on the demo café as the build ships it: the first
// four-seat table ("Mebel_table_for_4_1") waits while the two-seat table
// "Mebel_table_for_2_2" is still offered at its first level, and comes free
// once that table is bought through the ribbon.

#include <gtest/gtest.h>

#include "level_demo_world.h"
#include "ribbon_world.h"

using namespace BalanceTest;

namespace
{

// Runs the real level with the demo game's data. A card is reached in two lookups, unit name to
// offer index and offer index to card, and the second may scroll the ribbon.
class RibbonPurchaseOrder : public RibbonWorld
{
protected:
    std::string levelXml() const override { return UnitBaseTest::builtData("level.xml"); }
    void beforeStart() override
    {
        // The base setup goes first, so that what the demo game writes afterwards is what the
        // level loads.
        RibbonWorld::beforeStart();
        writeDemoGame();
    }
    // The card of the unit's offer on the page, scrolled to; null when the
    // unit has no offer.
    cUpgradeButtonView* cardOf(cUpgradeButtonsPanel& _ribbon, const char16_t* _unit)
    {
        // A unit without an offer gives index -1, which cardFor turns into null before it touches
        // the ribbon.
        return cardFor(_ribbon, offerOf(_ribbon, _unit));
    }
};

TEST_F(RibbonPurchaseOrder, TheFourSeatTableWaitsUntilTheTwoSeatTableHasItsFirstLevel)
{
    // previous_level drives every expectation below. With 1, the large table is not first in the
    // order, its predecessor is the small table's level 1, the lock shows and Buy is disabled;
    // with -1 all of these turn round.
    const struct
    {
        const char* what;
        Int shop_level;
        Bool small_bought;
        Int small_level;
        // The small table's level offered before the large one; -1: none.
        Int previous_level;
    } rows[] = {
        {"café level 1, small table not bought", 1, false, 0, 0},
        {"café level 1, small table bought: no longer offered", 1, true, 0, -1},
        {"café level 2, small table at 0", 2, true, 0, 1},
        {"café level 2, small table at 1", 2, true, 1, -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        buildAt(row.shop_level, 100000);
        const cGameUnitPtr small = m_game->getUnitById(u"Mebel_table_for_2_2");
        const cGameUnitPtr large = m_game->getUnitById(u"Mebel_table_for_4_1");
        ASSERT_TRUE(small && large) << "the demo café has both tables";
        // The small table's state is set before the ribbon is opened, so the offers read below
        // belong to this row.
        small->setBought(row.small_bought);
        small->setUpgradeLevel(row.small_level, US_IDLE, true);
        cBalancePanel& panel = openPanel();
        cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
        const Int large_offer = offerOf(ribbon, u"Mebel_table_for_4_1");
        // Stops here on -1, which the cast below would turn into a huge index.
        ASSERT_GE(large_offer, 0);
        const cUpgradeForRibbon& item = ribbon.getItems()[std::size_t(large_offer)];
        const cUpgradeForRibbon* previous = ribbon.getPreviousUpgradeInPurchaseOrder(&item);
        EXPECT_EQ(ribbon.isFirstInPurchaseOrder(&item), row.previous_level < 0);
        if (row.previous_level < 0)
            EXPECT_EQ(previous, nullptr);
        else
        {
            ASSERT_NE(previous, nullptr);
            EXPECT_EQ(previous->unit, small);
            EXPECT_EQ(previous->up_level, row.previous_level);
        }
        cUpgradeButtonView* card = cardOf(ribbon, u"Mebel_table_for_4_1");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getLockIcon()->isVisible(), row.previous_level >= 0);
        EXPECT_EQ(card->getBuyButton()->isEnabled(), row.previous_level < 0);
        // Each row needs a fresh level and profile, or the small table's purchase would carry
        // over. Clearing the profile also drops the day, so the mode and the day are set again for
        // the next build.
        endLevel();
        resetManagers();
        cProfile::clearProperties();
        setTimedModeForProfile(true);
        cProfile::setIntProperty(u"T_DayNumber", 3);
    }
}

TEST_F(RibbonPurchaseOrder, BuyingTheTwoSeatTableUnlocksTheFourSeatOne)
{
    buildAt(2, 100000);
    const cGameUnitPtr small = m_game->getUnitById(u"Mebel_table_for_2_2");
    ASSERT_TRUE(small);
    small->setBought(true);
    small->setUpgradeLevel(0, US_IDLE, true);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    cUpgradeButtonView* large = cardOf(ribbon, u"Mebel_table_for_4_1");
    ASSERT_NE(large, nullptr);
    ASSERT_TRUE(large->getLockIcon()->isVisible());
    ASSERT_FALSE(large->getBuyButton()->isEnabled());

    // The index is looked up at the moment of buying, because it is a position in the current list
    // of offers.
    buyThroughRibbon(ribbon, offerOf(ribbon, u"Mebel_table_for_2_2"));
    settle(*ribbon.getConfirmationDlg());
    EXPECT_EQ(small->getUpgradeLevel(), 1);
    // The card is fetched again, since the purchase changes the offers and the earlier pointer may
    // now show another one.
    large = cardOf(ribbon, u"Mebel_table_for_4_1");
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(large->getLockIcon()->isVisible());
    EXPECT_TRUE(large->getBuyButton()->isEnabled());
}

}  // namespace
