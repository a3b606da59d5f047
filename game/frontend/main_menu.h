#pragma once
// The main menu as far as the level needs it so far: the fixed background,
// the renewal of what belongs to a player when a profile is chosen, and a
// game started at once. The menu's layout, buttons and handlers come with the
// front-end screens; until then, the first frame in which a shown and enabled
// menu is processed starts a Timed game (the loading screen builds the level
// frame by frame) and hands the menu to deferred deletion.
//
// The fixed background is a backdrop of its own at the top of the view tree:
// the first menu creates it, it outlives the menu and stays on screen behind
// the loading screen until the level has been shown, and the level removes
// it then (hideFixedBack). A menu made after that creates a new one.

#include "base/singleton.h"
#include "ui/view.h"

class cMainMenu : public Engine::cView, public Engine::cSingleton<cMainMenu>
{
public:
    // Creates the fixed background when none exists; the menu itself is
    // hidden and disabled: its creator shows it.
    cMainMenu();
    ~cMainMenu() noexcept override;
    cMainMenu(const cMainMenu&) = delete;
    cMainMenu& operator=(const cMainMenu&) = delete;

    // Starts the game once, then the menu goes.
    void process() override;
    // The Timed mode, the game marked as started, and the loading screen of
    // a new level; nothing while a loading screen exists.
    static void startTimedGame();

    // Creates the fixed background, shown, when none exists.
    static void loadFixedBack();
    // Hides the fixed background, hands it to deferred deletion and forgets
    // it; nothing when there is none.
    static void hideFixedBack();
    // The fixed background, or none.
    static Engine::cView* getFixedBack() { return s_fixed_back; }
    // A profile was chosen: the tutorial manager is made anew for it, and the
    // play time toward the one-hour award starts again from the configuration.
    static void resetManagersForNewProfile();

private:
    Engine::Bool m_game_started = false;
    static inline Engine::cView* s_fixed_back = nullptr;
};

// The main menu, or none.
inline cMainMenu* getMainMenu()
{
    return cMainMenu::instance();
}
