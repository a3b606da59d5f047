// The client's side of the staff's jobs: its hot spots and the
// waiting-clients set, where a staff member stands to serve it and how
// suitable a staff member is; cancel and pause.

#include "base/error.h"
#include "clients/client_unit.h"

using namespace Engine;

void cClientUnit::createHotSpot(eHotSpotType _hopspot_type)
{
    GUARD_BEGIN
    cGameUnit::createHotSpot(_hopspot_type);
    GUARD_END("void cClientUnit::createHotSpot(eHotSpotType hopspot_type)")
}

void cClientUnit::deleteHotSpot(Bool _is_outer_reason)
{
    GUARD_BEGIN
    cGameUnit::deleteHotSpot(_is_outer_reason);
    GUARD_END("void cClientUnit::deleteHotSpot(Bool is_outer_reason)")
}

void cClientUnit::onProcessing()
{
    GUARD_BEGIN
    cGameUnit::onProcessing();
    GUARD_END("void cClientUnit::onProcessing()")
}

Int cClientUnit::getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr _staff, Vector2 _currsor,
                                                       Point2& _nearest_cell) const
{
    GUARD_BEGIN
    return cGameUnit::getNearestFreeStaffCellInAccessPoints(_staff, _currsor, _nearest_cell);
    GUARD_END(
        "Int cClientUnit::getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr staff, Vector2 "
        "currsor, Point2& nearest_cell) const")
}

Float cClientUnit::getSuitability(cStaffUnitPtr /*_staff*/)
{
    return 1.0f;
}

void cClientUnit::cancel()
{
    GUARD_BEGIN
    cCharacterUnit::cancel();
    GUARD_END("void cClientUnit::cancel()")
}

void cClientUnit::pause() {}

void cClientUnit::unpause() {}
