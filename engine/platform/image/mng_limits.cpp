/*
 * Walks the chunks of a JNG or MNG to judge it before decoding, and hands the library memory from
 * a capped, tracked pool. The three walks share one step: start behind the 8-byte signature, read
 * a big-endian length and a type, then jump over body and CRC. decodeMng runs them in the order
 * sides, cut-off, coverage, so the coverage sums work on sides already bounded. The static
 * allocation functions get no instance from the library and find it through s_current, so a
 * cMngMemory has to exist from before the library's first request until its cleanup is done.
 */
#include "platform/image/mng_limits.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/image/image.h"

namespace Platform
{

namespace
{

std::uint32_t bigEndian32(const std::uint8_t* _p)
{
    // Each byte is widened before its shift, so a high first byte never lands in a signed int's
    // sign bit. Bytes 00 00 01 00 give 256 whatever the host's byte order.
    return std::uint32_t(_p[0]) << 24 | std::uint32_t(_p[1]) << 16 | std::uint32_t(_p[2]) << 8 |
           std::uint32_t(_p[3]);
}

bool isChunk(const std::uint8_t* _type, const char* _name)
{
    return std::memcmp(_type, _name, 4) == 0;
}

bool sideTooLarge(std::uint32_t _side)
{
    return _side > kMaxImageSide;
}

// Plain shared state without a lock, which is why decodes may not run on two threads at once.
cMngMemory* s_current = nullptr;

}  // namespace

bool mngHeadersWithinLimits(const void* _data, std::size_t _size)
{
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(_data);
    std::size_t at = 8;
    // The size test has to come first: _size - 8 is unsigned and would wrap for shorter data.
    while (_size >= 8 && at <= _size - 8)
    {
        const std::uint32_t length = bigEndian32(bytes + at);
        const std::uint8_t* type = bytes + at + 4;
        const std::uint8_t* body = bytes + at + 8;
        const std::size_t available = _size - at - 8;
        if (length > available)
            break;
        const bool sized = isChunk(type, "MHDR") || isChunk(type, "IHDR") ||
                           isChunk(type, "JHDR") || isChunk(type, "BASI");
        if (sized && length >= 8 &&
            (sideTooLarge(bigEndian32(body)) || sideTooLarge(bigEndian32(body + 4))))
            return false;
        // A delta image may give the size of the block it changes.
        if (isChunk(type, "DHDR") && length >= 12 &&
            (sideTooLarge(bigEndian32(body + 4)) || sideTooLarge(bigEndian32(body + 8))))
            return false;
        // Length, type, body and CRC.
        if (available - length < 4)
            break;
        // An IHDR of length 13 at offset 8 takes 12 + 13 bytes, so the next chunk starts at 33.
        at += 12 + std::size_t(length);
    }
    return true;
}

bool mngChunkCutOff(const void* _data, std::size_t _size)
{
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(_data);
    std::size_t at = 8;
    while (_size >= 8 && at <= _size - 8)
    {
        const std::uint32_t length = bigEndian32(bytes + at);
        const std::uint8_t* type = bytes + at + 4;
        // Length, type, body and CRC.
        if (std::uint64_t(length) + 4 > _size - at - 8)
            return true;
        // The library reads nothing after the end chunk.
        if (isChunk(type, "MEND") || (isChunk(type, "IEND") && bytes[1] == 'J'))
            return false;
        at += 12 + std::size_t(length);
    }
    // Reached without an end chunk: 1 to 7 leftover bytes cannot hold a length and type and count
    // as a cut, while a walk that lands exactly on the end does not.
    return at != _size;
}

namespace
{

// Deflate spends at least two bits on a run of 258 bytes; Huffman-coded JPEG
// at least a bit on each 8 x 8 block.
constexpr std::uint64_t kMaxInflateRatio = 1032;
constexpr std::uint64_t kPixelsPerJpegBit = 64;

std::uint64_t bitsPerPngPixel(std::uint8_t _depth, std::uint8_t _colour_type)
{
    std::uint64_t channels = 1;
    if (_colour_type == 2)
        channels = 3;
    else if (_colour_type == 4)
        channels = 2;
    else if (_colour_type == 6)
        channels = 4;
    const std::uint64_t bits = channels * _depth;
    // pixels() divides by this value, so a depth of 0 in the file must not come through as 0.
    return bits != 0 ? bits : 1;
}

// The pixels one image inside the file can give: its area, or fewer when its
// data is too short for it.
struct sImageCover
{
    std::uint64_t area = 0;
    std::uint64_t bits_per_pixel = 0;
    bool jpeg = false;
    bool needs_data = false;
    std::uint64_t data = 0;

