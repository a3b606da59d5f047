/*
 * Puts a group of owned tween parameters on a tweener and judges by the tweener whether they still
 * move. The action keeps no progress of its own beyond the started flag; isBusy asks the tweener
 * about each parameter. Parameters have to be added before start or reverse, which handle only
 * those in the list at that moment.
 */
#include "tween/action.h"

#include <algorithm>

#include "base/engine_string.h"
#include "tween/tween_param.h"
#include "tween/tweener.h"

namespace Engine
{

cAction::cAction(tween::Tweener* _tweener) : m_tweener(_tweener) {}

cAction::~cAction()
{
    destroy();
}

void cAction::start()
{
    // Set before the tweener is checked, so an action without one counts as started, is never busy
    // and does not hold up a queue.
    m_started = true;
    if (!m_tweener)
        return;
    for (cTweenParam* param : m_params)
        param->attach(m_tweener);
}

void cAction::reverse()
{
    m_started = true;
    for (cTweenParam* param : m_params)
    {
        // The old values go first, so that only the reversed ones remain to be played.
        param->clearValues();
        param->setupReverseValues();
        if (m_tweener)
        {
            // A motion reversed before it completed is still in the tweener:
            // it must not be stepped, nor told, twice.
            m_tweener->removeListener(param);
            m_tweener->removeTween(param);
            param->setTweener(m_tweener);
            m_tweener->addListener(param);
            m_tweener->addTween(param);
        }
        param->rewind();
    }
}

void cAction::destroy()
{
    for (cTweenParam* param : m_params)
        delete param;
    m_params.clear();
}

void cAction::update(Float) {}

Bool cAction::needsStart()
{
    return !m_started;
}

Bool cAction::isBusy()
{
    return m_tweener &&
           std::any_of(m_params.begin(), m_params.end(),
                       [&](const cTweenParam* _param) { return m_tweener->hasTween(_param); });
}

Bool cAction::isUpdating()
{
    return false;
}

Bool cAction::isExpired()
{
    return false;
}

void cAction::finish() {}

void cAction::addParam(cTweenParam* _param)
{
    if (!_param)
        throw String("An action was given no tween parameter");
    // Both checks come before the list is touched, so a refused parameter is never deleted by
    // destroy.
    if (_param->isAutoDelete())
        throw String("An action's tween parameter may not delete itself: the action owns it");
    m_params.push_back(_param);
}

}  // namespace Engine
