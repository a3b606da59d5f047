// The player drags staff members across the demo level (table_world.h) with
// the level's own capture, drag and drop: what a staff member leaves behind
// when the drag starts, the drag sound by its voice, the client next to the
// drop, the job it takes there, and the staff members that take none.

#include <memory>
#include <string>
#include <vector>

#include "clients/client_unit.h"
#include "devices/device_unit.h"
#include "effects/game_sounds.h"
#include "level/game_config.h"
#include "table_world.h"

using namespace TableTest;

namespace
{

class StaffDrag : public TableWorld
{
protected:
    // The release of the button drops only while the level runs.
    void SetUp() override
    {
        TableWorld::SetUp();
        run();
    }
    void TearDown() override
    {
        if (m_game)
        {
            m_game->onUnClick();
            // A resting staff member's job is itself: the rest ends first.
            for (cStaffUnit* staff : cStaffUnit::getStaffRegistry())
                if (staff->hasHotSpot())
                    staff->deleteHotSpot(false);
        }
        for (const cGameUnitPtr& table : m_dirty)
            if (table->hasHotSpot())
                table->deleteHotSpot(false);
        m_dirty.clear();
        for (const cClientUnitPtr& client : m_clients)
            client->terminate();
        m_clients.clear();
        m_game_sounds.reset();
        TableWorld::TearDown();
    }

    cStaffUnitPtr staff(const char16_t* _id)
    {
        const cStaffUnitPtr found =
            boost::dynamic_pointer_cast<cStaffUnit>(level().getUnitById(_id));
        EXPECT_TRUE(found) << WString(_id).toString();
        return found;
    }
    // The table offers its dirty-table job, free for the staff.
    cTableUnitPtr dirty(const char16_t* _id)
    {
        const cTableUnitPtr found = table(_id);
        if (found->hasHotSpot())
            found->deleteHotSpot(false);
        found->createHotSpot(HST_DirtyTable);
        found->setHotSpotCondition(cGameUnit::defineHSConditionByTable(found));
        m_dirty.push_back(found);
        return found;
    }
    // A client of the game's types standing at the place, in the level's
    // units.
    cClientUnitPtr clientAt(const char16_t* _id, const Vector2& _at)
    {
        const cClientUnitPtr made = boost::dynamic_pointer_cast<cClientUnit>(make(_id, u"student"));
        EXPECT_TRUE(made);
        made->setPosition(_at);
        level().addUnitInUnitsList(made);
        m_clients.push_back(made);
        return made;
    }
    // Whatever the staff member works on or rests in is given back, with
    // no new search.
    static void freeOfJob(const cStaffUnitPtr& _staff)
    {
        const cHotSpotPtr job = _staff->getStaffCurrentJob();
        if (!job)
            return;
        if (job.get() == _staff.get())
            _staff->deleteHotSpot(false);
        else
            job->returnProcessing(false);
    }
    Vector2 cellAt(Int _x, Int _y) { return level().cellCenterPoint(Point2(_x, _y)); }
    // The player presses on the staff member and moves the mouse once.
    void pickUp(const cStaffUnitPtr& _staff)
    {
        level().captureStaff(_staff, Vector2(0.0f, 0.0f));
        cursor = _staff->getMapPosition() + Vector2(3.0f, 3.0f);
        level().dragStaff();
    }
    // ... and lets it go over the place.
    void dropAt(const Vector2& _at)
    {
        cursor = _at;
        level().dragStaff();
        level().onUnClick();
    }
    void withSounds()
    {
        m_game_sounds = std::make_unique<cGameSounds>();
        startSounds();
    }

