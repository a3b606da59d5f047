/*
 * Writes names into a saved game and reads names and counts back. A name is a byte count, its
 * UTF-16 units with the low byte first, and a zero unit. Counts are checked against the bytes left
 * in the file before memory is sized by them.
 */
#include <vector>

#include "units/unit_record_io.h"

using namespace Engine;

namespace
{

// A name's byte count, its terminator included: 999 UTF-16 units at most.
constexpr Int kMaxNameBytes = 2000;

ULong bytesLeft(iFile& _file)
{
    const ULong at = _file.seek(0, SF_CURRENT);
    const ULong size = _file.getSize();
    return at < size ? size - at : 0;
}

}  // namespace

Int readSavedCount(iFile& _file)
{
    Int count = 0;
    _file >> count;
    // Each counted item takes at least one byte, so a count above the bytes left cannot be true.
    if (count < 0 || ULong(count) > bytesLeft(_file))
        throwSaveFileError(_file);
    return count;
}

void writeSavedName(iFile& _file, const WString& _name)
{
    // The count covers the zero unit: a name of three units gives 2 * 3 + 2 = 8, and an empty one
    // gives 2.
    _file << Int(2 * _name.size() + 2);
    for (char16_t unit : _name)
    {
        const Byte bytes[2] = {Byte(unit & 0xFF), Byte(unit >> 8)};
        _file.write(bytes, 2);
    }
    const Byte zero[2] = {0, 0};
    _file.write(zero, 2);
}

WString readSavedName(iFile& _file)
{
    Int count = 0;
    _file >> count;
    if (count < 2 || count % 2 != 0 || count > kMaxNameBytes || ULong(count) > bytesLeft(_file))
        throwSaveFileError(_file);
    std::vector<Byte> bytes(std::size_t(count), 0);
    _file.read(bytes.data(), ULong(count));
    if (bytes[bytes.size() - 1] != 0 || bytes[bytes.size() - 2] != 0)
        throwSaveFileError(_file);
    WString name;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const char16_t unit = char16_t(bytes[i] | (bytes[i + 1] << 8));
        // The name ends at its first zero unit, even if more units follow within the count.
        if (unit == 0)
            break;
        name.push_back(unit);
    }
    return name;
}
