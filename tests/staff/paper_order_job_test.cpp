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

// Drives staff members through product and device jobs frame by frame and checks where they
// walked, what they ended up holding and who has the job afterwards. A test sets up members, a
// guest and a job, hands the job over or enters one of its steps directly, then runs frames until
// a condition holds. Loops over cases reuse the same level, so the end of a pass takes its job off
// offer before the next pass sets up its own. The list below is the latte's ingredients in the
// order the barista adds them.
const std::vector<WString> kLatteRecipe = {u"Milk", u"VanillaSyrup"};

// The walks among the entries, by target.
std::vector<std::string> walks(const std::vector<std::string>& _seen)
{
    // Entries without '>' are steps on the spot and are skipped. A target equal to the last one
    // kept is dropped, so "move>MilkFridge", a step there, then "walk_podnos>MilkFridge" gives a
    // single "MilkFridge", while a return after another target is listed again.
    std::vector<std::string> out;
    for (const std::string& entry : _seen)
    {
        const std::size_t at = entry.find('>');
        if (at != std::string::npos && (out.empty() || out.back() != entry.substr(at + 1)))
            out.push_back(entry.substr(at + 1));
    }
    return out;
}

Bool seen(const std::vector<std::string>& _seen, const std::string& _label)
{
    // The whole label has to match: "move>WaiterTable" does not count as
    // "walk_podnos>WaiterTable", which is how a tray walk is told from a plain one.
    return std::find(_seen.begin(), _seen.end(), _label) != _seen.end();
}

class PaperOrderJob : public StaffJobsWorld
{
};

// Runs in two halves with the same product: the barista turns the paper into a drink, then the
// waiter carries it to the guest. The guest's wait is withdrawn between them and offered again, so
// that neither member takes over the other's half.
TEST_F(PaperOrderJob, TheBaristaMakesThePaperOrderAndTheWaiterServesItsClient)
{
    reportingErrors(
        [&]
        {
            const cStaffUnitPtr barista = worker(u"BaristaWoman");
            const cStaffUnitPtr waiter = worker(u"WaiterMan");
            const cClientUnitPtr guest = waitingGuest(u"CoffeeLatte", 1);
            // Only the waiter serves the guest: the barista, done, would take it up.
            guest->setOrderTaker(waiter);
            // The cup stands at the machine before the job is handed over, and the expected route
            // below begins there.
            drinkDevice(u"LatteMachine")->addCupUnit();
            const cProductUnitPtr paper = paperOrder(u"CoffeeLatte", 1);
            const cTableUnitPtr waiter_table = tableUnit(u"WaiterTable");
            // The starting point for the later checks: the paper lies on the waiter table as an
            // order label, and ends up there again as US_IDLE with ingredients.
            ASSERT_EQ(paper->getHolder(), waiter_table);
            ASSERT_EQ(paper->getState(), US_ORDER_LABEL);

            // Kept as a reference and taken before the job starts, so that it shows the entries
            // the later frames add, also in the failure messages.
            const std::vector<std::string>& made = watch(barista);
            hand(barista, paper);
            // The result is a number of frames, so a value below the limit means that the
            // condition was met in time. A failed ASSERT leaves only the lambda it stands in.
            ASSERT_LT(runUntil([&] { return label(barista) == "walk_podnos>WaiterTable"; }), 6000)
                << ::testing::PrintToString(made);
            // The guest stops waiting while the barista carries the drink:
            // done, the barista would otherwise carry it to the guest itself.
            guest->deleteHotSpot(false);
            // The paper has a job of its own from the start, so having a hot spot is not enough:
            // its type must have changed to the ready product.
            ASSERT_LT(
                runUntil(
                    [&]
                    { return paper->hasHotSpot() && paper->getHotSpotType() == HST_ReadyProduct; }),
                6000)
                << ::testing::PrintToString(made);
            // Milk comes before syrup, the order of kLatteRecipe, which the ingredients check
            // below relies on as well.
            EXPECT_EQ(walks(made), (std::vector<std::string>{"LatteMachine", "MilkFridge",
                                                             "SyrupMachine", "WaiterTable"}));
            EXPECT_TRUE(seen(made, "walk_podnos>WaiterTable"))
                << "the drink is carried on the tray";
            // The paper order is the drink now, the cup's ingredients in the
            // order they went in.
            EXPECT_EQ(paper->getState(), US_IDLE);
            EXPECT_EQ(paper->getIngredients(), kLatteRecipe);
            EXPECT_TRUE(paper->hasThermo());
            EXPECT_EQ(paper->getHolder(), waiter_table);
            EXPECT_FALSE(paper->isProcessing());
            EXPECT_NE(barista->getStaffCurrentJob(), paper);
            EXPECT_FALSE(barista->getHoldingProduct()) << "the carried cup went";

            // The barista out of the way; the guest waits again.
            offDuty(*barista);
            // The barista must still be in the list here, since erase may not be given the end
            // iterator.
            m_workers.erase(std::find(m_workers.begin(), m_workers.end(), barista));
            guest->createWaitOrderHS();
            const std::vector<std::string>& served = watch(waiter);
            hand(waiter, paper);
            const cOrderPtr order = guest->getOrder();
            // The end is read from the guest's order, not from the waiter, so the run stops when
            // the drink has counted for the client.
            ASSERT_LT(runUntil([&] { return order->isAllOrderItemsCompleted(); }), 6000)
                << ::testing::PrintToString(served);
            EXPECT_TRUE(seen(served, "move>WaiterTable"));
            EXPECT_TRUE(seen(served, "take_cup"));
            EXPECT_TRUE(seen(served, "put_order")) << "handed over at the client";
            // Gone from the table in both directions: the product no longer names it as holder,
            // and the table no longer finds the product.
            EXPECT_NE(paper->getHolder(), waiter_table);
            EXPECT_FALSE(waiter_table->findPaperOrder(paper));
            EXPECT_NE(waiter->getStaffCurrentJob(), guest);
        });
}

