// The courier's cycle on the demo level (the level as the build writes it,
// the game's Game.xml, sounds and Timed generator file, the courier hired at
// its first level): the wifi's rings and the delays between them, the
// vehicle's drive in and away, the early end of rings in the Timed mode and
// the courier's part of its record. The courier's own frame is run by the
// test, one frame of the level's timer at a time.

#include <gtest/gtest.h>

#include <string>

#include "base/random.h"
#include "clients/client_unit.h"
#include "clients/generator.h"
#include "core/timer.h"
#include "courier_world.h"
#include "effects/game_sounds.h"
#include "level/game_config.h"
#include "orders/order.h"
#include "staff/staff_kinds.h"
#include "support/memory_file.h"
#include "units/unit_state.h"
#include "units/unit_upgrade.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace WalkTest;

namespace
{

const UInt kSeeds[] = {1u, 7u, 99u, 4242u, 31337u};

class CourierCycle : public CourierWorld
{
protected:
    void SetUp() override
    {
        CourierWorld::SetUp();
        if (HasFatalFailure())
            return;
        cGame& game = level();
        if (!getGameSounds())
            m_sounds = std::make_unique<cGameSounds>();
        // Frames of 1/60 s from the next step on.
        m_timer->setSpeed(100.0f / 60.0f);
        step();
        // The day's wifi ranges of the Timed generator file.
        ASSERT_EQ(game.getGenerator()->getNextWifiDelay(), Vector2(40.0f, 70.0f));
        ASSERT_EQ(game.getGenerator()->getWifiRingTime(), Vector2(8.0f, 12.0f));
        ASSERT_FLOAT_EQ(dt(), 1.0f / 60.0f);
        m_coef = getGameConfig().courier_leave_anim_time_coef;
    }

    void TearDown() override
    {
        getGameConfig().courier_leave_anim_time_coef = m_coef;
        getGameConfig().setGameMode(true);
        if (guest)
            sendGuestBack();
        guest.reset();
        // The catalogue gives its sounds back before the world frees them.
        m_sounds.reset();
        CourierWorld::TearDown();
    }

    static Float dt() { return getTimer()->getDt(); }
    // One frame of the courier.
    void frame() { courier->absoluteProcess(); }
    // Frames while _go_on says so, at most _most; the frames run.
    template <class F>
    Int framesWhile(F _go_on, Int _most = 60 * 120)
    {
        Int frames = 0;
        while (frames < _most && _go_on())
        {
            frame();
            ++frames;
        }
        return frames;
    }
    // The ring starts in the next frame.
    void ring()
    {
        courier->setNextOrderTime(dt() / 2.0f);
        frame();
        ASSERT_EQ(wifi->getState(), US_WORK);
    }
    // The courier's delivery time of its current level.
    Vector2 deliveryTime() const
    {
        return courier->getCurrentCourierUpgrade()->getDeliveryTime();
    }
    // The length of the animation of the vehicle's driving look.
    Float drivingLength() const
    {
        const eUnitState before = vehicle->getState();
        vehicle->setState(US_MOVE);
        const cViewState* look = vehicle->getCurrentViewState();
        const Float length = look && !look->getButtons().empty()
                                 ? look->getButtons().front()->getAnimLength()
                                 : -1.0f;
        vehicle->setState(before);
        return length;
    }
    // The vehicle drives in, the client is dropped at it, and it drives
    // away again; the frames of the two drives. No ring starts meanwhile.
    void deliver()
    {
        ring();
        courier->createWifiOrder();
        EXPECT_EQ(courier->getRingTime(), 0.0f);
        EXPECT_LE(courier->getNextOrderTime(), 0.0f);
        EXPECT_TRUE(courier->isVehicleArriving());
        Bool rang = false;
        framesWhile(
            [&]
            {
                rang = rang || wifi->getState() == US_WORK;
                return courier->isVehicleArriving();
            });
        ASSERT_FALSE(courier->isVehicleArriving()) << "parked";
        sendGuestBack();
        courier->startDeliveryTimer();
        framesWhile(
            [&]
            {
                rang = rang || wifi->getState() == US_WORK;
                return courier->isVehicleLeaving();
            });
        ASSERT_FALSE(courier->isVehicleLeaving()) << "gone";
        EXPECT_FALSE(rang) << "no ring while the vehicle comes, waits or leaves";
    }

    std::unique_ptr<cGameSounds> m_sounds;
    Float m_coef = 1.0f;
};

class CourierWithoutVehicle : public CourierCycle
{
protected:
    void beforeStart() override
    {
        m_without_vehicle = true;
        CourierCycle::beforeStart();
    }
};

}  // namespace

