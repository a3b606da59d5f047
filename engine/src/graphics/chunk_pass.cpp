// The chunk pass: draws the frame's chunks in the order they were submitted,
// each with the states its render flags ask for. With shadows on it runs
// twice, the chunks that receive shadows first and the rest after the shadow
// pass. States are read back and set only when they change, so a run of
// chunks with equal flags costs little more than its draw calls.

#include <limits>

#include "base/error.h"
#include "graphics/graphics.h"

namespace Engine
{

using namespace Platform;

namespace
{

// No pair is bound: a unit or an effect has bound buffers of its own.
constexpr UInt kNoSpriteBuffers = std::numeric_limits<UInt>::max();

constexpr DWORD kMaskAlphaRef = 136;
constexpr DWORD kFixedAlphaRef = 160;

}  // namespace

void cGraphics::bindSpriteBuffers(UInt _buffers)
{
    iGfxIndexBuffer* indices = m_indices;
    iGfxVertexBuffer* vertices = m_vertices;
    if (_buffers > 0 && _buffers <= m_overflow_buffers.pairs.size())
    {
        indices = m_overflow_buffers.pairs[_buffers - 1].indices;
        vertices = m_overflow_buffers.pairs[_buffers - 1].vertices;
    }
    m_device->setIndices(indices, 0);
    m_device->setStreamSource(0, vertices, UInt(sizeof(sSpriteVertex)));
    m_bound_buffers = _buffers;
}

void cGraphics::setTextureCached(iGfxTexture* _texture)
{
    iGfxTexture* current = nullptr;
    if (gfxSucceeded(m_device->getTexture(0, &current)))
    {
        if (current)
            current->release();
        if (current == _texture)
            return;
    }
    m_device->setTexture(0, _texture);
}

void cGraphics::setVertexShaderCached(DWORD _handle)
{
    DWORD current = 0;
    if (gfxFailed(m_device->getVertexShader(&current)) || current != _handle)
        m_device->setVertexShader(_handle);
}

void cGraphics::applyChunkFilter(UInt _flags)
{
    DWORD filter = D3DTEXF_POINT;
    if (_flags & RF_LINEAR)
        filter = D3DTEXF_LINEAR;
    else if (_flags & RF_ANISOTROPIC)
        filter = D3DTEXF_ANISOTROPIC;
    setTextureStageStateCached(0, D3DTSS_MAGFILTER, filter);
    setTextureStageStateCached(0, D3DTSS_MINFILTER, filter);
}

void cGraphics::applySpriteChunkStates(const sChunk& _chunk)
{
    applyChunkFilter(_chunk.flags);

    const DWORD address = (_chunk.flags & RF_MIRROR) ? D3DTADDRESS_MIRROR : D3DTADDRESS_CLAMP;
    setTextureStageStateCached(0, D3DTSS_ADDRESSU, address);
    setTextureStageStateCached(0, D3DTSS_ADDRESSV, address);

    if (_chunk.shader)
    {
        setVertexShaderCached(_chunk.shader);
        m_device->setVertexShaderConstant(0, m_view_projection.m, 4);
        if (_chunk.shaderConstants)
        {
            for (const sShaderConstant& constant : *_chunk.shaderConstants)
                m_device->setVertexShaderConstant(constant.firstRegister, constant.data,
                                                  constant.count);
        }
    }
    else
    {
        setVertexShaderCached(kSpriteVertexFormat);
    }

    // A scaled picture: sharp edges for RF_DEST_COLOR_POINT, smooth scaling
    // for everything else.
    if (m_is_full_screen || m_window_shrunk)
    {
        if (_chunk.flags & RF_DEST_COLOR_POINT)
        {
            setTextureStageStateCached(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
        }
        else
        {
            setTextureStageStateCached(0, D3DTSS_MAGFILTER, D3DTEXF_ANISOTROPIC);
            setTextureStageStateCached(0, D3DTSS_MINFILTER, D3DTEXF_ANISOTROPIC);
        }
    }
}

void cGraphics::drawSpriteChunk(const sChunk& _chunk)
{
    // A chunk of sprites without cells has nothing to draw.
    if (!_chunk.primitiveCount)
        return;
    if (m_bound_buffers != _chunk.buffers)
        bindSpriteBuffers(_chunk.buffers);
    m_device->drawIndexedPrimitive(D3DPT_TRIANGLELIST, _chunk.firstVertex, _chunk.vertexCount,
                                   _chunk.startIndex, _chunk.primitiveCount);
    m_triangle_counter += _chunk.primitiveCount;
}

void cGraphics::drawStencilMask(const sChunk& _chunk)
{
    setRenderStateCached(D3DRS_STENCILENABLE, 1);
    setRenderStateCached(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    setRenderStateCached(D3DRS_STENCILREF, 1);
    setRenderStateCached(D3DRS_STENCILMASK, 0xFFFFFFFFu);
    setRenderStateCached(D3DRS_STENCILWRITEMASK, 0xFFFFFFFFu);
    setRenderStateCached(D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP);
    setRenderStateCached(D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP);
    setRenderStateCached(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
    setRenderStateCached(D3DRS_ALPHAREF, kMaskAlphaRef);
    setRenderStateCached(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    setRenderStateCached(D3DRS_DESTBLEND, D3DBLEND_ONE);
    // The mask takes this chunk's own states: left as an opaque chunk leaves
    // them, blending and the alpha test would be off, and the whole quad would
    // be painted into the picture and into the stencil.
    setRenderStateCached(D3DRS_ALPHABLENDENABLE, 1);
    setRenderStateCached(D3DRS_ALPHATESTENABLE, 1);
    if (_chunk.unit)
    {
        drawUnitMesh(_chunk);
        m_bound_buffers = kNoSpriteBuffers;
    }
    else
    {
        applySpriteChunkStates(_chunk);
        if (_chunk.pyroData)
        {
            renderPyroChunk(_chunk.pyroData);
            m_bound_buffers = kNoSpriteBuffers;
        }
        else
        {
            drawSpriteChunk(_chunk);
        }
    }
    setRenderStateCached(D3DRS_ALPHAREF, 0);
    setRenderStateCached(D3DRS_STENCILENABLE, 0);
}

void cGraphics::renderScene(Bool _first_pass)
{
    GUARD_BEGIN
    // The particle chunks' state block lives for this pass only, also when
    // a chunk throws.
    struct sPyroBlockEnd
    {
        cGraphics& graphics;
        ~sPyroBlockEnd() { graphics.deletePyroStateBlock(); }
    } pyro_block_end{*this};
    bindSpriteBuffers(0);
    for (const sChunk& chunk : m_chunks)
    {
        if (m_shadow_enable && ((chunk.flags & RF_UNDER_SHADOW) != 0) != _first_pass)
            continue;

        setTextureCached(m_wireframe ? nullptr : chunk.texture);

        if (chunk.flags & (RF_STENCIL_MASK | RF_MASKED))
        {
            if (chunk.flags & RF_STENCIL_MASK)
                drawStencilMask(chunk);
            if (chunk.flags & RF_MASKED)
            {
                setRenderStateCached(D3DRS_STENCILENABLE, 1);
                setRenderStateCached(D3DRS_STENCILREF, 1);
                setRenderStateCached(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
                setRenderStateCached(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
            }
        }
        else
        {
            setRenderStateCached(D3DRS_STENCILENABLE, 0);
            DWORD alpha_ref = 0;
            if (chunk.flags & RF_ALPHA_REF_160)
                alpha_ref = kFixedAlphaRef;
            else if (chunk.flags & RF_ALPHA_REF)
                alpha_ref = chunk.alphaRef;
            setRenderStateCached(D3DRS_ALPHAREF, alpha_ref);
        }

        DWORD source = D3DBLEND_SRCALPHA;
        DWORD destination = D3DBLEND_INVSRCALPHA;
        if (chunk.flags & (RF_DEST_COLOR | RF_DEST_COLOR_POINT))
        {
            source = D3DBLEND_DESTCOLOR;
            destination = D3DBLEND_SRCALPHA;
        }
        else if (chunk.flags & RF_ADDITIVE)
        {
            destination = D3DBLEND_ONE;
        }
        else if (chunk.flags & RF_MULTIPLY)
        {
            source = D3DBLEND_ZERO;
            destination = D3DBLEND_SRCCOLOR;
        }
        setRenderStateCached(D3DRS_SRCBLEND, source);
        setRenderStateCached(D3DRS_DESTBLEND, destination);

        const DWORD blended = (chunk.flags & RF_OPAQUE) ? 0 : 1;
        setRenderStateCached(D3DRS_ALPHABLENDENABLE, blended);
        setRenderStateCached(D3DRS_ALPHATESTENABLE, blended);

        if (chunk.unit)
        {
            renderUnitChunk(chunk);
            m_bound_buffers = kNoSpriteBuffers;
            continue;
        }
        applySpriteChunkStates(chunk);
        if (chunk.pyroData)
        {
            renderPyroChunk(chunk.pyroData);
            m_bound_buffers = kNoSpriteBuffers;
        }
        else
        {
            drawSpriteChunk(chunk);
        }
    }
    GUARD_END("void cGraphics::renderScene()")
}

}  // namespace Engine
