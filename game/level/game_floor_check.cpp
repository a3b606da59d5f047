// The level's floor checked against its units once they are loaded: the
// staff, the clients' entrance and every access point the level file gives
// must lie on one floor, or the first walk between them would end the day.

#include <string>

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "level/floor_reach.h"
#include "level/game.h"

using namespace Engine;

namespace
{

// The cells the level file gives for the access points of a unit, at every
// upgrade level; a point without a client or staff cell has none on that
// side.
void addAccessCells(const WString& _unit, iXML* _unit_xml, std::vector<sFloorPlace>& _places)
{
    iXML* upgrades = nullptr;
    if (!_unit_xml || !_unit_xml->get("Upgrades", upgrades))
        return;
    for (UInt u = 0, levels = upgrades->getNodeCount(); u < levels; ++u)
    {
        iXML* upgrade = nullptr;
        iXML* points = nullptr;
        if (!upgrades->get(u, upgrade) || !upgrade->get("AccessPoints", points))
            continue;
        for (UInt k = 0, count = points->getNodeCount(); k < count; ++k)
        {
            iXML* point = nullptr;
            if (!points->get(k, point))
                continue;
            const std::string which = " of its access point " + std::to_string(k) +
                                      " at upgrade level " + std::to_string(u);
            for (const auto& side : {std::make_pair(u"StaffCell", "the staff cell"),
                                     std::make_pair(u"ClientCell", "the client cell")})
            {
                const WString& text = (*point)[side.first];
                if (text.empty())
                    continue;
                Point2 cell(0, 0);
                fromString(cell, text);
                _places.push_back(sFloorPlace{_unit, cell, side.second + which});
            }
        }
    }
}

}  // namespace

void cGame::checkUnitsReachEachOther()
{
    GUARD_BEGIN
    // A level without the clients' entrance gets no clients, so no walk of a
    // day between its units can fail; the level files of tools and tests
    // that show a few units on a scrap of floor are left as they are.
    const cGameUnitPtr spawn = getUnitById(u"Spawn");
    if (!spawn)
        return;
    // From the first of the staff: the access points first, the other staff
    // and the clients' entrance after them.
    std::vector<sFloorPlace> staff;
    for (const sUnitLoadConditions& record : m_unit_load_order)
    {
        const cGameUnitPtr unit = getUnitById(record.id);
        if (unit && unit->isCategoryOf(WString(u"staff")))
            staff.push_back(sFloorPlace{record.id, posOnMapToCell(unit->getMapPosition()),
                                        "the cell it stands on"});
    }
    std::vector<sFloorPlace> places;
    if (!staff.empty())
        places.push_back(staff.front());
    for (const sUnitLoadConditions& record : m_unit_load_order)
        if (getUnitById(record.id))
            addAccessCells(record.id, record.xml, places);
    if (!staff.empty())
        places.insert(places.end(), staff.begin() + 1, staff.end());
    places.push_back(sFloorPlace{u"Spawn", posOnMapToCell(spawn->getMapPosition()),
                                 "the cell clients come in at"});
    checkFloorReach(m_cells_map, places, "level.xml");
    GUARD_END("void cGame::checkUnitsReachEachOther()")
}
