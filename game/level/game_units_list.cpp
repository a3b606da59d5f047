/*
 * Builds the level's units and floor from elements of level.xml. createUnit makes a unit, loads
 * its element, adds further states if it follows a staff member, sets its depth and angle, and
 * then enters it in m_units, where lookups by name find it. Starting the unit is a separate step,
 * addOnLevel. loadStaticMap writes each cell twice, to m_static_map_cells and to m_cells_map; the
 * grid needs its size beforehand, because cells outside it are skipped.
 */
#include "level/game.h"

#include <string>

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "units/unit_type.h"

using namespace Engine;

// The level's units by name, the creation of a level unit from its level.xml
// element, and the floor cells of the level.

namespace
{

// π / 180 in single precision, computed once.
const Float kDegreesToRadians = Float(3.14159265358979323846) / 180.0f;

const char16_t* const kStaffTypeNames[] = {u"BaristaMan",  u"BaristaWoman", u"WaiterMan",
                                           u"WaiterWoman", u"Courier",      u"Musician"};

void logLevelProblem(const String& _text)
{
    // The log is only a record: failing to write it must not add an error.
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"error", false, true)->printf("%s", _text.c_str());
    }
    catch (...)
    {
    }
}

}  // namespace

// emplace leaves an existing entry alone, so a second unit with a name already in the map is not
// entered.
void cGame::addUnitInUnitsList(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    if (_unit)
        m_units.emplace(_unit->getName(), _unit);
    GUARD_END("cGame::addUnitInUnitsList")
}

// _unit_id counts only when _unit is null. The entry is erased by name, and a name not in the map
// changes nothing.
void cGame::removeUnitFromUnitsList(cGameUnitPtr _unit, const WString& _unit_id)
{
    GUARD_BEGIN
    m_units.erase(_unit ? _unit->getName() : _unit_id);
    GUARD_END("void cGame::removeUnitFromUnitsList( cGameUnitPtr unit, const WString& unit_id )")
}

cGameUnitPtr cGame::createUnit(const WString& _id, UnitTypeId _type, Int _upgrade_level,
                               Int _max_upgrade_level, const Vector2& _pos, iXML* _unit_xml)
{
    GUARD_BEGIN
    if (!_unit_xml)
        throw "cGame::createUnit(). There is no unit element";
    const cGameUnitPtr unit =
        cGameUnit::createUnit(_id, _type, _upgrade_level, _pos, _max_upgrade_level);
    unit->loadXML(_unit_xml);

    // A unit that follows a staff member's state shows every state the
    // staff member can take.
    for (const char16_t* staff : kStaffTypeNames)
    {
        if (unit->getSlaveOf() != staff)
            continue;
        const cUnitTypePtr type = unit->getUnitType();
        if (!type)
            break;
        cResourceManager* resources = getResourceManager();
        if (!resources)
            throw "Resource manager is not created.";
        // The states come from the file of the unit's own type, not from the staff member's: a
        // type named X reads Units/X.xml.
        const WString& name = type->getName();
        cHeldResource<iXML> states(
            resources->getXML("Units/" + String(name.begin(), name.end()) + ".xml"));
        unit->loadStates(states.get(), false, false);
        break;
    }

    Bool field_deep = true;
    fromString(field_deep, (*_unit_xml)[u"FieldDeep"]);
    unit->setDeepFromPosition(field_deep);
    Float deep_offset = 0.0f;
    fromString(deep_offset, (*_unit_xml)[u"DeepOffset"]);
    unit->setFixedDeep(deep_offset);
    unit->setDstPosition(_pos);
    Float angle = 0.0f;
    fromString(angle, (*_unit_xml)[u"Angle"]);
    // The element gives degrees and the unit takes radians: 90 becomes about 1.5708.
    unit->setDstAngle(angle * kDegreesToRadians);
    // Entered last, so an exception in the steps above comes before the unit can be found by name.
    addUnitInUnitsList(unit);
    return unit;
    GUARD_END("cGameUnitPtr cGame::createUnit()")
}

void cGame::addOnLevel(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    if (_unit)
        _unit->onStartLevel();
    GUARD_END("void cGame::addOnLevel(cGameUnitPtr unit)")
}

void cGame::loadStaticMap(iXML* _xml_doc)
{
    GUARD_BEGIN
    iXML* cells = nullptr;
    // A document without "Cells" is an error, but an empty "Cells" is accepted and leaves the
    // floor without new records.
    if (!_xml_doc || !_xml_doc->get(String("Cells"), cells))
        throw "cGame::loadStaticMap(). level.xml has no 'Cells'";
    TAG_LIST list;
    cells->get(String("Cell"), list);
    for (iXML* cell_xml : list)
    {
        sFloorCell floor;
        fromString(floor.cell, (*cell_xml)[u"Pos"]);
        // Being listed is what makes a cell free; isCellFree answers false for a cell that has no
        // record.
        floor.free = true;
        // A cell off the grid has no record to write and no place on the
        // floor.
        if (!m_cells_map.isInside(floor.cell))
        {
            logLevelProblem("level.xml: the cell (" + std::to_string(floor.cell.x) + ", " +
                            std::to_string(floor.cell.y) + ") lies outside the grid of " +
                            std::to_string(m_cells_map.getWidth()) + " x " +
                            std::to_string(m_cells_map.getHeight()) + " cells; skipped");
            continue;
        }
        // Cell (3, 25) gets the key 3025. Keys stay distinct while y is within 0 to 999, and a
        // repeated position replaces the earlier record.
        m_static_map_cells[floor.cell.x * 1000 + floor.cell.y] = floor;
        cCellsMap::sCell record;
        record.flags = CellFlags(0);
        fromString(record.visible, (*cell_xml)[u"Visible"]);
        fromString(record.context, (*cell_xml)[u"Context"]);
        m_cells_map.setCell(floor.cell, record);
    }
    m_cells_map.reset();
    GUARD_END("void cGame::loadStaticMap( iXML* xml_doc )")
}
