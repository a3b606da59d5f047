// Stand-ins for the operations of the units' types and levels, access
// points, device base, tables and tutorial target, so that the game links
// until they are built: each does the least that keeps its callers safe.
// This file goes when those operations get their own sources.

#include "core/game.h"
#include "units/device_unit.h"
#include "units/table_unit.h"
#include "units/units_config.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// The local static is created at the first call, so it is ready whatever order the program's
// globals are built in. The reference lets the setter and the getter below share one pointer.
cGameUnitPtr& tutorTarget()
{
    static cGameUnitPtr s_target;
    return s_target;
}

}  // namespace

// ---- types, upgrade levels and linked units ----

cUnitTypePtr cGameUnit::getUnitType()
{
    // The type is looked up by m_type at each call and not kept in the unit. Without a config the
    // result is null, which the queries below turn into null or false.
    cUnitsConfig* config = getUnitsConfig();
    return config ? config->getUnitType(m_type) : cUnitTypePtr();
}

cUnitTypeCPtr cGameUnit::getUnitType() const
{
    cUnitsConfig* config = getUnitsConfig();
    return config ? cUnitTypeCPtr(config->getUnitType(m_type)) : cUnitTypeCPtr();
}

const cUnitUpgrade* cGameUnit::getCurrentUpgrade() const
{
    const cUnitTypeCPtr type = getUnitType();
    // The result is a raw pointer and the local type pointer ends with this call, so the caller
    // holds nothing that keeps the upgrade alive.
    return type ? type->getUpgrade(m_upgrade_level) : nullptr;
}

Bool cGameUnit::isCategoryOf(const WString& _category) const
{
    const cUnitTypeCPtr type = getUnitType();
    cUnitsConfig* config = getUnitsConfig();
    // A category name has to be resolved by the config, while the overload by id compares
    // directly. For a unit whose type is not found both answer false.
    return type && config && config->isUnitCategory(type->getCategoryId(), _category);
}

Bool cGameUnit::isCategoryOf(UnitCategoryId _category) const
{
    const cUnitTypeCPtr type = getUnitType();
    return type && type->getCategoryId() == _category;
}

Bool cGameUnit::isTypeOf(UnitTypeId _type_id) const
{
    // Needs neither the config nor the type object, so it answers even where the overloads by name
    // give false for want of a config.
    return m_type == _type_id;
}

Bool cGameUnit::isTypeOf(const WString& _type) const
{
    const cUnitTypeCPtr type = getUnitType();
    return type && type->getName() == _type;
}

Bool cGameUnit::isTypeOf(const std::set<WString>& _types) const
{
    const cUnitTypeCPtr type = getUnitType();
    return type && _types.count(type->getName()) != 0;
}

void cGameUnit::setUpgradeLevel(Int _new_level, eUnitState _new_state, Bool _is_silently)
{
    // The fields are set directly, not through setState, so the look is applied once, by
    // onUnitUpgraded. The level must be in place before that, because findState picks its row by
    // m_upgrade_level. A silent change skips the look, the sound and the buttons, which then stay
    // as they were until the next change of state.
    m_upgrade_level = _new_level;
    m_prev_state = m_state;
    m_state = _new_state;
    if (!_is_silently)
        onUnitUpgraded();
}

void cGameUnit::upgradeUnit(Bool /*_coordinate_slave_state_with_master*/) {}
void cGameUnit::degradeUnit(Bool /*_coordinate_slave_state_with_master*/) {}

Bool cGameUnit::setSlaveInCorrespondence(Bool /*_coordinate_slave_state_with_master*/)
{
    return false;
}

void cGameUnit::getLinkedUnitsForWinksEffect(UNITS_LIST& /*_linked_units*/) const {}

void cGameUnit::addInsideUnits(cGameUnitPtr _unit)
{
    // The list here and m_holder in the unit are two sides of one link, so change both together.
    // The unit must not be null, and no search for duplicates is made.
    m_inside_units.push_back(_unit);
    _unit->youAreAddedInside(getSelfPtr());
}

void cGameUnit::removeInsideUnit(cGameUnitPtr _unit)
{
    for (auto it = m_inside_units.begin(); it != m_inside_units.end(); ++it)
        if (*it == _unit)
        {
            // Erasing invalidates the iterator, so the loop is left at once. _unit is the
            // function's own copy and stays usable even if the caller passed the list's own
            // element. A unit that is not in the list is left untouched, its holder included.
            m_inside_units.erase(it);
            _unit->youAreRemovedFromInside();
            return;
        }
}

void cGameUnit::clearInsideUnits()
{
    while (!m_inside_units.empty())
    {
        // The unit is copied and taken off the list before it is told. No iterator is held during
        // the call, so the list may change meanwhile; the loop simply takes the new front until
        // none is left.
        const cGameUnitPtr unit = m_inside_units.front();
        m_inside_units.pop_front();
        unit->youAreRemovedFromInside();
    }
}

void cGameUnit::showInnerUnits(Bool /*_show*/) {}

void cGameUnit::youAreAddedInside(cGameUnitPtr _holder)
{
    m_holder = _holder;
}

void cGameUnit::youAreRemovedFromInside()
{
    m_holder.reset();
}

// ---- access points and blocked cells ----

