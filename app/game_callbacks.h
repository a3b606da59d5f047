#pragma once
// The game layer's start and end, called by the engine's main loop: the
// start-up callback when the loop starts, the shut-down callback when it
// ends (and by the entry point after an error in the loop).

#include "base/engine_string.h"
#include "base/types.h"
#include "platform/input/cursor.h"

// The version shown in the window title when the constants ask for it.
extern const Engine::String gameVersion;

// The system's hand, arrow and wait cursors, from the start-up callback to
// the shut-down callback; units, the running level and the loading screens
// hand them to the input object.
extern Platform::CursorHandle handCursor;
extern Platform::CursorHandle arrowCursor;
extern Platform::CursorHandle waitCursor;

// Always true. The start makes the game sounds and the logo screen, which
// opens the main menu or the new-profile screen (game_session.h, preload.h),
// and has the exit panel ask before the window closes; the end closes whatever of a game is open,
// then the screens, and saves the player.
Engine::Bool initGame(void* _user_data);
Engine::Bool exitGame(void* _user_data);

// Reseeds the engine's random generator with the seed, whatever its value,
// and answers the generator's next value.
Engine::Int seedRandom(Engine::UInt _seed);
