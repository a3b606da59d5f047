// The staff's job cycle on a level of staff types typed by hand
// (staff_level_world.h), frames of a fixed step: the wait step, looking for
// work by laziness (the idle icon and the low-salary tip), a job given back
// from inside and from outside, the idle step, parking and unparking, the
// level's phases in which nobody looks for work, and the carried product.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "clients/generator.h"
#include "devices/device_unit.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "staff_level_world.h"
#include "support/fixed_step_timer.h"
#include "units/access_point.h"
#include "units/view_state.h"

using namespace StaffTest;

namespace
{

// The first draw of this seed is 0.2031: above a threshold of 0.01.
constexpr UInt kIdlingSeed = 2026;
constexpr Int kIconChoseToIdle = 12;
// Marks a row that expects no new icon. The test does not compare it with the bubble's icon type;
// it swaps in the type read before the call.
constexpr Int kNoIcon = -1;
constexpr Int kLowSalaryTip = 45;

// A client that suits every staff member for its job.
class cWillingClient : public cClientUnit
{
public:
    using cClientUnit::cClientUnit;
    // Ignores the staff member it is asked about, so a waiter scores the same 1 as a barista.
    Float getSuitability(cStaffUnitPtr /*_staff*/) override { return 1.0f; }
};

// Gives each test a freshly built level, a timer whose step the test sets itself, and a list of
// extra units that are ended before the level goes down.
class StaffCycle : public StaffLevelWorld
{
protected:
    void SetUp() override
    {
        StaffLevelWorld::SetUp();
        // A fatal assertion inside the base SetUp only returns from that function, so without this
        // check the build would go on over a half-made world.
        if (HasFatalFailure())
            return;
        build();
        // Assignment alone would construct the new timer first and destroy the old one afterwards.
        // The reset makes sure the two do not exist at the same time.
        m_timer.reset();
        m_timer = std::make_unique<TestSupport::cFixedStepTimer>(1.0f / 60.0f);
    }
    void TearDown() override
    {
        // The extra units go first, while the level is still up; the base TearDown comes last.
        for (cGameUnitPtr& unit : m_loose)
        {
            unit->terminate();
            release(unit);
        }
        StaffLevelWorld::TearDown();
    }

    TestSupport::cFixedStepTimer& timer()
    {
        // The cast is unchecked. It holds because SetUp put a cFixedStepTimer into m_timer; a test
        // that swaps in another timer type must not call this.
        return static_cast<TestSupport::cFixedStepTimer&>(*m_timer);
    }
    // The staff member's job is its own rest.
    static Bool isResting(const cStaffUnitPtr& _staff)
    {
        // Both halves are needed: the first tells its own job from one offered by another unit,
        // the second tells the rest from other kinds of hot spot.
        return _staff->getStaffCurrentJob() == _staff && _staff->getHotSpotType() == HST_LazyIdle;
    }
    // The staff member at its desired salary, with no job.
    cStaffUnitPtr paid(const char16_t* _id)
    {
        const cStaffUnitPtr member = staff(_id);
        member->setSalary(100);
        return member;
    }

    // Units a test makes for itself. They are pushed right after they are made, so a later ASSERT
    // that leaves the test early still has them cleaned up by TearDown.
    std::vector<cGameUnitPtr> m_loose;
};

}  // namespace

