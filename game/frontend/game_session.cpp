#include "frontend/game_session.h"

#include "base/error.h"
#include "base/log.h"
#include "effects/game_sounds.h"
#include "frontend/log_load.h"
#include "frontend/main_menu.h"
#include "frontend/start_screens.h"
#include "level/game.h"
#include "level/game_config.h"
#include "resources/resource_manager.h"
#include "ui/scavenger.h"

using namespace Engine;

namespace
{

void logError(const String& _text)
{
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"error", false, true)->printf("%s\n", _text.c_str());
    }
    catch (...)
    {
    }
}

// The open game's views, deleted outside any logic step.
void endOpenGame()
{
    GUARD_BEGIN
    // The level hands its panels and units to deferred deletion.
    delete getGame();
    delete getLogLoad();
    delete getMainMenu();
    cMainMenu::hideFixedBack();
    cScavenger::freeAll();
    destroyGameConfig();
    GUARD_END("void endOpenGame()")
}

}  // namespace

void openGameSession()
{
    GUARD_BEGIN
    if (!getResourceManager() || getGameSounds())
        return;
    new cGameSounds();
    GUARD_END("void openGameSession()")
}

void closeGameSession()
{
    try
    {
        endOpenGame();
    }
    catch (const String& _text)
    {
        logError(_text);
    }
    catch (...)
    {
        logError("The open game can't be ended.");
    }
    // The profile is saved whatever happened to the game before it.
    closeStartScreens();
    try
    {
        delete getGameSounds();
        cScavenger::freeAll();
    }
    catch (const String& _text)
    {
        logError(_text);
    }
    catch (...)
    {
        logError("The game sounds can't be deleted.");
    }
}
