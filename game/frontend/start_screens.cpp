#include "frontend/start_screens.h"

#include "base/error.h"
#include "base/log.h"
#include "profiles/new_profile.h"
#include "profiles/profile.h"
#include "profiles/select_profile.h"

namespace
{

using namespace Engine;

void logError(const String& _text)
{
    writeLogLine(u"error", _text);
}

}  // namespace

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
