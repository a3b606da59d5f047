#pragma once
// The OpenGL tests run on a virtual X server of their own (Xvfb, with Mesa's
// software rasteriser), started for each test process and stopped after it,
// so they need no display and give the same pixels everywhere.

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/gfx_matrix.h"

namespace GfxTest
{

using namespace Platform;

// The rows of a locked surface of that size, top row first, each pixel
// masked (0xFFFFFF drops an X8 byte the device leaves undefined).
inline std::vector<DWORD> surfacePixels(iGfxSurface* _surface, UInt _width, UInt _height,
                                        DWORD _mask = 0xFFFFFFFFu)
{
    std::vector<DWORD> pixels;
    sGfxLockedRect locked;
    if (_surface->lockRect(&locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return pixels;
    pixels.reserve(std::size_t(_width) * _height);
    for (UInt y = 0; y < _height; ++y)
    {
        const DWORD* row = reinterpret_cast<const DWORD*>(static_cast<const Byte*>(locked.pBits) +
                                                          std::size_t(y) * locked.Pitch);
        for (UInt x = 0; x < _width; ++x)
            pixels.push_back(row[x] & _mask);
    }
    _surface->unlockRect();
    return pixels;
}

// The device's back buffer as 0xRRGGBB, top row first; always width × height
// entries (a failed read is reported and gives black).
inline std::vector<DWORD> backBufferPixels(iGfxDevice* _device, UInt _width, UInt _height)
{
    std::vector<DWORD> pixels;
    iGfxSurface* back = nullptr;
    iGfxSurface* copy = nullptr;
    if (_device->getBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back) == D3D_OK &&
        _device->createImageSurface(_width, _height, D3DFMT_X8R8G8B8, &copy) == D3D_OK &&
        _device->copyRects(back, nullptr, 0, copy, nullptr) == D3D_OK)
        pixels = surfacePixels(copy, _width, _height, 0xFFFFFFu);
    if (copy)
        copy->release();
    if (back)
        back->release();
    EXPECT_EQ(pixels.size(), std::size_t(_width) * _height);
    pixels.resize(std::size_t(_width) * _height);
    return pixels;
}

// The picture the device last presented (a screenshot), as A8R8G8B8.
inline std::vector<DWORD> frontBufferPixels(iGfxDevice* _device, UInt _width, UInt _height)
{
    std::vector<DWORD> pixels;
    iGfxSurface* surface = nullptr;
    EXPECT_EQ(_device->createImageSurface(_width, _height, D3DFMT_A8R8G8B8, &surface), D3D_OK);
    if (surface)
    {
        EXPECT_EQ(_device->getFrontBuffer(surface), D3D_OK);
        pixels = surfacePixels(surface, _width, _height);
        surface->release();
    }
    pixels.resize(std::size_t(_width) * _height);
    return pixels;
}

// Starts "Xvfb -displayfd" and points DISPLAY at it; Xvfb picks a free
// display number itself, so parallel test processes do not collide.
class cVirtualDisplay
{
public:
    // The screen as Xvfb's WIDTHxHEIGHTxDEPTH.
    bool start(std::string& _error, const std::string& _screen = "1024x768x24")
    {
        int fds[2];
        if (pipe(fds) != 0)
        {
            _error = "pipe failed";
            return false;
        }
        const std::string fd_text = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",          "-displayfd", fd_text.c_str(), "-screen",  "0",
                              _screen.c_str(), "-nolisten",  "tcp",           "-noreset", nullptr};
        // The server dies with the test process, also when a test is killed
        // for running too long, so no server is left behind.
        const pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(127);
            close(fds[0]);
            const int null_fd = open("/dev/null", O_WRONLY);
            if (null_fd >= 0)
                dup2(null_fd, 2);
            execv("/usr/bin/Xvfb", const_cast<char* const*>(argv));
            execvp("Xvfb", const_cast<char* const*>(argv));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0)
        {
            close(fds[0]);
            m_pid = 0;
            _error = "Xvfb could not be started (install the xvfb package)";
            return false;
        }
        std::string number;
        char ch = 0;
        while (read(fds[0], &ch, 1) == 1 && ch != '\n')
            number += ch;
        close(fds[0]);
        if (number.empty())
        {
            _error = "Xvfb gave no display number";
            stop();
            return false;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // The software rasteriser draws in the test's own thread: its worker
        // threads, still winding down at exit, made LeakSanitizer's
        // stop-the-world tracer crash on a loaded machine. What is drawn
        // does not depend on the thread count.
        setenv("LP_NUM_THREADS", "0", 0);
        // Nor does Mesa keep its shader cache: that would write into the
        // user's home folder, from a thread of its own that is still busy
        // when the tracer stops the process at exit.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        return true;
    }

    void stop()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_pid = 0;
        }
    }

    ~cVirtualDisplay() { stop(); }

private:
    pid_t m_pid = 0;
};

// The virtual display of a test suite, with SDL's video running on it. SDL's
// video is left running at the end: quitting it unloads the OpenGL driver,
// and the driver's own leaks could then no longer be told apart by library
// name in the leak suppressions.
class cSuiteDisplay
{
public:
    static void start()
    {
        std::string error;
        s_display = new cVirtualDisplay;
        ASSERT_TRUE(s_display->start(error)) << error;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void stop()
    {
        delete s_display;
        s_display = nullptr;
    }

private:
    static inline cVirtualDisplay* s_display = nullptr;
};

// A window, an OpenGL device on it and helpers that set the device up the
// way the graphics object does for its sprites.
class GlDeviceFixture : public ::testing::Test
{
protected:
    static constexpr UInt kWidth = 64;
    static constexpr UInt kHeight = 48;

