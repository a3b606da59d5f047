// Making the drink of a paper order on the waiter table.
//
// The paper order is the job: a product unit in the state order_label, lying
// on a cup point of the table, which stands for the drink a waiter took the
// order for. The drink is prepared with the work order's steps (the paper
// order is the order item's product, which is how those steps know to come
// back here), carried to the table, and the paper order becomes the ready
// drink there. Nothing holds the table's cup points between the steps, so the
// arrival looks at the table again.

#include "base/error.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "staff/staff_unit.h"
#include "units/product_unit.h"

using namespace Engine;

void cStaffUnit::DO_startPaperOrder()
{
    GUARD_BEGIN
    const cHotSpotPtr job = m_current_job;
    const cProductUnitPtr paper = boost::dynamic_pointer_cast<cProductUnit>(job);
    cGame* game = getGame();
    m_work_device.reset();
    if (paper && game)
        m_work_device =
            game->getProducedDevice(paper->getUnitType(), paper->getUpgradeLevel(), true);
    if (!m_work_device)
    {
        // Nothing here makes the drink: the paper order keeps its job for
        // when something does, and another job is looked for.
        if (job)
            job->returnProcessing(false);
        lookForJob();
        return;
    }
    m_order_item.reset();
    m_order_item.product = paper;
    m_order_item.initIngredients();
    WO_startMoveToDevice();
    GUARD_END("void cStaffUnit::DO_startPaperOrder()")
}

void cStaffUnit::DO_moveToWaiterTable()
{
    GUARD_BEGIN
    const cHotSpotPtr job = m_current_job;
    m_target_unit = job ? job->getHolder() : cGameUnitPtr();
    unparkStaff();
    if (!m_target_unit)
    {
        // The paper order lies on no table any more: there is nowhere to
        // take the drink.
        WO_startIdleHack();
        return;
    }
    const eUnitState state = m_holding_product ? US_WALK_PODNOS : US_MOVE;
    startJobWalk(
        m_target_unit, state,
        [](cStaffUnit& _staff, const cActionItemPtr& _action)
        { _staff.DO_endMoveToTable(_action); },
        &cStaffUnit::WO_move);
    synchHoldingProduct();
    GUARD_END("void cStaffUnit::DO_moveToWaiterTable()")
}

void cStaffUnit::DO_endMoveToTable(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    resetCallbacks();
    m_action_item.reset();
    if (!m_current_job)
    {
        // The job was taken away on the way: the table is not ours to touch.
        m_target_unit.reset();
        unparkStaff();
        lookForJob();
        return;
    }
    const cProductUnitPtr paper = boost::dynamic_pointer_cast<cProductUnit>(m_current_job);
    const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(m_target_unit);
    if (paper && table && table->findPaperOrder(paper))
    {
        // Without a drink in the hand the paper order keeps its own list.
        if (const auto drink = boost::dynamic_pointer_cast<cProductUnit>(m_holding_product))
            paper->setIngredients(drink->getIngredients());
        paper->setState(US_IDLE);
        paper->showThermo();
        // Gives this staff member's job back.
        paper->deleteHotSpot(false);
        paper->createHotSpot(HST_ReadyProduct);
        m_target_unit.reset();
        m_order_item.reset();
        // The paper order stands for the drink now.
        m_holding_product.reset();
        // Last: an idle member told of the new job may be this one, which
        // then carries the drink itself.
        if (cGame* game = getGame())
            game->notifyStaffAboutJob();
        if (!m_current_job)
            lookForJob();
        return;
    }
    m_target_unit.reset();
    m_order_item.reset();
    m_holding_product.reset();
    // The paper order is not on the table: it loses its job.
    if (m_current_job)
        m_current_job->deleteHotSpot(false);
    lookForJob();
    GUARD_END("void cStaffUnit::DO_endMoveToTable( cActionItemPtr action )")
}