// A ring nobody answers lasts a time drawn from "wifi_ring_time"; then the
// wifi is quiet and the next ring's delay comes from "next_wifi_delay"
// alone. After a delivery it comes from the sum of "next_wifi_delay" and the
// courier's "DeliveryTime". Over several seeds, each draw in its range.
TEST_F(CourierCycle, TheNextRingsDelayComesWithTheDeliveryTimeOnlyAfterADelivery)
{
    ASSERT_TRUE(vehicle);
    const Vector2 next = level().getGenerator()->getNextWifiDelay();
    const Vector2 delivery = deliveryTime();
    ASSERT_GT(delivery.x, 0.0f) << "the two ranges differ";
    for (UInt seed : kSeeds)
    {
        SCOPED_TRACE(seed);
        Engine::srand(seed);
        ring();
        ASSERT_FALSE(HasFatalFailure());
        // The new ring's time is already a frame shorter.
        EXPECT_GE(courier->getRingTime(), 8.0f - dt());
        EXPECT_LE(courier->getRingTime(), 12.0f - dt());
        EXPECT_LE(courier->getNextOrderTime(), 0.0f);

        framesWhile([&] { return wifi->getState() == US_WORK; });
        EXPECT_EQ(wifi->getState(), US_IDLE);
        EXPECT_LE(courier->getRingTime(), 0.0f);
        EXPECT_GE(courier->getNextOrderTime(), next.x);
        EXPECT_LE(courier->getNextOrderTime(), next.y);

        EXPECT_EQ(LevelTest::errorOf([&] { deliver(); }), "");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GE(courier->getNextOrderTime(), next.x + delivery.x);
        EXPECT_LE(courier->getNextOrderTime(), next.y + delivery.y);
        EXPECT_EQ(vehicle->getState(), US_HIDDEN);
    }
}

// Answering: the ring is over (its time 0) and the vehicle drives in from
// vehicle_src_point. In whole frames it passes its place and is put back
// onto the parking point, idle, and the client starts at the vehicle's
// client cell; the drive away ends with the vehicle hidden.
TEST_F(CourierCycle, AnsweredTheVehicleParksExactlyOnItsPlace)
{
    ASSERT_TRUE(vehicle);
    ring();
    ASSERT_FALSE(HasFatalFailure());
    courier->createWifiOrder();
    EXPECT_EQ(wifi->getState(), US_IDLE);
    EXPECT_EQ(courier->getRingTime(), 0.0f);
    EXPECT_EQ(vehicle->getState(), US_MOVE);
    EXPECT_EQ(vehicle->getPosition(), getGameConfig().vehicle_src_point);
    EXPECT_EQ(courier->getVehicleSpeed(), getGameConfig().vehicle_start_speed);

    const Int frames = framesWhile([&] { return courier->isVehicleArriving(); });
    EXPECT_GT(frames, 1);
    EXPECT_FALSE(courier->isVehicleArriving());
    EXPECT_EQ(vehicle->getPosition(), courier->getParkingPoint());
    EXPECT_EQ(vehicle->getState(), US_IDLE);
    EXPECT_EQ(guest->getMapPosition(),
              level().cellCenterPoint(vehicle->getAccessPoint(0).client_cell));
}

// A vehicle without access points at its level drops the client at its
// parking point.
TEST_F(CourierCycle, AVehicleWithoutAccessPointsDropsTheClientAtItsPlace)
{
    ASSERT_TRUE(vehicle);
    vehicle->getAccessPoints().clear();
    courier->showVehicle();
    framesWhile([&] { return courier->isVehicleArriving(); });
    EXPECT_EQ(guest->getMapPosition(), courier->getParkingPoint());
}

// In the Timed mode no ring is counted down once the day's time left is at
// most time_until_end_of_day_when_courier_is_no_longer_coming (equal stops
// them), and a sounding ring stops; in the Relaxed mode they go on until the
// day's time is over.
TEST_F(CourierCycle, RingsStopNearTheEndOfATimedDay)
{
    cGenerator* generator = level().getGenerator();
    const Float cut = getGameConfig().time_until_end_of_day_when_courier_is_no_longer_coming;
    ASSERT_GT(cut, 0.0f);
    generator->setMaxLevelTime(300.0f);
    struct sRow
    {
        const char* name;
        Bool timed;
        Float time_left;
        Bool rings;
    };
    const sRow rows[] = {
        {"Timed, just before the cut", true, cut + 1.0f, true},
        {"Timed, at the cut", true, cut, false},
        {"Timed, after the cut", true, cut - 1.0f, false},
        {"Relaxed, at the cut", false, cut, true},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        getGameConfig().setGameMode(row.timed);
        generator->setLevelTime(300.0f - row.time_left);
        wifi->setState(US_WORK);
        courier->setRingTime(0.0f);
        courier->setNextOrderTime(dt() / 2.0f);
        frame();
        EXPECT_EQ(wifi->getState(), row.rings ? US_WORK : US_IDLE);
        if (row.rings)
        {
            EXPECT_GT(courier->getRingTime(), 0.0f);
        }
        else
        {
            EXPECT_EQ(courier->getNextOrderTime(), dt() / 2.0f) << "nothing counted down";
        }
    }
}

