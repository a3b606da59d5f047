// The frame texts drawn by the OpenGL backend in a window of a virtual X
// server of its own (Xvfb with Mesa's software rasteriser) and read back:
// lines of the frame text one under the other at the top-left corner in
// the constant's colour, a diagnostic record at its place in its colour,
// both gone the next frame, and sprites of the same frames untouched.
//
// Fixture: tests/fixtures/sprites/checker_8x8.png, an 8 x 8 checkerboard of
// opaque white and black texels (raw pixels written by Python, encoded as
// PNG by ImageMagick's convert; see tests/fixtures/sprites/make_fixtures.sh).

#include "graphics/texture.h"
#include "../graphics/gl_world.h"
#include "sprite_test_support.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

constexpr DWORD kBackground = 0x806040;

// Lit pixels of a region: their rows and columns, and whether one has
// exactly the wanted colour.
struct sInk
{
    std::vector<Int> rows;
    Int count = 0;
    Int left = 1 << 30;
    Int right = -1;
    Int top = 1 << 30;
    Int bottom = -1;
    Bool exact = false;
};

class FrameTextGl : public cGlTest
{
protected:
    void SetUp() override
    {
        world.constants_graphics = "back_color=\"FF806040\" sys_font_color=\"FF00FF00\"";
        world.writeData("sprites/checker_8x8.png", fixture("sprites", "checker_8x8.png"));
        startGraphics("text test");
    }

    void frame(const std::function<void()>& _inside = {})
    {
        world.graphics->beginRender();
        if (_inside)
            _inside();
        world.graphics->endRender();
    }

    // What differs from the background in [x0, x1) x [y0, y1).
    static sInk inkIn(const std::vector<DWORD>& _pixels, Int _x0, Int _y0, Int _x1, Int _y1,
                      DWORD _color)
    {
        sInk ink;
        for (Int y = _y0; y < _y1; ++y)
        {
            Bool lit_row = false;
            for (Int x = _x0; x < _x1; ++x)
            {
                const DWORD pixel = at(_pixels, x, y);
                if (pixel == kBackground)
                    continue;
                lit_row = true;
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ink.exact = ink.exact || pixel == _color;
            }
            if (lit_row)
                ink.rows.push_back(y);
        }
        return ink;
    }

    void expectChecker(const std::vector<DWORD>& _pixels)
    {
        for (Int y = 48; y < 60; ++y)
        {
            for (Int x = 98; x < 110; ++x)
            {
                const bool inside = x >= 100 && x < 108 && y >= 50 && y < 58;
                const DWORD want =
                    !inside ? kBackground : ((x - 100 + y - 50) % 2 == 0 ? 0xFFFFFFu : 0u);
                EXPECT_EQ(at(_pixels, x, y), want) << "pixel " << x << ", " << y;
            }
        }
    }

    static sDiagnosticText record(const WString& _text, Float _x, Float _y, const DXColor& _color)
    {
        sDiagnosticText text;
        text.text = _text;
        text.position = Vector2(_x, _y);
        text.color = _color;
        return text;
    }
};

}  // namespace

TEST_F(FrameTextGl, TwoLinesOfFrameTextAtTheTopLeftThenNothing)
{
    frame(
        [&]
        {
            world.graphics->textOut(WString(u"a"));
            world.graphics->textOut(WString(u"b"));
        });
    std::vector<DWORD> pixels = readBack();
    const sInk ink = inkIn(pixels, 0, 0, 200, 100, 0x00FF00);
    ASSERT_GT(ink.count, 0);
    EXPECT_TRUE(ink.exact) << "no pixel in the font's colour";
    EXPECT_LT(ink.left, 3);
    EXPECT_LT(ink.right, 16);
    // Two bands of lit rows with empty rows between: the first within the
    // first line of 16 pixels, the second within the next.
    std::vector<std::pair<Int, Int>> bands;
    for (Int row : ink.rows)
    {
        if (bands.empty() || row != bands.back().second + 1)
            bands.push_back({row, row});
        else
            bands.back().second = row;
    }
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_GE(bands[0].first, 0);
    EXPECT_LT(bands[0].second, 17);
    EXPECT_GE(bands[1].first, 16);
    EXPECT_LT(bands[1].second, 34);

    frame();
    pixels = readBack();
    EXPECT_EQ(inkIn(pixels, 0, 0, 200, 100, 0x00FF00).count, 0);
}

TEST_F(FrameTextGl, ADiagnosticRecordIsDrawnAtItsPlaceInItsColourForOneFrame)
{
    frame(
        [&] {
            world.graphics->textOut(record(u"X", 300.0f, 200.0f, DXColor(1.0f, 0.0f, 0.0f, 1.0f)));
        });
    std::vector<DWORD> pixels = readBack();
    const sInk ink = inkIn(pixels, 250, 150, 400, 300, 0xFF0000);
    ASSERT_GT(ink.count, 20);
    EXPECT_TRUE(ink.exact) << "no pixel in the record's colour";
    EXPECT_GE(ink.left, 300);
    EXPECT_LT(ink.right, 316);
    EXPECT_GE(ink.top, 200);
    EXPECT_LT(ink.bottom, 217);
    // Nothing else on the screen.
    EXPECT_EQ(inkIn(pixels, 0, 0, kGlWidth, kGlHeight, 0xFF0000).count, ink.count);

    frame();
    pixels = readBack();
    EXPECT_EQ(inkIn(pixels, 0, 0, kGlWidth, kGlHeight, 0xFF0000).count, 0);
}

TEST_F(FrameTextGl, SpritesOfTheSameFramesStayRight)
{
    cTexture* checker =
        static_cast<cTexture*>(world.resources->getTexture("sprites/checker_8x8.png"));
    checker->release();
    const Sprite sprite = quad(100, 50, 108, 58);
    frame(
        [&]
        {
            world.graphics->render(sprite, checker, RF_LINEAR, 0);
            world.graphics->textOut(WString(u"FPS: 60"));
            world.graphics->textOut(
                record(u"cursor", 90.0f, 60.0f, DXColor(0.0f, 0.0f, 1.0f, 1.0f)));
        });
    std::vector<DWORD> pixels = readBack();
    expectChecker(pixels);
    EXPECT_GT(inkIn(pixels, 0, 0, 100, 20, 0x00FF00).count, 0);

    // The next frame draws the sprite with the states the text pass found.
    frame([&] { world.graphics->render(sprite, checker, RF_LINEAR, 0); });
    pixels = readBack();
    expectChecker(pixels);
    EXPECT_EQ(inkIn(pixels, 0, 0, kGlWidth, kGlHeight, 0).count, 64);
}

}  // namespace GraphicsTest
