// Screenshots of the graphics object on the Null device: which part of the
// last shown picture lands in the file, where the file goes, and what a bad
// request does (an error; no file, and an earlier one kept). The files are
// read back by libjpeg itself. The Null device draws no sprites, but it
// fills cleared rectangles, which paint the patches looked for here.

#include <filesystem>

#include "graphics/screenshot.h"
#include "graphics_world.h"
#include "jpeg_test_support.h"

namespace GraphicsTest
{

using namespace Platform;
using ScreenshotTest::decodeJpeg;
using ScreenshotTest::near;
using ScreenshotTest::sRgbImage;

namespace
{

constexpr unsigned kBackground = 0x203040;
constexpr int kTolerance = 16;

struct sPatch
{
    Long left;
    Long top;
    Long right;
    Long bottom;
    DWORD color;
};

class Screenshot : public ::testing::Test
{
protected:
    void start(const std::string& _settings = std::string())
    {
        world.constants_graphics = "back_color=\"FF203040\"";
        if (!_settings.empty())
            world.settings_graphics = _settings;
        world.start();
    }

    // Draws a frame with the patches in it and shows it; the back buffer is
    // cleared again afterwards, so only the shown picture holds them.
    void show(const std::vector<sPatch>& _patches)
    {
        world.graphics->beginRender();
        world.graphics->endRender();
        for (const sPatch& p : _patches)
        {
            const sGfxRect rect{p.left, p.top, p.right, p.bottom};
            ASSERT_EQ(world.device()->clear(1, &rect, D3DCLEAR_TARGET, 0xFF000000u | p.color, 0, 0),
                      D3D_OK);
        }
        world.graphics->beginRender();
        world.graphics->endRender();
    }

    sRgbImage shot(const std::string& _name, const Rect& _area)
    {
        sRgbImage image;
        const std::string error =
            errorOf([&] { world.graphics->screenshot(fromUTF8(_name), _area); });
        EXPECT_EQ(error, "");
        EXPECT_TRUE(decodeJpeg(readBytes(world.commonPath(_name).string()), image)) << _name;
        return image;
    }

    // The files of the writable folder (temporary ones too), relative.
    std::vector<std::string> writtenFiles()
    {
        std::vector<std::string> names;
        const std::filesystem::path root = world.commonPath("");
        std::error_code ignored;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
             it != std::filesystem::recursive_directory_iterator(); ++it)
        {
            if (it->is_regular_file())
                names.push_back(std::filesystem::relative(it->path(), root).string());
        }
        return names;
    }

    cGraphicsWorld world;
};

}  // namespace

TEST_F(Screenshot, TheWholeScreenIsThePictureLastShown)
{
    start();
    show({{0, 0, 100, 80, 0xFF0000}, {700, 520, 800, 600, 0x0000FF}});
    // Drawn since, but not shown yet: not in the screenshot.
    const sGfxRect later{300, 200, 400, 300};
    world.device()->clear(1, &later, D3DCLEAR_TARGET, 0xFF00FF00u, 0, 0);

    // All four coordinates 0 stand for the whole logical screen.
    const sRgbImage image = shot("shots/whole.jpg", Rect());
    ASSERT_EQ(image.width, 800u);
    ASSERT_EQ(image.height, 600u);
    EXPECT_TRUE(near(image.color(50, 40), 0xFF0000, kTolerance)) << std::hex << image.color(50, 40);
    EXPECT_TRUE(near(image.color(750, 560), 0x0000FF, kTolerance));
    EXPECT_TRUE(near(image.color(350, 250), kBackground, kTolerance));
    EXPECT_TRUE(near(image.color(400, 10), kBackground, kTolerance));

    // Quality 80: the first luminance quantiser is 16 x 40 / 100, rounded.
    const std::string bytes = readBytes(world.commonPath("shots/whole.jpg").string());
    const std::size_t dqt = bytes.find("\xFF\xDB");
    ASSERT_NE(dqt, std::string::npos);
    EXPECT_EQ(int((unsigned char)bytes[dqt + 5]), 6);
    // The file manager knows the new file at once.
    std::vector<Byte> read;
    EXPECT_EQ(world.files->readFile("shots/whole.jpg", read), bytes.size());
}

TEST_F(Screenshot, TheFileIsJpegWhateverItsNameSays)
{
    start();
    show({});
    EXPECT_EQ(errorOf([&] { world.graphics->screenshot(fromUTF8("Picture.PNG"), Rect()); }), "");
    // New parts of a name are spelled in lower case on the disk.
    const std::string bytes = readBytes(world.commonPath("picture.png").string());
    sRgbImage image;
    ASSERT_TRUE(decodeJpeg(bytes, image));
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_EQ(image.width, 800u);
}

