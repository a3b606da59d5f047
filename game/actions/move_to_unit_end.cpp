// The walk to a unit, frame by frame and at its end: each route completes
// its booking, a client that lost its place is cancelled first, and the
// walker faces the way its route gives.

#include "actions/move_to_unit_action.h"
#include "actions/route_queries.h"
#include "base/error.h"
#include "units/game_unit.h"
#include "units/unit_categories.h"

using namespace Engine;

namespace
{

// The way a staff member faces at the larder door: (1, 0) turned by -120°.
Vector2 larderFacing()
{
    // turnToDevice sets the same angle for the larder in radians, so the two have to change
    // together.
    Vector2 facing(1.0f, 0.0f);
    facing.rotate(-120.0f);
    return facing;
}

// Where the order paper lies: the order unit's place and two offsets.
Vector2 orderPaperPoint(const cGameUnit& _order_unit)
{
    // Together the offsets add 55 to y: an order unit at (100, 200) puts the paper at (100, 255).
    // turnToHotCup aims at the same point.
    return _order_unit.getPosition() + Vector2(0.0f, 30.0f) + Vector2(0.0f, 25.0f);
}

// Tells whether a facing has been stored already. The comparison is exact, so only (0, 0) reads as
// none and a component of 0.001 is enough to count as set.
Bool isSet(const Vector2& _v)
{
    // A component that is not a number counts as set.
    return !(_v.x == 0.0f) || !(_v.y == 0.0f);
}

}  // namespace

void cMoveToUnitAction::Update()
{
    GUARD_BEGIN
    if (isPaused())
        return;
    // No access point was chosen, so there is nowhere to step to. The walk ends on its first frame
    // that is not paused, and finish sorts out what that means for the route.
    if (m_chosenAccessPoint == -1)
    {
        finish();
        return;
    }
    cMoveActionItem::Update();
    GUARD_END("virtual void cMoveToUnitAction::Update()")
}

// Finds the route afresh from the two units instead of remembering it from start, so their
// categories must not change during the walk. A route other than R_None guarantees that both units
// exist, which is why the helpers use m_dstUnit unchecked.
void cMoveToUnitAction::finish()
{
    GUARD_BEGIN
    if (!getUnit())
    {
        cMoveActionItem::finish();
        return;
    }
    switch (findRoute())
    {
        case R_StaffToClient:
            finishStaffToClient();
            break;
        // Nothing to complete: a table or dustbin keeps the booking made at the start, and the
        // larder was never booked.
        case R_StaffToTableOrDustbin:
        case R_StaffToLarder:
            break;
        case R_StaffToGarbage:
            finishStaffToGarbage();
            break;
        case R_StaffToDevice:
            finishStaffToDevice();
            break;
        case R_StaffToOrderItem:
            finishStaffToOrderItem();
            break;
        case R_ClientTo:
            finishClientTo();
            break;
        case R_None:
            // A refused walk has had its notification; anyone else ends as
            // a plain walk.
            if (isCancelled())
                return;
            break;
    }
    // Comes after the route's part, so by then the place is marked as reached or the client's
    // cancellation has run.
    cMoveActionItem::finish();
    GUARD_END("virtual void cMoveToUnitAction::finish()")
}

// The booking lies with the client's table, not with the client. A client whose mood ran out at
// the start or during the walk, or who has gone, gets no mark; the return leaves only this helper,
// and finish still goes on to the base.
void cMoveToUnitAction::finishStaffToClient()
{
    GUARD_BEGIN
    if (m_clientExhausted || ::isClientExhausted(m_dstUnit) || m_dstUnit->isGone())
        return;
    cGameUnitPtr table = getClientTable(m_dstUnit);
    if (table && m_chosenAccessPoint != -1)
        table->changeAccessPointState(getUnit(), cAccessPoint::STAFF_SIDE,
                                      cAccessPoint::AP_REACHED);
    GUARD_END("void cMoveToUnitAction::finishStaffToClient()")
}

void cMoveToUnitAction::finishStaffToGarbage()
{
    GUARD_BEGIN
    if (m_chosenAccessPoint != -1)
        m_dstUnit->changeAccessPointState(getUnit(), cAccessPoint::STAFF_SIDE,
                                          cAccessPoint::AP_REACHED);
    GUARD_END("void cMoveToUnitAction::finishStaffToGarbage()")
}

