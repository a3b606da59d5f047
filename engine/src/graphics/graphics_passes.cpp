// The places in the frame where the passes of the system font, the units,
// the stencil shadows and the pick buffer go. Each is called
// where the frame needs it; until its code is built it does nothing, so the
// frame keeps its order. The sprite batch is sprite_batch.cpp, the chunk
// drawing chunk_pass.cpp.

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

// A unit chunk in the chunk pass: the whole unit (3-D state, filtering, mesh,
// material, back to the 2-D state), and the mesh alone for a stencil mask.
void cGraphics::renderUnitChunk(const sChunk&) {}
void cGraphics::drawUnitMesh(const sChunk&) {}
void cGraphics::drawUnitGeometry(const sUnit&, const Matrix4&) {}

void cGraphics::render(const sUnit& _unit, UInt _flags, Byte _alpha_ref)
{
    openUnitChunk(&_unit, _flags, _alpha_ref);
}

// The pick buffer: its objects, the list of pickable units of the frame, the
// pick pass and the preview panel.
void cGraphics::createPickBuffer() {}
void cGraphics::releasePickBuffer() {}
void cGraphics::clearPickUnits() {}
void cGraphics::renderPickBuffer() {}
void cGraphics::drawPickPanel() {}

// The shadow pass between the two runs of the chunk pass.
void cGraphics::renderShadows() {}

}  // namespace Engine
