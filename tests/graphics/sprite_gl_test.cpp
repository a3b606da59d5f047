// Sprites drawn by the graphics object on the OpenGL backend, in a window of
// a virtual X server of its own (Xvfb with Mesa's software rasteriser), and
// read back pixel by pixel: texels land on pixels without a half-pixel blur,
// the alpha test keeps exactly the texels above its reference, the blend
// modes give their colours, rotated sprites cover their pixels, and a frame
// beyond the reserve draws every sprite where it belongs.
//
// Fixtures (tests/fixtures/sprites/make_fixtures.sh): checker_8x8.png, an
// 8 x 8 checkerboard of opaque white and black texels, and
// alpha_ramp_16x1.png, 16 white texels with alpha 0, 17, ..., 255; raw pixels
// written by Python and encoded as PNG by ImageMagick's convert. The waving
// figure is the build's demo model (tools/mesh_maker): a skinned body whose
// arm is raised and bent by its wave animation.

#include <cstdlib>

#include "graphics/animation.h"
#include "graphics/mesh.h"
#include "graphics/texture.h"
#include "gl_world.h"
#include "sprite_test_support.h"
#include "support/test_paths.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

constexpr DWORD kBackground = 0x806040;

class SpriteGl : public cGlTest
{
protected:
    void start(const std::string& _settings = std::string())
    {
        world.constants_graphics = "back_color=\"FF806040\"";
        if (!_settings.empty())
            world.settings_graphics = _settings;
        world.writeData("sprites/checker_8x8.png", fixture("sprites", "checker_8x8.png"));
        world.writeData("sprites/alpha_ramp_16x1.png", fixture("sprites", "alpha_ramp_16x1.png"));
        startGraphics("sprite test");
    }

    cTexture* texture(const std::string& _name)
    {
        cTexture* texture = static_cast<cTexture*>(world.resources->getTexture(_name));
        texture->release();
        return texture;
    }
};

}  // namespace

TEST_F(SpriteGl, ACheckerboardLandsOneTexelOnEachPixel)
{
    start();
    cTexture* checker = texture("sprites/checker_8x8.png");
    // Point filtering, and linear filtering, which would blur neighbouring
    // texels together if the texel centres missed the pixel centres.
    for (UInt flags : {0u, UInt(RF_LINEAR)})
    {
        world.graphics->beginRender();
        world.graphics->render(quad(100, 50, 108, 58), checker, flags, 0);
        world.graphics->endRender();
        const std::vector<DWORD> pixels = readBack();
        for (Int y = 47; y < 61; ++y)
        {
            for (Int x = 97; x < 111; ++x)
            {
                const bool inside = x >= 100 && x < 108 && y >= 50 && y < 58;
                const DWORD want =
                    !inside ? kBackground : ((x - 100 + y - 50) % 2 == 0 ? 0xFFFFFFu : 0u);
                EXPECT_EQ(at(pixels, x, y), want)
                    << "flags " << flags << " pixel " << x << ", " << y;
            }
        }
    }
}

