/*
 * Implements two sets of C callbacks through which minizip opens, reads, writes and seeks archive
 * files. The first set keeps its own position, size and 64 KB read buffer beside a raw descriptor,
 * so a seek only changes a number and a read tries the buffer before the disk. The second wraps a
 * stdio file whose last 128 bytes are a key, and undoes the XOR as bytes are read. In both, the
 * open callback allocates the stream that minizip passes to the other callbacks, and the close
 * callback frees it. Failures are reported by null, short counts or -1.
 */
#include "files/pack_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/system/descriptor_io.h"

namespace Engine
{

namespace
{

// minizip's mode bits to a stdio mode; none for a combination it never asks.
const char* stdioMode(int _mode)
{
    // The access bits are compared as a group, because a mode for reading and writing has the read
    // bit set too. The "e" in the mode strings asks glibc for close-on-exec.
    if ((_mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ)
        return "rbe";
    if (_mode & ZLIB_FILEFUNC_MODE_EXISTING)
        return "r+be";
    if (_mode & ZLIB_FILEFUNC_MODE_CREATE)
        return "wbe";
    return nullptr;
}

// The archive stream: a descriptor read through a buffer of our own. minizip
// seeks before nearly every read of the central directory; stdio answers
// each seek with a system call, this buffer answers them from memory.
constexpr std::size_t kPackBufferSize = 65536;

// The buffer holds the file's bytes from buffer_start up to, not including, buffer_start +
// buffer_length; a length of 0 means it holds nothing. The position is kept here and passed to
// each disk read and write.
struct sPackStream
{
    int fd = -1;
    std::uint64_t position = 0;
    std::uint64_t size = 0;
    std::uint64_t buffer_start = 0;
    std::size_t buffer_length = 0;
    bool failed = false;
    // Left uninitialized when the stream is created; buffer_length 0 keeps its content from being
    // read before the first fill.
    char buffer[kPackBufferSize];
};

// Called by minizip with the UTF-8 name: must not throw.
voidpf ZCALLBACK openPackFileW(voidpf, const char* _filename, int _mode)
{
    int flags = 0;
    if ((_mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ)
        flags = O_RDONLY;
    else if (_mode & ZLIB_FILEFUNC_MODE_EXISTING)
        flags = O_RDWR;
    else if (_mode & ZLIB_FILEFUNC_MODE_CREATE)
        flags = O_RDWR | O_CREAT | O_TRUNC;
    else
        return nullptr;
    if (!_filename)
        return nullptr;
    const int fd = Platform::openDescriptor(_filename, flags | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return nullptr;
    struct stat info;
    // The size is taken once here and later grows only through packWrite. The non-throwing new
    // turns a lack of memory into null, which minizip understands as a failed open.
    sPackStream* stream = ::fstat(fd, &info) == 0 ? new (std::nothrow) sPackStream : nullptr;
    if (!stream)
    {
        ::close(fd);
        return nullptr;
    }
    stream->fd = fd;
    stream->size = std::uint64_t(info.st_size);
    return stream;
}

// Each pass copies from the buffer, reads straight into the caller's memory, or refills the buffer
// and goes round again to copy from it. With 10000 bytes buffered at the position, a request for
// 70000 copies those first; the remaining 60000 are below the buffer size, so they come through a
// refill.
uLong ZCALLBACK packRead(voidpf, voidpf _stream, void* _buffer, uLong _size)
{
    sPackStream* stream = static_cast<sPackStream*>(_stream);
    char* out = static_cast<char*>(_buffer);
    uLong done = 0;
    while (done < _size)
    {
        const std::uint64_t at = stream->position;
        // Past the end the disk is not asked: minizip walks a directory
        // entry's extra field four bytes at a time, and a damaged entry may
        // claim 64 kB of it past the end of the file.
        if (at >= stream->size)
            break;
        if (at >= stream->buffer_start && at < stream->buffer_start + stream->buffer_length)
        {
            const std::size_t offset = std::size_t(at - stream->buffer_start);
            const std::size_t n =
                std::min<std::uint64_t>(_size - done, stream->buffer_length - offset);
            std::memcpy(out + done, stream->buffer + offset, n);
            done += n;
            stream->position += n;
            continue;
        }
        // A remainder at least as large as the buffer gains nothing from it, so it goes directly
        // to the caller. The buffer keeps its old range, which still matches the file.
        if (_size - done >= kPackBufferSize)
        {
            const ssize_t got = Platform::readDescriptorAt(stream->fd, out + done, _size - done, at);
            if (got <= 0)
            {
                // A result of 0 means the file ended before the recorded size: the read stops
                // short, but no error is flagged.
                stream->failed = got < 0;
                break;
            }
            done += uLong(got);
            stream->position += std::uint64_t(got);
            continue;
        }
        const ssize_t got = Platform::readDescriptorAt(stream->fd, stream->buffer, kPackBufferSize, at);
        // The buffer was overwritten, so its range must be updated before the result is checked; a
        // failed read leaves it marked empty.
        stream->buffer_start = at;
        stream->buffer_length = got > 0 ? std::size_t(got) : 0;
        if (got <= 0)
        {
            stream->failed = got < 0;
            break;
        }
    }
    return done;
}

// Writes at the stream's position without buffering. A short write advances the position only by
// the bytes that were written, and that count is returned.
uLong ZCALLBACK packWrite(voidpf, voidpf _stream, const void* _buffer, uLong _size)
{
    sPackStream* stream = static_cast<sPackStream*>(_stream);
    const ssize_t put =
        Platform::writeDescriptorAt(stream->fd, _buffer, _size, stream->position);
    // The buffer may hold bytes from the range just written, so it is dropped even when the write
    // fails.
    stream->buffer_length = 0;
    if (put < 0)
    {
        stream->failed = true;
        return 0;
    }
    stream->position += std::uint64_t(put);
    // Overwriting 50 bytes at 900 in a file of 1000 leaves the size at 1000; writing 200 there
    // raises it to 1100. Reads and seeks from the end depend on this value.
    stream->size = std::max(stream->size, stream->position);
    return uLong(put);
}

long ZCALLBACK packTell(voidpf, voidpf _stream)
{
    return long(static_cast<sPackStream*>(_stream)->position);
}

// Moves only the stored position and leaves the buffer valid. A target past the end is accepted,
// and packRead then returns 0 there; a target before the start fails and keeps the old position.
long ZCALLBACK packSeek(voidpf, voidpf _stream, uLong _offset, int _origin)
{
    sPackStream* stream = static_cast<sPackStream*>(_stream);
    std::int64_t base = 0;
    switch (_origin)
    {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = std::int64_t(stream->position);
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = std::int64_t(stream->size);
            break;
        default:
            return -1;
    }
    const std::int64_t target = base + std::int64_t(_offset);
    if (target < 0)
        return -1;
    stream->position = std::uint64_t(target);
    return 0;
}

// The stream is freed whatever close() returns, so it must not be used again after a failure
// either.
int ZCALLBACK packClose(voidpf, voidpf _stream)
{
    sPackStream* stream = static_cast<sPackStream*>(_stream);
    const int result = ::close(stream->fd);
    delete stream;
    return result;
}

int ZCALLBACK packError(voidpf, voidpf _stream)
{
    return static_cast<sPackStream*>(_stream)->failed ? 1 : 0;
}

constexpr long kKeySize = 128;

struct sKeyedStream
{
    std::FILE* file = nullptr;
    unsigned char key[kKeySize] = {};
    long size = 0;
};

// Opens the file and loads the key from its last 128 bytes. A file shorter than that fails at the
// seek and is closed again.
voidpf ZCALLBACK keyedOpen(voidpf, const char* _filename, int _mode)
{
    const char* mode = stdioMode(_mode);
    if (!_filename || !mode)
        return nullptr;
    std::FILE* file = std::fopen(_filename, mode);
    if (!file)
        return nullptr;
    sKeyedStream* stream = new (std::nothrow) sKeyedStream;
    if (!stream || std::fseek(file, -kKeySize, SEEK_END) != 0 ||
        std::fread(stream->key, 1, kKeySize, file) != std::size_t(kKeySize))
    {
        delete stream;
        std::fclose(file);
        return nullptr;
    }
    // Reading the key left the position at the real end. For a file of 1000 bytes this gives 872,
    // the offset where the key begins.
    stream->size = std::ftell(file) - kKeySize;
    std::rewind(file);
    stream->file = file;
    return stream;
}

uLong ZCALLBACK keyedRead(voidpf, voidpf _stream, void* _buffer, uLong _size)
{
    sKeyedStream* stream = static_cast<sKeyedStream*>(_stream);
    // The key index depends on the absolute offset, so it must be taken before fread moves it. A
    // read starting at 130 begins with key byte 2, which lets minizip seek anywhere and still
    // decode correctly.
    const long first = std::ftell(stream->file);
    if (first < 0)
        return 0;
    const std::size_t count = std::fread(_buffer, 1, _size, stream->file);
    unsigned char* bytes = static_cast<unsigned char*>(_buffer);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] ^= stream->key[(std::size_t(first) + i) % kKeySize];
    return uLong(count);
}

uLong ZCALLBACK keyedWrite(voidpf, voidpf _stream, const void* _buffer, uLong _size)
{
    sKeyedStream* stream = static_cast<sKeyedStream*>(_stream);
    return uLong(std::fwrite(_buffer, 1, _size, stream->file));
}

long ZCALLBACK keyedTell(voidpf, voidpf _stream)
{
    return std::ftell(static_cast<sKeyedStream*>(_stream)->file);
}

long ZCALLBACK keyedSeek(voidpf, voidpf _stream, uLong _offset, int _origin)
{
    sKeyedStream* stream = static_cast<sKeyedStream*>(_stream);
    long target = 0;
    switch (_origin)
    {
        case ZLIB_FILEFUNC_SEEK_SET:
            target = long(_offset);
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            target = std::ftell(stream->file) + long(_offset);
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            // The end is that of the data, not of the file: with 872 data bytes and a 128-byte
            // key, offset 0 leads to 872.
            target = stream->size + long(_offset);
            break;
        default:
            return -1;
    }
    return std::fseek(stream->file, target, SEEK_SET) == 0 ? 0 : -1;
}

int ZCALLBACK keyedClose(voidpf, voidpf _stream)
{
    sKeyedStream* stream = static_cast<sKeyedStream*>(_stream);
    const int result = std::fclose(stream->file);
    delete stream;
    return result;
}

int ZCALLBACK keyedError(voidpf, voidpf _stream)
{
    return std::ferror(static_cast<sKeyedStream*>(_stream)->file);
}

}  // namespace

// The callbacks cast the stream to sPackStream, so the set must be installed whole and not mixed
// with the keyed one. The opaque pointer is ignored by these callbacks.
void fillPackFileFuncs(zlib_filefunc_def* _funcs)
{
    _funcs->zopen_file = openPackFileW;
    _funcs->zread_file = packRead;
    _funcs->zwrite_file = packWrite;
    _funcs->ztell_file = packTell;
    _funcs->zseek_file = packSeek;
    _funcs->zclose_file = packClose;
    _funcs->zerror_file = packError;
    _funcs->opaque = nullptr;
}

void fillKeyedPackFileFuncs(zlib_filefunc_def* _funcs)
{
    _funcs->zopen_file = keyedOpen;
    _funcs->zread_file = keyedRead;
    _funcs->zwrite_file = keyedWrite;
    _funcs->ztell_file = keyedTell;
    _funcs->zseek_file = keyedSeek;
    _funcs->zclose_file = keyedClose;
    _funcs->zerror_file = keyedError;
    _funcs->opaque = nullptr;
}

}  // namespace Engine
