// The stencil shadow pass, between the two runs of the chunk pass: the
// shadow volumes of the units that cast shadows are counted into the stencil
// buffer, front faces up and back faces down, and one dark quad over the
// screen darkens every pixel whose count is not zero. Only what the first run
// drew (the chunks that receive shadows) is there to be darkened.

#include "base/error.h"
#include "graphics/graphics.h"

namespace Engine
{

using namespace Platform;

namespace
{

// A pre-transformed vertex of the shadow quad: screen position, 1/w, colour.
struct sShadowVertex
{
    Float x;
    Float y;
    Float z;
    Float rhw;
    DWORD color;
};
static_assert(sizeof(sShadowVertex) == 20);

constexpr DWORD kShadowQuadFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;
constexpr DWORD kShadowColor = 0x2F000000u;

}  // namespace

void cGraphics::renderShadows()
{
    GUARD_BEGIN
    if (!m_frame_begun)
        return;

    setRenderStateCached(D3DRS_STENCILENABLE, 1);
    setRenderStateCached(D3DRS_ZENABLE, D3DZB_TRUE);
    setRenderStateCached(D3DRS_ZFUNC, D3DCMP_GREATER);
    setRenderStateCached(D3DRS_ZWRITEENABLE, 0);
    setRenderStateCached(D3DRS_SHADEMODE, D3DSHADE_FLAT);
    setRenderStateCached(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    setRenderStateCached(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    setRenderStateCached(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
    setRenderStateCached(D3DRS_STENCILREF, 1);
    setRenderStateCached(D3DRS_STENCILMASK, 0xFFFFFFFFu);
    setRenderStateCached(D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu);
    // The alpha reference is the last chunk's: one of 47 or more would throw
    // away the whole quad (and one of 255 the volumes too).
    setRenderStateCached(D3DRS_ALPHAREF, 0);
    setRenderStateCached(D3DRS_ALPHABLENDENABLE, 1);
    setRenderStateCached(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    setRenderStateCached(D3DRS_DESTBLEND, D3DBLEND_ONE);
    setTextureCached(nullptr);
    DWORD shader = kSpriteVertexFormat;
    m_device->getVertexShader(&shader);
    m_device->setVertexShader(D3DFVF_XYZ);
    // Volumes are in the coordinates of the 2-D scene, which full screen
    // fits into the display like the sprites.
    if (m_is_full_screen)
        m_device->setTransform(D3DTS_WORLD, &m_screen_transform);

    for (const sChunk& chunk : m_chunks)
    {
        if (!(chunk.flags & RF_CAST_SHADOW) || !chunk.unit || !chunk.unit->shadowVolume)
            continue;
        const std::vector<Vector3>& volume = *chunk.unit->shadowVolume;
        const UInt triangles = UInt(volume.size() / 3);
        if (triangles == 0)
            continue;
        setRenderStateCached(D3DRS_CULLMODE, D3DCULL_CCW);
        setRenderStateCached(D3DRS_STENCILPASS, D3DSTENCILOP_INCR);
        m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, triangles, volume.data(),
                                  UInt(sizeof(Vector3)));
        setRenderStateCached(D3DRS_CULLMODE, D3DCULL_CW);
        setRenderStateCached(D3DRS_STENCILPASS, D3DSTENCILOP_DECR);
        m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, triangles, volume.data(),
                                  UInt(sizeof(Vector3)));
    }
    if (m_is_full_screen)
        m_device->setTransform(D3DTS_WORLD, &m_view);

    // Overlapping volumes count above 1; the quad darkens each pixel once.
    setRenderStateCached(D3DRS_STENCILREF, 1);
    setRenderStateCached(D3DRS_STENCILFUNC, D3DCMP_LESSEQUAL);
    setRenderStateCached(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    setRenderStateCached(D3DRS_ZENABLE, D3DZB_FALSE);
    setRenderStateCached(D3DRS_ALPHABLENDENABLE, 1);
    setRenderStateCached(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    setRenderStateCached(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    setTextureStageStateCached(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    setTextureStageStateCached(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    setTextureStageStateCached(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    setTextureStageStateCached(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    setRenderStateCached(D3DRS_CULLMODE, D3DCULL_NONE);
    m_device->setVertexShader(kShadowQuadFormat);

    // The logical screen, placed like the sprites (the fitted picture in
    // full screen).
    Float left = 0.0f;
    Float top = 0.0f;
    Float right = Float(m_screen_size.x);
    Float bottom = Float(m_screen_size.y);
    if (m_is_full_screen)
    {
        left = m_fit_offset.x;
        top = m_fit_offset.y;
        right = right * m_fit_scale.x + m_fit_offset.x;
        bottom = bottom * m_fit_scale.y + m_fit_offset.y;
    }
    const sShadowVertex quad[6] = {
        {left, top, 0.0f, 1.0f, kShadowColor},     {right, top, 0.0f, 1.0f, kShadowColor},
        {right, bottom, 0.0f, 1.0f, kShadowColor}, {left, top, 0.0f, 1.0f, kShadowColor},
        {right, bottom, 0.0f, 1.0f, kShadowColor}, {left, bottom, 0.0f, 1.0f, kShadowColor},
    };
    m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 2, quad, UInt(sizeof(sShadowVertex)));

    m_device->setVertexShader(shader);
    setRenderStateCached(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    setRenderStateCached(D3DRS_STENCILENABLE, 0);
    setModulateStage();

    m_device->clear(0, nullptr, D3DCLEAR_STENCIL, 0, 0.0f, 0);
    GUARD_END("cGraphics::renderShadows")
}

}  // namespace Engine
