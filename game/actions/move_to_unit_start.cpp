// The walk to a unit: its construction, the choice of route and each
// route's start.

#include <boost/make_shared.hpp>

#include "actions/move_to_unit_action.h"
#include "actions/route_queries.h"
#include "actions/walk_floor.h"
#include "base/error.h"
#include "units/game_unit.h"
#include "units/unit_categories.h"

using namespace Engine;

namespace
{

// The larder is recognised by its name, not by a category, both in findRoute and in turnToDevice.
const char16_t* const kLarderName = u"Walls";
const char16_t* const kBarTableForTwo = u"Mebel_bar_table_for_2";

}  // namespace

cMoveToUnitAction::cMoveToUnitAction() : cMoveActionItem()
{
    setType(AT_MoveToUnit);
}

// The path stays null until start, where each route sets its own from the place the walker stands
// at then. An access point of -1 leaves the choice to the client route; only that route and the
// larder's read the value.
cMoveToUnitAction::cMoveToUnitAction(cGameUnitPtr _unit, cGameUnitPtr _dst_unit,
                                     eUnitState _move_unit_state, Int _dst_access_point,
                                     Bool _release_staff)
    : cMoveActionItem(std::move(_unit), MapPathPtr(), _move_unit_state, Vector2()),
      m_dstUnit(std::move(_dst_unit)),
      m_dstAccessPoint(_dst_access_point),
      m_releaseStaff(_release_staff)
{
    setType(AT_MoveToUnit);
}

cMoveToUnitAction::~cMoveToUnitAction() noexcept(false)
{
    m_dstUnit.reset();
}

// The first match wins, so the order of the tests decides for a target in several categories, and
// the larder's name counts only when none of the categories above it fits. start, finish and
// getEndDirection each call this anew and have to get the same answer. Any route but R_None means
// that both units are there.
cMoveToUnitAction::eRoute cMoveToUnitAction::findRoute() const
{
    cGameUnitPtr unit = getUnit();
    if (!unit || !m_dstUnit)
        return R_None;
    const cGameUnit& target = *m_dstUnit;
    if (unit->isCategoryOf(kCategoryStaff))
    {
        if (target.isCategoryOf(kCategoryClient))
            return R_StaffToClient;
        if (target.isCategoryOf(kCategoryTable) || target.isCategoryOf(kCategoryDustbin))
            return R_StaffToTableOrDustbin;
        if (target.isCategoryOf(kCategoryGarbage))
            return R_StaffToGarbage;
        if (target.isCategoryOf(kCategoryDrinkDevice) || target.isCategoryOf(kCategoryDevice) ||
            target.isCategoryOf(kCategoryBox))
            return R_StaffToDevice;
        if (target.getName() == kLarderName)
            return R_StaffToLarder;
        if (target.isCategoryOf(kCategoryDrink) || target.isCategoryOf(kCategoryProduct) ||
            target.isCategoryOf(kCategoryOrderUnit))
            return R_StaffToOrderItem;
        return R_None;
    }
    // A client takes this route whatever the target is.
    if (unit->isCategoryOf(kCategoryClient))
        return R_ClientTo;
    return R_None;
}

void cMoveToUnitAction::start()
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    if (!unit)
        return;
    switch (findRoute())
    {
        case R_StaffToClient:
            startStaffToClient();
            break;
        case R_StaffToTableOrDustbin:
            startStaffToTableOrDustbin();
            break;
        case R_StaffToGarbage:
            startStaffToGarbage();
            break;
        case R_StaffToDevice:
            startStaffToDevice();
            break;
        case R_StaffToLarder:
            startStaffToLarder();
            break;
        case R_StaffToOrderItem:
            startStaffToOrderItem();
            break;
        case R_ClientTo:
            startClientTo();
            break;
        case R_None:
            // A staff member sent where no route leads would wait for a
            // notification for ever: the walk is refused instead.
            if (unit->isCategoryOf(kCategoryStaff))
                refuse();
            break;
    }
    GUARD_END("virtual void cMoveToUnitAction::start()")
}