TEST_F(StaffCycle, AWaitRunsItsNextStepOnTheFirstFrameItsTimerIsBelowZero)
{
    struct sRow
    {
        Float wait;
        Float dt;
        // Counts the process() calls up to and including the one that runs the next step. 0.6 s at
        // 0.25 leaves 0.35, 0.10, then -0.15, so 3; 0.01 s at 0.004 leaves 0.006, 0.002, then
        // -0.002, also 3.
        Int frame;
    };
    const sRow rows[] = {
        // 0.25 left, then exactly 0 (still waiting), then below.
        {0.5f, 0.25f, 3},
        {0.6f, 0.25f, 3},
        // The idle step's wait: the first frame longer than it.
        {0.01f, 1.0f / 60.0f, 1},
        {0.01f, 0.004f, 3},
    };
    const cStaffUnitPtr barista = paid(u"BaristaMan");
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.wait << " s at " << row.dt);
        timer().setStep(row.dt);
        barista->setWaitTimer(row.wait);
        barista->setStateFunction(&cStaffUnit::waitPlayingAnimation);
        // The idle step's end: it looks for work and so rests.
        barista->setNextStateFunction(&cStaffUnit::WO_endIdleHack);
        Int frame = 0;
        // The limit of 10 keeps a wait that does not end from hanging the test. The count would
        // then be 10, which no row expects.
        while (!isResting(barista) && frame < 10)
        {
            barista->process();
            ++frame;
        }
        EXPECT_EQ(frame, row.frame);
        // The wait is over: its next step ran and started the rest, whose
        // own first step (the walk to the rest point, or the rest itself
        // where no walk is needed) is now the one set.
        EXPECT_NE(barista->getNextStateFunction(), &cStaffUnit::WO_endIdleHack)
            << "the wait is over";
        EXPECT_TRUE(barista->getStateFunction() == &cStaffUnit::LazyIdleHS_taskMove ||
                    (barista->getStateFunction() == &cStaffUnit::waitPlayingAnimation &&
                     barista->getNextStateFunction() == &cStaffUnit::LazyIdleHS_taskEndLazyWork));
        // The next row must start without a rest; otherwise isResting() would hold before the
        // first frame and the count would stay 0.
        barista->deleteHotSpot(false);
    }

    // Without a next step the wait never ends.
    timer().setStep(0.25f);
    // No next step is set here, so this case relies on none being left over from the last row.
    barista->setWaitTimer(0.5f);
    barista->setStateFunction(&cStaffUnit::waitPlayingAnimation);
    for (Int i = 0; i < 100; ++i)
        barista->process();
    EXPECT_EQ(barista->getStateFunction(), &cStaffUnit::waitPlayingAnimation);
    // The timer is not stopped at zero: 100 frames of 0.25 s take 0.5 down to about -24.5, far
    // below this bound.
    EXPECT_LT(barista->getWaitTimer(), -1.0f);
    EXPECT_FALSE(barista->getStaffCurrentJob());
}

TEST_F(StaffCycle, AStaffMemberWhoChoosesToIdleShowsTheIconAndLateInTheDayTheTip)
{
    struct sRow
    {
        const char* what;
        const char16_t* id;
        // Set against the tip time of 10: exactly 10.0 is not yet late, 10.5 is. The waiter's 60
        // is well past it, so the missing tip in that row comes from its laziness and not from the
        // hour.
        Float level_time;
        Int icon;
        Int tip;
    };
    const sRow rows[] = {
        // Laziness 1: it never considers work, so it never chooses to idle.
        {"laziness 1", u"WaiterMan", 60.0f, kNoIcon, -1},
        // Laziness 0.99 and a draw of 0.2: it chose to idle.
        {"early in the day", u"BaristaWoman", 10.0f, kIconChoseToIdle, -1},
        {"late in the day", u"BaristaWoman", 10.5f, kIconChoseToIdle, kLowSalaryTip},
    };
    cGame& game = level();
    cTutorialManager& tutorial = *getTutorialManager();
    // The level times in the rows are chosen around this value, so another default would make them
    // meaningless.
    ASSERT_EQ(getGameConfig().show_low_salary_tip_time, 10.0f) << "the default";
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        tutorial.setEnabled(true);
        game.getGenerator()->setLevelTime(row.level_time);
        const cStaffUnitPtr member = paid(row.id);
        cBubbleAggregator* bubbles = member->getBubbleAggregator();
        ASSERT_TRUE(bubbles);
        // The same barista appears in two rows, so an icon still showing from the first could pass
        // for a new one in the second.
        bubbles->hide(false, false, true);
        const Int icon_before = bubbles->getIconType();
        // Seeded right before the call so that the search gets the first draw. Any other draw
        // placed in between would shift the sequence and could change the choice.
        Engine::srand(kIdlingSeed);
        member->acceptJob(true);
        EXPECT_EQ(bubbles->getIconType(), row.icon == kNoIcon ? icon_before : row.icon);
        EXPECT_EQ(bubbles->isIconVisible(), row.icon != kNoIcon);
        EXPECT_EQ(tutorial.getActiveTipIndex(), row.tip);
        EXPECT_TRUE(isResting(member)) << "without a job it rests";
        member->deleteHotSpot(false);
        resetTutorial();
    }
}

