#pragma once
// The player's notice that the game cannot save: the first time in a run
// that a write of the player's data into the writable folder fails, a message
// box (platform/system/message_box.h) names the folder and says that what
// cannot be saved will be lost; the game then goes on. Later failures of the
// run say nothing more.
//
// Once the game has installed its window shower, the text goes there, among
// the game's own views, unless the boxes are recorded (message_box.h). Before
// that, or after the game's views are gone, the system's box shows it; where
// that box cannot open (it may need a helper program the desktop lacks) the
// shower takes it after all, and without one the text is only written to
// standard error.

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
