#include "tutorial/tooltip_manager.h"

#include "base/error.h"
#include "ui/button.h"
#include "units/game_unit.h"

using namespace Engine;

void cTooltipManager::unitHovered(cGameUnit* _unit_btn, cViewStateButton* _item,
                                  eContext /*_context*/)
{
    GUARD_BEGIN
    if (!_unit_btn)
        return;
    if (!_item)
    {
        if (_unit_btn->isCategoryOf(WString(u"box")))
            return;
        const WString& name = _unit_btn->getName();
        if (_unit_btn->isCategoryOf(WString(u"device")) && name != u"IceMachine" &&
            name != u"DrinkIcecreamFridge" && name != u"MilkFridge" && name != u"CreamMachine")
            return;
    }
    m_unit = _unit_btn;
    m_item = _item;
    // One tooltip at a time.
    m_button = nullptr;
    m_description = DI_None;
    GUARD_END(
        "void cTooltipManager::unitHovered(cGameUnit* unit_btn, cViewStateButton* item, "
        "cUnitTip::eContext context)")
}

void cTooltipManager::unitUnhovered(cGameUnit* _unit_btn, cViewStateButton* _item)
{
    if (m_unit == _unit_btn && m_item == _item)
    {
        m_unit = nullptr;
        m_item = nullptr;
    }
}

void cTooltipManager::forgetUnit(const cGameUnit* _unit)
{
    if (m_unit == _unit)
    {
        m_unit = nullptr;
        m_item = nullptr;
    }
    if (_unit && m_button && m_button->getParent() == _unit)
    {
        m_button = nullptr;
        m_description = DI_None;
    }
}

void cTooltipManager::buttonHovered(cButtonPrototype* _button, eDescriptionId _button_id,
                                    const WString* _param0, const WString* _param1)
{
    m_button = _button;
    m_description = _button_id;
    m_params[0] = _param0 ? *_param0 : WString();
    m_params[1] = _param1 ? *_param1 : WString();
    m_unit = nullptr;
    m_item = nullptr;
}

void cTooltipManager::buttonUnhovered(cButtonPrototype* _button)
{
    if (m_button != _button)
        return;
    m_button = nullptr;
    m_description = DI_None;
}

void cTooltipManager::reset()
{
    m_unit = nullptr;
    m_item = nullptr;
    m_button = nullptr;
    m_description = DI_None;
}

void cTooltipManager::resetAll()
{
    // One tooltip at a time is all there is so far.
    reset();
    m_params[0].clear();
    m_params[1].clear();
}

void cTooltipManager::enableTooltips()
{
    reset();
    enable();
}

cTooltipManager* getTooltipManager()
{
    static cTooltipManager s_manager;
    return &s_manager;
}