// The drive away stretches the driving animation by the coefficient and
// gives the length back as it was once the vehicle has gone, for a
// coefficient that stretches and for 0, which changes nothing.
TEST_F(CourierCycle, TheDrivingAnimationIsAsLongAfterTheDriveAwayAsBefore)
{
    ASSERT_TRUE(vehicle);
    const Float before = drivingLength();
    ASSERT_GT(before, 0.0f);
    struct sRow
    {
        Float coef;
        Float while_leaving;
    };
    for (const sRow& row : {sRow{1.5f, before * 1.5f}, sRow{0.0f, before}})
    {
        SCOPED_TRACE(row.coef);
        getGameConfig().courier_leave_anim_time_coef = row.coef;
        courier->startDeliveryTimer();
        EXPECT_FLOAT_EQ(drivingLength(), row.while_leaving);
        framesWhile([&] { return courier->isVehicleLeaving(); });
        EXPECT_FALSE(courier->isVehicleLeaving());
        EXPECT_EQ(drivingLength(), before);
    }
}

// The drive away plays the bicycle at the courier's level 0 and the van at
// any higher level.
TEST_F(CourierCycle, TheSoundOfTheDriveAwayIsTheCouriersLevels)
{
    ASSERT_TRUE(vehicle);
    cGameSounds* sounds = getGameSounds();
    ASSERT_TRUE(sounds);
    struct sRow
    {
        Int level;
        const char* played;
        const char* silent;
    };
    for (const sRow& row : {sRow{0, "courier_basicle_arrived", "courier_vehicle_arrived"},
                            sRow{1, "courier_vehicle_arrived", "courier_basicle_arrived"}})
    {
        SCOPED_TRACE(row.level);
        courier->setUpgradeLevel(row.level, courier->getState(), true);
        // The silence of the previous row's sound is over.
        for (const char* id : {row.played, row.silent})
            while (sounds->getSilenceTime(id) > 0.0f)
                sounds->absoluteProcess();
        courier->startDeliveryTimer();
        EXPECT_GT(sounds->getSilenceTime(row.played), 0.0f);
        EXPECT_EQ(sounds->getSilenceTime(row.silent), 0.0f);
        framesWhile([&] { return courier->isVehicleLeaving(); });
    }
}

// The courier's part of its record is 22 bytes after the staff member's,
// and a courier reading it back has the same countdowns, parking point,
// drive flags and speed, its links kept.
TEST_F(CourierCycle, TheCouriersPartOfItsRecordRoundTrips)
{
    ASSERT_TRUE(vehicle);
    TestSupport::cMemoryFile staff_only;
    courier->cStaffUnit::save(staff_only);

    courier->setNextOrderTime(12.5f);
    courier->setRingTime(-0.25f);
    courier->showVehicle();
    frame();
    const Float speed = courier->getVehicleSpeed();
    const Float next = courier->getNextOrderTime();
    const Float ring_time = courier->getRingTime();
    TestSupport::cMemoryFile file;
    courier->save(file);
    ASSERT_EQ(file.bytes().size(), staff_only.bytes().size() + 22u);

    // Another state, then the record read back.
    courier->onVehicleArrived();
    courier->setNextOrderTime(1.0f);
    courier->setRingTime(2.0f);
    TestSupport::cMemoryFile reading(file.bytes());
    courier->load(reading);
    EXPECT_EQ(std::size_t(reading.seek(0, SF_CURRENT)), file.bytes().size());
    EXPECT_EQ(courier->getNextOrderTime(), next);
    EXPECT_EQ(courier->getRingTime(), ring_time);
    EXPECT_EQ(courier->getParkingPoint(), Vector2(760.0f, 584.0f));
    EXPECT_TRUE(courier->isVehicleArriving());
    EXPECT_FALSE(courier->isVehicleLeaving());
    EXPECT_EQ(courier->getVehicleSpeed(), speed);
    EXPECT_EQ(courier->getWifi(), wifi);
    EXPECT_EQ(courier->getVehicle(), vehicle);
}

// A level with a courier but no "Vehicle" runs no cycle: no ring starts,
// nothing is counted down, and answering builds no drive.
TEST_F(CourierWithoutVehicle, NoRingStartsWithoutAVehicle)
{
    EXPECT_FALSE(vehicle);
    courier->setNextOrderTime(dt() / 2.0f);
    framesWhile([] { return true; }, 120);
    EXPECT_EQ(wifi->getState(), US_IDLE);
    EXPECT_EQ(courier->getNextOrderTime(), dt() / 2.0f);
    EXPECT_EQ(courier->getRingTime(), 0.0f);
}
