// The drink machines (drink_device_world.h): the cycle and the cups it
// brings, the job the machine offers, the cups taken and put back, who may
// take the machine's job, and the espresso machine's tutorial steps.

#include <string>
#include <vector>

#include "clients/client_unit.h"
#include "drink_device_world.h"
#include "ui/picture.h"

using namespace DrinkDeviceTest;

namespace
{

// Cups are driven here one frame at a time and each test checks what the machine, the player's
// hand or the tutorial is left with. machine() puts a device on the level, runCycle() starts its
// work and processes it until the cycle ends, noting each change of the cup count, and
// runPreparePhase() stops just before the work phase's first frame. Time comes from a fixed-step
// timer, so cups fall due at times that can be worked out by hand. The level, the player, the tips
// and the list of played sounds are shared by the rows of a test, so rows empty the hand, cancel
// tips or clear the list where the next check depends on it.
TEST_F(DrinkDevice, CupsComeAsTheWorkTimePassesItsSlicesAndAtItsEnd)
{
    struct sRow
    {
        Int level;
        // Phase time left at which each cup but the last falls due. Level 2 brings three cups in 3
        // s, so slices of 1 s end at 2.0 and 1.0 s left; level 0 brings one cup and has no inner
        // slice.
        std::vector<Float> slice_ends;
    };
    // "EspressoMachine" works 3 s at levels 0 and 2.
    const sRow rows[] = {{0, {}}, {2, {2.0f, 1.0f}}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "level " << row.level);
        m_sounds->played.clear();
        // Each row needs its own id, as the first machine is still on the level when the second
        // one runs.
        const cDrinkDevicePtr device = machine(row.level, row.level == 0 ? u"Level0" : u"Level2");
        const std::vector<sCupMoment> moments = runCycle(device);
        // runCycle() notes one moment per change of the count, so the inner slices plus the cup at
        // the end make the size. The assertion also guards the indexing below.
        ASSERT_EQ(moments.size(), row.slice_ends.size() + 1);
        for (std::size_t i = 0; i < row.slice_ends.size(); ++i)
        {
            // A cup comes in the first frame that leaves less time than the slice end, so it is at
            // most one frame late: for 2.0 s that is between about 1.983 and 2.0 s.
            EXPECT_LT(moments[i].time_left, row.slice_ends[i]) << "cup " << i;
            EXPECT_GE(moments[i].time_left, row.slice_ends[i] - kFrame) << "cup " << i;
            EXPECT_FALSE(moments[i].idle);
        }
        EXPECT_TRUE(moments.back().idle) << "the last cup comes as the work phase ends";
        EXPECT_EQ(device->getCupsAmount(), row.level + 1);
        EXPECT_EQ(device->getState(), US_IDLE);
        // The frame of the "cups" layer equals the number of cups, with frame 0 for none.
        EXPECT_EQ(cupsFrame(device), UInt(row.level + 1));
        EXPECT_EQ(playedCount("prepare_coffee"), 1);
        // One ready sound goes with each cup, while the prepare sound is played once a cycle. The
        // list was cleared at the top of the row, so earlier machines do not count.
        EXPECT_EQ(playedCount("ready_coffee"), row.level + 1);
    }
}

TEST_F(DrinkDevice, AFrameLongerThanASliceAddsOneCup)
{
    // With about 3 s left, a frame of 1.5 s passes only the slice end at 2.0, while one of 2.5 s
    // leaves about 0.5 s and passes both 2.0 and 1.0. Both must bring a single cup.
    for (const Float step : {1.5f, 2.5f})
    {
        SCOPED_TRACE(testing::Message() << "a frame of " << step << " s");
        const cDrinkDevicePtr device = machine(2, step < 2.0f ? u"Short" : u"Long");
        // The prepare phase is run in normal frames, so the long step falls wholly within the work
        // phase.
        runPreparePhase(device);
        device->process();
        ASSERT_EQ(device->getCupsAmount(), 0) << "the work phase's first frame brings none";
        timer().setStep(step);
        device->process();
        EXPECT_EQ(device->getCupsAmount(), 1);
        // The next row's prepare phase must again run in frames of 1/60 s, because the timer
        // outlives the row.
        timer().setStep(kFrame);
    }
}

