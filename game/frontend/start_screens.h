#pragma once
// The end of the profile screens: whatever of them is still open goes with
// the player's profile, which saves it.

// Deletes the open screens and destroys the profile, which saves it. Never
// throws: errors go to the log "error".
void closeStartScreens();
