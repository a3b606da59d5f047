// The graphics keys of the constants: the light set-ups and the colours and
// switches the frame reads.

#include <cstring>

#include "graphics_world.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

// What the light directions are normalised with: the bit pattern guess and
// one refinement, in single precision.
Float referenceInvSqrt(Float _s)
{
    // Subtracting the bits from the constant and halving negates and halves the exponent, which
    // gives a first guess at 1/sqrt. For 25 the bits 0x41C80000 become 0x3E5C0000, or about
    // 0.2148, and the refinement brings that to about 0.1993 where the exact value is 0.2. The
    // constants must stay as they are, since the tests compare directions exactly.
    std::uint32_t bits;
    std::memcpy(&bits, &_s, 4);
    bits = (0xBE800000u - bits) >> 1;
    Float a;
    std::memcpy(&a, &bits, 4);
    return a * (1.47f - 0.47f * _s * a * a);
}

// The request is only carried out by the next beginRender, so a whole frame is run to make the
// reset happen.
void resetDevice(cGraphicsWorld& _world)
{
    _world.graphics->requestReset(true);
    _world.graphics->beginRender();
    _world.graphics->endRender();
}

}  // namespace

TEST(GraphicsSettings, LightSetUpsAreReadFromTheConstants)
{
    cGraphicsWorld world;
    // The count of 3 calls for the sections lights0 to lights2. lights1 is left out on purpose,
    // and the second light of lights0 lacks most of its keys.
    world.constants_sections =
        "  <lightConfig count=\"3\"/>\n"
        "  <lights0 count=\"2\" ambient=\"FF404040\"\n"
        "    light_0_type=\"3\" light_0_diffuse=\"FFFF8000\" light_0_specular=\"FF000000\"\n"
        "    light_0_ambient=\"FF202020\" light_0_position=\"1 2 3\" light_0_direction=\"0 -3 4\"\n"
        "    light_0_range=\"1000\" light_0_falloff=\"1\" light_0_attenuation0=\"1\"\n"
        "    light_0_attenuation1=\"0.5\" light_0_attenuation2=\"0.25\" light_0_theta=\"0.1\"\n"
        "    light_0_phi=\"0.2\"\n"
        "    light_1_position=\"5 5 5\" light_1_direction=\"0 0 0\"/>\n"
        "  <lights2 count=\"1\" light_0_type=\"1\" light_0_direction=\"1 1 1\"/>\n";
    world.start();
    const std::vector<sLightConfig>& configs = world.graphics->getLightConfigs();
    ASSERT_EQ(configs.size(), 3u);

    ASSERT_EQ(configs[0].lights.size(), 2u);
    EXPECT_EQ(configs[0].ambient.toARGB(), 0xFF404040u);
    const sGfxLight& sun = configs[0].lights[0];
    EXPECT_EQ(sun.Type, D3DLIGHT_DIRECTIONAL);
    EXPECT_EQ(sun.Diffuse.toARGB(), 0xFFFF8000u);
    EXPECT_EQ(sun.Ambient.toARGB(), 0xFF202020u);
    EXPECT_EQ(sun.Position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(sun.Range, 1000.0f);
    EXPECT_EQ(sun.Attenuation1, 0.5f);
    EXPECT_EQ(sun.Attenuation2, 0.25f);
    EXPECT_EQ(sun.Theta, 0.1f);
    EXPECT_EQ(sun.Phi, 0.2f);
    // y is turned over and the vector normalised with the approximation.
    const Float k = referenceInvSqrt(25.0f);
    // The direction 0 -3 4 has the squared length 9 + 16 = 25. The approximate factor is used on
    // this side too, so the comparison can be exact.
    EXPECT_EQ(sun.Direction, Vector3(0.0f * k, 3.0f * k, 4.0f * k));
    // An independent check against the true value: 3 * 0.1993 is about 0.598.
    EXPECT_NEAR(sun.Direction.y, 0.6f, 0.01f);

    // Keys that are missing stay zero; a zero direction stays zero.
    const sGfxLight& lamp = configs[0].lights[1];
    // Zero is none of the named light types, so the type is compared as a number.
    EXPECT_EQ(DWORD(lamp.Type), 0u);
    EXPECT_EQ(lamp.Diffuse.toARGB(), 0u);
    EXPECT_EQ(lamp.Position, Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(lamp.Direction, Vector3(0.0f, 0.0f, 0.0f));

    // A configuration without its section has no lights and no ambient.
    EXPECT_TRUE(configs[1].lights.empty());
    EXPECT_EQ(configs[1].ambient.toARGB(), 0u);
    // The missing section before it does not shift the numbering: lights2 still fills entry 2.
    ASSERT_EQ(configs[2].lights.size(), 1u);
    EXPECT_EQ(configs[2].lights[0].Type, D3DLIGHT_POINT);
}

TEST(GraphicsSettings, AResetReadsTheLightsAgainWithoutTurningThemTwice)
{
    cGraphicsWorld world;
    world.constants_sections =
        "  <lightConfig count=\"1\"/>\n"
        "  <lights0 count=\"2\" light_0_direction=\"0 2 0\" light_1_type=\"3\"/>\n";
    world.start();
    // Both lights are copied, not referenced, because each reset reads the configurations again
    // and would change the values to compare with.
    const sGfxLight read = world.graphics->getLightConfigs()[0].lights[0];
    const sGfxLight missing = world.graphics->getLightConfigs()[0].lights[1];
    for (int i = 0; i < 3; ++i)
    {
        resetDevice(world);
        const sLightConfig& config = world.graphics->getLightConfigs()[0];
        // If the reset turned over the stored vector again, y would change its sign here.
        EXPECT_EQ(config.lights[0].Direction, read.Direction);
        // A light without a direction key keeps the one it has.
        EXPECT_EQ(config.lights[1].Direction, missing.Direction);
        EXPECT_EQ(config.lights[1].Type, D3DLIGHT_DIRECTIONAL);
    }
    // Without three real resets the comparisons above would hold trivially.
    EXPECT_EQ(world.null_gfx.countCalls("reset("), 3u);
    // The key has y = 2, so a negative y shows that it was turned over once.
    EXPECT_LT(read.Direction.y, 0.0f);
}

TEST(GraphicsSettings, NoLightSetUpsWithoutACount)
{
    cGraphicsWorld world;
    // lights0 is present with lights of its own, but the count of 0 decides and the section is not
    // used.
    world.constants_sections = "  <lightConfig count=\"0\"/>\n  <lights0 count=\"4\"/>\n";
    world.start();
    EXPECT_TRUE(world.graphics->getLightConfigs().empty());
}

TEST(GraphicsSettings, ColoursAndFullScreenPresentation)
{
    cGraphicsWorld world;
    // The colour is accepted with a 0x prefix as well as without one, and its alpha of 80 is kept.
    world.constants_graphics = "back_color=\"0x80102030\" vsync=\"1\"";
    world.settings_graphics = "fullscreen=\"1\"";
    world.null_gfx.setDisplayMode(1280, 1024, D3DFMT_X8R8G8B8, 75);
    world.start();
    EXPECT_EQ(world.graphics->getBackColor(), 0x80102030u);
    const sGfxPresentParameters& params = world.device()->presentParameters();
    EXPECT_FALSE(params.Windowed);
    EXPECT_EQ(params.SwapEffect, D3DSWAPEFFECT_COPY_VSYNC);
    // The refresh rate and the size of the placed window follow the display mode set above, not
    // the settings, which give no size.
    EXPECT_EQ(params.FullScreen_RefreshRateInHz, 75u);
    EXPECT_EQ(params.FullScreen_PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(params.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_TRUE(params.EnableAutoDepthStencil);
    EXPECT_EQ(world.desktop->placed.right, 1280);
    EXPECT_EQ(world.desktop->placed.bottom, 1024);
}

}  // namespace GraphicsTest
