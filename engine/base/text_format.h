#pragma once
// printf-style formatting with the engine's own string conventions, the same
// on every platform: in a narrow format %s takes a narrow string and %S a
// UTF-16 one; in a wide (UTF-16) format %s takes UTF-16 and %S a narrow
// string. %c and %C follow the same rule. The length "l" means 32 bits (Long,
// ULong), "ll" or "I64" 64 bits, "z" a size. Numbers follow the C rules in the
// classic "C" locale. %n is not supported and writes nothing.

#include <cstdarg>

#include "base/engine_string.h"

namespace Engine
{

String formatNarrowV(const char* _format, va_list _args);
String formatNarrow(const char* _format, ...);

// When _replace_above_ff is set, characters above U+00FF that come from the
// arguments are replaced by '?': the log files are 8-bit.
WString formatWideV(const char16_t* _format, va_list _args, bool _replace_above_ff = false);
WString formatWide(const char16_t* _format, ...);

}  // namespace Engine
