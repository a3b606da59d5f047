// A shown window of the back buffer's size is drawn into straight, without a
// picture of the device's own in between: what is drawn, read back and shown
// must be what a hidden window's device (which keeps its own picture) gives,
// pixel for pixel, through clears, blending, culling, depth, stencil and
// render-target textures.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <cstring>

#include "gl_test_support.h"

using namespace Platform;
using namespace GfxTest;

namespace
{

class GfxGlWindow : public GlDeviceFixture
{
protected:
    // A second device on a shown window; m_device stays the hidden one's.
    void makeShownDevice()
    {
        m_shown_window = SDL_CreateWindow("gfx shown", 0, 0, int(kWidth), int(kHeight),
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        ASSERT_NE(m_shown_window, nullptr) << SDL_GetError();
        createDevice(m_shown_window, &m_shown);
    }

    void TearDown() override
    {
        if (m_shown)
            m_shown->release();
        if (m_shown_window)
            SDL_DestroyWindow(m_shown_window);
        GlDeviceFixture::TearDown();
    }

    // Runs _step with m_device set to _device.
    template <class fStep>
    void on(iGfxDevice* _device, const fStep& _step)
    {
        iGfxDevice* hidden = m_device;
        m_device = _device;
        _step();
        m_device = hidden;
    }

    void drawTriangle(float _x0, float _y0, float _x1, float _y1, float _x2, float _y2, float _z,
                      DWORD _color)
    {
        const sVertex triangle[3] = {{_x0, _y0, _z, _color, 0, 0},
                                     {_x1, _y1, _z, _color, 0, 0},
                                     {_x2, _y2, _z, _color, 0, 0}};
        m_device->setVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        EXPECT_EQ(m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(sVertex)),
                  D3D_OK);
    }

    void drawBox(float _x0, float _y0, float _x1, float _y1, float _z, DWORD _color)
    {
        drawTriangle(_x0, _y0, _x1, _y0, _x0, _y1, _z, _color);
        drawTriangle(_x1, _y0, _x1, _y1, _x0, _y1, _z, _color);
    }

    // One frame of everything the backend draws, on m_device; the picture
    // read back before it is shown.
    std::vector<DWORD> drawFrame(int _frame)
    {
        setUp2D();
        const float shift = float(_frame);
        m_device->clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL,
                        0xFF203040, 1.0f, 0);
        const sGfxRect corner{48, 42, 63, 47};
        m_device->clear(1, &corner, D3DCLEAR_TARGET, 0xFFA0B0C0, 0.0f, 0);
        m_device->beginScene();
        // Blended quads at the sprite batch's half-pixel places.
        drawQuad(1.5f + shift, 2.5f, 30.5f, 20.5f, 0x80FF0000);
        drawQuad(20.5f, 10.5f + shift, 60.5f, 40.5f, 0xC000FF00);

        // Culling: of two triangles wound both ways, the counter-clockwise
        // one (on the screen) goes.
        m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 0);
        m_device->setRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
        drawTriangle(2.0f, 30.0f, 14.0f, 30.0f, 2.0f, 44.0f, 0.0f, 0xFF0000FF);
        drawTriangle(16.0f, 30.0f, 16.0f, 44.0f, 28.0f, 30.0f, 0.0f, 0xFFFF00FF);
        m_device->setRenderState(D3DRS_CULLMODE, D3DCULL_CW);
        drawTriangle(30.0f, 30.0f, 42.0f, 30.0f, 30.0f, 44.0f, 0.0f, 0xFF00FFFF);
        drawTriangle(44.0f, 30.0f, 44.0f, 44.0f, 56.0f, 30.0f, 0.0f, 0xFFFFFF00);
        m_device->setRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

        // Depth: the far box stays behind the near one.
        m_device->setRenderState(D3DRS_ZENABLE, 1);
        m_device->setRenderState(D3DRS_ZWRITEENABLE, 1);
        m_device->setRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        drawBox(34.0f, 2.0f, 50.0f, 14.0f, 0.3f, 0xFF808000);
        drawBox(40.0f, 6.0f, 62.0f, 22.0f, 0.6f, 0xFF008080);
        m_device->setRenderState(D3DRS_ZENABLE, 0);
        m_device->setRenderState(D3DRS_ZWRITEENABLE, 0);