TEST_F(Screenshot, AnAreaIsCutFromTheLogicalScreen)
{
    start();
    show({{100, 50, 110, 60, 0xFF0000},
          {290, 140, 300, 150, 0x00FF00},
          {99, 49, 100, 50, 0xFFFFFF}});
    // Fractions are cut off: position (100, 50), size 200 x 100.
    const sRgbImage image = shot("area.jpg", Rect(100.7f, 50.2f, 300.9f, 150.9f));
    ASSERT_EQ(image.width, 200u);
    ASSERT_EQ(image.height, 100u);
    // Upright: the red corner is at the top left, the green at the bottom right.
    EXPECT_TRUE(near(image.color(4, 4), 0xFF0000, kTolerance)) << std::hex << image.color(4, 4);
    EXPECT_TRUE(near(image.color(195, 95), 0x00FF00, kTolerance));
    EXPECT_TRUE(near(image.color(100, 50), kBackground, kTolerance));
}

TEST_F(Screenshot, AFullScreenAreaIsTakenFromTheFittedPicture)
{
    world.null_gfx.setDisplayMode(1920, 1080);
    start("fullscreen=\"1\"");
    ASSERT_TRUE(world.graphics->isFullscreen());
    // The logical (100, 50) to (300, 150) is (420, 90) to (780, 270) on the
    // display; the logical origin is (240, 0).
    show({{240, 0, 260, 20, 0xFF0000},
          {1660, 1060, 1680, 1080, 0x0000FF},
          {420, 90, 440, 110, 0x00FF00},
          {760, 250, 780, 270, 0xFFFF00}});

    const sRgbImage whole = shot("whole.jpg", Rect());
    ASSERT_EQ(whole.width, 1440u);
    ASSERT_EQ(whole.height, 1080u);
    EXPECT_TRUE(near(whole.color(8, 8), 0xFF0000, kTolerance)) << std::hex << whole.color(8, 8);
    EXPECT_TRUE(near(whole.color(1430, 1070), 0x0000FF, kTolerance));

    const sRgbImage area = shot("area.jpg", Rect(100, 50, 300, 150));
    ASSERT_EQ(area.width, 360u);
    ASSERT_EQ(area.height, 180u);
    EXPECT_TRUE(near(area.color(8, 8), 0x00FF00, kTolerance)) << std::hex << area.color(8, 8);
    EXPECT_TRUE(near(area.color(350, 170), 0xFFFF00, kTolerance));
    EXPECT_TRUE(near(area.color(180, 90), kBackground, kTolerance));
}

TEST_F(Screenshot, WhatLiesOutsideThePictureIsBlack)
{
    start();
    show({});
    const sRgbImage image = shot("corner.jpg", Rect(-16, -16, 16, 16));
    ASSERT_EQ(image.width, 32u);
    ASSERT_EQ(image.height, 32u);
    EXPECT_TRUE(near(image.color(3, 3), 0x000000, kTolerance)) << std::hex << image.color(3, 3);
    EXPECT_TRUE(near(image.color(28, 3), 0x000000, kTolerance));
    EXPECT_TRUE(near(image.color(28, 28), kBackground, kTolerance))
        << std::hex << image.color(28, 28);
}

TEST_F(Screenshot, AnEmptyNameDoesNothing)
{
    start();
    show({});
    world.null_gfx.clearCalls();
    EXPECT_EQ(errorOf([&] { world.graphics->screenshot(WString(), Rect()); }), "");
    EXPECT_EQ(world.null_gfx.calls().size(), 0u) << world.null_gfx.callText();
    EXPECT_TRUE(writtenFiles().empty());
}

TEST_F(Screenshot, AnEmptyOrImpossibleAreaIsRefusedAndNothingIsWritten)
{
    start();
    show({{0, 0, 50, 50, 0xFF0000}});
    const struct
    {
        const char* what;
        Rect area;
    } cases[] = {
        {"no width", Rect(10, 10, 10, 50)},
        {"no height", Rect(10, 10, 50, 10)},
        {"less than a pixel", Rect(10, 10, 10.5f, 50)},
        {"reversed", Rect(300, 0, 100, 100)},
        {"upside down", Rect(0, 300, 100, 100)},
        {"larger than any display", Rect(0, 0, 100000, 10)},
        {"not a number", Rect(0, 0, std::numeric_limits<Float>::quiet_NaN(), 10)},
        {"far away", Rect(3.0e9f, 0, 3.0e9f + 64, 10)},
    };
    for (const auto& c : cases)
    {
        const std::string error =
            errorOf([&] { world.graphics->screenshot(fromUTF8("bad.jpg"), c.area); });
        const std::vector<std::string> lines = linesOf(error);
        EXPECT_EQ(lines.front(), "Invalid screenshot area") << c.what;
        EXPECT_EQ(lines.back(), "void cGraphics::screenshot()") << c.what;
    }
    EXPECT_TRUE(writtenFiles().empty());
    EXPECT_FALSE(world.files->isExist("bad.jpg"));
    // The graphics object goes on.
    show({{0, 0, 50, 50, 0x00FF00}});
    const sRgbImage image = shot("good.jpg", Rect(0, 0, 40, 40));
    EXPECT_TRUE(near(image.color(20, 20), 0x00FF00, kTolerance));
}

