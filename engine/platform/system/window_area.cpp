#include "platform/system/window_area.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace Platform
{

void coverArea(SDL_Window* _window, int _x, int _y, int _width, int _height)
{
    if (!_window || _width <= 0 || _height <= 0)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(_window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    const ::Window window = info.info.x11.window;
    if (!display || !window)
        return;
    XMoveResizeWindow(display, window, _x, _y, unsigned(_width), unsigned(_height));
    XRaiseWindow(display, window);
    XFlush(display);
}

}  // namespace Platform
