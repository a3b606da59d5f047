#pragma once
// Comparing a region of a frame read back from the OpenGL backend with a
// golden image in tests/fixtures/ui/golden. A missing golden image is written
// from the frame (8-bit RGB through libpng) and the test fails: look at it by
// eye and commit it. A pixel matches when every channel is within 3 steps; up
// to 0.5 % of a region's pixels may differ more, for rasterisers that round
// sprite edges otherwise.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/types.h"
#include "platform/image/image.h"
#include "support/test_paths.h"

namespace GraphicsTest
{

struct sRegion
{
    Engine::Int left, top, width, height;
};

inline std::string readFile(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opaque 8-bit RGB through libpng.
inline bool writePng(const std::string& _path, const std::vector<Engine::DWORD>& _rgb,
                     Engine::UInt _width, Engine::UInt _height)
{
    FILE* file = std::fopen(_path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, _width, _height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(std::size_t(_width) * 3);
    for (Engine::UInt y = 0; y < _height; ++y)
    {
        for (Engine::UInt x = 0; x < _width; ++x)
        {
            const Engine::DWORD c = _rgb[std::size_t(y) * _width + x];
            row[x * 3] = png_byte(c >> 16);
            row[x * 3 + 1] = png_byte(c >> 8);
            row[x * 3 + 2] = png_byte(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

// _pixels: a frame of _frame_width columns, 0xRRGGBB, top row first.
inline void compareWithGolden(const std::vector<Engine::DWORD>& _pixels, Engine::UInt _frame_width,
                              const char* _name, const sRegion& _region)
{
    using namespace Engine;
    const std::string folder = TestSupport::fixtures() + "/" KORVANE_UI_FIXTURE_FOLDER "/golden";
    std::vector<DWORD> crop;
    for (Int y = _region.top; y < _region.top + _region.height; ++y)
        for (Int x = _region.left; x < _region.left + _region.width; ++x)
            crop.push_back(_pixels[std::size_t(y) * _frame_width + std::size_t(x)]);
    const std::string path = folder + "/" + _name + ".png";
    if (!std::filesystem::exists(path))
    {
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(writePng(path, crop, UInt(_region.width), UInt(_region.height)));
        FAIL() << "no golden image: " << path << " written; look at it and commit it";
    }
    const std::string bytes = readFile(path);
    Platform::sImage golden;
    std::string error;
    ASSERT_TRUE(Platform::decodeImage(bytes.data(), bytes.size(), golden, error)) << error;
    ASSERT_EQ(golden.info.width, UInt(_region.width));
    ASSERT_EQ(golden.info.height, UInt(_region.height));
    std::size_t off = 0;
    for (std::size_t i = 0; i < crop.size(); ++i)
    {
        for (int shift = 0; shift < 24; shift += 8)
        {
            const Int got = Int((crop[i] >> shift) & 0xFF);
            const Int want = Int((golden.pixels[i] >> shift) & 0xFF);
            if (std::abs(got - want) > 3)
            {
                ++off;
                break;
            }
        }
    }
    EXPECT_LE(off, crop.size() / 200) << _name << ": pixels off the golden image";
}

}  // namespace GraphicsTest
