// The places in the frame where the passes of the system font, the units
// and the particles go. Each is called where the frame needs it; until its
// code is built it does nothing, so the frame keeps its order. The sprite
// batch is sprite_batch.cpp, the chunk drawing chunk_pass.cpp, the pick
// buffer pick_buffer.cpp and the shadows shadow_pass.cpp.

#include "graphics/graphics.h"

namespace Engine
{

void cGraphics::textOut(const sDiagnosticText& _diagnostics)
{
    m_diagnostics.push_back(_diagnostics);
}

// The system font that draws the frame text.
void cGraphics::crateSysFont() {}
void cGraphics::releaseSysFont() {}

// Draws the frame text at the top-left corner with the system font; the text
// is gone after every frame whether or not it could be drawn.
void cGraphics::drawFrameText()
{
    m_frame_text.clear();
}

// The particle library and its device, and the drawing of a particle chunk
// in the chunk pass.
void cGraphics::initPyro() {}
void cGraphics::clearPyro() {}
void cGraphics::renderPyroChunk(sPyroData*) {}

// A unit chunk in the chunk pass: the whole unit (3-D state, filtering, mesh,
// material, back to the 2-D state), and the mesh alone for a stencil mask.
void cGraphics::renderUnitChunk(const sChunk&) {}
void cGraphics::drawUnitMesh(const sChunk&) {}
void cGraphics::drawUnitGeometry(const sUnit&, const Matrix4&) {}
// MERGE(pick): temporary body for the pick pass, to be replaced by the unit
// rendering's own (same steps): the sprite batch's 2-D state again.
void cGraphics::switchTo2D()
{
    setTextureStageStateCached(0, Platform::D3DTSS_MAGFILTER, Platform::D3DTEXF_POINT);
    m_device->setMaterial(&m_material);
    m_device->setTransform(Platform::D3DTS_WORLD, &m_view);
    setRenderStateCached(Platform::D3DRS_LIGHTING, 0);
    setRenderStateCached(Platform::D3DRS_CULLMODE, Platform::D3DCULL_NONE);
    setRenderStateCached(Platform::D3DRS_ZENABLE, Platform::D3DZB_FALSE);
    setRenderStateCached(Platform::D3DRS_ZWRITEENABLE, 0);
    m_device->setVertexShader(kSpriteVertexFormat);
}

void cGraphics::render(const sUnit& _unit, UInt _flags, Byte _alpha_ref)
{
    openUnitChunk(&_unit, _flags, _alpha_ref);
    addPickUnit(_unit);
}

}  // namespace Engine
