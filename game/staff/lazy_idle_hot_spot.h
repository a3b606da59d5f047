#pragma once
// Parks one resting staff member at a free point of its role's lazy-idle
// points unit: the level's "LazyIdlePoints_Barista" for baristas,
// "LazyIdlePoints_Waiter" for waiters; other roles (and a level without the
// unit) have none. Short-lived: the rest makes one, asks it once for a point
// and lets it go; the point stays the staff member's until it is unparked.
//
// Where no free point can be reached, or the role has no points unit, the
// staff member rests where it stands: assignAccessPoint gives an empty path
// and leaves the index at -1, so that a crowded rest area never ends the day.

#include "floor/map_path.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class iXML;
}

class cLazyIdleHotSpot
{
public:
    // Picks the points unit by the staff member's role and hands the
    // "LazyIdleHotSpot" element of "HotSpots.xml" (when present) to loadXML.
    explicit cLazyIdleHotSpot(cStaffUnitPtr _staff);
    virtual ~cLazyIdleHotSpot();
    cLazyIdleHotSpot(const cLazyIdleHotSpot&) = delete;
    cLazyIdleHotSpot& operator=(const cLazyIdleHotSpot&) = delete;

    // Reads nothing: the kind has no settings of its own.
    virtual void loadXML(Engine::iXML* _xml_doc);

    void setLazyIdlePointsUnit();
    // A free point (staff side) of the points unit's current level, chosen
    // by the shortest path from the staff member among the free ones in
    // random order: the points unit takes the staff member inside and gives
    // it the point; the path there (empty when the staff member stands on
    // it). No points unit or no reachable free point: an empty path, no
    // point (index -1), nothing taken.
    MapPathPtr assignAccessPoint();
    // The given point's staff side is parked (state 2).
    Engine::Bool isStaffParked() const;

    const cGameUnitPtr& getPointsUnit() const { return m_points_unit; }
    // The point given to the staff member; -1 until one is given.
    Engine::Int getAccessPointIndex() const { return m_access_point_index; }
    const cStaffUnitPtr& getStaff() const { return m_staff; }

private:
    cGameUnitPtr m_points_unit;
    Engine::Int m_access_point_index = -1;
    cStaffUnitPtr m_staff;
};

using cLazyIdleHotSpotPtr = boost::shared_ptr<cLazyIdleHotSpot>;
