// Pictures drawn by the logic's per-control draw on the OpenGL backend, in a
// window of a virtual X server of its own (Xvfb with Mesa's software
// rasteriser), read back and compared with golden images: an animated
// picture on frame 5 of the game's 4 x 2 frame grid (UI/frames.png), the
// button sheet's normal frame (UI/button.png) turned by 30 degrees, and its
// hover frame tinted and half transparent. The pictures are the build's own,
// rendered from data/UI/*.svg by rsvg-convert.
//
// The golden images in tests/fixtures/ui/golden were written by this test on
// its first run (a missing golden is written and the test fails), looked at
// by eye and committed. A pixel matches when every channel is within 3 steps;
// up to 0.5 % of a region's pixels may differ more, for rasterisers that
// round sprite edges otherwise.

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../graphics/gl_world.h"
#include "app/logic.h"
#include "platform/image/image.h"
#include "ui/picture.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"

namespace GraphicsTest
{

namespace
{

const std::string kGoldenFolder = KORVANE_UI_FIXTURES "/golden";

std::string readFile(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct sRegion
{
    Int left, top, width, height;
};

// Opaque 8-bit RGB through libpng.
bool writePng(const std::string& _path, const std::vector<DWORD>& _rgb, UInt _width, UInt _height)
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
    for (UInt y = 0; y < _height; ++y)
    {
        for (UInt x = 0; x < _width; ++x)
        {
            const DWORD c = _rgb[std::size_t(y) * _width + x];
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

class ControlsGl : public cGlTest
{
protected:
    void SetUp() override
    {
        for (const char* name : {"UI/frames.png", "UI/button.png"})
            world.writeData(name, readFile(std::string(KORVANE_DATA_OUT "/") + name));
        world.constants_graphics = "back_color=\"FF806040\"";
        startGraphics("controls test");
    }
    void TearDown() override
    {
        cScavenger::freeAll();
        cGlTest::TearDown();
    }

    void compareWithGolden(const std::vector<DWORD>& _pixels, const char* _name,
                           const sRegion& _region)
    {
        std::vector<DWORD> crop;
        for (Int y = _region.top; y < _region.top + _region.height; ++y)
            for (Int x = _region.left; x < _region.left + _region.width; ++x)
                crop.push_back(at(_pixels, x, y));
        const std::string path = kGoldenFolder + "/" + _name + ".png";
        if (!std::filesystem::exists(path))
        {
            std::filesystem::create_directories(kGoldenFolder);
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
};

TEST_F(ControlsGl, AnimatedTurnedAndTintedPicturesMatchTheirGoldenImages)
{
    auto* animated = new cPicture(nullptr);
    animated->setPicture(String("UI/frames.png"));
    animated->getAnimColumns() = 4;
    animated->getAnimRows() = 2;
    animated->getFramesCount() = 8;
    animated->setLength(0.8f);
    animated->setAnimFlow(cControl::FLOW_FORWARD);
    animated->setSize(Vector2(128.0f, 128.0f));
    animated->setPosition(Vector2(100.0f, 100.0f));
    animated->rollAnimation(0.55f);
    ASSERT_EQ(animated->getAnimFrame(), 5u);

    auto* turned = new cPicture(nullptr);
    turned->setPicture(String("UI/button.png"));
    turned->getAnimRows() = 4;
    turned->getFramesCount() = 4;
    turned->setSize(Vector2(160.0f, 48.0f));
    turned->setPosition(Vector2(400.0f, 100.0f));
    turned->setAngle(30.0f);

    auto* tinted = new cPicture(nullptr);
    tinted->setPicture(String("UI/button.png"));
    tinted->getAnimRows() = 4;
    tinted->getFramesCount() = 4;
    tinted->setAnimFrame(1);
    tinted->setSize(Vector2(160.0f, 48.0f));
    tinted->setPosition(Vector2(650.0f, 100.0f));
    tinted->setColor(DXColor(0.4f, 0.8f, 1.0f, 0.5f));

    for (cPicture* picture : {animated, turned, tinted})
        picture->show();
    world.graphics->beginRender();
    UI::drawVisibleControls(&cLogic::draw);
    world.graphics->endRender();
    const std::vector<DWORD> pixels = readBack();

    compareWithGolden(pixels, "animated_frame5", {20, 20, 160, 160});
    compareWithGolden(pixels, "turned_30", {300, 40, 200, 120});
    compareWithGolden(pixels, "tinted_half", {560, 60, 180, 80});
    delete animated;
    delete turned;
    delete tinted;
}

}  // namespace

}  // namespace GraphicsTest
