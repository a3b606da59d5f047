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

void logChoice(const char* _what)
{
    const cProfile* profile = getProfile();
    const WString name = profile ? profile->getName() : WString();
    if (cLogManager* logs = getLogManager())
        logs->getLog(u"game", false, true)->printf("%s: \"%s\"\n", _what, toUTF8(name).c_str());
}

void logError(const String& _text)
{
    if (cLogManager* logs = getLogManager())
        logs->getLog(u"error", false, true)->printf("%s\n", _text.c_str());
}

void onUserChosen()
{
    logChoice("Player chosen");
    cPreload::createMainMenu(false, true);
}

void onUserKept()
{
    logChoice("Player kept");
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
