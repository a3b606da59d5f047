// The units under the mouse and the unit's selection layer. The level tests
// the hovered-units list once per frame and shows the arrow cursor while it
// is empty.

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "units/game_unit.h"
#include "units/view_state.h"

using namespace Engine;

namespace
{

std::vector<cGameUnit*>& hoveredUnits()
{
    static std::vector<cGameUnit*> s_units;
    return s_units;
}

}  // namespace

void clearHoveredUnits()
{
    hoveredUnits().clear();
}

Bool isAnyUnitHovered()
{
    return !hoveredUnits().empty();
}

void cGameUnit::forgetHoveredUnit(cGameUnit* _unit)
{
    std::vector<cGameUnit*>& units = hoveredUnits();
    units.erase(std::remove(units.begin(), units.end(), _unit), units.end());
}

cViewStateButton* cGameUnit::getSelectionButton() const
{
    return m_bound_state ? m_bound_state->getSelectionButton() : nullptr;
}

void cGameUnit::hovered(cViewStateButton* /*_item*/)
{
    GUARD_BEGIN
    // The glow, the tooltip and the hand cursor come with the mouse
    // handling; the list is what the level's cursor needs.
    std::vector<cGameUnit*>& units = hoveredUnits();
    if (std::find(units.begin(), units.end(), this) == units.end())
        units.push_back(this);
    GUARD_END("void cGameUnit::hovered(cViewStateButton* item)")
}

void cGameUnit::unhovered(cViewStateButton* /*_item*/)
{
    GUARD_BEGIN
    forgetHoveredUnit(this);
    GUARD_END("void cGameUnit::unhovered(cViewStateButton* item)")
}