void cMoveToUnitAction::finishStaffToDevice()
{
    GUARD_BEGIN
    if (m_chosenAccessPoint != -1)
        m_dstUnit->changeAccessPointState(getUnit(), cAccessPoint::STAFF_SIDE,
                                          cAccessPoint::AP_REACHED);
    GUARD_END("void cMoveToUnitAction::finishStaffToDevice()")
}

// Needs no test for -1, because startStaffToOrderItem always chooses point 0 or 1.
void cMoveToUnitAction::finishStaffToOrderItem()
{
    GUARD_BEGIN
    m_dstUnit->changeAccessPointState(getUnit(), cAccessPoint::STAFF_SIDE,
                                      cAccessPoint::AP_REACHED);
    GUARD_END("void cMoveToUnitAction::finishStaffToOrderItem()")
}

void cMoveToUnitAction::finishClientTo()
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    // A client sent to a given access point, or one still held by another unit, books nothing on
    // arrival.
    if (m_dstAccessPoint != -1 || unit->getHolder())
        return;
    if (m_chosenAccessPoint == -1)
    {
        cancel();
        return;
    }
    // startClientTo chooses the point without booking it, so another client may have taken it
    // during the walk. It is looked at again here and booked only when both its state and its
    // client say it is free; otherwise the walk is cancelled, and finish then ends it.
    const cAccessPoint& point = m_dstUnit->getAccessPoint(m_chosenAccessPoint);
    if (point.client_state == cAccessPoint::AP_FREE && !point.client)
    {
        m_dstUnit->addInsideUnits(unit);
        m_dstUnit->assingAccessPoint(unit, m_chosenAccessPoint);
    }
    else
        cancel();
    GUARD_END("void cMoveToUnitAction::finishClientTo()")
}

// refuse and finishClientTo come through here as well, so whatever is added also runs for walks
// that never set off and for clients that have already arrived.
void cMoveToUnitAction::cancel()
{
    GUARD_BEGIN
    cMoveActionItem::cancel();
    GUARD_END("virtual void cMoveToUnitAction::cancel()")
}

// Works the facing out once and stores it: later calls return the stored vector even if the target
// has moved since. A zero vector means that the route gives no facing.
Vector2 cMoveToUnitAction::getEndDirection()
{
    GUARD_BEGIN
    if (isSet(m_endDirection))
        return m_endDirection;
    cGameUnitPtr unit = getUnit();
    if (!unit || !m_dstUnit)
        return Vector2();
    Bool has = false;
    Vector2 dir;
    switch (findRoute())
    {
        case R_StaffToClient:
            if (!m_clientExhausted && !::isClientExhausted(m_dstUnit) && !m_dstUnit->isGone() &&
                m_chosenAccessPoint != -1)
            {
                dir = m_dstUnit->getPosition() - unit->getPosition();
                has = true;
            }
            break;
        case R_StaffToTableOrDustbin:
            dir = m_dstUnit->getPosition() - unit->getPosition();
            has = true;
            break;
        case R_StaffToDevice:
            if (m_chosenAccessPoint != -1)
            {
                dir = m_dstUnit->getPosition() - unit->getPosition();
                has = true;
            }
            break;
        case R_StaffToLarder:
            // Only a box carrier at a point other than 0 gets no facing: point 1 with US_WALK_BOX
            // gives none, while point 0 with a box or point 1 without one gives the larder's.
            if (!(m_chosenAccessPoint != 0 && unit->getState() == US_WALK_BOX))
            {
                dir = larderFacing();
                has = true;
            }
            break;
        case R_StaffToOrderItem:
            // Drinks and products share this route but have no paper to face, and neither does a
            // hidden order unit.
            if (m_dstUnit->isCategoryOf(kCategoryOrderUnit) && m_dstUnit->getState() != US_HIDDEN)
            {
                dir = orderPaperPoint(*m_dstUnit) - unit->getPosition();
                has = true;
            }
            break;
        case R_ClientTo:
            if (m_dstUnit->isCategoryOf(kCategoryTable) && m_chosenAccessPoint != -1)
            {
                const cAccessPoint& point = m_dstUnit->getAccessPoint(m_chosenAccessPoint);
                if (point.ap_class == 0)
                {
                    dir = point.seat_look;
                    has = true;
                }
            }
            break;
        case R_StaffToGarbage:
        case R_None:
            break;
    }
    if (!has)
        return Vector2();
    setEndDirection(dir);
    return dir;
    GUARD_END("virtual Vector2 cMoveToUnitAction::getEndDirection()")
}
