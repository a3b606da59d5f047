#include "clients/bubble_aggregator.h"

#include "base/error.h"
#include "clients/client_unit.h"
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

void cBubbleAggregator::createMood(cClientUnitPtr _client)
{
    GUARD_BEGIN
    if (!hasMoodIndicator())
        return;
    m_has_mood = true;
    m_speaker = _client;
    GUARD_END("void cBubbleAggregator::createMood(cClientUnitPtr client)")
}

void cBubbleAggregator::releaseMood()
{
    m_has_mood = false;
}

void cBubbleAggregator::updateMood(Bool _is_dead)
{
    GUARD_BEGIN
    if (_is_dead)
    {
        releaseMood();
        return;
    }
    if (m_has_mood)
        ++m_mood_updates;
    GUARD_END("void cBubbleAggregator::updateMood(Bool is_dead)")
}

void cBubbleAggregator::showOrder(cCharacterUnitPtr _pers, Bool _alternative, Int _screen_x,
                                  Bool _greet)
{
    GUARD_BEGIN
    if (!_pers)
        return;
    if (_greet)
    {
        const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(_pers);
        if (client && !client->getHelloSaidFlag())
            client->sayHello();
    }
    m_alternative = _alternative;
    m_screen_x = _screen_x;
    m_orders_shown = true;
    ++m_show_order_count;
    GUARD_END(
        "void cBubbleAggregator::showOrder(cCharacterUnitPtr pers, Bool alternative, Int x, "
        "Bool greet)")
}

void cBubbleAggregator::hideOrderBubble()
{
    GUARD_BEGIN
    hide(false, false, true);
    updateMood(false);
    GUARD_END("void cBubbleAggregator::hideOrderBubble()")
}

void cBubbleAggregator::hideOrderBubbles()
{
    m_orders_shown = false;
}

void cBubbleAggregator::showPartiallyAcceptedOrderItem(cProductUnitPtr _product,
                                                       cClientUnitPtr /*_client*/,
                                                       cOrder::sOrderItem& /*_item*/, Float _match)
{
    m_partly_product = std::move(_product);
    m_partly_match = _match;
}

void cBubbleAggregator::showWaitOrderIcon(cCharacterUnitPtr _pers, Float _wait_order_timer)
{
    if (!_pers)
        return;
    m_wait_icon_shown = true;
    m_wait_order_time = _wait_order_timer;
}

void cBubbleAggregator::updateWaitOrderIcon(cCharacterUnitPtr _pers, Float _wait_order_timer)
{
    if (!_pers)
        return;
    m_wait_order_time = _wait_order_timer;
}
