#pragma once
// What the tween suites share: a listener that writes down every event with
// the value a watched target held at that moment, and a tween parameter that
// moves one value of its own into an output, counting its applies and
// telling when it is destroyed.

#include <functional>
#include <string>
#include <vector>

#include "tween/easing.h"
#include "tween/tween_param.h"
#include "tween/tweener.h"
#include "tween/tweener_param.h"

namespace tween_test
{

using namespace Engine;

// Never reads the parameter of an event: it may have deleted itself.
class cRecorder : public tween::TweenerListener
{
public:
    struct sEvent
    {
        std::string kind;
        const tween::TweenerParam* param;
        Float value;
    };

    explicit cRecorder(const Float* _watched = nullptr) : m_watched(_watched) {}

    void onStart(tween::TweenerParam& _param) override { record("start", _param); }
    void onStep(tween::TweenerParam& _param) override { record("step", _param); }
    Bool onComplete(tween::TweenerParam& _param) override
    {
        record("complete", _param);
        return false;
    }

    // The kinds since the last call, joined by spaces.
    std::string takeKinds()
    {
        std::string out;
        for (const sEvent& e : m_events)
            out += (out.empty() ? "" : " ") + e.kind;
        m_events.clear();
        return out;
    }

    std::vector<sEvent> m_events;
    // Runs after an event is written down.
    std::function<void(const std::string& _kind, tween::TweenerParam& _param)> m_on_event;

private:
    void record(const std::string& _kind, tween::TweenerParam& _param)
    {
        m_events.push_back({_kind, &_param, m_watched ? *m_watched : 0.0f});
        if (m_on_event)
            m_on_event(_kind, _param);
    }

    const Float* m_watched;
};

// Moves its value from 0 to an end and copies it to the output on apply.
class cValueTween : public cTweenParam
{
public:
    cValueTween(Float _end, Float _duration, Float _delay, Bool _auto_delete, Float* _output,
                Bool* _destroyed = nullptr)
        : cTweenParam(_duration, tween::LINEAR, tween::EaseIn, _delay, _auto_delete),
          m_end(_end),
          m_output(_output),
          m_destroyed(_destroyed)
    {
    }
    ~cValueTween() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

    void setupValues() override { addValue(&m_value, m_end); }
    void setupReverseValues() override { addValue(&m_value, 0.0f); }
    void apply() override
    {
        ++m_applies;
        *m_output = m_value;
    }

    Float m_value = 0.0f;
    Int m_applies = 0;

private:
    Float m_end;
    Float* m_output;
    Bool* m_destroyed;
};

}  // namespace tween_test
