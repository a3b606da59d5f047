#include "platform/system/window.h"

#include "platform/system/display_loss.h"
#include "platform/system/legacy_title.h"

#include <SDL.h>

#include <cstdlib>

namespace Platform
{

bool startVideo(std::string* _error)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // SIGINT and SIGTERM are the engine's (platform/system/signals.h), and
    // closing the window is a question the engine asks, not a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The engine minimises a full-screen window itself when it loses the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        if (_error)
            *_error = SDL_GetError();
        return false;
    }
    // After SDL's video has started, so that the handler is the last one set.
    installDisplayLossHandler();
    return true;
}

SDL_Window* createWindow(const std::string& _title_utf8, const std::string& _class_name,
                         const sWindowIcon& _icon, bool _opengl, std::string* _error)
{
    // X11 reads the class of its windows when the video starts.
    if (!_class_name.empty() && !SDL_WasInit(SDL_INIT_VIDEO))
        ::setenv("SDL_VIDEO_X11_WMCLASS", _class_name.c_str(), 1);
    if (!startVideo(_error))
        return nullptr;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (_opengl)
        flags |= SDL_WINDOW_OPENGL;
    SDL_Window* window = SDL_CreateWindow(_title_utf8.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 800, 600, flags);
    if (!window)
    {
        if (_error)
            *_error = SDL_GetError();
        return nullptr;
    }
    setLegacyWindowTitle(window, _title_utf8);
    if (_icon.pixels && _icon.width > 0 && _icon.height > 0)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(_icon.pixels), _icon.width, _icon.height, 32,
            _icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface)
        {
            SDL_SetWindowIcon(window, surface);
            SDL_FreeSurface(surface);
        }
    }
    return window;
}

void destroyWindow(SDL_Window* _window)
{
    if (_window)
        SDL_DestroyWindow(_window);
}

void setWindowTitle(SDL_Window* _window, const std::string& _title_utf8)
{
    if (!_window)
        return;
    SDL_SetWindowTitle(_window, _title_utf8.c_str());
    setLegacyWindowTitle(_window, _title_utf8);
}

std::string getWindowTitle(SDL_Window* _window)
{
    return _window ? std::string(SDL_GetWindowTitle(_window)) : std::string();
}

void bringWindowToFront(SDL_Window* _window, bool _minimised)
{
    if (!_window)
        return;
    if (_minimised || (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED))
        SDL_RestoreWindow(_window);
    else
        SDL_RaiseWindow(_window);
}

void minimiseWindow(SDL_Window* _window)
{
    if (_window)
        SDL_MinimizeWindow(_window);
}

namespace
{

// Where the last mouse event over one of the program's windows put the
// pointer, in that window's coordinates.
struct sPointer
{
    bool seen = false;
    Uint32 window_id = 0;
    int x = 0;
    int y = 0;
};

sPointer s_pointer;

}  // namespace

void trackCursor(const SDL_Event& _event)
{
    switch (_event.type)
    {
        case SDL_MOUSEMOTION:
            s_pointer = sPointer{true, _event.motion.windowID, _event.motion.x, _event.motion.y};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            s_pointer = sPointer{true, _event.button.windowID, _event.button.x, _event.button.y};
            break;
        default:
            break;
    }
}

void getCursorPosition(int* _x, int* _y)
{
    int x = 0;
    int y = 0;
    SDL_Window* window =
        s_pointer.seen && SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetWindowFromID(s_pointer.window_id)
                                                      : nullptr;
    if (window)
    {
        // SDL's global mouse state is renewed by the devices' motion only:
        // a warped pointer (remote desktops, some tablets) leaves it where
        // it was. The window's own events follow the pointer either way.
        SDL_GetWindowPosition(window, &x, &y);
        x += s_pointer.x;
        y += s_pointer.y;
    }
    else if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_GetGlobalMouseState(&x, &y);
    if (_x)
        *_x = x;
    if (_y)
        *_y = y;
}

}  // namespace Platform
