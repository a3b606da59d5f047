/*
 * Sends move, size and raise requests for a window straight to the X server, ignoring empty areas.
 */
#include "platform/system/window_area.h"

#include "platform/gfx/x11_window.h"

namespace Platform
{

void coverArea(SDL_Window* _window, int _x, int _y, int _width, int _height)
{
    Display* display = nullptr;
    ::Window window = 0;
    if (_width <= 0 || _height <= 0 || !x11WindowOf(_window, display, window))
        return;
    XMoveResizeWindow(display, window, _x, _y, unsigned(_width), unsigned(_height));
    XRaiseWindow(display, window);
    // Xlib buffers requests; unflushed ones could wait.
    XFlush(display);
}

}  // namespace Platform
