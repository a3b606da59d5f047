/*
 * Drives a walk as a small per-frame state machine. start() reserves the first cell; after that
 * Update() either asks isCanMoveNext() whether the next step may begin, and sets it up with
 * initToNextCell(), or carries on with the current step through changePos() or changePosSpline().
 * m_moving tells the two apart: it is set when a step begins and cleared when its end is reached.
 * When initToNextCell() finds no cell left, finish() settles the unit and its holder before the
 * callbacks run.
 */
#include "actions/move_action.h"

#include <limits>

#include "actions/walk_floor.h"
#include "actions/walker_view.h"
#include "base/error.h"
#include "units/character_unit.h"
#include "units/game_unit.h"
#include "units/unit_categories.h"

using namespace Engine;

namespace
{

// A unit that is not a character has speed 0: it makes no progress on a straight step, and a
// spline step gets an infinite duration.
Float walkingSpeed(const cGameUnit& _unit)
{
    const cCharacterUnit* character = dynamic_cast<const cCharacterUnit*>(&_unit);
    return character ? character->getSpeed() : 0.0f;
}

}  // namespace

// The weights add up to 6, hence the division. At t = 0 they are 1, 4, 1, 0 and at t = 1 they are
// 0, 1, 4, 1, so the curve passes near the middle points rather than through them, and a segment
// ends exactly where the next one, shifted by one point, begins.
Vector2 getSplinePoint(const Vector2& _p0, const Vector2& _p1, const Vector2& _p2,
                       const Vector2& _p3, Float _t)
{
    const Float t2 = _t * _t;
    const Float t3 = t2 * _t;
    const Float b0 = -t3 + 3.0f * t2 - 3.0f * _t + 1.0f;
    const Float b1 = 3.0f * t3 - 6.0f * t2 + 4.0f;
    const Float b2 = -3.0f * t3 + 3.0f * t2 + 3.0f * _t + 1.0f;
    const Float b3 = t3;
    return Vector2((b0 * _p0.x + b1 * _p1.x + b2 * _p2.x + b3 * _p3.x) / 6.0f,
                   (b0 * _p0.y + b1 * _p1.y + b2 * _p2.y + b3 * _p3.y) / 6.0f);
}

cMoveActionItem::cMoveActionItem() : cActionItem(AT_Move) {}

cMoveActionItem::cMoveActionItem(cGameUnitPtr _unit, MapPathPtr _path, eUnitState _move_unit_state,
                                 Vector2 _finish_offset)
    : cActionItem(AT_Move),
      m_unit(_unit),
      m_path(std::move(_path)),
      m_moveUnitState(_move_unit_state),
      m_finishOffset(_finish_offset)
{
}

cMoveActionItem::~cMoveActionItem() noexcept(false)
{
    GUARD_BEGIN
    // A walk dropped without an end would leave its cells reserved for good.
    if (m_holdsCells)
        freeCells();
    GUARD_END("cMoveActionItem::~cMoveActionItem()")
}

Bool cMoveActionItem::unitExpired()
{
    if (!m_unit.expired())
        return false;
    if (m_holdsCells)
        freeCells();
    return true;
}

void cMoveActionItem::start()
{
    // A path with fewer than two cells has no step to make, so the walk starts and finishes at
    // once, and both notifications fire in that order before start() returns.
    GUARD_BEGIN
    if (!m_path || m_path->size() < 2)
    {
        cActionItem::start();
        finish();
        return;
    }
    if (unitExpired())
        return;
    // From -1 the call below moves to cell 0 without freeing anything, and reserves the ground the
    // unit starts from. Clearing m_moving afterwards makes the first Update() head for cell 1,
    // after the look ahead.
    m_cellIndex = -1;
    initToNextCell();
    if (cGameUnitPtr unit = m_unit.lock())
        unit->setState(m_moveUnitState);
    m_moving = false;
    cActionItem::start();
    GUARD_END("void cMoveActionItem::start()")
}

