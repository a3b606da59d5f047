// Fetching a ready product from a table for its client.
//
// The product is the job until the staff member has it in the hand; then the
// client waiting for it becomes the job and the serving steps carry it over.
// Nothing holds the product or the client between the steps, so the arrival
// looks at both again.

#include "base/error.h"
#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "staff/staff_kinds.h"
#include "units/product_unit.h"
#include "units/unit_type.h"

using namespace Engine;

namespace
{

// A product nobody waits for is less urgent after each visit.
constexpr Float kUnwantedPriorityFactor = 0.5f;

}  // namespace

void cStaffUnit::RP_moveToTable()
{
    GUARD_BEGIN
    const cHotSpotPtr job = m_current_job;
    m_target_unit = job ? job->getHolder() : cGameUnitPtr();
    unparkStaff();
    if (!m_target_unit)
    {
        // The product lies on no table any more.
        WO_startIdleHack();
        return;
    }
    startJobWalk(
        m_target_unit, US_MOVE,
        [](cStaffUnit& _staff, const cActionItemPtr& _action)
        { _staff.RP_endMoveToTable(_action); },
        &cStaffUnit::WO_move);
    synchHoldingProduct();
    GUARD_END("void cStaffUnit::RP_moveToTable()")
}

void cStaffUnit::RP_endMoveToTable(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    resetCallbacks();
    m_action_item.reset();
    const cGameUnitPtr target = m_target_unit;
    if (target)
        setDirectionAngle(target->getPosition() - getMapPosition(), false);
    const cProductUnitPtr product = boost::dynamic_pointer_cast<cProductUnit>(m_current_job);
    if (!product)
    {
        // The job was taken away on the way: the table is not ours to touch.
        m_target_unit.reset();
        unparkStaff();
        lookForJob();
        return;
    }
    cGame* game = getGame();
    const cUnitTypeCPtr type = product->getUnitType();
    const cClientUnitPtr client =
        game && type ? game->findClientWithOrder(type->getName(), product->getUpgradeLevel())
                     : cClientUnitPtr();
    if (client && !client->getCourierClientFlag())
    {
        const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(target);
        const cProductUnitPtr taken = table ? table->geReadyProduct(product) : cProductUnitPtr();
        m_target_unit.reset();
        if (!taken)
        {
            // Somebody else took it meanwhile.
            if (m_current_job)
                m_current_job->returnProcessing(false);
            unparkStaff();
            lookForJob();
            return;
        }
        m_holding_product = taken;
        taken->setState(US_HIDDEN);
        // Releases this staff member from the product's job.
        taken->deleteHotSpot(false);
        m_is_lazy_move = false;
        client->acceptProcessing(getSelfPtr<cStaffUnit>());
        setState(US_TAKE_CUP);
        m_wait_timer = getCurrentStateAminationLength();
        m_state_function = &cStaffUnit::waitPlayingAnimation;
        m_next_state_function = &cStaffUnit::WO_endTakeCup;
        return;
    }
    // Nobody (but perhaps a courier's client) waits for it now: it stays on
    // the table, less urgent, until a client wants it again.
    m_target_unit.reset();
    product->setPriority(product->getPriority() * kUnwantedPriorityFactor);
    m_current_job->returnProcessing(false);
    unparkStaff();
    WO_startIdleHack();
    GUARD_END("void cStaffUnit::RP_endMoveToTable( cActionItemPtr action )")
}
