#pragma once
// What the screenshot tests share: JPEG files decoded by libjpeg itself (not
// by the engine's reader), bitmap files split into header and pixels, and
// colour comparisons with the tolerance of a lossy file.

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "colour_near.h"
#include "platform/image/jpeg_encoder.h"

namespace ScreenshotTest
{

// A decoded picture: width * height pixels of three bytes, red, green, blue,
// top row first.
struct sRgbImage
{
    unsigned width = 0;
    unsigned height = 0;
    std::vector<unsigned char> rgb;

    unsigned color(unsigned _x, unsigned _y) const
    {
        const unsigned char* p = rgb.data() + (std::size_t(_y) * width + _x) * 3;
        return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    }
};

namespace Detail
{

struct sDecodeError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

inline void errorExit(j_common_ptr _info)
{
    std::longjmp(reinterpret_cast<sDecodeError*>(_info->err)->jump, 1);
}

// Every libjpeg call that may fail is here, with nothing to destroy above it.
inline bool runDecode(jpeg_decompress_struct& _info, sDecodeError& _error, const std::string& _jpeg,
                      sRgbImage& _image)
{
    if (setjmp(_error.jump))
        return false;
    jpeg_mem_src(&_info, reinterpret_cast<const unsigned char*>(_jpeg.data()),
                 static_cast<unsigned long>(_jpeg.size()));
    if (jpeg_read_header(&_info, TRUE) != JPEG_HEADER_OK)
        return false;
    _info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&_info);
    _image.width = _info.output_width;
    _image.height = _info.output_height;
    _image.rgb.assign(std::size_t(_image.width) * _image.height * 3, 0);
    while (_info.output_scanline < _info.output_height)
    {
        JSAMPROW row = _image.rgb.data() + std::size_t(_info.output_scanline) * _image.width * 3;
        jpeg_read_scanlines(&_info, &row, 1);
    }
    jpeg_finish_decompress(&_info);
    return true;
}

}  // namespace Detail

// The JPEG file's picture as libjpeg decodes it; false when it is no JPEG.
inline bool decodeJpeg(const std::string& _jpeg, sRgbImage& _image)
{
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof(info));
    Detail::sDecodeError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = Detail::errorExit;
    volatile bool ok = false;
    if (setjmp(error.jump) == 0)
    {
        jpeg_create_decompress(&info);
        ok = Detail::runDecode(info, error, _jpeg, _image);
    }
    jpeg_destroy_decompress(&info);
    return ok;
}

using TestColour::near;

// A bitmap file made by another program: its 40-byte header and its pixels
// (everything after the offset its file header gives).
struct sBitmapFile
{
    Platform::sDibHeader header;
    std::vector<unsigned char> bits;
};

inline bool splitBitmap(const std::string& _file, sBitmapFile& _bitmap)
{
    if (_file.size() < 54 || _file[0] != 'B' || _file[1] != 'M')
        return false;
    std::uint32_t offset = 0;
    std::memcpy(&offset, _file.data() + 10, 4);
    std::memcpy(&_bitmap.header, _file.data() + 14, sizeof(Platform::sDibHeader));
    if (offset > _file.size())
        return false;
    _bitmap.bits.assign(_file.begin() + offset, _file.end());
    return true;
}

// A bottom-up 24-bit bitmap of the given size, filled by _color(x, y) with
// y counted from the top (0xRRGGBB).
template <class F>
sBitmapFile makeBitmap24(int _width, int _height, F _color)
{
    sBitmapFile bitmap;
    bitmap.header.size = 40;
    bitmap.header.width = _width;
    bitmap.header.height = _height;
    bitmap.header.planes = 1;
    bitmap.header.bit_count = 24;
    const std::size_t row = Platform::dibRowBytes(bitmap.header);
    bitmap.bits.assign(row * std::size_t(_height), 0xEE);
    for (int y = 0; y < _height; ++y)
    {
        unsigned char* out = bitmap.bits.data() + std::size_t(_height - 1 - y) * row;
        for (int x = 0; x < _width; ++x, out += 3)
        {
            const unsigned c = _color(x, y);
            out[0] = (unsigned char)c;
            out[1] = (unsigned char)(c >> 8);
            out[2] = (unsigned char)(c >> 16);
        }
    }
    return bitmap;
}

}  // namespace ScreenshotTest
