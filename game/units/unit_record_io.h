#pragma once
// The values of the unit section of a saved game: written little-endian with
// no gaps (one byte for a Byte or a Bool, four for an Int, UInt or Float,
// eight for a Vector2), and read back the same way. A reader that meets the
// end of the file leaves its variable as it was, so the caller's next tag test
// is what notices a short file.

#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/types.h"
#include "files/i_file.h"

namespace Engine
{

// The tag that opens and closes every unit header and record: the characters
// packed with the first in the highest byte, so the file shows "biuq".
constexpr Int kUnitRecordTag = Int(('q' << 24) | ('u' << 16) | ('i' << 8) | 'b');

iFile& operator<<(iFile& _file, Byte _value);
iFile& operator<<(iFile& _file, Bool _value);
iFile& operator<<(iFile& _file, Int _value);
iFile& operator<<(iFile& _file, UInt _value);
iFile& operator<<(iFile& _file, Float _value);
iFile& operator<<(iFile& _file, const Vector2& _value);

iFile& operator>>(iFile& _file, Byte& _value);
iFile& operator>>(iFile& _file, Bool& _value);
iFile& operator>>(iFile& _file, Int& _value);
iFile& operator>>(iFile& _file, UInt& _value);
iFile& operator>>(iFile& _file, Float& _value);
iFile& operator>>(iFile& _file, Vector2& _value);

}  // namespace Engine

// Throws "Error reading save file. pos=" with the file's current offset, the
// one just after the value found wrong.
[[noreturn]] void throwSaveFileError(Engine::iFile& _file);

// A count of items that follow: one below 0 or above the bytes left can only
// come from a damaged file, and throws as above.
Engine::Int readSavedCount(Engine::iFile& _file);
// A name as a byte count (its terminator included), UTF-16 little-endian
// units and a zero unit. Reading throws as above for a count that is odd,
// below 2, above 2000 or past the file, or a last unit that is not 0.
void writeSavedName(Engine::iFile& _file, const Engine::WString& _name);
Engine::WString readSavedName(Engine::iFile& _file);