    std::uint64_t pixels() const
    {
        if (!needs_data)
            return area;
        // Ten bytes of data give at most 10 * 1032 * 8 / 24 = 3440 pixels at 24 bits each, or 10 *
        // 8 * 64 = 5120 as JPEG.
        const std::uint64_t most = jpeg ? data * 8 * kPixelsPerJpegBit
                                        : data * kMaxInflateRatio * 8 / bits_per_pixel;
        return most < area ? most : area;
    }
};

}  // namespace

bool mngDataMayFillCanvas(const void* _data, std::size_t _size)
{
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(_data);
    std::uint64_t canvas = 0;
    bool canvas_given = false;
    std::uint64_t covered = 0;
    sImageCover image;
    bool in_image = false;
    std::size_t at = 8;
    // Twelve bytes are the smallest chunk, an empty body between length, type and CRC. The bound
    // also keeps the subtraction in the length check below from wrapping.
    while (_size >= 12 && at <= _size - 12)
    {
        const std::uint32_t length = bigEndian32(bytes + at);
        const std::uint8_t* type = bytes + at + 4;
        const std::uint8_t* body = bytes + at + 8;
        if (length > _size - at - 12)
            break;
        if (isChunk(type, "MHDR") && length >= 8 && !canvas_given)
        {
            canvas = std::uint64_t(bigEndian32(body)) * bigEndian32(body + 4);
            canvas_given = true;
        }
        else if ((isChunk(type, "IHDR") && length >= 13) || (isChunk(type, "JHDR") && length >= 8) ||
                 (isChunk(type, "BASI") && length >= 8))
        {
            image = sImageCover();
            in_image = true;
            image.area = std::uint64_t(bigEndian32(body)) * bigEndian32(body + 4);
            image.jpeg = isChunk(type, "JHDR");
            // A BASI image counts with its full area even when no IDAT follows.
            image.needs_data = !isChunk(type, "BASI");
            if (isChunk(type, "IHDR"))
                image.bits_per_pixel = bitsPerPngPixel(body[8], body[9]);
            // A JNG is its own canvas.
            if (image.jpeg && !canvas_given)
            {
                canvas = image.area;
                canvas_given = true;
            }
        }
        else if (in_image && (image.jpeg ? isChunk(type, "JDAT") : isChunk(type, "IDAT")))
            image.data += length;
        else if (in_image && isChunk(type, "IEND"))
        {
            covered += image.pixels();
            in_image = false;
        }
        else if (isChunk(type, "MEND"))
            break;
        at += 12 + std::size_t(length);
    }
    // The walk may stop before the image's IEND; what it had gathered still counts. With no canvas
    // size found, canvas stays 0 and the answer is true.
    if (in_image)
        covered += image.pixels();
    return covered >= canvas;
}

// Each block carries a header that links it into the list of its decode.
struct alignas(std::max_align_t) cMngMemory::sBlock
{
    sBlock* previous;
    sBlock* next;
    std::size_t size;
};

cMngMemory::cMngMemory() : m_outer(s_current)
{
    s_current = this;
}

cMngMemory::~cMngMemory()
{
    while (m_blocks)
    {
        sBlock* block = m_blocks;
        m_blocks = block->next;
        std::free(block);
    }
    // Instances nest like a stack, so they must be destroyed in reverse order of construction.
    s_current = m_outer;
}

void* cMngMemory::allocate(std::size_t _length)
{
    cMngMemory* memory = s_current;
    if (!memory)
        return nullptr;
    // m_total never exceeds kMaxTotal, so the subtraction cannot wrap, whereas adding _length to
    // the total could. Only the requested bytes are counted, not the block headers.
    if (_length > kMaxRequest || _length > kMaxTotal - memory->m_total)
    {
        memory->m_refused = true;
        return nullptr;
    }
    void* raw = std::calloc(1, sizeof(sBlock) + _length);
    if (!raw)
        return nullptr;
    sBlock* block = static_cast<sBlock*>(raw);
    block->previous = nullptr;
    block->next = memory->m_blocks;
    block->size = _length;
    if (memory->m_blocks)
        memory->m_blocks->previous = block;
    memory->m_blocks = block;
    memory->m_total += _length;
    // The caller gets the address just behind the header. The header's alignment makes its size a
    // multiple of the strictest one, so that address suits every ordinary type.
    return block + 1;
}

void cMngMemory::deallocate(void* _pointer)
{
    cMngMemory* memory = s_current;
    if (!_pointer || !memory)
        return;
    // Steps back to the header, so only pointers handed out by allocate may come here, and while
    // the same instance is current, since the list head and total of that one are changed.
    sBlock* block = static_cast<sBlock*>(_pointer) - 1;
    if (block->previous)
        block->previous->next = block->next;
    else
        memory->m_blocks = block->next;
    if (block->next)
        block->next->previous = block->previous;
    memory->m_total -= block->size;
    std::free(block);
}

}  // namespace Platform
