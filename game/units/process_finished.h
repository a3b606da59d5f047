#pragma once
// Functions that run once in every logic step after the views were processed
// and the delayed tasks ran, and before the frame is drawn: the game's use of
// the logic's one process-finished slot. While any function is bound the slot
// holds s_onLogicProcessFinished; when the last one is unbound it is cleared.
//
// A function is bound at most once; bound functions run in the order they
// were bound. A pass walks a copy of the list, so a function may bind and
// unbind freely: one bound during a pass first runs in the next step, and one
// unbound during a pass by an earlier one still runs in this pass.

#include "app/logic.h"

// Adds (_bind true) or removes (_bind false) the function.
void s_bindOnLogicProcessFinished(Engine::iLogic::fGameEvent _event, Engine::Bool _bind);
// Runs every bound function once; the logic calls it at the end of a step.
void s_onLogicProcessFinished();
