// The larder of the game's own walls.xml (the "door" clip: 1 s, four frames,
// playing by itself): the count of staff inside and the door's direction and
// position as staff come and go, the delayed closing, its record, its life
// on the level, the player's cart, its tooltip and its alternative wink. The
// door is stepped as the view tree steps it: one process of the larder and
// one of the door item per frame, each frame of a fixed time step, and the
// door's picture rebuilt as drawing would. The winks are those of the game's
// Game.xml with the alternative period set to 0.4 s.

#include <string>

#include "box_world.h"
#include "support/fixed_step_timer.h"
#include "support/memory_file.h"
#include "tutorial/tooltip_manager.h"

using namespace UnitBaseTest;
using TestSupport::cMemoryFile;

namespace
{

constexpr UInt kOpening = 2;
constexpr UInt kClosing = 4;

class Larder : public BoxWorld
{
protected:
    void beforeStart() override
    {
        BoxWorld::beforeStart();
        std::string game = sourceData("Game.xml");
        const std::string period = "alternative_effect_wink_time=\"0.5\"";
        const std::size_t at = game.find(period);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            game.replace(at, period.size(), "alternative_effect_wink_time=\"0.4\"");
        world.writeData("Game.xml", game);
    }
    void SetUp() override
    {
        BoxWorld::SetUp();
        larder = boost::dynamic_pointer_cast<cLarderUnit>(place(u"Walls", u"walls"));
        ASSERT_TRUE(larder);
        larder->show();
        ASSERT_TRUE(door());
    }
    void TearDown() override
    {
        larder.reset();
        getTooltipManager()->reset();
        BoxWorld::TearDown();
    }

    cViewStateButton* door() const { return larder->getDoor(); }
    Float position() const { return door()->getAnimPosition(); }
    UInt flow() const { return door()->getAnimFlow(); }

    // Frames of a fixed time step from now on.
    void frameTime(Float _dt)
    {
        m_timer.reset();
        m_timer = std::make_unique<TestSupport::cFixedStepTimer>(_dt);
    }
    // Frames of the larder and its door.
    void frames(Int _count)
    {
        for (Int i = 0; i < _count; ++i)
        {
            larder->process();
            if (cViewStateButton* item = door())
            {
                item->process();
                item->getSprites();
            }
        }
    }

