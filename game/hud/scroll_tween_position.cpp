/*
 * Each step sets the card's position through the base tween and then has the card place its
 * tooltip again.
 */
#include "hud/scroll_tween_position.h"

#include "hud/upgrade_button_view.h"
#include "hud/upgrade_buttons_panel.h"

using namespace Engine;

namespace
{
// The tween equations' numbers: linear, eased in and out.
constexpr Int kLinear = 0;
constexpr Int kEaseInOut = 2;
}  // namespace

// The lambda keeps the raw ribbon pointer and m_button is raw too, so both views must outlive the
// tween.
cScrollTweenPosition::cScrollTweenPosition(cUpgradeButtonsPanel* _ribbon,
                                           cUpgradeButtonView* _button, const Vector2& _start,
                                           const Vector2& _end, Float _duration)
    : cTweenPositionsParam(_button, _start, _end, _duration, kLinear, kEaseInOut, 0.0f, true,
                           [_ribbon]() { _ribbon->stopScrollEffect(); }),
      m_button(_button)
{
}

void cScrollTweenPosition::apply()
{
    cTweenPositionsParam::apply();
    m_button->updateTipPos();
}
