/*
 * Decodes an Ogg Vorbis file from memory into one block of 16-bit PCM. decodeOgg wraps the bytes
 * in a memory source, and vorbisfile pulls from it through the read, seek and tell callbacks. The
 * format of the first stream is fixed before decoding, and the loop then appends decoded blocks
 * until the end, an error or the size limit.
 */
#include "platform/audio/ogg_reader.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

namespace Platform::Audio
{

namespace
{

// A stream that is nothing but gaps is corrupt, not merely damaged.
constexpr int kMaxHolesInARow = 64;

// The file in memory as vorbisfile's data source. Nothing here throws, so no
// exception can cross the library's frames.
struct sMemorySource
{
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

// Counts whole items, as fread does: with 10 bytes left, 5 items of 4 bytes asked for give 2, and
// 2 bytes stay unread.
size_t memoryRead(void* _buffer, size_t _size, size_t _count, void* _source)
{
    auto* src = static_cast<sMemorySource*>(_source);
    if (_size == 0)
        return 0;
    std::size_t left = src->size - src->pos;
    std::size_t items = left / _size;
    if (items > _count)
        items = _count;
    std::memcpy(_buffer, src->data + src->pos, items * _size);
    src->pos += items * _size;
    return items;
}

int memorySeek(void* _source, ogg_int64_t _offset, int _whence)
{
    auto* src = static_cast<sMemorySource*>(_source);
    ogg_int64_t base = 0;
    if (_whence == SEEK_CUR)
        base = ogg_int64_t(src->pos);
    else if (_whence == SEEK_END)
        base = ogg_int64_t(src->size);
    else if (_whence != SEEK_SET)
        return -1;
    ogg_int64_t target = base + _offset;
    // A refused seek leaves the position as it was. Keeping it within the size is what lets
    // memoryRead subtract without wrapping around.
    if (target < 0 || target > ogg_int64_t(src->size))
        return -1;
    src->pos = std::size_t(target);
    return 0;
}

long memoryTell(void* _source)
{
    return long(static_cast<sMemorySource*>(_source)->pos);
}

// Closes the decoder on every path out.
class cVorbisFile
{
public:
    bool open(sMemorySource& _source)
    {
        // There is no close callback because the bytes belong to the caller.
        ov_callbacks callbacks = {memoryRead, memorySeek, nullptr, memoryTell};
        m_open = ov_open_callbacks(&_source, &m_file, nullptr, 0, callbacks) == 0;
        return m_open;
    }
    ~cVorbisFile()
    {
        // Only an opened decoder is cleared here; ov_open_callbacks cleans up after itself when it
        // fails.
        if (m_open)
            ov_clear(&m_file);
    }
    OggVorbis_File* get() { return &m_file; }

private:
    OggVorbis_File m_file{};
    bool m_open = false;
};

}  // namespace

bool looksLikeOgg(const std::uint8_t* _data, std::size_t _size)
{
    // The size is tested first, so memcmp never reads past a short or empty input.
    return _size >= 4 && std::memcmp(_data, "OggS", 4) == 0;
}

bool decodeOgg(const std::uint8_t* _data, std::size_t _size, sPcmData& _out)
{
    if (!looksLikeOgg(_data, _size))
        return false;
    // Declared before the decoder, which keeps a pointer to it, so it is destroyed after the
    // decoder.
    sMemorySource source = {_data, _size, 0};
    cVorbisFile file;
    if (!file.open(source))
        return false;

    vorbis_info* info = ov_info(file.get(), -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < kMinSampleRate ||
        info->rate > kMaxSampleRate)
        return false;
    const int channels = info->channels;
    const long rate = info->rate;

    _out.frequency = int(rate);
    _out.channels = channels;
    _out.bitsPerSample = 16;
    _out.bytes.clear();
    ogg_int64_t total = ov_pcm_total(file.get(), -1);
    if (total > 0)
    {
        // The total only sizes the reservation. It comes from the file, so it is capped to keep a
        // corrupt one from asking for huge memory.
        std::size_t expected = std::size_t(total) * _out.frameSize();
        _out.bytes.reserve(expected < kMaxPcmBytes ? expected : kMaxPcmBytes);
    }

    char buffer[16384];
    int holes_in_a_row = 0;
    for (;;)
    {
        int section = 0;
        // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples. The result is a
        // count of bytes, not of frames.
        long got = ov_read(file.get(), buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0)
            break;
        // Up to 63 gaps in a row are skipped; the 64th falls through to the failure below, as
        // other errors do at once. A decoded block resets the count.
        if (got == OV_HOLE && ++holes_in_a_row < kMaxHolesInARow)
            continue;  // a gap in the data: decoding goes on after it
        if (got < 0)
            return false;
        holes_in_a_row = 0;
        // In a chained file the next stream may have another format, and its frames could not be
        // appended to the same block.
        vorbis_info* now = ov_info(file.get(), section);
        if (!now || now->channels != channels || now->rate != rate)
            return false;
        if (_out.bytes.size() + std::size_t(got) > kMaxPcmBytes)
            return false;
        _out.bytes.insert(_out.bytes.end(), buffer, buffer + got);
    }
    // A file that decodes without error but holds no frame is refused as well.
    return _out.frameCount() > 0;
}

}  // namespace Platform::Audio
