#include "devices/table_unit.h"

#include "base/error.h"
#include "orders/order_unit.h"
#include "units/unit_categories.h"

using namespace Engine;

namespace
{

constexpr eUnitState kTrashState = eUnitState(7);

TABLES_SET& allTables()
{
    static TABLES_SET s_tables;
    return s_tables;
}

LongLong g_next_table_serial = 0;

}  // namespace

bool sTableOrder::operator()(const cTableUnit* _a, const cTableUnit* _b) const
{
    return _a->m_table_serial < _b->m_table_serial;
}

cTableUnit::cTableUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassTable)
{
    GUARD_BEGIN
    m_table_serial = g_next_table_serial++;
    allTables().insert(this);
    GUARD_END("cTableUnit::cTableUnit(UnitTypeId type, cView* parent)")
}

cTableUnit::~cTableUnit() noexcept(false)
{
    allTables().erase(this);
}

const TABLES_SET& cTableUnit::getAllTables()
{
    return allTables();
}

void cTableUnit::setWinkFlowersOnly()
{
    m_wink_flowers_only = true;
}

Bool cTableUnit::isFreeForClient() const
{
    GUARD_BEGIN
    const std::vector<POINTS_VECTOR>& tables = getAccessPointsTable();
    const Int level = getUpgradeLevel();
    if (level < 0 || std::size_t(level) >= tables.size())
        return false;
    for (const cAccessPoint& point : tables[std::size_t(level)])
        if (point.ap_class == 0 && point.client_state == 0 && !point.client)
            return true;
    return false;
    GUARD_END("Bool cTableUnit::isFreeForClient() const")
}

Bool cTableUnit::hasGarbage() const
{
    GUARD_BEGIN
    for (const cGameUnitPtr& unit : getInsideUnits())
    {
        if (!unit)
            continue;
        if (unit->isCategoryOf(kCategoryOrderUnit))
        {
            const auto* order_unit = dynamic_cast<const cOrderUnit*>(unit.get());
            if (order_unit && order_unit->isOrderTrash())
                return true;
        }
        else if ((unit->isCategoryOf(kCategoryDrink) || unit->isCategoryOf(kCategoryProduct)) &&
                 unit->getState() == kTrashState)
            return true;
    }
    return false;
    GUARD_END("Bool cTableUnit::hasGarbage() const")
}

cGameUnitPtr cTableUnit::getTrashUnit() const
{
    GUARD_BEGIN
    for (const cGameUnitPtr& unit : getInsideUnits())
        if (unit && unit->getState() == kTrashState)
            return unit;
    const std::vector<POINTS_VECTOR>& tables = getAccessPointsTable();
    const Int level = getUpgradeLevel();
    if (level < 0 || std::size_t(level) >= tables.size())
        return cGameUnitPtr();
    for (const cAccessPoint& point : tables[std::size_t(level)])
        for (const sCupPlace& place : point.cups)
            if (place.cup && place.cup->getState() == kTrashState)
                return place.cup;
    return cGameUnitPtr();
    GUARD_END("cGameUnitPtr cTableUnit::getTrashUnit()")
}

void cTableUnit::cleanGarbageByPlayer(cPlayerUnitPtr /*_player*/, cGameUnitPtr /*_trash_unit*/) {}