        // Stencil: a mark, then a box drawn only inside it.
        m_device->setRenderState(D3DRS_STENCILENABLE, 1);
        m_device->setRenderState(D3DRS_STENCILMASK, 0xFF);
        m_device->setRenderState(D3DRS_STENCILWRITEMASK, 0xFF);
        m_device->setRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
        m_device->setRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
        m_device->setRenderState(D3DRS_STENCILREF, 1);
        m_device->setRenderState(D3DRS_COLORWRITEENABLE, 0);
        drawBox(8.0f, 20.0f, 24.0f, 28.0f, 0.0f, 0xFFFFFFFF);
        m_device->setRenderState(D3DRS_COLORWRITEENABLE, 0xF);
        m_device->setRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
        m_device->setRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
        drawBox(0.0f, 16.0f, 40.0f, 40.0f, 0.0f, 0xFFF08020);
        m_device->setRenderState(D3DRS_STENCILENABLE, 0);
        m_device->endScene();
        return readBackBuffer();
    }

    // Draws into a render-target texture, with no depth surface or with the
    // back buffer's own, then draws the texture on the back buffer.
    std::vector<DWORD> drawThroughTexture(bool _with_back_depth)
    {
        iGfxTexture* texture = nullptr;
        EXPECT_EQ(m_device->createTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                          D3DPOOL_DEFAULT, &texture),
                  D3D_OK);
        iGfxSurface* level = nullptr;
        iGfxSurface* back = nullptr;
        iGfxSurface* depth = nullptr;
        texture->getSurfaceLevel(0, &level);
        m_device->getRenderTarget(&back);
        m_device->getDepthStencilSurface(&depth);
        EXPECT_EQ(m_device->setRenderTarget(level, _with_back_depth ? depth : nullptr), D3D_OK);
        Engine::Matrix4 projection;
        matrixOrthoOffCenterLH(projection, 0, 16, 16, 0, -8000, 8000);
        m_device->setTransform(D3DTS_PROJECTION, &projection);
        m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 0.0f, 0);
        m_device->beginScene();
        m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 0);
        m_device->setRenderState(D3DRS_ZENABLE, _with_back_depth ? 1 : 0);
        drawBox(0.0f, 0.0f, 9.0f, 5.0f, 0.5f, 0xFFFF8000);
        m_device->setRenderState(D3DRS_ZENABLE, 0);
        m_device->endScene();
        m_device->setRenderTarget(back, depth);
        setUp2D();
        m_device->beginScene();
        m_device->setTexture(0, texture);
        drawQuad(29.5f, 3.5f, 45.5f, 19.5f, 0xFFFFFFFF);
        // The back buffer's depth still holds the frame's boxes.
        m_device->setTexture(0, nullptr);
        m_device->setRenderState(D3DRS_ZENABLE, 1);
        m_device->setRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
        drawBox(28.0f, 12.0f, 64.0f, 24.0f, 0.5f, 0xFF4040C0);
        m_device->setRenderState(D3DRS_ZENABLE, 0);
        m_device->endScene();
        level->release();
        back->release();
        if (depth)
            depth->release();
        texture->release();
        return readBackBuffer();
    }

    std::vector<DWORD> front() { return frontBufferPixels(m_device, kWidth, kHeight); }

    // The window's own back buffer, top row first: what was drawn straight
    // into it.
    std::vector<DWORD> windowBackBuffer()
    {
        std::vector<DWORD> rows(std::size_t(kWidth) * kHeight);
        std::vector<DWORD> pixels(rows.size());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, GLsizei(kWidth), GLsizei(kHeight), GL_BGRA, GL_UNSIGNED_BYTE,
                     rows.data());
        for (UInt y = 0; y < kHeight; ++y)
            std::memcpy(pixels.data() + std::size_t(y) * kWidth,
                        rows.data() + std::size_t(kHeight - 1 - y) * kWidth, kWidth * 4);
        return pixels;
    }

    std::size_t differences(const std::vector<DWORD>& _a, const std::vector<DWORD>& _b)
    {
        if (_a.size() != _b.size())
            return std::max(_a.size(), _b.size());
        std::size_t count = 0;
        for (std::size_t i = 0; i < _a.size(); ++i)
            count += _a[i] != _b[i];
        return count;
    }

    // Draws frame _frame on the hidden window's device and on the shown one:
    // both pictures must agree, and the shown one must be in the window
    // itself. *_hidden gets the hidden device's picture.
    void drawFrameOnBoth(int _frame, std::vector<DWORD>* _hidden)
    {
        std::vector<DWORD> shown;
        std::vector<DWORD> in_window;
        on(m_device, [&] { *_hidden = drawFrame(_frame); });
        on(m_shown,
           [&]
           {
               shown = drawFrame(_frame);
               in_window = windowBackBuffer();
           });
        ASSERT_EQ(_hidden->size(), std::size_t(kWidth) * kHeight);
        EXPECT_EQ(differences(*_hidden, shown), 0u);
        EXPECT_EQ(differences(shown, in_window), 0u) << "drawn into the window itself";
    }

    SDL_Window* m_shown_window = nullptr;
    iGfxDevice* m_shown = nullptr;
};

}  // namespace

