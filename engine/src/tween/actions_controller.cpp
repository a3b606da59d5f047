/*
 * Walks a queue of actions each frame and stops at the first one that still has something to do.
 * No index is kept: completed actions are recognised again on every walk by their own answers, so
 * the queue order alone decides what runs next.
 */
#include "tween/actions_controller.h"

#include "core/timer.h"
#include "tween/action.h"

namespace Engine
{

cActionsController::cActionsController(cView* _parent) : cView(_parent) {}

cActionsController::~cActionsController() noexcept(false)
{
    clear();
}

void cActionsController::process()
{
    if (m_state != STATE_RUNNING)
        return;
    const Float dt = getFrameDt();
    for (cAction* action : m_actions)
    {
        if (action->needsStart())
        {
            action->start();
            // With A complete and B not started, this frame passes A, starts B and ends; C is not
            // looked at until B is complete.
            return;
        }
        if (action->isBusy())
            return;
        if (action->isUpdating())
        {
            action->update(dt);
            if (action->isExpired())
                action->finish();
            return;
        }
    }
    // The state changes before the signal fires, so a handler that calls start leaves the
    // controller running.
    m_state = STATE_FINISHED;
    disable();
    hide();
    m_on_finished();
}

void cActionsController::addAction(cAction* _action)
{
    m_actions.push_back(_action);
}

void cActionsController::start()
{
    m_state = STATE_RUNNING;
    enable();
    show();
}

void cActionsController::startReverse()
{
    // Both reversals are needed: A then B forwards becomes B backwards, then A backwards.
    for (cAction* action : m_actions)
        action->reverse();
    m_actions.reverse();
    start();
}

void cActionsController::pause()
{
    m_state = STATE_PAUSED;
}

void cActionsController::resume()
{
    m_state = STATE_RUNNING;
}

void cActionsController::clear()
{
    // Taken out first, so that an action's destruction meets an empty queue.
    std::list<cAction*> actions;
    actions.swap(m_actions);
    for (cAction* action : actions)
    {
        action->destroy();
        delete action;
    }
    m_state = STATE_IDLE;
}

boost::signals2::connection cActionsController::connectFinished(
    const std::function<void()>& _handler)
{
    return m_on_finished.connect(_handler);
}

}  // namespace Engine
