#pragma once
// One step of an interface animation: a group of tween parameters that the
// action owns and runs on a tweener (which it does not own), and that it can
// re-arm to play the same motion backwards. The actions controller
// (actions_controller.h) runs a queue of actions through the protocol below;
// an action for which needsStart, isBusy and isUpdating all answer false is
// complete.
//
// The base action attaches its parameters when started and is busy while any
// of them is still in the tweener. Derived actions may answer otherwise.
// An action's parameters live until destroy; they must not delete themselves
// (auto-delete), which would leave the action a dangling pointer, and they
// must have left the tweener, or the tweener must be stepped no more, when
// the action destroys them.

#include <list>

#include "base/types.h"

namespace Engine
{

namespace tween
{
class Tweener;
}
class cTweenParam;

class cAction
{
public:
    explicit cAction(tween::Tweener* _tweener);
    // Destroys the parameters.
    virtual ~cAction();
    cAction(const cAction&) = delete;
    cAction& operator=(const cAction&) = delete;

    // Attaches every parameter to the tweener.
    virtual void start();
    // Re-arms every parameter to run back to its start from where it stands:
    // new reversed values, in the tweener once as a tween and a listener, and
    // rewound (delay restored, not started). The motions play from the
    // tweener's next step; the action counts as started.
    virtual void reverse();
    // Deletes every parameter in order and empties the list.
    virtual void destroy();
    virtual void update(Float _dt);
    virtual Bool needsStart();
    virtual Bool isBusy();
    virtual Bool isUpdating();
    virtual Bool isExpired();
    virtual void finish();

    // Takes the parameter. One with auto-delete is refused with an error and
    // stays its caller's.
    void addParam(cTweenParam* _param);
    const std::list<cTweenParam*>& getParams() const { return m_params; }
    tween::Tweener* getTweener() const { return m_tweener; }

private:
    std::list<cTweenParam*> m_params;
    tween::Tweener* m_tweener;
    Bool m_started = false;
};

}  // namespace Engine
