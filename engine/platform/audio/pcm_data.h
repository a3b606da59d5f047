#pragma once
// A decoded sample: interleaved frames of one or two channels, 8-bit unsigned
// or 16-bit signed little-endian, as OpenAL takes them.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform::Audio
{

struct sPcmData
{
    int frequency = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<std::uint8_t> bytes;

    std::size_t frameSize() const { return std::size_t(channels) * std::size_t(bitsPerSample / 8); }
    std::size_t frameCount() const { return frameSize() ? bytes.size() / frameSize() : 0; }
};

// Rates outside this range are taken as a corrupt header.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 384000;

// The most decoded bytes one sample may take (about 50 minutes of 44.1 kHz
// stereo); a file that claims more is refused rather than exhausting memory.
constexpr std::size_t kMaxPcmBytes = std::size_t(512) * 1024 * 1024;

}  // namespace Platform::Audio
