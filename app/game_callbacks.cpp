#include "game_callbacks.h"

#include "app/logic.h"
#include "base/random.h"
#include "devtools/cheats.h"
#include "dialogs/exit_panel.h"
#include "files/file_manager.h"
#include "frontend/game_session.h"
#include "frontend/log_load_in_background.h"
#include "frontend/preload.h"
#include "platform/system/clock.h"
#include "resources/resource_manager.h"

const Engine::String gameVersion = "v1.01";

namespace
{

const char* const kBaseResourcesLog = "base_resources_log.xml";

}  // namespace

Platform::CursorHandle handCursor = nullptr;
Platform::CursorHandle arrowCursor = nullptr;
Platform::CursorHandle waitCursor = nullptr;

Engine::Int seedRandom(Engine::UInt _seed)
{
    Engine::srand(_seed);
    return Engine::rand();
}

Engine::Bool initGame(void* /*_user_data*/)
{
    handCursor = Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_HAND);
    arrowCursor = Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_ARROW);
    waitCursor = Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_WAIT);

    if (Engine::cLogic* logic = Engine::getLogic())
        logic->setCloseQuery(&cExitPanel::onAppFinish);

    // Every tick count seeds, also one of 2^31 ms and more: a run must never
    // repeat the generator's default sequence.
    seedRandom(Platform::getTime());
    openGameSession();
    // The start-up callback also runs without the engine's services in tests.
    if (Engine::getResourceManager() && !getPreload())
    {
        new cPreload();
        // Data without a base resource log (a folder of test data) has
        // nothing to load in the background.
        if (Engine::cFileManager* files = Engine::getFileManager();
            files && files->isExist(kBaseResourcesLog) && !getLogLoadInBackground())
            new cLogLoadInBackground();
    }
    // Only a KORVANE_DEVTOOLS build makes the cheat keyboard.
    startDevTools();
    return true;
}

Engine::Bool exitGame(void* /*_user_data*/)
{
    // The logos may still be fading out; the open game ends next; the profile goes with the screens
    // after it, and destroying it saves the player.
    // Before the resources it holds go with the engine.
    delete getLogLoadInBackground();
    delete getPreload();
    closeGameSession();
    stopDevTools();
    // The panel goes after the level, the menu and the profiles, which it
    // may have frozen; a signal ends the program without it.
    delete getExitPanel();
    // The system cursors are shared and live for the whole run: they are
    // only forgotten here.
    handCursor = nullptr;
    arrowCursor = nullptr;
    waitCursor = nullptr;
    return true;
}