TEST_F(GfxGlWindow, AShownWindowGetsThePictureAHiddenOneKeeps)
{
    makeShownDevice();
    ASSERT_NE(m_shown, nullptr);
    // The first frame of a device is its own; from the second on, the shown
    // window's back buffer is the device's.
    for (iGfxDevice* device : {m_device, m_shown})
    {
        device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0.0f, 0);
        device->present(nullptr, nullptr, nullptr, nullptr);
    }
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        std::vector<DWORD> hidden;
        ASSERT_NO_FATAL_FAILURE(drawFrameOnBoth(frame, &hidden));
        std::vector<DWORD> shown;
        // A few pixels that show each step took place at all.
        EXPECT_EQ(hidden[kWidth * 45 + 50], 0xFFA0B0C0u) << "the cleared rectangle";
        EXPECT_EQ(hidden[kWidth * 24 + 16], 0xFFF08020u) << "inside the stencil mark";
        EXPECT_EQ(hidden[kWidth * 36 + 4], 0xFF0000FFu) << "the clockwise triangle kept";
        EXPECT_NE(hidden[kWidth * 32 + 18], 0xFFFF00FFu) << "the other one culled";
        EXPECT_EQ(hidden[kWidth * 10 + 45], 0xFF808000u) << "the near box in front";

        // The texture pass: without a depth surface the window keeps the
        // back buffer; with the window's depth surface both go to the
        // device's own buffers for the rest of the frame.
        const bool with_back_depth = frame == 1;
        on(m_device, [&] { hidden = drawThroughTexture(with_back_depth); });
        on(m_shown, [&] { shown = drawThroughTexture(with_back_depth); });
        EXPECT_EQ(differences(hidden, shown), 0u);
        EXPECT_EQ(hidden[kWidth * 5 + 31], 0xFFFF8000u) << "the texture's drawn corner";

        for (iGfxDevice* device : {m_device, m_shown})
            ASSERT_EQ(device->present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        // The next frame's clear must not reach the picture shown.
        for (iGfxDevice* device : {m_device, m_shown})
            device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 0.0f, 0);
        std::vector<DWORD> hidden_front;
        std::vector<DWORD> shown_front;
        on(m_device, [&] { hidden_front = front(); });
        on(m_shown, [&] { shown_front = front(); });
        EXPECT_EQ(differences(hidden_front, hidden), 0u) << "the hidden window's picture shown";
        EXPECT_EQ(differences(shown_front, hidden), 0u) << "read back from the shown window";
    }
}

TEST_F(GfxGlWindow, ANewBackBufferStartsInAShownWindow)
{
    // A new device's back buffer, and the one a reset makes, is the shown
    // window's from its first frame on: nothing is drawn elsewhere first. A
    // frame that then needs the device's own buffers (the back buffer's
    // depth surface under a render-target texture) gets them there, with
    // what the window held.
    makeShownDevice();
    ASSERT_NE(m_shown, nullptr);
    for (const bool after_reset : {false, true})
    {
        SCOPED_TRACE(after_reset ? "after a reset" : "a new device");
        if (after_reset)
        {
            sGfxPresentParameters params = presentParameters(m_shown_window);
            ASSERT_EQ(m_shown->reset(&params), D3D_OK);
        }
        const int frame = after_reset ? 1 : 0;
        std::vector<DWORD> hidden;
        ASSERT_NO_FATAL_FAILURE(drawFrameOnBoth(frame, &hidden));
        std::vector<DWORD> shown;

        on(m_device, [&] { hidden = drawThroughTexture(true); });
        on(m_shown, [&] { shown = drawThroughTexture(true); });
        EXPECT_EQ(differences(hidden, shown), 0u) << "moved out of the window with its depth";
        EXPECT_EQ(hidden[kWidth * 5 + 31], 0xFFFF8000u) << "the texture's drawn corner";

        for (iGfxDevice* device : {m_device, m_shown})
            ASSERT_EQ(device->present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        std::vector<DWORD> shown_front;
        on(m_shown, [&] { shown_front = front(); });
        EXPECT_EQ(differences(shown_front, hidden), 0u) << "the picture shown";
    }
}
