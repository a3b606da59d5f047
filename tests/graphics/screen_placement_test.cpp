// The logical screen on the display: the fitted picture, the conversions
// between window and logical positions, the window's place and mode, the
// bars beside a full-screen picture and the wire-frame switch.

#include <cstring>

#include "graphics/texture.h"
#include "graphics_world.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

struct sBorderVertex
{
    Float x;
    Float y;
    Float z;
    DWORD color;
    Float u;
    Float v;
};

// The bars' vertices, read from the stream the last frame drew them from.
std::vector<sBorderVertex> borderVertices(cGraphicsWorld& _world)
{
    std::vector<sBorderVertex> vertices;
    cGfxVertexBuffer* stream = _world.device()->state().stream;
    if (!stream || stream->length() != 12 * sizeof(sBorderVertex))
        return vertices;
    vertices.resize(12);
    std::memcpy(vertices.data(), stream->data().data(), stream->length());
    return vertices;
}

void frame(cGraphicsWorld& _world)
{
    _world.graphics->beginRender();
    _world.graphics->endRender();
}

}  // namespace

TEST(GraphicsScreen, ThePictureIsFittedIntoTheDisplayAtFourToThree)
{
    const struct
    {
        UInt width;
        UInt height;
        Point2 fit;
        Vector2 scale;
        Vector2 offset;
    } cases[] = {
        {1920, 1080, Point2(1440, 1080), Vector2(1.8f, 1.8f), Vector2(240.0f, 0.0f)},
        {1280, 1024, Point2(1280, 960), Vector2(1.6f, 1.6f), Vector2(0.0f, 32.0f)},
        {1024, 768, Point2(1024, 768), Vector2(1.28f, 1.28f), Vector2(0.0f, 0.0f)},
        {1366, 768, Point2(1024, 768), Vector2(1.28f, 1.28f), Vector2(171.0f, 0.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        cGraphicsWorld world;
        world.null_gfx.setDisplayMode(c.width, c.height);
        world.settings_graphics = "fullscreen=\"1\"";
        world.start();
        EXPECT_TRUE(world.graphics->isFullscreen());
        EXPECT_EQ(world.graphics->getFitSize(), c.fit);
        EXPECT_EQ(world.graphics->getFitScale(), c.scale);
        EXPECT_EQ(world.graphics->getFitOffset(), c.offset);
        // The back buffer has the display's size.
        EXPECT_EQ(world.device()->presentParameters().BackBufferWidth, c.width);
        EXPECT_EQ(world.device()->presentParameters().BackBufferHeight, c.height);
    }
}

TEST(GraphicsScreen, FullScreenPositionsConvertThroughTheFittedPicture)
{
    cGraphicsWorld world;
    world.null_gfx.setDisplayMode(1920, 1080);
    world.settings_graphics = "fullscreen=\"1\"";
    world.start();
    cGraphics& graphics = *world.graphics;
    Vector2 world_point;
    graphics.screenToWorld(Vector2(240.0f, 0.0f), world_point);
    EXPECT_EQ(world_point, Vector2(0.0f, 0.0f));
    graphics.screenToWorld(Vector2(1680.0f, 1080.0f), world_point);
    EXPECT_EQ(world_point, Vector2(800.0f, 600.0f));
    // In place, as the logic converts its cursor.
    Vector2 cursor(960.0f, 540.0f);
    graphics.screenToWorld(cursor, cursor);
    EXPECT_EQ(cursor, Vector2(400.0f, 300.0f));

    // The full-screen window stands at (0, 0), so there and back is the same.
    world.desktop->client = sGfxRect{0, 0, 1920, 1080};
    Vector2 screen;
    graphics.worldToScreen(Vector2(100.0f, 50.0f), screen);
    EXPECT_EQ(screen, Vector2(420.0f, 90.0f));
    graphics.screenToWorld(screen, world_point);
    EXPECT_EQ(world_point, Vector2(100.0f, 50.0f));

    // Scaled first, then moved.
    const Matrix4& transform = graphics.getScreenTransform();
    EXPECT_EQ(transform.at(0, 0), 1.8f);
    EXPECT_EQ(transform.at(1, 1), 1.8f);
    EXPECT_EQ(transform.at(3, 0), 240.0f);
    EXPECT_EQ(transform.at(3, 1), 0.0f);

    Rect position;
    graphics.getScreenPosition(position);
    EXPECT_EQ(position.right, 1920.0f);
    EXPECT_EQ(world.desktop->style, kWindowStyleNone);
    EXPECT_TRUE(world.desktop->placed_topmost);
}

TEST(GraphicsScreen, WindowedPositionsAreLogicalPositions)
{
    cGraphicsWorld world;
    world.start();
    cGraphics& graphics = *world.graphics;
    // Centred in the work area of 1024 x 738, grown by the frame.
    EXPECT_EQ(world.desktop->placed.left, 112 - 3);
    EXPECT_EQ(world.desktop->placed.top, 69 - 26);
    EXPECT_EQ(world.desktop->placed.right, 912 + 3);
    EXPECT_EQ(world.desktop->placed.bottom, 669 + 3);
    EXPECT_FALSE(world.desktop->placed_topmost);

    Rect position;
    graphics.getScreenPosition(position);
    EXPECT_EQ(position.left, 112.0f);
    EXPECT_EQ(position.top, 69.0f);
    EXPECT_EQ(position.right, 912.0f);

    Vector2 screen;
    graphics.worldToScreen(Vector2(10.0f, 20.0f), screen);
    EXPECT_EQ(screen, Vector2(122.0f, 89.0f));
    Vector2 back;
    graphics.screenToWorld(screen - Vector2(position.left, position.top), back);
    EXPECT_EQ(back, Vector2(10.0f, 20.0f));

    // A failed window query leaves the rectangle as it was.
    world.desktop->has_window = false;
    Rect untouched(1.0f, 2.0f, 3.0f, 4.0f);
    graphics.getScreenPosition(untouched);
    EXPECT_EQ(untouched.left, 1.0f);
    EXPECT_EQ(untouched.bottom, 4.0f);
}

// The desktop may give the window another size than the one it was placed
// with (or a full-screen window may not cover the display): the present
// stretches the back buffer over the client area, and a position of the
// window converts through the same stretch before the mode's own transform.
TEST(GraphicsScreen, PositionsFollowTheStretchOfAWindowOfAnotherSize)
{
    const struct
    {
        const char* name;
        Bool full_screen;
        sGfxRect client;
        Vector2 window_point;
        Vector2 world_point;
    } cases[] = {
        // 1000 x 900 over 800 x 600: x by 1.25, y by 1.5.
        {"a larger window", false, sGfxRect{100, 50, 1100, 950}, Vector2(500.0f, 450.0f),
         Vector2(400.0f, 300.0f)},
        {"a smaller window", false, sGfxRect{0, 0, 400, 300}, Vector2(100.0f, 30.0f),
         Vector2(200.0f, 60.0f)},
        // The 1280 x 1024 back buffer (a picture of 1280 x 960 at y 32) over
        // a window of 800 x 640 that the desktop did not let grow.
        {"a full-screen window smaller than the display", true, sGfxRect{0, 0, 800, 640},
         Vector2(400.0f, 20.0f), Vector2(400.0f, 0.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        cGraphicsWorld world;
        world.null_gfx.setDisplayMode(1280, 1024);
        if (c.full_screen)
            world.settings_graphics = "fullscreen=\"1\"";
        world.start();
        ASSERT_EQ(world.graphics->isFullscreen(), c.full_screen);
        world.desktop->client = c.client;
        cGraphics& graphics = *world.graphics;

        Vector2 world_point;
        graphics.screenToWorld(c.window_point, world_point);
        EXPECT_FLOAT_EQ(world_point.x, c.world_point.x);
        EXPECT_FLOAT_EQ(world_point.y, c.world_point.y);

        // And back onto the desktop, where the window stands.
        Vector2 screen;
        graphics.worldToScreen(c.world_point, screen);
        EXPECT_FLOAT_EQ(screen.x, c.window_point.x + Float(c.client.left));
        EXPECT_FLOAT_EQ(screen.y, c.window_point.y + Float(c.client.top));
    }
}

TEST(GraphicsScreen, AWindowThatDoesNotFitStartsInFullScreen)
{
    cGraphicsWorld world;
    world.desktop->work_area = sGfxRect{0, 0, 800, 600};
    world.start();
    EXPECT_FALSE(world.graphics->fitsDesktop(false));
    EXPECT_TRUE(world.graphics->fitsDesktop(true));
    EXPECT_TRUE(world.graphics->isFullscreen());
    Bool fullscreen = false;
    world.settings->getPropertyT(u"graphics", u"fullscreen", fullscreen);
    EXPECT_TRUE(fullscreen);
    EXPECT_FALSE(world.device()->presentParameters().Windowed);
}

TEST(GraphicsScreen, AForcedWindowThatDoesNotFitIsShrunk)
{
    cGraphicsWorld world;
    world.constants_graphics = "force_windowed=\"1\"";
    world.desktop->work_area = sGfxRect{0, 0, 800, 600};
    world.start();
    EXPECT_FALSE(world.graphics->isFullscreen());
    EXPECT_TRUE(world.graphics->isWindowShrunk());
    // The outer size stays the logical size; the client area is smaller by
    // the frame (6 x 29).
    EXPECT_EQ(world.desktop->placed.left, 0);
    EXPECT_EQ(world.desktop->placed.top, 0);
    EXPECT_EQ(world.desktop->placed.right, 800);
    EXPECT_EQ(world.desktop->placed.bottom, 600);
    EXPECT_EQ(world.device()->presentParameters().BackBufferWidth, 800u);

    Vector2 logical;
    world.graphics->screenToWorld(Vector2(794.0f, 571.0f), logical);
    EXPECT_FLOAT_EQ(logical.x, 800.0f);
    EXPECT_FLOAT_EQ(logical.y, 600.0f);
}

TEST(GraphicsScreen, AFramedWindowIsKeptOnTheDesktop)
{
    cGraphicsWorld world;
    // Room for the window with its frame, but not for centring the frame.
    world.desktop->work_area = sGfxRect{0, 0, 1024, 640};
    world.start();
    EXPECT_FALSE(world.graphics->isFullscreen());
    EXPECT_EQ(world.desktop->placed.top, 0);
    EXPECT_EQ(world.desktop->placed.bottom, 629);
    EXPECT_EQ(world.desktop->placed.left, 109);
}

TEST(GraphicsScreen, BarsBesideAWidePicture)
{
    cGraphicsWorld world;
    world.null_gfx.setDisplayMode(1920, 1080);
    world.settings_graphics = "fullscreen=\"1\"";
    world.start();
    frame(world);
    EXPECT_EQ(world.null_gfx.countCalls("drawPrimitive(D3DPT_TRIANGLELIST, 0, 4"), 1u);
    const std::vector<sBorderVertex> vertices = borderVertices(world);
    ASSERT_EQ(vertices.size(), 12u);
    const Float expected[12][2] = {{0, 0},       {240, 0},  {240, 1080},  {0, 0},
                                   {240, 1080},  {0, 1080}, {1680, 0},    {1920, 0},
                                   {1920, 1080}, {1680, 0}, {1920, 1080}, {1680, 1080}};
    for (UInt i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(vertices[i].x, expected[i][0]);
        EXPECT_EQ(vertices[i].y, expected[i][1]);
        EXPECT_EQ(vertices[i].z, 0.0f);
        // Without textures the bars are opaque black.
        EXPECT_EQ(vertices[i].color, 0xFF000000u);
        EXPECT_EQ(vertices[i].u, 0.0f);
    }
    EXPECT_FALSE(world.graphics->isBorderTextured());
    EXPECT_EQ(world.device()->state().textures[0], nullptr);
}

TEST(GraphicsScreen, BarsAboveAndBelowANarrowPictureAreTextured)
{
    cGraphicsWorld world;
    world.writeData("borders/left.png", fixture("image", "png_rgba8.png"));
    world.writeData("borders/up.png", fixture("image", "png_rgb8.png"));
    world.null_gfx.setDisplayMode(1280, 1024);
    world.settings_graphics = "fullscreen=\"1\"";
    world.constants_graphics =
        "left_border_texture=\"borders/left.png\" up_border_texture=\"borders/up.png\" "
        "left_border_texture_size=\"64 64 0\" up_border_texture_size=\"128 16 0\"";
    world.start();
    EXPECT_TRUE(world.graphics->isBorderTextured());
    frame(world);
    const std::vector<sBorderVertex> vertices = borderVertices(world);
    ASSERT_EQ(vertices.size(), 12u);
    const Float expected[12][4] = {
        // x, y, u, v: the texture coordinate 1 falls on the edge that touches
        // the picture, and the texture tiles outward from it.
        {0, 0, 0, -1},        {1280, 0, 10, -1}, {1280, 32, 10, 1},    {0, 0, 0, -1},
        {1280, 32, 10, 1},    {0, 32, 0, 1},     {0, 992, 0, 1},       {1280, 992, 10, 1},
        {1280, 1024, 10, -1}, {0, 992, 0, 1},    {1280, 1024, 10, -1}, {0, 1024, 0, -1},
    };
    for (UInt i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(vertices[i].x, expected[i][0]);
        EXPECT_EQ(vertices[i].y, expected[i][1]);
        EXPECT_EQ(vertices[i].u, expected[i][2]);
        EXPECT_EQ(vertices[i].v, expected[i][3]);
        EXPECT_EQ(vertices[i].color, 0xFFFFFFFFu);
    }
    // The up texture on a wrapping stage, and the stage as it was afterwards.
    cTexture* up = static_cast<cTexture*>(world.resources->getTexture("borders/up.png"));
    EXPECT_EQ(world.device()->state().textures[0], up->getTexture());
    EXPECT_EQ(world.device()->state().stage[0][D3DTSS_ADDRESSU], DWORD(D3DTADDRESS_CLAMP));
    EXPECT_EQ(world.null_gfx.countCalls("setTextureStageState(0, D3DTSS_ADDRESSU, 1"), 1u);
    up->release();
}

TEST(GraphicsScreen, OneBorderTextureAloneLeavesTheBarsBlack)
{
    cGraphicsWorld world;
    world.writeData("borders/left.png", fixture("image", "png_rgba8.png"));
    world.null_gfx.setDisplayMode(1920, 1080);
    world.settings_graphics = "fullscreen=\"1\"";
    world.constants_graphics = "left_border_texture=\"borders/left.png\"";
    world.start();
    EXPECT_FALSE(world.graphics->isBorderTextured());
    frame(world);
    ASSERT_EQ(borderVertices(world).size(), 12u);
    EXPECT_EQ(borderVertices(world)[0].color, 0xFF000000u);
}

TEST(GraphicsScreen, WithoutABarBufferTheBarsAreLeftOut)
{
    cGraphicsWorld world;
    world.null_gfx.setDisplayMode(1920, 1080);
    // The sprite batch's and the bars' buffers, in both pools; the particle
    // kit's, made after them, is given.
    world.null_gfx.failCreation(GOK_VERTEX_BUFFER, E_OUTOFMEMORY, 4);
    world.settings_graphics = "fullscreen=\"1\"";
    world.start();
    frame(world);
    EXPECT_EQ(world.null_gfx.countCalls("createVertexBuffer(288"), 2u);
    EXPECT_EQ(world.null_gfx.countCalls("drawPrimitive"), 0u);
    EXPECT_EQ(world.null_gfx.countCalls("clear"), 1u);
}

TEST(GraphicsScreen, WireFrameIsSwitchedOnlyWhenItChanges)
{
    cGraphicsWorld world;
    world.start();
    world.null_gfx.clearCalls();
    world.graphics->showTriangles(false);
    world.graphics->showTriangles(true);
    world.graphics->showTriangles(true);
    EXPECT_EQ(world.null_gfx.findCalls("setRenderState(D3DRS_FILLMODE"),
              (std::vector<std::string>{"setRenderState(D3DRS_FILLMODE, 2)"}));
    world.graphics->showTriangles(false);
    EXPECT_EQ(world.device()->state().render[D3DRS_FILLMODE], DWORD(D3DFILL_SOLID));
}

}  // namespace GraphicsTest
