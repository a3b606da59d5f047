// The places at a unit (access points): choosing, filtering, counting,
// taking and freeing them, copying and rebuilding the tables; and the floor
// cells a unit covers, written to the level's grid and cell map.

#include <algorithm>
#include <utility>

#include "base/error.h"
#include "base/random.h"
#include "floor/cell_grid.h"
#include "units/game_unit.h"
#include "units/unit_categories.h"
#include "units/unit_level.h"

using namespace Engine;

namespace
{

// The unit name that makes GetRandomAccessPoints offer a single place in line instead of a
// shuffled table.
const WString kBarQueue = u"BarQueue";

// The one class getFreeAccessPointForClient hands out; points of other classes are passed over
// there even when they are free.
constexpr cAccessPoint::eClass kSeat = 0;

// The state and holder of one side of a point: the client side, or any
// other value the staff side.
cAccessPoint::eState& sideState(cAccessPoint& _point, cAccessPoint::eSide _side)
{
    return _side == cAccessPoint::CLIENT_SIDE ? _point.client_state : _point.staff_state;
}
cGameUnitPtr& sideHolder(cAccessPoint& _point, cAccessPoint::eSide _side)
{
    return _side == cAccessPoint::CLIENT_SIDE ? _point.client : _point.staff;
}
// Same choice for tables that are only read, as in findLinkedAccessPoint.
const cGameUnitPtr& sideHolder(const cAccessPoint& _point, cAccessPoint::eSide _side)
{
    return _side == cAccessPoint::CLIENT_SIDE ? _point.client : _point.staff;
}

// A point without cup places, or with all of them empty, holds none.
Bool holdsCup(const cAccessPoint& _point)
{
    for (const sCupPlace& place : _point.cups)
        if (place.cup)
            return true;
    return false;
}

// Key of a cell in the hash map: x = 12, y = 34 gives 12034. Keys stay distinct while y is within
// 0 to 999. addBlockedCells and removeBlockedCells must build the same key, or one would not find
// the entries of the other.
Int cellHash(const Point2& _cell)
{
    return _cell.x * 1000 + _cell.y;
}

// A uniform draw from 0 to _bound - 1 of the engine's 15-bit generator;
// bounds past its range join several draws into one number.
std::size_t drawBelow(std::size_t _bound)
{
    // The bound must be above 0, since it ends up as the divisor; the shuffle passes 2 or more.
    std::size_t value = std::size_t(Engine::rand());
    std::size_t range = std::size_t(kRandMax) + 1;
    while (range < _bound)
    {
        // Each further draw becomes the low digit of a number in base 32768. For a bound of 40000
        // one draw is too short, so draws of 2 and 5 give 2 * 32768 + 5 = 65541, and the remainder
        // is 25541.
        value = value * (std::size_t(kRandMax) + 1) + std::size_t(Engine::rand());
        range *= std::size_t(kRandMax) + 1;
    }
    return value % _bound;
}

// Removes the points the test picks, keeping the order of the others.
template <class fPick>
void removePoints(POINTS_VECTOR& _aps, fPick _pick)
{
    // The test sees a point before it is moved out, so it always reads a whole one. The caller's
    // vector is replaced at the end, which invalidates references and iterators into it.
    POINTS_VECTOR kept;
    kept.reserve(_aps.size());
    for (cAccessPoint& point : _aps)
        if (!_pick(point))
            kept.push_back(std::move(point));
    _aps = std::move(kept);
}

// The table of that level; none when the level has none.
template <class tTables>
auto tableAt(tTables& _tables, Int _level) -> decltype(&_tables[0])
{
    if (_level < 0 || std::size_t(_level) >= _tables.size())
        return nullptr;
    return &_tables[std::size_t(_level)];
}

// Asking for the table of a level without one, or a point past its end, is
// the caller's fault; it is reported rather than read out of bounds.
String noTableError(const cGameUnit& _unit)
{
    return String("cGameUnit::getAccessPoints(). No access points at upgrade level ") +
           String(_unit.getUpgradeLevel()) + " of '" + _unit.getName().toString() + "'";
}

String noPointError(const cGameUnit& _unit, Int _index_ap)
{
    return String("cGameUnit::getAccessPoint(). No access point ") + String(_index_ap) +
           " at upgrade level " + String(_unit.getUpgradeLevel()) + " of '" +
           _unit.getName().toString() + "'";
}

// The current table, or an empty one for a level without a table: the
// searches find nothing there.
const POINTS_VECTOR& currentOrEmpty(const std::vector<POINTS_VECTOR>& _tables, Int _level)
{
    // Static because a reference to it is returned; a local table would be gone by the time the
    // caller reads it.
    static const POINTS_VECTOR s_empty;
    const POINTS_VECTOR* table = tableAt(_tables, _level);
    return table ? *table : s_empty;
}

// Does nothing while there is no level, so tables can be changed before one exists.
void redrawAccessPoints()
{
    if (iUnitLevel* level = unitLevel())
        level->redrawAccessPoints();
}

}  // namespace

