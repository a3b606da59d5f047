/*
 * Finds the X11 connection and window of an SDL window, writing both outputs only once every check
 * has passed.
 */
#include "platform/gfx/x11_window.h"

#include <SDL_syswm.h>

namespace Platform
{

bool x11WindowOf(SDL_Window* _window, Display*& _display, ::Window& _x_window)
{
    if (!_window)
        return false;
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the record.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(_window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    if (!info.info.x11.display || !info.info.x11.window)
        return false;
    _display = info.info.x11.display;
    _x_window = info.info.x11.window;
    return true;
}

}  // namespace Platform
