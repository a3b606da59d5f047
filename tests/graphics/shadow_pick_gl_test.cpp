// The shadow pass and the pick buffer on the OpenGL backend, in a window of a
// virtual X server of their own (Xvfb with Mesa's software rasteriser), read
// back pixel by pixel: shadow volumes darken what the first run drew inside
// their outlines and nothing else, overlapping volumes darken once, and the
// pick pass draws into its own target without disturbing the picture, whose
// copy is then read and shown in the preview panel.

#include <cstdlib>

#include "gl_world.h"
#include "shadow_box.h"
#include "sprite_test_support.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

using Unit = iGraphics::sUnit;

constexpr DWORD kBackground = 0x806040;
// White under the quad of alpha 0x2F: 255 x (1 - 47 / 255).
constexpr DWORD kShadowedWhite = 0xD0D0D0;

struct sRect
{
    Float x0, y0, x1, y1;

    bool contains(Float _x, Float _y) const { return _x >= x0 && _x < x1 && _y >= y0 && _y < y1; }
    // Within _margin of an edge: left to the rasteriser's rules.
    bool nearEdge(Float _x, Float _y, Float _margin) const
    {
        const bool across = _y > y0 - _margin && _y < y1 + _margin;
        const bool along = _x > x0 - _margin && _x < x1 + _margin;
        return (across && (std::abs(_x - x0) < _margin || std::abs(_x - x1) < _margin)) ||
               (along && (std::abs(_y - y0) < _margin || std::abs(_y - y1) < _margin));
    }
};

// A closed box over the rectangle as a triangle list, its faces wound one
// way. The cap at depth _near is counter-clockwise on the screen, so it is
// counted by the second (decrementing) draw; the cap at _far clockwise, by
// the first. A cap at or beyond the far end of the depth range (-8000)
// fails the depth test against the cleared depth, so only the other counts.
std::vector<Vector3> box(const sRect& _r, Float _near, Float _far)
{
    return shadowBox(_r.x0, _r.y0, _r.x1, _r.y1, _near, _far);
}

// The visible cap decrements: the stencil wraps from 0 to 255.
std::vector<Vector3> decrementingBox(const sRect& _r)
{
    return box(_r, 50.0f, -9000.0f);
}

// The visible cap increments: the stencil goes to 1.
std::vector<Vector3> incrementingBox(const sRect& _r)
{
    return box(_r, -9000.0f, 50.0f);
}

class ShadowPickGl : public cGlTest
{
protected:
    void start(const std::string& _constants)
    {
        world.constants_graphics = "back_color=\"FF806040\" " + _constants;
        startGraphics("shadow test");
    }

    // A frame of a white sprite under the shadows, the casters, and a blue
    // sprite of the second run; every third pixel compared with what it
    // should show, the pixels at the rectangles' edges left out.
    void checkShadows(const std::vector<sRect>& _outlines,
                      const std::vector<std::vector<Vector3>>& _volumes)
    {
        const sRect floor{50, 50, 750, 550};
        const sRect above{600, 100, 700, 200};
        constexpr DWORD kBlue = 0x3050A0;
        std::vector<Unit> casters(_volumes.size());
        world.graphics->beginRender();
        // Its alpha reference of 160 is what the first run leaves to the pass.
        world.graphics->render(quad(floor.x0, floor.y0, floor.x1, floor.y1, 0xFFFFFFFFu), nullptr,
                               RF_UNDER_SHADOW | RF_ALPHA_REF_160, 0);
        for (std::size_t i = 0; i < _volumes.size(); ++i)
        {
            casters[i].shadowVolume = &_volumes[i];
            world.graphics->render(casters[i], RF_CAST_SHADOW, 0);
        }
        world.graphics->render(quad(above.x0, above.y0, above.x1, above.y1, 0xFF000000u | kBlue),
                               nullptr, 0, 0);
        world.graphics->endRender();
        const std::vector<DWORD> pixels = readBack();

        std::vector<sRect> edges = _outlines;
        edges.push_back(floor);
        edges.push_back(above);
        UInt shadowed = 0;
        for (UInt y = 1; y < kGlHeight; y += 3)
        {
            for (UInt x = 1; x < kGlWidth; x += 3)
            {
                const Float cx = Float(x) + 0.5f;
                const Float cy = Float(y) + 0.5f;
                bool at_edge = false;
                for (const sRect& r : edges)
                    at_edge = at_edge || r.nearEdge(cx, cy, 2.0f);
                if (at_edge)
                    continue;
                bool in_volume = false;
                for (const sRect& r : _outlines)
                    in_volume = in_volume || r.contains(cx, cy);
                DWORD want = kBackground;
                if (above.contains(cx, cy))
                    want = kBlue;
                else if (floor.contains(cx, cy))
                    want = in_volume ? kShadowedWhite : 0xFFFFFFu;
                const DWORD got = pixels[std::size_t(y) * kGlWidth + x];
                shadowed += want == kShadowedWhite ? 1 : 0;
                ASSERT_TRUE(nearColor(got, want)) << std::hex << "pixel " << std::dec << x << ", " << y
                                             << std::hex << " got " << got << " want " << want;
            }
        }
        EXPECT_GT(shadowed, 0u);
    }
};

}  // namespace

