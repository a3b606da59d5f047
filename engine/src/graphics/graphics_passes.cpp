// The places in the frame where the particle pass goes: called where the
// frame needs it, doing nothing until its code is built, so the frame keeps
// its order. The sprite batch is sprite_batch.cpp, the chunk drawing
// chunk_pass.cpp, the units unit_render.cpp, the system font and the frame
// texts graphics_text.cpp, the pick buffer pick_buffer.cpp and the shadows
// shadow_pass.cpp.

#include "graphics/graphics.h"

namespace Engine
{

// The particle library and its device, and the drawing of a particle chunk
// in the chunk pass.
void cGraphics::initPyro() {}
void cGraphics::clearPyro() {}
void cGraphics::renderPyroChunk(sPyroData*) {}

}  // namespace Engine
