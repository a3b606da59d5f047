/*
 * Feeds the two coordinates of a position to the tweener as separate values and passes the eased
 * result to a control.
 */
#include "tween/tween_positions_param.h"

#include <utility>

#include "ui/control.h"

namespace Engine
{

cTweenPositionsParam::cTweenPositionsParam(cControl* _target, const Vector2& _start,
                                           const Vector2& _end, Float _duration, Int _transition,
                                           Int _ease, Float _delay, Bool _auto_delete,
                                           fOwner _owner)
    : cTweenParam(_duration, _transition, _ease, _delay, _auto_delete),
      m_current(_start),
      m_start(_start),
      m_end(_end),
      m_target(_target),
      m_owner(std::move(_owner))
{
}

void cTweenPositionsParam::setupValues()
{
    addValue(&m_current.x, m_end.x);
    addValue(&m_current.y, m_end.y);
}

void cTweenPositionsParam::setupReverseValues()
{
    // addValue reads the begin from m_current now: stopped at x = 30 on the way from 0 to 100, the
    // motion runs from 30 back to 0.
    m_end = m_start;
    setupValues();
}

void cTweenPositionsParam::apply()
{
    if (m_target)
        m_target->setPosition(m_current);
}

Bool cTweenPositionsParam::onComplete(tween::TweenerParam& _param)
{
    // The base class checks this too, but only after the owner would have been told of another
    // parameter's completion.
    if (!isOwn(_param))
        return false;
    if (m_owner)
        m_owner();
    return cTweenParam::onComplete(_param);
}

}  // namespace Engine
