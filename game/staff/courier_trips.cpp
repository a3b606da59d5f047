// The courier's cycle over the frames: the countdown to the next ring, the
// ring itself, the vehicle's drives in and away, and the courier's part of
// its saved record.

#include "base/error.h"
#include "base/random.h"
#include "clients/generator.h"
#include "core/timer.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_record_io.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

}  // namespace

Bool cCourierUnit::ringsAreOver() const
{
    const cGame* game = getGame();
    // No game counts as over, so nothing rings outside a level.
    if (!game)
        return true;
    if (game->isLevelTimeExpired())
        return true;
    // Applies in timed mode only. With a level of 300 seconds and a limit of 60, rings are over
    // from second 240 on, since 300 - 240 <= 60.
    return getGameConfig().isTimedMode() &&
           game->getMaxLevelTime() - game->getCurrentLevelTime() <=
               getGameConfig().time_until_end_of_day_when_courier_is_no_longer_coming;
}

// Runs one frame of the cycle. The end of the rings stops the two countdowns but not the drives
// below, so a delivery under way is still finished.
void cCourierUnit::absoluteProcess()
{
    GUARD_BEGIN
    cStaffUnit::absoluteProcess();
    const cGame* game = getGame();
    if (!game || !game->isRunning())
        return;
    // Without the wifi or the vehicle there is no cycle to run.
    if (!m_wifi || !m_vehicle)
        return;
    const cTimer* timer = getTimer();
    const Float dt = timer ? timer->getDt() : 0.0f;

    if (ringsAreOver())
    {
        // The state is compared first, so that idle is not set anew on every frame after the last
        // ring.
        if (m_wifi->getState() != US_IDLE)
            m_wifi->setState(US_IDLE);
    }
    else
    {
        // A countdown at or below zero is off, so each expiry fires once. With 0.01 left and a dt
        // of 0.02 the ring starts in this frame, and the block below already takes the same dt off
        // the new ring time.
        if (m_next_order_time > 0.0f)
        {
            m_next_order_time -= dt;
            if (m_next_order_time <= 0.0f)
                startWifiRing();
        }
        if (m_ring_time > 0.0f)
        {
            m_ring_time -= dt;
            if (m_ring_time <= 0.0f)
            {
                // Nobody answered.
                m_wifi->setState(US_IDLE);
                // No delivery took place, so the upgrade's delivery time is not added to the wait.
                defineNextOrderTime(false);
            }
        }
    }

    // Only one drive moves the vehicle in a frame, because both share m_vehicle_speed; leaving
    // wins if both flags are set.
    if (m_vehicle_leaving)
        processLeaveEffect(dt);
    else if (m_vehicle_arriving)
        processArriveEffect(dt);
    GUARD_END("void cCourierUnit::absoluteProcess()")
}

void cCourierUnit::startWifiRing()
{
    GUARD_BEGIN
    const cGame* game = getGame();
    const cGenerator* generator = game ? game->getGenerator() : nullptr;
    const Vector2 ring = generator ? generator->getWifiRingTime() : Vector2(0.0f, 0.0f);
    // absoluteProcess counts this down to an unanswered ring; createWifiOrder sets it to 0 when
    // the order is taken, which keeps that from happening.
    m_ring_time = randomFloat(ring.x, ring.y, 0.0f);
    if (!m_wifi)
        return;
    m_wifi->setState(US_WORK);
    if (cGameSounds* sounds = getGameSounds())
        sounds->playSingle("phone_ring", 3.0f, 1.0f);
    if (cTutorialManager* tutorial = getTutorialManager())
        if (tutorial->checkAndShow(TIP48_COURIER_WIFI_RING, cTutorialManager::TT_Action, true,
                                   nullptr, m_wifi->getPosition(), false))
            cGameUnit::setTutorTarget(m_wifi);
    GUARD_END("void cCourierUnit::startWifiRing()")
}

