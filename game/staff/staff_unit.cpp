#include "staff/staff_unit.h"

#include "base/error.h"
#include "units/unit_upgrade.h"

using namespace Engine;

cStaffUnit::cStaffUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cCharacterUnit(_type, _parent, _unit_class)
{
}

cStaffUnit::~cStaffUnit() noexcept(false)
{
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
    // A job is another unit (or the staff member itself): let it go, and
    // what the staff member holds with it.
    m_current_job.reset();
    m_previous_job.reset();
    m_holding_product.reset();
    GUARD_END("void cStaffUnit::resetSharedPtrs()")
}

void cStaffUnit::setStaffCurrentJob(cHotSpotPtr _hotspot)
{
    GUARD_BEGIN
    if (!_hotspot)
    {
        m_previous_job = m_current_job;
        m_current_job.reset();
    }
    else
    {
        m_current_job = _hotspot;
        m_previous_job.reset();
    }
    GUARD_END("void cStaffUnit::setStaffCurrentJob(cHotSpotPtr hotspot)")
}

Float cStaffUnit::getStaffLaziness() const
{
    GUARD_BEGIN
    // A staff type's levels are staff levels; anything else has no laziness.
    const auto* upgrade = dynamic_cast<const cStaffUnitUpgrade*>(getCurrentUpgrade());
    return upgrade ? upgrade->getLaziness() : 0.0f;
    GUARD_END("Float cStaffUnit::getStaffLaziness() const")
}

cBaristaUnit::cBaristaUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}

cWaiterUnit::cWaiterUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}

cCourierUnit::cCourierUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}