TEST_F(DrinkDevice, AFullDeviceTakesNoMoreCupsUntilOneIsTaken)
{
    const cDrinkDevicePtr device = machine(2);
    for (Int i = 0; i < 3; ++i)
        device->addCupUnit();
    // Three cups are the most a level 2 machine holds.
    EXPECT_FALSE(device->hasFreeSpace());
    m_sounds->played.clear();
    // A full device still goes through its whole cycle; the cups that fall due are dropped without
    // a sound.
    runCycle(device);
    EXPECT_EQ(device->getCupsAmount(), 3);
    EXPECT_EQ(playedCount("ready_coffee"), 0);

    // A cup taken in the middle of the work phase lets the next due one in.
    runPreparePhase(device);
    // Leaves two cups and room for one. No slice has ended yet, as the work phase has not had its
    // first frame.
    ASSERT_TRUE(device->getCupUnit());
    // Stopping at 1.5 s lies between the slice ends at 2.0 and 1.0, so exactly one cup has fallen
    // due and the count goes from 2 back to 3.
    while (device->getPhaseTimeLeft() > 1.5f)
        device->process();
    EXPECT_EQ(device->getCupsAmount(), 3);
    // The list was last cleared before the full cycle, so this also shows that the earlier cycle
    // added no sound.
    EXPECT_EQ(playedCount("ready_coffee"), 1);
}

TEST_F(DrinkDevice, TheJobIsOfferedWhileTheDeviceHoldsNoCup)
{
    const cDrinkDevicePtr device = machine(2);
    EXPECT_TRUE(offersItsJob(device)) << "at level start";
    device->startWorkDevice();
    EXPECT_FALSE(offersItsJob(device)) << "a cycle withdraws it";
    runCycle(device);
    ASSERT_EQ(device->getCupsAmount(), 3);
    EXPECT_FALSE(offersItsJob(device)) << "the end of a cycle offers none";
    std::vector<cProductUnitPtr> cups;
    // Here left is the count after the take, so the three takes check 2, 1 and 0, and only the
    // last one brings the job back.
    for (Int left = 2; left >= 0; --left)
    {
        cups.push_back(device->getCupUnit());
        // offersItsJob() also checks that the registry of free hot spots agrees with the device's
        // own hot spot.
        EXPECT_EQ(offersItsJob(device), left == 0) << left << " cups left";
    }
    device->addCupUnit();
    EXPECT_FALSE(offersItsJob(device)) << "the first cup of an empty device withdraws it";
}

TEST_F(DrinkDevice, ACupTakenIsAProductOfTheDrinkTheDeviceMakes)
{
    struct sRow
    {
        const char16_t* type;
        const char16_t* drink;
    };
    const sRow rows[] = {{u"EspressoMachine", u"CoffeeEspresso"},
                         {u"AmericanoMachine", u"CoffeeAmericano"},
                         {u"TeaMachine", u"Tea"},
                         {u"LatteMachine", u"CoffeeLatte"}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(WString(row.type).toString());
        // The type name doubles as the id, which keeps the four machines apart on the level.
        const cDrinkDevicePtr device = machine(1, row.type, row.type);
        device->addCupUnit();
        device->addCupUnit();
        EXPECT_EQ(cupsFrame(device), 2u);
        m_sounds->played.clear();
        const cProductUnitPtr cup = device->getCupUnit();
        ASSERT_TRUE(cup);
        // The name is the same for every machine; the drink is told by the unit type.
        EXPECT_EQ(cup->getName(), u"cup_from_device");
        EXPECT_EQ(cup->getUnitType()->getName(), row.drink);
        // The cup is of level 0 although the machine is of level 1, so the machine's level does
        // not pass to its product.
        EXPECT_EQ(cup->getUpgradeLevel(), 0);
        EXPECT_EQ(playedCount("take_unit"), 1);
        EXPECT_EQ(device->getCupsAmount(), 1);
        EXPECT_EQ(cupsFrame(device), 1u);
        ASSERT_TRUE(device->getCupUnit());
        EXPECT_EQ(cupsFrame(device), 0u);

        // Cleared so that the take from an empty device can be shown to play nothing.
        m_sounds->played.clear();
        EXPECT_FALSE(device->getCupUnit()) << "an empty device gives nothing";
        EXPECT_TRUE(m_sounds->played.empty());
        EXPECT_EQ(device->getCupsAmount(), 0);
    }
}

