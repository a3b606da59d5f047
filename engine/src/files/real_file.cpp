/*
 * Carries the engine's file interface over to a POSIX descriptor. Both constructors go through
 * openNative, which throws when the file cannot be opened; afterwards the object owns the
 * descriptor until close() or the destructor releases it. An m_file of -1 means closed, and the
 * operations then return 0 or do nothing. The position lives in the descriptor itself, so reads,
 * writes and seeks share it.
 */
#include "files/real_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/error.h"
#include "platform/system/descriptor_io.h"

namespace Engine
{

namespace
{

// Neither bit set falls through to reading only. The POSIX access modes are not independent bits,
// so reading with writing needs its own value.
int accessFlags(ULong _access)
{
    const bool can_read = (_access & GENERIC_READ) != 0;
    const bool can_write = (_access & GENERIC_WRITE) != 0;
    if (can_read && can_write)
        return O_RDWR;
    if (can_write)
        return O_WRONLY;
    return O_RDONLY;
}

}  // namespace

cRealFile::cRealFile(const String& _file_name, const ULong _access, const ULong _creating)
{
    GUARD_BEGIN
    openNative(_file_name, _file_name, _access, _creating);
    GUARD_END(
        "cRealFile::cRealFile(const String &_file_name, const ULong _access, const ULong "
        "_creating)")
}

cRealFile::cRealFile(const WString& _file_name, const ULong _access, const ULong _creating)
{
    GUARD_BEGIN
    const String native = toUTF8(_file_name);
    openNative(native, native, _access, _creating);
    GUARD_END(
        "cRealFile::cRealFile(const WString &_file_name, const ULong _access, const ULong "
        "_creating)")
}

cRealFile::~cRealFile()
{
    try
    {
        // During destruction this call runs cRealFile's own close(), even for a derived class that
        // overrides it.
        close();
    }
    catch (...)
    {
        // A destructor has nowhere to send the error; close() cannot fail
        // in a way the caller could act on.
    }
}

// The native name is used for opening, the shown name only for the error text. m_file is set last,
// so a failed open leaves the object closed.
void cRealFile::openNative(const String& _native_name, const String& _shown_name, ULong _access,
                           ULong _creating)
{
    int flags = accessFlags(_access) | O_CLOEXEC;
    if (_creating == CREATE_ALWAYS)
        flags |= O_CREAT | O_TRUNC;

    // The permission bits matter only when O_CREAT makes a new file; an existing one keeps its
    // own.
    const int fd = Platform::openDescriptor(_native_name.c_str(), flags, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw String("Can't open file \"" + _shown_name + "\".");
    m_file = fd;
}

ULong cRealFile::getSize() const
{
    GUARD_BEGIN
    if (m_file < 0)
        return 0;
    // The length is found by moving to the end, so the position is remembered first and put back
    // afterwards. A descriptor that cannot seek, such as a pipe, fails here and gives 0xFFFFFFFF.
    const off_t here = ::lseek(m_file, 0, SEEK_CUR);
    if (here < 0)
        return ULong(-1);
    const off_t length = ::lseek(m_file, 0, SEEK_END);
    ::lseek(m_file, here, SEEK_SET);
    if (length < 0)
        return ULong(-1);
    return ULong(length);
    GUARD_END("ULong cRealFile::getSize() const")
}

ULong cRealFile::seek(Long _distance, eSeekFrom _from)
{
    GUARD_BEGIN
    if (m_file < 0)
        return 0;
    int whence = SEEK_SET;
    if (_from == SF_CURRENT)
        whence = SEEK_CUR;
    else if (_from == SF_END)
        whence = SEEK_END;
    const off_t position = ::lseek(m_file, off_t(_distance), whence);
    if (position < 0)
        return ULong(-1);
    return ULong(position);
    GUARD_END("ULong cRealFile::seek(Long _distance, eSeekFrom _from)")
}

ULong cRealFile::read(void* _buffer, const ULong _length)
{
    GUARD_BEGIN
    if (m_file < 0)
        return 0;
    return ULong(Platform::readDescriptor(m_file, _buffer, _length));
    GUARD_END("ULong cRealFile::read(void *_buffer, const ULong _length)")
}

ULong cRealFile::write(const void* _data, const ULong _length)
{
    GUARD_BEGIN
    if (m_file < 0)
        return 0;
    return ULong(Platform::writeDescriptor(m_file, _data, _length));
    GUARD_END("ULong cRealFile::write(const void *_data, const ULong _length)")
}

void cRealFile::close()
{
    GUARD_BEGIN
    if (m_file < 0)
        return;
    // On Linux the descriptor is released even when close() reports EINTR, so
    // it is closed once: a second call could close a descriptor reused since.
    ::close(m_file);
    // Makes a second close(), including the one from the destructor, do nothing.
    m_file = -1;
    GUARD_END("void cRealFile::close()")
}

}  // namespace Engine
