/*
 * Reads and writes strings in the engine's binary form, either as bare characters or as a 4-byte
 * little-endian count followed by them. Wide text is stored as little-endian UTF-16, and its
 * counts are in units, not bytes, while the functions return bytes. The counted readers check the
 * count against the data that is left before taking the text, and throw when it does not fit. Two
 * further functions write a whole UTF-16 text file through an atomic file and escape text for XML.
 */
#include "files/string_io.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>
#include <vector>

#include "base/error.h"
#include "files/atomic_file.h"
#include "files/file_manager.h"
#include "files/save_failure_notice.h"

namespace Engine
{

namespace
{

// Bytes moved per call, so that a count of any size never asks the file for
// more than 32 bits can hold, nor allocates more than has been read.
constexpr ULong kPiece = 1u << 20;

// Moves the bytes in pieces of at most 1 GB, since one call takes a 32-bit length. A short count
// ends the loop, so the result tells the caller how far it got; no error is raised here.
ULong transfer(iFile* _file, void* _buffer, std::uint64_t _bytes, bool _writing)
{
    std::uint64_t done = 0;
    while (done < _bytes)
    {
        const ULong piece = ULong(std::min<std::uint64_t>(_bytes - done, 1u << 30));
        char* at = static_cast<char*>(_buffer) + done;
        const ULong moved = _writing ? _file->write(at, piece) : _file->read(at, piece);
        done += moved;
        if (moved < piece)
            break;
    }
    return ULong(done);
}

// Converts between the machine's byte order and the stored little-endian one, in either direction.
// On a big-endian machine 0x1234 becomes 0x3412; on a little-endian one the body is empty.
void swapUnits(char16_t* _units, std::size_t _count)
{
    if constexpr (std::endian::native == std::endian::big)
    {
        for (std::size_t i = 0; i < _count; ++i)
            _units[i] = char16_t((_units[i] >> 8) | (_units[i] << 8));
    }
}

// Each byte is widened before its shift, so a high top byte does not run into the sign of an int.
// The bytes 2C 01 00 00 give 44 + 256 = 300.
ULong decodeCount(const Byte* _bytes)
{
    return ULong(_bytes[0]) | (ULong(_bytes[1]) << 8) | (ULong(_bytes[2]) << 16) |
           (ULong(_bytes[3]) << 24);
}

// The count is spelled out byte by byte so that the stored form does not depend on the machine:
// 300 becomes 2C 01 00 00.
ULong writeCount(iFile* _file, ULong _count)
{
    const Byte bytes[4] = {Byte(_count), Byte(_count >> 8), Byte(_count >> 16), Byte(_count >> 24)};
    return _file->write(bytes, 4);
}

// The count at the file's position; 0 when it cannot be read whole.
ULong readCount(iFile* _file, ULong& _bytes_read)
{
    Byte bytes[4] = {0, 0, 0, 0};
    // The number of bytes read goes back separately, so a caller can tell a stored 0 (4 bytes)
    // from a file that ended early (fewer than 4).
    _bytes_read = _file->read(bytes, 4);
    return _bytes_read == 4 ? decodeCount(bytes) : 0;
}

[[noreturn]] void throwBeyondEnd(std::uint64_t _count, const char* _where)
{
    throw String("String length " + std::to_string(_count) + " runs past the end of the " + _where +
                 ".");
}

// Refuses a count that the file cannot hold before anything is allocated.
void checkFits(iFile* _file, std::uint64_t _bytes, std::uint64_t _count)
{
    const ULong size = _file->getSize();
    // A move by 0 from the current place only reports the position.
    const ULong position = _file->seek(0, SF_CURRENT);
    if (size == ULong(-1) || position == ULong(-1))
        return;  // unknown: the reading below still stops where the data does
    // The first test keeps the subtraction from wrapping below zero. With a size of 100 and a
    // position of 90, a text of 20 bytes exceeds the 10 left and is refused.
    if (position > size || _bytes > std::uint64_t(size - position))
        throwBeyondEnd(_count, "file");
}

// Reads _count units, growing the text only as data arrives; a short read is
// an error and leaves nothing half-filled behind.
template <class C>
std::basic_string<C> readUnits(iFile* _file, ULong _count, ULong& _bytes_read)
{
    std::basic_string<C> text;
    // The piece is limited in bytes, so it holds 1048576 narrow characters or 524288 wide ones. A
    // narrow text of 2.5 MB arrives in three steps, the last of half a piece.
    const std::uint64_t units_per_piece = kPiece / sizeof(C);
    while (text.size() < _count)
    {
        const std::size_t before = text.size();
        const std::size_t piece =
            std::size_t(std::min<std::uint64_t>(_count - before, units_per_piece));
        text.resize(before + piece);
        const ULong got = _file->read(text.data() + before, ULong(piece * sizeof(C)));
        _bytes_read += got;
        if (got < piece * sizeof(C))
            throwBeyondEnd(_count, "file");
    }
    return text;
}

}  // namespace

ULong writeStringAsRaw(iFile* _file, const char* _data, const ULong _length)
{
    // The cast only fits the shared signature: with the writing flag set, transfer() does not
    // change the buffer.
    GUARD_BEGIN
    return transfer(_file, const_cast<char*>(_data), _length, true);
    GUARD_END("ULong writeStringAsRaw(iFile *_file , const char *_data, const ULong _length)")
}

ULong writeStringAsPascal(iFile* _file, const String& _data)
{
    GUARD_BEGIN
    const ULong count = ULong(_data.size());
    ULong written = writeCount(_file, count);
    written += writeStringAsRaw(_file, _data.data(), count);
    return written;
    GUARD_END("void writeStringAsPascal(iFile *_file , const String &_data)")
}

ULong readStringAsRaw(iFile* _file, char* _data, const ULong _length)
{
    GUARD_BEGIN
    return transfer(_file, _data, _length, false);
    GUARD_END("ULong readStringAsRaw(iFile *_file , char *_data, const ULong _length)")
}

// Returns the bytes consumed, including the count. The text is built apart and moved into _data
// only when complete, so an error leaves the caller's string as it was. A count of 0 returns early
// without touching _data.
ULong readStringAsPascal(iFile* _file, String& _data)
{
    GUARD_BEGIN
    ULong bytes_read = 0;
    const ULong count = readCount(_file, bytes_read);
    if (count == 0)
        return bytes_read;
    checkFits(_file, count, count);
    String text = readUnits<char>(_file, count, bytes_read);
    _data = std::move(text);
    return bytes_read;
    GUARD_END("ULong readStringAsPascal(iFile *_file , String &_data)")
}

// Reads the same form from memory, where _available is the number of bytes from _source on. The
// result is how far the caller should advance to reach the next value.
ULong readStringAsPascal(const Byte* _source, ULong _available, String& _data)
{
    GUARD_BEGIN
    if (_available < 4)
        throw String("String length runs past the end of the data.");
    const ULong count = decodeCount(_source);
    if (count == 0)
        return 4;
    // Subtracting from _available, already known to be at least 4, avoids the overflow that adding
    // 4 to a huge count could cause. It also guarantees that the sum returned below fits.
    if (count > _available - 4)
        throwBeyondEnd(count, "data");
    _data.assign(reinterpret_cast<const char*>(_source + 4), count);
    return 4 + count;
    GUARD_END("ULong readStringAsPascal(iFile *_file , String &_data)")
}

ULong writeWStringAsRaw(iFile* _file, const char16_t* _data, const ULong _length)
{
    GUARD_BEGIN
    if constexpr (std::endian::native == std::endian::little)
    {
        return transfer(_file, const_cast<char16_t*>(_data), std::uint64_t(_length) * 2, true);
    }
    else
    {
        // The caller's text is const, so the swap is done on a copy.
        std::vector<char16_t> units(_data, _data + _length);
        swapUnits(units.data(), units.size());
        return transfer(_file, units.data(), std::uint64_t(_length) * 2, true);
    }
    GUARD_END("ULong writeWStringAsRaw(iFile *_file , const wchar_t *_data, const ULong _length)")
}

ULong writeWStringAsPascal(iFile* _file, const WString& _data)
{
    GUARD_BEGIN
    const ULong count = ULong(_data.size());
    ULong written = writeCount(_file, count);
    written += writeWStringAsRaw(_file, _data.data(), count);
    return written;
    GUARD_END("void writeWStringAsPascal(iFile *_file , const WString &_data)")
}

// _length is in units but the result is in bytes: 10 units read whole give 20.
ULong readWStringAsRaw(iFile* _file, char16_t* _data, const ULong _length)
{
    GUARD_BEGIN
    const ULong got = transfer(_file, _data, std::uint64_t(_length) * 2, false);
    // Only whole units are swapped; after an odd byte count the last byte stays as it was read.
    swapUnits(_data, got / 2);
    return got;
    GUARD_END("ULong readWStringAsRaw(iFile *_file , wchar_t *_data, const ULong _length)")
}

ULong readWStringAsPascal(iFile* _file, WString& _data)
{
    GUARD_BEGIN
    ULong bytes_read = 0;
    const ULong count = readCount(_file, bytes_read);
    if (count == 0)
    {
        _data.clear();
        return bytes_read;
    }
    // The size check needs the doubled count in 64 bits, while the error message shows the count
    // as stored.
    checkFits(_file, std::uint64_t(count) * 2, count);
    std::u16string units = readUnits<char16_t>(_file, count, bytes_read);
    // When the text has no zero unit, find() gives npos and the minimum below keeps the full
    // length. Cutting the text does not change bytes_read, which still covers all stored units.
    swapUnits(units.data(), units.size());
    // The text ends at its first U+0000, as a terminated buffer would.
    units.resize(std::min(units.size(), units.find(u'\0')));
    _data = WString(std::move(units));
    return bytes_read;
    GUARD_END("ULong readWStringAsPascal(iFile *_file , WString &_data)")
}

ULong readWStringAsPascal(const Byte* _source, ULong _available, WString& _data)
{
    GUARD_BEGIN
    if (_available < 4)
        throw String("String length runs past the end of the data.");
    const ULong count = decodeCount(_source);
    if (count == 0)
        return 4;
    // Doubling in 64 bits keeps a large count from wrapping to a small one: 0x80000001 would
    // become 2 in 32 bits and pass.
    if (std::uint64_t(count) * 2 > std::uint64_t(_available) - 4)
        throwBeyondEnd(count, "data");
    _data.resize(count);
    const Byte* at = _source + 4;
    // Units are put together from single bytes, so the source needs no alignment and the machine's
    // byte order does not matter.
    for (ULong i = 0; i < count; ++i, at += 2)
        _data[i] = char16_t(at[0] | (at[1] << 8));
    return 4 + 2 * count;
    GUARD_END("ULong readWStringAsPascal(iFile *_file , WString &_data)")
}

// Writes the text as a UTF-16 file in the writable folder and returns the bytes written, signature
// included. A missing file manager throws before the try block, so that case shows the player no
// notice.
ULong writeWStringAsXml(const String& _file_name, const WString& _text)
{
    GUARD_BEGIN
    cFileManager* manager = getFileManager();
    if (!manager)
        throw String("File manager is not created.");
    try
    {
        std::unique_ptr<cAtomicFile> file(manager->createAtomic(_file_name));
        // The UTF-16 byte order mark, written as bytes so that it reads as little-endian on any
        // machine.
        const Byte signature[2] = {0xFF, 0xFE};
        ULong written = file->write(signature, 2);
        written += writeWStringAsRaw(file.get(), _text.data(), ULong(_text.size()));
        // Only a complete file replaces the old one.
        file->commit();
        return written;
    }
    catch (...)
    {
        // The player's data is not kept: the player hears of it once, and the
        // caller decides whether the game goes on.
        noticeSaveFailure();
        throw;
    }
    GUARD_END("writeWStringAsXml")
}

// Works in one pass over the source, so the ampersands it adds are not escaped again, but those of
// text already escaped are. R&D becomes R&amp;D. Other units, surrogate halves among them, are
// copied unchanged.
WString escapeXml(const WString& _text)
{
    WString result;
    result.reserve(_text.size());
    for (char16_t unit : _text)
    {
        switch (unit)
        {
            case u'&':
                result += u"&amp;";
                break;
            case u'\'':
                result += u"&apos;";
                break;
            case u'>':
                result += u"&gt;";
                break;
            case u'<':
                result += u"&lt;";
                break;
            case u'"':
                result += u"&quot;";
                break;
            // A parser reads these three inside an attribute as a blank: only a
            // character reference brings them back.
            case u'\t':
                result += u"&#9;";
                break;
            case u'\n':
                result += u"&#10;";
                break;
            case u'\r':
                result += u"&#13;";
                break;
            default:
                result.push_back(unit);
        }
    }
    return result;
}

}  // namespace Engine
