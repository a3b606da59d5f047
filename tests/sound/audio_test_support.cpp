/*
 * Gives the sound tests their input and their ears: fixture bytes, files served from memory, and
 * the peak of the mix. The file callbacks work on one shared state, where open hands out a handle,
 * seek tells the size, read copies onward from the handle's position and close forgets it. Each
 * call is logged before its outcome is decided, so refused calls show up too.
 */
#include "audio_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/audio/audio_output.h"
#include "support/test_paths.h"

namespace SoundTest
{

namespace
{

// Runs before main, so before OpenAL reads its configuration.
const bool s_null_backend = []
{
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    // The final 0 in both calls keeps a value already set in the environment.
    return true;
}();

}  // namespace

std::string fixturePath(const std::string& _name)
{
    return TestSupport::fixtures() + "/sound/" + _name;
}

std::vector<std::uint8_t> fixture(const std::string& _name)
{
    std::ifstream in(fixturePath(_name), std::ios::binary);
    if (!in)
        throw std::runtime_error("missing fixture " + _name);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

sMemoryFiles& sMemoryFiles::get()
{
    static sMemoryFiles s_files;
    return s_files;
}

// Open handles are forgotten as well, and numbering restarts, so the next successful open gives 1.
void sMemoryFiles::reset()
{
    *this = sMemoryFiles();
}

unsigned int sMemoryFiles::fileOpen(const char* _name)
{
    sMemoryFiles& self = get();
    self.calls.push_back(std::string("open ") + _name);
    if (!self.files.count(_name))
        return 0;
    // Counting up first keeps 0 free to mean a failed open.
    unsigned int handle = ++self.lastHandle;
    self.open[handle].name = _name;
    return handle;
}

int sMemoryFiles::fileSeek(unsigned int _handle, int _position, int _mode)
{
    sMemoryFiles& self = get();
    self.calls.push_back("seek");
    auto it = self.open.find(_handle);
    if (it == self.open.end() || _position != 0 || _mode != 2)
        return 0;
    // The read position stays where it was, so asking for the size needs no seek back.
    return int(self.files[it->second.name].size());
}

int sMemoryFiles::fileRead(unsigned int _handle, void* _buffer, int _size)
{
    sMemoryFiles& self = get();
    self.calls.push_back("read");
    auto it = self.open.find(_handle);
    if (it == self.open.end())
        return -1;
    if (self.failingReads.count(it->second.name))
        throw std::runtime_error("read failed");
    const std::vector<std::uint8_t>& data = self.files[it->second.name];
    std::size_t left = data.size() - it->second.pos;
    // A short read at the end: with 10 bytes left, a request for 64 copies 10, and the next one
    // returns 0.
    std::size_t count = left < std::size_t(_size) ? left : std::size_t(_size);
    std::memcpy(_buffer, data.data() + it->second.pos, count);
    it->second.pos += count;
    return int(count);
}

void sMemoryFiles::fileClose(unsigned int _handle)
{
    sMemoryFiles& self = get();
    self.calls.push_back("close");
    self.open.erase(_handle);
}

int renderPeak(int _frames)
{
    std::vector<std::int16_t> mix(std::size_t(_frames) * 2);
    // Throwing keeps a failed render from passing as silence.
    if (Platform::Audio::renderLoopbackMix(mix.data(), _frames) != 0)
        throw std::runtime_error("no loopback mix");
    int peak = 0;
    for (std::int16_t v : mix)
        peak = std::max(peak, std::abs(int(v)));
    return peak;
}

void renderAway(int _frames)
{
    renderPeak(_frames);
}

}  // namespace SoundTest
