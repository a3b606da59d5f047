// The icon bubble, the mood indicator and the state icon of the aggregator.
#include "base/error.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "clients/mood_babble.h"
#include "clients/order_bubble.h"
#include "files/xml.h"
#include "hud/icon_text.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/progress_float.h"
#include "units/character_unit.h"
#include "units/hot_spot_types.h"
#include "units/view_state.h"

using namespace Engine;

namespace
{

// The timer hands back only a view, so the aggregator is found through the unit that view belongs
// to. A view that is no unit, or a unit without an aggregator, ends the call quietly.
void onStateIconTimedOut(cView* _owner)
{
    if (auto* unit = dynamic_cast<cGameUnit*>(_owner))
        if (cBubbleAggregator* bubbles = unit->getBubbleAggregator())
            bubbles->onShowMood();
}

constexpr Float kStateIconTime = 2.5f;
constexpr Float kStateTipTime = 1.7f;

}  // namespace

// Picks the place by where the character is: an offset from its map position at a table or the
// bar, otherwise next to the mood indicator if there is one.
void cBubbleAggregator::placeIconBubble(const cCharacterUnitPtr& _pers)
{
    Vector2 position = _pers->getMapPosition();
    switch (_pers->getHotSpotCondition())
    {
        case HSC_Table:
        {
            // The table offset depends on which way the character faces. A yaw of exactly 0, or no
            // view state at all, takes the Back2us offset.
            const cViewState* state = _pers->getCurrentViewState();
            position = position + (state && state->getYaw() > 0.0f
                                       ? m_icon_bubble->getPosOffSittingTable()
                                       : m_icon_bubble->getPosOffSittingTableBack2us());
            break;
        }
        case HSC_BarCounter:
            position = position + m_icon_bubble->getPosOffSittingBar();
            break;
        default:
            // The mood indicator's own position replaces the map position here instead of being
            // added to it: an indicator at (100, 50) puts the bubble at (100, 44).
            position = m_mood_babble ? m_mood_babble->getPosition() + Vector2(0.0f, -6.0f)
                                     : position + m_icon_bubble->getPosPersonell();
            break;
    }
    m_icon_bubble->setPosition(position);
    logShown("icon", _pers, *m_icon_bubble);
}

// The two WTF values cross over on the way to the bubble: CI_WTF ends as BT_WTF2 and CI_WTF2 as
// BT_WTF. A value without a case falls out of the switch and throws.
void cBubbleAggregator::showCharacterIcon(cCharacterUnitPtr _pers, eCharacterIcon _icon)
{
    switch (_icon)
    {
        case CI_HELLO:
            return showIcon(_pers, kIconHello);
        case CI_BABBLE:
            return showIcon(_pers, kIconBabble);
        case CI_WTF:
            return showIcon(_pers, kIconWTF);
        case CI_WTF2:
            return showIcon(_pers, kIconWTF2);
    }
    throw String("cBubbleAggregator::showCharacterIcon(): unknown icon ") + String(Int(_icon));
}

void cBubbleAggregator::showIcon(cCharacterUnitPtr _pers, Int _id)
{
    GUARD_BEGIN
    if (!_pers)
        return;
    // The kind is recorded and the mood hidden even when an order bubble keeps the icon from
    // showing, so updateMood and onShowMood act on the new kind in either case.
    m_display_kind = _id;
    hideMoodBabble();
    if (m_order_shown || hasTimedOrderBubble())
        return;
    // The index is checked because it can lie outside the list, as 0 does when there are no order
    // bubbles.
    if (m_current_order_bubble < m_order_bubbles.size())
        m_order_bubbles[m_current_order_bubble]->hide();
    // When the icon's time is over, onShowMood brings the mood indicator back.
    m_icon_bubble->setOnTimeout(&cBubbleAggregator::onShowMood);
    m_icon_bubble->setDeep(m_mood_babble ? m_mood_babble->getDeep() + 5.0f
                                         : _pers->getDeep() + 18.0f);
    m_icon_bubble->showIcon(cBubble::eBubbleType(_id), 0.0f);
    placeIconBubble(_pers);
    m_display = 1;
    GUARD_END("void cBubbleAggregator::showIcon(cBubble::eBubbleType id)")
}

