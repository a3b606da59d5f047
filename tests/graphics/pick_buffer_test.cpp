// The pick buffer on the Null device: the colours handed to the pickable
// units, the size of the pick target and the pixel a screen point reads, the
// pass's device calls, the preview panel, the objects around a device reset,
// and a device that refuses the pick objects.

#include <set>

#include "graphics/pick_buffer.h"
#include "sprite_test_support.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

using Unit = iGraphics::sUnit;

constexpr const char* kPickOn = "use_pick_buffer=\"1\"";

// The pick objects alive on the device.
UInt pickObjects(const cGraphicsWorld& _world)
{
    return _world.null_gfx.liveObjects(GOK_RENDER_TARGET_TEXTURE) +
           _world.null_gfx.liveObjects(GOK_IMAGE_SURFACE) +
           _world.null_gfx.liveObjects(GOK_DEPTH_STENCIL);
}

std::vector<Unit> pickableUnits(UInt _count)
{
    std::vector<Unit> units(_count);
    for (Unit& unit : units)
        unit.pickable = true;
    return units;
}

class PickBufferTest : public ::testing::Test
{
protected:
    // One frame with the units, each submitted pickable or not.
    void frame(std::vector<Unit>& _units)
    {
        world.graphics->beginRender();
        for (const Unit& unit : _units)
            world.graphics->render(unit, 0, 0);
        world.graphics->endRender();
    }

    void frame()
    {
        std::vector<Unit> none;
        frame(none);
    }

    // A reset at the next frame, as a switch of window mode asks for one.
    void resetFrame()
    {
        world.graphics->requestReset(true);
        frame();
        ASSERT_EQ(world.null_gfx.countCalls("reset("), 1u);
    }

    UInt pickObjects() const { return GraphicsTest::pickObjects(world); }

    cGraphicsWorld world;
};

}  // namespace

TEST(PickColors, RedClimbsByTheStepAndCarriesIntoGreenAndBlue)
{
    const struct
    {
        UInt step;
        std::vector<DWORD> first;
    } cases[] = {
        {10, {0xFF0A0000u, 0xFF140000u}},
        // A step of 0 would hand out the cleared colour to every unit.
        {0, {0xFF010000u, 0xFF020000u}},
        // Kept to 255: red 255, then 510 - 256 = 254 with green 255, then
        // red 253 with green 254 and blue 255.
        {300, {0xFFFF0000u, 0xFFFEFF00u, 0xFFFDFEFFu}},
        {128, {0xFF800000u, 0xFF008000u, 0xFF808000u, 0xFF000080u}},
    };
    for (const auto& c : cases)
    {
        cPickColors colors(c.step);
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(colors.next(), c.first[i]) << "step " << c.step << " unit " << i + 1;
    }

    cPickColors colors(10);
    std::vector<DWORD> given;
    for (int i = 0; i < 27; ++i)
        given.push_back(colors.next());
    EXPECT_EQ(given[24], 0xFFFA0000u);
    EXPECT_EQ(given[25], 0xFF040A00u);
    EXPECT_EQ(given[26], 0xFF0E0A00u);
    EXPECT_EQ(std::set<DWORD>(given.begin(), given.end()).size(), 27u);
}

