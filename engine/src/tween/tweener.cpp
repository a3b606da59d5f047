/*
 * Walks the tweens and, for each event, the listeners, while handlers may change either list.
 * process passes the frame time to step, step hands each parameter to advance, and advance takes
 * it through start, delay and motion, calling send for the events. The add and remove methods
 * share the next-entry iterators with the walks and repair them. A removal of the current
 * parameter is noted in m_current_left, which send reports so that advance stops using it.
 */
#include "tween/tweener.h"

#include <algorithm>

#include "core/timer.h"

namespace Engine::tween
{

namespace
{
// Clears a walk's flag however the walk ends, a listener's throw included.
class cWalkFlag
{
public:
    explicit cWalkFlag(Bool& _flag) : m_flag(_flag), m_before(_flag) { m_flag = true; }
    ~cWalkFlag() { m_flag = m_before; }
    cWalkFlag(const cWalkFlag&) = delete;
    cWalkFlag& operator=(const cWalkFlag&) = delete;

private:
    Bool& m_flag;
    Bool m_before;
};
}  // namespace

Tweener::Tweener(cView* _parent) : cControl(_parent) {}

Tweener::~Tweener() noexcept(false) = default;

void Tweener::process()
{
    step(getFrameDt());
}

void Tweener::addTween(TweenerParam* _param)
{
    m_tweens.push_back(_param);
    // While the last tween is handled the next entry is end(), which would finish the walk before
    // the new one; stepping back onto the new entry lets it be met in this walk.
    if (m_walking_tweens && m_next_tween == m_tweens.end())
        m_next_tween = std::prev(m_tweens.end());
}

void Tweener::addListener(TweenerListener* _listener)
{
    m_listeners.push_back(_listener);
    if (m_sending && m_next_listener == m_listeners.end())
        m_next_listener = std::prev(m_listeners.end());
}

void Tweener::removeTween(TweenerParam* _param)
{
    for (auto it = m_tweens.begin(); it != m_tweens.end();)
    {
        if (*it != _param)
        {
            ++it;
            continue;
        }
        if (m_walking_tweens)
        {
            // Erasing a list node invalidates iterators to that node only, so the walk has to move
            // off it first.
            if (it == m_next_tween)
                ++m_next_tween;
            if (_param == m_current_tween)
                m_current_left = true;
        }
        it = m_tweens.erase(it);
    }
}

void Tweener::removeListener(TweenerListener* _listener)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end();)
    {
        if (*it != _listener)
        {
            ++it;
            continue;
        }
        if (m_sending && it == m_next_listener)
            ++m_next_listener;
        it = m_listeners.erase(it);
    }
}

Bool Tweener::hasTween(const TweenerParam* _param) const
{
    return std::find(m_tweens.begin(), m_tweens.end(), _param) != m_tweens.end();
}

void Tweener::step(Float _dt)
{
    const cWalkFlag walking(m_walking_tweens);
    for (auto it = m_tweens.begin(); it != m_tweens.end(); it = m_next_tween)
    {
        m_next_tween = std::next(it);
        m_current_tween = *it;
        m_current_left = false;
        advance(**it, _dt);
    }
    m_current_tween = nullptr;
}

void Tweener::advance(TweenerParam& _param, Float _dt)
{
    if (!_param.m_started)
    {
        // A listener may have removed the parameter, and deleted it, during its start, so nothing
        // in it is touched after a false answer.
        if (!send([](TweenerListener& _l, TweenerParam& _p) { _l.onStart(_p); }, _param))
            return;
        _param.m_started = true;
    }
    _param.m_elapsed += _dt;
    if (!_param.m_running)
    {
        // The comparison is strict: with a delay of 0.5 and steps of 0.25 the third step ends the
        // delay, and the fourth is the first to move the values, at 0.25.
        if (_param.m_elapsed > _param.m_delay)
        {
            _param.m_running = true;
            _param.m_elapsed = 0.0f;
        }
        return;
    }
    // The clamp also makes the equality test for completion below exact: with a duration of 1 and
    // steps of 0.4 the third step reaches 1.2 and is set to 1.
    if (_param.m_elapsed > _param.m_duration)
        _param.m_elapsed = _param.m_duration;
    _param.applyEasing();
    if (!send([](TweenerListener& _l, TweenerParam& _p) { _l.onStep(_p); }, _param))
        return;
    if (_param.m_elapsed != _param.m_duration)
        return;
    // The parameter may be deleted by its completion: only its address is
    // used after it.
    TweenerParam* const completed = &_param;
    send([](TweenerListener& _l, TweenerParam& _p) { _l.onComplete(_p); }, _param);
    removeTween(completed);
}

Bool Tweener::send(fEvent _event, TweenerParam& _param)
{
    const cWalkFlag sending(m_sending);
    for (auto it = m_listeners.begin(); it != m_listeners.end(); it = m_next_listener)
    {
        m_next_listener = std::next(it);
        // During a completion an earlier listener may already have deleted the parameter, so a
        // later one may only compare its address, as cTweenParam::isOwn does.
        _event(**it, _param);
    }
    return !m_current_left;
}

}  // namespace Engine::tween