TEST_F(StaffCycle, AJobGivenBackFromOutsideStartsASearchAndFromInsideDoesNot)
{
    const cStaffUnitPtr barista = paid(u"BaristaMan");
    const cHotSpotPtr rug = level().getUnitById(u"Rug");
    rug->createHotSpot(HST_DirtyTable);
    for (const Bool outer : {true, false})
    {
        SCOPED_TRACE(outer ? "outer reason" : "the staff member's own step");
        // Works in the second pass too, because giving a job back leaves the hot spot on the rug
        // and only frees it.
        rug->acceptProcessing(barista);
        ASSERT_EQ(barista->getStaffCurrentJob(), rug);
        rug->returnProcessing(outer);
        EXPECT_FALSE(rug->isProcessing());
        // After the return from inside, the rug is remembered as the previous job; after the one
        // from outside, which has already run a search, the previous job is empty.
        EXPECT_EQ(barista->getStaffPreviousJob(), outer ? cHotSpotPtr() : rug);
        EXPECT_EQ(isResting(barista), outer) << "only the outer reason looks for work at once";
        if (outer)
            barista->deleteHotSpot(false);
    }
    rug->deleteHotSpot(false);
}

TEST_F(StaffCycle, TheIdleStepGivesTheJobBackAfterAFrameAndLooksForWork)
{
    const cStaffUnitPtr barista = paid(u"BaristaMan");
    const cHotSpotPtr rug = level().getUnitById(u"Rug");
    rug->createHotSpot(HST_DirtyTable);
    rug->acceptProcessing(barista);
    barista->WO_startIdleHack();
    EXPECT_EQ(barista->getState(), US_IDLE);
    EXPECT_EQ(barista->getWaitTimer(), 0.01f);
    EXPECT_EQ(barista->getStaffCurrentJob(), rug) << "nothing is given back before the wait";
    // One frame is enough: 0.01 minus 1/60 is about -0.007, so the wait ends and its next step
    // runs within this same call.
    barista->process();
    EXPECT_FALSE(rug->isProcessing());
    EXPECT_TRUE(isResting(barista));
    barista->deleteHotSpot(false);
    rug->deleteHotSpot(false);
}

TEST_F(StaffCycle, NobodyLooksForWorkWhileTheDayIsSavedOrContinued)
{
    cGame& game = level();
    const cStaffUnitPtr barista = paid(u"BaristaMan");
    game.setSaved(true);
    barista->lookForJob();
    EXPECT_FALSE(barista->getStaffCurrentJob()) << "saved";
    game.setSaved(false);
    game.setLoadedGame(true);
    barista->lookForJob();
    EXPECT_FALSE(barista->getStaffCurrentJob()) << "continued";
    game.setLoadedGame(false);
    // With both flags cleared the same call leads to a rest, which shows that the flags alone held
    // back the two searches above.
    barista->lookForJob();
    EXPECT_TRUE(isResting(barista));
    barista->deleteHotSpot(false);

    // The player's hand never looks for work.
    const cPlayerUnitPtr player = game.getPlayerUnit();
    ASSERT_TRUE(player);
    player->lookForJob();
    EXPECT_FALSE(player->getStaffCurrentJob());
    EXPECT_FALSE(player->hasHotSpot());
}