// A drink in the hand (or none) at the waiter table: what the paper order
// holds then.
struct sHandCase
{
    const char* name;
    std::vector<const char16_t*> in_hand;  // empty: nothing in the hand
    // Kept apart from in_hand, since it also decides which walking state is expected.
    Bool holds_cup;
    // Compared as a list, so the order of the ingredients counts as well as their names.
    std::vector<WString> expected;
};

// The paper starts with Cream in every row, so the result shows where the ingredients came from.
// With Milk in the cup the paper ends with Milk alone, so Cream is replaced and not added to; with
// an empty hand Cream stays. The first row has the syrup before the milk, against the recipe, to
// show that the cup's order is taken over.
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
        // The same member serves all rows, so it goes back to its first position for the walk to
        // start alike.
        sendBack(barista, home);
        const cProductUnitPtr paper = paperOrder(u"CoffeeLatte", 1);
        paper->addIngredient(u"Cream");
        ASSERT_EQ(paper->getHolder(), waiter_table);
        // The job is only accepted, not started: the preparation is skipped and the test enters at
        // the walk to the waiter table.
        paper->acceptProcessing(barista);
        if (row.holds_cup)
        {
            cProductUnitPtr cup = product(u"CoffeeLatte", 0);
            for (const char16_t* ingredient : row.in_hand)
                cup->addIngredient(ingredient);
            barista->setHoldingProduct(cup);
        }
        barista->DO_moveToWaiterTable();
        // What is in the hand picks the state: a cup gives the tray walk, an empty hand the plain
        // one.
        EXPECT_EQ(barista->getState(), row.holds_cup ? US_WALK_PODNOS : US_MOVE);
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

// Why nobody wants the ready product by the time the member arrives.
struct sUnwantedCase
{
    const char* name;
    // Applied to the guest while the member is already walking, so that the job was still wanted
    // when it was taken.
    std::function<void(cClientUnit&)> change;
};

// The priority goes from 4 to 2 in both rows, one halving for one failed attempt, and the product
// stays on offer.
TEST_F(PaperOrderJob, AReadyProductNobodyWaitsForAnyMoreHalvesItsPriorityAndIsGivenBack)
{
    reportingErrors(
        [&]
        {
            const std::vector<sUnwantedCase> cases = {
                {"the client stopped waiting",
                 [](cClientUnit& _guest) { _guest.deleteHotSpot(false); }},
                {"only a courier's client waits",
                 [](cClientUnit& _guest) { _guest.setCourierClientFlag(true); }},
            };
            const cStaffUnitPtr waiter = worker(u"WaiterMan");
            const Vector2 home = waiter->getMapPosition();
            const cClientUnitPtr guest = waitingGuest(u"CoffeeLatte", 1);
            const cTableUnitPtr waiter_table = tableUnit(u"WaiterTable");
            for (const sUnwantedCase& row : cases)
            {
                SCOPED_TRACE(row.name);
                sendBack(waiter, home);
                // Undoes what the row before did to the shared guest: the first row removes its
                // wait-order job, the second sets the courier flag.
                guest->setCourierClientFlag(false);
                if (!guest->hasHotSpot())
                    guest->createWaitOrderHS();
                const cProductUnitPtr ready = readyProduct(u"CoffeeLatte", 1, u"WaiterTable", 1);
                ready->setPriority(4.0f);
                hand(waiter, ready);
                // One frame puts the walk under way, so the change that follows is met on arrival
                // and not at the start.
                frame();
                ASSERT_EQ(label(waiter), "move>WaiterTable");
                row.change(*guest);
                ASSERT_LT(runUntil([&] { return waiter->getStaffCurrentJob() != ready; }), 3000);
                EXPECT_FLOAT_EQ(ready->getPriority(), 2.0f);
                EXPECT_EQ(ready->getHolder(), waiter_table) << "it stays on the table";
                EXPECT_EQ(ready->getHotSpotType(), HST_ReadyProduct);
                EXPECT_FALSE(ready->isProcessing());
                EXPECT_FALSE(waiter->getHoldingProduct());
                // The member is taken off duty before the product is withdrawn and lifted, so the
                // next row begins with a new product on the table.
                offDuty(*waiter);
                ready->deleteHotSpot(false);
                waiter_table->geReadyProduct(ready);
            }
        });
}

