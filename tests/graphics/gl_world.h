#pragma once
// A graphics object on the OpenGL backend, in a hidden window of a virtual X
// server that the test program starts for itself (Xvfb with Mesa's software
// rasteriser), and the read-back of what a frame drew. The test sets up the
// world (data files, constants, settings) and then calls startGraphics.

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../gfx/gl_test_support.h"
#include "app/logic.h"
#include "graphics_world.h"
#include "ui/view_registry.h"

namespace GraphicsTest
{

constexpr UInt kGlWidth = 800;
constexpr UInt kGlHeight = 600;

class cGlTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { GfxTest::cSuiteDisplay::start(); }
    static void TearDownTestSuite() { GfxTest::cSuiteDisplay::stop(); }

    // The services, a hidden 800 x 600 window and the graphics object in it.
    void startGraphics(const char* _title = "graphics test")
    {
        world.null_device.reset();
        world.startServices();
        m_window = SDL_CreateWindow(_title, 0, 0, int(kGlWidth), int(kGlHeight),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        world.context.hWnd = m_window;
        world.graphics = std::make_unique<cGraphics>(world.context);
    }

    void TearDown() override
    {
        world.stop();
        if (m_window)
            SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }

    // A frame of the visible views, drawn as the logic draws them, read back.
    std::vector<DWORD> drawFrame()
    {
        world.graphics->beginRender();
        UI::drawVisibleControls(&cLogic::draw);
        world.graphics->endRender();
        return readBack();
    }

    // The back buffer of the frame just drawn, as 0xRRGGBB, top row first.
    std::vector<DWORD> readBack()
    {
        return GfxTest::backBufferPixels(world.graphics->getDevice(), kGlWidth, kGlHeight);
    }

    static DWORD at(const std::vector<DWORD>& _pixels, Int _x, Int _y)
    {
        return _pixels[std::size_t(_y) * kGlWidth + std::size_t(_x)];
    }

    // Every channel within one step of the wanted colour.
    static bool nearColor(DWORD _got, DWORD _want)
    {
        for (int shift = 0; shift < 24; shift += 8)
        {
            if (std::abs(Int((_got >> shift) & 0xFF) - Int((_want >> shift) & 0xFF)) > 1)
                return false;
        }
        return true;
    }

    cGraphicsWorld world;
    SDL_Window* m_window = nullptr;
};

}  // namespace GraphicsTest
