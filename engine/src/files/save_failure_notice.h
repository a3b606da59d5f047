#pragma once
// The player's notice that the game cannot save: the first time in a run
// that a write of the player's data into the writable folder fails, a message
// box (platform/system/message_box.h) names the folder and says that what
// cannot be saved will be lost; the game then goes on. Later failures of the
// run say nothing more.

namespace Engine
{

// Shows the notice unless it was shown in this run. Throws nothing.
void noticeSaveFailure();

}  // namespace Engine