TEST(PickColors, OnceTheColoursComeBackToTheBackgroundEveryFurtherUnitGetsNone)
{
    // Step 128 runs through seven colours; the eighth would be the cleared
    // colour, which would make empty floor hit that unit.
    cPickColors colors(128);
    std::set<DWORD> distinct;
    for (int i = 0; i < 7; ++i)
    {
        const DWORD color = colors.next();
        EXPECT_NE(color, kPickBackground);
        EXPECT_NE(color, 0u);
        distinct.insert(color);
    }
    EXPECT_EQ(distinct.size(), 7u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(colors.next(), 0u) << "unit " << 8 + i;
}

TEST_F(PickBufferTest, TheFramesPickableUnitsGetTheirColoursInOrder)
{
    world.constants_graphics = kPickOn;
    world.start();
    std::vector<Unit> units = pickableUnits(28);
    // Not pickable: no colour, and it takes none from the others.
    units[3].pickable = false;
    frame(units);
    EXPECT_EQ(units[0].pickColor, 0xFF0A0000u);
    EXPECT_EQ(units[2].pickColor, 0xFF1E0000u);
    EXPECT_EQ(units[3].pickColor, 0u);
    EXPECT_EQ(units[4].pickColor, 0xFF280000u);
    // The 26th pickable unit.
    EXPECT_EQ(units[26].pickColor, 0xFF040A00u);

    // Every pass starts the colours again with the units of its own frame.
    std::vector<Unit> later = pickableUnits(1);
    frame(later);
    EXPECT_EQ(later[0].pickColor, 0xFF0A0000u);
    EXPECT_EQ(units[0].pickColor, 0xFF0A0000u);

    // A unit handed over outside a frame is not listed.
    Unit outside;
    outside.pickable = true;
    world.graphics->render(outside, 0, 0);
    frame();
    EXPECT_EQ(outside.pickColor, 0u);
}

TEST_F(PickBufferTest, WithoutThePickBufferNoUnitGetsAColourAndNoPointAnyUnit)
{
    world.start();
    std::vector<Unit> units = pickableUnits(2);
    world.null_gfx.clearCalls();
    frame(units);
    EXPECT_EQ(units[0].pickColor, 0u);
    EXPECT_EQ(units[1].pickColor, 0u);
    EXPECT_EQ(world.null_gfx.countCalls("setRenderTarget"), 0u);
    EXPECT_EQ(pickObjects(), 0u);
    EXPECT_EQ(world.graphics->readPickPixel(0, 0), 0u);
    EXPECT_EQ(world.graphics->readPickPixel(400, 300), 0u);
}

TEST_F(PickBufferTest, TheTargetIsAFifthOfTheScreenAndAPointReadsItsPixel)
{
    world.constants_graphics = kPickOn;
    world.start();
    EXPECT_EQ(world.null_gfx.findCalls("createTexture(160"),
              (std::vector<std::string>{
                  "createTexture(160, 120, 1, 0x00000001, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT)"}));
    EXPECT_EQ(world.null_gfx.findCalls("createImageSurface"),
              (std::vector<std::string>{"createImageSurface(160, 120, D3DFMT_A8R8G8B8)"}));
    EXPECT_EQ(world.null_gfx.findCalls("createDepthStencilSurface"),
              (std::vector<std::string>{"createDepthStencilSurface(160, 120, D3DFMT_D24S8, 0)"}));
    EXPECT_EQ(world.null_gfx.findCalls("createVertexBuffer(96"),
              (std::vector<std::string>{
                  "createVertexBuffer(96, 0x00000208, 0x00000142, D3DPOOL_DEFAULT)"}));

    // Before the first pass the copy holds nothing a unit could have.
    EXPECT_EQ(world.graphics->readPickPixel(10, 10), 0u);
    frame();
    // Nothing drawn: the cleared colour, copied whole, up to the last pixel.
    EXPECT_EQ(world.graphics->readPickPixel(0, 0), kPickBackground);
    EXPECT_EQ(world.graphics->readPickPixel(799, 599), kPickBackground);
    EXPECT_EQ(world.graphics->readPickPixel(800, 600), 0u);
    EXPECT_EQ(world.graphics->readPickPixel(800, 0), 0u);
    EXPECT_EQ(world.graphics->readPickPixel(0, 600), 0u);
}

TEST_F(PickBufferTest, AScreenPointReadsThePixelAFifthOfItsWay)
{
    world.start();
    // A 160 x 120 copy whose every pixel holds its own column and row.
    iGfxSurface* surface = nullptr;
    ASSERT_EQ(world.graphics->getDevice()->createImageSurface(160, 120, D3DFMT_A8R8G8B8, &surface),
              D3D_OK);
    sGfxLockedRect locked;
    ASSERT_EQ(surface->lockRect(&locked, nullptr, 0), D3D_OK);
    for (UInt y = 0; y < 120; ++y)
    {
        DWORD* row = reinterpret_cast<DWORD*>(static_cast<Byte*>(locked.pBits) +
                                              std::size_t(y) * locked.Pitch);
        for (UInt x = 0; x < 160; ++x)
            row[x] = 0xFF000000u | (x << 8) | y;
    }
    surface->unlockRect();

    auto pixel = [](UInt _x, UInt _y) { return 0xFF000000u | (_x << 8) | _y; };
    const struct
    {
        UInt x, y;
        DWORD want;
    } cases[] = {
        {799, 599, pixel(159, 119)}, {0, 0, pixel(0, 0)}, {4, 9, pixel(0, 1)}, {5, 10, pixel(1, 2)},
        {400, 300, pixel(80, 60)},   {800, 599, 0},       {799, 600, 0},       {0xFFFFFFFFu, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readPickSurfacePixel(surface, 0.2f, c.x, c.y), c.want)
            << "point " << c.x << ", " << c.y;
    EXPECT_EQ(readPickSurfacePixel(nullptr, 0.2f, 0, 0), 0u);
    EXPECT_EQ(readPickSurfacePixel(surface, std::numeric_limits<Float>::quiet_NaN(), 0, 0), 0u);
    EXPECT_EQ(readPickSurfacePixel(surface, -1.0f, 1, 1), 0u);
    surface->release();
}

TEST_F(PickBufferTest, ThePassDrawsIntoItsOwnTargetAndPutsEverythingBack)
{
    world.constants_graphics = kPickOn;
    world.start();
    std::vector<Unit> units = pickableUnits(1);
    cGfxSurface* back = world.device()->renderTarget();
    cGfxSurface* depth = world.device()->depthStencil();
    const sGfxState& state = world.device()->state();
    const DWORD factor = state.render[D3DRS_TEXTUREFACTOR];
    const DWORD color_op = state.stage[0][D3DTSS_COLOROP];
    const DWORD color_arg2 = state.stage[0][D3DTSS_COLORARG2];
    world.null_gfx.clearCalls();
    frame(units);

    // The frame's clear, then the pass in a scene of its own, then the scene.
    std::vector<std::string> order;
    for (const std::string& call : world.null_gfx.calls())
    {
        for (const char* prefix : {"clear(", "setRenderTarget(", "beginScene", "endScene",
                                   "copyRects(", "setTransform(D3DTS_PROJECTION"})
        {
            if (call.rfind(prefix, 0) == 0)
                order.push_back(call);
        }
    }
    const std::vector<std::string> want = {
        "clear(0, null, 0x7, 0xFF000000, 0, 0)",
        "setRenderTarget(object, object)",
        "clear(0, null, 0x7, 0xFF000000, 0, 0)",
        "beginScene()",
        "endScene()",
        "setRenderTarget(object, object)",
        "copyRects(0)",
        "beginScene()",
        "endScene()",
    };
    EXPECT_EQ(order, want);
    EXPECT_EQ(world.device()->renderTarget(), back);
    EXPECT_EQ(world.device()->depthStencil(), depth);
    EXPECT_EQ(state.render[D3DRS_TEXTUREFACTOR], factor);
    EXPECT_EQ(state.stage[0][D3DTSS_COLOROP], color_op);
    EXPECT_EQ(state.stage[0][D3DTSS_COLORARG2], color_arg2);
    // The unit's flat colour went through the texture factor.
    EXPECT_EQ(world.null_gfx.countCalls("setRenderState(D3DRS_TEXTUREFACTOR, 4278845440)"), 1u);
    EXPECT_EQ(world.null_gfx.countCalls("setTextureStageState(0, D3DTSS_COLOROP, 3)"), 1u);
}

TEST_F(PickBufferTest, InFullScreenThePassProjectsTheLogicalScreen)
{
    world.constants_graphics = kPickOn;
    world.settings_graphics = "fullscreen=\"1\"";
    world.start();
    ASSERT_TRUE(world.graphics->isFullscreen());
    const Matrix4 projection = world.device()->state().projection;
    world.null_gfx.clearCalls();
    frame();
    // Replaced for the pass and put back after it.
    EXPECT_EQ(world.null_gfx.countCalls("setTransform(D3DTS_PROJECTION)"), 2u);
    EXPECT_EQ(std::memcmp(world.device()->state().projection.m, projection.m, sizeof(projection.m)),
              0);
    EXPECT_EQ(world.graphics->readPickPixel(799, 599), kPickBackground);
}

TEST(PickPanel, FourCornersFiveScreenPixelsFromTheBottomRightCorner)
{
    sSpriteVertex corners[4];
    fillPickPanel(corners, Point2(800, 600), 0.3f);
    // 240 x 180 pixels: from (555, 415) to (795, 595).
    const sSpriteVertex want[4] = {
        {555, 595, 0, 0xFFFFFFFFu, 0, 1},
        {795, 595, 0, 0xFFFFFFFFu, 1, 1},
        {795, 415, 0, 0xFFFFFFFFu, 1, 0},
        {555, 415, 0, 0xFFFFFFFFu, 0, 0},
    };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(corners[i].x, want[i].x) << "corner " << i;
        EXPECT_EQ(corners[i].y, want[i].y) << "corner " << i;
        EXPECT_EQ(corners[i].z, 0.0f) << "corner " << i;
        EXPECT_EQ(corners[i].color, want[i].color) << "corner " << i;
        EXPECT_EQ(corners[i].u, want[i].u) << "corner " << i;
        EXPECT_EQ(corners[i].v, want[i].v) << "corner " << i;
    }
    // The panel's size is truncated to whole pixels: 1024 x 0.3 = 307.2.
    fillPickPanel(corners, Point2(1024, 768), 0.3f);
    EXPECT_EQ(corners[0].x, 1024.0f - 307.0f - 5.0f);
    EXPECT_EQ(corners[3].y, 768.0f - 230.0f - 5.0f);
}

TEST(PickBuffer, ThePanelIsDrawnOnlyWhileItIsShown)
{
    for (const char* show : {"0", "1"})
    {
        cGraphicsWorld shown;
        shown.constants_graphics = std::string(kPickOn) + " show_pick_buffer=\"" + show + "\"";
        shown.start();
        shown.null_gfx.clearCalls();
        shown.graphics->beginRender();
        shown.graphics->endRender();
        const Bool drawn = std::string(show) == "1";
        EXPECT_EQ(shown.null_gfx.countCalls("drawPrimitive(D3DPT_TRIANGLEFAN, 0, 2)"),
                  drawn ? 1u : 0u);
        if (drawn)
        {
            // The pick texture on stage 0 for the panel's draw only.
            std::vector<std::string> around;
            for (const std::string& call : shown.null_gfx.calls())
            {
                if (call.rfind("setTexture(0", 0) == 0 || call.rfind("drawPrimitive(", 0) == 0 ||
                    call.rfind("setVertexShader", 0) == 0)
                    around.push_back(call);
            }
            ASSERT_GE(around.size(), 4u);
            EXPECT_EQ(std::vector<std::string>(around.end() - 4, around.end()),
                      (std::vector<std::string>{
                          "setVertexShader(0x00000142)", "setTexture(0, object)",
                          "drawPrimitive(D3DPT_TRIANGLEFAN, 0, 2)", "setTexture(0, null)"}));
            EXPECT_EQ(shown.device()->state().render[D3DRS_SRCBLEND], DWORD(D3DBLEND_SRCALPHA));
            EXPECT_EQ(shown.device()->state().stage[0][D3DTSS_ADDRESSU], DWORD(D3DTADDRESS_WRAP));
        }
    }
}

TEST_F(PickBufferTest, AResetReleasesThePickObjectsAndMakesThemAgain)
{
    world.constants_graphics = kPickOn;
    world.start();
    EXPECT_EQ(pickObjects(), 3u);
    frame();
    world.null_gfx.clearCalls();
    // The Null device refuses to reset while an object of the default pool
    // lives, so the reset itself shows that the pick objects were released.
    resetFrame();
    const std::string calls = world.null_gfx.callText();
    const std::size_t reset = calls.find("reset(");
    EXPECT_GT(calls.find("createTexture(160, 120"), reset);
    EXPECT_GT(calls.find("createImageSurface(160, 120"), reset);
    EXPECT_GT(calls.find("createDepthStencilSurface(160, 120"), reset);
    EXPECT_EQ(pickObjects(), 3u);
    frame();
    EXPECT_EQ(world.graphics->readPickPixel(799, 599), kPickBackground);
}

TEST(PickBuffer, ARefusedPickObjectTurnsPickingOffUntilTheNextReset)
{
    const struct
    {
        eGfxObjectKind kind;
        const char* name;
    } cases[] = {
        {GOK_RENDER_TARGET_TEXTURE, "render target"},
        {GOK_IMAGE_SURFACE, "system-memory copy"},
        {GOK_DEPTH_STENCIL, "depth surface"},
        // The first vertex buffer made after a windowed reset is the panel's.
        {GOK_VERTEX_BUFFER, "panel"},
    };
    for (const auto& c : cases)
    {
        cGraphicsWorld refused;
        refused.constants_graphics = kPickOn;
        refused.start();
        refused.null_gfx.failCreation(c.kind, D3DERR_OUTOFVIDEOMEMORY, 1);
        refused.graphics->requestReset(true);
        std::vector<Unit> units = pickableUnits(1);
        refused.graphics->beginRender();
        refused.graphics->render(units[0], 0, 0);
        refused.null_gfx.clearCalls();
        refused.graphics->endRender();
        // Nothing half made is left, no pass runs and no point hits.
        EXPECT_EQ(pickObjects(refused), 0u) << c.name;
        EXPECT_EQ(refused.null_gfx.countCalls("setRenderTarget"), 0u) << c.name;
        EXPECT_EQ(units[0].pickColor, 0u) << c.name;
        EXPECT_EQ(refused.graphics->readPickPixel(799, 599), 0u) << c.name;

        // The next reset makes them.
        refused.graphics->requestReset(true);
        refused.graphics->beginRender();
        refused.graphics->endRender();
        EXPECT_EQ(refused.graphics->readPickPixel(799, 599), kPickBackground) << c.name;
    }
}

TEST(PickBuffer, ATargetOfNoPixelsIsNoPickBuffer)
{
    for (const char* scale : {"0", "-1", "0.001", "100"})
    {
        cGraphicsWorld tiny;
        tiny.constants_graphics =
            std::string(kPickOn) + " pick_buffer_tex_size_mult=\"" + scale + "\"";
        tiny.start();
        std::vector<Unit> units = pickableUnits(1);
        tiny.graphics->beginRender();
        tiny.graphics->render(units[0], 0, 0);
        tiny.graphics->endRender();
        EXPECT_EQ(pickObjects(tiny), 0u) << scale;
        EXPECT_EQ(tiny.graphics->readPickPixel(0, 0), 0u) << scale;
        EXPECT_EQ(units[0].pickColor, 0u) << scale;
    }
}

TEST_F(PickBufferTest, AConstructionThatIsRefusedTheDepthSurfaceStillDraws)
{
    world.constants_graphics = kPickOn;
    world.null_gfx.failCreation(GOK_DEPTH_STENCIL, D3DERR_OUTOFVIDEOMEMORY);
    world.start();
    EXPECT_EQ(pickObjects(), 0u);
    world.null_gfx.clearCalls();
    frame();
    EXPECT_EQ(world.null_gfx.countCalls("endScene"), 1u);
    EXPECT_EQ(world.graphics->readPickPixel(0, 0), 0u);
}

}  // namespace GraphicsTest