// The reference points into the current level's table, so changes through it reach the unit. It
// must not be kept across calls that rebuild the tables, such as copyAccessPoints or
// discardAccessPoints. The index is the position in the table.
cAccessPoint& cGameUnit::getAccessPoint(Int _index_ap)
{
    GUARD_BEGIN
    POINTS_VECTOR& table = getAccessPoints();
    if (_index_ap < 0 || std::size_t(_index_ap) >= table.size())
        throw noPointError(*this, _index_ap);
    return table[std::size_t(_index_ap)];
    GUARD_END("cAccessPoint& cGameUnit::getAccessPoint(int index_ap)")
}

// Looks the table up itself, as the getAccessPoints used by the other overload is not const. A
// missing table and a bad index are reported with different texts.
const cAccessPoint& cGameUnit::getAccessPoint(Int _index_ap) const
{
    GUARD_BEGIN
    const POINTS_VECTOR* table = tableAt(m_access_points, getUpgradeLevel());
    if (!table)
        throw noTableError(*this);
    if (_index_ap < 0 || std::size_t(_index_ap) >= table->size())
        throw noPointError(*this, _index_ap);
    return (*table)[std::size_t(_index_ap)];
    GUARD_END("const cAccessPoint& cGameUnit::getAccessPoint(int index_ap) const")
}

// Unlike the searches, which take a missing table for an empty one, this has to return a table
// that can be changed, so a level without one is an error.
POINTS_VECTOR& cGameUnit::getAccessPoints()
{
    GUARD_BEGIN
    POINTS_VECTOR* table = tableAt(m_access_points, getUpgradeLevel());
    if (!table)
        throw noTableError(*this);
    return *table;
    GUARD_END("POINTS_VECTOR& cGameUnit::getAccessPoints()")
}

// Returns copies: changing them does not touch the unit's own points. Except for the queue, taken
// points are offered too, so a caller who needs a free one has to filter the result, for instance
// with truncateAccessPoints.
POINTS_VECTOR cGameUnit::GetRandomAccessPoints()
{
    GUARD_BEGIN
    POINTS_VECTOR result;
    const POINTS_VECTOR& table = currentOrEmpty(m_access_points, getUpgradeLevel());
    if (table.empty())
        return result;
    if (getName() == kBarQueue)
    {
        // The queue fills from its last point towards point 0: offer the
        // point just before the first taken one.
        std::size_t free_run = 0;
        // With points 0 to 2 free and 3 taken, the run is 3 long and point 2 is offered. With all
        // points free it is the last one; with point 0 taken the result is empty.
        while (free_run < table.size() && table[free_run].client_state == cAccessPoint::AP_FREE)
            ++free_run;
        if (free_run > 0)
            result.push_back(table[free_run - 1]);
        return result;
    }
    if (isCategoryOf(kCategoryProduct))
    {
        // A product offers its first point whatever the state of that point.
        result.push_back(table.front());
        return result;
    }
    result = table;
    // A Fisher-Yates shuffle: each point changes places with one at or before its own position. At
    // i = 2 the draw is 0, 1 or 2, and a draw of 2 leaves the point where it is. A table of one
    // point skips the loop.
    for (std::size_t i = 1; i < result.size(); ++i)
    {
        const std::size_t j = drawBelow(i + 1);
        if (j != i)
            std::swap(result[i], result[j]);
    }
    return result;
    GUARD_END("POINTS_VECTOR cGameUnit::GetRandomAccessPoints()")
}

// A seat counts as free only when it has neither a client nor a client state other than AP_FREE.
// The result is the index field of the point, not its position in the table, and -1 means no free
// seat.
Int cGameUnit::getFreeAccessPointForClient()
{
    GUARD_BEGIN
    std::vector<Int> free_seats;
    for (const cAccessPoint& point : currentOrEmpty(m_access_points, getUpgradeLevel()))
        if (point.ap_class == kSeat && !point.client && point.client_state == cAccessPoint::AP_FREE)
            free_seats.push_back(point.index);
    if (free_seats.empty())
        return -1;
    return free_seats[std::size_t(randomInt(0, Int(free_seats.size()), 0))];
    GUARD_END("int cGameUnit::getFreeAccessPointForClient()")
}

