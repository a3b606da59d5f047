// PNG through libpng: every colour type, bit depth and interlacing, with tRNS
// transparency, within the size limit of image.h and a few MiB of data for
// each chunk. libpng reports errors by a long jump back into decodePng;
// nothing on the way owns resources (the pixel buffer belongs to the caller's
// image, the row pointers to the state struct), and no exception ever passes
// through the library.

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "platform/image/image.h"
#include "platform/image/image_reader.h"

namespace Platform
{

namespace
{

// The most data libpng keeps of one chunk, and the most text it inflates
// from one: ancillary chunks (texts, suggested palettes, profiles) are small.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t(4) << 20;
// libpng only warns about a chunk longer than kMaxChunkBytes and then asks for
// the whole length it claims (2 GiB in a file of a few bytes), zeroed, before
// it finds the data missing; so every request of the library above this is an
// error. Twice the chunk limit: a chunk's data comes with a terminator, an
// sPLT's entries take up to 5/3 of its bytes, and the rows of the largest
// picture need far less.
constexpr png_alloc_size_t kMaxRequestBytes = 2 * kMaxChunkBytes;

png_voidp allocate(png_structp _png, png_alloc_size_t _size)
{
    if (_size > kMaxRequestBytes)
        png_error(_png, "a chunk is too large");
    return std::malloc(_size);
}

void release(png_structp, png_voidp _pointer)
{
    std::free(_pointer);
}

struct sPngSource
{
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
    char message[200];
};

void readData(png_structp _png, png_bytep _out, png_size_t _length)
{
    sPngSource* source = static_cast<sPngSource*>(png_get_io_ptr(_png));
    if (_length > source->size - source->position)
        png_error(_png, "the data is truncated");
    std::memcpy(_out, source->data + source->position, _length);
    source->position += _length;
}

void onError(png_structp _png, png_const_charp _message)
{
    sPngSource* source = static_cast<sPngSource*>(png_get_io_ptr(_png));
    if (source)
    {
        std::strncpy(source->message, _message ? _message : "error", sizeof(source->message) - 1);
        source->message[sizeof(source->message) - 1] = 0;
    }
    png_longjmp(_png, 1);
}

void onWarning(png_structp, png_const_charp) {}

std::uint32_t readBigEndian32(const std::uint8_t* _bytes)
{
    return (std::uint32_t(_bytes[0]) << 24) | (std::uint32_t(_bytes[1]) << 16) |
           (std::uint32_t(_bytes[2]) << 8) | std::uint32_t(_bytes[3]);
}

// Deflate spends at least two bits on a run of 258 bytes, so no stream
// inflates to more than 1032 times its size.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// Whether the image data chunks can hold the picture the header claims.
// libpng fills the rows only as the data comes, but the rows are allocated
// first: a file of a few bytes claiming 8192 x 8192 pixels would have a
// quarter of a gigabyte zeroed and read through before the data runs out. A
// file whose chunks are damaged is passed on, for libpng to name the fault.
bool mayHoldThePicture(const std::uint8_t* _data, std::size_t _size)
{
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kHeaderData = 13;
    if (_size < kSignature + 8 + kHeaderData || std::memcmp(_data + kSignature + 4, "IHDR", 4) != 0)
        return true;
    const std::uint8_t* header = _data + kSignature + 8;
    const std::uint64_t width = readBigEndian32(header);
    const std::uint64_t height = readBigEndian32(header + 4);
    const std::uint64_t depth = header[8];
    std::uint64_t channels = 1;
    switch (header[9])
    {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            channels = 2;
            break;
        case PNG_COLOR_TYPE_RGB:
            channels = 3;
            break;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            channels = 4;
            break;
        default:
            break;
    }
    if (width > kMaxImageSide || height > kMaxImageSide || depth > 16)
        return true;
    // The bytes of the pixels alone, without the filter byte of each row:
    // no fewer whether the picture is interlaced or not.
    const std::uint64_t least_inflated = width * height * channels * depth / 8;

    bool image_data = false;
    std::uint64_t compressed = 0;
    std::size_t position = kSignature;
    while (_size - position >= 12)
    {
        const std::uint64_t length = readBigEndian32(_data + position);
        const std::uint8_t* type = _data + position + 4;
        const bool data_chunk = std::memcmp(type, "IDAT", 4) == 0;
        if (!data_chunk && std::memcmp(type, "IEND", 4) == 0)
            break;
        // A cut chunk holds no more than the file has left.
        const std::uint64_t held = std::min<std::uint64_t>(length, _size - position - 12);
        if (data_chunk)
        {
            image_data = true;
            compressed += held;
        }
        if (held < length)
            break;
        position += std::size_t(length) + 12;
    }
    // Without image data libpng stops in the header chunks, before any row
    // is allocated, with the error that names the fault.
    return !image_data || compressed * kMaxInflateRatio >= least_inflated;
}

// Everything that must survive the long jump lives here, outside the frame
// that calls setjmp.
struct sPngDecode
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_bytep> rows;
};

bool runDecode(sPngDecode& _state, sPngSource& _source, sImage& _image)
{
    if (setjmp(png_jmpbuf(_state.png)))
        return false;

    png_set_read_fn(_state.png, &_source, readData);
    png_set_user_limits(_state.png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_malloc_max(_state.png, kMaxChunkBytes);
    // Ancillary chunks with a bad check sum are skipped rather than trusted.
    png_set_crc_action(_state.png, PNG_CRC_DEFAULT, PNG_CRC_DEFAULT);
    png_read_info(_state.png, _state.info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bit_depth = 0;
    int color_type = 0;
    png_get_IHDR(_state.png, _state.info, &width, &height, &bit_depth, &color_type, nullptr,
                 nullptr, nullptr);
    const bool has_trns = png_get_valid(_state.png, _state.info, PNG_INFO_tRNS) != 0;
    switch (color_type)
    {
        case PNG_COLOR_TYPE_PALETTE:
            _image.info.source_format = kFormatP8;
            break;
        case PNG_COLOR_TYPE_GRAY:
            _image.info.source_format = has_trns ? kFormatA8L8 : kFormatL8;
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            _image.info.source_format = kFormatA8L8;
            break;
        case PNG_COLOR_TYPE_RGB:
            _image.info.source_format = has_trns ? kFormatA8R8G8B8 : kFormatR8G8B8;
            break;
        default:
            _image.info.source_format = kFormatA8R8G8B8;
            break;
    }

    // To 8-bit B, G, R, A in memory: one A8R8G8B8 value a pixel.
    png_set_expand(_state.png);
    png_set_scale_16(_state.png);
    if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(_state.png);
    png_set_bgr(_state.png);
    png_set_filler(_state.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(_state.png);
    png_read_update_info(_state.png, _state.info);
    if (png_get_rowbytes(_state.png, _state.info) != png_size_t(width) * 4)
        png_error(_state.png, "unexpected row size");

    _image.info.width = width;
    _image.info.height = height;
    _image.pixels.assign(std::size_t(width) * height, 0);
    _state.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        _state.rows[y] = reinterpret_cast<png_bytep>(_image.pixels.data() + std::size_t(y) * width);
    png_read_image(_state.png, _state.rows.data());
    // Reads to the end chunk, so that a cut file is an error.
    png_read_end(_state.png, nullptr);
    return true;
}

}  // namespace

bool decodePng(const void* _data, std::size_t _size, sImage& _image, std::string& _error)
{
    _image = sImage();
    static_assert(sizeof(std::uint32_t) == 4);
    if (_size < 8 || png_sig_cmp(static_cast<png_const_bytep>(_data), 0, 8) != 0)
    {
        _error = "PNG: not a PNG file";
        return false;
    }
    if (!mayHoldThePicture(static_cast<const std::uint8_t*>(_data), _size))
    {
        _error = "PNG: not enough image data for the picture's size";
        return false;
    }
    sPngSource source{static_cast<const std::uint8_t*>(_data), _size, 0, {0}};
    sPngDecode state;
    state.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &source, onError, onWarning,
                                         nullptr, allocate, release);
    if (!state.png)
    {
        _error = "PNG: out of memory";
        return false;
    }
    state.info = png_create_info_struct(state.png);
    bool ok = state.info && runDecode(state, source, _image);
    png_destroy_read_struct(&state.png, state.info ? &state.info : nullptr, nullptr);
    if (!ok)
    {
        _error = std::string("PNG: ") + (source.message[0] ? source.message : "decoding failed");
        _image = sImage();
        return false;
    }
    _image.info.file_format = IFF_PNG;
    if (_image.info.width == 0 || _image.info.height == 0)
    {
        _error = "PNG: the image has no pixels";
        return false;
    }
    return true;
}

}  // namespace Platform
