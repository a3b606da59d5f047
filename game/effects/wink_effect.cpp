/*
 * Pulses a control frame by frame in two ways: one effect fades the control itself or flips a
 * button's picture, the other moves the alpha of a separate overlay along a cosine, with pauses.
 * In both, setParameters stores targets and timing, wink starts the run and processWinksEffect
 * advances it by the frame time. A wink count of 0 marks an idle effect, which processing and
 * resetting leave alone.
 */
#include "effects/wink_effect.h"

#include <cmath>
#include <numbers>

#include "base/error.h"
#include "core/timer.h"
#include "ui/button.h"
#include "ui/control.h"

using namespace Engine;

namespace
{

void showStatePicture(cControl* _control, eButtonState _state)
{
    if (auto* button = dynamic_cast<cButtonPrototype*>(_control))
        button->setStatePicture(_state);
}

}  // namespace

cWinkEffect::~cWinkEffect() noexcept(false)
{
    cWinkEffect::resetWinksEffect();
}

void cWinkEffect::setParameters(cControl* _ctrl, Bool _button_states, Float _one_wink_time,
                                Float _wink_transparent_alpha)
{
    m_control = _ctrl;
    m_button_states = _button_states;
    m_one_wink_time = _one_wink_time;
    m_wink_transparent_alpha = _wink_transparent_alpha;
}

void cWinkEffect::wink(Int _winks, Float _repetition_pause)
{
    GUARD_BEGIN
    // A wink without length would divide by its half: nothing to show.
    if (!m_control || !(m_one_wink_time > 0.0f))
        return;
    m_winks_left = _winks;
    m_winks_total = _winks;
    m_repetition_pause = _repetition_pause;
    m_sleep_left = 0.0f;
    m_rising = false;
    m_half_timer = m_one_wink_time / 2.0f;
    GUARD_END("void cWinkEffect::wink(Int winks, Float repetition_pause)")
}

void cWinkEffect::resetWinksEffect()
{
    GUARD_BEGIN
    if (m_winks_left == 0)
        return;
    m_winks_left = 0;
    m_repetition_pause = 0.0f;
    m_sleep_left = 0.0f;
    m_winks_total = 0;
    if (!m_control)
        return;
    if (m_button_states)
        showStatePicture(m_control, BS_NORMAL);
    else
        cView::setAlphaRecursive(m_control, 1.0f);
    GUARD_END("void cWinkEffect::resetWinksEffect()")
}

void cWinkEffect::processWinksEffect()
{
    GUARD_BEGIN
    if (!m_control || m_winks_left == 0 || !(m_one_wink_time > 0.0f))
        return;
    const Float dt = getFrameDt();
    if (m_sleep_left > 0.0f)
    {
        m_sleep_left -= dt;
        return;
    }
    const Float half = m_one_wink_time / 2.0f;
    Bool switched = false;
    m_half_timer -= dt;
    if (m_half_timer <= 0.0f)
    {
        // One switch a frame; the overshoot is dropped.
        m_rising = !m_rising;
        m_half_timer = half;
        // A wink counts when its rising half ends. One wink of 1 s turns to rising at 0.5 s,
        // uncounted, and back at 1 s, taking the count from 1 to 0. A count of -1 is not lowered,
        // so it runs until reset.
        if (!m_rising && m_winks_left != -1)
            --m_winks_left;
        switched = true;
    }
    const Float low = m_wink_transparent_alpha;
    // With half 0.5 and low 0.2, 0.25 s left gives 0.6 in either direction. A switch refills the
    // timer, so a falling half begins at 1, and the last update of a series leaves the control at
    // full alpha.
    const Float alpha = m_rising ? low + (half - m_half_timer) * (1.0f - low) / half
                                 : low + m_half_timer * (1.0f - low) / half;
    updateAlphaForWinksEffect(alpha, switched, m_winks_left == 0);
    if (m_winks_left == 0 && m_repetition_pause != 0.0f)
    {
        // Refilled before the pause, not after it: a count of 0 would stop the processing that
        // runs the pause down and make resetWinksEffect return early.
        m_winks_left = m_winks_total;
        m_sleep_left = m_repetition_pause;
    }
    GUARD_END("void cWinkEffect::processWinksEffect()")
}