// Goes by the state alone and does not look at the holder, unlike getFreeAccessPointForClient,
// which requires both to be clear.
bool cGameUnit::isFreeAccessPoint(UInt _index_ap, bool _by_client_points)
{
    const cAccessPoint& point = getAccessPoint(Int(_index_ap));
    return (_by_client_points ? point.client_state : point.staff_state) == cAccessPoint::AP_FREE;
}

// With _truncate_free true the free points go and the taken ones stay; with false only the free
// ones are left. It works in place on the vector it is given, which may be a copy from
// GetRandomAccessPoints.
void cGameUnit::truncateAccessPoints(POINTS_VECTOR& _aps, bool _truncate_free,
                                     cAccessPoint::eSide _by_ap_type)
{
    GUARD_BEGIN
    removePoints(_aps,
                 [&](const cAccessPoint& _point)
                 {
                     const Bool is_free = (_by_ap_type == cAccessPoint::CLIENT_SIDE
                                               ? _point.client_state
                                               : _point.staff_state) == cAccessPoint::AP_FREE;
                     return is_free == _truncate_free;
                 });
    GUARD_END(
        "static void cGameUnit::truncateAccessPoints(POINTS_VECTOR& aps, bool truncate_free, "
        "cAccessPoint::eType by_ap_type)")
}

// Goes by the index field, not the position, so the outcome does not depend on an earlier shuffle
// or filter. For indices 0 to 4, true leaves 0, 2 and 4, and false leaves 1 and 3.
void cGameUnit::truncateOddAccessPoints(POINTS_VECTOR& _aps, bool _truncate_odd)
{
    GUARD_BEGIN
    // A remainder of -1 counts as odd, as -1 itself does.
    removePoints(
        _aps, [&](const cAccessPoint& _point) { return (_point.index % 2 != 0) == _truncate_odd; });
    GUARD_END(
        "static void cGameUnit::truncateOddAccessPoints(POINTS_VECTOR& aps, bool truncate_odd)")
}

void cGameUnit::truncateAccessPointsWithCup(POINTS_VECTOR& _aps)
{
    GUARD_BEGIN
    removePoints(_aps, [](const cAccessPoint& _point) { return holdsCup(_point); });
    GUARD_END("static void cGameUnit::truncateAccessPointsWithCup(cGameUnit::POINTS_VECTOR& aps)")
}

// Any state other than AP_FREE counts as busy, so a point that is merely assigned is included.
Int cGameUnit::countBusyByClientAccessPoints(POINTS_VECTOR& _aps)
{
    return Int(std::count_if(_aps.begin(), _aps.end(),
                             [](const cAccessPoint& _point)
                             { return _point.client_state != cAccessPoint::AP_FREE; }));
}

Int cGameUnit::countAccessPointsByClass(const POINTS_VECTOR& _aps, cAccessPoint::eClass _ap_class)
{
    return Int(std::count_if(_aps.begin(), _aps.end(),
                             [&](const cAccessPoint& _point)
                             { return _point.ap_class == _ap_class; }));
}

// The category of the character picks the side, and client is tested first, so a unit of both
// categories takes the client side. A unit of neither changes nothing. The previous holder is
// replaced without a check; callers have to pick a free point beforehand.
void cGameUnit::assingAccessPoint(cGameUnitPtr _character, Int _index_ap)
{
    GUARD_BEGIN
    if (!_character)
        return;
    cAccessPoint& point = getAccessPoint(_index_ap);
    if (_character->isCategoryOf(kCategoryClient))
    {
        point.client_state = cAccessPoint::AP_ASSIGNED;
        point.client = _character;
    }
    else if (_character->isCategoryOf(kCategoryStaff))
    {
        point.staff_state = cAccessPoint::AP_ASSIGNED;
        point.staff = _character;
    }
    GUARD_END("void cGameUnit::assingAccessPoint(cGameUnitPtr character, int index_ap)")
}

