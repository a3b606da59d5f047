#pragma once
// The window's area asked of the X server itself. SDL keeps a full-screen
// window's place and size to itself, and only a window manager carries out
// its full-screen state: with none, the window would keep its windowed size.

struct SDL_Window;

namespace Platform
{

// Asks for the window to cover the area (desktop coordinates) and to stand
// above the other windows. A window manager gives a full-screen window that
// area anyway; without one the server does as asked. Nothing for a window
// that is not an X11 one.
void coverArea(SDL_Window* _window, int _x, int _y, int _width, int _height);

}  // namespace Platform