TEST_F(SpriteGl, ARotatedSpriteCoversItsPixels)
{
    start();
    cTexture* checker = texture("sprites/checker_8x8.png");
    // A white square turned by 45 degrees: a diamond of half-diagonal 20
    // around (200, 150).
    Sprite diamond = quad(0, 0, 0, 0);
    diamond.corners[Sprite::TOP_LEFT].position = Vector2(200.0f, 130.0f);
    diamond.corners[Sprite::TOP_RIGHT].position = Vector2(220.0f, 150.0f);
    diamond.corners[Sprite::BOTTOM_LEFT].position = Vector2(180.0f, 150.0f);
    diamond.corners[Sprite::BOTTOM_RIGHT].position = Vector2(200.0f, 170.0f);
    // The checkerboard turned by 90 degrees clockwise: the image's top edge
    // runs down the right side.
    Sprite turned = quad(0, 0, 0, 0);
    turned.corners[Sprite::TOP_LEFT].position = Vector2(308.0f, 50.0f);
    turned.corners[Sprite::TOP_RIGHT].position = Vector2(308.0f, 58.0f);
    turned.corners[Sprite::BOTTOM_LEFT].position = Vector2(300.0f, 50.0f);
    turned.corners[Sprite::BOTTOM_RIGHT].position = Vector2(300.0f, 58.0f);

    world.graphics->beginRender();
    world.graphics->render(diamond, nullptr, 0, 0);
    world.graphics->render(turned, checker, 0, 0);
    world.graphics->endRender();
    const std::vector<DWORD> pixels = readBack();

    // A pixel is covered when its centre lies inside; centres exactly on
    // an edge are left to the rasteriser's rule.
    for (Int y = 126; y < 175; ++y)
    {
        for (Int x = 176; x < 225; ++x)
        {
            const Float distance =
                std::abs(Float(x) + 0.5f - 200.0f) + std::abs(Float(y) + 0.5f - 150.0f);
            if (distance == 20.0f)
                continue;
            EXPECT_EQ(at(pixels, x, y), distance < 20.0f ? 0xFFFFFFu : kBackground)
                << "pixel " << x << ", " << y;
        }
    }
    // Pixel (300 + x, 50 + y) shows texel (y, 7 - x), whose colour is the
    // opposite of the unturned board's at (x, y).
    for (Int y = 0; y < 8; ++y)
    {
        for (Int x = 0; x < 8; ++x)
        {
            const bool white = (y + 7 - x) % 2 == 0;
            EXPECT_EQ(at(pixels, 300 + x, 50 + y), white ? 0xFFFFFFu : 0u)
                << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(SpriteGl, TheAlphaTestKeepsExactlyTheTexelsAboveItsReference)
{
    start();
    cTexture* ramp = texture("sprites/alpha_ramp_16x1.png");
    const struct
    {
        UInt flags;
        Byte alpha_ref;
        DWORD reference;
    } cases[] = {
        {RF_ALPHA_REF, 136, 136},
        {RF_ALPHA_REF_160, 0, 160},
        {RF_ALPHA_REF_160 | RF_ALPHA_REF, 10, 160},
        {RF_ALPHA_REF, 0, 0},
        // Without a reference flag, the sprite's own is not used.
        {0, 200, 0},
    };
    for (const auto& c : cases)
    {
        world.graphics->beginRender();
        world.graphics->render(quad(200, 100, 216, 104), ramp, c.flags, c.alpha_ref);
        world.graphics->endRender();
        const std::vector<DWORD> pixels = readBack();
        for (Int column = 0; column < 16; ++column)
        {
            const DWORD alpha = DWORD(17 * column);
            // White over the background, weighted by the texel's alpha.
            DWORD blended = 0;
            for (int shift = 0; shift < 24; shift += 8)
            {
                const Float d = Float((kBackground >> shift) & 0xFF);
                const Float a = Float(alpha) / 255.0f;
                blended |= DWORD(255.0f * a + d * (1.0f - a) + 0.5f) << shift;
            }
            for (Int y = 100; y < 104; ++y)
            {
                const DWORD got = at(pixels, 200 + column, y);
                if (alpha > c.reference)
                    EXPECT_TRUE(nearColor(got, blended))
                        << std::hex << "flags " << c.flags << " alpha " << alpha << " got " << got;
                else
                    EXPECT_EQ(got, kBackground)
                        << std::hex << "flags " << c.flags << " alpha " << alpha;
            }
        }
    }
}

TEST_F(SpriteGl, BlendModesGiveTheirColours)
{
    start();
    // Source 0xFF2000 at alpha 128 over the background 0x806040.
    const struct
    {
        UInt flags;
        DWORD want;
    } cases[] = {
        // s a + d (1 - a)
        {0, 0xBF4020},
        // s a + d
        {RF_ADDITIVE, 0xFF7040},
        {RF_ADDITIVE | RF_MULTIPLY, 0xFF7040},
        // d s
        {RF_MULTIPLY, 0x800C00},
        // s d + d a
        {RF_DEST_COLOR, 0xC03C20},
        {RF_DEST_COLOR_POINT, 0xC03C20},
        // Opaque: the colour as it is.
        {RF_OPAQUE, 0xFF2000},
    };
    world.graphics->beginRender();
    Float x = 10.0f;
    for (const auto& c : cases)
    {
        world.graphics->render(quad(x, 10, x + 16, 26, 0x80FF2000u), nullptr, c.flags, 0);
        x += 20.0f;
    }
    world.graphics->endRender();
    const std::vector<DWORD> pixels = readBack();
    Int left = 10;
    for (const auto& c : cases)
    {
        EXPECT_TRUE(nearColor(at(pixels, left + 8, 18), c.want))
            << std::hex << "flags " << c.flags << " got " << at(pixels, left + 8, 18);
        EXPECT_EQ(at(pixels, left + 18, 18), kBackground) << std::hex << "flags " << c.flags;
        left += 20;
    }
}

TEST_F(SpriteGl, AFrameBeyondTheReserveDrawsEverySpriteInItsPlace)
{
    // Eight sprites a buffer pair: 40 sprites take five pairs.
    start("width=\"800\" height=\"600\" fullscreen=\"0\" reserve_sprite_count=\"8\"");
    ASSERT_EQ(world.graphics->getReserveSpriteCount(), 8u);
    world.graphics->beginRender();
    for (UInt i = 0; i < 40; ++i)
    {
        const Float x = Float(10 + 12 * i);
        world.graphics->render(quad(x, 300, x + 10, 310, 0xFF000000u | (i * 6) << 8 | 0xFF),
                               nullptr, i % 2 ? UInt(RF_OPAQUE) : 0u, 0);
    }
    world.graphics->endRender();
    const std::vector<DWORD> pixels = readBack();
    for (UInt i = 0; i < 40; ++i)
    {
        const Int x = Int(10 + 12 * i);
        EXPECT_EQ(at(pixels, x, 300), (i * 6) << 8 | 0xFF) << "sprite " << i;
        EXPECT_EQ(at(pixels, x + 9, 309), (i * 6) << 8 | 0xFF) << "sprite " << i;
        EXPECT_EQ(at(pixels, x + 10, 305), kBackground) << "sprite " << i;
    }
}

namespace
{
// White light on a white model: grey, and brighter than the ambient 0x40
// alone would make it.
bool isLitGrey(DWORD _pixel)
{
    const DWORD r = (_pixel >> 16) & 0xFF;
    return r == ((_pixel >> 8) & 0xFF) && r == (_pixel & 0xFF) && r >= 0x80;
}

std::string dataFile(const std::string& _name)
{
    return readBytes(TestSupport::dataOut() + "/" + _name);
}
}  // namespace

TEST_F(SpriteGl, ALitSkinnedAnimatedUnitIsDrawnBetweenSprites)
{
    world.constants_sections =
        "  <lightConfig count=\"1\"/>\n"
        "  <lights0 count=\"1\" ambient=\"FF404040\" light_0_type=\"3\" "
        "light_0_diffuse=\"FFFFFFFF\" light_0_direction=\"0 0 -1\"/>\n";
    world.writeData("meshes/waver.mesh", dataFile("Meshes/waver.mesh"));
    world.writeData("meshes/waver_wave.anim", dataFile("Meshes/waver_wave.anim"));
    start();
    iMesh* mesh = static_cast<iMesh*>(world.resources->getMesh("meshes/waver.mesh"));
    cAnimation* wave =
        static_cast<cAnimation*>(world.resources->getAnimation("meshes/waver_wave.anim"));

    // Twice the model's size, feet at (400, 400), its up turned to the
    // screen's up, as the controls place their models.
    iGraphics::sUnit unit;
    unit.mesh = mesh;
    unit.animation = wave;
    unit.animationTime = 0.25f;
    std::vector<UInt> hints(wave->getTrackCount(), 0);
    unit.keyHints = hints.data();
    Matrix4 scale;
    scale.m[0] = 2.0f;
    scale.m[5] = -2.0f;
    scale.m[10] = -2.0f;
    Matrix4 place;
    place.m[12] = 400.0f;
    place.m[13] = 400.0f;
    unit.world = scale * place;
    const DXColor white(1.0f, 1.0f, 1.0f, 1.0f);
    unit.material.Diffuse = white;
    unit.material.Ambient = white;
    unit.lighting = true;

    world.graphics->beginRender();
    world.graphics->render(quad(300, 300, 500, 320, 0xFF00FF00u), nullptr, 0, 0);
    world.graphics->render(unit, 0, 0);
    world.graphics->render(quad(390, 260, 410, 270, 0xFF0000FFu), nullptr, 0, 0);
    world.graphics->endRender();
    const std::vector<DWORD> pixels = readBack();

    // The torso covers the green bar drawn before it; the blue bar after it
    // covers the torso; beside the figure the bar stays green.
    EXPECT_TRUE(isLitGrey(at(pixels, 400, 310))) << std::hex << at(pixels, 400, 310);
    EXPECT_TRUE(isLitGrey(at(pixels, 400, 290))) << std::hex << at(pixels, 400, 290);
    EXPECT_EQ(at(pixels, 400, 265), 0x0000FFu);
    EXPECT_EQ(at(pixels, 320, 310), 0x00FF00u);
    EXPECT_EQ(at(pixels, 400, 150), kBackground);

    // The middle of the forearm follows its bones up; where it hangs in the
    // bind pose there is nothing.
    const Matrix4& forearm = wave->getFrames().at(2);
    const Float bx = 51.0f;
    const Float by = 75.0f;
    const Float mx = bx * forearm.m[0] + by * forearm.m[4] + forearm.m[12];
    const Float my = bx * forearm.m[1] + by * forearm.m[5] + forearm.m[13];
    const Int sx = Int(400.0f + 2.0f * mx);
    const Int sy = Int(400.0f - 2.0f * my);
    ASSERT_LT(sy, 250) << "the wave raises the forearm";
    EXPECT_TRUE(isLitGrey(at(pixels, sx, sy))) << std::hex << at(pixels, sx, sy) << " at "
                                               << std::dec << sx << ", " << sy;
    EXPECT_EQ(at(pixels, 502, 250), kBackground);

    mesh->release();
    wave->release();
}

}  // namespace GraphicsTest
