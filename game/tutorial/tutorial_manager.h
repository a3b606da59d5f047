#pragma once
// The tutorial manager as the units ask it today: which help tip is shown,
// whether that tip paused the game, and stopping it. The tips themselves come
// with the tutorial; until then no tip is ever shown, so the active tip stays
// none (-1) and there is nothing to stop, while the pause flag can be set by
// whoever shows a pausing tip (and by tests).

#include "base/types.h"

class cTutorialManager
{
public:
    cTutorialManager() = default;
    virtual ~cTutorialManager() = default;
    cTutorialManager(const cTutorialManager&) = delete;
    cTutorialManager& operator=(const cTutorialManager&) = delete;

    // The index of the tip being shown, -1 when none.
    Engine::Int getActiveTipIndex() const { return m_active_tip; }
    // Whether the tip being shown paused the game; a reference, so that the
    // code that shows and ends tips sets and clears it.
    virtual Engine::Bool& isGamePausedByTip() { return m_paused_by_tip; }
    // Sets the shown tip done, hides it and forgets it; ending the tip also
    // ends the pause it made. Whether a tip was shown.
    Engine::Bool stopCurrentTip();

private:
    Engine::Int m_active_tip = -1;
    Engine::Bool m_paused_by_tip = false;
};

// The tutorial manager of the process.
cTutorialManager* getTutorialManager();