TEST_F(StaffCycle, AJobStartsItsFirstStepOnlyWithAJobOfAKindThatHasOne)
{
    const cStaffUnitPtr barista = paid(u"BaristaMan");
    const cHotSpotPtr rug = level().getUnitById(u"Rug");
    barista->setLazyMove(true);
    barista->startJob();
    EXPECT_FALSE(barista->isLazyMove()) << "no job: only the lazy walk ends";
    EXPECT_FALSE(barista->getStaffCurrentJob());

    rug->createHotSpot(HST_BabbleIdle);
    rug->acceptProcessing(barista);
    // Raised again because the first startJob() cleared it; otherwise the check below would prove
    // nothing.
    barista->setLazyMove(true);
    barista->startJob();
    EXPECT_FALSE(barista->isLazyMove());
    EXPECT_EQ(barista->getStaffCurrentJob(), rug) << "a chat job starts nothing";
    EXPECT_FALSE(barista->getStateFunction());
    rug->deleteHotSpot(false);
}

TEST_F(StaffCycle, UnparkingFreesTheStaffSideThatTheStaffMemberHolds)
{
    const cStaffUnitPtr barista = paid(u"BaristaMan");
    m_loose.push_back(make(u"Table1", u"Mebel_table_for_2"));
    const cGameUnitPtr table = m_loose.back();
    // Two places, typed by hand.
    iXML* element = nullptr;
    ASSERT_TRUE(document("Fixtures/saved_places.xml")->get("Table", element));
    table->loadXML(element);
    // Point 1 is used below, so the test must stop here if the document gave fewer than two
    // places.
    ASSERT_GE(table->getAccessPoints().size(), 2u);

    barista->unparkStaff();  // parked nowhere: nothing happens
    table->addInsideUnits(barista);
    barista->unparkStaff();
    EXPECT_EQ(barista->getHolder(), table) << "inside, but holding no point: it stays";

    table->assingAccessPoint(barista, 1);
    // Set by hand, as if the barista had already walked to the point.
    table->getAccessPoint(1).staff_state = cAccessPoint::AP_REACHED;
    barista->unparkStaff();
    EXPECT_FALSE(barista->getHolder());
    EXPECT_TRUE(table->getInsideUnits().empty());
    EXPECT_FALSE(table->getAccessPoint(1).staff);
    EXPECT_EQ(table->getAccessPoint(1).staff_state, cAccessPoint::AP_FREE);
}

TEST_F(StaffCycle, TheCarriedProductFollowsTheStaffMemberUntilItIsCaptured)
{
    const cStaffUnitPtr barista = paid(u"BaristaMan");
    m_loose.push_back(make(u"holding_product", u"CoffeeEspresso"));
    const cGameUnitPtr cup = m_loose.back();
    cup->setState(US_IDLE);
    barista->setState(US_IDLE);
    barista->setPosition(Vector2(210.0f, 280.0f));
    barista->setHoldingProduct(cup);
    barista->process();
    EXPECT_EQ(cup->getPosition(), barista->getPosition());
    EXPECT_EQ(cup->getDeep(), barista->getDeep() + 1.0f);
    ASSERT_TRUE(barista->getCurrentViewState());
    EXPECT_EQ(cup->getYaw(), barista->getCurrentViewState()->getYaw());

    // Taken before the barista moves, so a cup that still followed would show up at the new place.
    const Vector2 kept = cup->getPosition();
    barista->setCaptured(true);
    barista->setPosition(Vector2(400.0f, 200.0f));
    barista->process();
    EXPECT_EQ(cup->getPosition(), kept) << "captured: the product stays where it was";
    barista->setCaptured(false);

    barista->pause();
    EXPECT_FALSE(cup->isEnabled());
    barista->unpause();
    EXPECT_TRUE(cup->isEnabled());
    barista->deleteHoldingProduct();
}

