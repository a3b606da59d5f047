// The product-box job on the demo level (cafe_floor_world.h): baristas fetch
// products from the larder for the cake box and the ice-cream box, in frames
// of 1/60 s. Before a job is handed to a barista by hand, every staff member
// is taken off whatever it does, so that the box's call for staff wakes
// nobody and the test says who fetches. A frame processes the fetchers, the
// boxes, the larder and its door (whose picture is rebuilt as drawing
// would).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/move_to_unit_action.h"
#include "cafe_floor_world.h"
#include "devices/product_box_unit.h"
#include "level/game_config.h"
#include "units/larder_unit.h"
#include "units/view_state_button.h"

using namespace CafeFloorTest;

namespace
{

// One stretch of a fetcher's job: its state, and for a walk where to.
using LevelTest::sStretch;

class BoxJob : public CafeFloorWorld
{
protected:
    void SetUp() override
    {
        CafeFloorWorld::SetUp();
        if (HasFatalFailure())
            return;
        frames();
        larder = boost::dynamic_pointer_cast<cLarderUnit>(m_game->getUnitById(u"Walls"));
        ASSERT_TRUE(larder);
        ASSERT_TRUE(larder->getDoor());
        for (cStaffUnit* staff : cStaffUnit::getStaffRegistry())
            offDuty(*staff);
    }

    void TearDown() override
    {
        // The level ends its units; nothing here may keep one alive.
        fetchers.clear();
        larder.reset();
        CafeFloorWorld::TearDown();
    }
    boost::shared_ptr<cProductBoxUnit> box(const char16_t* _id) const
    {
        auto unit = boost::dynamic_pointer_cast<cProductBoxUnit>(m_game->getUnitById(_id));
        EXPECT_TRUE(unit) << WString(_id).toString();
        return unit;
    }
    // The box full as at the start of a day, then its first offered level
    // taken empty: it asks for a refill.
    static void empty(const boost::shared_ptr<cProductBoxUnit>& _box)
    {
        _box->onStartLevel();
        ASSERT_TRUE(_box->isBoxFull());
        for (UInt level = 0; level < _box->getProductAmounts().size(); ++level)
            if (_box->hasProductType(Int(level)))
            {
                while (_box->getProductAmount(level) > 0)
                    _box->postTakeProduct(level);
                break;
            }
        ASSERT_TRUE(_box->hasHotSpot());
        ASSERT_EQ(_box->getHotSpotType(), HST_ProductBox);
    }
    // The staff member takes the box's job and starts it.
    void fetch(const cStaffUnitPtr& _staff, const boost::shared_ptr<cProductBoxUnit>& _box)
    {
        _box->acceptProcessing(_staff);
        ASSERT_EQ(_staff->getStaffCurrentJob(), _box);
        fetchers.push_back({_staff, {}});
        _staff->startJob();
    }

    // What the fetcher shows now: its state, and for a walk its target and
    // point there.
    static std::string label(const cStaffUnitPtr& _staff)
    {
        std::string text = _staff->getStateName().toString();
        if (auto walk = boost::dynamic_pointer_cast<cMoveToUnitAction>(_staff->getActionItem()))
            if (walk->getDstUnit())
                text += ">" + walk->getDstUnit()->getName().toString() + ":" +
                        std::to_string(walk->getChosenAccessPoint());
        return text;
    }
    void frame()
    {
        for (auto& fetcher : fetchers)
            fetcher.staff->process();
        for (const char16_t* id : {u"CakeBox", u"IcecreamBox"})
            m_game->getUnitById(id)->process();
        larder->process();
        if (cViewStateButton* door = larder->getDoor())
        {
            door->process();
            door->getSprites();
        }
        for (auto& fetcher : fetchers)
            LevelTest::noteState(fetcher.stretches, label(fetcher.staff));
    }
    // Frames until the job's box has no refill job left, at most _most; the
    // count run.
    Int runUntilDone(const boost::shared_ptr<cProductBoxUnit>& _box, Int _most = 3000)
    {
        return LevelTest::runFrames([&] { return _box->hasHotSpot(); }, [this] { frame(); }, _most);
    }
    // Frames until the staff member stands at the larder's inside point, at
    // most _most; the count run.
    Int runUntilInside(const cStaffUnitPtr& _staff, Int _most = 1000)
    {
        return LevelTest::runFrames(
            [&]
            {
                return !(_staff->isInsideLarder() && _staff->getNextStateFunction() ==
                                                         &cStaffUnit::FPB_startMoveOutOfStoreroom);
            },
            [this] { frame(); }, _most);
    }

    struct sFetcher
    {
        cStaffUnitPtr staff;
        std::vector<sStretch> stretches;
    };
    std::vector<sFetcher> fetchers;
    boost::shared_ptr<cLarderUnit> larder;
};

TEST_F(BoxJob, TheFetcherWalksToTheDoorWaitsInsideCarriesTheBoxAndLoadsIt)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const auto cakes = box(u"CakeBox");
    empty(cakes);
    fetch(barista, cakes);
    EXPECT_EQ(barista->getWorkDevice(), cakes);

    ASSERT_LT(runUntilDone(cakes), 3000);
    const std::vector<sStretch>& stretches = fetchers[0].stretches;
    // The stretch of the last frame: the job ended in it with the fetcher
    // idle, though its next job may already have moved it on.
    const std::vector<std::string> expected = {
        "move>Walls:0",       "idle",    "move>Walls:1", "idle", "walk_box>Walls:0",
        "walk_box>CakeBox:0", "put_box", "load_box"};
    std::vector<std::string> seen = labels(stretches);
    ASSERT_GE(seen.size(), expected.size());
    seen.resize(expected.size());
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(barista->getState() == US_IDLE || barista->getPrevState() == US_IDLE);
    EXPECT_NE(barista->getStaffCurrentJob(), cakes);