void cWinkEffect::updateAlphaForWinksEffect(Float _alpha, Bool _reverse_appearance_direction,
                                            Bool /*_last_update*/)
{
    GUARD_BEGIN
    if (!m_control)
        return;
    if (!m_button_states)
    {
        cView::setAlphaRecursive(m_control, _alpha);
        return;
    }
    // Only a switch sets a picture: the button keeps its own through the first falling half, shows
    // hover while rising and normal after that.
    if (_reverse_appearance_direction)
        showStatePicture(m_control, m_rising ? BS_HOVER : BS_NORMAL);
    GUARD_END(
        "void cWinkEffect::updateAlphaForWinksEffect(Float alpha, Bool "
        "reverse_appearance_direction, Bool last_update)")
}

cOverlayWinkEffect::~cOverlayWinkEffect() noexcept(false)
{
    cOverlayWinkEffect::resetWinksEffect();
}

void cOverlayWinkEffect::setParameters(cControl* _ctrl, cControl* _overlay, Float _one_wink_time,
                                       Float _wink_transparent_alpha, Float _pause,
                                       UInt _series_length)
{
    m_control = _ctrl;
    m_overlay = _overlay;
    // One cosine cycle takes half the wink time: 1 s gives a period of 0.5 s.
    m_period = _one_wink_time / 2.0f;
    m_floor = _wink_transparent_alpha;
    m_pause = _pause;
    m_pause_left = _pause;
    // The series is counted modulo its length: a length of 0 has no modulo.
    m_series_length = _series_length == 0 ? 1 : _series_length;
    m_countdown = m_series_length;
}

void cOverlayWinkEffect::wink(Int _winks)
{
    GUARD_BEGIN
    // A cycle without length would never let its reduction loop end.
    if (!m_control || !m_overlay || !(m_period > 0.0f))
        return;
    m_winks = _winks;
    m_countdown = m_series_length;
    m_pause_left = m_pause;
    if (_winks == -1)
    {
        m_overlay->show();
        m_control->setRenderType(m_control->getFlags() | kOverlayShownFlag);
    }
    else
    {
        m_overlay->hide();
        m_overlay->setAlpha(0.0f);
        m_control->setRenderType(m_control->getFlags() & ~kOverlayShownFlag);
    }
    GUARD_END("void cOverlayWinkEffect::wink(Int winks)")
}

void cOverlayWinkEffect::resetWinksEffect()
{
    GUARD_BEGIN
    if (!m_control || !m_overlay || m_winks == 0)
        return;
    m_winks = 0;
    m_overlay->hide();
    m_overlay->setAlpha(0.0f);
    m_control->setRenderType(m_control->getFlags() & ~kOverlayShownFlag);
    m_elapsed = 0.0f;
    m_countdown = m_series_length;
    m_pause_left = m_pause;
    GUARD_END("void cOverlayWinkEffect::resetWinksEffect()")
}

void cOverlayWinkEffect::processWinksEffect()
{
    GUARD_BEGIN
    if (!m_overlay || m_winks == 0 || !(m_period > 0.0f))
        return;
    const Float dt = getFrameDt();
    // True once the countdown has dropped to 1, so a length of 3 goes 3, 2, 1 and then pauses.
    // Meanwhile m_elapsed stands still, and the cosine goes on from the same point.
    if ((m_countdown - 1u) % m_series_length == 0)
    {
        m_pause_left -= dt;
        if (m_pause_left > 0.0f)
            return;
        m_countdown = m_series_length;
        m_pause_left = m_pause;
    }
    // Kept within one cycle, so a long pulse neither loses precision nor
    // takes longer to reduce.
    m_elapsed += dt;
    while (m_elapsed > m_period)
        m_elapsed -= m_period;
    Float alpha = std::cos(2.0f * std::numbers::pi_v<Float> * m_elapsed / m_period);
    // Cuts off the lower part of the cosine, which reaches -1. With period 0.5 and floor 0.2,
    // 0.0625 s gives 0.71, while 0.125 s gives 0 and is raised to 0.2.
    if (!(alpha > m_floor))
        alpha = m_floor;
    m_overlay->setAlpha(alpha);
    // The exact comparison relies on getAlpha answering the value just set, since a cut-off alpha
    // is m_floor itself.
    if (m_overlay->getAlpha() == m_floor)
        --m_countdown;
    GUARD_END("void cOverlayWinkEffect::processWinksEffect()")
}
