// The developer's debug modes and overlays: a unit walking toward the cursor,
// turning or tilting, every unit shrunk to a dot, and the pictures of the
// floor map's cells and of the units' access points. Only the developer
// keyboard switches them; the level's end switches the cell overlay off.

#include "base/error.h"
#include "clients/generator.h"
#include "level/game.h"
#include "level/level_overlays.h"
#include "units/unit_ids.h"
#include "units/unit_state.h"

using namespace Engine;

namespace
{

// The unit the walk, yaw and pitch modes drive, looked up at every switch.
cGameUnitPtr debugUnitOf(const UNITS_MAP& _units)
{
    const auto found = _units.find(u"BaristaMan");
    return found == _units.end() ? cGameUnitPtr() : found->second;
}

}  // namespace

void cGame::setNextUnitStateCheat() {}

void cGame::setPrevUnitStateCheat() {}

void cGame::setReplayUnitStateCheat() {}

void cGame::setWalkCheat(Bool _flag)
{
    GUARD_BEGIN
    m_walk_cheat = _flag;
    cGameUnitPtr unit = debugUnitOf(m_units);
    if (!unit)
        return;
    if (_flag)
    {
        unit->setState(US_MOVE);
        m_debug_unit = unit;
    }
    else
    {
        unit->setState(US_IDLE);
    }
    GUARD_END("void cGame::setWalkCheat( Bool flag )")
}

void cGame::setYawCheat(Bool _flag)
{
    GUARD_BEGIN
    m_yaw_cheat = _flag;
    if (_flag)
        m_debug_unit = debugUnitOf(m_units);
    GUARD_END("void cGame::setYawCheat( Bool flag )")
}

void cGame::setPitchCheat(Bool _flag)
{
    GUARD_BEGIN
    m_pitch_cheat = _flag;
    if (_flag)
        m_debug_unit = debugUnitOf(m_units);
    GUARD_END("void cGame::setPitchCheat( Bool flag )")
}

void cGame::setDotCheat(Bool _flag)
{
    GUARD_BEGIN
    m_dot_cheat = _flag;
    // No old sizes are kept: off gives every unit no size at all.
    const Vector2 size = _flag ? Vector2(2.0f, 2.0f) : Vector2(0.0f, 0.0f);
    for (auto& [name, unit] : m_units)
    {
        if (unit)
            unit->setSize(size);
    }
    GUARD_END("void cGame::setDotCheat( Bool flag )")
}

void cGame::setGraphCheat(Bool _flag)
{
    GUARD_BEGIN
    m_graph_cheat = _flag;
    if (_flag)
        drawGraph();
    else
        discardGraph();
    GUARD_END("void cGame::setGraphCheat( Bool flag )")
}

void cGame::setAccessPointsCheat(Bool _flag)
{
    GUARD_BEGIN
    m_access_points_cheat = _flag;
    if (_flag)
        drawAccessPoints();
    else
        discardAccessPoints();
    GUARD_END("void cGame::setAccessPointsCheat( Bool flag )")
}

void cGame::setClientsCheat(Bool _flag)
{
    GUARD_BEGIN
    if (m_generator)
        m_generator->setClientsCheat(_flag);
    GUARD_END("void cGame::setClientsCheat( Bool flag )")
}

Bool cGame::getClientsCheat()
{
    GUARD_BEGIN
    return m_generator ? m_generator->isClientsCheat() : false;
    GUARD_END("Engine::Bool cGame::getClientsCheat()")
}

void cGame::drawGraph()
{
    GUARD_BEGIN
    discardGraph();
    m_graph_views.reserve(m_static_map_cells.size());
    // A gap of 2 pixels between neighbouring squares.
    const Float side = Float(m_cell_width) - 2.0f;
    for (const auto& [hash, floor_cell] : m_static_map_cells)
    {
        const DXColor& color = floor_cell.free ? m_graph_colors[0] : m_graph_colors[1];
        m_graph_views.push_back(LevelOverlays::makePicture(
            Vector2(side, side), cellCenterPoint(floor_cell.cell), 0.0f, &color));
    }
    GUARD_END("void cGame::drawGraph()")
}

void cGame::discardGraph()
{
    GUARD_BEGIN
    LevelOverlays::discardAll(m_graph_views);
    GUARD_END("void cGame::discardGraph()")
}

void cGame::drawAccessPoints()
{
    GUARD_BEGIN
    discardAccessPoints();
    const Vector2 size(LevelOverlays::kDiamondSide, LevelOverlays::kDiamondSide);
    // A square turned by 45 degrees is a diamond.
    const Float angle = 45.0f;
    for (const auto& [name, unit] : m_units)
    {
        if (!unit || !unit->hasAccessPoints())
            continue;
        // A unit without points, or whose current level has no table of
        // them, shows none.
        const std::vector<POINTS_VECTOR>& tables = unit->getAccessPointsTable();
        const Int level = unit->getUpgradeLevel();
        if (level < 0 || std::size_t(level) >= tables.size())
            continue;
        for (const cAccessPoint& point : tables[std::size_t(level)])
        {
            // The three states of a side take the staff side's three colours, then
            // the client side's; any other state keeps the picture's colour.
            const DXColor* staff_color = point.staff_state >= cAccessPoint::AP_FREE &&
                                                 point.staff_state <= cAccessPoint::AP_REACHED
                                             ? &m_access_point_colors[point.staff_state]
                                             : nullptr;
            const DXColor* client_color = point.client_state >= cAccessPoint::AP_FREE &&
                                                  point.client_state <= cAccessPoint::AP_REACHED
                                              ? &m_access_point_colors[3 + point.client_state]
                                              : nullptr;
            m_access_point_views.push_back(LevelOverlays::makePicture(
                size, cellCenterPoint(point.staff_cell), angle, staff_color));
            m_access_point_views.push_back(LevelOverlays::makePicture(
                size, cellCenterPoint(point.client_cell), angle, client_color));
        }
    }
    GUARD_END("void cGame::drawAccessPoints()")
}

void cGame::discardAccessPoints()
{
    GUARD_BEGIN
    LevelOverlays::discardAll(m_access_point_views);
    GUARD_END("void cGame::discardAccessPoints()")
}

void cGame::redrawAccessPoints()
{
    GUARD_BEGIN
    if (m_access_points_cheat)
        drawAccessPoints();
    GUARD_END("void cGame::redrawAccessPoints()")
}
