#pragma once
// A character's walk along a path of floor cells, one cell step a frame at a
// time: straight at both ends, on a uniform cubic B-spline through the cell
// centres in the middle of a path of five cells or more. While it walks it
// reserves the 3 x 3 block around the cell it heads for in the level's
// reserved-cells grid; before each step it looks two cells ahead and waits
// behind a walking unit or plans a new path around the standing ones. At the
// end the unit stands idle on the last cell's centre, the place it holds at
// the unit it walked to becomes taken, and the finished notification fires.
//
// The walk refers to its unit weakly: a unit that went away during the walk
// only has its reservations freed, and nothing fires. Every end of a walk
// (finish, cancel, destroy, the action's own end of life) frees them.

#include <array>

#include <boost/shared_ptr.hpp>

#include "actions/action_item.h"
#include "base/math_types.h"
#include "floor/map_path.h"
#include "units/unit_ptrs.h"
#include "units/unit_state.h"

class cMoveActionItem;
using cMoveActionItemPtr = boost::shared_ptr<cMoveActionItem>;

// The uniform cubic B-spline segment of four control points at t (0 to 1).
Engine::Vector2 getSplinePoint(const Engine::Vector2& _p0, const Engine::Vector2& _p1,
                               const Engine::Vector2& _p2, const Engine::Vector2& _p3,
                               Engine::Float _t);

class cMoveActionItem : public cActionItem
{
public:
    cMoveActionItem();
    cMoveActionItem(cGameUnitPtr _unit, MapPathPtr _path, eUnitState _move_unit_state,
                    Engine::Vector2 _finish_offset);
    ~cMoveActionItem() noexcept(false) override;

    void start() override;
    void cancel() override;
    void destroy() override;
    void Update() override;
    virtual void setEndDirection(Engine::Vector2 _dir) { m_endDirection = _dir; }
    // The end of the walk: the unit idle on the last cell, the notification.
    virtual void finish();
    virtual Engine::Vector2 getEndDirection() { return m_endDirection; }

    Engine::Bool isMoving() const { return m_moving; }
    const MapPathPtr& getPath() const { return m_path; }
    Engine::Int getCellIndex() const { return m_cellIndex; }
    Engine::Bool isSplineMode() const { return m_splineMode; }
    eUnitState getMoveUnitState() const { return m_moveUnitState; }
    const Engine::Vector2& getFinishOffset() const { return m_finishOffset; }
    const Engine::Vector2& getTargetPoint() const { return m_targetPoint; }
    // The walking unit, or empty when it went away.
    cGameUnitPtr getUnit() const { return m_unit.lock(); }

protected:
    Engine::Bool isCanMoveNext();
    Engine::Bool initToNextCell();
    Engine::Bool changePos();
    Engine::Bool changePosSpline();
    void fillCells(const Engine::Point2& _cell);
    void freeCells();
    // Whether the walking unit went away; then its cells are freed.
    Engine::Bool unitExpired();
    void setPath(MapPathPtr _path) { m_path = std::move(_path); }
    Engine::Bool hasPathCells() const { return m_path && !m_path->empty(); }

    cGameUnitWeakPtr m_unit;
    MapPathPtr m_path;
    Engine::Int m_cellIndex = 0;
    eUnitState m_moveUnitState = US_MOVE;
    Engine::Vector2 m_finishOffset;
    Engine::Vector2 m_targetPoint;
    Engine::Vector2 m_endDirection;
    Engine::Bool m_moving = false;
    Engine::Bool m_splineMode = false;
    std::array<Engine::Vector2, 4> m_controlPoints{};
    Engine::Float m_segmentTime = 0.0f;
    Engine::Float m_segmentElapsed = 0.0f;

private:
    // Plans a new path around every reserved cell.
    void replan();
    // Some entry of the grid may still name this walk's unit.
    Engine::Bool m_holdsCells = false;
};