// Both conditions are needed: a barista at level 1 is refused, and so is a waiter at level 2.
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
        // Both devices offer their job in every row, so a refusal comes from the member and not
        // from a lack of work.
        for (const char16_t* id : {u"EspressoMachine", u"LatteMachine"})
            if (!drinkDevice(id)->hasHotSpot())
                drinkDevice(id)->createHotSpot(HST_DrinkDevice);
        cStaffUnit::sHotSpotSearchResult result;
        const cHotSpotPtr found = member->findAppropriateHotSpot(false, result, false);
        // Finding some other job counts as not taking the device, so the rows that expect false do
        // not require an empty search.
        EXPECT_EQ(found && found->isCategoryOf(u"drink_device"), who.takes);
    }
}

// The member only starts the device: the cup count is 0 before and still 0 when the member has
// left, with the device working.
TEST_F(PaperOrderJob, TheBaristaStartsTheDeviceAndLeavesAfterPrepareDrink)
{
    reportingErrors(
        [&]
        {
            const cStaffUnitPtr barista = worker(u"BaristaWoman", 2);
            const auto espresso = drinkDevice(u"EspressoMachine");
            if (!espresso->hasHotSpot())
                espresso->createHotSpot(HST_DrinkDevice);
            ASSERT_EQ(espresso->getHotSpotType(), HST_DrinkDevice);
            ASSERT_EQ(espresso->getCupsAmount(), 0);
            const std::vector<std::string>& done = watch(barista);
            hand(barista, espresso);
            // Counted inside the condition below, so it stands for frames only as long as the
            // condition is evaluated once per frame.
            Int preparing = 0;
            const Int count = runUntil(
                [&]
                {
                    if (barista->getState() == US_PREPARE_DRINK)
                        ++preparing;
                    // Without the first part the condition could hold before the member had
                    // reached the device, as its state is not US_PREPARE_DRINK during the walk
                    // either.
                    return preparing > 0 && barista->getStaffCurrentJob() != espresso &&
                           barista->getState() != US_PREPARE_DRINK;
                });
            ASSERT_LT(count, 6000) << ::testing::PrintToString(done);
            // Guards the indexing below: done[2] needs three entries, and the first one is not
            // checked.
            ASSERT_GE(done.size(), 3u);
            EXPECT_EQ(done[1], "move>EspressoMachine");
            EXPECT_EQ(done[2], "prepare_drink");
            EXPECT_FALSE(espresso->hasHotSpot());
            EXPECT_TRUE(espresso->isWork()) << "the member did not wait for the cups";
            EXPECT_EQ(espresso->getCupsAmount(), 0);
            // The wait was prepare_drink's own length.
            barista->setState(US_PREPARE_DRINK);
            // The length is asked of the current state, hence the state set just before. The
            // counted frames may differ from it by one and a half frames at most.
            EXPECT_NEAR(preparing * kFrame, barista->getCurrentStateAminationLength(),
                        1.5f * kFrame);
        });
}

// Walks whose target has every staff place held.
class RefusedWalk : public StaffJobsWorld
{
protected:
    cProductUnitPtr onWaiterTable(Bool _paper)
    {
        return _paper ? paperOrder(u"CoffeeLatte", 1)
                      : readyProduct(u"CoffeeLatte", 1, u"WaiterTable", 1);
    }
};

