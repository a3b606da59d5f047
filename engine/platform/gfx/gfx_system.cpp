/*
 * A current cNullGfx selects the Null system built on its shared data; with none, OpenGL is used.
 */
#include "platform/gfx/gl_gfx.h"
#include "platform/gfx/null_gfx.h"

namespace Platform
{

iGfxSystem* createGfxSystem()
{
    if (cNullGfx* null_gfx = cNullGfx::current())
        return createNullGfxSystem(null_gfx->shared());
    return createGLGfxSystem();
}

bool gfxSystemDrawsWithOpenGL()
{
    return cNullGfx::current() == nullptr;
}

}  // namespace Platform