// Unlike showIcon, this neither gives way to a shown order nor hides the mood indicator.
void cBubbleAggregator::showWaitOrderIcon(cCharacterUnitPtr _pers, Float _wait_order_timer)
{
    GUARD_BEGIN
    if (!_pers)
        return;
    m_display_kind = cBubble::BT_WaitOrder;
    m_icon_bubble->setDeep(_pers->getDeep() + 18.0f);
    m_icon_bubble->showIcon(cBubble::BT_WaitOrder, _wait_order_timer);
    placeIconBubble(_pers);
    m_display = 1;
    GUARD_END(
        "void cBubbleAggregator::showWaitOrderIcon(cCharacterUnitPtr pers, Float wait_order_timer)")
}

// Changes only depth and progress; the bubble keeps the place showWaitOrderIcon gave it.
void cBubbleAggregator::updateWaitOrderIcon(cCharacterUnitPtr _pers, Float _wait_order_timer)
{
    GUARD_BEGIN
    if (!_pers)
        return;
    m_icon_bubble->setDeep(_pers->getDeep() + 0.5f);
    m_icon_bubble->updateProgress(_wait_order_timer);
    GUARD_END(
        "void cBubbleAggregator::updateWaitOrderIcon( cCharacterUnitPtr pers, Float "
        "wait_order_timer )")
}

Bool cBubbleAggregator::isWaitOrderIconShown() const
{
    return m_icon_bubble->getIconId() == cBubble::BT_WaitOrder && m_icon_bubble->isVisible();
}

Float cBubbleAggregator::getWaitOrderTime() const
{
    return m_icon_bubble->getProgress()->getValue();
}

Bool cBubbleAggregator::isMoodShown() const
{
    return m_mood_babble && m_mood_babble->getFace()->isVisible();
}

// An existing indicator is kept, so repeated calls are harmless. The client passed here is not
// stored as the speaker; updateMood reads the one given to setSpeaker.
void cBubbleAggregator::createMood(cClientUnitPtr _client)
{
    GUARD_BEGIN
    if (m_mood_babble || !_client)
        return;
    iResourceManager* resources = getResourceManager();
    if (!resources)
        return;
    cHeldResource<iXML> layout(resources->getXML(kLayout));
    iXML* node = nullptr;
    if (layout.get() && layout->get("MoodAction", node))
        m_mood_babble = new cMoodBabble(_client, node);
    GUARD_END("void cBubbleAggregator::createMood(cClientUnitPtr client)")
}

void cBubbleAggregator::deleteMood()
{
    delete m_mood_babble;
    // Cleared because a null pointer is how the other methods know there is no indicator, and
    // createMood makes a new one only then.
    m_mood_babble = nullptr;
}

void cBubbleAggregator::updateMood(Bool _is_dead)
{
    GUARD_BEGIN
    if (!m_mood_babble)
        return;
    ++m_mood_updates;
    if (_is_dead)
    {
        deleteMood();
        return;
    }
    m_mood_babble->setIconBubble(m_icon_bubble);
    const cClientUnitPtr client = m_client.lock();
    // A courier client gets no mood icon, but positions are still refreshed for the personnel
    // icon.
    if (client && client->getCourierClientFlag())
    {
        m_mood_babble->hideMoodIcon();
        m_mood_babble->updateMoodIconPos();
        m_mood_babble->updatePersonellIcon();
        return;
    }
    // The icon bubble and the mood indicator do not share the screen: while the icon shows, the
    // mood is hidden.
    if (isIconBubbleVisible())
    {
        m_mood_babble->hide();
        return;
    }
    // A wrong-order display is left alone, since showIcon would overwrite its kind.
    if (m_mood_babble->isExhausted() && m_display_kind != cBubble::BT_WrongOrder)
    {
        m_display = 1;
        showIcon(client, cBubble::BT_MoodExhausted);
    }
    // These kinds hold the mood back even after their bubble has gone. After a greeting the kind
    // stays BT_Hello until, for example, onShowMood sets BT_MoodBack, and only then do updates get
    // through here again.
    if (!m_order_shown && m_display_kind != cBubble::BT_StateIcon &&
        m_display_kind != cBubble::BT_Hello && m_display_kind != cBubble::BT_Answer &&
        m_display_kind != cBubble::BT_Babble && m_display_kind != cBubble::BT_WrongOrder)
    {
        m_display = 0;
        m_mood_babble->update();
    }
    GUARD_END("void cBubbleAggregator::updateMood( Bool isDead )")
}

