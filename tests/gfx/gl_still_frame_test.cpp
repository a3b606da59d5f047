// A frame that repeats the one shown before it is not drawn again; the
// window and the picture kept for getFrontBuffer must still be exactly what
// drawing every frame gives. Each frame here is drawn on a reference device
// that reads its back buffer back before presenting (a read-back always
// draws), and on devices that never read back, one on a hidden window (the
// device's own buffers) and one on a shown window (drawn straight into the
// window): what each shows must be the reference's picture, frame by frame.

#include <cstring>
#include <string>

#include "gl_test_support.h"

using namespace Platform;
using namespace GfxTest;

namespace
{

// What a frame of the table draws.
struct sStillFrame
{
    const char* name;
    // The texture's one colour, written in place when it changes.
    DWORD texel;
    // Where the quad from the vertex buffer starts.
    float shift;
    bool blend;
    // The stencil pass (see drawFrame); the stencil cleared first or not.
    bool toggle_stencil;
    bool clear_stencil;
    // The frame is cleared first, or drawn over the last picture (which a
    // copying swap keeps).
    bool clear;
    // The picture must differ from the frame before's (checked on the
    // reference, so that the table shows each case at all).
    bool differs;
};

class GfxGlStillFrame : public GlDeviceFixture
{
protected:
    struct sTarget
    {
        SDL_Window* window = nullptr;
        iGfxDevice* device = nullptr;
        iGfxTexture* texture = nullptr;
        iGfxVertexBuffer* vertices = nullptr;
        iGfxIndexBuffer* indices = nullptr;
        DWORD texel = 0;
    };

    void TearDown() override
    {
        for (sTarget& target : m_targets)
        {
            if (target.texture)
                target.texture->release();
            if (target.vertices)
                target.vertices->release();
            if (target.indices)
                target.indices->release();
            if (target.device)
                target.device->release();
            if (target.window)
                SDL_DestroyWindow(target.window);
        }
        GlDeviceFixture::TearDown();
    }

