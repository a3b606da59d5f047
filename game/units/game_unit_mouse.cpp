// The mouse on units: a unit's state layers hand the mouse to the unit
// (the selection layer to hovered, unhovered, clicked and unclicked; section
// layers to the item_ operations). Hovering glows the layer when the unit may
// glow, asks for the unit's tooltip, shows the hand cursor and lists the
// unit; the level shows the arrow again once the list is empty. A click goes
// to the level, unless the tutorial singles out another unit.

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "input/i_input.h"
#include "platform/input/cursor.h"
#include "ui/cursor.h"
#include "units/game_unit.h"
#include "units/unit_level.h"
#include "units/unit_tips.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// The tips about cake and ice cream, shown by clients: a click on the unit
// they point at must not end them.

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
    unitTips().forgetUnit(_unit);
}

void cGameUnit::hid()
{
    GUARD_BEGIN
    cPicture::hid();
    // A hidden unit is under no mouse; it must not keep the hand cursor.
    forgetHoveredUnit(this);
    GUARD_END("void cGameUnit::hid()")
}

cViewStateButton* cGameUnit::getSelectionButton() const
{
    return m_bound_state ? m_bound_state->getSelectionButton() : nullptr;
}

void cGameUnit::hovered(cViewStateButton* _item)
{
    GUARD_BEGIN
    setGlow(_item, true);
    static const char16_t* const s_tooltip_categories[] = {
        u"drink_device", u"device", u"box", u"drink", u"product", u"ingredient"};
    if (m_name != u"Larder")
        for (const char16_t* category : s_tooltip_categories)
            if (isCategoryOf(WString(category)))
            {
                unitTips().unitHovered(this, nullptr);
                break;
            }
    if (iInput* input = getInput())
        input->setCursor(Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_HAND));
    std::vector<cGameUnit*>& units = hoveredUnits();
    if (std::find(units.begin(), units.end(), this) == units.end())
        units.push_back(this);
    GUARD_END("void cGameUnit::hovered(cViewStateButton* item)")
}

void cGameUnit::unhovered(cViewStateButton* _item)
{
    GUARD_BEGIN
    setGlow(_item, false);
    unitTips().unitUnhovered(this, nullptr);
    std::vector<cGameUnit*>& units = hoveredUnits();
    units.erase(std::remove(units.begin(), units.end(), this), units.end());
    GUARD_END("void cGameUnit::unhovered(cViewStateButton* item)")
}

void cGameUnit::item_hovered(cViewStateButton* _item)
{
    GUARD_BEGIN
    setGlow(_item, true);
    unitTips().unitHovered(this, _item);
    GUARD_END("void cGameUnit::item_hovered(cViewStateButton* item)")
}

void cGameUnit::item_unhovered(cViewStateButton* _item)
{
    GUARD_BEGIN
    setGlow(_item, false);
    unitTips().unitUnhovered(this, _item);
    GUARD_END("void cGameUnit::item_unhovered(cViewStateButton* item)")
}

// The tutorial's test of a click or release: false when the click must be
// ignored. A click on the tutorial's unit ends its tip and frees every unit,
// unless the tip is one a client shows.
static Bool passesTutorialTarget(cGameUnit* _unit)
{
    const cGameUnitPtr target = cGameUnit::getTutorTarget();
    if (!target)
        return true;
    if (target.get() != _unit)
        return false;
    iUnitTips& tips = unitTips();
    const iUnitTips::eTip tip = tips.activeTip();
    if (tip != iUnitTips::TIP_CakeOrdered && tip != iUnitTips::TIP_IcecreamOrdered)
    {
        tips.stopCurrentTip();
        cGameUnit::setTutorTarget(cGameUnitPtr());
    }
    return true;
}

static Bool isSelectionInactive(const cGameUnit* _unit)
{
    const cViewStateButton* selection = _unit->getSelectionButton();
    return selection && selection->isInactive();
}

void cGameUnit::clicked(cViewStateButton* /*_item*/)
{
    GUARD_BEGIN
    if (!passesTutorialTarget(this) || isSelectionInactive(this))
        return;
    const Vector2 grab_offset = getPosition() - UI::getCursor();
    if (iUnitLevel* level = unitLevel())
        level->onUnitClicked(getSelfPtr(), grab_offset);
    GUARD_END("void cGameUnit::clicked(cViewStateButton* item)")
}

void cGameUnit::unclicked(cViewStateButton* /*_item*/)
{
    GUARD_BEGIN
    if (!passesTutorialTarget(this) || isSelectionInactive(this))
        return;
    if (iUnitLevel* level = unitLevel())
        level->onUnitUnclicked(getSelfPtr());
    GUARD_END("void cGameUnit::unclicked(cViewStateButton* item)")
}

void cGameUnit::item_clicked(cViewStateButton* /*_item*/)
{
    GUARD_BEGIN
    if (isSelectionInactive(this))
        return;
    if (iUnitLevel* level = unitLevel())
        level->setPlayerClicked();
    GUARD_END("void cGameUnit::item_clicked(cViewStateButton* item)")
}

void cGameUnit::item_unclicked(cViewStateButton* /*_item*/) {}

// Without a level nothing forbids the glow.
Bool cGameUnit::isOverlayableAndClickable() const
{
    const iUnitLevel* level = unitLevel();
    if (!level)
        return true;
    if (level->isBalancePanelShown())
        return false;
    const Int drag_mode = level->getStaffDragMode();
    return drag_mode != 1 && drag_mode != 2;
}

Bool cGameUnit::isItemOverlayableAndClickable(const cViewStateButton* /*_item*/) const
{
    return cGameUnit::isOverlayableAndClickable();
}

void cGameUnit::setGlow(cViewStateButton* _item, Bool _glow)
{
    GUARD_BEGIN
    if (_glow && _item)
        _glow = _item->isSelection() ? isOverlayableAndClickable()
                                     : isItemOverlayableAndClickable(_item);
    if (m_bound_state)
        m_bound_state->setGlow(_item, _glow);
    GUARD_END("void cGameUnit::setGlow(cViewStateButton* item, Bool glow)")
}

void cGameUnit::setClickability(Bool _flag)
{
    m_clickability = _flag;
    if (!_flag && isEnabled())
        disable();
}

void cGameUnit::setInactive(const Bool& _v)
{
    GUARD_BEGIN
    if (m_bound_state)
        m_bound_state->setInactiveSubButtons(_v);
    GUARD_END("void cGameUnit::setInactive(const Bool& v)")
}

Int cGameUnit::getAvailableFromStar(Int _current_star, Int _target_level_upgrade) const
{
    for (Int star = std::max(_current_star, 0); star < kStarsCount; ++star)
        if (m_star_upgrades[star].max_lvl >= _target_level_upgrade)
            return star;
    return -1;
}
