// The pick buffer: every pickable unit of the frame drawn in a flat colour of
// its own into a small render target, copied to system memory, so that a
// control can later ask which unit lies under a screen point by reading one
// pixel. Its device objects live in the default pool and are made again
// after every device reset.

#include "graphics/pick_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/error.h"
#include "graphics/graphics.h"
#include "platform/gfx/gfx_matrix.h"

namespace Engine
{

using namespace Platform;

namespace
{

// A pick target larger than this is a misconfiguration, not a fraction of a
// screen; it is refused like a target the device cannot make.
constexpr Float kMaxPickSide = 16384.0f;
// The panel's distance from the screen's right and bottom edges.
constexpr Float kPanelMargin = 5.0f;

template <class T>
void releasePickObject(T*& _object)
{
    if (_object)
    {
        _object->release();
        _object = nullptr;
    }
}

// Gives back the reference a get call took on a surface, however the pass
// ends.
class cSurfaceReference
{
public:
    cSurfaceReference() = default;
    ~cSurfaceReference()
    {
        if (m_surface)
            m_surface->release();
    }
    cSurfaceReference(const cSurfaceReference&) = delete;
    cSurfaceReference& operator=(const cSurfaceReference&) = delete;

    iGfxSurface** out() { return &m_surface; }
    iGfxSurface* get() const { return m_surface; }

private:
    iGfxSurface* m_surface = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- colours, pixel, panel

cPickColors::cPickColors(UInt _step) : m_step(std::clamp<UInt>(_step, 1u, 255u)) {}

DWORD cPickColors::next()
{
    if (m_exhausted)
        return 0;
    m_red += m_step;
    if (m_red > 255u)
    {
        m_red %= 256u;
        m_green += m_step;
        if (m_green > 255u)
        {
            m_green %= 256u;
            m_blue = (m_blue + m_step) % 256u;
        }
    }
    const DWORD color = kPickBackground | (m_red << 16) | (m_green << 8) | m_blue;
    // Each step can be undone (a carry happened exactly when red came out
    // below the step), so the counter meets no colour twice before it is
    // back at the start, the background.
    if (color == kPickBackground)
    {
        m_exhausted = true;
        return 0;
    }
    return color;
}

DWORD readPickSurfacePixel(iGfxSurface* _surface, Float _scale, UInt _x, UInt _y)
{
    if (!_surface)
        return 0;
    sGfxSurfaceDesc desc;
    if (gfxFailed(_surface->getDesc(&desc)))
        return 0;
    // Truncating a non-negative product leaves it below the size exactly
    // when the product itself is below it; a NaN is outside too.
    const Float px = Float(_x) * _scale;
    const Float py = Float(_y) * _scale;
    if (!(px >= 0.0f && px < Float(desc.Width) && py >= 0.0f && py < Float(desc.Height)))
        return 0;
    sGfxLockedRect locked;
    if (gfxFailed(_surface->lockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return 0;
    const Byte* row = static_cast<const Byte*>(locked.pBits) + std::size_t(UInt(py)) * locked.Pitch;
    DWORD pixel = 0;
    std::memcpy(&pixel, row + std::size_t(UInt(px)) * 4, sizeof(pixel));
    _surface->unlockRect();
    return pixel;
}

void fillPickPanel(sSpriteVertex _corners[4], const Point2& _screen, Float _scale)
{
    const Float width = Float(_screen.x);
    const Float height = Float(_screen.y);
    const Float panel_width = std::trunc(width * _scale);
    const Float panel_height = std::trunc(height * _scale);
    const Float left = width - panel_width - kPanelMargin;
    const Float right = width - kPanelMargin;
    const Float top = height - panel_height - kPanelMargin;
    const Float bottom = height - kPanelMargin;
    _corners[0] = sSpriteVertex{left, bottom, 0.0f, 0xFFFFFFFFu, 0.0f, 1.0f};
    _corners[1] = sSpriteVertex{right, bottom, 0.0f, 0xFFFFFFFFu, 1.0f, 1.0f};
    _corners[2] = sSpriteVertex{right, top, 0.0f, 0xFFFFFFFFu, 1.0f, 0.0f};
    _corners[3] = sSpriteVertex{left, top, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
}

// ---------------------------------------------------------------- the graphics object's part

void cGraphics::createPickBuffer()
{
    GUARD_BEGIN
    // Made whole or not at all: any object the device refuses leaves the pick
    // buffer without objects, which the pass skips and readPickPixel answers
    // with 0. The next device reset tries again.
    if (!createPickObjects())
        releasePickBuffer();
    GUARD_END("void cGraphics::createPickBuffer()")
}

Bool cGraphics::createPickObjects()
{
    m_pick_size = Vector2(Float(m_screen_size.x) * m_pick_buffer_tex_size_mult,
                          Float(m_screen_size.y) * m_pick_buffer_tex_size_mult);
    if (!(m_pick_size.x >= 1.0f && m_pick_size.x <= kMaxPickSide && m_pick_size.y >= 1.0f &&
          m_pick_size.y <= kMaxPickSide))
        return false;
    const UInt width = UInt(m_pick_size.x);
    const UInt height = UInt(m_pick_size.y);

    if (gfxFailed(m_device->createTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                          D3DPOOL_DEFAULT, &m_pick_texture)) ||
        !m_pick_texture)
        return false;
    if (gfxFailed(m_device->createImageSurface(width, height, D3DFMT_A8R8G8B8, &m_pick_surface)) ||
        !m_pick_surface)
        return false;
    if (gfxFailed(m_device->createDepthStencilSurface(width, height, D3DFMT_D24S8,
                                                      D3DMULTISAMPLE_NONE, &m_pick_depth)) ||
        !m_pick_depth)
        return false;

    if (gfxFailed(m_device->createVertexBuffer(
            UInt(4 * sizeof(sSpriteVertex)), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
            kSpriteVertexFormat, D3DPOOL_DEFAULT, &m_pick_panel)) ||
        !m_pick_panel)
        return false;
    Byte* data = nullptr;
    if (gfxFailed(m_pick_panel->lock(0, 0, &data, 0)) || !data)
        return false;
    sSpriteVertex corners[4];
    fillPickPanel(corners, m_screen_size, m_pick_debug_panel_size_mult);
    std::memcpy(data, corners, sizeof(corners));
    m_pick_panel->unlock();
    return true;
}

void cGraphics::releasePickBuffer()
{
    GUARD_BEGIN
    releasePickObject(m_pick_texture);
    releasePickObject(m_pick_surface);
    releasePickObject(m_pick_depth);
    releasePickObject(m_pick_panel);
    GUARD_END("void cGraphics::releasePickBuffer()")
}

void cGraphics::clearPickUnits()
{
    m_pick_units.clear();
}

void cGraphics::addPickUnit(const sUnit& _unit)
{
    if (m_frame_begun && m_use_pick_buffer && _unit.pickable)
        m_pick_units.push_back(&_unit);
}

void cGraphics::renderPickBuffer()
{
    GUARD_BEGIN
    if (!m_pick_texture || !m_pick_surface || !m_pick_depth)
        return;
    cSurfaceReference old_target;
    cSurfaceReference old_depth;
    cSurfaceReference pick_target;
    m_device->getRenderTarget(old_target.out());
    // A device without a depth surface answers "not found": nothing to restore.
    m_device->getDepthStencilSurface(old_depth.out());
    if (gfxFailed(m_pick_texture->getSurfaceLevel(0, pick_target.out())) || !pick_target.get())
        return;
    if (gfxFailed(m_device->setRenderTarget(pick_target.get(), m_pick_depth)))
        return;

    m_device->clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL,
                    kPickBackground, 0.0f, 0);
    m_device->beginScene();
    setRenderStateCached(D3DRS_CULLMODE, D3DCULL_CCW);
    setRenderStateCached(D3DRS_ZENABLE, D3DZB_TRUE);
    setRenderStateCached(D3DRS_ZWRITEENABLE, 1);
    setRenderStateCached(D3DRS_ZFUNC, D3DCMP_GREATER);
    setRenderStateCached(D3DRS_SRCBLEND, D3DBLEND_ONE);
    setRenderStateCached(D3DRS_DESTBLEND, D3DBLEND_ZERO);
    setRenderStateCached(D3DRS_LIGHTING, 0);
    setRenderStateCached(D3DRS_AMBIENT, 0xFFFFFFFFu);

    // The pick target covers the logical screen, not the fitted picture of
    // a full-screen back buffer.
    Matrix4 transform = m_screen_transform;
    if (m_is_full_screen)
    {
        Matrix4 projection;
        matrixOrthoOffCenterLH(projection, 0.0f, Float(m_screen_size.x), Float(m_screen_size.y),
                               0.0f, -8000.0f, 8000.0f);
        m_device->setTransform(D3DTS_PROJECTION, &projection);
        matrixIdentity(transform);
    }

    setTextureCached(nullptr);
    DWORD factor = 0;
    DWORD color_op = D3DTOP_MODULATE;
    DWORD color_arg2 = D3DTA_TEXTURE;
    m_device->getRenderState(D3DRS_TEXTUREFACTOR, &factor);
    m_device->getTextureStageState(0, D3DTSS_COLOROP, &color_op);
    m_device->getTextureStageState(0, D3DTSS_COLORARG2, &color_arg2);

    cPickColors colors(m_pick_color_step);
    for (const sUnit* unit : m_pick_units)
    {
        unit->pickColor = colors.next();
        // A unit past the distinct colours is drawn in the background's: it
        // still hides what lies behind it, and is never hit itself.
        setRenderStateCached(D3DRS_TEXTUREFACTOR,
                             unit->pickColor ? unit->pickColor : kPickBackground);
        setTextureStageStateCached(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        setTextureStageStateCached(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        if (unit->mesh)
            drawUnitGeometry(*unit, transform);
    }

    if (m_is_full_screen)
        m_device->setTransform(D3DTS_PROJECTION, &m_projection);
    setRenderStateCached(D3DRS_TEXTUREFACTOR, factor);
    setTextureStageStateCached(0, D3DTSS_COLOROP, color_op);
    setTextureStageStateCached(0, D3DTSS_COLORARG2, color_arg2);
    switchTo2D();
    bindSpriteBuffers(0);
    m_device->endScene();

    m_device->setRenderTarget(old_target.get(), old_depth.get());
    m_device->copyRects(pick_target.get(), nullptr, 0, m_pick_surface, nullptr);
    GUARD_END("void cGraphics::renderPickBuffer()")
}

UInt cGraphics::readPickPixel(UInt _x, UInt _y)
{
    GUARD_BEGIN
    if (!m_use_pick_buffer)
        return 0;
    return readPickSurfacePixel(m_pick_surface, m_pick_buffer_tex_size_mult, _x, _y);
    GUARD_END("UInt cGraphics::readPickPixel(UInt x, UInt y)")
}

void cGraphics::drawPickPanel()
{
    GUARD_BEGIN
    if (!m_pick_panel || !m_pick_texture)
        return;
    setRenderStateCached(D3DRS_ALPHABLENDENABLE, 1);
    setRenderStateCached(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    setRenderStateCached(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    setTextureStageStateCached(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    setTextureStageStateCached(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    m_device->setVertexShader(kSpriteVertexFormat);
    m_device->setTexture(0, m_pick_texture);
    m_device->setStreamSource(0, m_pick_panel, UInt(sizeof(sSpriteVertex)));
    m_device->drawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    m_device->setTexture(0, nullptr);
    // The batch's buffers are no longer the ones bound.
    m_bound_buffers = std::numeric_limits<UInt>::max();
    GUARD_END("void cGraphics::drawPickPanel()")
}

}  // namespace Engine