void cBubbleAggregator::onShowMood()
{
    GUARD_BEGIN
    if (hasTimedOrderBubble())
        return;
    // After a wrong order the kind is left as it is, so a time-out alone does not bring the mood
    // back.
    if (m_display_kind != cBubble::BT_WrongOrder && !m_order_shown && m_mood_babble)
    {
        m_display_kind = cBubble::BT_MoodBack;
        m_display = 0;
        m_mood_babble->update();
        return;
    }
    if (m_order_shown)
    {
        m_icon_bubble->hide();
        hideMoodBabble();
    }
    GUARD_END("void cBubbleAggregator::onShowMood()")
}

// An icon wins over a tip: with both given, only the icon is set. A tip leaves the mood indicator,
// the position and the display kind untouched, and has the shorter time.
void cBubbleAggregator::updateStateIcon(const String& _icon_id, const WString& _tip,
                                        Vector2 _position)
{
    GUARD_BEGIN
    if (m_staff || m_order_shown || !m_state_icon || (_icon_id.empty() && _tip.empty()))
        return;
    if (m_mood_babble && !_icon_id.empty())
        m_mood_babble->hide();
    if (!_icon_id.empty())
    {
        m_state_icon->setPosition(_position);
        m_state_icon->setIcon(_icon_id);
        m_display_kind = cBubble::BT_StateIcon;
        m_state_icon->startTimer(kStateIconTime, &onStateIconTimedOut);
    }
    else
    {
        m_state_icon->setText(_tip);
        m_state_icon->startTimer(kStateTipTime, &onStateIconTimedOut);
    }
    if (const cClientUnitPtr client = m_client.lock())
        m_state_icon->setDeep(client->getDeep() + 3.2f);
    // The qualified call runs cView's own show, passing by any override in the icon's class.
    m_state_icon->cView::show();
    m_display = 4;
    GUARD_END(
        "void cBubbleAggregator::updateStateIcon(const String& icon_id, const WString& tip, "
        "Vector2 position)")
}

void cBubbleAggregator::hideStateIcon()
{
    GUARD_BEGIN
    if (m_state_icon && m_state_icon->isAbsoluteVisible())
        m_state_icon->cView::hide();
    // Reset even when no icon was visible; BT_None is a kind that lets updateMood refresh the mood
    // again.
    m_display_kind = cBubble::BT_None;
    m_display = 4;
    GUARD_END("void cBubbleAggregator::hideStateIcon()")
}

// Shows the icon again with the content and position it last had, and starts no timer. The kind
// set here holds updateMood back until hideStateIcon or another display changes it.
void cBubbleAggregator::showStateIcon()
{
    GUARD_BEGIN
    if (m_staff || m_order_shown || !m_state_icon || m_state_icon->isAbsoluteVisible())
        return;
    hideMoodBabble();
    m_display = 4;
    if (const cClientUnitPtr client = m_client.lock())
        m_state_icon->setDeep(client->getDeep() + 0.45f);
    m_state_icon->cView::show();
    m_display_kind = cBubble::BT_StateIcon;
    GUARD_END("void cBubbleAggregator::showStateIcon()")
}

Bool cBubbleAggregator::isStateIconShown() const
{
    return m_state_icon && m_state_icon->isVisible();
}

Vector2 cBubbleAggregator::getStateIconPosition() const
{
    return m_state_icon ? m_state_icon->getPosition() : Vector2(0.0f, 0.0f);
}
