#pragma once
// The X11 connection and window behind an SDL window, for the few requests
// SDL does not make itself (a legacy title, an area with no window manager,
// the shown picture read back).
// Only the platform's own files include it: Xlib's macros would reach
// everything that did.

#include <X11/Xlib.h>

struct SDL_Window;

namespace Platform
{

// False, with nothing set, for no window or one of another video driver.
bool x11WindowOf(SDL_Window* _window, Display*& _display, ::Window& _x_window);

}  // namespace Platform
