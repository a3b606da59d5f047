#pragma once
// What a walking character's bubbles do for the unit base: the few icons
// every character shows, showing and hiding them all, and the state icon of
// its work. The bubbles' own class, with the orders and the mood, belongs
// to the clients' folder, which makes them (units/kind_hooks.h).

#include "base/engine_string.h"
#include "base/math_types.h"
#include "units/unit_ptrs.h"

class iCharacterBubbles
{
public:
    enum eCharacterIcon : Engine::Int
    {
        CI_HELLO,
        CI_BABBLE,
        CI_WTF,
        CI_WTF2,
    };

    // A bubble's views may report a failure while they go.
    virtual ~iCharacterBubbles() noexcept(false) = default;

    virtual void showCharacterIcon(cCharacterUnitPtr _pers, eCharacterIcon _icon) = 0;
    virtual void show() = 0;
    virtual void hide(Engine::Bool _force, Engine::Bool _keep_order_bubbles,
                      Engine::Bool _hide_mood) = 0;
    virtual Engine::Bool isIconShown() const = 0;
    virtual void updateStateIcon(const Engine::String& _icon_id, const Engine::WString& _tip,
                                 Engine::Vector2 _position) = 0;
    virtual void hideStateIcon() = 0;
};
