/*
 * Stores the values of one motion and writes them for the current elapsed time, while Tweener, as
 * a friend, moves the clock and the started and running flags itself.
 */
#include "tween/tweener_param.h"

#include "tween/easing.h"

namespace Engine::tween
{

TweenerParam::TweenerParam(Float _duration, Int _transition, Int _ease, Float _delay)
    : m_duration(_duration),
      m_transition(_transition),
      m_ease(_ease),
      m_delay(_delay),
      m_running(!(_delay > 0.0f))
{
}

TweenerParam::~TweenerParam() = default;

void TweenerParam::addValue(Float* _target, Float _end)
{
    // An entry with a null target is still stored, with a begin of 0, and is skipped when values
    // are written or rewound.
    m_values.push_back({_target, _end, _target ? *_target : 0.0f});
}

void TweenerParam::clearValues()
{
    m_values.clear();
}

void TweenerParam::applyEasing()
{
    for (const TweenedValue& value : m_values)
    {
        if (!value.target)
            continue;
        // Every equation divides by the duration; a motion without one is
        // at its end as soon as it runs.
        if (!(m_duration > 0.0f))
            *value.target = value.end;
        else
            *value.target = evaluateEasing(m_transition, m_ease, m_elapsed, value.begin,
                                           value.end - value.begin, m_duration);
    }
}

void TweenerParam::rewind()
{
    m_elapsed = 0.0f;
    // Without a delay the flag has been true since construction, so it needs no change.
    if (m_delay > 0.0f)
        m_running = false;
    for (TweenedValue& value : m_values)
    {
        // A value that has reached its end of 10 now begins at 10 and stays there, unless its
        // target is moved before the rewind.
        if (value.target)
            value.begin = *value.target;
    }
    m_started = false;
}

}  // namespace Engine::tween
