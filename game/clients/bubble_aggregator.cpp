/*
 * Chooses what a character's bubble shows: a greeting, the order, a partly accepted product, the
 * state icon or the mood. The order bubbles stand in one vector in a fixed sequence, first
 * "Bubbles", then the thinking or answering group, then the two wrong-order bubbles, and
 * m_bubbles_count and m_wrong_order_index mark where the groups begin. showOrder and
 * showPartiallyAcceptedOrderItem first call hide, which resets the record kept in m_display,
 * m_display_kind and m_order_shown, and then fill it again for show() to use. Timeouts lead from
 * one bubble to the next: the greeting and the wrong-order bubble to the order, the order to the
 * mood.
 */
#include "clients/bubble_aggregator.h"

#include "base/error.h"
#include "base/from_string.h"
#include "clients/client_unit.h"
#include "clients/mood_babble.h"
#include "clients/order_bubble.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "graphics/i_graphics.h"
#include "level/game_config.h"
#include "hud/icon_text.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "units/character_unit.h"
#include "units/hot_spot_types.h"
#include "units/view_state.h"

using namespace Engine;

using cShowOrder = cBubbleAggregator::cShowOrder;

namespace
{

// The screen's width; the logical one without a graphics device.
Int screenWidth()
{
    iGraphics* graphics = getGraphics();
    return graphics ? Int(graphics->getScreenWidth()) : 800;
}

String layoutError(const char* _node, const String& _what)
{
    return String(cBubbleAggregator::kLayout) + ": \"" + _node + "\" " + _what;
}

// A missing node counts as having no children, so checkLayout catches absent and short groups with
// the same comparison.
UInt childCount(iXML* _root, const char* _node)
{
    iXML* node = nullptr;
    return _root->get(_node, node) ? node->getChildCount() : 0;
}

// The seat offset of a layout with the three seat keys, for a character at a
// table or the bar counter; false elsewhere.
template <class tLayout>
Bool seatOffset(const tLayout& _layout, const cGameUnit& _unit, Vector2& _offset)
{
    switch (_unit.getHotSpotCondition())
    {
    case HSC_Table:
    {
        const cViewState* state = _unit.getCurrentViewState();
        // The sign of the yaw tells the two table seats apart; a character with no view state, or
        // with a yaw of 0, gets the second offset.
        _offset = state && state->getYaw() > 0.0f ? _layout.getPosOffSittingTable()
                                                  : _layout.getPosOffSittingTableBack2us();
        return true;
    }
    case HSC_BarCounter:
        _offset = _layout.getPosOffSittingBar();
        return true;
    default:
        // The offset is left untouched here, and the callers then leave the bubble where it
        // already was.
        return false;
    }
}

}  // namespace

