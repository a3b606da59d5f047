#pragma once
// The speech bubbles of one walking character: its order bubbles, the icon
// bubble (a greeting, a babble, a surprise), its state icon with a tip and,
// for clients, the mood indicator. The character makes it at construction
// and keeps it for its whole life.
//
// So far the set keeps what it shows and nothing is drawn: the bubbles'
// views come with the bubbles' own layouts. What a caller may rely on is the
// state below: which bubbles show, the icon's type, the state icon's picture,
// tip and place, the mood indicator and its speaker, the order bubbles'
// arrangement, the waiting icon's time and the last partly accepted product.

#include <boost/weak_ptr.hpp>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "orders/order.h"
#include "units/unit_ptrs.h"

class cBubbleAggregator
{
public:
    // The icon bubble types the characters show.
    static constexpr Engine::Int kIconHello = 0;
    static constexpr Engine::Int kIconBabble = 2;
    static constexpr Engine::Int kIconWTF2 = 4;
    static constexpr Engine::Int kIconWTF = 5;

    // A staff set answers orders; a client set thinks of them and has a mood
    // indicator.
    cBubbleAggregator(cCharacterUnit* _owner, Engine::Bool _staff);

    // Hides the order bubbles when the first flag is clear, the icon bubble
    // when the second is clear, and with the third set also the state icon
    // and the mood indicator. The characters pass false, false, true: all.
    void hide(Engine::Bool _keep_orders, Engine::Bool _keep_icon, Engine::Bool _with_state);
    // Shows the order bubbles and the mood indicator again after a hide.
    void show();
    void hideStateIcon();
    // The icon bubble shows and so does its character with every view above.
    Engine::Bool isIconShown() const;
    void showIcon(cCharacterUnitPtr _pers, Engine::Int _type);
    // Shows or updates the state icon and its tip there; nothing when both
    // texts are empty.
    void updateStateIcon(const Engine::String& _icon_id, const Engine::WString& _tip,
                         Engine::Vector2 _position);

    // ---- the mood indicator of a client ----
    // Makes the mood indicator over the client (again, when one exists).
    void createMood(cClientUnitPtr _client);
    Engine::Bool hasMood() const { return m_has_mood; }
    // Deletes the mood indicator; nothing without one.
    void releaseMood();
    // The client whose mood the indicator shows; the set does not keep it
    // alive.
    void setSpeaker(cClientUnitPtr _client) { m_speaker = _client; }
    cClientUnitPtr getSpeaker() const { return m_speaker.lock(); }
    // Refreshes the indicator from the speaker's mood; a dead client's
    // indicator is released.
    void updateMood(Engine::Bool _is_dead);
    Engine::Int getMoodUpdates() const { return m_mood_updates; }

    // ---- the order bubbles ----
    // Shows the order bubbles of the character's current order: the
    // alternative arrangement, or by the screen x (close to the right edge
    // the arrangement shifts). With greet, a client that has not greeted yet
    // says hello first. Nothing for an empty character.
    void showOrder(cCharacterUnitPtr _pers, Engine::Bool _alternative, Engine::Int _screen_x,
                   Engine::Bool _greet);
    // All bubbles of the character go, then the mood indicator is refreshed.
    void hideOrderBubble();
    // The order bubbles alone go.
    void hideOrderBubbles();
    Engine::Int getShowOrderCount() const { return m_show_order_count; }
    Engine::Bool isOrderArrangementAlternative() const { return m_alternative; }
    // The screen x the arrangement was chosen by (when not alternative).
    Engine::Int getOrderScreenX() const { return m_screen_x; }
    // The bubble that a product offered is not, or only partly, what was
    // ordered, with the match value.
    void showPartiallyAcceptedOrderItem(cProductUnitPtr _product, cClientUnitPtr _client,
                                        cOrder::sOrderItem& _item, Engine::Float _match);
    const cProductUnitPtr& getPartlyAcceptedProduct() const { return m_partly_product; }
    Engine::Float getPartlyAcceptedMatch() const { return m_partly_match; }

    // ---- the waiting icon ----
    // Shows the waiting icon over the character with a countdown of that
    // length; nothing for an empty character.
    void showWaitOrderIcon(cCharacterUnitPtr _pers, Engine::Float _wait_order_timer);
    // Moves the waiting icon with the character and shows the time left.
    void updateWaitOrderIcon(cCharacterUnitPtr _pers, Engine::Float _wait_order_timer);
    Engine::Bool isWaitOrderIconShown() const { return m_wait_icon_shown; }
    Engine::Float getWaitOrderTime() const { return m_wait_order_time; }

    Engine::Bool isStaff() const { return m_staff; }
    Engine::Bool hasMoodIndicator() const { return !m_staff; }
    Engine::Bool isMoodShown() const { return m_mood_shown; }
    Engine::Bool areOrdersShown() const { return m_orders_shown; }
    Engine::Bool isIconVisible() const { return m_icon_shown; }
    Engine::Int getIconType() const { return m_icon_type; }
    Engine::Bool isStateIconShown() const { return m_state_icon_shown; }
    const Engine::String& getStateIcon() const { return m_state_icon; }
    const Engine::WString& getStateTip() const { return m_state_tip; }
    const Engine::Vector2& getStateIconPosition() const { return m_state_position; }

private:
    cCharacterUnit* m_owner = nullptr;
    Engine::Bool m_staff = false;
    Engine::Bool m_orders_shown = true;
    Engine::Bool m_mood_shown = true;
    Engine::Bool m_icon_shown = false;
    Engine::Int m_icon_type = -1;
    Engine::Bool m_state_icon_shown = false;
    Engine::String m_state_icon;
    Engine::WString m_state_tip;
    Engine::Vector2 m_state_position;
    Engine::Bool m_has_mood = false;
    boost::weak_ptr<cClientUnit> m_speaker;
    Engine::Int m_mood_updates = 0;
    Engine::Int m_show_order_count = 0;
    Engine::Bool m_alternative = false;
    Engine::Int m_screen_x = 0;
    cProductUnitPtr m_partly_product;
    Engine::Float m_partly_match = 0.0f;
    Engine::Bool m_wait_icon_shown = false;
    Engine::Float m_wait_order_time = 0.0f;
};
