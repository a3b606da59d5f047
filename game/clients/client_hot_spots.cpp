// The client's side of the staff's jobs: its hot spots and the
// waiting-clients set, where a staff member stands to serve it and how
// suitable a staff member is; cancel and pause.
//
// The waiting-clients set (the class's free hot-spot set) lists a client
// exactly while its hot spot is offered and no staff member works on it: in
// on createHotSpot, out on deleteHotSpot, out while a staff member processes
// the job and in again when the staff member lets go.

#include "base/error.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "level/game.h"
#include "staff/staff_unit.h"
#include "tutorial/tutorial_manager.h"

using namespace Engine;

namespace
{

// A pause while this tip is on screen leaves every bubble as it is.
// A pause that this tip made keeps the order bubbles: the tip talks about
// them.

// Down to this many clients left in the day, any staff member may bring a
// client its products, whoever took its order.
constexpr Int kLastClientsForAnyStaff = 3;

Bool isOrderJob(eHotSpotType _type)
{
    return _type == HST_MakeOrder || _type == HST_WaitOrder;
}

}  // namespace

void cClientUnit::createHotSpot(eHotSpotType _hopspot_type)
{
    GUARD_BEGIN
    cGameUnit::createHotSpot(_hopspot_type);
    syncHotSpotSets();
    GUARD_END("void cClientUnit::createHotSpot(eHotSpotType hopspot_type)")
}

void cClientUnit::deleteHotSpot(Bool _is_outer_reason)
{
    GUARD_BEGIN
    cGameUnit::deleteHotSpot(_is_outer_reason);
    syncHotSpotSets();
    GUARD_END("void cClientUnit::deleteHotSpot(Bool is_outer_reason)")
}

void cClientUnit::onProcessing()
{
    GUARD_BEGIN
    cGameUnit::onProcessing();
    // A job given back after its hot spot was withdrawn offers nothing: only
    // a client with an active hot spot waits.
    syncHotSpotSets();
    GUARD_END("void cClientUnit::onProcessing()")
}

Int cClientUnit::getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr _staff, Vector2 /*_currsor*/,
                                                       Point2& _nearest_cell) const
{
    GUARD_BEGIN
    if (!isOrderJob(m_hot_spot_type))
        return -1;
    // The client's place is the point it holds in the unit it has been put
    // in; its staff side is where a staff member serves it.
    const cGameUnitPtr unit = getHolder();
    // A unit no shared pointer owns holds no point anywhere.
    const cGameUnitPtr self = boost::const_pointer_cast<cGameUnit>(weak_from_this().lock());
    const Int index = unit && self ? unit->getAccessPointWithClient(self) : -1;
    if (index < 0)
        throw "cClientUnit::getNearestFreeStaffCellInAccessPoints(): client is not in unit";
    const cAccessPoint& point = unit->getAccessPoint(index);
    if (unit->isFreeAccessPoint(UInt(index), false) ||
        (_staff && point.staff.get() == static_cast<cGameUnit*>(_staff.get())))
    {
        _nearest_cell = point.staff_cell;
        return index;
    }
    return -1;
    GUARD_END(
        "Int cClientUnit::getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr staff, Vector2 "
        "currsor, Point2& nearest_cell) const")
}

Float cClientUnit::getSuitability(cStaffUnitPtr _staff)
{
    GUARD_BEGIN
    if (!isOrderJob(m_hot_spot_type))
        return 0.0f;
    const cGame* game = getGame();
    // Staff look for jobs only on a running level.
    if (!game)
        return 0.0f;
    const Float suitability =
        game->getJobSuitability(_staff, m_hot_spot_type, m_hot_spot_condition);
    cStaffUnitPtr order_taker = m_order_taker.lock();
    if (order_taker && game->getClientsLeft() <= kLastClientsForAnyStaff)
    {
        m_order_taker.reset();
        order_taker.reset();
    }
    // The staff member who took the order brings the products.
    if (order_taker && m_hot_spot_type == HST_WaitOrder && order_taker != _staff)
        return 0.0f;
    return suitability;
    GUARD_END("Float cClientUnit::getSuitability(cStaffUnitPtr staff)")
}

void cClientUnit::cancel()
{
    GUARD_BEGIN
    cCharacterUnit::cancel();
    resetCallbacks();
    // A job a staff member is working on stays; the staff member finishes it.
    if (m_has_hot_spot && !m_processing)
        deleteHotSpot(false);
    GUARD_END("void cClientUnit::cancel()")
}

void cClientUnit::pause()
{
    GUARD_BEGIN
    const cTutorialManager* tutorial = getTutorialManager();
    if (tutorial && tutorial->getActiveTipIndex() == TIP18_CLIENT_MOOD)
        return;
    const Bool keep = tutorial && tutorial->getPausingTipIndex() == TIP19_PRODUCT_ACCEPTED;
    if (!keep)
        m_order_bubble_timer = 0.0f;
    if (m_bubble_aggregator)
        m_bubble_aggregator->hide(keep, keep, true);
    cCharacterUnit::pause();
    GUARD_END("void cClientUnit::pause()")
}

void cClientUnit::unpause()
{
    GUARD_BEGIN
    cCharacterUnit::unpause();
    GUARD_END("void cClientUnit::unpause()")
}
