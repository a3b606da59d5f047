#include "core/error.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "core/engine.h"
#include "core/log.h"
#include "platform/system/message_box.h"
#include "platform/system/quit.h"

namespace Engine
{

String& callStack()
{
    static String s_call_stack;
    return s_call_stack;
}

void rethrowGuarded(const char* _guard_text)
{
    String& trail = callStack();
    try
    {
        throw;
    }
    catch (const String& _text)
    {
        String text = _text;  // the error may be the trail itself
        trail = std::move(text);
        trail += "\n";
        trail += _guard_text;
    }
    catch (const std::string& _text)
    {
        trail = _text;
        trail += "\n";
        trail += _guard_text;
    }
    catch (const char* _text)
    {
        trail = _text ? _text : "";
        trail += "\n";
        trail += _guard_text;
    }
    catch (...)
    {
        trail += "\n";
        trail += _guard_text;
    }
    throw String(trail);
}

void reportError(const String& _text)
{
    // The report is the last resort: a log that cannot be opened (a read-only
    // working folder) must not keep the message from being shown.
    try
    {
        if (cLogManager* logs = getLogManager())
        {
            cLog* log = logs->getLog(wideFromAscii("error"), false, true);
            log->printf("%s", _text.c_str());
        }
    }
    catch (...)
    {
    }
    Platform::showMessageBox("Error", _text.c_str(), Platform::MBI_WARNING);
    Platform::postQuitMessage(0);
    // The window's waiting events go before the program ends; one of them
    // failing in turn must not keep the report from ending.
    try
    {
        if (cEngine* engine = getEngine())
            engine->peekMessageOut();
    }
    catch (...)
    {
    }
}

String getLastErrorString()
{
    int code = errno;
    if (code == 0)
        return String();
    return String(std::strerror(code));
}

}  // namespace Engine
