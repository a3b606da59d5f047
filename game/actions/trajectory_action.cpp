/*
 * Moves a unit straight to a point. start fixes a direction of length 1, and each Update scales it
 * by speed and frame time until the unit's position equals the target. start has to come first,
 * since the steps have no direction without it.
 */
#include "actions/trajectory_action.h"

#include "actions/walk_floor.h"
#include "base/error.h"
#include "units/game_unit.h"

using namespace Engine;

cMoveAlongTrajectoryAction::cMoveAlongTrajectoryAction(cGameUnitPtr _unit, Vector2 _target_point,
                                                       Float _speed)
    : cActionItem(AT_MoveAlongTrajectory),
      m_unit(std::move(_unit)),
      m_targetPoint(_target_point),
      m_speed(_speed)
{
}

cMoveAlongTrajectoryAction::~cMoveAlongTrajectoryAction() noexcept(false)
{
    m_unit.reset();
}

void cMoveAlongTrajectoryAction::start()
{
    GUARD_BEGIN
    if (!m_unit)
        throw "cMoveAlongTrajectoryAction::start(): there is no unit to move";
    cActionItem::start();
    const Vector2 rest = m_targetPoint - m_unit->getPosition();
    if (rest == Vector2())
    {
        // No way to go: no direction either (a zero vector has none).
        m_direction = Vector2();
        m_arrived = true;
        cActionItem::finish();
        return;
    }
    m_direction = rest;
    m_direction.normalize();
    GUARD_END("void cMoveAlongTrajectoryAction::start()")
}

void cMoveAlongTrajectoryAction::Update()
{
    GUARD_BEGIN
    cActionItem::Update();
    if (isPaused() || !m_unit)
        return;
    const Vector2 position = m_unit->getPosition();
    const Vector2 rest = m_targetPoint - position;
    Vector2 step = m_direction * (m_speed * getWalkFloor().getFrameTime());
    // A step longer than the way left is cut to it: speed 100 and a frame time of 0.05 give 5,
    // which becomes 3 when 3 are left. Uncut, the unit would overshoot and miss the equality test
    // below.
    if (step.length() > rest.length())
        step = rest;
    m_unit->setPosition(position + step);
    if (m_unit->getPosition() == m_targetPoint)
        cActionItem::finish();
    GUARD_END("void cMoveAlongTrajectoryAction::Update()")
}
