// The graphics object on the Null device: construction, the fixed device
// state, the frame, a lost device, the pending switch of window mode, the
// reset and the shut-down.

#include "core/timer.h"
#include "graphics/graphics_logic.h"
#include "graphics/texture.h"
#include "graphics_world.h"
#include "platform/gfx/gfx_matrix.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

// A logic whose loading flag the test sets.
class cLoadingLogic : public iGraphicsLogic
{
public:
    // Building the object registers it with setGraphicsLogic, so a test must build it before the
    // frames that are to see its flag.
    cLoadingLogic() { setGraphicsLogic(this); }
    // A test's local logic goes before the fixture's world does, so the graphics object outlives
    // it; clearing the registration keeps a dangling pointer from being left behind for the
    // shut-down.
    ~cLoadingLogic() override { setGraphicsLogic(nullptr); }
    Bool isProcessWhilePaused() const override { return loading; }
    Float getProcessesPerSecond() const override { return 0.0f; }
    Vector2 getCursorPosition() const override { return Vector2(); }
    Bool loading = false;
};

// GoogleTest builds a new fixture for each test, so each one gets its own Null device, desktop and
// folders. Attributes for the constants and settings must be set before world.start(), which
// writes them into the XML files the services then read.
class GraphicsFrameTest : public ::testing::Test
{
protected:
    // Runs an empty frame. Pending work such as a present, a recovery or a requested reset is seen
    // to in beginRender, so a test that wants the effect of a change calls this once after it.
    void frame()
    {
        world.graphics->beginRender();
        world.graphics->endRender();
    }

    // Reads a pixel straight from the Null device's memory: rows lie pitch() bytes apart and a
    // pixel takes 4 bytes, so (799, 599) starts at 599 * pitch + 3196. The coordinates are not
    // checked and must lie inside the back buffer.
    DWORD backBufferPixel(UInt _x, UInt _y)
    {
        cGfxSurface* back = world.device()->backBuffer();
        DWORD pixel = 0;
        std::memcpy(&pixel, back->pixels().data() + _y * back->pitch() + _x * 4, 4);
        return pixel;
    }

    cGraphicsWorld world;
};

}  // namespace

