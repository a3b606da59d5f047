#pragma once
// The way into the main menu, as far as the start screens and the level's end
// need it so far: the screen of logos and preloading comes with the front-end
// screens; until then only its static call to open the menu exists.

#include "base/types.h"

class cPreload
{
public:
    // Shows the main menu (made when none exists), asks the game sounds for
    // the menu's music, and starts the player's managers again. The two flags
    // are the callers' (a game asked for at once, a player just chosen); the
    // menu does not read them yet.
    static void createMainMenu(Engine::Bool _start_game, Engine::Bool _name_changed);
};