    std::vector<cGameUnitPtr> m_dirty;
    std::vector<cClientUnitPtr> m_clients;
    std::unique_ptr<cGameSounds> m_game_sounds;
};

// The barista works on Table1's job at the milk fridge with a cup in hand;
// Table2's job is on offer.
TEST_F(StaffDrag, AtTheStartOfADragTheStaffMemberDropsEverythingAndLooksForNothing)
{
    struct sRow
    {
        const char* what;
        eUnitState fridge_before;
        eUnitState fridge_after;
    };
    const sRow rows[] = {
        {"the fridge works", US_WORK, US_WORK},
        {"the fridge idles with its big icon", US_IDLE_BIG_ICON, US_IDLE},
        {"the fridge is unavailable", US_UNAVAILABLE, US_IDLE},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cStaffUnitPtr barista = staff(u"BaristaWoman");
        const cTableUnitPtr left = dirty(u"Table1");
        const cTableUnitPtr offered = dirty(u"Table2");
        freeOfJob(barista);
        ASSERT_FALSE(left->isProcessing());
        left->acceptProcessing(barista);
        const cDeviceUnitPtr fridge =
            boost::dynamic_pointer_cast<cDeviceUnit>(level().getUnitById(u"MilkFridge"));
        ASSERT_TRUE(fridge);
        fridge->setState(row.fridge_before);
        barista->setWorkDevice(fridge);
        barista->setHoldingProduct(product(u"CoffeeEspresso"));
        barista->setWaitTimer(5.0f);
        barista->setStateFunction(&cStaffUnit::waitPlayingAnimation);
        barista->setNextStateFunction(&cStaffUnit::WO_endIdleHack);

        pickUp(barista);
        EXPECT_EQ(level().getStaffDragMode(), 2);
        EXPECT_EQ(barista->getState(), US_CAPTURED);
        EXPECT_FALSE(barista->getStaffCurrentJob());
        EXPECT_FALSE(barista->isDragged());
        EXPECT_FALSE(barista->isCaptured());
        EXPECT_FALSE(barista->getStateFunction());
        EXPECT_FALSE(barista->getNextStateFunction());
        EXPECT_FALSE(barista->getHoldingProduct());
        EXPECT_FALSE(barista->getWorkDevice());
        EXPECT_FALSE(barista->getActionItem());
        EXPECT_FALSE(barista->getHolder()) << "parked nowhere";
        EXPECT_FLOAT_EQ(barista->getDstAngle(), getGameConfig().direction_for_player);
        EXPECT_EQ(fridge->getState(), row.fridge_after);
        EXPECT_TRUE(left->hasHotSpot()) << "the job was given back, not ended";
        EXPECT_FALSE(left->isProcessing());
        EXPECT_FALSE(offered->isProcessing()) << "no search ran";
        EXPECT_FALSE(barista->hasHotSpot()) << "and no rest began";

        // Frames while it hangs at the mouse start nothing either.
        for (Int i = 0; i < 3; ++i)
            barista->process();
        EXPECT_FALSE(barista->getStaffCurrentJob());
        EXPECT_EQ(barista->getState(), US_CAPTURED);
        level().onUnClick();
        fridge->setState(US_IDLE);
    }
}

TEST_F(StaffDrag, ARestingStaffMemberLosesItsOwnRestWhenDragged)
{
    const cStaffUnitPtr barista = staff(u"BaristaMan");
    freeOfJob(barista);
    barista->acceptIdle();
    ASSERT_EQ(barista->getStaffCurrentJob().get(), barista.get());
    ASSERT_TRUE(barista->hasHotSpot());
    pickUp(barista);
    EXPECT_FALSE(barista->hasHotSpot()) << "its rest was ended, not offered";
    EXPECT_FALSE(barista->getStaffCurrentJob());
}

// Voice 2 (WaiterWoman) and voice 3 (BaristaMan).
TEST_F(StaffDrag, TheDragSoundFollowsTheVoiceAndWaitsOneSecondAndAHalfTenth)
{
    withSounds();
    const cStaffUnitPtr waiter = staff(u"WaiterWoman");
    const cStaffUnitPtr barista = staff(u"BaristaMan");
    ASSERT_EQ(waiter->getGender(), 2);
    ASSERT_EQ(barista->getGender(), 3);

    pickUp(waiter);
    dropAt(cellAt(20, 20));
    EXPECT_EQ(m_sounds->played, std::vector<std::string>{"sounds/personell_drag_woman.ogg"});

    m_sounds->played.clear();
    for (Int i = 0; i < 50; ++i)
        step();
    pickUp(waiter);
    dropAt(cellAt(22, 20));
    EXPECT_TRUE(m_sounds->played.empty()) << "0.5 s later";
    pickUp(barista);
    dropAt(cellAt(24, 20));
    EXPECT_EQ(m_sounds->played, std::vector<std::string>{"sounds/personell_drag_man.ogg"})
        << "another sound plays";

    m_sounds->played.clear();
    for (Int i = 0; i < 62; ++i)
        step();
    pickUp(waiter);
    dropAt(cellAt(20, 20));
    EXPECT_EQ(m_sounds->played, std::vector<std::string>{"sounds/personell_drag_woman.ogg"})
        << "1.12 s after the first";
}

TEST_F(StaffDrag, TheClientNearestTheDropLosesItsOrderTaker)
{
    const cStaffUnitPtr waiter = staff(u"WaiterMan");
    const Vector2 drop = cellAt(20, 20);
    EXPECT_FALSE(level().getClosestClient(drop)) << "no client on the level";
    const cClientUnitPtr near = clientAt(u"near", drop + Vector2(10.0f, 0.0f));
    const cClientUnitPtr far = clientAt(u"far", drop + Vector2(40.0f, 0.0f));
    const cClientUnitPtr tied = clientAt(u"tied", drop + Vector2(-10.0f, 0.0f));
    for (const cClientUnitPtr& client : {near, far, tied})
        client->setOrderTaker(waiter);
    // The unit map is ordered by id: "near" comes before "tied".
    EXPECT_EQ(level().getClosestClient(drop), near) << "of two as near, the first in the unit map";
    EXPECT_EQ(level().getClosestClient(drop - Vector2(1.0f, 0.0f)), tied);

    pickUp(waiter);
    dropAt(drop);
    ASSERT_EQ(waiter->getMapPosition(), drop);
    EXPECT_FALSE(near->getOrderTaker());
    EXPECT_EQ(tied->getOrderTaker(), waiter);
    EXPECT_EQ(far->getOrderTaker(), waiter);

    const cClientUnitPtr on = clientAt(u"on", drop);
    EXPECT_EQ(level().getClosestClient(drop), on) << "a client exactly on the point";
}

TEST_F(StaffDrag, ADropTakesTheBestJobButNotTheOneJustLeft)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const cTableUnitPtr left = dirty(u"Table1");
    freeOfJob(barista);
    left->acceptProcessing(barista);

