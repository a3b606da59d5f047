#include "frontend/preload.h"

#include "base/error.h"
#include "effects/game_sounds.h"
#include "frontend/main_menu.h"
#include "level/game_config.h"

using namespace Engine;

void cPreload::createMainMenu(Bool /*_start_game*/, Bool _name_changed)
{
    GUARD_BEGIN
    cMainMenu* menu = getMainMenu();
    if (!menu)
        menu = new cMainMenu();
    menu->show();
    menu->enable();
    if (cGameSounds* sounds = getGameSounds())
    {
        sounds->setMainMenuMusic(getGameConfig().main_menu_music);
        sounds->startMainMenuMusic();
    }
    if (_name_changed)
        cMainMenu::resetManagersForNewProfile();
    GUARD_END("void cPreload::createMainMenu( Bool start_game, Bool name_changed )")
}
