#include "frontend/start_screens.h"

#include "base/error.h"
#include "base/log.h"
#include "frontend/preload.h"
#include "profiles/new_profile.h"
#include "profiles/profile.h"
#include "profiles/select_profile.h"
#include "resources/resource_manager.h"

namespace
{

using namespace Engine;

// The logs are only a record: one that cannot be opened (a writable folder
// the user cannot write) must not keep the player from the game.
void logChoice(const char* _what)
{
    const cProfile* profile = getProfile();
    const WString name = profile ? profile->getName() : WString();
    writeLogLine(u"game", String(_what) + ": \"" + toUTF8(name) + "\"");
}

void logError(const String& _text)
{
    writeLogLine(u"error", _text);
}

void onUserChosen()
{
    logChoice("Player chosen");
    cPreload::createMainMenu(false, true);
}

void openNewProfile();

// Back (or Escape, or Cancel) leaves the selection screen, which has faded
// out: something must take its place, or the player faces an empty window.
// The player kept goes on into the game as a chosen one does; without one,
// the player is asked for a name again, as before the selection screen.
void onUserKept()
{
    logChoice("Player kept");
    if (getProfile())
        cPreload::createMainMenu(false, true);
    else
        openNewProfile();
}

void openSelectProfile()
{
    GUARD_BEGIN
    logChoice("Opening the profile selection");
    auto* screen = new cSelectProfile(false, true);
    screen->setUserOkCallback(&onUserChosen);
    screen->setUserCancelCallback(&onUserKept);
    screen->hide();
    screen->showTransparently();
    screen->enable();
    GUARD_END("void openSelectProfile()")
}

void openNewProfile()
{
    GUARD_BEGIN
    logChoice("Opening the new profile");
    auto* screen = new cNewProfile();
    screen->setUserOkCallback(&openSelectProfile);
    screen->hide();
    screen->showTransparently();
    screen->enable();
    GUARD_END("void openNewProfile()")
}

}  // namespace

void openStartScreens()
{
    GUARD_BEGIN
    if (!getResourceManager())
        return;
    const WString current = cProfile::readCurrentUserName();
    if (current.empty())
    {
        openNewProfile();
        return;
    }
    new cProfile(current);
    openSelectProfile();
    GUARD_END("void openStartScreens()")
}

void closeStartScreens()
{
    // Also called after an error in the main loop, before the report: an
    // error here goes to the log "error", and the profile is saved all the same.
    try
    {
        delete cNewProfile::instance();
        delete cSelectProfile::instance();
    }
    catch (const String& _text)
    {
        logError(_text);
    }
    catch (...)
    {
        logError("The profile screens can't be closed.");
    }
    delete getProfile();
}
