// The pair of buttons the level can place over a device or box to step its
// upgrade level up (next) and down (previous). Both are copies of the
// configuration's prototype, placed from the unit's position and then made
// views of their own; each keeps its unit as user data. Their captions give
// the level and price a click would reach: "L-price", "UnAv" when there is
// none, "sell" or "free" for giving back a unit bought at level 0.

#include <string>

#include "base/error.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"
#include "units/game_unit.h"
#include "units/unit_level.h"
#include "units/unit_settings.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

// The price of the type's upgrade record of that level.
Int priceOf(const cGameUnit& _unit, Int _level)
{
    const cUnitTypeCPtr type = _unit.getUnitType();
    const cUnitUpgrade* upgrade = type ? type->getUpgrade(_level) : nullptr;
    if (!upgrade)
        throw String("cGameUnit::showhideUpgradeButtons(): no upgrade record ") +
            String(std::to_string(_level).c_str()) + " for '" + _unit.getName().toString() + "'";
    return upgrade->getPrice();
}

WString caption(Int _level, Int _price)
{
    return toWString(_level) + u"-" + toWString(_price);
}

void setButton(cTextButton* _button, const WString& _caption, Bool _enabled)
{
    if (!_button)
        return;
    _button->setText(_caption);
    if (_enabled)
        _button->enable();
    else
        _button->disable();
}

// The unit a button belongs to and whether it is the next-upgrade button.
cGameUnit* unitOfButton(cView* _btn, bool& _is_next)
{
    auto* control = dynamic_cast<cControl*>(_btn);
    auto* unit = control ? static_cast<cGameUnit*>(control->getUserData()) : nullptr;
    _is_next = unit && unit->getNextUpgradeButton() == _btn;
    return unit;
}

}  // namespace

void cGameUnit::createUpgradeButtons()
{
    GUARD_BEGIN
    const auto hover = [](cButtonPrototype* _button) { s_onHoverUpgradeButton(_button); };
    const auto unhover = [](cButtonPrototype* _button) { s_onUnhoverUpgradeButton(_button); };
    const auto click = [](cButtonPrototype* _button) { s_onClickUpgradeButton(_button); };
    const auto prepare = [&](cTextButton* _button)
    {
        _button->setHoverCallback(hover);
        _button->setUnhoverCallback(unhover);
        _button->setClickCallback(click);
        _button->show();
        _button->setParent(nullptr);
        _button->setUserData(this);
    };
    if (!m_next_upgrade_btn)
    {
        cTextButton* prototype = unitSettings().getUpgradeButtonPrototype();
        if (!prototype)
            throw "cGameUnit::createUpgradeButtons(): there is no upgrade button prototype";
        m_next_upgrade_btn = new cTextButton(*prototype);
        m_next_upgrade_btn->setParent(this);
        m_next_upgrade_btn->setPosition(getPosition() + next_upgrade_btn_offset);
        m_next_upgrade_btn->setDeep(m_next_upgrade_btn->getDeep() + getDeep());
        prepare(m_next_upgrade_btn);
    }
    if (!m_prev_upgrade_btn)
    {
        m_prev_upgrade_btn = new cTextButton(*m_next_upgrade_btn);
        m_prev_upgrade_btn->setParent(this);
        m_prev_upgrade_btn->setPosition(m_prev_upgrade_btn->getPosition() +
                                        unitSettings().PrevNextButtonsOffset);
        m_prev_upgrade_btn->setInverceY(!m_prev_upgrade_btn->getInverceY());
        prepare(m_prev_upgrade_btn);
    }
    showhideUpgradeButtons();
    GUARD_END("void cGameUnit::createUpgradeButtons()")
}

void cGameUnit::discardUpgradeButtons()
{
    GUARD_BEGIN
    // A unit without buttons has nothing to give back.
    if (m_prev_upgrade_btn)
        discard(m_prev_upgrade_btn, KORVANE_WHERE);
    m_prev_upgrade_btn = nullptr;
    if (m_next_upgrade_btn)
        discard(m_next_upgrade_btn, KORVANE_WHERE);
    m_next_upgrade_btn = nullptr;
    GUARD_END("void cGameUnit::discardUpgradeButtons()")
}

void cGameUnit::showhideUpgradeButtons()
{
    GUARD_BEGIN
    const Int level = m_upgrade_level;
    const Int max_level = m_max_upgrade_level;
    if (m_next_upgrade_btn)
    {
        if (level >= max_level)
            setButton(m_next_upgrade_btn, u"UnAv", false);
        else if (level == 0 && !m_bought)
            setButton(m_next_upgrade_btn, caption(0, priceOf(*this, 0)), true);
        else
            setButton(m_next_upgrade_btn, caption(level + 1, priceOf(*this, level + 1)), true);
    }
    if (m_prev_upgrade_btn)
    {
        if (level > 0)
            setButton(m_prev_upgrade_btn, caption(level - 1, priceOf(*this, level - 1)), true);
        else if (!m_bought)
            setButton(m_prev_upgrade_btn, u"UnAv", false);
        else if (priceOf(*this, 0) != 0)
            setButton(m_prev_upgrade_btn, u"sell", true);
        else
            setButton(m_prev_upgrade_btn, u"free", false);
    }
    GUARD_END("void cGameUnit::showhideUpgradeButtons()")
}

void cGameUnit::endisUpgradeButton() {}

void cGameUnit::s_onHoverUpgradeButton(cView* _btn)
{
    GUARD_BEGIN
    bool is_next = false;
    cGameUnit* unit = unitOfButton(_btn, is_next);
    if (iUnitLevel* level = unitLevel(); level && unit)
        level->onHoverUpgradeButton(unit->getSelfPtr(), is_next);
    GUARD_END("void cGameUnit::s_onHoverUpgradeButton(cView* btn)")
}

void cGameUnit::s_onUnhoverUpgradeButton(cView* _btn)
{
    GUARD_BEGIN
    bool is_next = false;
    cGameUnit* unit = unitOfButton(_btn, is_next);
    if (iUnitLevel* level = unitLevel(); level && unit)
        level->onUnhoverUpgradeButton(unit->getSelfPtr(), is_next);
    GUARD_END("void cGameUnit::s_onUnhoverUpgradeButton(cView* btn)")
}

void cGameUnit::s_onClickUpgradeButton(cView* _btn)
{
    GUARD_BEGIN
    bool is_next = false;
    cGameUnit* unit = unitOfButton(_btn, is_next);
    if (iUnitLevel* level = unitLevel(); level && unit)
        level->onClickUpgradeButton(unit->getSelfPtr(), is_next);
    GUARD_END("void cGameUnit::s_onClickUpgradeButton(cView* btn)")
}