void cMoveActionItem::Update()
{
    GUARD_BEGIN
    if (isPaused())
        return;
    if (unitExpired())
        return;
    if (!m_moving)
    {
        if (!isCanMoveNext())
            return;
        cGameUnitPtr unit = m_unit.lock();
        // A walker that stood (waiting behind another one) walks on: the
        // product a staff member carries shows again, even when the walking
        // state itself turned its animation on.
        const Bool stood = unit->getState() != m_moveUnitState || !isUnitAnimationPlaying(*unit);
        if (unit->getState() != m_moveUnitState)
            unit->setState(m_moveUnitState);
        if (!isUnitAnimationPlaying(*unit))
            setUnitAnimationPlaying(*unit, true);
        if (stood && unit->isCategoryOf(kCategoryStaff))
            showHeldProduct(*unit, true);
        // False means the last cell had already been reached, so the walk ends one update after
        // its last step, not within it.
        if (!initToNextCell())
        {
            finish();
            return;
        }
        m_moving = true;
    }
    const Bool reached = m_splineMode ? changePosSpline() : changePos();
    if (reached)
        m_moving = false;
    GUARD_END("void cMoveActionItem::Update()")
}

Bool cMoveActionItem::initToNextCell()
{
    GUARD_BEGIN
    cGameUnitPtr unit = m_unit.lock();
    const Int n = Int(m_path->size());
    // The old block is given back before the new one is reserved at the end of this method; at
    // index -1 nothing has been reserved by this walk yet.
    if (m_cellIndex >= 0)
        freeCells();
    if (m_cellIndex == n - 1)
    {
        m_moving = false;
        unit->setDirectionAngle(getEndDirection(), false);
        return false;
    }
    ++m_cellIndex;
    iWalkFloor& floor = getWalkFloor();
    const MapPath& path = *m_path;
    // With 7 cells, steps 0, 1, 5 and 6 are straight and 2, 3 and 4 follow the spline. This also
    // keeps the control points, cells m_cellIndex - 2 to m_cellIndex + 1, inside the path: step 4
    // uses cells 2 to 5.
    if (m_cellIndex <= 1 || n < 5 || m_cellIndex >= n - 2)
    {
        m_splineMode = false;
        m_targetPoint = floor.cellCenterPoint(path[std::size_t(m_cellIndex)]);
        unit->setDirectionAngle(m_targetPoint - unit->getPosition(), false);
    }
    else
    {
        m_splineMode = true;
        for (std::size_t i = 0; i < 4; ++i)
            m_controlPoints[i] = floor.cellCenterPoint(path[std::size_t(m_cellIndex - 2) + i]);
        const Float speed = walkingSpeed(*unit);
        // The straight distance between the two middle points stands in for the length of the
        // curve, so the speed along a bend is only approximate.
        const Float length = (m_controlPoints[2] - m_controlPoints[1]).length();
        // A unit that can't walk takes for ever, never a division by zero.
        m_segmentTime = speed > 0.0f ? length / speed : std::numeric_limits<Float>::infinity();
        m_segmentElapsed = 0.0f;
    }
    fillCells(path[std::size_t(m_cellIndex)]);
    return true;
    GUARD_END("Bool cMoveActionItem::initToNextCell()")
}

Bool cMoveActionItem::changePos()
{
    GUARD_BEGIN
    cGameUnitPtr unit = m_unit.lock();
    const Vector2 p = unit->getPosition();
    // Leaves before normalize() would be given a vector of zero length.
    if (m_targetPoint == p)
        return true;
    Vector2 d = m_targetPoint - p;
    d.normalize();
    d *= getWalkFloor().getFrameTime() * walkingSpeed(*unit);
    const Vector2 next = p + d;
    // The qualified name calls cGameUnit's own version, past any override in a derived class;
    // finish() uses the ordinary call.
    unit->cGameUnit::setPosition(next);
    // The dot product is zero or negative once the step lands on the target or beyond it. With the
    // target 10 away, a step of 12 gives 10 * -2 = -20 and ends the step, while a step of 4 gives
    // 10 * 6 = 60 and goes on.
    if ((m_targetPoint - p).dot(m_targetPoint - next) <= 0.0f)
    {
        unit->setDstPosition(m_targetPoint);
        return true;
    }
    return false;
    GUARD_END("Bool cMoveActionItem::changePos()")
}

