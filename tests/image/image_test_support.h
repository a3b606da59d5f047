#pragma once
// Reading the image fixtures. Every fixture in tests/fixtures/image was made
// by ImageMagick's convert from a raw pixel file beside it; the commands are
// in tests/fixtures/image/make_fixtures.sh.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "support/test_paths.h"

namespace ImageTest
{

inline std::string fixturePath(const std::string& _name)
{
    return TestSupport::fixtures() + "/image/" + _name;
}

inline std::vector<std::uint8_t> readFixture(const std::string& _name)
{
    std::ifstream in(fixturePath(_name), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A raw R, G, B, A file as A8R8G8B8 values.
inline std::vector<std::uint32_t> readRawRgba(const std::string& _name)
{
    std::vector<std::uint8_t> bytes = readFixture(_name);
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
    {
        pixels.push_back((std::uint32_t(bytes[i + 3]) << 24) | (std::uint32_t(bytes[i]) << 16) |
                         (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2]);
    }
    return pixels;
}

inline int channelDistance(std::uint32_t _a, std::uint32_t _b)
{
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int d = int((_a >> shift) & 0xFF) - int((_b >> shift) & 0xFF);
        most = std::max(most, d < 0 ? -d : d);
    }
    return most;
}

}  // namespace ImageTest