TEST_F(ShadowPickGl, CastersDarkenWhatTheFirstRunDrewInsideTheirOutlinesOnly)
{
    start("shadow_enable=\"1\"");
    // Either winding of the visible cap leaves a count other than 0; one
    // caster reaches under the sprite of the second run, one lies in the
    // screen's far corner.
    const std::vector<sRect> outlines = {
        {100, 100, 200, 200}, {300, 100, 400, 200}, {550, 120, 650, 180}, {700, 480, 745, 545}};
    checkShadows(outlines, {decrementingBox(outlines[0]), incrementingBox(outlines[1]),
                            decrementingBox(outlines[2]), incrementingBox(outlines[3])});
}

TEST_F(ShadowPickGl, OverlappingCastersDarkenTheirCommonAreaOnce)
{
    start("shadow_enable=\"1\"");
    const std::vector<sRect> outlines = {
        {100, 100, 200, 200}, {150, 150, 250, 250}, {300, 300, 400, 400}, {350, 350, 450, 450}};
    checkShadows(outlines, {incrementingBox(outlines[0]), incrementingBox(outlines[1]),
                            decrementingBox(outlines[2]), decrementingBox(outlines[3])});
}

TEST_F(ShadowPickGl, WithoutShadowsTheVolumesDarkenNothing)
{
    start("shadow_enable=\"0\"");
    const std::vector<sRect> outlines = {{100, 100, 200, 200}};
    world.graphics->beginRender();
    world.graphics->render(quad(50, 50, 750, 550, 0xFFFFFFFFu), nullptr, RF_UNDER_SHADOW, 0);
    const std::vector<Vector3> volume = incrementingBox(outlines[0]);
    Unit caster;
    caster.shadowVolume = &volume;
    world.graphics->render(caster, RF_CAST_SHADOW, 0);
    world.graphics->endRender();
    const std::vector<DWORD> pixels = readBack();
    EXPECT_EQ(pixels[150 * kGlWidth + 150], 0xFFFFFFu);
}

TEST_F(ShadowPickGl, ThePickPassLeavesThePictureAndShowsItsCopyInThePanel)
{
    start("use_pick_buffer=\"1\" show_pick_buffer=\"1\"");
    Unit unit;
    unit.pickable = true;
    world.graphics->beginRender();
    world.graphics->render(quad(100, 100, 200, 200, 0xFFFFFFFFu), nullptr, 0, 0);
    world.graphics->render(unit, 0, 0);
    world.graphics->endRender();
    EXPECT_EQ(unit.pickColor, 0xFF0A0000u);
    const std::vector<DWORD> pixels = readBack();
    // The sprite where it belongs, in the back buffer the pass went back to.
    EXPECT_EQ(pixels[150 * kGlWidth + 150], 0xFFFFFFu);
    EXPECT_EQ(pixels[150 * kGlWidth + 250], kBackground);
    // The panel, (555, 415) to (795, 595), shows the cleared pick target.
    EXPECT_EQ(pixels[420 * kGlWidth + 560], 0u);
    EXPECT_EQ(pixels[590 * kGlWidth + 790], 0u);
    EXPECT_EQ(pixels[410 * kGlWidth + 560], kBackground);
    EXPECT_EQ(pixels[420 * kGlWidth + 550], kBackground);
    EXPECT_EQ(pixels[597 * kGlWidth + 790], kBackground);
    EXPECT_EQ(pixels[590 * kGlWidth + 797], kBackground);
    // The copy in system memory, read through a screen point.
    EXPECT_EQ(world.graphics->readPickPixel(150, 150), 0xFF000000u);
    EXPECT_EQ(world.graphics->readPickPixel(799, 599), 0xFF000000u);
    EXPECT_EQ(world.graphics->readPickPixel(800, 600), 0u);
}

}  // namespace GraphicsTest
