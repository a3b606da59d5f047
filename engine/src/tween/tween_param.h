#pragma once
// A tween parameter that is its own listener: it reacts only to the events of
// its own parameter, pushing the tweened values out (apply) when it starts
// and at each step, and leaving the tweener's listeners when it completes.
// With auto-delete it ends its own life at completion; the tweener then only
// removes its address from the tweens. Without it, whoever made it deletes
// it once it has completed or has been removed from its tweener.
//
// The concrete tweens derive from it and say which values move (setupValues),
// how the motion runs back to its start (setupReverseValues) and where the
// values go (apply).

#include "base/types.h"
#include "tween/tweener.h"
#include "tween/tweener_param.h"

namespace Engine
{

class cTweenParam : public tween::TweenerListener, public tween::TweenerParam
{
public:
    cTweenParam(Float _duration, Int _transition, Int _ease, Float _delay, Bool _auto_delete);

    // Sets up the values, then joins the tweener as a tween and a listener.
    void attach(tween::Tweener* _tweener);

    void onStart(tween::TweenerParam& _param) override;
    void onStep(tween::TweenerParam& _param) override;
    // For its own parameter: leaves the listeners, deletes itself with
    // auto-delete, answers true. Any other parameter: false, nothing done.
    Bool onComplete(tween::TweenerParam& _param) override;
    virtual void setupValues() = 0;
    virtual void setupReverseValues() = 0;
    virtual void apply() = 0;

    tween::Tweener* getTweener() const { return m_tweener; }
    // The tweener it leaves at completion, for a parameter added to one
    // without attach (an action's reversed motion).
    void setTweener(tween::Tweener* _tweener) { m_tweener = _tweener; }
    Bool isAutoDelete() const { return m_auto_delete; }

protected:
    Bool isOwn(const tween::TweenerParam& _param) const
    {
        return &_param == static_cast<const tween::TweenerParam*>(this);
    }

private:
    tween::Tweener* m_tweener = nullptr;
    Bool m_auto_delete;
};

}  // namespace Engine
