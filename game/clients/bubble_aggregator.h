#pragma once
// The speech bubbles of one walking character: its order bubbles, the icon
// bubble (a greeting, a babble, a surprise), its state icon with a tip and,
// for clients, the mood indicator. The character makes it at construction
// and keeps it for its whole life.
//
// So far the set keeps what it shows and nothing is drawn: the bubbles'
// views come with the bubbles' own layouts. What a caller may rely on is the
// state below: which bubbles show, the icon's type, the state icon's picture,
// tip and place.

#include "base/engine_string.h"
#include "base/math_types.h"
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
};
