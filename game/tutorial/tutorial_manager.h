#pragma once
// The tutorial manager as far as it goes so far: the help tips' views and their
// conditions come later, so the manager is off unless a caller (a test)
// switches it on. While off, no tip is shown, checkAndShow answers false and
// setDone records nothing. While on, a tip that is not done and meets no
// other tip on screen becomes the active tip; a pausing request pauses the
// running level and remembers that the tip did it. Done tips are kept in a
// set for the life of the manager (nothing is written to the profile yet).
//
// Ending the pause a tip made (setDone of any tip, stopCurrentTip,
// cancelActiveTip) unpauses the running level when there is one.

#include <set>

#include "base/math_types.h"
#include "base/types.h"

namespace Engine
{
class cControl;
}

class cTutorialManager
{
public:
    // The kinds of tip a request asks for.
    enum eTipType : Engine::Int
    {
        TT_Common = 0,
        TT_Arrow = 1,
        TT_Action = 2,
    };

    cTutorialManager() = default;
    virtual ~cTutorialManager() = default;
    cTutorialManager(const cTutorialManager&) = delete;
    cTutorialManager& operator=(const cTutorialManager&) = delete;

    Engine::Bool isEnabled() const { return m_enabled; }
    void setEnabled(Engine::Bool _enabled) { m_enabled = _enabled; }

    // Shows the tip when the manager is on, the tip is not done and no tip is
    // on screen; with _pause the running level is paused for it. _pointed,
    // _position and _follow place the tip's view, which comes later. A type
    // other than common, arrow or action throws "cTutorialManager::
    // checkAndShow(): unknown type of tip: <type>" (after the pause, as the
    // view would be made there). Whether this call showed the tip.
    Engine::Bool checkAndShow(Engine::Int _tip, Engine::Int _type, Engine::Bool _pause,
                              Engine::cControl* _pointed, const Engine::Vector2& _position,
                              Engine::Bool _follow);
    // Records the tip as done and lifts a pause a tip made; nothing while off.
    void setDone(Engine::Int _tip);
    Engine::Bool isDone(Engine::Int _tip) const;

    // The index of the tip being shown, -1 when none.
    Engine::Int getActiveTipIndex() const { return m_active_tip; }
    Engine::Bool isTipActive() const { return m_active_tip >= 0; }
    // Shows or hides the view of the tip being shown, which stays the active
    // tip; nothing without one.
    void showActiveTip(Engine::Bool _show)
    {
        if (isTipActive())
            m_tip_view_shown = _show;
    }
    // Whether the view of the active tip is shown; false without one.
    Engine::Bool isActiveTipShown() const { return isTipActive() && m_tip_view_shown; }
    // The tip that last paused the level, -1 before any.
    Engine::Int getPausingTipIndex() const { return m_pausing_tip; }
    // Whether a tip paused the running level; a reference, so that the code
    // that shows and ends tips (and tests) set and clear it.
    virtual Engine::Bool& isGamePausedByTip() { return m_paused_by_tip; }
    // Completes the tip being shown (setDone) and closes it; a pause a tip
    // made ends with it. Whether a tip was shown.
    Engine::Bool stopCurrentTip();
    // Closes the tip being shown without completing it: it stays open for a
    // later request; a pause a tip made ends, and no unit is the tutorial's
    // target any more.
    void cancelActiveTip();
    // While the running level shows its exterior (the restoration flag):
    // tip 39, the way back from it, is done, and stopped when it is shown.
    void completeReturnBackTip();
    // Forgets every done tip and the active one (a new tutorial).
    void forgetTips()
    {
        m_done.clear();
        m_active_tip = -1;
        m_pausing_tip = -1;
        m_paused_by_tip = false;
    }

private:
    void liftTipPause();

    std::set<Engine::Int> m_done;
    Engine::Int m_active_tip = -1;
    Engine::Int m_pausing_tip = -1;
    Engine::Bool m_enabled = false;
    Engine::Bool m_paused_by_tip = false;
    Engine::Bool m_tip_view_shown = false;
};

// The tutorial manager of the process.
cTutorialManager* getTutorialManager();
