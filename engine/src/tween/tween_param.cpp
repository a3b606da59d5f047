/*
 * Joins a parameter to a tweener in both of its lists, and turns the events that concern it into
 * calls of the derived tween's apply.
 */
#include "tween/tween_param.h"

namespace Engine
{

cTweenParam::cTweenParam(Float _duration, Int _transition, Int _ease, Float _delay,
                         Bool _auto_delete)
    : tween::TweenerParam(_duration, _transition, _ease, _delay), m_auto_delete(_auto_delete)
{
}

void cTweenParam::attach(tween::Tweener* _tweener)
{
    setupValues();
    m_tweener = _tweener;
    _tweener->addTween(this);
    _tweener->addListener(this);
}

void cTweenParam::onStart(tween::TweenerParam& _param)
{
    if (isOwn(_param))
        apply();
}

void cTweenParam::onStep(tween::TweenerParam& _param)
{
    if (isOwn(_param))
        apply();
}

Bool cTweenParam::onComplete(tween::TweenerParam& _param)
{
    if (!isOwn(_param))
        return false;
    if (m_tweener)
        m_tweener->removeListener(this);
    // Comes after the listener entry is gone, so the tweener's list keeps no pointer to a deleted
    // object; no member is read afterwards.
    if (m_auto_delete)
        delete this;
    return true;
}

}  // namespace Engine
