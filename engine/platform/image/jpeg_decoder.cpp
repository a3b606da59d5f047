// JPEG through libjpeg-turbo, baseline and progressive, grey or colour. The
// library's error exit would end the process; ours jumps back into
// decodeJpeg instead. Data that ends early or is corrupt only draws a warning
// from the library, which then invents the rest of the picture: such warnings
// are taken as errors here, and end the decode at once (a few bytes that
// claim 8192 x 8192 pixels would otherwise have the whole picture invented).

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/image/image.h"
#include "platform/image/image_reader.h"

namespace Platform
{

namespace
{

struct sJpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {0};
};

void onErrorExit(j_common_ptr _info)
{
    sJpegError* error = reinterpret_cast<sJpegError*>(_info->err);
    (*_info->err->format_message)(_info, error->message);
    std::longjmp(error->jump, 1);
}

void onMessage(j_common_ptr _info, int _level)
{
    // Level -1 is a warning: about data that is missing or damaged.
    if (_level < 0)
    {
        sJpegError* error = reinterpret_cast<sJpegError*>(_info->err);
        const int code = _info->err->msg_code;
        if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC ||
            code == JWRN_NOT_SEQUENTIAL || code == JWRN_BOGUS_PROGRESSION ||
            code == JWRN_HUFF_BAD_CODE)
        {
            (*_info->err->format_message)(_info, error->message);
            // The picture will be refused: the library is left as from an
            // error, and its memory goes with the destroy that follows.
            std::longjmp(error->jump, 1);
        }
    }
}

struct sJpegDecode
{
    jpeg_decompress_struct info;
    sJpegError error;
};

bool runDecode(sJpegDecode& _state, const void* _data, std::size_t _size, sImage& _image)
{
    if (setjmp(_state.error.jump))
        return false;
    jpeg_mem_src(&_state.info, static_cast<const unsigned char*>(_data),
                 static_cast<unsigned long>(_size));
    jpeg_read_header(&_state.info, TRUE);
    // Checked before the decompression starts: for a progressive file it
    // allocates the whole picture's coefficients and reads every scan.
    if (_state.info.image_width > kMaxImageSide || _state.info.image_height > kMaxImageSide)
    {
        std::strncpy(_state.error.message, "unsupported image size or layout",
                     sizeof(_state.error.message) - 1);
        return false;
    }
    // Huffman coding spends at least a bit on every block of a component, so
    // data shorter than that cannot fill the picture; the library would
    // allocate it whole and invent its rows before it noticed. (Arithmetic
    // coding knows no such bound.)
    if (!_state.info.arith_code)
    {
        std::uint64_t most_blocks = 0;
        for (int i = 0; i < _state.info.num_components; ++i)
        {
            const jpeg_component_info& component = _state.info.comp_info[i];
            most_blocks = std::max(most_blocks, std::uint64_t(component.width_in_blocks) *
                                                    component.height_in_blocks);
        }
        if (std::uint64_t(_state.info.src->bytes_in_buffer) * 8 < most_blocks)
        {
            std::strncpy(_state.error.message, "not enough image data for the picture's size",
                         sizeof(_state.error.message) - 1);
            return false;
        }
    }
    if (_state.info.jpeg_color_space == JCS_CMYK || _state.info.jpeg_color_space == JCS_YCCK)
    {
        std::strncpy(_state.error.message, "CMYK images are not supported",
                     sizeof(_state.error.message) - 1);
        return false;
    }
    const bool grey = _state.info.num_components == 1;
    _image.info.source_format = grey ? kFormatL8 : kFormatR8G8B8;
    // Bytes B, G, R, A (opaque): one A8R8G8B8 value a pixel.
    _state.info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&_state.info);
    const JDIMENSION width = _state.info.output_width;
    const JDIMENSION height = _state.info.output_height;
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide ||
        _state.info.output_components != 4)
    {
        std::strncpy(_state.error.message, "unsupported image size or layout",
                     sizeof(_state.error.message) - 1);
        return false;
    }
    _image.info.width = width;
    _image.info.height = height;
    _image.pixels.assign(std::size_t(width) * height, 0);
    while (_state.info.output_scanline < height)
    {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(_image.pixels.data() +
                                                  std::size_t(_state.info.output_scanline) * width);
        if (jpeg_read_scanlines(&_state.info, &row, 1) != 1)
            break;
    }
    jpeg_finish_decompress(&_state.info);
    return true;
}

// The library's life under a recovery point of its own, apart from the text
// work of the caller: a jump must find no local of an optimised caller (a
// string's capacity) in a register it reused.
bool decodeGuarded(sJpegDecode& _state, const void* _data, std::size_t _size, sImage& _image)
{
    volatile bool ok = false;
    if (setjmp(_state.error.jump) == 0)
    {
        jpeg_create_decompress(&_state.info);
        ok = runDecode(_state, _data, _size, _image);
    }
    jpeg_destroy_decompress(&_state.info);
    return ok;
}

}  // namespace

bool decodeJpeg(const void* _data, std::size_t _size, sImage& _image, std::string& _error)
{
    _image = sImage();
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(_data);
    if (_size < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF)
    {
        _error = "JPEG: not a JPEG file";
        return false;
    }
    sJpegDecode state;
    std::memset(&state.info, 0, sizeof(state.info));
    state.info.err = jpeg_std_error(&state.error.manager);
    state.error.manager.error_exit = onErrorExit;
    state.error.manager.emit_message = onMessage;
    if (!decodeGuarded(state, _data, _size, _image))
    {
        _error = std::string("JPEG: ") +
                 (state.error.message[0] ? state.error.message : "decoding failed");
        _image = sImage();
        return false;
    }
    _image.info.file_format = IFF_JPG;
    return true;
}

}  // namespace Platform