// Sets the path first and lets the search fill that same shared object. Only FR_NoPath throws, so
// a path that ends at the nearest reachable cell is accepted. The routes call this before they
// book, so a throw leaves no booking behind. _to is a copy because the search takes its cells by
// non-const reference.
void cMoveToUnitAction::searchPath(const Vector2& _from, Point2 _to, const char* _route,
                                   const cGameUnitPtr& _target)
{
    iWalkFloor& floor = getWalkFloor();
    MapPathPtr path = boost::make_shared<MapPath>();
    setPath(path);
    Point2 from = floor.posOnMapToCell(_from);
    Point2 nearest(0, 0);
    if (floor.findPathToUnit(from, _to, path, nearest) == cCellsMap::FR_NoPath)
    {
        cGameUnitPtr unit = getUnit();
        throw std::string(_route) + "(): path from '" + unit->getName().toString() + "' to '" +
            _target->getName().toString() + "' was not found";
    }
}

// The target need not be m_dstUnit: the route to a client books the client's table.
// m_chosenAccessPoint must already hold an index of that target.
void cMoveToUnitAction::book(const cGameUnitPtr& _target)
{
    cGameUnitPtr unit = getUnit();
    _target->addInsideUnits(unit);
    _target->assingAccessPoint(unit, m_chosenAccessPoint);
}

void cMoveToUnitAction::refuse()
{
    // Calls the start of the action itself and passes over the move's start, since there is no
    // path to walk. Callers have to return right after a refusal.
    cActionItem::start();
    cancel();
}

void cMoveToUnitAction::startStaffToClient()
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    if (::isClientExhausted(m_dstUnit))
    {
        // Remembered for finish and getEndDirection, which then neither mark a place nor turn to
        // the client. The chosen point is still -1, so the walk is not refused: it starts with an
        // empty path and the next Update finishes it.
        m_clientExhausted = true;
        setPath(boost::make_shared<MapPath>());
        walk();
        return;
    }
    cGameUnitPtr table = getClientTable(m_dstUnit);
    // The staff member goes to the point of the table where this client is, on its staff side. A
    // client without a table gives -1 and ends like an exhausted one.
    m_chosenAccessPoint = table ? table->getAccessPointWithClient(m_dstUnit) : -1;
    if (m_chosenAccessPoint == -1)
    {
        setPath(boost::make_shared<MapPath>());
        walk();
        return;
    }
    if (!table->isFreeAccessPoint(UInt(m_chosenAccessPoint), false))
    {
        // Back to -1, so that Update ends the walk and finish does not mark a point that was never
        // booked.
        m_chosenAccessPoint = -1;
        setPath(boost::make_shared<MapPath>());
        walk();
        return;
    }
    searchPath(unit->getPosition(), table->getAccessPoint(m_chosenAccessPoint).staff_cell,
               "cMoveToUnitAction::startStaffToClient", table);
    book(table);
    walk();
    GUARD_END("void cMoveToUnitAction::startStaffToClient()")
}

void cMoveToUnitAction::startStaffToTableOrDustbin()
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    POINTS_VECTOR candidates = m_dstUnit->GetRandomAccessPoints();
    cGameUnit::truncateAccessPoints(candidates, false, cAccessPoint::STAFF_SIDE);
    // Fills in the chosen point along with the path, and leaves it at -1 when no candidate can be
    // reached. Among equally short paths the first candidate wins, so the order of the candidates
    // settles ties.
    setPath(getWalkFloor().findMostShortPathToUnit(unit->getPosition(), candidates,
                                                   cAccessPoint::STAFF_SIDE, &m_chosenAccessPoint));
    if (m_chosenAccessPoint == -1)
    {
        refuse();
        return;
    }
    book(m_dstUnit);
    walk();
    GUARD_END("void cMoveToUnitAction::startStaffToTableOrDustbin()")
}