    // At the door it waited for half the door's clip, inside for
    // inside_larder_time, and it loaded for its level's LoadBoxTime.
    EXPECT_NEAR(stretches[1].frames / 60.0f, 0.5f, 1.5f / 60.0f);
    EXPECT_NEAR(stretches[3].frames / 60.0f, getGameConfig().inside_larder_time, 1.5f / 60.0f);
    EXPECT_NEAR(stretches[7].frames / 60.0f, barista->getCurrentStaffUpgrade()->getLoadBoxTime(),
                1.5f / 60.0f);

    EXPECT_TRUE(cakes->isBoxFull());
    EXPECT_FALSE(cakes->isProcessing());
    EXPECT_EQ(larder->getStaffInside(), 0);
    EXPECT_FALSE(barista->isInsideLarder());
    EXPECT_EQ(larder->getDoor()->getAnimFlow(), cLarderUnit::kDoorClosing);
}

TEST_F(BoxJob, ASecondFetcherWalksInAtOnceThroughTheOpenDoor)
{
    const cStaffUnitPtr first = staff(u"BaristaMan");
    const cStaffUnitPtr second = staff(u"BaristaWoman");
    const auto cakes = box(u"CakeBox");
    const auto icecream = box(u"IcecreamBox");
    empty(cakes);
    empty(icecream);
    fetch(first, icecream);
    // The first is inside when the second reaches the door.
    Int count = runUntilInside(first);
    ASSERT_LT(count, 1000);
    // The second starts two cells below the door point.
    const Vector2 near_door = m_game->cellCenterPoint(Point2(21, 13));
    second->setDstPosition(near_door);
    second->setPosition(near_door);
    fetch(second, cakes);
    Int inside_together = 0;
    while (count < 3000 && (cakes->hasHotSpot() || icecream->hasHotSpot()))
    {
        frame();
        ++count;
        if (larder->getStaffInside() == 2)
            ++inside_together;
    }
    ASSERT_LT(count, 3000);
    EXPECT_GT(inside_together, 0);
    std::vector<std::string> seen = labels(fetchers[1].stretches);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "move>Walls:0");
    EXPECT_EQ(seen[1], "move>Walls:1") << "no wait at the open door";
    EXPECT_TRUE(cakes->isBoxFull());
    EXPECT_TRUE(icecream->isBoxFull());
    EXPECT_EQ(larder->getStaffInside(), 0);
}

TEST_F(BoxJob, ABoxThatEndsItsJobWhileTheFetcherIsInsideCountsItOutWithTheDelayedClose)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const auto cakes = box(u"CakeBox");
    empty(cakes);
    fetch(barista, cakes);
    Int count = runUntilInside(barista);
    ASSERT_LT(count, 1000);
    ASSERT_EQ(larder->getStaffInside(), 1);

    cakes->deleteHotSpot(true);
    EXPECT_FALSE(barista->isInsideLarder());
    EXPECT_EQ(larder->getStaffInside(), 0);
    EXPECT_TRUE(larder->isClosingDelayed());
    // It looked for work at once: a job other than the box (its own rest
    // at least) is its job now.
    EXPECT_TRUE(barista->getStaffCurrentJob());
    EXPECT_NE(barista->getStaffCurrentJob(), cakes);

    // The door stays open for the exit delay (48 frames), then closes.
    for (Int i = 0; i < 47; ++i)
        frame();
    EXPECT_EQ(larder->getDoor()->getAnimFlow(), cLarderUnit::kDoorOpening);
    for (Int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(larder->getDoor()->getAnimFlow(), cLarderUnit::kDoorClosing);
}

TEST_F(BoxJob, AFetcherPickedUpInsideTheLarderIsCountedOut)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const auto cakes = box(u"CakeBox");
    empty(cakes);
    fetch(barista, cakes);
    Int count = runUntilInside(barista);
    ASSERT_LT(count, 1000);
    ASSERT_EQ(larder->getStaffInside(), 1);

    barista->onDragStarted();
    EXPECT_FALSE(barista->isInsideLarder());
    EXPECT_EQ(larder->getStaffInside(), 0);
    EXPECT_FALSE(barista->getStaffCurrentJob()) << "a dragged member waits for the drop";
    EXPECT_TRUE(cakes->hasHotSpot()) << "the refill is left for someone else";
    EXPECT_FALSE(cakes->isProcessing());
    barista->onDropped();
}

TEST_F(BoxJob, WithoutALarderTheJobIsGivenBackAtItsStart)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const auto cakes = box(u"CakeBox");
    empty(cakes);
    m_game->removeUnitFromUnitsList(larder, u"Walls");
    ASSERT_FALSE(m_game->getUnitById(u"Walls"));
    fetch(barista, cakes);
    EXPECT_NE(barista->getStaffCurrentJob(), cakes);
    EXPECT_TRUE(barista->getStaffCurrentJob()) << "it looked for work again";
    EXPECT_TRUE(cakes->hasHotSpot()) << "the refill waits for the cart";
    EXPECT_FALSE(cakes->isProcessing());
    EXPECT_FALSE(barista->isInsideLarder());
    const cActionItemPtr action = barista->getActionItem();
    auto walk = boost::dynamic_pointer_cast<cMoveToUnitAction>(action);
    EXPECT_FALSE(walk && walk->getDstUnit() == larder) << "nobody walks to a larder";
    m_game->addUnitInUnitsList(larder);
}

}  // namespace
