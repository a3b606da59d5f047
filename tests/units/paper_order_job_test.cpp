// The staff's paper-order, ready-product and drink-device jobs on the demo
// level (staff_jobs_world.h): a paper order made by a barista and served by
// a waiter, the carried drink's ingredients taken over, a ready product
// nobody waits for any more, who restarts a drink device and how, walks
// refused for want of a free staff place, and targets gone meanwhile.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "staff_jobs_world.h"
#include "units/access_point.h"

using namespace CafeFloorTest;

namespace
{

class PaperOrderJob : public StaffJobsWorld
{
};

// A drink in the hand (or none) at the waiter table: what the paper order
// holds then.
struct sHandCase
{
    const char* name;
    std::vector<const char16_t*> in_hand;  // empty: nothing in the hand
    Bool holds_cup;
    std::vector<WString> expected;
};

TEST_F(PaperOrderJob, ThePaperOrderTakesTheCarriedCupsIngredientsOrKeepsItsOwn)
{
    const std::vector<sHandCase> cases = {
        {"the cup's own order", {u"VanillaSyrup", u"Milk"}, true, {u"VanillaSyrup", u"Milk"}},
        {"fewer than the recipe", {u"Milk"}, true, {u"Milk"}},
        {"an empty hand keeps the paper's", {}, false, {u"Cream"}},
    };
    const cStaffUnitPtr barista = worker(u"BaristaWoman");
    const Vector2 home = barista->getMapPosition();
    const cTableUnitPtr waiter_table = tableUnit(u"WaiterTable");
    for (const sHandCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        sendBack(barista, home);
        const cProductUnitPtr paper = paperOrder(u"CoffeeLatte", 1);
        paper->addIngredient(u"Cream");
        ASSERT_EQ(paper->getHolder(), waiter_table);
        paper->acceptProcessing(barista);
        if (row.holds_cup)
        {
            cProductUnitPtr cup = product(u"CoffeeLatte", 0);
            for (const char16_t* ingredient : row.in_hand)
                cup->addIngredient(ingredient);
            barista->setHoldingProduct(cup);
        }
        barista->DO_moveToWaiterTable();
        EXPECT_EQ(barista->getState(), row.holds_cup ? eUnitState(17) : eUnitState(5));
        ASSERT_LT(runUntil([&] { return paper->getHotSpotType() == HST_ReadyProduct; }), 3000);
        EXPECT_EQ(paper->getIngredients(), row.expected);
        EXPECT_EQ(paper->getState(), US_IDLE);
        EXPECT_FALSE(barista->getHoldingProduct());
        // Off the table for the next case.
        offDuty(*barista);
        paper->deleteHotSpot(false);
        waiter_table->geReadyProduct(paper);
    }
}

TEST_F(PaperOrderJob, OnlyABaristaAtLevelTwoRestartsADrinkDevice)
{
    struct sWho
    {
        const char16_t* id;
        Int level;
        Bool takes;
    };
    for (const sWho& who : {sWho{u"BaristaWoman", 2, true}, sWho{u"BaristaMan", 2, true},
                            sWho{u"BaristaWoman", 1, false}, sWho{u"BaristaMan", 0, false},
                            sWho{u"WaiterMan", 2, false}})
    {
        SCOPED_TRACE(WString(who.id).toString() + " at level " + std::to_string(who.level));
        const cStaffUnitPtr member = worker(who.id, who.level);
        for (const char16_t* id : {u"EspressoMachine", u"LatteMachine"})
            if (!drinkDevice(id)->hasHotSpot())
                drinkDevice(id)->createHotSpot(HST_DrinkDevice);
        cStaffUnit::sHotSpotSearchResult result;
        const cHotSpotPtr found = member->findAppropriateHotSpot(false, result, false);
        EXPECT_EQ(found && found->isCategoryOf(u"drink_device"), who.takes);
    }
}

class GoneTarget : public StaffJobsWorld
{
};

TEST_F(GoneTarget, AProductOnNoTableIsGivenBackAfterTheShortIdle)
{
    const cStaffUnitPtr member = worker(u"BaristaWoman");
    const cTableUnitPtr waiter_table = tableUnit(u"WaiterTable");
    for (const Bool paper_order : {true, false})
    {
        SCOPED_TRACE(paper_order ? "paper order" : "ready product");
        const cProductUnitPtr job = paper_order
                                        ? paperOrder(u"CoffeeLatte", 1)
                                        : readyProduct(u"CoffeeLatte", 1, u"WaiterTable", 2);
        job->setState(US_IDLE);
        ASSERT_EQ(waiter_table->geReadyProduct(job), job);
        ASSERT_FALSE(job->getHolder());
        job->acceptProcessing(member);
        if (paper_order)
            member->DO_moveToWaiterTable();
        else
            member->RP_moveToTable();
        EXPECT_FALSE(member->getActionItem());
        EXPECT_FALSE(member->getTargetUnit());
        frame();
        EXPECT_FALSE(job->isProcessing());
        EXPECT_NE(member->getStaffCurrentJob(), job);
        offDuty(*member);
        job->deleteHotSpot(false);
    }
}

}  // namespace
