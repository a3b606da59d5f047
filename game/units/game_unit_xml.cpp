// A unit's two descriptions: its type file, shared by every unit of the type
// (offsets, gender, the state table and the view states), and its own
// element of the level description (cells and access points per upgrade
// level, and the conditions tying it to other units). Absent attributes leave
// the defaults; nothing here reports an error of its own.

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "units/game_unit.h"
#include "units/parse_string.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

FLOOR_CELLS readCells(iXML* _cells_xml)
{
    FLOOR_CELLS cells(std::size_t(_cells_xml->getNodeCount()));
    iXML* cell_xml = nullptr;
    for (UInt j = 0; j < cells.size(); ++j)
    {
        if (!_cells_xml->get(j, cell_xml))
            continue;
        fromString(cells[j].cell, (*cell_xml)[u"Pos"]);
        cells[j].free = false;
    }
    return cells;
}

void readAccessPoint(iXML* _point_xml, Int _index, cAccessPoint& _point)
{
    const iXML& xml = *_point_xml;
    _point.index = _index;
    fromString(_point.ap_class, xml[u"Class"]);
    fromString(_point.client_cell, xml[u"ClientCell"]);
    fromString(_point.seat_offset, xml[u"SeatOffset"]);
    fromString(_point.seat_look, xml[u"SeatLook"]);
    fromString(_point.staff_cell, xml[u"StaffCell"]);
    TAG_LIST cups;
    _point_xml->get("cup", cups);
    for (iXML* cup_xml : cups)
    {
        _point.cups.emplace_back();
        sCupPlace& place = _point.cups.back();
        fromString(place.offset, (*cup_xml)[u"CupOffset"]);
        fromString(place.deep_offset, (*cup_xml)[u"CupDeepOffset"]);
    }
    iXML* selection_xml = nullptr;
    if (_point_xml->get("ClientSelection", selection_xml))
    {
        // The point owns the picture from its creation, so that a failing
        // load leaves nothing behind.
        _point.client_selection = new cViewStateButton(nullptr);
        _point.client_selection->loadXML(selection_xml);
        _point.client_selection->hide();
        _point.client_selection->setOutsideSelection(true);
    }
}

POINTS_VECTOR& appendPoints(std::vector<POINTS_VECTOR>& _table, iXML* _points_xml)
{
    _table.emplace_back();
    POINTS_VECTOR& points = _table.back();
    points.resize(std::size_t(_points_xml->getNodeCount()));
    iXML* point_xml = nullptr;
    for (UInt k = 0; k < points.size(); ++k)
        if (_points_xml->get(k, point_xml))
            readAccessPoint(point_xml, Int(k), points[k]);
    return points;
}

}  // namespace

void cGameUnit::loadUnitXML(iXML* _unit_xml)
{
    GUARD_BEGIN
    const iXML& xml = *_unit_xml;
    fromString(hotspot_offset, xml[u"hotspot_offset"]);
    fromString(progress_offset, xml[u"progress_offset"]);
    fromString(capture_offset, xml[u"capture_offset"]);
    fromString(tip_offset, xml[u"tip_offset"]);
    fromString(state_babble_offset, xml[u"state_babble_offset"]);
    fromString(next_upgrade_btn_offset, xml[u"next_upgrade_btn_offset"]);
    fromString(diagnostics_offset, xml[u"diagnostics_offset"]);
    fromString(m_gender, xml[u"gender"]);
    loadUpgradesTable(_unit_xml);
    loadStates(_unit_xml, false, false);
    GUARD_END("void cGameUnit::loadUnitXML(iXML* unitXML)")
}

void cGameUnit::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    iXML* upgrades = nullptr;
    if (_xml_doc->get("Upgrades", upgrades))
    {
        const UInt count = upgrades->getNodeCount();
        iXML* upgrade = nullptr;
        for (UInt i = 0; i < count; ++i)
        {
            if (!upgrades->get(i, upgrade))
                continue;
            iXML* part = nullptr;
            if (upgrade->get("Cells", part))
                m_blocked_cells.push_back(readCells(part));
            if (upgrade->get("AccessPoints", part))
                appendPoints(m_access_points, part);
        }
    }
    iXML* conditions = nullptr;
    if (_xml_doc->get("Conditions", conditions))
    {
        const iXML& xml = *conditions;
        overlapping_unit = xml[u"overlapping_unit"];
        slave_of = xml[u"slave_of"];
        parseString(xml[u"master_for"], u';', master_for);
        level_slave_of = xml[u"level_slave_of"];
        parseString(xml[u"level_master_for"], u';', level_master_for);
    }
    GUARD_END("void cGameUnit::loadXML(iXML* xml_doc)")
}