cBubbleAggregator::cBubbleAggregator(cView* _parent_view, Bool _staff) : m_staff(_staff)
{
    GUARD_BEGIN
    iResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML(kLayout));
    iXML* root = layout.get();
    if (!root)
        throw String(kLayout) + ": cannot be read";
    // The check comes before any view is made, because the code below reads the "BubbleIcons" node
    // directly and hide() indexes both wrong-order bubbles without asking whether they exist.
    checkLayout(root, _staff);
    iXML* group = nullptr;
    if (root->get("Bubbles", group))
    {
        fromString(m_show_left_aligned_bubbles_pos, (*group)[u"show_left_aligned_bubbles_pos"]);
        addOrderBubbles(_parent_view, group, group->getChildCount(), true);
    }
    fromString(m_left_aligned_bubbles_x_off, (*root)[u"left_aligned_bubbles_X_off"]);
    // Taken before the next group is added, this is also the index of the first thinking or
    // answering bubble. With 6 children in "Bubbles" and 3 in the next group, m_bubbles_count is
    // 6, m_wrong_order_index is 9 and the wrong-order bubbles are 9 and 10.
    m_bubbles_count = UInt(m_order_bubbles.size());
    if (root->get(_staff ? "BubblesOrder_WaiterAnswers" : "BubblesOrder_ClientThink", group))
        addOrderBubbles(_parent_view, group, group->getChildCount(), false);
    m_wrong_order_index = UInt(m_order_bubbles.size());
    if (root->get("WrongOrderBubble", group))
        addOrderBubbles(_parent_view, group, 2, true);
    // Staff get no state icon, and clients have none without a prototype, so every use of
    // m_state_icon tests it first.
    if (!_staff)
        if (cIconText* prototype = getGameConfig().getIconTextPrototype())
        {
            m_state_icon = new cIconText(*prototype);
            m_state_icon->setParent(_parent_view);
            m_state_icon->setCallbackTarget(_parent_view);
            // The qualified call runs the base view's hide and passes over an override in the
            // icon's own class.
            m_state_icon->cView::hide();
        }
    iXML* icons = nullptr;
    root->get("BubbleIcons", icons);
    m_icon_bubble = new cBubble(_parent_view, this, icons);
    // This depth is added to the client's own when showOrder places an order bubble.
    fromString(m_deep_off, (*icons)[u"deep_off"]);
    m_icon_bubble->hide();
    GUARD_END("cBubbleAggregator::cBubbleAggregator( cView* parent_view )")
}

cBubbleAggregator::~cBubbleAggregator() noexcept(false)
{
    // The views go with the character's view tree; the indicator is ours.
    deleteMood();
}

void cBubbleAggregator::checkLayout(iXML* _root, Bool _staff)
{
    iXML* icons = nullptr;
    if (!_root->get("BubbleIcons", icons))
        throw layoutError("BubbleIcons", "is missing");
    if (childCount(icons, "Icons") < cBubble::kIconsCount)
        throw layoutError("BubbleIcons", "lists under " + std::to_string(cBubble::kIconsCount) +
                                             " \"Icons\"");
    const UInt bubbles = childCount(_root, "Bubbles");
    // "Bubbles" holds two halves, the second for left-aligned bubbles, and each half needs a
    // bubble for one, two and three open items: hence an even number, and at least 6.
    if (bubbles < 6 || bubbles % 2 != 0)
        throw layoutError("Bubbles", "needs an even number of at least 6 children, has " +
                                         std::to_string(bubbles));
    const char* group = _staff ? "BubblesOrder_WaiterAnswers" : "BubblesOrder_ClientThink";
    // One bubble is needed for each of the three slots; this group has no left-aligned half.
    if (childCount(_root, group) < 3)
        throw layoutError(group, "needs at least 3 children");
    // The first is the usual one, the second is for a client near the right edge.
    if (childCount(_root, "WrongOrderBubble") < 2)
        throw layoutError("WrongOrderBubble", "needs 2 children");
}

void cBubbleAggregator::addOrderBubbles(cView* _parent_view, iXML* _group, UInt _count,
                                        Bool _with_names)
{
    for (UInt i = 0; i < _count; ++i)
    {
        iXML* child = nullptr;
        // A child that cannot be fetched adds no bubble. The group borders are therefore taken
        // from the size of the vector and not from the layout's counts.
        if (!_group->get(i, child))
            continue;
        auto* bubble = new cShowOrder(_parent_view, this, _with_names);
        m_order_bubbles.push_back(bubble);
        bubble->loadXML(child);
        bubble->hide();
    }
}

// With a screen 800 wide and a layout value of 200, positions from 600 on are left-aligned. A
// position below 1 never is, even when the margin covers the whole screen.
Bool cBubbleAggregator::isLeftAligned(Int _screen_x) const
{
    return _screen_x >= 1 && _screen_x >= screenWidth() - m_show_left_aligned_bubbles_pos;
}

Bool cBubbleAggregator::hasTimedOrderBubble() const
{
    for (const cShowOrder* bubble : m_order_bubbles)
        if (bubble->isTimerRunning())
            return true;
    return false;
}

