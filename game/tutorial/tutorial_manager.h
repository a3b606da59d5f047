#pragma once
// The tutorial manager as the units ask it today: which help tip is shown and
// stopping it. Until the tutorial is built no tip is ever shown, so the
// active tip is always none (-1) and there is nothing to stop.

#include "base/types.h"

class cTutorialManager
{
public:
    // The index of the tip being shown, -1 when none.
    Engine::Int getActiveTipIndex() const { return -1; }
    // Sets the shown tip done and hides it; whether a tip was shown.
    Engine::Bool stopCurrentTip() { return false; }
};

// The tutorial manager of the process.
cTutorialManager* getTutorialManager();
