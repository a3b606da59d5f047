// The graphics object on the OpenGL backend, in a window of a virtual X
// server of its own (Xvfb with Mesa's software rasteriser): the frame is
// cleared to the configured colour, and the settings hold the graphics keys
// once the engine's services have shut down.

#include <SDL.h>

#include "../gfx/gl_test_support.h"
#include "graphics_world.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

// The back buffer's pixel, copied into memory the way screenshots read it.
DWORD backBufferPixel(iGfxDevice* _device, UInt _width, UInt _height, UInt _x, UInt _y)
{
    iGfxSurface* back = nullptr;
    iGfxSurface* copy = nullptr;
    DWORD pixel = 0;
    if (_device->getBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back) == D3D_OK &&
        _device->createImageSurface(_width, _height, D3DFMT_X8R8G8B8, &copy) == D3D_OK &&
        _device->copyRects(back, nullptr, 0, copy, nullptr) == D3D_OK)
    {
        sGfxLockedRect locked;
        if (copy->lockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK)
        {
            std::memcpy(&pixel, static_cast<const Byte*>(locked.pBits) + _y * locked.Pitch + _x * 4,
                        4);
            copy->unlockRect();
        }
    }
    if (copy)
        copy->release();
    if (back)
        back->release();
    return pixel;
}

}  // namespace

TEST(GraphicsOpenGL, TheFrameIsClearedToTheBackColourAndTheSettingsAreSaved)
{
    GfxTest::cVirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(error)) << error;
    // SDL's video stays running: quitting it unloads the driver, whose own
    // leaks could then no longer be told apart by library name.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();

    cGraphicsWorld world;
    world.null_device.reset();
    world.constants_graphics = "back_color=\"FF336699\"";
    world.startServices();
    SDL_Window* window =
        SDL_CreateWindow("graphics test", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    world.context.hWnd = window;
    world.graphics = std::make_unique<cGraphics>(world.context);
    EXPECT_FALSE(world.graphics->isFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);

    iGfxDevice* device = world.graphics->getDevice();
    world.graphics->beginRender();
    world.graphics->endRender();
    EXPECT_EQ(backBufferPixel(device, 800, 600, 0, 0), 0xFF336699u);
    EXPECT_EQ(backBufferPixel(device, 800, 600, 400, 300), 0xFF336699u);
    EXPECT_EQ(backBufferPixel(device, 800, 600, 799, 599), 0xFF336699u);
    // The next frame shows it.
    world.graphics->beginRender();
    world.graphics->endRender();

    world.stop();
    SDL_DestroyWindow(window);
    const std::string saved = readBytes(world.commonPath("sys/settings.xml").string());
    EXPECT_NE(saved.find(utf16("<graphics fullscreen=\"0\" height=\"600\" "
                               "reserve_sprite_count=\"1024\" width=\"800\" />")),
              std::string::npos);
}

}  // namespace GraphicsTest