// Finds the point by its holder and changes only the first match. Returns the state before the
// change, but also AP_FREE when the character holds no point, so that answer alone does not prove
// a point was found. A null character matches the first point whose side has no holder.
cAccessPoint::eState cGameUnit::changeAccessPointState(cGameUnitPtr _character,
                                                       cAccessPoint::eSide _ap_type,
                                                       cAccessPoint::eState _new_state)
{
    GUARD_BEGIN
    POINTS_VECTOR* table = tableAt(m_access_points, getUpgradeLevel());
    if (!table)
        return cAccessPoint::AP_FREE;
    for (cAccessPoint& point : *table)
    {
        if (sideHolder(point, _ap_type).get() != _character.get())
            continue;
        const cAccessPoint::eState old_state = sideState(point, _ap_type);
        sideState(point, _ap_type) = _new_state;
        // Freeing also lets go of the holder, so the character is no longer found at this point.
        // Other states keep it, which lets the next change find the point again.
        if (_new_state == cAccessPoint::AP_FREE)
            sideHolder(point, _ap_type).reset();
        return old_state;
    }
    return cAccessPoint::AP_FREE;
    GUARD_END(
        "cAccessPoint::eState cGameUnit::changeAccessPointState(cGameUnitPtr character, "
        "cAccessPoint::eType ap_type, cAccessPoint::eState new_state)")
}

// Returns the position in the table, which suits getAccessPoint. A null client finds the first
// point without one.
Int cGameUnit::getAccessPointWithClient(cGameUnitPtr _client)
{
    GUARD_BEGIN
    const POINTS_VECTOR& table = currentOrEmpty(m_access_points, getUpgradeLevel());
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].client.get() == _client.get())
            return Int(i);
    return -1;
    GUARD_END("int cGameUnit::getAccessPointWithClient(cGameUnitPtr client)")
}

Int cGameUnit::findLinkedAccessPoint(cGameUnitPtr _owner_unit, cAccessPoint::eSide _by_ap_type,
                                     cAccessPoint* _ap)
{
    GUARD_BEGIN
    const POINTS_VECTOR& table = currentOrEmpty(m_access_points, getUpgradeLevel());
    for (std::size_t i = 0; i < table.size(); ++i)
    {
        if (sideHolder(table[i], _by_ap_type).get() != _owner_unit.get())
            continue;
        // The caller gets a copy of the point, and only on a match; when the result is -1 its
        // variable is left as it was.
        if (_ap)
            *_ap = table[i];
        return Int(i);
    }
    return -1;
    GUARD_END(
        "int cGameUnit::findLinkedAccessPoint(cGameUnitPtr owner_unit, cAccessPoint::eType "
        "by_ap_type, cAccessPoint* ap)")
}

// Compares cups by identity and returns the index field of the point. A null order unit matches an
// empty cup place.
Int cGameUnit::getAccessPointWithOrderUnit(cGameUnitCPtr _order_unit) const
{
    GUARD_BEGIN
    Int found = -1;
    for (const cAccessPoint& point : currentOrEmpty(m_access_points, getUpgradeLevel()))
        for (const sCupPlace& place : point.cups)
            if (place.cup.get() == _order_unit.get())
            {
                found = point.index;
                // Ends only the search through this point's cups; the outer loop goes on, so a
                // later point with the same cup would replace the result.
                break;
            }
    return found;
    GUARD_END("int cGameUnit::getAccessPointWithOrderUnit(cGameUnitCPtr order_unit) const")
}

// Drops the tables of all upgrade levels. Afterwards the searches find nothing, while
// getAccessPoints reports an error until tables are built again.
void cGameUnit::discardAccessPoints()
{
    GUARD_BEGIN
    m_access_points.clear();
    redrawAccessPoints();
    GUARD_END("void cGameUnit::discardAccessPoints()")
}

// Replaces all tables by one for level 0 with a single point, whose index of 0 equals its
// position. At a higher upgrade level the unit then has no table.
void cGameUnit::generateAccessPointForStaff(Point2 _cell)
{
    GUARD_BEGIN
    cAccessPoint point;
    point.staff_cell = _cell;
    point.index = 0;
    m_access_points.clear();
    m_access_points.emplace_back();
    m_access_points.back().push_back(std::move(point));
    GUARD_END("void cGameUnit::generateAccessPointForStaff(Point2 cell)")
}

// Goes through the tables of every upgrade level, not just the current one. Only links and states
// are cleared: cells, classes, indices and the cup places themselves stay.
void cGameUnit::resetAllLinksOfAccessPoint()
{
    GUARD_BEGIN
    for (POINTS_VECTOR& table : m_access_points)
        for (cAccessPoint& point : table)
        {
            point.client.reset();
            point.staff.reset();
            point.client_state = cAccessPoint::AP_FREE;
            point.staff_state = cAccessPoint::AP_FREE;
            for (sCupPlace& place : point.cups)
                place.cup.reset();
            // Forgotten, not deleted: its owner is the point it was read for.
            point.client_selection = nullptr;
        }
    GUARD_END("void cGameUnit::resetAllLinksOfAccessPoint()")
}

