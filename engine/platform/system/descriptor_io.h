#pragma once
// Disk I/O on POSIX descriptors, with the one retry rule of the engine: EINTR
// and EAGAIN are passing states and the call is made again, at most
// kDescriptorRetries times in a row, so that a descriptor that keeps answering
// EAGAIN cannot hang the frame. Any other error ends the call at once.
// Never throws: minizip's callbacks use it too.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace Platform
{

constexpr int kDescriptorRetries = 1000;

// ::open by the rule; -1 with errno set when it failed.
int openDescriptor(const char* _path, int _flags, mode_t _mode = 0);

// Reads or writes until the whole length is done, the file ends (reading) or a
// lasting error; answers the count done.
std::size_t readDescriptor(int _fd, void* _buffer, std::size_t _length);
std::size_t writeDescriptor(int _fd, const void* _data, std::size_t _length);

// One ::pread or ::pwrite at a position, made again by the rule; the
// result of the last call.
ssize_t readDescriptorAt(int _fd, void* _buffer, std::size_t _length, std::uint64_t _at);
ssize_t writeDescriptorAt(int _fd, const void* _data, std::size_t _length, std::uint64_t _at);

}  // namespace Platform
