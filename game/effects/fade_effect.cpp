/*
 * Moves a picture's alpha to a target at a steady rate and reports the arrival. start fixes the
 * signed speed and the target, process advances m_alpha each frame, and a speed of 0 means that
 * only the completion is left to do.
 */
#include "effects/fade_effect.h"

#include "base/error.h"
#include "core/timer.h"

using namespace Engine;

cFadeEffect::cFadeEffect(Float _alpha) : cPicture(nullptr), m_alpha(_alpha)
{
    GUARD_BEGIN
    if (m_alpha <= 0.0f)
    {
        m_alpha = 0.0f;
        hide();
        disable();
    }
    else
    {
        show();
        enable();
        if (m_alpha > 1.0f)
            m_alpha = 1.0f;
    }
    setAlpha(m_alpha);
    GUARD_END("cFadeEffect::cFadeEffect(Float alpha)")
}

cFadeEffect::~cFadeEffect() noexcept(false) = default;

void cFadeEffect::start(const sFadeParams& _params)
{
    GUARD_BEGIN
    m_finished = false;
    // The rate is for a full swing: a time of 2 gives 0.5 a second, so going from 1 to 0.25 takes
    // 1.5 s.
    m_speed = _params.time > 0.0f ? 1.0f / _params.time : 0.0f;
    m_target = _params.target_alpha;
    m_callback = _params.callback;
    if (m_target < 0.0f)
        m_target = 0.0f;
    if (m_target > 1.0f)
        m_target = 1.0f;
    if (m_target < m_alpha)
        m_speed = -m_speed;
    else if (m_target == m_alpha)
        m_speed = 0.0f;
    show();
    enable();
    GUARD_END("void cFadeEffect::start(const sFadeParams &params)")
}

void cFadeEffect::process()
{
    GUARD_BEGIN
    cPicture::process();
    if (m_finished)
        return;
    if (m_speed != 0.0f)
    {
        m_alpha += getFrameDt() * m_speed;
        // The sign of the speed tells which side counts as past the target; an overshoot is pulled
        // back onto it.
        if ((m_speed < 0.0f && m_alpha <= m_target) || (m_speed > 0.0f && m_alpha >= m_target))
        {
            m_speed = 0.0f;
            m_alpha = m_target;
        }
        setAlpha(m_alpha);
        return;
    }
    m_alpha = m_target;
    m_finished = true;
    // Taken out before the call: the callback may start the next fade with a
    // callback of its own, which must stay stored.
    std::function<void()> callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback)
        callback();
    // Unless the callback began a new fade, which stays shown and running.
    if (m_finished && m_alpha <= 0.0f)
    {
        hide();
        disable();
    }
    // Members are used after the callback, so it must not destroy this object.
    setAlpha(m_alpha);
    GUARD_END("void cFadeEffect::process()")
}
