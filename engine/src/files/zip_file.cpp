/*
 * Reads one member of a zip archive as a stream through minizip, and separately walks an archive's
 * directory. The two halves meet in ZIP_DIR: a search opened with findOpen or findOpenW and moved
 * by findFirstFile and findNextFile yields positions through getFilePos, and a constructor later
 * jumps straight to such a position. Each cZipFile holds its own archive handle with the member
 * open for decompression. m_position counts the decompressed bytes delivered so far, and seek
 * depends on it. A search handle belongs to the caller until findClose.
 */
#include "files/zip_file.h"

#include <sys/stat.h>
#include <unzip.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "base/error.h"
#include "files/pack_io.h"
#include "platform/system/message_box.h"

namespace Engine
{

namespace
{

unzFile openArchiveW(const WString& _pack_name)
{
    // minizip takes the path as narrow characters, so the wide name travels as UTF-8 to the pack
    // file functions. The function table is copied by minizip, so a local one is enough.
    const String path = toUTF8(_pack_name);
    zlib_filefunc_def funcs;
    fillPackFileFuncs(&funcs);
    return unzOpen2(path.c_str(), &funcs);
}

// The current member's stored name, up to its first zero byte. A name too
// long for the usual buffer is read again whole, so names of any length come
// back complete.
Bool currentName(unzFile _zip, String& _file_name)
{
    char name[256];
    unz_file_info info;
    if (unzGetCurrentFileInfo(_zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // Strictly less, because the closing zero needs a place too: a name of 255 bytes fits, while
    // one of 256 goes to the second read below.
    if (info.size_filename < sizeof(name))
    {
        name[info.size_filename] = '\0';
        _file_name.assign(name);
        return true;
    }
    std::vector<char> long_name(std::size_t(info.size_filename) + 1, '\0');
    if (unzGetCurrentFileInfo(_zip, &info, long_name.data(), uLong(long_name.size()), nullptr, 0,
                              nullptr, 0) != UNZ_OK)
        return false;
    _file_name.assign(long_name.data());
    return true;
}

// Large reads go to minizip in pieces its int result can count.
constexpr ULong kMaxReadPiece = 1u << 30;

// A member's stated size is believed only as far as its data could inflate
// to: deflate never expands more than 1032 to 1, and no member of a pack is
// larger than this. The check comes before anything is allocated for it.
constexpr std::uint64_t kMaxInflateRatio = 1032;
constexpr std::uint64_t kMaxMemberSize = std::uint64_t(256) << 20;

// The most a member's data can inflate to: its compressed size, bounded by the
// archive's own size on the disk when that is known, times deflate's ratio.
std::uint64_t largestMemberSize(const String& _pack_path, std::uint64_t _compressed_size)
{
    struct stat info;
    // The directory's compressed size is only a claim, and the file on the disk limits it. When
    // stat fails, the claim is used alone.
    if (::stat(_pack_path.c_str(), &info) == 0 && info.st_size >= 0)
        _compressed_size = std::min<std::uint64_t>(_compressed_size, std::uint64_t(info.st_size));
    // Compared by division so that the product below cannot overflow. The quotient is 260111: from
    // that many compressed bytes on the answer is the 256 MiB cap, while 1000 bytes allow 1032000.
    if (_compressed_size >= kMaxMemberSize / kMaxInflateRatio)
        return kMaxMemberSize;
    return _compressed_size * kMaxInflateRatio;
}

}  // namespace

cZipFile::cZipFile(const WString& _pack_name, const String& _file_name,
                   const cZipWrapper::ZIP_DIR& _zip_dir)
{
    GUARD_BEGIN
    openMember(openArchiveW(_pack_name), toUTF8(_pack_name), _file_name, _zip_dir);
    GUARD_END(
        "cZipFile::cZipFile(const WString &_pack_name, const String &_file_name, const "
        "cZipWrapper::ZIP_DIR &_zip_dir)")
}

cZipFile::cZipFile(const String& _pack_name, const String& _file_name,
                   const cZipWrapper::ZIP_DIR& _zip_dir)
{
    GUARD_BEGIN
    openMember(unzOpen(_pack_name.c_str()), _pack_name, _file_name, _zip_dir);
    GUARD_END(
        "cZipFile::cZipFile(const String &_pack_name, const String &_file_name, const "
        "cZipWrapper::ZIP_DIR &_zip_dir)")
}

// Takes over _archive: when a minizip step or the size check fails, the handle is closed before
// the throw, since the destructor does not run for an object whose constructor threw. The members
// are set only after the last step has succeeded.
void cZipFile::openMember(void* _archive, const String& _shown_path, const String& _file_name,
                          const cZipWrapper::ZIP_DIR& _zip_dir)
{
    if (!_archive)
        throw String("Cant't open pack file '" + _shown_path + "'");

    // The member is found by its saved directory position alone, and _file_name serves the
    // messages. _zip_dir must therefore come from this same archive.
    unz_file_pos position;
    position.pos_in_zip_directory = uLong(_zip_dir.pos_in_zip_directory);
    position.num_of_file = uLong(_zip_dir.num_of_file);
    if (unzGoToFilePos(_archive, &position) != UNZ_OK)
    {
        unzClose(_archive);
        throw String("Cant't find file '" + _file_name + "' in the '" + _shown_path + "' pack.");
    }
    // The 64-bit form, so that a large stated size reaches the check below unshortened.
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    {
        unzClose(_archive);
        throw String("Cant't open file '" + _file_name + "' in the '" + _shown_path + "' pack.");
    }
    // A damaged or hostile directory may claim gigabytes for a few bytes:
    // refused before any reader allocates the claim.
    if (info.uncompressed_size > largestMemberSize(_shown_path, info.compressed_size))
    {
        unzClose(_archive);
        throw String("File '" + _file_name + "' in the '" + _shown_path + "' pack states " +
                     std::to_string(info.uncompressed_size) +
                     " bytes, more than the pack can hold for it.");
    }
    if (unzOpenCurrentFile(_archive) != UNZ_OK)
    {
        unzClose(_archive);
        throw String("Cant't open file '" + _file_name + "' in the '" + _shown_path + "' pack.");
    }
    m_file = _archive;
    m_pack_name = _shown_path;
    m_file_name = _file_name;
    // The check above keeps the size within kMaxMemberSize, so narrowing it loses nothing.
    m_size = ULong(info.uncompressed_size);
    m_position = 0;
}

cZipFile::~cZipFile()
{
    // close can throw, and an exception leaving a destructor would end the program.
    try
    {
        close();
    }
    catch (...)
    {
    }
}

ULong cZipFile::read(void* _buffer, const ULong _length)
{
    GUARD_BEGIN
    if (!m_file)
        return 0;
    // One minizip call may return less than was asked, so the loop goes on until the request is
    // filled or the member ends. Asking for 100 bytes of a 60-byte member gets 60, then 0, and
    // returns 60. m_position moves only after the loop, so inside it the current place is
    // m_position + count.
    ULong count = 0;
    while (count < _length)
    {
        const ULong piece = std::min(_length - count, kMaxReadPiece);
        const int got = unzReadCurrentFile(m_file, static_cast<char*>(_buffer) + count, piece);
        if (got < 0)
            throw String("File '" + m_file_name + "' in the '" + m_pack_name + "' pack is damaged.");
        if (got == 0)
        {
            // The data ended before the size the directory gave: an error,
            // never a short file.
            if (m_position + count < m_size)
                throw String("File '" + m_file_name + "' in the '" + m_pack_name +
                             "' pack ends before its stated size.");
            break;
        }
        count += ULong(got);
    }
    m_position += count;
    return count;
    GUARD_END("ULong cZipFile::read(void *_buffer, const ULong _length)")
}

ULong cZipFile::write(const void*, const ULong)
{
    // A member is read-only: nothing is taken, and 0 bytes are reported.
    return 0;
}

Bool cZipFile::rewind()
{
    // Closing and reopening the current member restarts its decompression at the first byte. The
    // archive handle keeps the member selected, so it need not be located again.
    unzCloseCurrentFile(m_file);
    m_position = 0;
    return unzOpenCurrentFile(m_file) == UNZ_OK;
}

ULong cZipFile::seek(Long _distance, eSeekFrom _from)
{
    GUARD_BEGIN
    if (!m_file)
        return 0;
    // Signed and wide, so that a target before the start becomes negative and is clamped rather
    // than wrapping: from position 50, a distance of -80 gives -30 and then 0. SF_END counts
    // backwards from the end, so 100 in a 1000-byte member means 900.
    LongLong target = m_position;
    if (_from == SF_BEGIN)
        target = _distance;
    else if (_from == SF_CURRENT)
        target = LongLong(m_position) + _distance;
    else if (_from == SF_END)
        target = LongLong(m_size) - _distance;
    target = std::clamp<LongLong>(target, 0, m_size);

    // Compressed bytes can only be walked forwards: going back starts the
    // member again and reads up to the target.
    if (ULong(target) < m_position && !rewind())
        return m_position;
    // Going forwards means decompressing and discarding, at most 65536 bytes at a time: from 0 to
    // 150000 takes pieces of 65536, 65536 and 18928. read advances m_position itself, which is
    // what ends the loop.
    std::vector<char> scratch;
    while (m_position < ULong(target))
    {
        const ULong piece = std::min<ULong>(ULong(target) - m_position, 65536);
        scratch.resize(piece);
        if (read(scratch.data(), piece) == 0)
            break;
    }
    return m_position;
    GUARD_END("ULong cZipFile::seek(Long _distance, eSeekFrom _from)")
}

void cZipFile::close()
{
    GUARD_BEGIN
    if (!m_file)
        return;
    unzCloseCurrentFile(m_file);
    unzClose(m_file);
    // Cleared so that a second close, or the destructor after an explicit one, does nothing, and
    // read and seek return 0.
    m_file = nullptr;
    GUARD_END("void cZipFile::close()")
}

cZipFile::ZIP_FILE cZipFile::findOpenW(const WString& _pack_name)
{
    GUARD_BEGIN
    errno = 0;
    unzFile zip = openArchiveW(_pack_name);
    if (!zip)
    {
        // Saved at once, because building the text and showing the first box may change errno. It
        // was cleared before the open, so an older error is not shown.
        const int error = errno;
        const String text = toUTF8(_pack_name) + " is cannot be opened.";
        Platform::showMessageBox(text.c_str(), text.c_str(), Platform::MBI_NONE);
        const String number(Int{error});
        Platform::showMessageBox(number.c_str(), number.c_str(), Platform::MBI_NONE);
        throw text;
    }
    return zip;
    GUARD_END("cZipFile::ZIP_FILE cZipFile::findOpenW(const WString &_pack_name)")
}

cZipFile::ZIP_FILE cZipFile::findOpen(const String& _pack_name)
{
    GUARD_BEGIN
    unzFile zip = unzOpen(_pack_name.c_str());
    // Unlike findOpenW, this shows no message box and only throws. The caller must pass the
    // returned handle to findClose.
    if (!zip)
        throw String(_pack_name + " is cannot be opened.");
    return zip;
    GUARD_END("cZipFile::ZIP_FILE cZipFile::findOpen(const String &_pack_name)")
}

Bool cZipFile::findFirstFile(ZIP_FILE _zip_find, String& _file_name)
{
    GUARD_BEGIN
    const int result = unzGoToFirstFile(_zip_find);
    if (result == UNZ_END_OF_LIST_OF_FILE)
        return false;
    if (result != UNZ_OK)
        throw "Pack finder raise error during begin of search.";
    if (!currentName(_zip_find, _file_name))
        throw "Pack finder raise error during begin of search. (File name can't be obtained.)";
    return true;
    GUARD_END("Bool cZipFile::findFirstFile(cZipFile::ZIP_FILE _zip_find, String &_file_name)")
}

Bool cZipFile::findNextFile(ZIP_FILE _zip_find, String& _file_name)
{
    GUARD_BEGIN
    const int result = unzGoToNextFile(_zip_find);
    // The end of the directory is the ordinary finish of a search: false, with _file_name left as
    // it was. Other failures throw, so a broken walk is not mistaken for a complete one.
    if (result == UNZ_END_OF_LIST_OF_FILE)
        return false;
    if (result != UNZ_OK)
        throw "Pack finder raise error during search.";
    if (!currentName(_zip_find, _file_name))
        throw "Pack finder raise error during search. (File name can't be obtained.)";
    return true;
    GUARD_END("Bool cZipFile::findNextFile(cZipFile::ZIP_FILE _zip_find, String &_file_name)")
}

void cZipFile::findClose(ZIP_FILE _zip_find)
{
    GUARD_BEGIN
    if (unzClose(_zip_find) != UNZ_OK)
        throw "Error has occurred while closing zip find.";
    GUARD_END("void cZipFile::findClose(cZipFile::ZIP_FILE _zip_find)")
}

Bool cZipFile::getFilePos(ZIP_FILE _zip_find, cZipWrapper::ZIP_DIR& _zip_dir)
{
    unz_file_pos position;
    if (unzGetFilePos(_zip_find, &position) != UNZ_OK)
        return false;
    // Plain numbers and no handle, so the position can still open the member after findClose,
    // through a new handle on the same pack.
    _zip_dir.pos_in_zip_directory = position.pos_in_zip_directory;
    _zip_dir.num_of_file = position.num_of_file;
    return true;
}

}  // namespace Engine
