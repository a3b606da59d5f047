/*
 * Turns a WAVE file held in memory into whole PCM frames plus their rate, channel count and sample
 * width. decodeWav checks the RIFF header, walks the chunks once, hands the format chunk to
 * readFormat and notes where the samples lie, then copies them out. Header fields are put together
 * byte by byte, so neither the host's byte order nor the buffer's alignment matters to them.
 */
#include "platform/audio/wav_reader.h"

#include <cstring>

namespace Platform::Audio
{

namespace
{

constexpr std::uint16_t kFormatPcm = 0x0001;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t readU16(const std::uint8_t* _p)
{
    return std::uint16_t(_p[0] | (_p[1] << 8));
}

std::uint32_t readU32(const std::uint8_t* _p)
{
    return std::uint32_t(_p[0]) | (std::uint32_t(_p[1]) << 8) | (std::uint32_t(_p[2]) << 16) |
           (std::uint32_t(_p[3]) << 24);
}

struct sFormat
{
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    std::size_t blockAlign = 0;
};

// Fills _format as it goes and may leave it half written when it answers false. The last check
// ties the block size to the other fields: 16-bit stereo must declare 2 * 2 = 4 bytes. It also
// guarantees decodeWav a divisor of at least 1.
bool readFormat(const std::uint8_t* _chunk, std::size_t _size, sFormat& _format)
{
    if (_size < 16)
        return false;
    std::uint16_t tag = readU16(_chunk);
    if (tag == kFormatExtensible)
    {
        // cbSize, valid bits and channel mask precede the sub-format, whose
        // first two bytes carry the plain format tag.
        if (_size < 40 || readU16(_chunk + 24) != kFormatPcm)
            return false;
    }
    else if (tag != kFormatPcm)
    {
        return false;
    }
    _format.channels = readU16(_chunk + 2);
    std::uint32_t rate = readU32(_chunk + 4);
    _format.blockAlign = readU16(_chunk + 12);
    _format.bits = readU16(_chunk + 14);
    if (_format.channels < 1 || _format.channels > 2)
        return false;
    // Compared while still unsigned, because a rate beyond the int range could turn negative in
    // the cast below.
    if (rate < std::uint32_t(kMinSampleRate) || rate > std::uint32_t(kMaxSampleRate))
        return false;
    _format.frequency = int(rate);
    if (_format.bits != 8 && _format.bits != 16)
        return false;
    return _format.blockAlign == std::size_t(_format.channels) * std::size_t(_format.bits / 8);
}

}  // namespace

bool looksLikeWav(const std::uint8_t* _data, std::size_t _size)
{
    return _size >= 12 && std::memcmp(_data, "RIFF", 4) == 0 &&
           std::memcmp(_data + 8, "WAVE", 4) == 0;
}

bool decodeWav(const std::uint8_t* _data, std::size_t _size, sPcmData& _out)
{
    if (!looksLikeWav(_data, _size))
        return false;

    sFormat format;
    bool have_format = false;
    const std::uint8_t* samples = nullptr;
    std::size_t sample_bytes = 0;

    std::size_t pos = 12;
    // pos never passes _size, so this unsigned subtraction cannot wrap.
    while (_size - pos >= 8)
    {
        const std::uint8_t* header = _data + pos;
        std::size_t declared = readU32(header + 4);
        pos += 8;
        std::size_t available = _size - pos;
        if (std::memcmp(header, "fmt ", 4) == 0)
        {
            if (declared > available || !readFormat(_data + pos, declared, format))
                return false;
            have_format = true;
        }
        else if (std::memcmp(header, "data", 4) == 0)
        {
            // Samples met before the format chunk are remembered, and the walk goes on until a
            // format is read.
            samples = _data + pos;
            sample_bytes = declared < available ? declared : available;
            if (have_format)
                break;
        }
        if (declared >= available)
            break;
        // Chunks are padded to an even size.
        pos += declared + (declared & 1);
        if (pos > _size)
            break;
    }

    if (!have_format || !samples)
        return false;
    std::size_t frame_size = format.blockAlign;
    // A partial frame at the end is dropped: 10 bytes of 4-byte frames give 2 frames, so 8 bytes
    // are copied.
    std::size_t frames = sample_bytes / frame_size;
    if (frames == 0 || frames * frame_size > kMaxPcmBytes)
        return false;

    _out.frequency = format.frequency;
    _out.channels = format.channels;
    _out.bitsPerSample = format.bits;
    _out.bytes.assign(samples, samples + frames * frame_size);
    return true;
}

}  // namespace Platform::Audio