    // Dropped right beside the table it was dragged away from.
    pickUp(barista);
    dropAt(cellAt(29, 25));
    EXPECT_NE(barista->getStaffCurrentJob().get(), left.get());
    EXPECT_FALSE(left->isProcessing());
    EXPECT_EQ(barista->getStaffCurrentJob().get(), barista.get()) << "it rests instead";
    // Put down idle, it starts its rest at once: the walk to its rest point.
    EXPECT_EQ(barista->getHotSpotType(), HST_LazyIdle);
    EXPECT_EQ(barista->getStateFunction(), &cStaffUnit::LazyIdleHS_taskMove);
    EXPECT_EQ(barista->getState(), US_MOVE);

    // Another staff member takes it.
    const cStaffUnitPtr other = staff(u"BaristaMan");
    freeOfJob(other);
    other->acceptJob(false);
    EXPECT_EQ(other->getStaffCurrentJob().get(), left.get());

    // A second job on offer is the dropped barista's next time.
    const cTableUnitPtr offered = dirty(u"Table2");
    pickUp(barista);
    dropAt(cellAt(37, 25));
    EXPECT_EQ(barista->getStaffCurrentJob().get(), offered.get());
    EXPECT_FALSE(barista->hasHotSpot());
}

// The level lets the player pick up any staff member; only baristas and
// waiters take jobs on the floor.
TEST_F(StaffDrag, ADroppedCourierOrMusicianGoesIdleAndTakesNoJob)
{
    for (const char16_t* id : {u"Courier", u"Musician"})
    {
        SCOPED_TRACE(WString(id).toString());
        const cTableUnitPtr offered = dirty(u"Table2");
        const cStaffUnitPtr member = staff(id);
        member->setState(US_IDLE);
        member->setDstPosition(cellAt(20, 20));
        pickUp(member);
        EXPECT_EQ(member->getState(), US_CAPTURED);
        dropAt(cellAt(37, 25));
        EXPECT_EQ(member->getState(), US_IDLE);
        EXPECT_FALSE(member->getStaffCurrentJob());
        EXPECT_FALSE(member->hasHotSpot()) << "no rest of its own either";
        EXPECT_FALSE(offered->isProcessing());
        member->setState(US_HIDDEN);
    }
}

}  // namespace
