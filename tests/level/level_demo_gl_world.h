#pragma once
// The demo level drawn on the OpenGL backend, in a hidden window on a virtual
// X server of the test process's own (Xvfb with Mesa's software rasteriser):
// the world's graphics object moves from the Null device into that window
// before anything is loaded on it, and a frame is read back as 0xRRGGBB.

#include <SDL.h>

#include <memory>
#include <vector>

#include "../gfx/gl_test_support.h"
#include "app/logic.h"
#include "level_demo_world.h"
#include "ui/view_registry.h"

namespace LevelTest
{

class LevelDemoGlWorld : public LevelDemoWorld
{
protected:
    static constexpr Engine::UInt kWidth = 800;
    static constexpr Engine::UInt kHeight = 600;

    static void SetUpTestSuite() { GfxTest::cSuiteDisplay::start(); }
    static void TearDownTestSuite() { GfxTest::cSuiteDisplay::stop(); }

    void SetUp() override
    {
        LevelDemoWorld::SetUp();
        world.graphics.reset();
        world.null_device.reset();
        m_window = SDL_CreateWindow("level test", 0, 0, int(kWidth), int(kHeight),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        world.context.hWnd = m_window;
        world.graphics = std::make_unique<Engine::cGraphics>(world.context);
    }
    void TearDown() override
    {
        LevelDemoWorld::TearDown();
        if (m_window)
            SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }

    // Every visible control drawn into the back buffer, read back top row
    // first.
    std::vector<Engine::DWORD> drawFrame()
    {
        world.graphics->beginRender();
        Engine::UI::drawVisibleControls(&Engine::cLogic::draw);
        world.graphics->endRender();
        return readBack();
    }
    std::vector<Engine::DWORD> readBack()
    {
        return GfxTest::backBufferPixels(world.graphics->getDevice(), kWidth, kHeight);
    }

    SDL_Window* m_window = nullptr;
};

}  // namespace LevelTest
