#include "base/error.h"
#include "level/game.h"

using namespace Engine;

// Questions about the level's units that keep no state: units by type,
// whether the bar queue and the waiting place of client groups have room,
// and the player whose clicks the units take. A level without the unit asked
// about answers false.

namespace
{

const WString kBarQueue = u"BarQueue";
const WString kGroupIdlePoints = u"GroupIdlePoints";

}  // namespace

void cGame::getUnitsByType(UnitTypeId _unit_type_id, UNITS_LIST& _units) const
{
    GUARD_BEGIN
    for (const auto& entry : m_units)
        if (entry.second && entry.second->isTypeOf(_unit_type_id))
            _units.push_back(entry.second);
    GUARD_END("void cGame::getUnitsByType( UnitTypeId unit_type_id, UNITS_LIST& units ) const")
}

Bool cGame::checkBarQueueForFree() const
{
    GUARD_BEGIN
    const cGameUnitPtr queue = getUnitById(kBarQueue);
    if (!queue)
        return false;
    // The queue offers the free point right behind its last client, none
    // when its first point is taken; a point whose client side is busy does
    // not count.
    POINTS_VECTOR points = queue->GetRandomAccessPoints();
    cGameUnit::truncateAccessPoints(points, false, cAccessPoint::CLIENT_SIDE);
    return !points.empty();
    GUARD_END("Bool cGame::checkBarQueueForFree() const")
}

Bool cGame::isGroupIdlePlaceFree() const
{
    GUARD_BEGIN
    const cGameUnitPtr place = getUnitById(kGroupIdlePoints);
    if (!place)
        return false;
    if (!place->getInsideUnits().empty())
        return false;
    const std::vector<POINTS_VECTOR>& tables = place->getAccessPointsTable();
    const Int level = place->getUpgradeLevel();
    if (level < 0 || std::size_t(level) >= tables.size())
        return true;
    POINTS_VECTOR points = tables[std::size_t(level)];
    return cGameUnit::countBusyByClientAccessPoints(points) == 0;
    GUARD_END("Bool cGame::isGroupIdlePlaceFree() const")
}

cPlayerUnitPtr cGame::getPlayerFreeToClick() const
{
    // Drag modes 1 and 2: a staff member is held or carried by the mouse, and
    // no unit may glow or take a click meanwhile.
    if (m_staff_drag_mode == 1 || m_staff_drag_mode == 2)
        return cPlayerUnitPtr();
    return m_player_unit;
}