// A refused walk leaves the member with the job until the next frame; then the job is free and
// still offered, and a second member finds it once the places are released.
TEST_F(RefusedWalk, TheMemberGivesTheJobBackAfterTheShortIdleAndAnotherMayTakeIt)
{
    reportingErrors(
        [&]
        {
            // A third person, neither the member nor the other of any row, so that the occupied
            // places belong to nobody under test.
            const cStaffUnitPtr holder = worker(u"WaiterWoman");
            const cClientUnitPtr guest = waitingGuest(u"CoffeeLatte", 1);
            // No other device competes for the baristas' search.
            for (const cGameUnitPtr& device : m_devices)
                if (device->getName() != u"EspressoMachine" && device->hasHotSpot() &&
                    device->getHotSpotType() == HST_DrinkDevice)
                    device->deleteHotSpot(false);
            struct sRow
            {
                const char* name;
                const char16_t* member;
                // Used for both the member and the other; the device row has 2, the level the
                // search for a device job asks for.
                Int level;
                const char16_t* other;
                Int kind;  // 0 ready product, 1 paper order, 2 drink device
            };
            for (const sRow& row :
                 {sRow{"a ready product on the waiter table", u"WaiterMan", 0, u"BaristaMan", 0},
                  sRow{"the paper order's drink to the waiter table", u"BaristaWoman", 0,
                       u"WaiterMan", 1},
                  sRow{"a drink device", u"BaristaWoman", 2, u"BaristaMan", 2}})
            {
                SCOPED_TRACE(row.name);
                const cStaffUnitPtr member = worker(row.member, row.level);
                const cStaffUnitPtr other = worker(row.other, row.level);
                // The guest waits (so that products are offered) for the holder.
                guest->setOrderTaker(holder);
                // For a device the job and the walk's target are the same unit; for a product the
                // job is the product and the target is the table it lies on.
                cHotSpotPtr job;
                cGameUnitPtr target;
                if (row.kind == 2)
                {
                    const auto espresso = drinkDevice(u"EspressoMachine");
                    if (!espresso->hasHotSpot())
                        espresso->createHotSpot(HST_DrinkDevice);
                    job = espresso;
                    target = espresso;
                }
                else
                {
                    job = onWaiterTable(row.kind == 1);
                    target = tableUnit(u"WaiterTable");
                }
                ASSERT_TRUE(job->hasHotSpot());
                // Every staff place of the target held by someone else.
                Int held = 0;
                // One holder is assigned to all the places, and held remembers how many there are
                // to release later.
                for (const cAccessPoint& point : target->getAccessPoints())
                {
                    target->addInsideUnits(holder);
                    target->assingAccessPoint(holder, point.index);
                    ++held;
                }
                // With no places at all the loop would have blocked nothing, and the row would not
                // test occupied places.
                ASSERT_GT(held, 0);

                // The paper order enters at its last walk, to the waiter table, because startJob
                // would begin with the preparation; the other two start normally.
                job->acceptProcessing(member);
                if (row.kind == 1)
                    member->DO_moveToWaiterTable();
                else
                    member->startJob();
                EXPECT_FALSE(member->getActionItem()) << "no dead walk is kept";
                EXPECT_EQ(member->getStaffCurrentJob(), job) << "not before the idle";
                frame();
                EXPECT_FALSE(job->isProcessing());
                EXPECT_TRUE(job->hasHotSpot());
                // Given back, and another job (or rest) chosen at once.
                EXPECT_NE(member->getStaffCurrentJob(), job);

                // The member may have taken the guest meanwhile, which hides
                // the guest's products from the search.
                offDuty(*member);
                // The staff side (0) of every place free again.
                for (Int k = 0; k < held; ++k)
                    target->changeAccessPointState(holder, cAccessPoint::STAFF_SIDE,
                                                   cAccessPoint::AP_FREE);
                // The places are released above with one call for each, as the call names the
                // holder and not a place; only then does the holder leave the target.
                target->removeInsideUnit(holder);
                cStaffUnit::sHotSpotSearchResult result;
                // The same job must come back, which shows that the refusal neither withdrew it
                // nor left it reserved for the first member.
                EXPECT_EQ(other->findAppropriateHotSpot(false, result, false), job);
                if (row.kind != 2)
                {
                    // Off the table as the player would take it.
                    const auto product = boost::dynamic_pointer_cast<cProductUnit>(job);
                    product->deleteHotSpot(false);
                    product->setState(US_IDLE);
                    tableUnit(u"WaiterTable")->geReadyProduct(product);
                }
            }
        });
}

class GoneTarget : public StaffJobsWorld
{
};

// Here the product is still offered but lies nowhere, so the walk has no target from the start,
// unlike a target whose places are taken.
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
        // Taking the product off returns it and clears its holder, the state this test needs; its
        // job stays on offer.
        ASSERT_EQ(waiter_table->geReadyProduct(job), job);
        ASSERT_FALSE(job->getHolder());
        job->acceptProcessing(member);
        // The two kinds enter by different steps, and both have to cope with a product that has no
        // holder.
        if (paper_order)
            member->DO_moveToWaiterTable();
        else
            member->RP_moveToTable();
        EXPECT_FALSE(member->getActionItem());
        EXPECT_FALSE(member->getTargetUnit());
        // The job is given back during this one frame, not in the call that failed to start the
        // walk.
        frame();
        EXPECT_FALSE(job->isProcessing());
        EXPECT_NE(member->getStaffCurrentJob(), job);
        offDuty(*member);
        // Withdraws the offer, so that the paper order of the first pass cannot be chosen in the
        // second.
        job->deleteHotSpot(false);
    }
}

}  // namespace
