#pragma once
// The OpenGL 3.3 core backend of the graphics device, drawing into an SDL
// window made with SDL_WINDOW_OPENGL.

#include "platform/gfx/gfx_device.h"

namespace Platform
{

// Null when SDL's video subsystem is not running.
iGfxSystem* createGLGfxSystem();

}  // namespace Platform