void cCourierUnit::defineNextOrderTime(Bool _with_delivery_time)
{
    GUARD_BEGIN
    const cGame* game = getGame();
    const cGenerator* generator = game ? game->getGenerator() : nullptr;
    Vector2 range = generator ? generator->getNextWifiDelay() : Vector2(0.0f, 0.0f);
    // Both ends of the range shift: a delay of 10 to 20 with a delivery time of 5 to 8 is drawn
    // from 15 to 28.
    if (_with_delivery_time)
        if (const cStaffUnitUpgrade* upgrade = getCurrentCourierUpgrade())
            range += upgrade->getDeliveryTime();
    m_next_order_time = randomFloat(range.x, range.y, 0.0f);
    GUARD_END("void cCourierUnit::defineNextOrderTime( Bool with_delivery_time )")
}

void cCourierUnit::showVehicle()
{
    GUARD_BEGIN
    m_vehicle_arriving = true;
    // The drive in starts at the configured speed, whatever the last drive left here; the drive
    // away starts from 0 in startDeliveryTimer.
    m_vehicle_speed = getGameConfig().vehicle_start_speed;
    if (!m_vehicle)
        return;
    m_vehicle->setState(US_MOVE);
    m_vehicle->setPosition(getGameConfig().vehicle_src_point);
    GUARD_END("void cCourierUnit::showVehicle()")
}

// Moves the vehicle one frame along the straight line to _target and returns true once it is there
// or past it. _road is the direction of the whole drive. The callers check m_vehicle, since it is
// used here without a test.
Bool cCourierUnit::driveTowards(const Vector2& _target, const Vector2& _road, Float _dt)
{
    Vector2 way = _target - m_vehicle->getPosition();
    // Already on the target: the zero vector has no direction to normalise.
    if (way.lengthSquared() == 0.0f)
        return true;
    // The speed grows before the step is taken: 100 with an acceleration of 50 and a dt of 0.1
    // becomes 105, and the vehicle moves 10.5.
    m_vehicle_speed += _dt * getGameConfig().vehicle_acceleration;
    way.normalize();
    const Vector2 position = m_vehicle->getPosition() + way * (_dt * m_vehicle_speed);
    m_vehicle->setPosition(position);
    // The product is positive while the target lies ahead and turns negative once it is passed.
    // For a road of (100, 0) to x = 100, x = 95 gives 500 and x = 104 gives -400, so the drive
    // ends even when a step jumps over the target. onVehicleArrived then sets the exact parking
    // point.
    return _road.dot(_target - position) <= 0.0f;
}

void cCourierUnit::processArriveEffect(Float _dt)
{
    GUARD_BEGIN
    if (!m_vehicle)
    {
        m_vehicle_arriving = false;
        return;
    }
    if (driveTowards(m_parking_point, m_parking_point - getGameConfig().vehicle_src_point, _dt))
        onVehicleArrived();
    GUARD_END("void cCourierUnit::processArriveEffect( Float dt )")
}

void cCourierUnit::processLeaveEffect(Float _dt)
{
    GUARD_BEGIN
    if (!m_vehicle)
    {
        onVehicleLeft();
        return;
    }
    const Vector2 target = getGameConfig().vehicle_dst_point;
    if (driveTowards(target, target - m_parking_point, _dt))
        onVehicleLeft();
    GUARD_END("void cCourierUnit::processLeaveEffect( Float dt )")
}

void cCourierUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cStaffUnit::save(_saver);
    // load reads these values in the same order. The parking point has to be saved because
    // onStartLevel takes it from the standing vehicle, and during a drive the vehicle is somewhere
    // else.
    _saver << m_next_order_time << m_ring_time << m_parking_point << m_vehicle_leaving
           << m_vehicle_arriving << m_vehicle_speed;
    GUARD_END("void cCourierUnit::save( iFile& saver )")
}

void cCourierUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cStaffUnit::load(_loader);
    _loader >> m_next_order_time >> m_ring_time >> m_parking_point >> m_vehicle_leaving >>
        m_vehicle_arriving >> m_vehicle_speed;
    GUARD_END("void cCourierUnit::load( iFile& loader )")
}
