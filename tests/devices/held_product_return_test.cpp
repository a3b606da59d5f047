// What the player holds given back on the demo level: a dessert to its box,
// a plain drink to its machine, other drinks and order papers onto
// "WaiterTable" (or dropped when it is full), garbage kept; the player's
// action cancelled afterwards unless tip 13 is shown; and the right click
// that starts it.

#include <vector>

#include "devices/device_kinds.h"
#include "level/game.h"
#include "table_world.h"

using namespace TableTest;

namespace
{

// Puts something in the player's hand on a running demo level, starts the return, and looks at
// where the thing ended up. busy() gives the player a work device and cancelled() tells whether
// the return let go of it, so busy() has to be called again before each return whose cancelling is
// checked. Boxes, machines and the waiter table keep what earlier steps put into them, so amounts
// are compared with values read beforehand.
class HeldProductReturn : public TableWorld
{
protected:
    void SetUp() override
    {
        TableWorld::SetUp();
        // A fatal failure in the base SetUp() only leaves that function, so it is checked here
        // before the level is run.
        if (HasFatalFailure())
            return;
        run();
    }

    template <class tUnit>
    boost::shared_ptr<tUnit> unit(const char16_t* _id)
    {
        // An unknown id and a unit of another class both give null and a recorded failure, not a
        // stop; tests that go on to use the unit assert it themselves.
        auto found = boost::dynamic_pointer_cast<tUnit>(level().getUnitById(_id));
        EXPECT_TRUE(found) << WString(_id).toString();
        return found;
    }
    // A unit of the test in the hand.
    cProductUnitPtr inHand(const char16_t* _type, Int _level)
    {
        cProductUnitPtr made = product(_type, _level);
        player()->takeProduct(made);
        // The product is returned so that a test can still look for it once the hand is empty.
        return made;
    }
    // The player is busy at a device, which a cancel lets go of (emptying
    // the hand alone does not).
    void busy() { player()->setWorkDevice(unit<cDeviceUnit>(u"TeaMachine")); }
    Bool cancelled() { return !player()->getWorkDevice(); }
    Bool onWaiterTable(const cGameUnitPtr& _product)
    {
        return inside(table(u"WaiterTable"), _product);
    }
    // Every cup point of the waiter table taken.
    void fillWaiterTable()
    {
        const cTableUnitPtr waiter = table(u"WaiterTable");
        // Points that already hold a cup are skipped, so this works whatever the table carried
        // before.
        for (Int point = 0; point < Int(waiter->getCupPoints().size()); ++point)
            if (!cupOn(waiter, point))
                on(waiter, point, US_IDLE, u"Tea");
        ASSERT_FALSE(waiter->hasFreeCupPoints());
    }
};

TEST_F(HeldProductReturn, ADessertGoesBackIntoItsBox)
{
    const auto box = unit<cProductBoxUnit>(u"CakeBox");
    ASSERT_TRUE(box);
    const UInt before = box->getProductAmount(0);
    // Two cakes are put back in this test, so the box needs room for both: with a maximum of 5 it
    // may hold 3 at most beforehand.
    ASSERT_LT(before + 1, box->getMaxProductAmounts().at(0));
    player()->takeProduct(u"Cake", 0);
    busy();
    level().returnPlayerProductBack();
    EXPECT_EQ(box->getProductAmount(0), before + 1);
    EXPECT_EQ(player()->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_FALSE(player()->getHoldingProduct());
    EXPECT_TRUE(cancelled());

    // While tip 13 is shown the player's action goes on.
    tips().checkAndShow(TIP13_LARDER, cTutorialManager::TT_Common, false, nullptr, Vector2(),
                        false);
    ASSERT_EQ(getTutorialManager()->getActiveTipIndex(), 13);
    player()->takeProduct(u"Cake", 0);
    busy();
    level().returnPlayerProductBack();
    // The tip keeps only the player's action alive; the cake goes back into the box just as
    // before.
    EXPECT_EQ(box->getProductAmount(0), before + 2);
    EXPECT_FALSE(player()->getHoldingProduct());
    EXPECT_FALSE(cancelled());
}

TEST_F(HeldProductReturn, WhatNothingOnTheLevelTakesBackIsDropped)
{
    struct sRow
    {
        const char* what;
        // Ids of the units taken off the level for the row, so that nothing is left to receive the
        // product.
        std::vector<const char16_t*> gone;
        const char16_t* type;
        Bool paper;
    };
    const sRow rows[] = {
        {"a cake without its box", {u"CakeBox"}, u"Cake", false},
        {"a plain espresso without its machines", {u"EspressoMachine", u"EspressoMachine2"},
         u"CoffeeEspresso", false},
        {"an order paper without the waiter table", {u"WaiterTable"}, u"CoffeeLatte", true},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Holds on to the removed units so that they can be put back at the end of the row.
        std::vector<cGameUnitPtr> taken_out;
        for (const char16_t* id : row.gone)
        {
            // A unit the day does not use is not on the level anyway.
            if (const cGameUnitPtr gone = level().getUnitById(id))
            {
                level().removeUnitFromUnitsList(gone, id);
                taken_out.push_back(gone);
            }
        }
        // If none of the ids were on the level, the row would remove nothing and prove nothing.
        ASSERT_FALSE(taken_out.empty());
        // A paper is bound for the table and not for a producing device, so this check is made for
        // real products only.
        if (!row.paper)
        {
            ASSERT_FALSE(level().getProducedDevice(
                m_config->getUnitType(m_config->getUnitTypeId(row.type)), 0, true));
        }
        const cProductUnitPtr held = inHand(row.type, 0);
        if (row.paper)
            held->setState(US_ORDER_LABEL);
        busy();
        level().returnPlayerProductBack();
        EXPECT_FALSE(player()->getHoldingProduct());
        EXPECT_EQ(player()->getHoldType(), cPlayerUnit::HOLD_NOTHING);
        EXPECT_TRUE(cancelled());
        // Put back before the check below, which has to find "WaiterTable" by its id, and before
        // the next row, which expects a whole level.
        for (const cGameUnitPtr& unit : taken_out)
            level().addUnitInUnitsList(unit);
        EXPECT_FALSE(onWaiterTable(held));
    }
}

TEST_F(HeldProductReturn, DrinksGoToTheirMachineOrTheWaiterTable)
{
    const auto machine = unit<cDrinkDeviceUnit>(u"EspressoMachine");
    ASSERT_TRUE(machine);
    ASSERT_TRUE(machine->hasFreeSpace());
    // Read before any return, as the demo level need not start with an empty machine.
    const Int cups = machine->getCupsAmount();

    // A plain drink of level 0 is a cup the machine takes back.
    const cProductUnitPtr plain = inHand(u"CoffeeEspresso", 0);
    busy();
    level().returnPlayerProductBack();
    EXPECT_EQ(machine->getCupsAmount(), cups + 1);
    EXPECT_FALSE(player()->getHoldingProduct());
    EXPECT_FALSE(onWaiterTable(plain));
    EXPECT_TRUE(cancelled());

    struct sRow
    {
        const char* what;
        Int level;
        const char16_t* ingredient;
    };
    // Either change stops the cup from being plain: a higher level, or an added ingredient even at
    // level 0.
    const sRow rows[] = {
        {"a drink of level 1", 1, nullptr},
        {"a drink of level 0 with milk", 0, u"Milk"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cProductUnitPtr drink = inHand(u"CoffeeEspresso", row.level);
        if (row.ingredient)
        {
            ASSERT_TRUE(drink->addIngredient(row.ingredient));
        }
        busy();
        level().returnPlayerProductBack();
        // The one extra cup is the plain drink returned above, so neither of these drinks has
        // reached the machine.
        EXPECT_EQ(machine->getCupsAmount(), cups + 1) << "the machine takes none";
        EXPECT_TRUE(onWaiterTable(drink));
        EXPECT_FALSE(player()->getHoldingProduct());
        EXPECT_TRUE(cancelled());
    }

    // A full waiter table: the drink is dropped.
    fillWaiterTable();
    // Level 1 again, which the machine refuses, so the full table was the only place left for it.
    const cProductUnitPtr dropped = inHand(u"CoffeeEspresso", 1);
    level().returnPlayerProductBack();
    EXPECT_FALSE(player()->getHoldingProduct());
    EXPECT_FALSE(onWaiterTable(dropped));
}

TEST_F(HeldProductReturn, APlainDrinkTheMachineHasNoRoomForGoesToTheWaiterTable)
{
    const auto machine = unit<cDrinkDeviceUnit>(u"EspressoMachine");
    ASSERT_TRUE(machine);
    // The limit of 100 lets a machine that never fills up fail at the assertion below and not loop
    // for ever.
    for (Int i = 0; i < 100 && machine->hasFreeSpace(); ++i)
        machine->addCupUnit();
    ASSERT_FALSE(machine->hasFreeSpace());
    const Int cups = machine->getCupsAmount();
    const cProductUnitPtr drink = inHand(u"CoffeeEspresso", 0);
    level().returnPlayerProductBack();
    EXPECT_EQ(machine->getCupsAmount(), cups);
    // The drink would suit the machine, so the table serves here as the second choice when there
    // is no room.
    EXPECT_TRUE(onWaiterTable(drink));
    EXPECT_FALSE(player()->getHoldingProduct());
}

TEST_F(HeldProductReturn, AnOrderPaperGoesOntoTheWaiterTableAndGarbageStaysInTheHand)
{
    const cProductUnitPtr paper = inHand(u"CoffeeLatte", 1);
    // The state alone turns a drink product into an order paper.
    paper->setState(US_ORDER_LABEL);
    busy();
    level().returnPlayerProductBack();
    EXPECT_TRUE(onWaiterTable(paper));
    EXPECT_FALSE(player()->getHoldingProduct());
    EXPECT_TRUE(cancelled());

    player()->takeGarbage();
    const cGameUnitPtr bag = player()->getHoldingProduct();
    ASSERT_TRUE(bag);
    busy();
    level().returnPlayerProductBack();
    // The very same bag must still be held, not just something of the same type.
    EXPECT_EQ(player()->getHoldingProduct(), bag);
    EXPECT_EQ(player()->getHoldType(), cPlayerUnit::HOLD_GARBAGE);
    EXPECT_FALSE(cancelled()) << "nothing is cancelled";
    // Empties the hand for the trashed drink, since the return has left the bag in it.
    player()->deleteHoldingProduct();

    // A trashed drink counts as garbage.
    const cProductUnitPtr trash = inHand(u"CoffeeLatte", 0);
    // Trash is told by the state: the same type and level without it would be returned as a drink.
    trash->setState(US_TRASH);
    busy();
    level().returnPlayerProductBack();
    EXPECT_EQ(player()->getHoldingProduct(), trash);
    EXPECT_FALSE(cancelled());
}

TEST_F(HeldProductReturn, APaperWithNoRoomOnTheWaiterTableIsDropped)
{
    fillWaiterTable();
    const cProductUnitPtr paper = inHand(u"CoffeeLatte", 1);
    paper->setState(US_ORDER_LABEL);
    // The table step is called directly here, without the choice of receiver that
    // returnPlayerProductBack() makes first.
    level().returnPlayerProductOnWaiterTable();
    EXPECT_FALSE(player()->getHoldingProduct());
    EXPECT_EQ(player()->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_FALSE(onWaiterTable(paper));
}

TEST_F(HeldProductReturn, TheRightClickGivesBackOnlyWhileTheLevelRunsWithoutATip)
{
    const auto box = unit<cProductBoxUnit>(u"CakeBox");
    ASSERT_TRUE(box);
    box->postTakeProduct(0);
    // Read after postTakeProduct(), so that taken + 1 at the end counts only the cake the player
    // gives back.
    const UInt taken = box->getProductAmount(0);
    player()->takeProduct(u"Cake", 0);

    // The same cake stays in the hand through both refused clicks and is the one the third click
    // returns.
    level().pause();
    level().onRightClick();
    EXPECT_TRUE(player()->getHoldingProduct()) << "paused";
    level().unpause();

    tips().checkAndShow(TIP13_LARDER, cTutorialManager::TT_Common, false, nullptr, Vector2(),
                        false);
    ASSERT_TRUE(getTutorialManager()->isTipActive());
    level().onRightClick();
    EXPECT_TRUE(player()->getHoldingProduct()) << "a tip is shown";
    getTutorialManager()->cancelActiveTip();
    ASSERT_FALSE(getTutorialManager()->isTipActive());
    // Makes sure that neither the pause nor the tip is still in the way, so the next click tests
    // the allowed case.
    ASSERT_TRUE(level().isRunning());

    busy();
    level().onRightClick();
    EXPECT_FALSE(player()->getHoldingProduct());
    EXPECT_EQ(box->getProductAmount(0), taken + 1);
    EXPECT_TRUE(cancelled());

    // An empty hand: the action is cancelled all the same.
    busy();
    // Nothing is held after the previous click, so this one can only cancel the player's action.
    level().onRightClick();
    EXPECT_TRUE(cancelled());
}

}  // namespace
