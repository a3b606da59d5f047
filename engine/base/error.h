#pragma once
// The error convention of the whole program. A guarded body that lets an error
// out adds its guard text to the process-wide call-stack text and throws the
// text on as a String, so the text that reaches the entry point names the fault
// and then every guarded method it passed through, innermost first.
//
//   void cThing::work()
//   {
//       GUARD_BEGIN
//       ...
//       GUARD_END("void cThing::work()")
//   }
//
// No exception may unwind through a C library: code that C calls back catches
// everything (CALLBACK_GUARD_*), and the caller raises it again once the
// library has returned.

#include <exception>

#include "base/engine_string.h"
#include "base/source_path.h"

namespace Engine
{

// The process-wide call-stack text.
String& callStack();

// Rewrites or extends the call-stack text for the error in flight and throws
// it on as a String. Call only from inside a catch handler.
[[noreturn]] void rethrowGuarded(const char* _guard_text);
// The same with a guard text of the place: the text, the quoted source path
// and the line ("delete m_view \"engine/src/ui/view.cpp\" 93").
[[noreturn]] void rethrowGuardedAt(const char* _guard_text, const char* _source_path, int _line);

// The system's text for the last error of this thread (errno), or empty.
String getLastErrorString();

// Keeps an exception caught inside a C library's callback until the library
// has returned, then raises it again unchanged.
class cDeferredError
{
public:
    void capture() { m_error = std::current_exception(); }
    bool pending() const { return bool(m_error); }
    void rethrowIfPending()
    {
        if (m_error)
        {
            std::exception_ptr e = m_error;
            m_error = nullptr;
            std::rethrow_exception(e);
        }
    }

private:
    std::exception_ptr m_error;
};

}  // namespace Engine

#define KORVANE_STR2(x) #x
#define KORVANE_STR(x) KORVANE_STR2(x)

// A guard text is the name the error report shows for its method, and is kept
// exactly as the reports have always spelled it: spacing, parameter names and
// the odd misspelling included ("cEngine::cEngine(sContext &context)",
// "HWND cEngine::createWindow(...)"). Logs and tests match these texts, so a
// tidier spelling is a change of what the player and the maintainer see.
#define GUARD_BEGIN \
    try             \
    {
#define GUARD_END(guard_text)                  \
    }                                          \
    catch (...)                                \
    {                                          \
        ::Engine::rethrowGuarded(guard_text);  \
    }

// Ends a guarded body whose guard text is the text, the quoted source path
// and the line of the GUARD_END_AT.
#define GUARD_END_AT(guard_text)                                                  \
    }                                                                             \
    catch (...)                                                                   \
    {                                                                             \
        ::Engine::rethrowGuardedAt(guard_text, KORVANE_SOURCE_PATH, __LINE__);     \
    }

// Guards one statement; its guard text is the statement, the quoted source
// path and the line.
#define GUARD_STATEMENT(statement)                                                          \
    do                                                                                      \
    {                                                                                       \
        try                                                                                 \
        {                                                                                   \
            statement;                                                                      \
        }                                                                                   \
        catch (...)                                                                         \
        {                                                                                   \
            ::Engine::rethrowGuardedAt(#statement, KORVANE_SOURCE_PATH, __LINE__);         \
        }                                                                                   \
    } while (0)
