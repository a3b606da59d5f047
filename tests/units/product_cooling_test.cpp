// A product cooling on a demo table with the drink time 10 s and frames of
// 1/60 s: the thermometer, the steam of a drink, the trash it turns into
// (its effect, its job, its table, the damaged-products award), a pause off
// the table, a product of no cooling time and one that stands on no table.

#include <gtest/gtest.h>

#include "awards/award_manager.h"
#include "cafe_floor_world.h"
#include "level/game_config.h"
#include "ui/pyro_effect.h"

using namespace CafeFloorTest;

namespace
{

using ProductCooling = CafeFloorWorld;

// One cup is followed through its life by two runs: the first stops when the steam goes, the
// second when the time left drops below 0. Both stops are checked from either side, so a change
// some frames late fails.
TEST_F(ProductCooling, ADrinkSteamsUntilItsLastMomentsThenTurnsTrashOnItsTable)
{
    frames();
    cProductUnitPtr cup = onTable(u"CoffeeEspresso");
    cup->createHotSpot(HST_ReadyProduct);
    const cGameUnitPtr table1 = table(u"Table1");
    ASSERT_FALSE(table1->hasHotSpot());
    ASSERT_EQ(cProductUnit::getFreeHotSpots().count(cup.get()), 1u);
    ASSERT_TRUE(cup->getEffect()) << "the steam";
    EXPECT_EQ(cup->getCoolingTime(), 10.0f);
    EXPECT_TRUE(cup->isFresh());

    cup->process();
    // 10 s left of 10 s read 1; taken after the step, the value would be about 0.998.
    EXPECT_EQ(thermo(cup), 1.0f) << "the first frame shows the time before its step";
    EXPECT_FALSE(cup->isFresh());

    // The steam stays while at least 0.3 s are left after the frame.
    Int steam_frames = runWhile(cup, [&] { return cup->getEffect() != nullptr; });
    EXPECT_LT(cup->getTimeLeft(), 0.3f);
    // Putting one frame back must lead above 0.3 s again, which proves that the steam went in the
    // very frame that crossed the limit.
    EXPECT_GT(cup->getTimeLeft() + kFrame, 0.3f)
        << "gone in the first such frame, " << steam_frames << " frames on";
    EXPECT_TRUE(cup->hasThermo());
    EXPECT_EQ(cup->getState(), US_IDLE);

    const UInt damaged = getAwardCounter(AWARD14_X_DRINKS_DAMAGED);
    Float value_before = 0.0f;
    runWhile(cup,
             [&]
             {
                 // Keeps the share of the 10 s left at the latest call, for example 0.001 for 0.01
                 // s. That it is not negative after the run shows that the last call came before
                 // the frame that went below 0.
                 value_before = cup->getTimeLeft() / 10.0f;
                 return cup->getTimeLeft() >= 0.0f;
             });
    EXPECT_LT(cup->getTimeLeft(), 0.0f);
    EXPECT_GT(cup->getTimeLeft() + kFrame, 0.0f) << "trash in the first frame below 0";
    EXPECT_GE(value_before, 0.0f);
    EXPECT_EQ(cup->getState(), US_TRASH);
    EXPECT_FALSE(cup->hasThermo());
    ASSERT_TRUE(cup->getEffect());
    EXPECT_EQ(cup->getEffect()->getPosition(), cup->getPosition() + Vector2(-1.0f, -5.0f));
    EXPECT_EQ(cup->getEffect()->getDeep(), cup->getDeep() + 0.5f);
    EXPECT_TRUE(cup->getEffect()->isRunning());
    // Spoiling swaps the jobs: the cup loses its own and must also leave the shared set of free
    // hot spots, and the table gets DirtyTable.
    EXPECT_FALSE(cup->hasHotSpot()) << "its job is withdrawn";
    EXPECT_EQ(cProductUnit::getFreeHotSpots().count(cup.get()), 0u);
    EXPECT_TRUE(table1->hasHotSpot());
    EXPECT_EQ(table1->getHotSpotType(), HST_DirtyTable);
    EXPECT_EQ(getAwardCounter(AWARD14_X_DRINKS_DAMAGED), damaged + 1);

    // Nothing cools any more.
    const Float left = cup->getTimeLeft();
    cup->process();
    EXPECT_EQ(cup->getTimeLeft(), left);
    EXPECT_EQ(getAwardCounter(AWARD14_X_DRINKS_DAMAGED), damaged + 1);
}

TEST_F(ProductCooling, ATableThatOffersAJobKeepsIt)
{
    frames();
    const cGameUnitPtr table1 = table(u"Table1");
    // The job has to be there before makeTrash(), which would otherwise give the table a
    // DirtyTable job.
    table1->createHotSpot(HST_WaitBill);
    cProductUnitPtr cup = onTable(u"CoffeeEspresso");
    cup->makeTrash();
    EXPECT_EQ(table1->getHotSpotType(), HST_WaitBill);
    table1->deleteHotSpot(false);
}

TEST_F(ProductCooling, DessertsNeverSteamAndSpoilWithFlies)
{
    frames();
    struct sRow
    {
        const char16_t* type;
        Float cooling;
    };
    for (const sRow& row : {sRow{u"Cake", 40.0f}, sRow{u"Icecream", 15.0f}})
    {
        SCOPED_TRACE(WString(row.type).toString());
        cProductUnitPtr dessert = onTable(row.type);
        EXPECT_EQ(dessert->getCoolingTime(), row.cooling);
        EXPECT_FALSE(dessert->getEffect());
        const UInt damaged = getAwardCounter(AWARD14_X_DRINKS_DAMAGED);
        dessert->makeTrash();
        ASSERT_TRUE(dessert->getEffect());
        EXPECT_EQ(dessert->getEffect()->getPosition(),
                  dessert->getPosition() + Vector2(-3.0f, -12.0f));
        EXPECT_EQ(dessert->getEffect()->getDeep(), dessert->getDeep() + 0.5f);
        EXPECT_EQ(getAwardCounter(AWARD14_X_DRINKS_DAMAGED), damaged + 1);
        // makeTrash() left a DirtyTable job on the table; the next row uses the same table and
        // should find it without one.
        table(u"Table1")->deleteHotSpot(false);
    }
}

TEST_F(ProductCooling, TakenOffAfterFourSecondsItGoesOnFromSixWhenPutBack)
{
    frames();
    cProductUnitPtr cup = onTable(u"CoffeeEspresso");
    // 240 frames of 1/60 s are 4 s, so 10 - 4 = 6 s are left, give or take the rounding of 240
    // steps.
    for (Int i = 0; i < 240; ++i)
        cup->process();
    cup->hideThermo();
    EXPECT_FALSE(cup->hasThermo());
    // Another 2 s pass here; if they counted, 4 s would be left instead of 6.
    for (Int i = 0; i < 120; ++i)
        cup->process();
    EXPECT_NEAR(cup->getTimeLeft(), 6.0f, 1e-3f) << "no cooling without the thermometer";
    cup->showThermo();
    cup->process();
    // 6 / 10 = 0.6, again the time before the step; after it the value would be about 0.5983,
    // outside the tolerance.
    EXPECT_NEAR(thermo(cup), 0.6f, 1e-4f);
}

// Any other product cools in no time; its thermometer shows 0, not 0 / 0.
TEST_F(ProductCooling, ACoolingTimeOfZeroShowsAnEmptyThermometerAndSpoilsAtOnce)
{
    frames();
    getGameConfig().drink_time = 0.0f;
    cProductUnitPtr cup = onTable(u"Tea");
    EXPECT_EQ(cup->getCoolingTime(), 0.0f);
    // The pointer is taken before the product spoils and read after the thermometer is gone, so
    // the bar has to outlive its hiding.
    cUnitProgress* bar = cup->getProgressBar();
    ASSERT_TRUE(bar);
    // A value other than 0 goes in first, so the 0 read below must come from process() and not
    // from a new bar.
    bar->setValue(0.5f);
    cup->process();
    EXPECT_EQ(cup->getState(), US_TRASH);
    EXPECT_FALSE(cup->hasThermo());
    EXPECT_EQ(bar->getCurrentValue(), 0.0f);
    table(u"Table1")->deleteHotSpot(false);
}

// Only tables hold products in play; one that stands nowhere still spoils,
// with nobody to make dirty.
TEST_F(ProductCooling, AProductOnNoTableSpoilsAlone)
{
    frames();
    cProductUnitPtr cup = product(u"CoffeeEspresso");
    // Cooling runs only while the thermometer is there, so without a table the test shows it by
    // hand.
    cup->showThermo();
    const UInt damaged = getAwardCounter(AWARD14_X_DRINKS_DAMAGED);
    // This condition never ends the run; runWhile() has to stop by itself once the product has
    // spoiled.
    runWhile(cup, [] { return true; });
    EXPECT_EQ(cup->getState(), US_TRASH);
    EXPECT_EQ(getAwardCounter(AWARD14_X_DRINKS_DAMAGED), damaged + 1);
    for (const auto& entry : m_game->getUnitsMap())
    {
        if (entry.second && entry.second->isCategoryOf(u"table"))
        {
            EXPECT_FALSE(entry.second->hasHotSpot()) << entry.first.toString();
        }
    }
}

TEST_F(ProductCooling, CancelTakesTheThermometerTheSteamAndAnIdleJob)
{
    frames();
    cProductUnitPtr cup = onTable(u"CoffeeEspresso");
    cup->createHotSpot(HST_ReadyProduct);
    // 30 frames take 0.5 s off, leaving about 9.5 s. With a time other than the full 10 s, the
    // check below shows that cancel() keeps it and does not start it afresh.
    for (Int i = 0; i < 30; ++i)
        cup->process();
    const Float left = cup->getTimeLeft();
    cup->cancel();
    EXPECT_FALSE(cup->hasThermo());
    EXPECT_FALSE(cup->getEffect());
    EXPECT_FALSE(cup->hasHotSpot());
    EXPECT_EQ(cProductUnit::getFreeHotSpots().count(cup.get()), 0u);
    EXPECT_EQ(cup->getTimeLeft(), left);
}

// What a saved game brings back once every unit is loaded: the job the
// record memorized, with the thermometer unless the product is a paper
// order, and trash without a job made trash again.
TEST_F(ProductCooling, ALoadedProductGetsItsJobAndCoolingBack)
{
    frames();
    struct sRow
    {
        const char* what;
        eUnitState state;
        bool job;
        bool thermo;
    };
    const sRow rows[] = {
        {"a product waiting", US_IDLE, true, true},
        {"a paper order", US_ORDER_LABEL, true, false},
        {"trash", US_TRASH, false, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cProductUnitPtr cup = product(u"CoffeeEspresso");
        table(u"WaiterTable")->addInsideUnits(cup);
        cup->setState(row.state);
        if (row.job)
            cup->createHotSpot(row.state == US_ORDER_LABEL ? HST_WaitBill : HST_ReadyProduct);
        // Memorized while the job still exists; the job is then deleted, so what post_load()
        // brings back can only come from the memorized record.
        cup->memorizeActivity();
        if (row.job)
            cup->deleteHotSpot(false);
        const UInt damaged = getAwardCounter(AWARD14_X_DRINKS_DAMAGED);
        cup->post_load();
        EXPECT_EQ(cup->hasHotSpot(), row.job);
        EXPECT_EQ(cProductUnit::getFreeHotSpots().count(cup.get()), row.job ? 1u : 0u);
        EXPECT_EQ(cup->hasThermo(), row.thermo);
        EXPECT_EQ(cup->getState(), row.state);
        // The comparison adds 1 for the trash row and 0 for the others: loaded trash counts as
        // damage again.
        EXPECT_EQ(getAwardCounter(AWARD14_X_DRINKS_DAMAGED), damaged + (row.state == US_TRASH));
        if (row.state == US_TRASH)
        {
            ASSERT_TRUE(cup->getEffect());
            EXPECT_EQ(cup->getEffect()->getPosition(), cup->getPosition() + Vector2(-1.0f, -5.0f));
            table(u"WaiterTable")->deleteHotSpot(false);
        }
        cup->cancel();
        if (cup->hasHotSpot())
            cup->deleteHotSpot(false);
    }
}

}  // namespace