void cGameUnit::copyAccessPoints(cGameUnitPtr _source_unit)
{
    GUARD_BEGIN
    if (!_source_unit)
        return;
    // Copies never own the source's selection pictures.
    m_access_points = _source_unit->m_access_points;
    // Has to follow the assignment: the copied points still name the source's clients, staff and
    // cups, and without this the unit would look occupied by units that stand elsewhere.
    resetAllLinksOfAccessPoint();
    redrawAccessPoints();
    GUARD_END("void cGameUnit::copyAccessPoints(cGameUnitPtr source_unit)")
}

void cGameUnit::copySingleAccessPoint(cGameUnitPtr _source_unit, Int _access_point)
{
    GUARD_BEGIN
    if (!_source_unit)
        return;
    // Copied out before the tables are cleared, because the source may be this very unit and the
    // reference would then point into a destroyed table. The point is read at the source's upgrade
    // level but stored here for level 0.
    cAccessPoint point(_source_unit->getAccessPoint(_access_point));
    m_access_points.clear();
    m_access_points.emplace_back();
    m_access_points.back().push_back(std::move(point));
    resetAllLinksOfAccessPoint();
    redrawAccessPoints();
    GUARD_END("void cGameUnit::copySingleAccessPoint(cGameUnitPtr source_unit, int access_point)")
}

void cGameUnit::cloneAccessPointForWaiter(Int /*_access_point*/)
{
    GUARD_BEGIN
    POINTS_VECTOR* current = tableAt(m_access_points, getUpgradeLevel());
    if (!current || current->empty())
        return;
    POINTS_VECTOR& table = *current;
    // Point 0 is the one copied, whichever the argument names.
    cAccessPoint copy(table[0]);
    // Leaves exactly two points whatever was there: a table of one grows, and a table of five
    // loses the last three. A former point 1 is overwritten by the copy.
    table.resize(2);
    table[1] = copy;
    // The new point faces the other way: if point 0 has its client at (3, 4) and its staff at (3,
    // 5), a client of point 1 stands at (3, 5) and its staff at (3, 4).
    std::swap(table[1].client_cell, table[1].staff_cell);
    redrawAccessPoints();
    GUARD_END("void cGameUnit::cloneAccessPointForWaiter(int access_point)")
}

// Writes the cells of the current upgrade level to both the grid and the hash map, which have to
// agree. Before the level changes, removeBlockedCells has to run, as it would otherwise read the
// list of the new level and leave the old cells blocked.
void cGameUnit::addBlockedCells(cCellsMap& _map, HASH_TO_CELL_MAP& _cells_hash)
{
    GUARD_BEGIN
    const std::vector<sFloorCell>* cells = tableAt(m_blocked_cells, getUpgradeLevel());
    if (!cells)
        return;
    cCellsMap::sCell blocked;
    blocked.flags = CellFlags(cCellsMap::kBlocked);
    blocked.context = 0;
    blocked.visible = true;
    for (const sFloorCell& cell : *cells)
    {
        // The grid trusts its caller: a cell of the data outside it is skipped.
        if (!_map.isInside(cell.cell))
            continue;
        _map.setCell(cell.cell, blocked);
        // An entry already there only has its free flag changed; a cell not yet known is added as
        // taken.
        auto entry = _cells_hash.find(cellHash(cell.cell));
        if (entry != _cells_hash.end())
            entry->second.free = false;
        else
            _cells_hash.emplace(cellHash(cell.cell), sFloorCell{cell.cell, false});
    }
    GUARD_END("void cGameUnit::addBlockedCells(cCellsMap& map, HASH_TO_CELL_MAP& cells_hash)")
}

// The counterpart of addBlockedCells, with the same inside test, so both treat the same cells. A
// cell missing from the hash map is not added here, only made passable in the grid.
void cGameUnit::removeBlockedCells(cCellsMap& _map, HASH_TO_CELL_MAP& _cells_hash)
{
    GUARD_BEGIN
    const std::vector<sFloorCell>* cells = tableAt(m_blocked_cells, getUpgradeLevel());
    if (!cells)
        return;
    cCellsMap::sCell passable;
    passable.flags = CellFlags(0);
    passable.context = 0;
    passable.visible = true;
    for (const sFloorCell& cell : *cells)
    {
        if (!_map.isInside(cell.cell))
            continue;
        _map.setCell(cell.cell, passable);
        auto entry = _cells_hash.find(cellHash(cell.cell));
        if (entry != _cells_hash.end())
            entry->second.free = true;
    }
    GUARD_END("void cGameUnit::removeBlockedCells(cCellsMap& map, HASH_TO_CELL_MAP& cells_hash)")
}
