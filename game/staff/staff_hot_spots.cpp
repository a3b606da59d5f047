#include "base/error.h"
#include "staff/staff_unit.h"
#include "units/hot_spot_sets.h"

using namespace Engine;

// A staff member's own hot spot: it offers one only while it rests. It sits
// in the staff's class sets, which the job search does not read, so no staff
// member ever takes another's rest.

namespace
{

cHotSpotSets<cStaffUnit>& staffHotSpots()
{
    static cHotSpotSets<cStaffUnit> s_sets;
    return s_sets;
}

}  // namespace

const cStaffUnit::STAFF_SET& cStaffUnit::getAllHotSpots()
{
    return staffHotSpots().all();
}

const cStaffUnit::STAFF_SET& cStaffUnit::getFreeHotSpots()
{
    return staffHotSpots().free();
}

const cStaffUnit::STAFF_SET& cStaffUnit::getProcessedHotSpots()
{
    return staffHotSpots().processed();
}

void cStaffUnit::createHotSpot(eHotSpotType _hopspot_type)
{
    GUARD_BEGIN
    cCharacterUnit::createHotSpot(_hopspot_type);
    staffHotSpots().sync(this);
    // A rest keeps the priority it starts with for as long as it lasts.
    m_priority_timed_growth = false;
    GUARD_END("void cStaffUnit::createHotSpot(eHotSpotType hopspot_type)")
}

void cStaffUnit::deleteHotSpot(Bool _is_outer_reason)
{
    GUARD_BEGIN
    cCharacterUnit::deleteHotSpot(_is_outer_reason);
    staffHotSpots().sync(this);
    GUARD_END("void cStaffUnit::deleteHotSpot( Bool is_outer_reason )")
}

void cStaffUnit::onProcessing()
{
    GUARD_BEGIN
    cCharacterUnit::onProcessing();
    staffHotSpots().sync(this);
    GUARD_END("void cStaffUnit::onProcessing()")
}

Int cStaffUnit::getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr /*_staff*/,
                                                      Vector2 /*_currsor*/,
                                                      Point2& /*_nearest_cell*/) const
{
    return -1;
}

Float cStaffUnit::getSuitability(cStaffUnitPtr /*_staff*/)
{
    return 0.0f;
}