    static void SetUpTestSuite() { cSuiteDisplay::start(); }
    static void TearDownTestSuite() { cSuiteDisplay::stop(); }

    void SetUp() override
    {
        m_window = SDL_CreateWindow("gfx test", 0, 0, int(kWidth), int(kHeight),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        m_system = createGfxSystem();
        ASSERT_NE(m_system, nullptr);
        createDevice(m_window, &m_device);
        setUp2D();
    }

    // The back buffer and depth/stencil every test here draws on, in _window.
    static sGfxPresentParameters presentParameters(SDL_Window* _window)
    {
        sGfxPresentParameters params;
        params.BackBufferWidth = kWidth;
        params.BackBufferHeight = kHeight;
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
        params.BackBufferCount = 1;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.hDeviceWindow = _window;
        params.Windowed = true;
        params.EnableAutoDepthStencil = true;
        params.AutoDepthStencilFormat = D3DFMT_D24S8;
        return params;
    }

    // A device on _window with the back buffer and depth/stencil every test
    // here draws on.
    void createDevice(SDL_Window* _window, iGfxDevice** _device)
    {
        sGfxPresentParameters params = presentParameters(_window);
        ASSERT_EQ(m_system->createDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, _window,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, _device),
                  D3D_OK);
    }

    void TearDown() override
    {
        if (m_device)
            m_device->release();
        if (m_system)
            m_system->release();
        if (m_window)
            SDL_DestroyWindow(m_window);
    }

    // The fixed states of the graphics object's device setup.
    void setUp2D()
    {
        m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 1);
        m_device->setRenderState(D3DRS_ALPHATESTENABLE, 1);
        m_device->setRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_device->setRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        m_device->setRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
        m_device->setRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        m_device->setRenderState(D3DRS_ALPHAREF, 0);
        m_device->setRenderState(D3DRS_LIGHTING, 0);
        m_device->setRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_device->setRenderState(D3DRS_ZENABLE, 0);
        m_device->setRenderState(D3DRS_ZWRITEENABLE, 0);
        m_device->setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        m_device->setTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        m_device->setTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
        m_device->setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        m_device->setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        m_device->setTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
        m_device->setTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
        m_device->setTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
        Engine::Matrix4 projection;
        matrixOrthoOffCenterLH(projection, 0.0f, float(kWidth), float(kHeight), 0.0f, -8000.0f,
                               8000.0f);
        Engine::Matrix4 identity;
        m_device->setTransform(D3DTS_PROJECTION, &projection);
        m_device->setTransform(D3DTS_VIEW, &identity);
        m_device->setTransform(D3DTS_WORLD, &identity);
    }

    // The sprite vertex: position, colour, texture coordinates (format 0x142).
    struct sVertex
    {
        float x, y, z;
        DWORD color;
        float u, v;
    };

    // A quad from (x0, y0) to (x1, y1) with the sprite batch's half-pixel
    // move already made, drawn from memory as two triangles.
    void drawQuad(float _x0, float _y0, float _x1, float _y1, DWORD _color)
    {
        const sVertex quad[6] = {
            {_x0, _y0, 0, _color, 0, 0}, {_x1, _y0, 0, _color, 1, 0}, {_x0, _y1, 0, _color, 0, 1},
            {_x1, _y0, 0, _color, 1, 0}, {_x1, _y1, 0, _color, 1, 1}, {_x0, _y1, 0, _color, 0, 1},
        };
        m_device->setVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        EXPECT_EQ(m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 2, quad, sizeof(sVertex)), D3D_OK);
    }

    // The back buffer as rows of A8R8G8B8, top row first.
    std::vector<DWORD> readBackBuffer()
    {
        std::vector<DWORD> pixels;
        iGfxSurface* back = nullptr;
        iGfxSurface* copy = nullptr;
        EXPECT_EQ(m_device->getBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
        EXPECT_EQ(m_device->createImageSurface(kWidth, kHeight, D3DFMT_X8R8G8B8, &copy), D3D_OK);
        if (!back || !copy)
            return pixels;
        EXPECT_EQ(m_device->copyRects(back, nullptr, 0, copy, nullptr), D3D_OK);
        sGfxLockedRect locked;
        if (copy->lockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK)
        {
            for (UInt y = 0; y < kHeight; ++y)
            {
                const DWORD* row = reinterpret_cast<const DWORD*>(
                    static_cast<const Byte*>(locked.pBits) + std::size_t(y) * locked.Pitch);
                pixels.insert(pixels.end(), row, row + kWidth);
            }
            copy->unlockRect();
        }
        copy->release();
        back->release();
        return pixels;
    }

    iGfxTexture* makeTexture(UInt _width, UInt _height, const std::vector<DWORD>& _texels)
    {
        iGfxTexture* texture = nullptr;
        EXPECT_EQ(m_device->createTexture(_width, _height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                          &texture),
                  D3D_OK);
        sGfxLockedRect locked;
        EXPECT_EQ(texture->lockRect(0, &locked, nullptr, 0), D3D_OK);
        for (UInt y = 0; y < _height; ++y)
        {
            DWORD* row = reinterpret_cast<DWORD*>(static_cast<Byte*>(locked.pBits) +
                                                  std::size_t(y) * locked.Pitch);
            for (UInt x = 0; x < _width; ++x)
                row[x] = _texels[y * _width + x];
        }
        texture->unlockRect(0);
        return texture;
    }

    SDL_Window* m_window = nullptr;
    iGfxSystem* m_system = nullptr;
    iGfxDevice* m_device = nullptr;
};

}  // namespace GfxTest