void cBubbleAggregator::hideMoodBabble()
{
    if (m_mood_babble)
        m_mood_babble->hide();
}

// Gives up the hold on the refused product together with its match, so that neither outlasts the
// bubble that showed them.
void cBubbleAggregator::releasePartlyAccepted()
{
    m_partly_product.reset();
    m_partly_match = 0.0f;
}

void cBubbleAggregator::showOrder(cCharacterUnitPtr _pers, Bool _think, Int _screen_x,
                                  Bool _say_hello)
{
    GUARD_BEGIN
    if (!_pers)
        return;
    ++m_show_order_count;
    m_think = _think;
    m_screen_x = _screen_x;
    // For a character that is not a client the cast gives null: what was shown is hidden, m_client
    // becomes empty and nothing new appears.
    const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(_pers);
    m_client = client;
    // The forced hide also takes down a locked wrong-order bubble. It resets the display record
    // too, so the kind and the state must be set after it.
    hide(true, false, true);
    // The greeting comes before the order and is marked on the client by sayHello. When its bubble
    // times out, onShowDeferredOrder calls this method again without the greeting.
    if (_say_hello && client && !client->getHelloSaidFlag())
    {
        m_display_kind = cBubble::BT_Hello;
        m_order_shown = false;
        m_display = 1;
        showIcon(client, cBubble::BT_Hello);
        client->sayHello();
        if (cGameSounds* sounds = getGameSounds())
            sounds->playSingle(greetingSound(client->getGender()), 1.5f, 1.0f);
        m_icon_bubble->setOnTimeout(&cBubbleAggregator::onShowDeferredOrder);
        return;
    }
    if (!client)
        return;
    // The icon bubble may still carry the greeting's timeout, which would start the order a second
    // time.
    m_icon_bubble->setOnTimeout(nullptr);
    const cOrderPtr order = client->getOrder();
    if (!order)
        return;
    m_display_kind = cBubble::BT_Order;
    // Completed items are left out, so the bubble's size follows what is still to be served; with
    // nothing open no bubble appears.
    UInt open = 0;
    for (const cOrder::sOrderItem& item : order->getItems())
        if (!item.isCompleted())
            ++open;
    m_order_shown = false;
    if (open == 0)
        return;
    m_order_shown = true;
    // Only three slots exist: more open items show the first three.
    const UInt index = std::min<UInt>(open, 3) - 1;
    // One open item gives index 0, two give 1, and three or more give 2.
    cShowOrder* bubble = chooseOrderBubble(client, index, _think, _screen_x);
    if (!bubble)
        return;
    bubble->enable();
    bubble->showOrder(order);
    bubble->setDeep(client->getDeep() + m_deep_off);
    logShown("order", client, *bubble);
    bubble->setOnTimeout(&cBubbleAggregator::onShowMood);
    m_display = 2;
    GUARD_END("void cBubbleAggregator::showOrder( cOrderPtr order )")
}

// Turns the slot into an index of the vector. With 6 entries in "Bubbles", slot 1 is entry 1
// normally, 4 when left-aligned and 7 when thinking or for staff. Only the first two are moved to
// the client's seat; a thinking bubble is not positioned here.
cShowOrder* cBubbleAggregator::chooseOrderBubble(const cClientUnitPtr& _client, UInt _index,
                                                 Bool _think, Int _screen_x)
{
    UInt entry = 0;
    if (m_staff || _think)
        entry = m_bubbles_count + _index;
    else
    {
        const Bool left = isLeftAligned(_screen_x);
        entry = _index + (left ? m_bubbles_count / 2 : 0);
        if (entry < m_order_bubbles.size())
        {
            cShowOrder* bubble = m_order_bubbles[entry];
            Vector2 offset;
            if (seatOffset(*bubble, *_client, offset))
            {
                Vector2 position = _client->getMapPosition() + offset;
                // The fewer the items, the larger the shift: with a product offset of 45 the step
                // is 40, so one item moves the bubble by 120, two by 80 and three by 40. The slot
                // is at most 2, so the unsigned subtraction cannot wrap.
                position.y += Float(3 - _index) * (bubble->getNextProductOff().y - 5.0f);
                if (left)
                    position = position + m_left_aligned_bubbles_x_off;
                bubble->setPosition(position);
            }
        }
    }
    // Entries from here on are the wrong-order bubbles, which must not receive an ordinary order.
    // The remembered bubble then stays as it was.
    if (entry >= m_wrong_order_index)
        return nullptr;
    // show() uses this index to bring the same bubble back.
    m_current_order_bubble = entry;
    return m_order_bubbles[entry];
}

