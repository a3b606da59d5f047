/*
 * Builds the error trail: each guard that an error passes appends its text to one shared String,
 * and a copy of that is thrown on to the next guard.
 */
#include "base/error.h"

#include <cerrno>
#include <cstring>
#include <string>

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
        // Raising the current exception again lets the handlers below sort it by type.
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
        // An exception of another type brings no text, so the guard text extends whatever the
        // trail already holds.
        trail += "\n";
        trail += _guard_text;
    }
    throw String(trail);
}

void rethrowGuardedAt(const char* _guard_text, const char* _source_path, int _line)
{
    String text = _guard_text;
    text += " \"";
    text += _source_path;
    text += "\" ";
    text += std::to_string(_line);
    rethrowGuarded(text.c_str());
}

String getLastErrorString()
{
    int code = errno;
    if (code == 0)
        return String();
    return String(std::strerror(code));
}

}  // namespace Engine
