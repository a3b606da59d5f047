#pragma once
// Runs a queue of actions (action.h) one after another, at most one attended
// a frame: the first that is not complete is started, waited for or updated;
// complete ones stay queued and are passed over. When a frame's walk passes
// every action (an empty queue too) the controller is finished: it disables
// and hides itself, so frames stop processing it, and fires its finished
// signal once. The whole queue can be played backwards, and the controller
// paused and resumed; it owns its actions.
//
// States: idle (made or cleared) -> running (start, startReverse) <-> paused
// (pause, resume) -> finished. start or startReverse runs a finished
// controller again; resume does not (it neither enables nor shows); clear
// returns to idle from any state, leaving shown and enabled as they are.

#include <functional>
#include <list>

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "base/types.h"
#include "ui/view.h"

namespace Engine
{

class cAction;

class cActionsController : public cView
{
public:
    enum eState : Int
    {
        STATE_IDLE = 0,
        STATE_RUNNING = 1,
        STATE_PAUSED = 2,
        STATE_FINISHED = 3,
    };

    // Under _parent, idle, neither shown nor enabled.
    explicit cActionsController(cView* _parent);
    // Clears first.
    ~cActionsController() noexcept(false) override;

    // One frame's walk of the queue while running, with the frame timer's dt.
    void process() override;

    // Appends; the controller owns the action from now on.
    virtual void addAction(cAction* _action);
    // Running, enabled and shown.
    virtual void start();
    // Reverses every action in queue order, reverses the queue, then starts.
    virtual void startReverse();
    virtual void pause();
    virtual void resume();
    // Destroys and deletes every action in order; idle.
    virtual void clear();
    virtual Bool isRunning() const { return m_state == STATE_RUNNING; }
    virtual Bool isFinished() const { return m_state == STATE_FINISHED; }
    virtual boost::signals2::connection connectFinished(const std::function<void()>& _handler);

    eState getState() const { return m_state; }
    const std::list<cAction*>& getActions() const { return m_actions; }

private:
    eState m_state = STATE_IDLE;
    std::list<cAction*> m_actions;
    boost::signals2::signal<void()> m_on_finished;
};

}  // namespace Engine