TEST_F(DrinkDevice, AnEmptyHandTakesACupOrStartsACycle)
{
    const cDrinkDevicePtr device = machine(0);
    // Hand and device are both empty here, the one combination in which a click starts the work.
    device->onClicked(level().getPlayerUnit());
    EXPECT_TRUE(device->isWork()) << "an empty idle device starts its cycle";
    EXPECT_EQ(player().getState(), US_PREPARE_DRINK);
    EXPECT_EQ(player().getHoldType(), cPlayerUnit::HOLD_NOTHING);
    // The second click comes during the cycle and must neither fill the hand nor stop the work
    // that runCycle() then finishes.
    device->onClicked(level().getPlayerUnit());
    EXPECT_EQ(player().getHoldType(), cPlayerUnit::HOLD_NOTHING)
        << "a working device gives nothing";

    runCycle(device);
    ASSERT_EQ(device->getCupsAmount(), 1);
    device->onClicked(level().getPlayerUnit());
    EXPECT_EQ(device->getCupsAmount(), 0);
    ASSERT_EQ(player().getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    const cProductUnitPtr cup =
        boost::dynamic_pointer_cast<cProductUnit>(player().getHoldingProduct());
    ASSERT_TRUE(cup);
    EXPECT_TRUE(cup->isByPlayer());
    EXPECT_EQ(cup->getState(), US_IDLE);
    // A match needs both the drink and the level: the same drink at level 1 and another drink at
    // level 0 both fail.
    EXPECT_TRUE(player().isHoldingProductMatched(u"CoffeeEspresso", 0));
    EXPECT_FALSE(player().isHoldingProductMatched(u"CoffeeEspresso", 1));
    EXPECT_FALSE(player().isHoldingProductMatched(u"Tea", 0));
    player().throwProduct(true);
}

TEST_F(DrinkDevice, OnlyAnUntouchedCupOfItsDrinkGoesBack)
{
    const cDrinkDevicePtr device = machine(0);
    const cPlayerUnitPtr hand = level().getPlayerUnit();
    // Needs an empty hand and an empty device: a level 0 machine holds one cup, and with something
    // in the hand the click would try to give it back instead.
    auto takeCup = [&]
    {
        device->addCupUnit();
        device->onClicked(hand);
        EXPECT_EQ(hand->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
        return boost::dynamic_pointer_cast<cProductUnit>(hand->getHoldingProduct());
    };

    cProductUnitPtr cup = takeCup();
    device->onClicked(hand);
    EXPECT_EQ(device->getCupsAmount(), 1) << "a fresh cup goes back";
    EXPECT_EQ(hand->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    // The device keeps a count of cups, so the returned unit itself is only hidden.
    EXPECT_EQ(cup->getState(), US_HIDDEN);

    // Takes out the cup just returned; otherwise the machine would be full when takeCup() adds the
    // next one.
    device->getCupUnit();
    cup = takeCup();
    // A frame of cooling, as on a table, and taken up again.
    cup->showThermo();
    cup->process();
    cup->hideThermo();
    // A single processed frame with the thermometer shown is enough to end a cup's freshness for
    // good; hiding it again does not restore it.
    ASSERT_FALSE(cup->isFresh());
    device->onClicked(hand);
    EXPECT_EQ(device->getCupsAmount(), 0) << "a cooled cup stays in the hand";
    EXPECT_EQ(hand->getHoldingProduct(), cup);
    hand->throwProduct(true);

    // Another drink, or any cup while the device is full.
    const cDrinkDevicePtr tea = machine(0, u"Tea1", u"TeaMachine");
    tea->addCupUnit();
    tea->onClicked(hand);
    // The espresso machine is empty at this point, so only the kind of drink can be the reason for
    // the refusal.
    device->onClicked(hand);
    EXPECT_EQ(device->getCupsAmount(), 0);
    EXPECT_TRUE(hand->isHoldingProductMatched(u"Tea", 0));
    // The first tea is still in the hand, so this one fills the machine's single place. The drink
    // now matches and the lack of room alone keeps the cup in the hand.
    tea->addCupUnit();
    tea->onClicked(hand);
    EXPECT_EQ(tea->getCupsAmount(), 1) << "full";
    EXPECT_EQ(hand->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    hand->throwProduct(true);
}

TEST_F(DrinkDevice, ItTakesClicksWithAnEmptyHandOrAProductOnly)
{
    const cDrinkDevicePtr device = machine(0);
    const cPlayerUnitPtr hand = level().getPlayerUnit();
    struct sRow
    {
        Int hold;
        Bool clickable;
    };
    const sRow rows[] = {{cPlayerUnit::HOLD_NOTHING, true},
                         {cPlayerUnit::HOLD_PRODUCT, true},
                         {cPlayerUnit::HOLD_CART, false},
                         {cPlayerUnit::HOLD_GARBAGE, false}};
    for (const sRow& row : rows)
    {
        // getHoldType() gives a reference, so the type is set directly and no product or cart is
        // really held.
        hand->getHoldType() = row.hold;
        EXPECT_EQ(device->isOverlayableAndClickable(), row.clickable) << "hold type " << row.hold;
        if (row.hold >= cPlayerUnit::HOLD_CART)
        {
            // The device is idle and empty, so a click that got through would show as a started
            // cycle.
            device->onClicked(hand);
            EXPECT_FALSE(device->isWork()) << "hold type " << row.hold;
        }
    }
    // The hand holds nothing real, so its type is put back to match before the fixture is torn
    // down.
    hand->getHoldType() = cPlayerUnit::HOLD_NOTHING;
}

TEST_F(DrinkDevice, OnlyBaristasAtLevelTwoTakeTheJob)
{
    const cDrinkDevicePtr device = machine(2);
    struct sRow
    {
        const char16_t* type;
        Int level;
        Bool suits;
    };
    // The rows vary one thing at a time: both barista types suit at level 2, lower levels of the
    // same types do not, and level 2 does not help a waiter.
    const sRow rows[] = {{u"BaristaMan", 2, true},  {u"BaristaWoman", 2, true},
                         {u"BaristaMan", 1, false}, {u"BaristaWoman", 0, false},
                         {u"WaiterMan", 2, false},  {u"WaiterWoman", 2, false}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << WString(row.type).toString() << " " << row.level);
        const cStaffUnitPtr member = staff(row.type, row.level);
        EXPECT_EQ(device->getSuitability(member) > 0.0f, row.suits);
        member->terminate();
        // staff() has just added this member at the end of m_units. It is dropped here because
        // TearDown() terminates every unit in that list, and this one has been terminated already.
        m_units.pop_back();
    }
    const cPlayerUnitPtr hand = level().getPlayerUnit();
    // The player is raised to the level that suits a barista, so the zero cannot come from too low
    // a level.
    hand->setUpgradeLevel(2, hand->getState(), true);
    EXPECT_EQ(device->getSuitability(hand), 0.0f) << "the player";
}

TEST_F(DrinkDevice, AnIdleLookWithoutCupsIsAnErrorOfTheUnitFile)
{
    // Not ended as a level ends it: its cancel would go idle again.
    cGameUnitPtr cupless = make(u"Cupless", u"CuplessMachine");
    // The unit comes from make() and not machine(), because placing it would set the idle state at
    // once and fail outside errorOf(). Its file has the "cups" layer in the work look only.
    EXPECT_NE(LevelTest::errorOf([&] { cupless->setState(US_IDLE); })
                  .find("cDrinkDeviceUnit::onStateChanged(). Incorrect CuplessMachine.xml. No "
                        "'cups' button id"),
              std::string::npos);
    EXPECT_EQ(LevelTest::errorOf([&] { cupless->setState(US_WORK); }), "")
        << "only the idle look must show cups";
    // The unit was never added to m_units, so TearDown() would not end it.
    release(cupless);
}

TEST_F(DrinkDevice, AWorkPhaseOfNoTimeEndsInItsFirstFrameWithoutACup)
{
    const cDrinkDevicePtr device = machine(0, u"Instant1", u"InstantMachine");
    device->startWorkDevice();
    // Even a phase of 0 s takes a frame of its own: this one ends the prepare phase and the next
    // one the work phase.
    device->process();
    EXPECT_TRUE(device->isWork()) << "the prepare phase's frame";
    device->process();
    EXPECT_EQ(device->getState(), US_IDLE);
    EXPECT_FALSE(device->isCycling());
    // The cycle ends normally, yet with no work time there is no slice to bring a cup, not even
    // the last one.
    EXPECT_EQ(device->getCupsAmount(), 0);
}

TEST_F(DrinkDevice, CancellingLeavesItIdleWithItsCups)
{
    const cDrinkDevicePtr device = machine(2);
    device->addCupUnit();
    // Emptying the device makes it offer its job, which gives the last check a hot spot that has
    // really been there.
    device->getCupUnit();
    ASSERT_TRUE(device->hasHotSpot());
    device->addCupUnit();
    runPreparePhase(device);
    device->cancel();
    EXPECT_EQ(device->getState(), US_IDLE);
    EXPECT_FALSE(device->isCycling());
    // The cup added before the cycle stays, and the cancelled cycle brings none of its own.
    EXPECT_EQ(device->getCupsAmount(), 1);
    EXPECT_EQ(device->getProgressPicture()->getAnimFrame(), 0u);
    // A cup is left, so going idle must not offer the job again.
    EXPECT_FALSE(device->hasHotSpot());
}

TEST_F(DrinkDevice, WhileATipHoldsTheUnitsTheCycleStandsStill)
{
    const cDrinkDevicePtr device = machine(2);
    // The tip points at this second machine, so the device being measured is not the target
    // itself.
    const cDrinkDevicePtr other = machine(0, u"Other");
    device->startWorkDevice();
    device->process();
    const Float left = device->getPhaseTimeLeft();
    tutorial().setEnabled(true);
    ASSERT_TRUE(tutorial().checkAndShow(TIP30_WAITER_TABLE, cTutorialManager::TT_Action, true,
                                        nullptr, Vector2(), false));
    cGameUnit::setTutorTarget(other);
    ASSERT_EQ(cGameUnit::getPublishedTutorTarget(), other.get());
    for (Int i = 0; i < 10; ++i)
        device->process();
    // Compared exactly, as no time at all may pass in the held frames.
    EXPECT_EQ(device->getPhaseTimeLeft(), left);
    cGameUnit::setTutorTarget(cGameUnitPtr());
    tutorial().cancelActiveTip();
    device->process();
    // Only one frame is taken off: the ten held frames are not made up afterwards.
    EXPECT_FLOAT_EQ(device->getPhaseTimeLeft(), left - kFrame);
}

TEST_F(DrinkDevice, TheEspressoMachineLeadsTheCoffeeTips)
{
    tutorial().setEnabled(true);
    const cDrinkDevicePtr espresso = machine(0, u"EspressoMachine");
    // Of the same type as the first but with another id; the checks below show that the tips
    // follow the id.
    const cDrinkDevicePtr other = machine(0, u"OtherMachine");

    // The click that starts the first coffee.
    espresso->onClicked(level().getPlayerUnit());
    EXPECT_TRUE(tutorial().isDone(TIP02_ESPRESSO_MACHINE_IDLE));
    EXPECT_FALSE(tutorial().isDone(TIP22_CARAMEL_ESPRESSO_ORDERED))
        << "no syrup machine on this level";

    // Its cup is ready: tip 3 points at the machine once the first order is done.
    tutorial().setDone(TIP01_CLIENT_WANTS_ORDER);
    // The other machine goes first, while no tip is active, so a tip it raised by mistake would be
    // seen.
    runCycle(other);
    EXPECT_EQ(tutorial().getActiveTipIndex(), -1) << "another machine shows no tip";
    runCycle(espresso);
    EXPECT_EQ(tutorial().getActiveTipIndex(), 3);
    EXPECT_EQ(cGameUnit::getTutorTarget(), espresso);
    tutorial().cancelActiveTip();
    cGameUnit::setTutorTarget(cGameUnitPtr());

    // Taking the cup: tip 3 done, and tip 4 points at the client waiting for
    // an espresso.
    const cClientUnitPtr client =
        boost::dynamic_pointer_cast<cClientUnit>(place(u"client_1", u"student"));
    ASSERT_TRUE(client);
    cOrderPtr order(new cOrder(client));
    order->addOrderItem(cOrder::createOrderComponent(u"Wanted", u"CoffeeEspresso", 0));
    client->setClientOrder(order);
    // Kept in the list so that TearDown() can reset the pointers the order holds.
    m_orders.push_back(order);
    // The waiting hot spot is what lets findClientWithOrder() see the client; the last check
    // deletes it and finds nobody, though the order is still there.
    client->createHotSpot(HST_WaitOrder);
    EXPECT_EQ(level().findClientWithOrder(u"CoffeeEspresso", 0), client);
    EXPECT_FALSE(level().findClientWithOrder(u"CoffeeEspresso", 1));
    EXPECT_FALSE(level().findClientWithOrder(u"Tea", 0));

    espresso->onClicked(level().getPlayerUnit());
    EXPECT_TRUE(tutorial().isDone(TIP03_ESPRESSO_CUPS_READY));
    EXPECT_EQ(tutorial().getActiveTipIndex(), 4);
    EXPECT_EQ(cGameUnit::getTutorTarget(), client);
    EXPECT_EQ(player().getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    player().throwProduct(true);
    client->deleteHotSpot(false);
    EXPECT_FALSE(level().findClientWithOrder(u"CoffeeEspresso", 0)) << "a client without its job";
}

// The syrup machine stands on the level unbought for the ribbon to offer it;
// the first day's espresso, taken while the cake client is the tutorial's,
// leaves the caramel-espresso tips for the day after the purchase.
TEST_F(DrinkDevice, OnlyABoughtSyrupMachineMovesTheCaramelEspressoTipsOn)
{
    tutorial().setEnabled(true);
    const cDrinkDevicePtr espresso = machine(0, u"EspressoMachine");
    const cGameUnitPtr syrups = place(u"SyrupMachine", u"SyrupMachine");
    ASSERT_FALSE(syrups->isBought());
    const cClientUnitPtr client =
        boost::dynamic_pointer_cast<cClientUnit>(place(u"client_1", u"student"));
    ASSERT_TRUE(client);
    g_tutorialOrderClient = client;
    tutorial().setDone(TIP01_CLIENT_WANTS_ORDER);

    // The unbought round must come first: a tip once done stays done, and the reverse order would
    // prove nothing.
    for (const Bool bought : {false, true})
    {
        SCOPED_TRACE(bought ? "bought" : "unbought");
        syrups->setBought(bought);
        // The first click of a round meets an empty machine and starts the cycle; the second,
        // after runCycle(), takes the finished cup.
        espresso->onClicked(level().getPlayerUnit());
        EXPECT_EQ(tutorial().isDone(TIP22_CARAMEL_ESPRESSO_ORDERED), bought);
        runCycle(espresso);
        tutorial().cancelActiveTip();
        espresso->onClicked(level().getPlayerUnit());
        EXPECT_EQ(tutorial().isDone(TIP23_CARAMEL_ESPRESSO_READY), bought);
        if (!bought)
        {
            EXPECT_NE(tutorial().getActiveTipIndex(), Int(TIP24_SYRUP_MACHINE));
        }
        // The next round's first click starts a cycle only with an empty hand.
        player().throwProduct(true);
        tutorial().cancelActiveTip();
        cGameUnit::setTutorTarget(cGameUnitPtr());
    }
}

TEST_F(DrinkDevice, TheClientWithAnOrderIsOneWaitingForItUnservedWithTheItemOpen)
{
    enum eCase
    {
        WAITING,
        SERVED,
        ORDERING,
        ITEM_DONE,
    };
    struct sRow
    {
        const char* what;
        eCase state;
        const char16_t* asked;
        Int asked_level;
        Bool found;
    };
    const sRow rows[] = {
        {"waiting for its espresso", WAITING, u"CoffeeEspresso", 0, true},
        {"another level", WAITING, u"CoffeeEspresso", 1, false},
        {"another drink", WAITING, u"Tea", 0, false},
        {"a staff member serves it", SERVED, u"CoffeeEspresso", 0, false},
        {"still ordering", ORDERING, u"CoffeeEspresso", 0, false},
        {"the item is done", ITEM_DONE, u"CoffeeEspresso", 0, false},
    };
    Int made = 0;
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Gives client_a for the first row up to client_f for the sixth, since the clients of
        // earlier rows stay on the level.
        const std::u16string id = u"client_" + std::u16string(1, char16_t(u'a' + made++));
        const cClientUnitPtr client =
            boost::dynamic_pointer_cast<cClientUnit>(place(id.c_str(), u"student"));
        ASSERT_TRUE(client);
        cOrderPtr order(new cOrder(client));
        order->addOrderItem(cOrder::createOrderComponent(u"Wanted", u"CoffeeEspresso", 0));
        if (row.state == ITEM_DONE)
        {
            // Both flags are set, so the item counts as finished in full and not only as having
            // its ingredients.
            order->getItems().front().done = true;
            order->getItems().front().ingredientsDone = true;
        }
        client->setClientOrder(order);
        m_orders.push_back(order);
        client->createHotSpot(row.state == ORDERING ? HST_MakeOrder : HST_WaitOrder);
        // Accepting the job marks the client as served, even with a null staff pointer.
        if (row.state == SERVED)
            client->acceptProcessing(cStaffUnitPtr());
        EXPECT_EQ(level().findClientWithOrder(row.asked, row.asked_level),
                  row.found ? client : cClientUnitPtr());
        // Without this the first row's client would still be waiting for an espresso and would be
        // found in the fourth row, where nobody should be.
        client->deleteHotSpot(false);
    }
}

}  // namespace