    boost::shared_ptr<cLarderUnit> larder;
};

TEST_F(Larder, TheFirstArrivalWaitsHalfTheClipAndALaterOnePassesOnceTheDoorIsPastItsMiddle)
{
    EXPECT_EQ(larder->getStaffInside(), 0);
    EXPECT_EQ(flow(), kClosing) << "a bound view state shows the door closed";
    EXPECT_FLOAT_EQ(position(), 0.0f);

    frameTime(0.1f);
    EXPECT_FLOAT_EQ(larder->playEntrance(), 0.5f);
    EXPECT_EQ(flow(), kOpening);
    frames(6);
    EXPECT_NEAR(position(), 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(larder->playEntrance(), 0.0f);
    EXPECT_EQ(larder->getStaffInside(), 2);

    // The door runs into its end and rests open.
    frames(10);
    EXPECT_FLOAT_EQ(position(), 1.0f);
    EXPECT_EQ(door()->getAnimFrame(), 3u);

    // The first out changes only the count; the second closes the door.
    larder->playExit(false);
    EXPECT_EQ(larder->getStaffInside(), 1);
    EXPECT_EQ(flow(), kOpening);
    larder->playExit(false);
    EXPECT_EQ(larder->getStaffInside(), 0);
    EXPECT_EQ(flow(), kClosing);
    EXPECT_FALSE(larder->isClosingDelayed());
    frames(20);
    EXPECT_FLOAT_EQ(position(), 0.0f);
}

TEST_F(Larder, AnArrivalAtAClosingDoorTurnsItBackWhereItStands)
{
    frameTime(0.1f);
    struct sRow
    {
        const char* what;
        // Frames the door closes before the arrival, from open.
        Int closing;
        Float wait;
    };
    const sRow rows[] = {
        {"just turned", 1, 0.0f},
        {"at the middle", 5, 0.0f},
        {"past the middle", 7, 0.2f},
        {"shut", 12, 0.5f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        larder->playEntrance();
        frames(12);
        ASSERT_FLOAT_EQ(position(), 1.0f);
        larder->playExit(false);
        frames(row.closing);
        const Float before = position();
        EXPECT_NEAR(larder->playEntrance(), row.wait, 1e-5f);
        EXPECT_EQ(flow(), kOpening);
        EXPECT_FLOAT_EQ(position(), before) << "the door turns on the spot";
        EXPECT_EQ(larder->getStaffInside(), 1);
        larder->playExit(false);
        frames(12);
    }
}

TEST_F(Larder, TheLastDelayedExitClosesInTheFourthQuarterSecondUnlessSomeoneEnters)
{
    frameTime(0.25f);
    larder->playEntrance();
    frames(4);
    ASSERT_FLOAT_EQ(position(), 1.0f);

    larder->playExit(true);
    EXPECT_EQ(larder->getStaffInside(), 0) << "counted out at once";
    EXPECT_TRUE(larder->isClosingDelayed());
    for (Int frame = 1; frame <= 3; ++frame)
    {
        frames(1);
        EXPECT_EQ(flow(), kOpening) << "frame " << frame;
    }
    frames(1);
    EXPECT_EQ(flow(), kClosing) << "0.8 s of frame time lies behind in the fourth frame";
    EXPECT_FALSE(larder->isClosingDelayed());

    // Again, and an arrival in the third frame drops the closing.
    larder->playEntrance();
    frames(4);
    larder->playExit(true);
    frames(3);
    EXPECT_FLOAT_EQ(larder->playEntrance(), 0.0f) << "the door is open";
    EXPECT_EQ(larder->getStaffInside(), 1);
    EXPECT_FALSE(larder->isClosingDelayed());
    frames(8);
    EXPECT_EQ(flow(), kOpening);
    EXPECT_FLOAT_EQ(position(), 1.0f);
}

// While a tip that paused the level has published its target, the larder's
// own work stands: a delayed closing waits however long the pause, and goes
// on where it stood once the target is let go.
TEST_F(Larder, ADelayedClosingWaitsUnderAPublishedTutorialTarget)
{
    frameTime(0.25f);
    larder->playEntrance();
    frames(4);
    ASSERT_FLOAT_EQ(position(), 1.0f);
    larder->playExit(true);
    frames(2);
    ASSERT_TRUE(larder->isClosingDelayed());

    getTutorialManager()->setGamePausedByTip(true);
    cGameUnit::setTutorTarget(larder);
    getTutorialManager()->setGamePausedByTip(false);
    ASSERT_EQ(cGameUnit::getPublishedTutorTarget(), larder.get());
    frames(12);
    EXPECT_TRUE(larder->isClosingDelayed());
    EXPECT_EQ(flow(), kOpening);
    EXPECT_FLOAT_EQ(position(), 1.0f);

    cGameUnit::setTutorTarget(cGameUnitPtr());
    frames(1);
    EXPECT_EQ(flow(), kOpening) << "two of the four frames were left";
    frames(1);
    EXPECT_EQ(flow(), kClosing);
    EXPECT_FALSE(larder->isClosingDelayed());
}

TEST_F(Larder, AnExitWithNobodyInsideChangesNothing)
{
    frameTime(0.1f);
    larder->playEntrance();
    frames(3);
    larder->playExit(true);
    // Nobody is inside: neither form of exit touches the count, the door or
    // the pending closing.
    for (Bool delay : {false, true})
    {
        const Float before = position();
        larder->playExit(delay);
        EXPECT_EQ(larder->getStaffInside(), 0);
        EXPECT_EQ(flow(), kOpening);
        EXPECT_FLOAT_EQ(position(), before);
        EXPECT_TRUE(larder->isClosingDelayed());
    }
}

TEST_F(Larder, AStateChangeShowsTheDoorClosedAndCancelSettlesIt)
{
    frameTime(0.1f);
    larder->playEntrance();
    frames(10);
    larder->setState(US_IDLE);
    EXPECT_EQ(flow(), kClosing);
    EXPECT_FLOAT_EQ(position(), 0.0f);
    EXPECT_EQ(larder->getStaffInside(), 1) << "the count stays";
    // A later arrival finds the door not opening: it passes at once and the
    // door stays shut until the count has been 0 again.
    EXPECT_FLOAT_EQ(larder->playEntrance(), 0.0f);
    frames(5);
    EXPECT_FLOAT_EQ(position(), 0.0f);

    // Cancelled with staff inside: open on its last frame.
    larder->cancel();
    EXPECT_EQ(flow(), kOpening);
    EXPECT_EQ(door()->getAnimFrame(), 3u);
    EXPECT_EQ(larder->getStaffInside(), 2);

    // Cancelled with nobody inside and a closing pending: the closing goes
    // and the door is shut at once.
    larder->playExit(false);
    larder->playExit(true);
    ASSERT_TRUE(larder->isClosingDelayed());
    larder->cancel();
    EXPECT_FALSE(larder->isClosingDelayed());
    EXPECT_EQ(flow(), kClosing);
    EXPECT_EQ(door()->getAnimFrame(), 0u);
    frames(10);
    EXPECT_FLOAT_EQ(position(), 0.0f);
}

TEST_F(Larder, TheRecordAddsTheCountAndALoadedLarderWithStaffInsideShowsItsDoorOpen)
{
    frameTime(0.1f);
    larder->playEntrance();
    larder->playEntrance();
    frames(2);
    larder->playExit(false);
    larder->playEntrance();

    cMemoryFile base;
    larder->cStaticUnit::save(base);
    cMemoryFile file;
    larder->save(file);
    EXPECT_EQ(file.bytes(), base.bytes() + std::string("\x02\x00\x00\x00", 4));

    struct sRow
    {
        Int inside;
        UInt frame;
        UInt flow;
    };
    for (const sRow& row : {sRow{2, 3u, kOpening}, sRow{0, 0u, kClosing}})
    {
        SCOPED_TRACE(row.inside);
        while (larder->getStaffInside() > row.inside)
            larder->playExit(true);
        cMemoryFile saved;
        larder->save(saved);
        auto loaded = boost::dynamic_pointer_cast<cLarderUnit>(place(u"Walls", u"walls"));
        ASSERT_TRUE(loaded);
        cMemoryFile reader(saved.bytes());
        loaded->load(reader);
        loaded->post_load();
        EXPECT_EQ(loaded->getStaffInside(), row.inside);
        cViewStateButton* loaded_door = loaded->getDoor();
        ASSERT_TRUE(loaded_door);
        EXPECT_EQ(loaded_door->getAnimFrame(), row.frame);
        EXPECT_EQ(loaded_door->getAnimFlow(), row.flow);
        EXPECT_FALSE(loaded->isClosingDelayed()) << "a pending closing is not restored";
    }
}

TEST_F(Larder, TheHandTakesTheCartAndPutsItBack)
{
    struct sRow
    {
        const char* what;
        Int hold;
        const char* sound;
        Int hold_after;
        eUnitState state_after;
    };
    const sRow rows[] = {
        {"an empty hand", cPlayerUnit::HOLD_NOTHING, "take_unit", cPlayerUnit::HOLD_CART,
         US_WALK_BOX},
        {"the cart", cPlayerUnit::HOLD_CART, "put_unit", cPlayerUnit::HOLD_NOTHING, US_IDLE},
        {"a product", cPlayerUnit::HOLD_PRODUCT, nullptr, cPlayerUnit::HOLD_PRODUCT, US_IDLE},
        {"garbage", cPlayerUnit::HOLD_GARBAGE, nullptr, cPlayerUnit::HOLD_GARBAGE, US_IDLE},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        player->setState(US_IDLE);
        player->getHoldType() = row.hold;
        newSounds();
        larder->onClicked(player);
        EXPECT_EQ(player->getHoldType(), row.hold_after);
        EXPECT_EQ(player->getState(), row.state_after);
        for (const char* sound : {"take_unit", "put_unit"})
            EXPECT_EQ(played(sound), row.sound && std::string(row.sound) == sound) << sound;
    }
    player->getHoldType() = cPlayerUnit::HOLD_NOTHING;
}

TEST_F(Larder, AClickOffersTheCartTipAtTheTutorialBoxWhateverTheHandHolds)
{
    cTutorialManager* tutorial = getTutorialManager();
    tutorial->setEnabled(true);
    // No tutorial box: no tip.
    larder->onClicked(player);
    EXPECT_EQ(tutorial->getActiveTipIndex(), -1);
    player->getHoldType() = cPlayerUnit::HOLD_GARBAGE;

    auto cakes = box(u"CakeBox", u"CakeBox");
    cLarderUnit::tutorialBox = cakes;
    larder->onClicked(player);
    EXPECT_EQ(tutorial->getActiveTipIndex(), 13);
    EXPECT_EQ(cGameUnit::getTutorTarget(), cakes);
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_GARBAGE);
    player->getHoldType() = cPlayerUnit::HOLD_NOTHING;
}

TEST_F(Larder, ItGlowsAndTakesClicksWithAnEmptyHandOrTheCartWhileNoStaffIsHeld)
{
    struct sRow
    {
        Int hold;
        Int drag_mode;
        Bool clickable;
    };
    const sRow rows[] = {
        {cPlayerUnit::HOLD_NOTHING, 0, true},  {cPlayerUnit::HOLD_CART, 0, true},
        {cPlayerUnit::HOLD_PRODUCT, 0, false}, {cPlayerUnit::HOLD_GARBAGE, 0, false},
        {cPlayerUnit::HOLD_NOTHING, 1, false}, {cPlayerUnit::HOLD_CART, 2, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "hold " << row.hold << ", drag " << row.drag_mode);
        player->getHoldType() = row.hold;
        game().setStaffDragMode(row.drag_mode);
        EXPECT_EQ(larder->isOverlayableAndClickable(), row.clickable);
    }
    game().setStaffDragMode(0);
    player->getHoldType() = cPlayerUnit::HOLD_NOTHING;
    game().setPlayer(cPlayerUnitPtr());
    EXPECT_FALSE(larder->isOverlayableAndClickable()) << "no player's hand";
    game().setPlayer(player);
}

TEST_F(Larder, HoveringShowsTheLarderTooltipAlsoUnderTheHoverLock)
{
    cTooltipManager& tooltips = *getTooltipManager();
    cViewStateButton* selection = larder->getSelectionButton();
    ASSERT_TRUE(selection);
    for (Bool lock : {false, true})
    {
        SCOPED_TRACE(lock);
        larder->setHoverLockFlag(lock);
        larder->hovered(selection);
        EXPECT_EQ(tooltips.getDescriptionButton(), selection);
        EXPECT_EQ(tooltips.getDescriptionId(), cTooltipManager::DI_LarderUnit);
        EXPECT_EQ(Int(tooltips.getDescriptionId()), 15);
        EXPECT_EQ(larder->getCurrentViewState()->getGlowingButton() != nullptr, !lock)
            << "the glow heeds the lock";
        larder->unhovered(selection);
        EXPECT_EQ(tooltips.getDescriptionButton(), nullptr);
        EXPECT_EQ(tooltips.getDescriptionId(), cTooltipManager::DI_None);
        EXPECT_EQ(larder->getCurrentViewState()->getGlowingButton(), nullptr);
    }
    larder->setHoverLockFlag(false);
}

TEST_F(Larder, TheAlternativeWinkBlinksTheOutlineAtItsOwnPeriodAndEndsDark)
{
    EXPECT_FLOAT_EQ(larder->getWinksPeriod(), 0.5f);
    larder->useAlternativeWinksEffect();
    EXPECT_FLOAT_EQ(larder->getWinksPeriod(), 0.4f);

    // Half periods of 0.2 s in frames of 0.1 s: the outline lights at the
    // end of the first half and goes dark at the end of the second, three
    // times.
    frameTime(0.1f);
    larder->wink();
    cViewState* state = larder->getCurrentViewState();
    cViewStateButton* selection = larder->getSelectionButton();
    std::string lit;
    for (Int frame = 0; frame < 16; ++frame)
    {
        frames(1);
        lit += state->getGlowingButton() == selection ? '#' : '.';
        EXPECT_FLOAT_EQ(selection->getAlpha(), 1.0f) << "no fading";
    }
    EXPECT_EQ(lit, ".##..##..##.....");
    EXPECT_FALSE(larder->isAlternativeWinks());
    EXPECT_EQ(state->getGlowingButton(), nullptr);

    // The next wink fades as any unit's does, at the normal period.
    EXPECT_FLOAT_EQ(larder->getWinksPeriod(), 0.5f);
    larder->wink();
    frames(3);
    EXPECT_LT(selection->getAlpha(), 1.0f);
    EXPECT_EQ(state->getGlowingButton(), nullptr);
    larder->resetWinksEffect();
    EXPECT_FLOAT_EQ(selection->getAlpha(), 1.0f);

    // Reset halfway through an alternative wink: the mode goes back.
    larder->useAlternativeWinksEffect();
    larder->wink();
    frames(4);
    larder->resetWinksEffect();
    EXPECT_FALSE(larder->isAlternativeWinks());
    EXPECT_FLOAT_EQ(larder->getWinksPeriod(), 0.5f);
}

TEST_F(Larder, WithoutADoorTheCountGoesOnAndNobodyWaits)
{
    // A "Walls" whose look has no door item.
    auto bare = boost::dynamic_pointer_cast<cLarderUnit>(place(u"Walls", u"dustbin"));
    ASSERT_TRUE(bare);
    ASSERT_EQ(bare->getDoor(), nullptr);
    frameTime(0.25f);
    EXPECT_FLOAT_EQ(bare->playEntrance(), 0.0f);
    EXPECT_FLOAT_EQ(bare->playEntrance(), 0.0f);
    EXPECT_FLOAT_EQ(bare->getWaitTimeForOpenDoor(), 0.0f);
    bare->playExit(false);
    bare->playExit(true);
    EXPECT_EQ(bare->getStaffInside(), 0);
    for (Int i = 0; i < 5; ++i)
        bare->process();
    EXPECT_FALSE(bare->isClosingDelayed());
    bare->closeDoor();
    bare->playEntrance();
    bare->post_load();
    bare->setState(US_IDLE);
    bare->cancel();
    EXPECT_EQ(bare->getStaffInside(), 1);
}

}  // namespace
