#include "game_callbacks.h"

#include "app/logic.h"
#include "base/random.h"
#include "devtools/cheats.h"
#include "dialogs/exit_panel.h"
#include "frontend/game_session.h"
#include "frontend/start_screens.h"
#include "platform/system/clock.h"

const Engine::String gameVersion = "v1.01";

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
    openStartScreens();
    // Only a KORVANE_DEVTOOLS build makes the cheat keyboard.
    startDevTools();
    return true;
}

Engine::Bool exitGame(void* /*_user_data*/)
{
    // The open game ends first; the profile goes with the screens after it,
    // and destroying it saves the player.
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
