#include "platform/image/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace Platform
{

namespace
{

const char* const kInvalidInput = "Invalid input data";
const char* const kInvalidBitCount = "Invalid bitmap bit count";

struct sJpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {0};
};

// Replaces the library's exit: back to the setjmp in runCompress, which has
// no C++ objects to skip, and the caller destroys the compressor.
void onErrorExit(j_common_ptr _info)
{
    sJpegError* error = reinterpret_cast<sJpegError*>(_info->err);
    (*_info->err->format_message)(_info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings of the compressor say nothing a screenshot could act on.
void onMessage(j_common_ptr, int) {}

// The compressed bytes collect in one growing block of our own: libjpeg's
// memory destination would leave a block it had already moved on from to
// the caller when the compression fails half-way.
struct sMemoryDestination
{
    jpeg_destination_mgr manager;
    unsigned char* buffer = nullptr;
    std::size_t capacity = 0;
};

constexpr std::size_t kFirstBlock = 64 * 1024;

void initDestination(j_compress_ptr _info)
{
    sMemoryDestination* dest = reinterpret_cast<sMemoryDestination*>(_info->dest);
    dest->buffer = static_cast<unsigned char*>(std::malloc(kFirstBlock));
    if (!dest->buffer)
        ERREXIT1(_info, JERR_OUT_OF_MEMORY, 0);
    dest->capacity = kFirstBlock;
    dest->manager.next_output_byte = dest->buffer;
    dest->manager.free_in_buffer = dest->capacity;
}

// Called when the block is full: it doubles.
boolean growDestination(j_compress_ptr _info)
{
    sMemoryDestination* dest = reinterpret_cast<sMemoryDestination*>(_info->dest);
    const std::size_t used = dest->capacity;
    void* grown = std::realloc(dest->buffer, used * 2);
    if (!grown)
        ERREXIT1(_info, JERR_OUT_OF_MEMORY, 1);
    dest->buffer = static_cast<unsigned char*>(grown);
    dest->capacity = used * 2;
    dest->manager.next_output_byte = dest->buffer + used;
    dest->manager.free_in_buffer = dest->capacity - used;
    return TRUE;
}

void termDestination(j_compress_ptr) {}

struct sJpegCompress
{
    jpeg_compress_struct info;
    sJpegError error;
    sMemoryDestination destination;
    // The conversion's reason, when it refused the pixels.
    std::string* convert_error = nullptr;
    bool converted = false;
};

// Every libjpeg call that may fail runs here, so that its error exit jumps
// over nothing but this frame. False when the library raised an error.
bool runCompress(sJpegCompress& _state, const sDibHeader& _header, const void* _bits, int _quality)
{
    if (setjmp(_state.error.jump))
        return false;
    _state.destination.manager.init_destination = initDestination;
    _state.destination.manager.empty_output_buffer = growDestination;
    _state.destination.manager.term_destination = termDestination;
    _state.info.dest = &_state.destination.manager;
    _state.info.image_width = JDIMENSION(_header.width);
    _state.info.image_height = JDIMENSION(_header.height);
    _state.info.input_components = 3;
    _state.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&_state.info);
    jpeg_set_quality(&_state.info, _quality, TRUE);
    jpeg_start_compress(&_state.info, TRUE);
    const JDIMENSION row_bytes = JDIMENSION(_header.width) * 3;
    JSAMPARRAY rows =
        (*_state.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&_state.info), JPOOL_IMAGE,
                                         row_bytes, JDIMENSION(_header.height));
    _state.converted =
        convertDibRows(&_header, _bits, int(row_bytes), rows, _state.convert_error) == 1;
    // Without the rows the compression cannot be finished; the caller
    // destroys it unfinished.
    if (!_state.converted)
        return true;
    jpeg_write_scanlines(&_state.info, rows, JDIMENSION(_header.height));
    jpeg_finish_compress(&_state.info);
    return true;
}

bool knownBitCount(std::uint16_t _bits)
{
    return _bits == 1 || _bits == 4 || _bits == 8 || _bits == 16 || _bits == 24 || _bits == 32;
}

}  // namespace

std::size_t dibRowBytes(const sDibHeader& _header)
{
    if (_header.width <= 0)
        return 0;
    const std::size_t bits = std::size_t(_header.width) * _header.bit_count;
    return (bits + 31) / 32 * 4;
}

