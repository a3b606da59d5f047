#pragma once
// The way into the main menu, as far as the start screens and the level's end
// need it so far: the screen of logos and preloading comes with the front-end
// screens; until then only its static call to open the menu exists.

#include "base/types.h"

class cPreload
{
public:
    // Shows the main menu (made when none exists) and asks the game sounds for
    // the menu's music; with _name_changed (a player just chosen) the
    // player's managers start again. _start_game (a game asked for at once)
    // is not read yet.
    static void createMainMenu(Engine::Bool _start_game, Engine::Bool _name_changed);
};
