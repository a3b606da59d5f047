#pragma once
// The OpenGL 3.3 core backend of the graphics device, drawing into an SDL
// window made with SDL_WINDOW_OPENGL.

#include "platform/gfx/gfx_device.h"

namespace Platform
{

// Null when SDL's video subsystem is not running.
iGfxSystem* createGLGfxSystem();

// A device drawing into _window (made with SDL_WINDOW_OPENGL); fills in the
// parameters left to the device. For the system object.
GfxResult createGLDevice(SDL_Window* _window, sGfxPresentParameters& _params, iGfxDevice** _device);

}  // namespace Platform
