#pragma once
// The last resort for an error that reaches a handler: the report that the
// player sees. It sits above the platform (message box, quit message) and
// below the engine object, which hands it the one step it needs from above,
// letting the window's waiting events go, as a plain function.

#include "base/engine_string.h"

namespace Engine
{

using fErrorReportDrain = void (*)();

// Writes the text to the log "error", shows it in a message box captioned
// "Error", posts the quit message and lets the window's waiting events go.
// Throws nothing.
void reportError(const String& _text);

// Whether an error was reported in this run: the program then ends with a
// code other than 0.
Bool isErrorReported();

// The engine object names the step that lets its window's waiting events go;
// until then the report has none.
void setErrorReportDrain(fErrorReportDrain _drain);

}  // namespace Engine