TEST_F(GraphicsFrameTest, ConstructionMakesAWindowedDeviceWithTheFixedStates)
{
    world.start();
    // The graphics object is also the resource loader, so both globals must lead to the same
    // object.
    EXPECT_EQ(getGraphics(), world.graphics.get());
    EXPECT_EQ(getResourceLoader(), world.graphics.get());
    EXPECT_EQ(world.null_gfx.findCalls("createDevice"),
              (std::vector<std::string>{
                  "createDevice(36, 800x600, windowed, D3DFMT_D24S8, multisample 0)"}));
    EXPECT_FALSE(world.graphics->isFullscreen());
    EXPECT_TRUE(world.graphics->hasStencil());
    EXPECT_EQ(world.graphics->getScreenWidth(), 800);
    EXPECT_EQ(world.graphics->getScreenHeight(), 600);

    const sGfxState& state = world.device()->state();
    const struct
    {
        eGfxRenderState state;
        DWORD value;
    } render_states[] = {
        {D3DRS_ALPHABLENDENABLE, 1},
        {D3DRS_ALPHATESTENABLE, 1},
        {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
        {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
        {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
        {D3DRS_BLENDOP, D3DBLENDOP_ADD},
        {D3DRS_ALPHAREF, 0},
        {D3DRS_LIGHTING, 0},
        {D3DRS_CULLMODE, D3DCULL_NONE},
        {D3DRS_ZENABLE, 0},
        {D3DRS_ZWRITEENABLE, 0},
    };
    // The recorded states are indexed by the enumerator itself, and the state's number is printed
    // on a mismatch because the loop hides which row failed.
    for (const auto& r : render_states)
        EXPECT_EQ(state.render[r.state], r.value) << r.state;
    const struct
    {
        eGfxTextureStageState type;
        DWORD value;
    } stage_states[] = {
        {D3DTSS_ALPHAOP, D3DTOP_MODULATE},
        {D3DTSS_ALPHAARG1, D3DTA_DIFFUSE},
        {D3DTSS_ALPHAARG2, D3DTA_TEXTURE},
        {D3DTSS_COLOROP, D3DTOP_MODULATE},
        {D3DTSS_COLORARG1, D3DTA_DIFFUSE},
        {D3DTSS_COLORARG2, D3DTA_TEXTURE},
        {D3DTSS_TEXCOORDINDEX, 0},
        {D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP},
        {D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP},
    };
    for (const auto& s : stage_states)
        EXPECT_EQ(state.stage[0][s.type], s.value) << s.type;

    Matrix4 projection;
    // Bottom is 600 and top is 0, so y grows downwards and one unit is one pixel: (0, 0) is the
    // top left corner of the screen and (800, 600) the bottom right one. The elements are compared
    // exactly, without a tolerance.
    matrixOrthoOffCenterLH(projection, 0.0f, 800.0f, 600.0f, 0.0f, -8000.0f, 8000.0f);
    EXPECT_EQ(std::vector<Float>(state.projection.m, state.projection.m + 16),
              std::vector<Float>(projection.m, projection.m + 16));
    // A default-built Matrix4 is taken as the identity here.
    const Matrix4 identity;
    EXPECT_EQ(std::vector<Float>(world.graphics->getScreenTransform().m,
                                 world.graphics->getScreenTransform().m + 16),
              std::vector<Float>(identity.m, identity.m + 16));
    EXPECT_EQ(state.material.Power, 7.0f);
    EXPECT_EQ(state.material.Diffuse.toARGB(), 0xFFFFFFFFu);
    // The window was placed, then shown, before the device was made.
    EXPECT_EQ(world.desktop->calls, (std::vector<std::string>{"style 1", "place show", "show"}));
}

TEST_F(GraphicsFrameTest, FixedStatesAreSetOnlyWhereTheyDiffer)
{
    world.start();
    // Drops the calls made during construction, so that the counts below belong to the reset
    // alone.
    world.null_gfx.clearCalls();
    world.graphics->requestReset(true);
    frame();
    // The reset brings every state back to its default; the ones whose
    // default is the wanted value are left alone.
    EXPECT_EQ(world.null_gfx.countCalls("setRenderState(D3DRS_ALPHABLENDENABLE"), 1u);
    // The wanted value is 0, which the device already holds after the reset: the state is read
    // once, found equal and not written.
    EXPECT_EQ(world.null_gfx.countCalls("setRenderState(D3DRS_ALPHAREF"), 0u);
    EXPECT_EQ(world.null_gfx.countCalls("getRenderState(D3DRS_ALPHAREF"), 1u);
}

TEST_F(GraphicsFrameTest, NoGraphicsSystemMeansNoGraphicsObject)
{
    // Neither the Null device nor a running video system.
    world.null_device.reset();
    // null_gfx is a reference to the object just destroyed, so from here on this test must not
    // touch it and looks only at the error text and the two globals.
    world.startServices();
    EXPECT_EQ(errorOf([&] { world.makeGraphics(); }),
              "Can't create Direct3D.\ncGraphics::cGraphics(sContext& _context)");
    // The constructor threw, so world.graphics was never assigned, and neither global may keep a
    // pointer to the half-built object.
    EXPECT_EQ(getGraphics(), nullptr);
    EXPECT_EQ(getResourceLoader(), nullptr);
}

TEST_F(GraphicsFrameTest, ASecondGraphicsObjectIsRefused)
{
    world.start();
    // This error is thrown as a plain C string, which errorOf marks with its prefix; unlike the
    // String errors it carries no call trail.
    EXPECT_EQ(errorOf([&] { cGraphics second(world.context); }), "C string: Object already exist.");
    // The refused constructor must not clear or replace the registration of the first object.
    EXPECT_EQ(getGraphics(), world.graphics.get());
}

TEST_F(GraphicsFrameTest, AFailedDeviceCreationIsReported)
{
    world.null_gfx.failCreation(GOK_DEVICE, D3DERR_NOTAVAILABLE);
    world.startServices();
    const std::string error = errorOf([&] { world.makeGraphics(); });
    // The trail is built while the exception passes outwards, so the innermost function comes
    // first. The empty entry is the blank line between the message and the call stack.
    EXPECT_EQ(linesOf(error),
              (std::vector<std::string>{"Direct3D function call failed", "CreateDevice(...)",
                                        "D3DERR_NOTAVAILABLE", "",
                                        "Call Stack:", "void cGraphics::createDevice()",
                                        "cGraphics::cGraphics(sContext& _context)"}));
    // A failed construction must not leave a device behind.
    EXPECT_EQ(world.null_gfx.devicesAlive(), 0u);
}

TEST_F(GraphicsFrameTest, MultisamplingIsDroppedWhenTheDeviceRefusesIt)
{
    world.constants_graphics = "multisample=\"2\"";
    world.null_gfx.setMaxMultiSample(D3DMULTISAMPLE_2_SAMPLES);
    // Only the first creation fails. The request with 2 samples gets E_FAIL, and the second
    // request, the same but for multisample 0, succeeds.
    world.null_gfx.failCreation(GOK_DEVICE, E_FAIL, 1);
    world.start();
    EXPECT_EQ(world.null_gfx.findCalls("createDevice"),
              (std::vector<std::string>{
                  "createDevice(36, 800x600, windowed, D3DFMT_D24S8, multisample 2) -> E_FAIL",
                  "createDevice(36, 800x600, windowed, D3DFMT_D24S8, multisample 0)"}));
}

TEST_F(GraphicsFrameTest, TheDepthFormatIsTheFirstWithAStencil)
{
    // D3DFMT_D16 comes first but has no stencil bits, so the choice must pass over it and take
    // D3DFMT_D15S1.
    world.null_gfx.setDepthFormats({D3DFMT_D16, D3DFMT_D15S1});
    world.start();
    EXPECT_EQ(world.device()->presentParameters().AutoDepthStencilFormat, D3DFMT_D15S1);
    EXPECT_TRUE(world.graphics->hasStencil());
}

TEST_F(GraphicsFrameTest, AWindowNeedsADepthFormatWithAStencil)
{
    // Neither format will do: D3DFMT_D16 is depth only, and the 8 bits beside the depth in
    // D3DFMT_D24X8 are unused.
    world.null_gfx.setDepthFormats({D3DFMT_D16, D3DFMT_D24X8});
    world.startServices();
    const std::string error = errorOf([&] { world.makeGraphics(); });
    // Only the first and last lines are compared, so the functions named between them may change
    // without breaking the test.
    EXPECT_EQ(linesOf(error).front(), "Default video card dosn't support stensil buffer.");
    EXPECT_EQ(linesOf(error).back(), "cGraphics::cGraphics(sContext& _context)");
}

TEST_F(GraphicsFrameTest, AFrameIsPresentedAtTheStartOfTheNext)
{
    world.constants_graphics = "back_color=\"FF336699\"";
    world.start();
    world.null_gfx.clearCalls();
    // Nothing was drawn yet: there is nothing to present.
    world.graphics->beginRender();
    EXPECT_EQ(world.null_gfx.countCalls("present"), 0u);
    world.graphics->endRender();
    EXPECT_EQ(world.null_gfx.findCalls("clear"),
              (std::vector<std::string>{"clear(0, null, 0x7, 0xFF336699, 0, 0)"}));
    EXPECT_EQ(world.null_gfx.countCalls("beginScene"), 1u);
    EXPECT_EQ(world.null_gfx.countCalls("endScene"), 1u);
    // The opposite corners of the 800 x 600 buffer show that the clear reached the whole surface.
    EXPECT_EQ(backBufferPixel(0, 0), 0xFF336699u);
    EXPECT_EQ(backBufferPixel(799, 599), 0xFF336699u);
    EXPECT_EQ(world.null_gfx.countCalls("present"), 0u);

    // The second beginRender presents the first frame, which is why the count was still 0 after
    // the first endRender.
    world.graphics->beginRender();
    EXPECT_EQ(world.null_gfx.countCalls("present"), 1u);
    world.graphics->endRender();
    // An end without a begin draws nothing.
    world.graphics->endRender();
    // Three calls of endRender but only two of beginRender: the counts stay at 2, one for each
    // complete pair.
    EXPECT_EQ(world.null_gfx.countCalls("clear"), 2u);
    EXPECT_EQ(world.null_gfx.countCalls("beginScene"), 2u);
}

TEST_F(GraphicsFrameTest, TheTriangleViewClearsToBlack)
{
    // Both keys are set, so the black clear proves that show_triangles wins over back_color.
    world.constants_graphics = "back_color=\"FF336699\" show_triangles=\"1\"";
    world.start();
    frame();
    EXPECT_EQ(world.null_gfx.findCalls("clear"),
              (std::vector<std::string>{"clear(0, null, 0x7, 0xFF000000, 0, 0)"}));
}

TEST_F(GraphicsFrameTest, ALostDeviceDrawsNothingUntilItIsResetWithItsResources)
{
    world.writeData("pictures/cup.png", fixture("image", "png_rgba8.png"));
    world.settings_graphics = "fullscreen=\"1\"";
    world.start();
    // The test holds this reference itself and gives it back with release() at the end, while the
    // resource manager is still alive.
    cTexture* texture = static_cast<cTexture*>(world.resources->getTexture("pictures/cup.png"));
    iGfxTexture* device_texture = texture->getTexture();
    // One good frame first, so that a finished picture is waiting and the next beginRender has
    // something to present when the device is lost.
    frame();

    world.null_gfx.loseDevice();
    world.null_gfx.clearCalls();
    frame();
    frame();
    // Each of the two frames tries to present, then sleeps 10 ms and gives up before the clear and
    // the scene.
    EXPECT_EQ(world.null_gfx.countCalls("present"), 2u);
    EXPECT_EQ(world.null_gfx.countCalls("clear"), 0u);
    EXPECT_EQ(world.null_gfx.countCalls("beginScene"), 0u);
    EXPECT_EQ(world.desktop->sleeps, (std::vector<UInt>{10, 10}));

    world.null_gfx.allowReset();
    world.null_gfx.clearCalls();
    frame();
    EXPECT_EQ(world.null_gfx.findCalls("reset"),
              (std::vector<std::string>{"reset(1024x768, full screen, D3DFMT_D24S8)"}));
    // The bars' buffer is the graphics object's own and is made again; the
    // texture lives in the managed pool and is kept.
    EXPECT_EQ(world.null_gfx.countCalls("createVertexBuffer(288"), 1u);
    // The frame that resets the device does not stop there: it goes on to clear and to draw the
    // bars.
    EXPECT_EQ(world.null_gfx.countCalls("clear"), 1u);
    EXPECT_EQ(world.null_gfx.countCalls("drawPrimitive(D3DPT_TRIANGLELIST"), 1u);
    // The same device texture before and after shows that the reset did not load the picture
    // again.
    EXPECT_EQ(texture->getTexture(), device_texture);
    EXPECT_EQ(world.desktop->calls.back(), "restore");
    texture->release();
}

TEST_F(GraphicsFrameTest, ALostDeviceWhileLoadingInFullScreenFallsBackToAWindow)
{
    // Built before world.start() and destroyed before the fixture's world, so it is registered for
    // the whole life of the frames below.
    cLoadingLogic logic;
    logic.loading = true;
    world.settings_graphics = "fullscreen=\"1\"";
    world.start();
    frame();
    world.null_gfx.loseDevice();
    frame();
    // Starts as true, so the check passes only if false was really read from the settings.
    Bool fullscreen = true;
    world.settings->getPropertyT(u"graphics", u"fullscreen", fullscreen);
    EXPECT_FALSE(fullscreen);
    // The frame that meets the loss only changes the setting and asks for a reset; the reset
    // itself waits for a later frame, once the device allows it.
    EXPECT_TRUE(world.graphics->isResetRequested());
    EXPECT_EQ(world.desktop->sleeps, (std::vector<UInt>{200}));
    EXPECT_EQ(world.desktop->calls.back(), "restore");

    world.null_gfx.allowReset();
    frame();
    EXPECT_FALSE(world.graphics->isFullscreen());
    EXPECT_FALSE(world.graphics->isResetRequested());
    // The settings of this test name no size, so 800 is the width a window gets by default.
    EXPECT_EQ(world.device()->presentParameters().BackBufferWidth, 800u);
}

// Each case builds a world of its own inside the loop, because a second graphics object is refused
// while the first exists. With the fake desktop's frame of 3, 26, 3 and 3, an 800 x 600 window
// takes 806 x 629: that fits a work area of 1024 x 738 but not one of 800 x 600, unless
// force_windowed is set.
TEST(GraphicsFrame, ARequestedSwitchWaitsWhereTheConstantsForbidIt)
{
    const struct
    {
        const char* name;
        const char* constants;
        Bool fullscreen;
        Platform::sGfxRect work_area;
        Bool resets;
    } cases[] = {
        {"windowed", "", false, {0, 0, 1024, 738}, true},
        {"windowed, only windowed", "only_windowed=\"1\"", false, {0, 0, 1024, 738}, false},
        {"full screen", "", true, {0, 0, 1024, 738}, true},
        {"full screen, only full screen", "only_fullscreen=\"1\"", true, {0, 0, 1024, 738}, false},
        {"full screen, window too large", "", true, {0, 0, 800, 600}, false},
        {"full screen, window too large, forced",
         "force_windowed=\"1\"",
         true,
         {0, 0, 800, 600},
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        cGraphicsWorld world;
        world.constants_graphics = c.constants;
        world.settings_graphics = c.fullscreen ? "fullscreen=\"1\"" : "fullscreen=\"0\"";
        world.desktop->work_area = c.work_area;
        world.start();
        world.graphics->requestReset(true);
        // Three frames tell the two outcomes apart: a granted request resets once and is not
        // repeated, while a refused one is still pending after the last frame.
        for (int i = 0; i < 3; ++i)
        {
            world.graphics->beginRender();
            world.graphics->endRender();
        }
        EXPECT_EQ(world.null_gfx.countCalls("reset("), c.resets ? 1u : 0u);
        EXPECT_EQ(world.graphics->isResetRequested(), !c.resets);
    }
}

TEST_F(GraphicsFrameTest, TheSwitchAppliesTheNewSetting)
{
    world.start();
    // The settings object is changed while the graphics object runs; the new value takes effect
    // only when the requested reset reads it.
    world.settings->setPropertyT(u"graphics", u"fullscreen", true);
    world.graphics->requestReset(true);
    frame();
    EXPECT_TRUE(world.graphics->isFullscreen());
    // Full screen does not use the 800 x 600 of the settings.
    EXPECT_EQ(world.null_gfx.findCalls("reset"),
              (std::vector<std::string>{"reset(1024x768, full screen, D3DFMT_D24S8)"}));
}

TEST_F(GraphicsFrameTest, AFailingResetIsRetriedAndThenReported)
{
    world.start();
    // Three failures and then a success make 4 calls of reset, with a 100 ms sleep after each
    // failure.
    world.null_gfx.failResets(E_FAIL, 3);
    world.graphics->requestReset(true);
    frame();
    EXPECT_EQ(world.null_gfx.countCalls("reset("), 4u);
    EXPECT_EQ(world.desktop->sleeps, (std::vector<UInt>{100, 100, 100}));
    EXPECT_FALSE(world.graphics->isResetRequested());

    world.null_gfx.clearCalls();
    // The sleeps are recorded by the desktop, not by the Null device, so clearCalls does not
    // remove them.
    world.desktop->sleeps.clear();
    // Eleven failures are just enough to use up every try: the first and ten retries. The error is
    // thrown right after the last one without another sleep, hence 11 calls but 10 sleeps.
    world.null_gfx.failResets(E_FAIL, 11);
    world.graphics->requestReset(true);
    // beginRender throws, so this frame has no endRender.
    const std::string error = errorOf([&] { world.graphics->beginRender(); });
    EXPECT_EQ(linesOf(error),
              (std::vector<std::string>{"Direct3D function call failed", "Reset(...)", "E_FAIL", "",
                                        "Call Stack:", "void cGraphics::reset()",
                                        "void cGraphics::beginRender()"}));
    EXPECT_EQ(world.null_gfx.countCalls("reset("), 11u);
    EXPECT_EQ(world.desktop->sleeps.size(), 10u);
}

TEST_F(GraphicsFrameTest, SettingsAreReadAndWrittenBackAtShutDown)
{
    world.settings_graphics = "width=\"640\" height=\"480\" reserve_sprite_count=\"256\"";
    world.start();
    EXPECT_EQ(world.graphics->getScreenWidth(), 640);
    EXPECT_EQ(world.graphics->getScreenHeight(), 480);
    EXPECT_EQ(world.graphics->getReserveSpriteCount(), 256u);
    EXPECT_EQ(world.device()->presentParameters().BackBufferWidth, 640u);
    world.graphics->setReserveSpriteCount(2048);
    // The file is read only after the services have gone, since the settings are written back
    // during the shut-down.
    world.stop();

    // The saved file lies in the writable folder; the one that startServices wrote in the data
    // folder is only the input.
    const std::string saved = readBytes(world.commonPath("sys/settings.xml").string());
    // The file holds UTF-16, so the expected text is widened before the search. The fullscreen key
    // was not in the input and is still written with its default, and the count is the 2048 set at
    // run time, not the 256 that was read.
    const std::string expected = utf16(
        "<graphics fullscreen=\"0\" height=\"480\" reserve_sprite_count=\"2048\" width=\"640\" />");
    EXPECT_NE(saved.find(expected), std::string::npos);
}

TEST_F(GraphicsFrameTest, ShutDownGivesEachBorderTextureBackOnce)
{
    world.writeData("pictures/left.png", fixture("image", "png_rgba8.png"));
    world.writeData("pictures/up.png", fixture("image", "png_rgb8.png"));
    world.constants_graphics =
        "left_border_texture=\"pictures/left.png\" up_border_texture=\"pictures/up.png\"";
    world.settings_graphics = "fullscreen=\"1\"";
    world.start();
    // Asking for the same name gives the texture already loaded, so the count is 2: one reference
    // of the graphics object and one of this pointer.
    iResourcePtr left = world.resources->getTexture("pictures/left.png");
    iResourcePtr up = world.resources->getTexture("pictures/up.png");
    EXPECT_EQ(left->getRefCount(), 2);
    EXPECT_EQ(up->getRefCount(), 2);
    // Only the graphics object goes. The resource manager stays, so the counts can still be read,
    // and a border released twice would show as less than 1.
    world.graphics.reset();
    EXPECT_EQ(left->getRefCount(), 1);
    EXPECT_EQ(up->getRefCount(), 1);
}

// The value is cut, not rounded: 1048575 bytes are just short of 1024 KBytes and show as 1023, and
// 0xFFFFFFFF bytes are almost 4 GBytes and show as 3. The cases sit on both sides of each change
// of unit.
TEST(GraphicsOverlay, TextureMemoryIsShownInItsLargestWholeUnit)
{
    const struct
    {
        UInt bytes;
        const char* text;
    } cases[] = {
        {0, "Tex mem: 0 Bytes\n"},           {1023, "Tex mem: 1023 Bytes\n"},
        {1024, "Tex mem: 1 KBytes\n"},       {1048575, "Tex mem: 1023 KBytes\n"},
        {1048576, "Tex mem: 1 MBytes\n"},    {1073741823, "Tex mem: 1023 MBytes\n"},
        {1073741824, "Tex mem: 1 GBytes\n"}, {0xFFFFFFFFu, "Tex mem: 3 GBytes\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTextureMemory(c.bytes), toWString(String(c.text))) << c.bytes;
}

}  // namespace GraphicsTest
