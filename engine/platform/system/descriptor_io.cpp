/*
 * Wraps the POSIX open, read and write calls so that passing errors are retried a limited number
 * of times. Each function goes through retried; the two sequential ones also loop over short
 * transfers, while the positioned ones make a single transfer and hand back its result.
 */
#include "platform/system/descriptor_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace Platform
{

namespace
{

bool isPassing(int _error)
{
    return _error == EINTR || _error == EAGAIN;
}

// Calls _call until it answers other than a passing error, or the retries
// run out; answers its last result.
template <typename tCall>
auto retried(tCall _call)
{
    // The first call counts too, so there are at most kDescriptorRetries calls. errno is looked at
    // only after a negative result, as success does not reset it.
    auto result = _call();
    for (int retries = 1; result < 0 && isPassing(errno) && retries < kDescriptorRetries; ++retries)
        result = _call();
    return result;
}

}  // namespace

int openDescriptor(const char* _path, int _flags, mode_t _mode)
{
    return retried([&] { return ::open(_path, _flags, _mode); });
}

std::size_t readDescriptor(int _fd, void* _buffer, std::size_t _length)
{
    // For 10 bytes arriving as 4 and 6, the second read starts at offset 4 and asks for 6.
    std::size_t count = 0;
    while (count < _length)
    {
        const ssize_t got =
            retried([&] { return ::read(_fd, static_cast<char*>(_buffer) + count, _length - count); });
        if (got <= 0)
            break;
        count += std::size_t(got);
    }
    return count;
}

std::size_t writeDescriptor(int _fd, const void* _data, std::size_t _length)
{
    std::size_t count = 0;
    while (count < _length)
    {
        const ssize_t put = retried(
            [&] { return ::write(_fd, static_cast<const char*>(_data) + count, _length - count); });
        if (put <= 0)
            break;
        count += std::size_t(put);
    }
    return count;
}

ssize_t readDescriptorAt(int _fd, void* _buffer, std::size_t _length, std::uint64_t _at)
{
    // May return fewer bytes than asked; the descriptor's own position does not move.
    return retried([&] { return ::pread(_fd, _buffer, _length, off_t(_at)); });
}

ssize_t writeDescriptorAt(int _fd, const void* _data, std::size_t _length, std::uint64_t _at)
{
    return retried([&] { return ::pwrite(_fd, _data, _length, off_t(_at)); });
}

}  // namespace Platform