    // A device on a window of its own, with a texture and the buffers of a
    // sprite chunk.
    void addTarget(bool _shown, DWORD _swap_effect)
    {
        sTarget target;
        target.window =
            SDL_CreateWindow("gfx still", 0, 0, int(kWidth), int(kHeight),
                             SDL_WINDOW_OPENGL | (_shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN));
        ASSERT_NE(target.window, nullptr) << SDL_GetError();
        sGfxPresentParameters params;
        params.BackBufferWidth = kWidth;
        params.BackBufferHeight = kHeight;
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
        params.BackBufferCount = 1;
        params.SwapEffect = eGfxSwapEffect(_swap_effect);
        params.hDeviceWindow = target.window;
        params.Windowed = true;
        params.EnableAutoDepthStencil = true;
        params.AutoDepthStencilFormat = D3DFMT_D24S8;
        ASSERT_EQ(
            m_system->createDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, target.window,
                                   D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &target.device),
            D3D_OK);
        iGfxDevice* device = target.device;
        ASSERT_EQ(
            device->createTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &target.texture),
            D3D_OK);
        ASSERT_EQ(device->createVertexBuffer(4 * sizeof(sVertex), D3DUSAGE_DYNAMIC,
                                             D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1,
                                             D3DPOOL_DEFAULT, &target.vertices),
                  D3D_OK);
        ASSERT_EQ(
            device->createIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &target.indices),
            D3D_OK);
        Byte* data = nullptr;
        ASSERT_EQ(target.indices->lock(0, 0, &data, 0), D3D_OK);
        const std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
        std::memcpy(data, indices, sizeof(indices));
        target.indices->unlock();
        m_targets.push_back(target);
    }

    void setTexel(sTarget& _target, DWORD _texel)
    {
        if (_target.texel == _texel)
            return;
        _target.texel = _texel;
        sGfxLockedRect locked;
        ASSERT_EQ(_target.texture->lockRect(0, &locked, nullptr, 0), D3D_OK);
        for (UInt y = 0; y < 4; ++y)
        {
            DWORD* row =
                reinterpret_cast<DWORD*>(static_cast<Byte*>(locked.pBits) + y * locked.Pitch);
            for (UInt x = 0; x < 4; ++x)
                row[x] = _texel;
        }
        _target.texture->unlockRect(0);
    }

    // One frame of the table on _target, as the graphics object draws one:
    // the chunk's vertices written anew, then its draw, a quad from memory
    // and the stencil pass.
    void drawFrame(sTarget& _target, const sStillFrame& _frame)
    {
        m_device = _target.device;
        setUp2D();
        setTexel(_target, _frame.texel);
        if (_frame.clear)
        {
            DWORD flags = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER;
            if (_frame.clear_stencil)
                flags |= D3DCLEAR_STENCIL;
            m_device->clear(0, nullptr, flags, 0xFF203040, 1.0f, 0);
        }
        Byte* data = nullptr;
        ASSERT_EQ(_target.vertices->lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
        const float x0 = 4.5f + _frame.shift;
        const float x1 = x0 + 24.0f;
        const sVertex quad[4] = {{x0, 4.5f, 0, 0xC0FFFFFF, 0, 0},
                                 {x1, 4.5f, 0, 0xC0FFFFFF, 1, 0},
                                 {x0, 28.5f, 0, 0xC0FFFFFF, 0, 1},
                                 {x1, 28.5f, 0, 0xC0FFFFFF, 1, 1}};
        std::memcpy(data, quad, sizeof(quad));
        _target.vertices->unlock();

        m_device->beginScene();
        m_device->setRenderState(D3DRS_ALPHABLENDENABLE, _frame.blend ? 1 : 0);
        m_device->setTexture(0, _target.texture);
        m_device->setVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        m_device->setStreamSource(0, _target.vertices, sizeof(sVertex));
        m_device->setIndices(_target.indices, 0);
        EXPECT_EQ(m_device->drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
        m_device->setTexture(0, nullptr);
        m_device->setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        m_device->setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        drawQuad(20.5f, 20.5f, 40.5f, 40.5f, 0x8000FF00);
        if (_frame.toggle_stencil)
        {
            // The stencil under a box is turned over, then a box drawn where
            // it is 0: without a clear between them, frames of the same
            // calls show the box every other time.
            m_device->setRenderState(D3DRS_STENCILENABLE, 1);
            m_device->setRenderState(D3DRS_STENCILMASK, 0xFF);
            m_device->setRenderState(D3DRS_STENCILWRITEMASK, 0xFF);
            m_device->setRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
            m_device->setRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_INVERT);
            m_device->setRenderState(D3DRS_COLORWRITEENABLE, 0);
            drawQuad(36.5f, 8.5f, 60.5f, 44.5f, 0xFFFFFFFF);
            m_device->setRenderState(D3DRS_COLORWRITEENABLE, 0xF);
            m_device->setRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
            m_device->setRenderState(D3DRS_STENCILREF, 0);
            m_device->setRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
            drawQuad(32.5f, 4.5f, 62.5f, 46.5f, 0xFFF08020);
            m_device->setRenderState(D3DRS_STENCILENABLE, 0);
        }
        m_device->endScene();
    }

    std::vector<DWORD> front(iGfxDevice* _device)
    {
        return frontBufferPixels(_device, kWidth, kHeight);
    }

    static std::size_t differences(const std::vector<DWORD>& _a, const std::vector<DWORD>& _b)
    {
        if (_a.size() != _b.size())
            return std::max(_a.size(), _b.size());
        std::size_t count = 0;
        for (std::size_t i = 0; i < _a.size(); ++i)
            count += _a[i] != _b[i];
        return count;
    }

    // Draws the frames on every target; the first is the reference.
    void runFrames(const std::vector<sStillFrame>& _frames)
    {
        iGfxDevice* fixture_device = m_device;
        std::vector<DWORD> before;
        for (const sStillFrame& frame : _frames)
        {
            SCOPED_TRACE(frame.name);
            drawFrame(m_targets[0], frame);
            m_device = m_targets[0].device;
            const std::vector<DWORD> expected = readBackBuffer();
            m_device = fixture_device;
            ASSERT_EQ(expected.size(), std::size_t(kWidth) * kHeight);
            if (frame.differs)
            {
                EXPECT_NE(differences(expected, before), 0u) << "the table's case shows";
            }
            before = expected;
            ASSERT_EQ(m_targets[0].device->present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
            for (std::size_t t = 1; t < m_targets.size(); ++t)
            {
                SCOPED_TRACE("device " + std::to_string(t));
                drawFrame(m_targets[t], frame);
                ASSERT_EQ(m_targets[t].device->present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
                EXPECT_EQ(differences(front(m_targets[t].device), expected), 0u);
            }
            m_device = fixture_device;
        }
    }

    std::vector<sTarget> m_targets;
};

}  // namespace

TEST_F(GfxGlStillFrame, EveryFrameShowsItsOwnPictureWhetherRepeatedOrChanged)
{
    addTarget(false, D3DSWAPEFFECT_DISCARD);
    addTarget(false, D3DSWAPEFFECT_DISCARD);
    addTarget(true, D3DSWAPEFFECT_DISCARD);
    const DWORD red = 0xFFFF4040;
    const DWORD blue = 0xFF4040FF;
    // name, texel, shift, blend, toggle stencil, clear stencil, clear, differs
    const std::vector<sStillFrame> frames = {
        {"first", red, 0, true, false, true, true, true},
        {"the same again", red, 0, true, false, true, true, false},
        {"the same a third time", red, 0, true, false, true, true, false},
        {"the texture written anew in place", blue, 0, true, false, true, true, true},
        {"that again", blue, 0, true, false, true, true, false},
        {"the same vertex buffer, the quad moved", blue, 6, true, false, true, true, true},
        {"that again", blue, 6, true, false, true, true, false},
        {"blending off", blue, 6, false, false, true, true, true},
        {"back to the first", red, 0, true, false, true, true, true},
        {"stencil turned over after its clear", red, 0, true, true, true, true, false},
        {"that again", red, 0, true, true, true, true, false},
        {"turned over without a clear: the box shows", red, 0, true, true, false, true, true},
        {"the same calls: the box goes", red, 0, true, true, false, true, true},
        {"the same calls: the box shows", red, 0, true, true, false, true, true},
    };
    runFrames(frames);
}

TEST_F(GfxGlStillFrame, FramesThatDrawOverTheLastPictureAreAllDrawn)
{
    // The copying swap keeps the back buffer: frames without a clear add
    // their half-transparent quads to what the last ones drew.
    addTarget(false, D3DSWAPEFFECT_COPY);
    addTarget(false, D3DSWAPEFFECT_COPY);
    const DWORD red = 0xFFFF4040;
    const std::vector<sStillFrame> frames = {
        {"cleared", red, 0, true, false, true, true, true},
        {"drawn over", red, 0, true, false, true, false, true},
        {"drawn over again", red, 0, true, false, true, false, true},
        {"cleared again", red, 0, true, false, true, true, true},
        {"the same", red, 0, true, false, true, true, false},
    };
    runFrames(frames);
}