std::uint32_t rgb555ToRgb(std::uint16_t _pixel)
{
    auto level = [](std::uint32_t _k) -> std::uint32_t
    {
        if (_k == 0)
            return 0;
        if (_k == 31)
            return 255;
        return 8 * _k + 8;
    };
    const std::uint32_t red = level((_pixel >> 10) & 0x1F);
    const std::uint32_t green = level((_pixel >> 5) & 0x1F);
    const std::uint32_t blue = level(_pixel & 0x1F);
    return red * 65536 + green * 256 + blue;
}

int convertDibRows(const sDibHeader* _header, const void* _bits, int _row_bytes,
                   unsigned char** _rows, std::string* _error)
{
    // A row shorter than the picture's width would be written past its end.
    if (!_header || _row_bytes <= 0 || !_error || !_bits || !_rows || _header->width <= 0 ||
        _header->height <= 0 || std::int64_t(_row_bytes) < std::int64_t(_header->width) * 3)
    {
        if (_error)
            *_error = kInvalidInput;
        return 0;
    }
    _error->clear();
    // The palette formats pass the check, but without a palette their
    // pixels have no colour to give.
    if (!knownBitCount(_header->bit_count) || _header->bit_count < 16)
    {
        *_error = kInvalidBitCount;
        return 0;
    }
    const std::size_t stored_row = dibRowBytes(*_header);
    const std::size_t width = std::size_t(_header->width);
    const std::size_t height = std::size_t(_header->height);
    const unsigned char* bits = static_cast<const unsigned char*>(_bits);
    for (std::size_t i = 0; i < height; ++i)
    {
        // The bitmap stores the bottom row first.
        const unsigned char* in = bits + (height - 1 - i) * stored_row;
        unsigned char* out = _rows[i];
        switch (_header->bit_count)
        {
            case 24:
                for (std::size_t x = 0; x < width; ++x, in += 3, out += 3)
                {
                    out[0] = in[2];
                    out[1] = in[1];
                    out[2] = in[0];
                }
                break;
            case 32:
                for (std::size_t x = 0; x < width; ++x, in += 4, out += 3)
                {
                    out[0] = in[2];
                    out[1] = in[1];
                    out[2] = in[0];
                }
                break;
            default:  // 16
                for (std::size_t x = 0; x < width; ++x, in += 2, out += 3)
                {
                    const std::uint32_t rgb = rgb555ToRgb(std::uint16_t(in[0] | (in[1] << 8)));
                    out[0] = (unsigned char)(rgb >> 16);
                    out[1] = (unsigned char)(rgb >> 8);
                    out[2] = (unsigned char)rgb;
                }
                break;
        }
    }
    return 1;
}

int compressJpeg(const sDibHeader* _header, const void* _bits, int _quality,
                 std::vector<unsigned char>& _jpeg, std::string* _error)
{
    _jpeg.clear();
    // An empty picture goes no further: libjpeg's answer to it is an error.
    if (_quality < 0 || _quality > 100 || !_header || !_error || !_bits || _header->width <= 0 ||
        _header->height <= 0)
    {
        if (_error)
            *_error = kInvalidInput;
        return 0;
    }
    _error->clear();
    sJpegCompress state;
    std::memset(&state.info, 0, sizeof(state.info));
    state.info.err = jpeg_std_error(&state.error.manager);
    state.error.manager.error_exit = onErrorExit;
    state.error.manager.emit_message = onMessage;
    state.convert_error = _error;
    volatile bool completed = false;
    // jpeg_create_compress reports a version mismatch through the error exit.
    if (setjmp(state.error.jump) == 0)
    {
        jpeg_create_compress(&state.info);
        completed = runCompress(state, *_header, _bits, _quality);
    }
    if (completed && state.converted && state.destination.buffer)
    {
        const std::size_t size =
            state.destination.capacity - state.destination.manager.free_in_buffer;
        _jpeg.assign(state.destination.buffer, state.destination.buffer + size);
    }
    jpeg_destroy_compress(&state.info);
    std::free(state.destination.buffer);
    if (!completed)
    {
        *_error = state.error.message[0] ? state.error.message : "JPEG compression failed";
        _jpeg.clear();
        return 0;
    }
    if (!state.converted)
        return 0;
    return _error->empty() ? 1 : 0;
}

}  // namespace Platform
