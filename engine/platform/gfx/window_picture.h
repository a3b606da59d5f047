#pragma once
// The picture a window shows, read back from the window system: the OpenGL
// backend draws straight into the window when it can, and then keeps no copy
// of the shown picture of its own (copying every frame would cost a software
// rasteriser more than the drawing).

#include <SDL.h>

#include "platform/gfx/gfx_types.h"
#include "platform/gfx/pixel_bytes.h"

namespace Platform
{

// Whether the window's shown picture can be read: an X11 window. Other window
// systems keep the backend drawing into a picture of its own.
bool canReadWindowPicture(SDL_Window* _window);

// The top-left _width x _height pixels the window shows, as A8R8G8B8 rows top
// first, alpha opaque, into _pixels (sized _width * _height * 4). Where the
// window shows nothing (not mapped, off the screen) the pixels are black;
// false when nothing at all could be read.
bool readWindowPicture(SDL_Window* _window, UInt _width, UInt _height, cPixelBytes& _pixels);

}  // namespace Platform
