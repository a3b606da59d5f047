#pragma once
// What a player starting the game sees until the front end exists: the
// profile screens. With a current user in the profile list that player's
// profile is made and the selection screen opens (its exit button shown);
// otherwise the new-profile screen opens, and once a name is confirmed the
// selection screen follows. The selection screen's answers are logged (log
// "game"); its OK opens the main menu (cPreload::createMainMenu), and so does
// leaving it by Back, Escape or Cancel with the player kept (without a player
// the new-profile screen opens again). Each screen fades in and is enabled.

// Opens the first screen; nothing without a resource manager (the start-up
// callback also runs without the engine's services in tests).
void openStartScreens();
// Deletes the open screens and destroys the profile, which saves it. Never
// throws: errors go to the log "error".
void closeStartScreens();
