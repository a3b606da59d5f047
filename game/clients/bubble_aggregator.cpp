#include "clients/bubble_aggregator.h"

#include "base/error.h"
#include "units/character_unit.h"

using namespace Engine;

cBubbleAggregator::cBubbleAggregator(cCharacterUnit* _owner, Bool _staff)
    : m_owner(_owner), m_staff(_staff), m_mood_shown(!_staff)
{
}

void cBubbleAggregator::hide(Bool _keep_orders, Bool _keep_icon, Bool _with_state)
{
    GUARD_BEGIN
    if (!_keep_orders)
        m_orders_shown = false;
    if (!_keep_icon)
        m_icon_shown = false;
    if (_with_state)
    {
        hideStateIcon();
        m_mood_shown = false;
    }
    GUARD_END("void cBubbleAggregator::hide(Bool, Bool, Bool)")
}

void cBubbleAggregator::show()
{
    m_orders_shown = true;
    m_mood_shown = hasMoodIndicator();
}

void cBubbleAggregator::hideStateIcon()
{
    m_state_icon_shown = false;
}

Bool cBubbleAggregator::isIconShown() const
{
    return m_icon_shown && m_owner && m_owner->isAbsoluteVisible();
}

void cBubbleAggregator::showIcon(cCharacterUnitPtr /*_pers*/, Int _type)
{
    m_icon_type = _type;
    m_icon_shown = true;
}

void cBubbleAggregator::updateStateIcon(const String& _icon_id, const WString& _tip,
                                        Vector2 _position)
{
    GUARD_BEGIN
    if (_icon_id.empty() && _tip.empty())
        return;
    m_state_icon = _icon_id;
    m_state_tip = _tip;
    m_state_position = _position;
    m_state_icon_shown = true;
    GUARD_END(
        "void cBubbleAggregator::updateStateIcon(const String& icon_id, const WString& tip, "
        "Vector2 position)")
}