// Garbage gets its access point only now, at the cell where the walker is to stop, offset cells
// short of the garbage. The path is therefore found first and the point made from its end.
void cMoveToUnitAction::startStaffToGarbage()
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    iWalkFloor& floor = getWalkFloor();
    const Int offset = Int(floor.getCleanerToGarbageOffset());
    const Point2 garbage_cell = floor.posOnMapToCell(m_dstUnit->getPosition());
    searchPath(unit->getPosition(), garbage_cell, "cMoveToUnitAction::startStaffToGarbage",
               m_dstUnit);
    // A reference to the path that searchPath has just set, so cutting it below shortens the walk
    // itself.
    MapPath& path = *m_path;
    Point2 goal;
    // With an offset of 2, a path of 6 cells is cut to 4 and its fourth cell becomes the goal. A
    // path of 2 cells would have nothing left, so it takes the other branch; the strict comparison
    // keeps back() valid.
    if (Int(path.size()) > offset)
    {
        path.resize(path.size() - std::size_t(offset));
        goal = path.back();
    }
    else
    {
        // Too near to stop short on the path: a free cell on the ring
        // around the garbage, and the walk goes there, to the cell it books.
        if (!floor.getCellsMap().findFreeCellOnRing(garbage_cell, offset, goal))
        {
            refuse();
            return;
        }
        MapPathPtr to_ring = boost::make_shared<MapPath>();
        Point2 from = floor.posOnMapToCell(unit->getPosition());
        Point2 nearest(0, 0);
        const cCellsMap::eFindResult result = floor.findPathToUnit(from, goal, to_ring, nearest);
        // Stricter than searchPath: reaching only the nearest cell is refused too, because the
        // walker would then stand beside the cell it books.
        if (result == cCellsMap::FR_NoPath || result == cCellsMap::FR_NearestReached)
        {
            refuse();
            return;
        }
        setPath(to_ring);
    }
    // The old points have to go before the new one is made, so that the new one has index 0, which
    // is what gets booked below.
    m_dstUnit->discardAccessPoints();
    m_dstUnit->generateAccessPointForStaff(goal);
    m_chosenAccessPoint = 0;
    book(m_dstUnit);
    walk();
    GUARD_END("void cMoveToUnitAction::startStaffToGarbage()")
}

void cMoveToUnitAction::startStaffToDevice()
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    const cAccessPoint& point = m_dstUnit->getAccessPoint(0);
    const Bool free = point.staff_state == cAccessPoint::AP_FREE && !point.staff;
    // A walker with a box may head for a product box whose point is taken. It walks to the same
    // cell but books nothing, as the point belongs to another.
    const Bool passing = !free && m_dstUnit->getUnitClass() == kUnitClassProductBox &&
                         m_moveUnitState == US_WALK_BOX;
    if (!free && !passing)
    {
        m_chosenAccessPoint = -1;
        refuse();
        return;
    }
    m_chosenAccessPoint = point.index;
    searchPath(unit->getPosition(), point.staff_cell, "cMoveToUnitAction::startStaffToDevice",
               m_dstUnit);
    if (!passing)
        book(m_dstUnit);
    walk();
    GUARD_END("void cMoveToUnitAction::startStaffToDevice()")
}

void cMoveToUnitAction::startStaffToLarder()
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    // The point comes from the caller and must be a valid index of the larder. It is neither
    // tested for being free nor booked, so several staff members may head for it at once.
    m_chosenAccessPoint = m_dstAccessPoint;
    searchPath(unit->getPosition(), m_dstUnit->getAccessPoint(m_chosenAccessPoint).staff_cell,
               "cMoveToUnitAction::startStaffToLarder", m_dstUnit);
    walk();
    GUARD_END("void cMoveToUnitAction::startStaffToLarder()")
}

void cMoveToUnitAction::startStaffToOrderItem()
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    m_chosenAccessPoint = 0;
    // An order unit with exactly two points keeps point 1 for the waiter; other roles go to point
    // 0. With a single point everyone goes to 0.
    if (m_dstUnit->isCategoryOf(kCategoryOrderUnit) && m_dstUnit->getAccessPoints().size() == 2 &&
        getStaffRole(unit) == kRoleWaiter)
        m_chosenAccessPoint = 1;
    searchPath(unit->getPosition(), m_dstUnit->getAccessPoint(m_chosenAccessPoint).staff_cell,
               "cMoveToUnitAction::startStaffToOrderItem", m_dstUnit);
    book(m_dstUnit);
    walk();
    GUARD_END("void cMoveToUnitAction::startStaffToOrderItem()")
}

