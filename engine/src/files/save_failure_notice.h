#pragma once
// The player's notice that the game cannot save: the first time in a run
// that a write of the player's data into the writable folder fails, a message
// box (platform/system/message_box.h) names the folder and says that what
// cannot be saved will be lost; the game then goes on. Later failures of the
// run say nothing more.
//
// The system's box is not there on every desktop (it needs a helper program
// that may be missing): when it cannot open, the text goes to the window
// shower that the game installed, which shows it among the game's own views.
// Without one the text is only written to standard error.

#include "base/engine_string.h"

namespace Engine
{

// Shows the text in the game's window. It must not throw.
using fWindowNotice = void (*)(const String& _text);

// Shows the notice unless it was shown in this run. Throws nothing.
void noticeSaveFailure();

// Installs the shower used when the system's box cannot open; none (null)
// once the game's views are gone.
void setSaveFailureWindowNotice(fWindowNotice _show);

}  // namespace Engine
