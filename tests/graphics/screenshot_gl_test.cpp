// Screenshots on the OpenGL backend, in a window of a virtual X server of its
// own (Xvfb with Mesa's software rasteriser): sprites drawn in known colours
// and places come back from the JPEG file, decoded by libjpeg itself, upright
// and where they were drawn.

#include "jpeg_test_support.h"
#include "gl_world.h"
#include "sprite_test_support.h"

namespace GraphicsTest
{

using namespace Platform;
using ScreenshotTest::decodeJpeg;
using ScreenshotTest::near;
using ScreenshotTest::sRgbImage;

namespace
{

constexpr unsigned kBackground = 0x806040;
constexpr int kTolerance = 16;

class ScreenshotGl : public cGlTest
{
protected:
    void SetUp() override
    {
        world.constants_graphics = "back_color=\"FF806040\"";
        startGraphics("screenshot test");
    }

    // Red top left, green top right, blue bottom right, white bottom left,
    // drawn and shown; then an empty frame is drawn but not shown.
    void drawCorners()
    {
        world.graphics->beginRender();
        world.graphics->render(quad(0, 0, 100, 80, 0xFFFF0000u), nullptr, 0, 0);
        world.graphics->render(quad(700, 0, 800, 80, 0xFF00FF00u), nullptr, 0, 0);
        world.graphics->render(quad(700, 520, 800, 600, 0xFF0000FFu), nullptr, 0, 0);
        world.graphics->render(quad(0, 520, 100, 600, 0xFFFFFFFFu), nullptr, 0, 0);
        world.graphics->endRender();
        world.graphics->beginRender();
        world.graphics->endRender();
    }

    sRgbImage shot(const std::string& _name, const Rect& _area)
    {
        sRgbImage image;
        EXPECT_EQ(errorOf([&] { world.graphics->screenshot(fromUTF8(_name), _area); }), "");
        EXPECT_TRUE(decodeJpeg(readBytes(world.commonPath(_name).string()), image)) << _name;
        return image;
    }
};

}  // namespace

TEST_F(ScreenshotGl, TheShownPictureComesBackUprightInItsColours)
{
    drawCorners();
    const sRgbImage image = shot("shots/screen.jpg", Rect());
    ASSERT_EQ(image.width, 800u);
    ASSERT_EQ(image.height, 600u);
    const struct
    {
        unsigned x;
        unsigned y;
        unsigned color;
    } probes[] = {
        {50, 40, 0xFF0000},     {750, 40, 0x00FF00},     {750, 560, 0x0000FF},
        {50, 560, 0xFFFFFF},    {400, 300, kBackground}, {150, 40, kBackground},
        {50, 120, kBackground},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(near(image.color(p.x, p.y), p.color, kTolerance))
            << std::hex << image.color(p.x, p.y) << " at " << std::dec << p.x << ", " << p.y;
}

TEST_F(ScreenshotGl, AnAreaKeepsItsPlaceAndOrientation)
{
    drawCorners();
    // The top-left 200 x 150: the red patch fills its top-left corner.
    const sRgbImage top_left = shot("top_left.jpg", Rect(0, 0, 200, 150));
    ASSERT_EQ(top_left.width, 200u);
    ASSERT_EQ(top_left.height, 150u);
    EXPECT_TRUE(near(top_left.color(40, 30), 0xFF0000, kTolerance));
    EXPECT_TRUE(near(top_left.color(150, 120), kBackground, kTolerance));
    // The bottom-right 150 x 100: blue at its bottom right, background above.
    const sRgbImage bottom_right = shot("bottom_right.jpg", Rect(650, 500, 800, 600));
    ASSERT_EQ(bottom_right.width, 150u);
    ASSERT_EQ(bottom_right.height, 100u);
    EXPECT_TRUE(near(bottom_right.color(120, 80), 0x0000FF, kTolerance));
    EXPECT_TRUE(near(bottom_right.color(20, 10), kBackground, kTolerance));
}

TEST_F(ScreenshotGl, ABadAreaIsRefusedAndDrawingGoesOn)
{
    drawCorners();
    const std::vector<std::string> lines = linesOf(
        errorOf([&] { world.graphics->screenshot(fromUTF8("empty.jpg"), Rect(10, 10, 10, 90)); }));
    EXPECT_EQ(lines.front(), "Invalid screenshot area");
    EXPECT_FALSE(std::filesystem::exists(world.commonPath("empty.jpg")));
    drawCorners();
    const sRgbImage image = shot("after.jpg", Rect());
    EXPECT_TRUE(near(image.color(750, 560), 0x0000FF, kTolerance));
}

}  // namespace GraphicsTest