TEST_F(StaffCycle, AStaffMemberIsClickableOnlyWhileTheHandIsEmptyAndNobodyIsHeld)
{
    cGame& game = level();
    const cStaffUnitPtr barista = paid(u"BaristaMan");
    const cPlayerUnitPtr player = game.getPlayerUnit();
    ASSERT_TRUE(player);
    EXPECT_TRUE(barista->isOverlayableAndClickable());
    for (const Int hold :
         {cPlayerUnit::HOLD_PRODUCT, cPlayerUnit::HOLD_CART, cPlayerUnit::HOLD_GARBAGE})
    {
        SCOPED_TRACE(hold);
        player->getHoldType() = hold;
        EXPECT_FALSE(barista->isOverlayableAndClickable());
    }
    // The hand is emptied first, so the refusal below can come only from the captured waiter.
    player->getHoldType() = cPlayerUnit::HOLD_NOTHING;
    game.captureStaff(staff(u"WaiterMan"), Vector2());
    ASSERT_EQ(game.getStaffDragMode(), 1);
    EXPECT_FALSE(barista->isOverlayableAndClickable()) << "another staff member is captured";
}

TEST_F(StaffCycle, CancellingSetsADeviceStartedByHandBackToIdleUnlessItWorks)
{
    struct sRow
    {
        const char16_t* id;
        eUnitState state;
        eUnitState after;
    };
    const sRow rows[] = {
        {u"MilkFridge", US_HIDDEN, US_IDLE},          {u"IceMachine", US_HIDDEN, US_IDLE},
        {u"DrinkIcecreamFridge", US_HIDDEN, US_IDLE}, {u"MilkFridge", US_WORK, US_WORK},
        {u"EspressoMachine", US_HIDDEN, US_HIDDEN},
    };
    const cStaffUnitPtr barista = paid(u"BaristaMan");
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(WString(row.id).toString());
        // Every device is made with the same type and only the id differs, so it is the id that
        // decides which ones go back to idle.
        m_loose.push_back(make(row.id, u"EspressoMachine"));
        const auto device = boost::dynamic_pointer_cast<cDeviceUnit>(m_loose.back());
        ASSERT_TRUE(device);
        device->setState(row.state);
        barista->setWorkDevice(device);
        barista->cancel();
        EXPECT_EQ(device->getState(), row.after);
        EXPECT_FALSE(barista->getWorkDevice());
        // Cancelled, it looked for work and rests.
        EXPECT_TRUE(isResting(barista));
        // Ends the rest, so that the next row's cancel() has to bring about a new one.
        barista->deleteHotSpot(false);
    }
}

TEST_F(StaffCycle, WithLazinessOneAStaffMemberNeverLooksForTheJobThatWaits)
{
    // Built with new because the test needs its own subclass; the pointer below therefore gets the
    // units' own discarder instead of a plain delete.
    auto* unit = new cWillingClient(typeId(u"student"), nullptr, kUnitClassClient);
    m_loose.push_back(cGameUnitPtr(unit, &cGameUnit::unitDiscarder));
    const cGameUnitPtr client = m_loose.back();
    client->setPosition(Vector2(230.0f, 300.0f));
    client->createHotSpot(HST_MakeOrder);
    const cStaffUnitPtr idle = paid(u"WaiterMan");  // laziness 1
    cBubbleAggregator* bubbles = idle->getBubbleAggregator();
    ASSERT_TRUE(bubbles);

    // Several seeds, so the result does not hang on one lucky draw. One of them is the seed with
    // which the barista of laziness 0.99 chose to idle and showed the icon.
    for (UInt seed : {1u, kIdlingSeed, 40000u})
    {
        SCOPED_TRACE(seed);
        Engine::srand(seed);
        idle->acceptJob(true);
        EXPECT_FALSE(client->isProcessing()) << "no search";
        // This tells a waiter who did not consider work at all from one who considered it and
        // chose to idle, since both end up resting.
        EXPECT_FALSE(bubbles->isIconVisible()) << "no icon";
        EXPECT_TRUE(isResting(idle));
        idle->deleteHotSpot(false);
    }

    client->deleteHotSpot(false);
}