TEST_F(Screenshot, AFailedCaptureKeepsTheEarlierFile)
{
    start();
    show({{0, 0, 800, 600, 0xFF0000}});
    shot("keep.jpg", Rect());
    const std::string before = readBytes(world.commonPath("keep.jpg").string());
    ASSERT_FALSE(before.empty());

    show({{0, 0, 800, 600, 0x0000FF}});
    world.null_gfx.failCreation(GOK_IMAGE_SURFACE, D3DERR_OUTOFVIDEOMEMORY, 1);
    const std::vector<std::string> lines =
        linesOf(errorOf([&] { world.graphics->screenshot(fromUTF8("keep.jpg"), Rect()); }));
    EXPECT_EQ(lines.front(), "Direct3D function call failed");
    EXPECT_EQ(lines.back(), "void cGraphics::screenshot()");
    EXPECT_EQ(readBytes(world.commonPath("keep.jpg").string()), before);
    EXPECT_EQ(writtenFiles(), std::vector<std::string>{"keep.jpg"});

    // With the device well again the file is replaced.
    const sRgbImage image = shot("keep.jpg", Rect());
    EXPECT_TRUE(near(image.color(400, 300), 0x0000FF, kTolerance));
}

TEST(JpegFile, TheWriterReportsWhatItRefuses)
{
    cGraphicsWorld world;
    const std::filesystem::path folder = world.commonPath("");
    std::filesystem::create_directories(folder);
    const WString path = fromUTF8((folder / "out.jpg").string());
    const ScreenshotTest::sBitmapFile good = ScreenshotTest::makeBitmap24(
        16, 8, [](int x, int) { return x < 8 ? 0xFF0000u : 0x0000FFu; });
    Platform::sDibHeader no_width = good.header;
    no_width.width = 0;
    const struct
    {
        const char* what;
        const Platform::sDibHeader* header;
        Int quality;
        WString path;
        std::string error;
    } cases[] = {
        {"quality 101", &good.header, 101, path, "Invalid input data"},
        {"quality -1", &good.header, -1, path, "Invalid input data"},
        {"no header", nullptr, 80, path, "Invalid input data"},
        {"empty path", &good.header, 80, WString(), "Invalid input data"},
        {"empty picture", &no_width, 80, path, "Invalid input data"},
        {"missing folder", &good.header, 80, fromUTF8((folder / "none/out.jpg").string()),
         "Cannot open " + (folder / "none/out.jpg").string()},
    };
    // A file already there is kept by every refusal.
    {
        std::ofstream old(folder / "out.jpg", std::ios::binary);
        old << "old";
    }
    for (const auto& c : cases)
    {
        WString error = fromUTF8("stale");
        EXPECT_EQ(writeJpegFile(c.header, good.bits.data(), c.quality, c.path, &error), 0)
            << c.what;
        EXPECT_EQ(toUTF8(error), c.error) << c.what;
    }
    EXPECT_EQ(writeJpegFile(&good.header, good.bits.data(), 80, path, nullptr), 0);
    EXPECT_EQ(readBytes((folder / "out.jpg").string()), "old");

    WString error = fromUTF8("stale");
    ASSERT_EQ(writeJpegFile(&good.header, good.bits.data(), 80, path, &error), 1) << toUTF8(error);
    EXPECT_EQ(toUTF8(error), "");
    sRgbImage image;
    ASSERT_TRUE(decodeJpeg(readBytes((folder / "out.jpg").string()), image));
    EXPECT_EQ(image.width, 16u);
    EXPECT_EQ(image.height, 8u);
    EXPECT_TRUE(near(image.color(2, 4), 0xFF0000, kTolerance));
    EXPECT_TRUE(near(image.color(13, 4), 0x0000FF, kTolerance));
}

}  // namespace GraphicsTest
