/*
 * Keeps the shared lists of tables in step with each table's life. The constructor enters a table
 * in a set ordered by serial number, and the destructor takes it out of that set and of the
 * hot-spot sets. Creating, deleting or processing a job goes to the unit base first, and the
 * hot-spot sets are synced afterwards, so that they see the state the base has left. The other
 * overrides pass on to the base, read the cup points or ask the level how well a staff member
 * suits the job.
 */
#include "devices/table_unit.h"

#include <algorithm>

#include "base/error.h"
#include "files/xml.h"
#include "level/game.h"
#include "units/hot_spot_sets.h"

using namespace Engine;

// The table's life and its two class lists: every live table, and the
// tables whose dirty-table job is open and not taken.

namespace
{

// The set is built on the first call, so even a table made during static initialisation finds it
// ready.
TABLES_SET& allTables()
{
    static TABLES_SET s_tables;
    return s_tables;
}

// A loaded table gets a new unique id while it may be listed: the sets file
// it again under that id.
cHotSpotSets<cTableUnit>& tableHotSpots()
{
    static cHotSpotSets<cTableUnit> s_sets;
    return s_sets;
}

LongLong g_next_table_serial = 0;

}  // namespace

// Serials come from a counter that only grows, so two tables never compare equal and the set
// cannot drop one as a duplicate.
bool sTableOrder::operator()(const cTableUnit* _a, const cTableUnit* _b) const
{
    return _a->m_table_serial < _b->m_table_serial;
}

cTableUnit::cTableUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassTable)
{
    GUARD_BEGIN
    m_table_serial = g_next_table_serial++;
    // The set sorts by serial, so the number must be in place before the insert and must not
    // change while the table is listed.
    allTables().insert(this);
    GUARD_END("cTableUnit::cTableUnit(cView* parent)")
}

cTableUnit::~cTableUnit() noexcept(false)
{
    GUARD_BEGIN
    allTables().erase(this);
    // A table that goes with its job open must not stay on offer to staff.
    tableHotSpots().forget(this);
    GUARD_END("cTableUnit::~cTableUnit()")
}

const TABLES_SET& cTableUnit::getAllTables()
{
    return allTables();
}

const cTableUnit::TABLES_BY_ID& cTableUnit::getAllHotSpots()
{
    return tableHotSpots().all();
}

const cTableUnit::TABLES_BY_ID& cTableUnit::getFreeHotSpots()
{
    return tableHotSpots().free();
}

const cTableUnit::TABLES_BY_ID& cTableUnit::getProcessedHotSpots()
{
    return tableHotSpots().processed();
}

void cTableUnit::setWinkFlowersOnly()
{
    m_wink_flowers_only = true;
}

void cTableUnit::loadUnitXML(iXML* _unit_xml)
{
    GUARD_BEGIN
    cGameUnit::loadUnitXML(_unit_xml);
    GUARD_END("\"void cTableUnit::loadUnitXML(iXML* unitXML)\"")
}

void cTableUnit::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cGameUnit::loadXML(_xml_doc);
    iXML* cups = nullptr;
    if (!_xml_doc->get(String("Cups"), cups) || !cups)
        return;
    const UInt count = cups->getNodeCount();
    m_cups.resize(count);
    // Point i belongs to child i. A child that cannot be fetched leaves its point as it was
    // instead of shifting the later ones: of three children with the second missing, points 0 and
    // 2 are still filled.
    for (UInt i = 0; i < count; ++i)
    {
        iXML* point = nullptr;
        if (cups->get(i, point) && point)
            m_cups[std::size_t(i)].loadXML(point);
    }
    GUARD_END("void cTableUnit::loadXML( iXML* xml_doc )")
}

void cTableUnit::resetSharedPtrs()
{
    GUARD_BEGIN
    cGameUnit::resetSharedPtrs();
    GUARD_END("void cTableUnit::resetSharedPtrs()")
}

void cTableUnit::terminate()
{
    GUARD_BEGIN
    cGameUnit::terminate();
    GUARD_END("\"void cTableUnit::terminate()\"")
}

void cTableUnit::createHotSpot(eHotSpotType _hopspot_type)
{
    GUARD_BEGIN
    cGameUnit::createHotSpot(_hopspot_type);
    tableHotSpots().sync(this);
    GUARD_END("\"void cTableUnit::createHotSpot(eHotSpotType hopspot_type)\"")
}

void cTableUnit::deleteHotSpot(Bool _is_outer_reason)
{
    GUARD_BEGIN
    cGameUnit::deleteHotSpot(_is_outer_reason);
    tableHotSpots().sync(this);
    GUARD_END("\"void cTableUnit::deleteHotSpot( Bool is_outer_reason )\"")
}

void cTableUnit::onProcessing()
{
    GUARD_BEGIN
    cGameUnit::onProcessing();
    tableHotSpots().sync(this);
    GUARD_END("\"void cTableUnit::onProcessing()\"")
}

Float cTableUnit::getSuitability(cStaffUnitPtr _staff)
{
    GUARD_BEGIN
    const cGame* game = getGame();
    if (!game)
        return 0.0f;
    return game->getJobSuitability(_staff, getHotSpotType(), getHotSpotCondition());
    GUARD_END("\"Float cTableUnit::getSuitability(cStaffUnitPtr staff)\"")
}
