#include "base/error.h"
#include "clients/client_unit.h"
#include "input/i_input.h"
#include "level/game.h"
#include "staff/staff_kinds.h"
#include "ui/cursor.h"

using namespace Engine;

// The player's clicks on the café floor as the units hand them over, and a
// staff member picked up, dragged with the mouse and put down elsewhere.
// m_drag_positions holds the capture position, the grab offset and the last
// cursor position a move was made for, in that order.

namespace
{

// The "Context" of the floor cells that stand for the wall: a staff member
// put down there goes to the staff cell of "Walls".
constexpr Int kWallContext = 3;

}  // namespace

void cGame::onUnitClicked(cGameUnitPtr _unit, Vector2 _capture_offset)
{
    GUARD_BEGIN
    if (!m_running || !_unit)
        return;
    setPlayerClicked();
    if (_unit->getName() == u"MenuDesk")
        return;
    if (_unit->isCategoryOf(WString(u"staff")))
    {
        captureStaff(boost::dynamic_pointer_cast<cStaffUnit>(_unit), _capture_offset);
        return;
    }
    _unit->onClicked(m_player_unit);
    GUARD_END("void cGame::onUnitClicked( cGameUnitPtr unit, Vector2 capture_offset )")
}

void cGame::onUnitUnclicked(cGameUnitPtr /*_unit*/) {}

void cGame::captureStaff(cStaffUnitPtr _staff, Vector2 _capture_offset)
{
    GUARD_BEGIN
    if (!_staff || m_staff_drag_mode == 1 || m_staff_drag_mode == 2)
        return;
    if (!m_player_unit || m_player_unit->getHoldType() != cPlayerUnit::HOLD_NOTHING)
        return;
    m_staff_drag_mode = 1;
    m_captured_staff = _staff;
    _staff->setGlow(nullptr, false);
    m_drag_positions[0] = _staff->getMapPosition();
    m_drag_positions[1] = _capture_offset;
    m_drag_positions[2] = m_drag_positions[0];
    _staff->setCaptured(true);
    if (!m_drag_handlers_bound)
        if (iInput* input = getInput())
        {
            input->bind(CONTROL_MOUSE_RELEASED, &cGame::s_onUnClick, this);
            input->bindMouse(&cGame::s_onMouse, this);
            m_drag_handlers_bound = true;
        }
    GUARD_END("void cGame::captureStaff( cStaffUnitPtr staff, Vector2 capture_offset )")
}

void cGame::onMouse(eControl /*_control*/, Long /*_pos*/)
{
    GUARD_BEGIN
    if (m_staff_drag_mode == 1 || m_staff_drag_mode == 2)
        dragStaff();
    GUARD_END("void cGame::onMouse( eControl key, Long pos )")
}

void cGame::dragStaff()
{
    GUARD_BEGIN
    if (!m_captured_staff)
        return;
    const Vector2 cursor = UI::getCursor();
    const Vector2 moved = cursor - m_drag_positions[2];
    if (moved.x * moved.x + moved.y * moved.y <= 0.0f)
        return;
    m_drag_positions[2] = cursor;
    if (m_staff_drag_mode == 1)
    {
        m_staff_drag_mode = 2;
        m_captured_staff->onDragStarted();
    }
    // The new place gives the depth of the place; the drag lifts it above.
    m_captured_staff->setDstPosition(cursor + m_drag_positions[1]);
    m_captured_staff->setDeep(m_captured_staff->getDeep() + m_drag_staff_deep_offset);
    // Only for the search's diagnostic texts over the jobs.
    cStaffUnit::sHotSpotSearchResult result;
    m_captured_staff->findAppropriateHotSpot(true, result, getDragOption());
    GUARD_END("void cGame::dragStaff()")
}

void cGame::onUnClick()
{
    GUARD_BEGIN
    if (!m_running || m_staff_drag_mode == 0)
        return;
    if (m_staff_drag_mode == 2)
        dropStaff();
    endStaffDrag();
    GUARD_END("void cGame::onUnClick()")
}

void cGame::dropStaff()
{
    GUARD_BEGIN
    if (m_staff_drag_mode != 2 || !m_captured_staff)
        return;
    const Vector2 capture_position = m_drag_positions[0];
    Point2 cell = posOnMapToCell(m_captured_staff->getMapPosition());
    Bool usable = m_cells_map.isInside(cell) && isCellPresent(cell) && isCellFree(cell);
    if (!usable)
    {
        // The search reports no cell when the two cells are one, and a
        // walled-in capture cell as its own nearest cell: neither is a place
        // to put the staff member down, and a cell off the grid has no record.
        Point2 start = posOnMapToCell(capture_position);
        Point2 nearest(0, 0);
        MapPathPtr path(new MapPath());
        const cCellsMap::eFindResult found = findPathToUnit(start, cell, path, nearest);
        usable =
            found != cCellsMap::FR_StartIsEnd && m_cells_map.isInside(nearest) && nearest != start;
        if (usable)
            cell = nearest;
    }

    Vector2 place = capture_position;
    if (usable)
    {
        const Int context = m_cells_map.getCell(cell).context;
        if (context == kWallContext)
        {
            // Walls without a point at their level leave the capture position.
            if (const cGameUnitPtr walls = getUnitById(u"Walls"))
            {
                const std::vector<POINTS_VECTOR>& table = walls->getAccessPointsTable();
                const Int level = walls->getUpgradeLevel();
                if (level >= 0 && std::size_t(level) < table.size() &&
                    !table[std::size_t(level)].empty())
                    place = cellCenterPoint(table[std::size_t(level)].front().staff_cell);
            }
        }
        else if (isCellFree(cell))
            place = cellCenterPoint(cell);
    }
    m_captured_staff->setDstPosition(place);
    m_captured_staff->onDropped();
    GUARD_END("void cGame::dropStaff()")
}

void cGame::endStaffDrag()
{
    GUARD_BEGIN
    m_staff_drag_mode = 0;
    if (m_captured_staff)
    {
        m_captured_staff->setCaptured(false);
        m_captured_staff.reset();
    }
    if (m_drag_handlers_bound)
    {
        if (iInput* input = getInput())
        {
            input->unbind(CONTROL_MOUSE_RELEASED, ControlHandler{&cGame::s_onUnClick, this});
            input->unbindMouse(&cGame::s_onMouse, this);
        }
        m_drag_handlers_bound = false;
    }
    GUARD_END("void cGame::endStaffDrag()")
}

void cGame::s_onUnClick(cView* _instance)
{
    if (cGame* game = dynamic_cast<cGame*>(_instance))
        game->onUnClick();
}

void cGame::s_onMouse(eControl _control, Long _pos, cView* _instance)
{
    if (cGame* game = dynamic_cast<cGame*>(_instance))
        game->onMouse(_control, _pos);
}

void cGame::s_onRightClick(cView* _instance)
{
    if (cGame* game = dynamic_cast<cGame*>(_instance))
        game->onRightClick();
}

void cGame::updateClientClickability(cClientUnitPtr _client, Bool _clickable)
{
    GUARD_BEGIN
    if (m_staff_drag_mode != 0 || !_client)
        return;
    if (_clickable)
    {
        if (_client->getClickability() && !_client->isEnabled())
            _client->enable();
    }
    else if (_client->isEnabled())
        _client->disable();
    GUARD_END("void cGame::updateClientClickability( cClientUnitPtr client, Bool clickable )")
}

void cGame::onFreeSpaceClick() {}