void cMoveToUnitAction::startClientTo()
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    // A given point is taken as it is: no choice, no test whether it is free, and no booking here
    // or in finishClientTo.
    if (m_dstAccessPoint != -1)
    {
        m_chosenAccessPoint = m_dstAccessPoint;
        searchPath(unit->getMapPosition(),
                   m_dstUnit->getAccessPoint(m_chosenAccessPoint).client_cell,
                   "cMoveToUnitAction::startClientTo", m_dstUnit);
        walk();
        return;
    }
    POINTS_VECTOR candidates = m_dstUnit->GetRandomAccessPoints();
    cGameUnit::truncateAccessPoints(candidates, false, cAccessPoint::CLIENT_SIDE);
    // At this table, points whose first cup slot holds a cup are dropped; further slots are not
    // looked at. If point 0 has a cup and point 1 has none, only point 1 stays. Each candidate
    // carries its own index, so the chosen number still fits the table after the filtering.
    if (m_dstUnit->getName() == kBarTableForTwo)
    {
        POINTS_VECTOR without_cup;
        for (cAccessPoint& candidate : candidates)
            if (candidate.cups.empty() || !candidate.cups.front().cup)
                without_cup.push_back(std::move(candidate));
        candidates = std::move(without_cup);
    }
    // With no reachable candidate this gives an empty path and -1. The walk starts all the same;
    // Update then finishes it, and finishClientTo cancels on the way. Nothing is booked before
    // arrival.
    setPath(getWalkFloor().findMostShortPathToUnit(
        unit->getMapPosition(), candidates, cAccessPoint::CLIENT_SIDE, &m_chosenAccessPoint));
    cGameUnitPtr holder = unit->getHolder();
    // The client leaves the unit that holds it before it sets off, since finishClientTo books no
    // place for a client that still has a holder. A holder that is itself a client keeps it.
    if (holder && !holder->isCategoryOf(kCategoryClient))
        holder->removeInsideUnit(unit);
    walk();
    GUARD_END("void cMoveToUnitAction::startClientTo()")
}

// Undoes what book did: _unit is the place to leave, while the staff member is the action's own
// unit.
void cMoveToUnitAction::unparkStaff(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    if (!_unit || !unit)
        return;
    _unit->changeAccessPointState(unit, cAccessPoint::STAFF_SIDE, cAccessPoint::AP_FREE);
    _unit->removeInsideUnit(unit);
    GUARD_END("void cMoveToUnitAction::unparkStaff(cGameUnitPtr unit)")
}

void cMoveToUnitAction::turnToHotCup()
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    if (!unit || !m_dstUnit)
        return;
    // The same point as orderPaperPoint gives, 55 further along y than the target.
    const Vector2 paper = m_dstUnit->getPosition() + Vector2(0.0f, 30.0f) + Vector2(0.0f, 25.0f);
    unit->setDirectionAngle(paper - unit->getPosition(), false);
    GUARD_END("void cMoveToUnitAction::turnToHotCup()")
}

void cMoveToUnitAction::turnToDevice()
{
    GUARD_BEGIN
    cGameUnitPtr unit = getUnit();
    if (!unit || !m_dstUnit)
        return;
    // The larder has a fixed facing of -120 degrees, about -2.09 radians, wherever the walker
    // stands; any other target is faced from the walker's position.
    if (m_dstUnit->getName() == kLarderName)
        unit->setDirectionAngle(Float(-120.0 * 3.14159265358979323846 / 180.0));
    else
        unit->setDirectionAngle(m_dstUnit->getPosition() - unit->getPosition(), false);
    GUARD_END("void cMoveToUnitAction::turnToDevice()")
}