cAccessPoint& cGameUnit::getAccessPoint(Int _index_ap)
{
    // Picks the row of the current upgrade level, then the point in it. Neither index is checked,
    // so -1, the searches' answer for "none", must not be passed on to here.
    return m_access_points[std::size_t(m_upgrade_level)][std::size_t(_index_ap)];
}

const cAccessPoint& cGameUnit::getAccessPoint(Int _index_ap) const
{
    return m_access_points[std::size_t(m_upgrade_level)][std::size_t(_index_ap)];
}

POINTS_VECTOR& cGameUnit::getAccessPoints()
{
    // This is the unit's own row, not a copy, so edits change the unit. A reference kept across a
    // change of upgrade level still names the old level's row.
    return m_access_points[std::size_t(m_upgrade_level)];
}

POINTS_VECTOR cGameUnit::GetRandomAccessPoints()
{
    return POINTS_VECTOR();
}

Int cGameUnit::getFreeAccessPointForClient()
{
    return -1;
}

bool cGameUnit::isFreeAccessPoint(UInt /*_index_ap*/, bool /*_by_client_points*/)
{
    return false;
}

void cGameUnit::truncateAccessPoints(POINTS_VECTOR& /*_aps*/, bool /*_truncate_free*/,
                                     cAccessPoint::eType /*_by_ap_type*/)
{
}

void cGameUnit::truncateOddAccessPoints(POINTS_VECTOR& /*_aps*/, bool /*_truncate_odd*/) {}
void cGameUnit::truncateAccessPointsWithCup(POINTS_VECTOR& /*_aps*/) {}

Int cGameUnit::countBusyByClientAccessPoints(POINTS_VECTOR& /*_aps*/)
{
    return 0;
}

Int cGameUnit::countAccessPointsByClass(const POINTS_VECTOR& /*_aps*/, cAccessPoint::eClass /*_ap_class*/)
{
    return 0;
}

void cGameUnit::assingAccessPoint(cGameUnitPtr /*_character*/, Int /*_index_ap*/) {}

cAccessPoint::eState cGameUnit::changeAccessPointState(cGameUnitPtr /*_character*/,
                                                       cAccessPoint::eType /*_ap_type*/,
                                                       cAccessPoint::eState /*_new_state*/)
{
    return 0;
}

Int cGameUnit::getAccessPointWithClient(cGameUnitPtr /*_client*/)
{
    return -1;
}

Int cGameUnit::findLinkedAccessPoint(cGameUnitPtr /*_owner_unit*/, cAccessPoint::eType /*_by_ap_type*/,
                                     cAccessPoint* /*_ap*/)
{
    return -1;
}

Int cGameUnit::getAccessPointWithOrderUnit(cGameUnitCPtr /*_order_unit*/) const
{
    return -1;
}

void cGameUnit::discardAccessPoints() {}
void cGameUnit::generateAccessPointForStaff(Point2 /*_cell*/) {}
void cGameUnit::resetAllLinksOfAccessPoint() {}
void cGameUnit::copyAccessPoints(cGameUnitPtr /*_source_unit*/) {}
void cGameUnit::copySingleAccessPoint(cGameUnitPtr /*_source_unit*/, Int /*_access_point*/) {}
void cGameUnit::cloneAccessPointForWaiter(Int /*_access_point*/) {}
void cGameUnit::addBlockedCells(cCellsMap& /*_map*/, HASH_TO_CELL_MAP& /*_cells_hash*/) {}
void cGameUnit::removeBlockedCells(cCellsMap& /*_map*/, HASH_TO_CELL_MAP& /*_cells_hash*/) {}

// ---- device base ----

cDeviceUnit::cDeviceUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaticUnit(_type, _parent, _unit_class)
{
}

cDeviceUnit::~cDeviceUnit() noexcept(false) {}

Int cDeviceUnit::getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr /*_staff*/, Vector2 /*_currsor*/,
                                                       Point2& /*_nearest_cell*/) const
{
    return -1;
}

// ---- tables ----

bool sTableOrder::operator()(const cTableUnit* _a, const cTableUnit* _b) const
{
    // Ordering by id keeps iteration independent of memory addresses. A set with this order treats
    // two tables of equal id as one, and its pointers must not be null.
    return _a->getUniqueId() < _b->getUniqueId();
}

cTableUnit::cTableUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassTable)
{
}

cTableUnit::~cTableUnit() noexcept(false) {}

const TABLES_SET& cTableUnit::getAllTables()
{
    static const TABLES_SET s_none;
    return s_none;
}

void cTableUnit::setWinkFlowersOnly()
{
    m_wink_flowers_only = true;
}

// ---- tutorial target and outside selection ----

void cGameUnit::setTutorTarget(cGameUnitPtr _tutor_target)
{
    // An empty pointer lifts the restriction: passesTutorialTarget then lets clicks on any unit
    // through.
    tutorTarget() = _tutor_target;
}

cGameUnitPtr cGameUnit::getTutorTarget()
{
    // Returned by value, so a caller's copy stays set even after it clears the target, as
    // passesTutorialTarget does.
    return tutorTarget();
}

cGameUnit* cGameUnit::getPublishedTutorTarget()
{
    return nullptr;
}

cViewStateButton* cGameUnit::getSelectionOfAccessPoint(Int _ap_idx)
{
    // Looks in the current level's row, so the index must be valid for that level.
    return getAccessPoint(_ap_idx).client_selection;
}

void cGameUnit::setPositionAndDeepOfOutsideSelection() {}
