#include "frontend/game_session.h"

#include "awards/award_manager.h"
#include "base/error.h"
#include "base/log.h"
#include "dialogs/window_notice.h"
#include "effects/game_sounds.h"
#include "files/save_failure_notice.h"
#include "frontend/log_load.h"
#include "frontend/main_menu.h"
#include "frontend/start_screens.h"
#include "hud/suggestion_manager.h"
#include "level/game.h"
#include "level/game_config.h"
#include "profiles/unread_profile_notice.h"
#include "resources/resource_manager.h"
#include "sound/i_sound_manager.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/scavenger.h"

using namespace Engine;

namespace
{

void logError(const String& _text)
{
    writeLogLine(u"error", _text);
}

// The notice that the game cannot save, where the system's message box could
// not open: a player who was told nothing would lose the players and their
// progress unawares. It is the notice of the player's files, whose box holds
// a folder's path.
void showNoticeInWindow(const String& _text)
{
    showWindowNoticeText(toWString(_text));
}

// The open game's views, deleted outside any logic step.
void endOpenGame()
{
    GUARD_BEGIN
    // A day still open when a signal ends the program is kept as leaving it
    // for the main menu keeps it; Yes to the exit question has ended and
    // saved it already, so it is not saved twice. A save that fails must not
    // stop the ending.
    if (cGame* game = getGame(); game && game->isLevelInProgress() && game->isDayStarted() &&
                                 !game->isDestroying())
    {
        try
        {
            game->saveGame();
        }
        catch (const String& _text)
        {
            logError(_text);
        }
    }
    // The level hands its panels and units to deferred deletion.
    delete getGame();
    delete getLogLoad();
    delete getSuggestionManager();
    delete getMainMenu();
    // Before the profile whose tips it stores.
    delete getTutorialManager();
    // Its panel and queued awards go with the scavenger's sweep below.
    delete getAwardManager();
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
    setSaveFailureWindowNotice(&showNoticeInWindow);
    setUnreadProfileNotice(&showUnreadProfileNotice);
    new cGameSounds();
    // Nothing on screen but the options tells the player that nothing will
    // be heard; the log says it once, for whoever reads it.
    iSoundManager* sounds = iSoundManager::instance();
    if (!sounds)
        writeLogLine(u"game", "Sound is off: the game runs without sound");
    else if (sounds->isSoundOff())
        writeLogLine(u"game", "Sound is off: no audio device");
    GUARD_END("void openGameSession()")
}

void closeGameSession()
{
    // The views go now; a save that fails later (the settings, when the
    // engine ends) has no window to show its notice in.
    setSaveFailureWindowNotice(nullptr);
    setUnreadProfileNotice(nullptr);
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
        // Its bubbles are views, and it may hold a unit: both go before the
        // services they use.
        deleteTooltipManager();
    }
    catch (const String& _text)
    {
        logError(_text);
    }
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
