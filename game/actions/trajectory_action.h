#pragma once
// A move in a straight line from where the unit stands to a point, at a
// fixed speed, past the cell grid: no path, no reservation, no look-ahead.
// The unit's state, facing and animation stay as they are.

#include "actions/action_item.h"
#include "base/math_types.h"
#include "units/unit_ptrs.h"

class cMoveAlongTrajectoryAction : public cActionItem
{
public:
    cMoveAlongTrajectoryAction(cGameUnitPtr _unit, Engine::Vector2 _target_point,
                               Engine::Float _speed);
    ~cMoveAlongTrajectoryAction() noexcept(false) override;

    // Started; finished at once when the unit already stands on the point.
    void start() override;
    // One step of speed x the frame's time, never past the point.
    void Update() override;

    Engine::Bool isArrived() const { return m_arrived; }
    const Engine::Vector2& getDirection() const { return m_direction; }

private:
    cGameUnitPtr m_unit;
    Engine::Vector2 m_targetPoint;
    Engine::Vector2 m_direction;
    Engine::Float m_speed;
    Engine::Bool m_arrived = false;
};