void cBubbleAggregator::showPartiallyAcceptedOrderItem(cProductUnitPtr _product,
                                                       cClientUnitPtr _client,
                                                       cOrder::sOrderItem& _order_item_client_wanted,
                                                       Float _matching)
{
    GUARD_BEGIN
    m_display = 2;
    // hide() sets m_display to 4, clears the kind and may release the previous product, so the new
    // state and product are stored after it.
    hide(false, false, true);
    m_client = _client;
    m_display_kind = cBubble::BT_Order;
    m_order_shown = true;
    m_icon_bubble->hide();
    hideMoodBabble();
    if (m_state_icon)
        m_state_icon->cView::hide();
    for (cShowOrder* bubble : m_order_bubbles)
        bubble->hide();
    if (!_client)
        return;
    const Float deep = _client->getDeep() + 50.0f;
    const Bool left = isLeftAligned(Int(_client->getMapPosition().x));
    // The second wrong-order bubble is the left-aligned one.
    cShowOrder* bubble = m_order_bubbles[m_wrong_order_index + (left ? 1 : 0)];
    m_display_kind = cBubble::BT_WrongOrder;
    Vector2 offset;
    if (seatOffset(*bubble, *_client, offset))
        bubble->setPosition(_client->getMapPosition() + offset);
    bubble->setDeep(deep);
    // When the refusal has been shown long enough, the client's order comes back.
    bubble->setOnTimeout(&cBubbleAggregator::onShowDeferredOrder);
    bubble->showPartiallyAcceptedOrderItem(_product, _order_item_client_wanted, _matching);
    // The pointer is moved only now, after the bubble has been given the product.
    m_partly_product = std::move(_product);
    m_partly_match = _matching;
    m_display = 2;
    GUARD_END(
        "void cBubbleAggregator::showPartiallyAcceptedOrderItem(cProductUnitPtr product, "
        "cOrder::sOrderItem& orderItemClientWanted, Float matching)")
}

void cBubbleAggregator::onShowDeferredOrder()
{
    GUARD_BEGIN
    releasePartlyAccepted();
    // The client is held weakly, so one that has gone by the time of the timeout simply gets no
    // order bubble.
    const cClientUnitPtr client = m_client.lock();
    if (!client)
        return;
    m_display = 2;
    // The position is read again, as the client may have moved since the first bubble.
    showOrder(client, false, Int(client->getMapPosition().x), false);
    GUARD_END("void cBubbleAggregator::onShowDeferredOrder()")
}

void cBubbleAggregator::onOrderBubbleTimedOut()
{
    // Only the record changes here; the bubble itself is not touched.
    m_order_shown = false;
    m_display = 4;
}

void cBubbleAggregator::hideOrderBubbles()
{
    GUARD_BEGIN
    m_display = 4;
    for (cShowOrder* bubble : m_order_bubbles)
    {
        bubble->deleteIcons();
        bubble->hideWrongOrderBubble();
    }
    // The wrong-order bubbles have just been hidden even if locked, so the product can go without
    // the test that hide() makes.
    releasePartlyAccepted();
    GUARD_END("void cBubbleAggregator::hideOrderBubbles()")
}

