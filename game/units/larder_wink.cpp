// The larder's second wink: instead of fading its sprites it lights its
// selection outline for one half period and darkens it for the next, at the
// alternative period, and ends dark and back in the normal mode.

#include "base/error.h"
#include "units/larder_unit.h"
#include "units/unit_settings.h"
#include "units/view_state.h"

using namespace Engine;

Float cLarderUnit::getWinksPeriod()
{
    if (m_alternative_winks)
        return unitSettings().alternative_effect_wink_time;
    return cStaticUnit::getWinksPeriod();
}

void cLarderUnit::updateAlphaForWinksEffect(Float _alpha, Bool _reverse_appearance_direction,
                                            Bool _last_update)
{
    GUARD_BEGIN
    if (!m_alternative_winks)
    {
        cStaticUnit::updateAlphaForWinksEffect(_alpha, _reverse_appearance_direction, _last_update);
        return;
    }
    if (_last_update)
        m_alternative_winks = false;
    // The outline follows the wink's phase, flipped at each half period; the
    // alpha is not used.
    if (cViewState* state = getCurrentViewState())
        if (_reverse_appearance_direction)
            state->setGlow(state->getSelectionButton(), m_wink_second_half);
    GUARD_END(
        "\"void cLarderUnit::updateAlphaForWinksEffect(Float alpha, Bool "
        "reverse_appearance_direction, Bool last_update)\"")
}

void cLarderUnit::resetWinksEffect()
{
    GUARD_BEGIN
    cStaticUnit::resetWinksEffect();
    if (!m_alternative_winks)
        return;
    if (cViewState* state = getCurrentViewState())
        state->setGlow(state->getSelectionButton(), m_wink_second_half);
    m_alternative_winks = false;
    GUARD_END("\"void cLarderUnit::resetWinksEffect()\"")
}
