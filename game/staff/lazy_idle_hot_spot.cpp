/*
 * Finds a resting place for one staff member and books it. The constructor picks the points unit
 * by role; assignAccessPoint then searches that unit for the nearest usable point, books it and
 * remembers its index, by which isStaffParked later looks up whether the member has arrived. A
 * rest without a point is a normal outcome and raises no error.
 */
#include "staff/lazy_idle_hot_spot.h"

#include "base/error.h"
#include "files/xml.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "staff/staff_unit.h"

using namespace Engine;

cLazyIdleHotSpot::cLazyIdleHotSpot(cStaffUnitPtr _staff) : m_staff(_staff)
{
    GUARD_BEGIN
    setLazyIdlePointsUnit();
    cResourceManager* resources = getResourceManager();
    if (!resources)
        return;
    cHeldResource<iXML> document(resources->getXML("HotSpots.xml"));
    iXML* node = nullptr;
    if (document.get() && document.get()->get(String("LazyIdleHotSpot"), node) && node)
        loadXML(node);
    GUARD_END("cLazyIdleHotSpot::cLazyIdleHotSpot( cStaffUnitPtr staff )")
}

cLazyIdleHotSpot::~cLazyIdleHotSpot() = default;

void cLazyIdleHotSpot::loadXML(iXML* /*_xml_doc*/) {}

void cLazyIdleHotSpot::setLazyIdlePointsUnit()
{
    // Emptied first, so that a missing game or a role without points leaves no unit from an
    // earlier call.
    GUARD_BEGIN
    m_points_unit.reset();
    const cGame* game = getGame();
    if (!game || !m_staff)
        return;
    switch (m_staff->getRole())
    {
        case cStaffUnit::RST_Barista:
            m_points_unit = game->getUnitById(u"LazyIdlePoints_Barista");
            break;
        case cStaffUnit::RST_Waiter:
            m_points_unit = game->getUnitById(u"LazyIdlePoints_Waiter");
            break;
        default:
            break;
    }
    GUARD_END("void cLazyIdleHotSpot::setLazyIdlePointsUnit()")
}

// The result is a path object in every case, never a null pointer, so the caller can use it
// without a test.
MapPathPtr cLazyIdleHotSpot::assignAccessPoint()
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!m_points_unit || !m_staff || !game)
        return MapPathPtr(new MapPath());
    POINTS_VECTOR candidates = m_points_unit->GetRandomAccessPoints();
    // Filtered before the search, so that a point that cannot be used does not win by being the
    // nearest.
    cGameUnit::truncateAccessPoints(candidates, false, cAccessPoint::STAFF_SIDE);
    Int index = -1;
    MapPathPtr path = game->findMostShortPathToUnit(m_staff->getMapPosition(), candidates,
                                                    cAccessPoint::STAFF_SIDE, &index);
    // Every point taken or out of reach: the staff member rests where it
    // stands rather than ending the game.
    if (index < 0)
        return MapPathPtr(new MapPath());
    // Nothing is booked before this step, so a failed search has nothing to undo.
    m_points_unit->addInsideUnits(m_staff);
    m_points_unit->assingAccessPoint(m_staff, index);
    m_access_point_index = index;
    return path ? path : MapPathPtr(new MapPath());
    GUARD_END("MapPathPtr cLazyIdleHotSpot::assignAccessPoint()")
}

// Until a point is given the index is -1, which must not reach getAccessPoint; the answer is then
// simply false.
Bool cLazyIdleHotSpot::isStaffParked() const
{
    GUARD_BEGIN
    if (!m_points_unit || m_access_point_index < 0)
        return false;
    return m_points_unit->getAccessPoint(m_access_point_index).staff_state ==
           cAccessPoint::AP_REACHED;
    GUARD_END("Bool cLazyIdleHotSpot::isStaffParked() const")
}