// Places the unit for the time spent so far, then advances the clock and turns the unit towards
// the point of the coming frame. With a segment of 0.5 s and frames of 0.2 s the unit is placed at
// t = 0, 0.4 and 0.8, and the third call reports the end because 0.6 exceeds 0.5.
Bool cMoveActionItem::changePosSpline()
{
    GUARD_BEGIN
    cGameUnitPtr unit = m_unit.lock();
    const auto& cp = m_controlPoints;
    const Vector2 p0 = getSplinePoint(cp[0], cp[1], cp[2], cp[3], m_segmentElapsed / m_segmentTime);
    unit->cGameUnit::setPosition(p0);
    m_segmentElapsed += getWalkFloor().getFrameTime();
    if (m_segmentElapsed > m_segmentTime)
    {
        unit->setDstPosition(getSplinePoint(cp[0], cp[1], cp[2], cp[3], 0.99f));
        return true;
    }
    const Vector2 p1 = getSplinePoint(cp[0], cp[1], cp[2], cp[3], m_segmentElapsed / m_segmentTime);
    unit->setDirectionAngle(p1 - p0, true);
    return false;
    GUARD_END("Bool cMoveActionItem::changePosSpline()")
}

void cMoveActionItem::finish()
{
    GUARD_BEGIN
    if (unitExpired())
        return;
    cGameUnitPtr unit = m_unit.lock();
    // Without path cells the unit stays where it is; otherwise it is put exactly on the last
    // centre, which removes what the final step overshot.
    if (hasPathCells())
    {
        freeCells();
        unit->setPosition(getWalkFloor().cellCenterPoint(m_path->back()));
    }
    unit->setState(US_IDLE);
    cGameUnitPtr holder = unit->getHolder();
    // A holder that is itself a client has no place updated. For others the side follows the
    // walker: clients take the client side, everyone else the staff side.
    if (holder && !holder->isCategoryOf(kCategoryClient))
    {
        const cAccessPoint::eSide side = unit->isCategoryOf(kCategoryClient)
                                             ? cAccessPoint::CLIENT_SIDE
                                             : cAccessPoint::STAFF_SIDE;
        holder->changeAccessPointState(unit, side, cAccessPoint::AP_REACHED);
    }
    // Comes last, so that callbacks find the unit idle, its cells freed and its place marked as
    // reached.
    cActionItem::finish();
    GUARD_END("void cMoveActionItem::finish()")
}

void cMoveActionItem::cancel()
{
    GUARD_BEGIN
    if (cGameUnitPtr unit = m_unit.lock())
    {
        cGameUnitPtr holder = unit->getHolder();
        // Unlike finish(), the place is given up and the unit leaves the holder. The unit is
        // neither moved to a cell centre nor set idle here, so whoever cancels decides what it
        // does next.
        if (holder && !holder->isCategoryOf(kCategoryClient))
        {
            const cAccessPoint::eSide side = unit->isCategoryOf(kCategoryClient)
                                                 ? cAccessPoint::CLIENT_SIDE
                                                 : cAccessPoint::STAFF_SIDE;
            holder->changeAccessPointState(unit, side, cAccessPoint::AP_FREE);
            holder->removeInsideUnit(unit);
        }
    }
    else
    {
        // The unit went away: its cells go, and nobody is told.
        if (m_holdsCells)
            freeCells();
        return;
    }
    if (hasPathCells() || m_holdsCells)
        freeCells();
    cActionItem::cancel();
    GUARD_END("void cMoveActionItem::cancel()")
}

void cMoveActionItem::destroy()
{
    GUARD_BEGIN
    if (hasPathCells() || m_holdsCells)
        freeCells();
    // Ends the walk silently. With the reference dropped, a later Update() returns at
    // unitExpired(), and cancel() takes its branch for a missing unit and notifies nobody.
    m_unit.reset();
    cActionItem::destroy();
    GUARD_END("void cMoveActionItem::destroy()")
}
