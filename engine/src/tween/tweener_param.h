#pragma once
// One motion of the tween engine: a set of Float values, named by address,
// each moved from the value it had when it was added to an end value, over a
// duration after an optional delay, along an easing equation (easing.h). The
// tweener (tweener.h) advances the parameter; the parameter only holds the
// motion and writes its values. A listener is told of a parameter's start,
// steps and completion.
//
// The targets must stay valid while the parameter is in a tweener. A duration
// of 0 or less writes the end values at the first running step, which then
// completes: no equation ever divides by it.

#include <vector>

#include "base/types.h"

namespace Engine::tween
{

struct TweenedValue
{
    Float* target = nullptr;
    Float end = 0.0f;
    // Read from the target when the value is added and when the parameter is
    // rewound, never at the first step.
    Float begin = 0.0f;
};

class Tweener;

class TweenerParam
{
public:
    // Running at once when the delay is not above 0.
    TweenerParam(Float _duration, Int _transition, Int _ease, Float _delay);
    virtual ~TweenerParam();

    // Appends a value that begins at the target's current value.
    void addValue(Float* _target, Float _end);
    void clearValues();
    // Writes every value at the elapsed time (the end values for a duration
    // of 0 or less); a null target is passed over.
    void applyEasing();
    // Back to the start: elapsed 0, waiting again when there is a delay, not
    // started, and every begin read again from its target, so the whole
    // motion runs again from where the targets stand now.
    void rewind();

    const std::vector<TweenedValue>& getValues() const { return m_values; }
    Float getDuration() const { return m_duration; }
    Int getTransition() const { return m_transition; }
    Int getEase() const { return m_ease; }
    Float getDelay() const { return m_delay; }
    Bool isStarted() const { return m_started; }
    Bool isRunning() const { return m_running; }
    // The time of the delay while waiting, of the motion while running.
    Float getElapsed() const { return m_elapsed; }

private:
    friend class Tweener;

    std::vector<TweenedValue> m_values;
    Float m_duration;
    Int m_transition;
    Int m_ease;
    Float m_delay;
    Bool m_started = false;
    Float m_elapsed = 0.0f;
    Bool m_running;
};

// Told of every parameter of a tweener; telling its own from the others' is
// the listener's business. The answer of onComplete (true for the listener's
// own parameter) is ignored by the tweener. During an event a listener may
// remove itself from the tweener's listeners and, in onComplete, remove or
// delete the parameter being completed.
class TweenerListener
{
public:
    virtual ~TweenerListener() = default;
    virtual void onStart(TweenerParam& _param) = 0;
    virtual void onStep(TweenerParam& _param) = 0;
    virtual Bool onComplete(TweenerParam& _param) = 0;
};

}  // namespace Engine::tween
