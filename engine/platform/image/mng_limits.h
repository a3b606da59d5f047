#pragma once
// What a JNG or MNG is held to before and while the library decodes it.
//
// The library reports only the first header to the decoder, so every header
// inside the file (MHDR, IHDR, JHDR, BASI and a delta's block size) is checked
// here against kMaxImageSide before the library sees the data.
//
// Its memory comes through cMngMemory: one decode at a time (one thread), each
// request above the cap refused, and whatever the library did not give back
// by the end of the decode (it loses row buffers on some damaged files) freed
// when the decode's cMngMemory goes.

#include <cstddef>
#include <cstdint>

#include "platform/image/image.h"

namespace Platform
{

// False when a header inside the file gives a side above kMaxImageSide. Walks
// the chunks after the 8-byte signature; a chunk cut off by the end of the
// data ends the walk (the library reports the truncation itself).
bool mngHeadersWithinLimits(const void* _data, std::size_t _size);

// True when the file ends inside a chunk, or before its end chunk (MEND, or
// IEND of a JNG) when a chunk does. The library would first allocate the
// length the cut chunk claims, up to 2 GB, and then fail for the missing data.
bool mngChunkCutOff(const void* _data, std::size_t _size);

// False when the images of the file cannot cover the canvas its first header
// claims: the images' areas fall short of it, or an image's data is too short
// for its area (deflate inflates at most 1032 times, JPEG gives at most 64
// pixels a bit). The canvas is allocated, and the library paints all of it,
// before the first row of data is read: an MNG of 8192 x 8192 holding one
// 5 x 3 frame took seconds and hundreds of megabytes.
bool mngDataMayFillCanvas(const void* _data, std::size_t _size);

class cMngMemory
{
public:
    // The most one request, and all requests together, may take: a picture of
    // the largest size with 16-bit channels, and room for a second one.
    static constexpr std::size_t kMaxRequest = std::size_t(kMaxImageSide) * kMaxImageSide * 8;
    static constexpr std::size_t kMaxTotal = 2 * kMaxRequest;

    // Makes this the memory of the library's callbacks until it is destroyed.
    cMngMemory();
    // Frees what the library still holds.
    ~cMngMemory();
    cMngMemory(const cMngMemory&) = delete;
    cMngMemory& operator=(const cMngMemory&) = delete;

    // The library's callbacks: zeroed memory, or null past the caps.
    static void* allocate(std::size_t _length);
    static void deallocate(void* _pointer);

    // True once a request was refused for its size.
    bool refused() const { return m_refused; }

private:
    struct sBlock;
    sBlock* m_blocks = nullptr;
    std::size_t m_total = 0;
    bool m_refused = false;
    cMngMemory* m_outer = nullptr;
};

}  // namespace Platform
