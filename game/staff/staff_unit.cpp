#include "staff/staff_kinds.h"

#include "base/error.h"
#include "level/game.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

// The staff member's life: the registry, construction and teardown, the
// job it works on, clickability and the product it carries.

namespace
{

STAFF_REGISTRY& staffRegistry()
{
    static STAFF_REGISTRY s_registry;
    return s_registry;
}

}  // namespace

const STAFF_REGISTRY& cStaffUnit::getStaffRegistry()
{
    return staffRegistry();
}

void cStaffUnit::repositionInStaffRegistry()
{
    // The registry is ordered by unique id: a unit that takes another id
    // (a loaded one) must be placed again. It is found by address, since
    // its old place no longer matches the order.
    STAFF_REGISTRY& registry = staffRegistry();
    for (auto it = registry.begin(); it != registry.end(); ++it)
        if (*it == this)
        {
            registry.erase(it);
            break;
        }
    registry.insert(this);
}

cStaffUnit::cStaffUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cCharacterUnit(_type, _parent, _unit_class)
{
    staffRegistry().insert(this);
}

cStaffUnit::~cStaffUnit() noexcept(false)
{
    STAFF_REGISTRY& registry = staffRegistry();
    for (auto it = registry.begin(); it != registry.end(); ++it)
        if (*it == this)
        {
            registry.erase(it);
            break;
        }
    m_current_job.reset();
    m_previous_job.reset();
    m_holding_product.reset();
}

void cStaffUnit::deleteHoldingProduct()
{
    m_holding_product.reset();
}

void cStaffUnit::resetSharedPtrs()
{
    GUARD_BEGIN
    cCharacterUnit::resetSharedPtrs();
    m_holding_product.reset();
    // The item's product goes now, not with the staff member after the
    // level's last clean-up.
    m_order_item.clear();
    m_work_device.reset();
    // So does the bag it was sent for: held only here (a destroyed one is
    // in no unit list), it would otherwise be let go with the member, after
    // the level's last clean-up.
    m_garbage.reset();
    // A resting staff member's job is itself: its rest ends here (without a
    // new search), or the unit would keep itself alive for ever. The ended
    // rest becomes the previous job, so that goes last.
    if (hasHotSpot() && getProcessingStaff().get() == this)
        deleteHotSpot(false);
    m_current_job.reset();
    m_previous_job.reset();
    GUARD_END("void cStaffUnit::resetSharedPtrs()")
}

void cStaffUnit::terminate()
{
    GUARD_BEGIN
    // Only a unit that held something lets it go: the player's hand would
    // otherwise play its sound and change its state after it has ended.
    const Bool held = bool(m_holding_product);
    // A staff member let go takes no new work on its way out: its job would
    // keep it alive through the job's processing staff.
    m_being_let_go = true;
    cCharacterUnit::terminate();
    m_being_let_go = false;
    if (held)
        deleteHoldingProduct();
    GUARD_END("void cStaffUnit::terminate()")
}

Float cStaffUnit::sayHello()
{
    GUARD_BEGIN
    cCharacterUnit::sayHello();
    return 1.0f;
    GUARD_END("Float cStaffUnit::sayHello()")
}

Bool cStaffUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const cGame* game = getGame();
    const cPlayerUnitPtr player = game ? game->getPlayerFreeToClick() : cPlayerUnitPtr();
    if (!player)
        return false;
    return player->getHoldType() == cPlayerUnit::HOLD_NOTHING;
    GUARD_END("Bool cStaffUnit::isOverlayableAndClickable() const")
}

void cStaffUnit::setStaffCurrentJob(cHotSpotPtr _hotspot)
{
    GUARD_BEGIN
    if (!_hotspot)
    {
        // The search never weighs a staff member's own rest, and kept as the
        // previous job it would keep the unit alive for ever.
        m_previous_job = m_current_job.get() == this ? cHotSpotPtr() : m_current_job;
        m_current_job.reset();
    }
    else
    {
        m_current_job = _hotspot;
        m_previous_job.reset();
    }
    GUARD_END("void cStaffUnit::setStaffCurrentJob(cHotSpotPtr hotspot)")
}

void cStaffUnit::synchHoldingProduct()
{
    GUARD_BEGIN
    if (!m_holding_product || !m_holding_product->isAbsoluteVisible())
        return;
    const cViewState* own = getCurrentViewState();
    if (!own)
        return;
    cViewStateButton* body = own->getStateItemButtonByProtoId(0);
    if (!body)
        return;
    const cViewState* carried = m_holding_product->getCurrentViewState();
    if (!carried)
        return;
    if (cViewStateButton* carry = carried->getStateItemButton(String("Carry")))
        carry->setAnimPosition(body->getAnimPosition());
    GUARD_END("void cStaffUnit::synchHoldingProduct()")
}

cBaristaUnit::cBaristaUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}

void cBaristaUnit::terminate()
{
    GUARD_BEGIN
    cStaffUnit::terminate();
    GUARD_END("void cBaristaUnit::terminate()")
}

void cBaristaUnit::loadUnitXML(iXML* _unit_xml)
{
    GUARD_BEGIN
    cStaffUnit::loadUnitXML(_unit_xml);
    GUARD_END("void cBaristaUnit::loadUnitXML( iXML* unitXML )")
}

Float cBaristaUnit::sayHello()
{
    GUARD_BEGIN
    cStaffUnit::sayHello();
    return 1.0f;
    GUARD_END("Float cBaristaUnit::sayHello()")
}

cWaiterUnit::cWaiterUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}

cCourierUnit::cCourierUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}
