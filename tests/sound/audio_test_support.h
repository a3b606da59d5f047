#pragma once
// Helpers shared by the sound tests: the fixture folder, files served from
// memory through the sound library's file callbacks, and reading the mix of
// a loopback device back.
//
// Every test process uses OpenAL Soft's null backend (set before OpenAL
// starts), so no sound hardware is needed; tests that listen to the mix
// select the loopback device.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace SoundTest
{

// The bytes of a file of tests/fixtures/sound.
std::vector<std::uint8_t> fixture(const std::string& _name);
std::string fixturePath(const std::string& _name);

// Files served to the sound library from memory. The callbacks are plain
// functions, so the state is process-wide; reset() clears it.
struct sMemoryFiles
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    struct sOpen
    {
        std::string name;
        std::size_t pos = 0;
    };
    std::map<unsigned int, sOpen> open;
    unsigned int lastHandle = 0;
    std::vector<std::string> calls;
    // Names whose read throws, to see an error leave the library.
    std::set<std::string> failingReads;

    static sMemoryFiles& get();
    void reset();

    static unsigned int fileOpen(const char* _name);
    static int fileSeek(unsigned int _handle, int _position, int _mode);
    static int fileRead(unsigned int _handle, void* _buffer, int _size);
    static void fileClose(unsigned int _handle);
};

// Renders frames of the loopback mix (stereo) and answers its peak value.
int renderPeak(int _frames);
// Renders and throws away frames, so that OpenAL's short fades settle.
void renderAway(int _frames);

// Below this the mix counts as silent (the mixer dithers by a step or two).
constexpr int kSilence = 8;

}  // namespace SoundTest
