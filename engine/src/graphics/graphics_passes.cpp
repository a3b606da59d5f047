// The places in the frame where the passes of the units, the particles,
// the stencil shadows and the pick buffer go. Each is called
// where the frame needs it; until its code is built it does nothing, so the
// frame keeps its order. The sprite batch is sprite_batch.cpp, the chunk
// drawing chunk_pass.cpp, the system font and the frame texts
// graphics_text.cpp.

#include "graphics/graphics.h"

namespace Engine
{

// The particle library and its device, and the drawing of a particle chunk
// in the chunk pass.
void cGraphics::initPyro() {}
void cGraphics::clearPyro() {}
void cGraphics::renderPyroChunk(sPyroData*) {}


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
