// A sound file as sox decodes it: 16-bit mono samples at 44.1 kHz, the rate
// of the loopback device and of the program's recordings. Empty when sox
// cannot read it. Tests compare what was played with this.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport
{

inline std::vector<float> decodeWithSox(const std::filesystem::path& _file)
{
    std::vector<float> samples;
    const std::string command =
        "sox " + _file.string() + " -t raw -r 44100 -c 1 -b 16 -e signed-integer - 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return samples;
    std::int16_t value = 0;
    while (std::fread(&value, sizeof value, 1, pipe) == 1)
        samples.push_back(float(value));
    ::pclose(pipe);
    return samples;
}

}  // namespace TestSupport
