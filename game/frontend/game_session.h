#pragma once
// The game's own services from the program's start to its end, beside the
// start screens: the game sounds made at the start, and at the end whatever
// of a game is still open (the level, the loading screen, the main menu)
// ended before the game configuration and the player's profile go. While the
// game runs, the notice that it cannot save is shown in the game's window
// (a system message) when the system's message box cannot open.

// Makes the game sounds from "GameSounds.xml"; nothing without a resource
// manager (the start-up callback also runs without the engine's services in
// tests) or when they exist.
void openGameSession();
// Deletes the level, the loading screen, the main menu and its fixed
// background, runs the deferred deletion, ends the game configuration, closes
// the start screens with the profile (which saves it), and deletes the game
// sounds. Never throws: errors go to the log "error".
void closeGameSession();
