#pragma once
// The step loop of the devices that play a timed step: each frame the
// current step runs, unless the tutorial holds the units; a waiting step
// counts its timer down, and once that has run out the next step takes over.

#include "core/timer.h"
#include "units/game_unit.h"

// Runs the unit's current step, if any, unless the tutorial holds the units.
template <class tUnit>
void runDeviceStep(tUnit& _unit, void (tUnit::*_current)())
{
    if (_current && !cGameUnit::getPublishedTutorTarget())
        (_unit.*_current)();
}

// Counts _timer down by the frame; once it is below zero, the next step, if
// any, runs. Both steps are cleared before it runs, so that it may set its
// own.
template <class tUnit>
void takeNextDeviceStepWhenDue(tUnit& _unit, void (tUnit::*& _current)(), void (tUnit::*& _next)(),
                               Engine::Float& _timer)
{
    _timer -= Engine::getFrameDt();
    if (!(_timer < 0.0f) || !_next)
        return;
    _current = nullptr;
    void (tUnit::*const next)() = _next;
    _next = nullptr;
    (_unit.*next)();
}