void cBubbleAggregator::hideOrderBubble()
{
    GUARD_BEGIN
    hide(false, false, true);
    if (m_mood_babble)
    {
        // The call above has hidden the mood; state 0 marks it as the thing to display, which
        // show() checks as well.
        m_display = 0;
        m_mood_babble->update();
    }
    else
        m_display = 4;
    GUARD_END("void cBubbleAggregator::hideOrderBubble()")
}

// _force also takes down a locked wrong-order bubble, _keep_order_bubbles leaves the order bubbles
// and the refused product alone, and _hide_mood adds the mood indicator. The icon bubble and the
// state icon are hidden in every case.
void cBubbleAggregator::hide(Bool _force, Bool _keep_order_bubbles, Bool _hide_mood)
{
    GUARD_BEGIN
    m_display = 4;
    // Without a living client the mood has nobody to belong to, so it is hidden whatever
    // _hide_mood says.
    if (!m_client.lock())
        hideMoodBabble();
    if (!_keep_order_bubbles)
    {
        for (cShowOrder* bubble : m_order_bubbles)
        {
            bubble->deleteIcons();
            if (_force)
                bubble->hideWrongOrderBubble();
            else
                bubble->hide();
        }
        // The refused product goes with its bubble: only a locked one stays.
        if (!m_order_bubbles[m_wrong_order_index]->isWrongOrderShown() &&
            !m_order_bubbles[m_wrong_order_index + 1]->isWrongOrderShown())
            releasePartlyAccepted();
    }
    m_icon_bubble->hide();
    if (_hide_mood)
        hideMoodBabble();
    if (m_state_icon)
        m_state_icon->cView::hide();
    m_display_kind = cBubble::BT_None;
    m_order_shown = false;
    GUARD_END("void cBubbleAggregator::hide()")
}

// Brings back what the record names, the mood first when m_display is 0. A greeting or question
// returns in the icon bubble and other kinds in the last chosen order bubble, while for a state
// icon neither bubble is touched.
void cBubbleAggregator::show()
{
    GUARD_BEGIN
    if (m_mood_babble && m_display == 0)
    {
        m_mood_babble->update();
        m_icon_bubble->hide();
        for (cShowOrder* bubble : m_order_bubbles)
            bubble->hide();
        return;
    }
    hideMoodBabble();
    if (m_display_kind == cBubble::BT_Hello || m_display_kind == cBubble::BT_Ask)
    {
        for (cShowOrder* bubble : m_order_bubbles)
            bubble->hide();
        m_icon_bubble->cView::show();
        m_icon_bubble->setOnTimeout(&cBubbleAggregator::onShowMood);
    }
    else if (m_display_kind != cBubble::BT_StateIcon)
    {
        m_icon_bubble->hide();
        // The base view's show makes the bubble visible again with the content it has; the order
        // is not laid out anew.
        if (m_current_order_bubble < m_order_bubbles.size())
            m_order_bubbles[m_current_order_bubble]->cView::show();
    }
    m_display = 2;
    GUARD_END("void cBubbleAggregator::show()")
}

Bool cBubbleAggregator::isIconBubbleVisible() const
{
    return m_icon_bubble && m_icon_bubble->isAbsoluteVisible();
}

Bool cBubbleAggregator::isIconVisible() const
{
    return m_icon_bubble && m_icon_bubble->isVisible();
}

const char* cBubbleAggregator::greetingSound(Int _gender)
{
    switch (_gender)
    {
    case 1:
        return "client_say_hello_woman1";
    case 2:
        return "client_say_hello_woman2";
    case 3:
        return "client_say_hello_man1";
    case 4:
        return "client_say_hello_man2";
    // Other values, 0 included, get the third man's voice, so the caller always has a sound name
    // to play.
    default:
        return "client_say_hello_man3";
    }
}
