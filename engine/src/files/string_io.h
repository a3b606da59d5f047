#pragma once
// Strings on files. Binary files hold a string as a 32-bit little-endian
// count (bytes for String, UTF-16 units for WString) followed by the
// characters, without terminator; the raw forms write the characters alone.
// The text files the engine writes for settings and profiles are UTF-16
// little-endian behind the signature FF FE.
//
// Counts come from files that may be damaged or hostile: a count that runs
// past the end of the file or of the memory given is refused with an error
// before anything is allocated or copied.

#include "base/engine_string.h"
#include "files/i_file.h"

namespace Engine
{

ULong writeStringAsPascal(iFile* _file, const String& _data);
ULong writeStringAsRaw(iFile* _file, const char* _data, const ULong _length);

// A count of 0 leaves _data as it was.
ULong readStringAsPascal(iFile* _file, String& _data);
ULong readStringAsRaw(iFile* _file, char* _data, const ULong _length);

// From memory: _available is the number of bytes readable from _source. The
// result is the number of bytes consumed (4 + count); a count of 0 leaves
// _data as it was. A count that does not fit raises an error.
ULong readStringAsPascal(const Byte* _source, ULong _available, String& _data);

ULong writeWStringAsPascal(iFile* _file, const WString& _data);
ULong writeWStringAsRaw(iFile* _file, const char16_t* _data, const ULong _length);

// The text ends at the first U+0000 read; a count of 0 empties _data.
ULong readWStringAsPascal(iFile* _file, WString& _data);
ULong readWStringAsRaw(iFile* _file, char16_t* _data, const ULong _length);

// From memory, as the narrow form; the result is 4 + 2 * count and U+0000
// units are kept.
ULong readWStringAsPascal(const Byte* _source, ULong _available, WString& _data);

// Writes FF FE and the text's UTF-16 units into the file of that name in the
// writable folder. The old file is replaced only once the new one is complete,
// so a failed write keeps it; it also tells the player, once a run, that the
// game cannot save (save_failure_notice.h). Returns 2 + 2 * the number of
// units.
ULong writeWStringAsXml(const String& _file_name, const WString& _text);

// Replaces & ' > < " by their XML entities, and tab, line feed and carriage
// return by character references (&#9; &#10; &#13;).
WString escapeXml(const WString& _text);

}  // namespace Engine
