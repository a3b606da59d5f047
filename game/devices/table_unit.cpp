#include "devices/table_unit.h"

#include "base/error.h"

using namespace Engine;

namespace
{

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

void cTableUnit::cleanGarbageByPlayer(cPlayerUnitPtr /*_player*/, cGameUnitPtr /*_trash_unit*/) {}
