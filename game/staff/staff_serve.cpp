// Carrying a prepared or ready product to the client.
//
// The hand-over may end the staff member's job from inside the client: on
// the last open item the client deletes its job, and when the product is of
// the kind the staff member was preparing, the client releases it. Either
// way the staff member has already looked for and started its next job
// before the client returns, so the step stops there.

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "staff/staff_unit.h"
#include "units/product_unit.h"

using namespace Engine;

namespace
{

// A work-order walk to the unit; the arrival step runs when it is reached.
void walkTo(cStaffUnit& _staff, const cGameUnitPtr& _unit, cStaffUnit::fStateFunc _arrival)
{
    _staff.unparkStaff();
    const eUnitState state = _staff.getHoldingProduct() ? US_WALK_PODNOS : US_MOVE;
    const cMoveToUnitActionPtr action =
        cGameController::moveToUnit(false, _staff.getSelfPtr(), _unit, state, -1, true);
    _staff.setActionItem(action);
    const boost::weak_ptr<cStaffUnit> self = _staff.getSelfPtr<cStaffUnit>();
    action->connectFinished(
        [self, _arrival](cActionItemPtr /*_action*/)
        {
            if (const cStaffUnitPtr staff = self.lock())
                ((*staff).*_arrival)();
        });
    // With every staff side of the unit held the walk is refused: the job
    // goes back after a short idle, as at a device, instead of being kept
    // with a dead walk.
    action->connectCancelled(
        [self](cActionItemPtr _action)
        {
            const cStaffUnitPtr staff = self.lock();
            if (!staff)
                return;
            if (staff->getActionItem() == _action)
                staff->setActionItem(cActionItemPtr());
            staff->WO_startIdleHack();
        });
    _staff.setStateFunction(&cStaffUnit::WO_move);
    action->start();
    _staff.synchHoldingProduct();
}

// The first idle cup on the table equal to the product: the one the table
// would hand over.
cGameUnitPtr findCup(const cTableUnit& _table, const cProductUnitPtr& _product)
{
    if (!_product)
        return cGameUnitPtr();
    for (const cTableUnit::sCupPoint& point : _table.getCupPoints())
    {
        const cGameUnitPtr unit = point.cup.lock();
        if (unit && unit->getState() == US_IDLE && unit->isEqual(_product))
            return unit;
    }
    return cGameUnitPtr();
}

}  // namespace

void cStaffUnit::WO_startMoveToClient()
{
    GUARD_BEGIN
    walkTo(*this, m_current_job, &cStaffUnit::WO_endMoveToClient);
    GUARD_END("void cStaffUnit::WO_startMoveToClient()")
}

void cStaffUnit::WO_endMoveToClient()
{
    GUARD_BEGIN
    m_action_item.reset();
    if (m_holding_product)
        m_holding_product->setState(US_HIDDEN);
    const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(m_current_job);
    if (client && client->isWaitingOrder())
    {
        if (m_holding_product)
            WO_startGiveProductToClient();
        else
            BWC_startBabbleWithClient();
        return;
    }
    // Served by someone else, gone or given up: what was carried is lost.
    m_order_item.clear();
    deleteHoldingProduct();
    resetCallbacks();
    if (m_current_job)
        m_current_job->returnProcessing(false);
    lookForJob();
    GUARD_END("void cStaffUnit::WO_endMoveToClient()")
}

void cStaffUnit::WO_startGiveProductToClient()
{
    GUARD_BEGIN
    setState(US_PUT_ORDER);
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::WO_endGiveProductToClient;
    GUARD_END("void cStaffUnit::WO_startGiveProductToClient()")
}

void cStaffUnit::WO_endGiveProductToClient()
{
    GUARD_BEGIN
    resetCallbacks();
    const cHotSpotPtr job = m_current_job;
    if (job)
    {
        const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(job);
        const cProductUnitPtr product =
            boost::dynamic_pointer_cast<cProductUnit>(m_holding_product);
        if (client && product && client->isWaitingOrder() &&
            client->acceptedPlayerProduct(product) > 0.0f)
        {
            // The client may give the staff member back from inside (its
            // order complete, or the very product it was preparing handed
            // over), and the next job has then begun: it must stay intact.
            if (client->WO_checkOrder(product) || m_current_job != job)
                return;
        }
        job->returnProcessing(false);
    }
    m_order_item.clear();
    deleteHoldingProduct();
    lookForJob();
    GUARD_END("void cStaffUnit::WO_endGiveProductToClient()")
}

void cStaffUnit::WO_startMoveToTable()
{
    GUARD_BEGIN
    walkTo(*this, m_target_unit, &cStaffUnit::WO_endMoveToTable);
    GUARD_END("void cStaffUnit::WO_startMoveToTable()")
}

void cStaffUnit::WO_endMoveToTable()
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(m_target_unit);
    m_target_unit.reset();
    const cProductUnitPtr wanted = m_order_item.product;
    const cGameUnitPtr cup = table ? findCup(*table, wanted) : cGameUnitPtr();
    // Taken meanwhile, or another staff member is on its way with it.
    if (!cup || (cup->hasHotSpot() && cup->isProcessing()))
    {
        WO_giveJobBack();
        return;
    }
    const cGameUnitPtr taken = table->getCupFromTable(wanted);
    if (taken->hasHotSpot())
        taken->deleteHotSpot(false);
    m_holding_product = taken;
    m_holding_product->setState(US_HIDDEN);
    setState(US_TAKE_CUP);
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::WO_endTakeCup;
    GUARD_END("void cStaffUnit::WO_endMoveToTable()")
}

void cStaffUnit::WO_endTakeCup()
{
    GUARD_BEGIN
    resetCallbacks();
    if (m_holding_product)
        m_holding_product->setState(US_CARRY);
    WO_startMoveToClient();
    GUARD_END("void cStaffUnit::WO_endTakeCup()")
}
