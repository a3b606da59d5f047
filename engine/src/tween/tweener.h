#pragma once
// The tween engine's driver: the parameters being run (tweener_param.h) and
// the listeners told of them. One step with a time step dt advances every
// parameter by dt, writes its eased values and tells every listener, in the
// order added, when a parameter starts, has been stepped and has completed;
// a completed parameter then leaves the tweens. The tweener owns neither its
// parameters nor its listeners.
//
// It is a control so that it can sit in the view tree under the panel that
// owns it: while enabled there, it steps itself by the frame timer's dt once
// a frame; its owner may instead leave it disabled and call step itself.
//
// Both lists are linked lists, and each walk notes the next entry before it
// handles one: the entry handled may leave its list, or be deleted, during
// its event, and an entry added during a walk is met later in that walk. A
// parameter is in the tweens at most once. step is never re-entered.

#include <list>

#include "base/types.h"
#include "tween/tweener_param.h"
#include "ui/control.h"

namespace Engine::tween
{

class Tweener : public cControl
{
public:
    // Under _parent, neither shown nor enabled, with no parameter.
    explicit Tweener(cView* _parent);
    ~Tweener() noexcept(false) override;

    // Steps by the frame timer's dt.
    void process() override;

    // Append; neither checks for duplicates.
    void addTween(TweenerParam* _param);
    void addListener(TweenerListener* _listener);
    // Remove every entry equal to the pointer without touching the object,
    // so a pointer to a deleted object may be removed.
    void removeTween(TweenerParam* _param);
    void removeListener(TweenerListener* _listener);

    // A parameter's first step sends its start and advances it at once. While
    // in its delay it writes nothing and sends no step; the step that ends
    // the delay starts the motion at 0 (the rest of dt is dropped). A running
    // step clamps the elapsed time to the duration, writes the values, sends
    // the step, and at the duration sends the completion and removes the
    // parameter.
    void step(Float _dt);

    Bool hasTween(const TweenerParam* _param) const;
    const std::list<TweenerParam*>& getTweens() const { return m_tweens; }
    const std::list<TweenerListener*>& getListeners() const { return m_listeners; }

private:
    using tTweens = std::list<TweenerParam*>;
    using tListeners = std::list<TweenerListener*>;
    using fEvent = void (*)(TweenerListener& _listener, TweenerParam& _param);

    void advance(TweenerParam& _param, Float _dt);
    // Tells every listener; false when the parameter left the tweens meanwhile.
    Bool send(fEvent _event, TweenerParam& _param);

    tTweens m_tweens;
    tListeners m_listeners;
    // The walks in progress: the entry to go on with, kept right when that
    // entry is removed or when an entry is appended behind the last one.
    Bool m_walking_tweens = false;
    tTweens::iterator m_next_tween;
    TweenerParam* m_current_tween = nullptr;
    Bool m_current_left = false;
    Bool m_sending = false;
    tListeners::iterator m_next_listener;
};

}  // namespace Engine::tween
