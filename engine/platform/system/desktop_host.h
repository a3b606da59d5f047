#pragma once
// What the graphics object asks of the desktop: the work area, the window's
// frame, style and placement, and a pause of the thread. The desktop's own
// implementation works on the engine's window; tests give their own.

#include "base/types.h"
#include "platform/gfx/gfx_types.h"

struct SDL_Window;

namespace Platform
{

// The window styles the graphics object switches between.
constexpr DWORD kWindowStyleNone = 0;
// A caption and a frame.
constexpr DWORD kWindowStyleFramed = 1;

class iGraphicsHost
{
public:
    virtual ~iGraphicsHost() {}
    // The desktop's work area; false when it cannot be told.
    virtual Bool getWorkArea(sGfxRect& _area) = 0;
    virtual DWORD getWindowStyle() = 0;
    virtual void setWindowStyle(DWORD _style) = 0;
    // Grows a client rectangle by the frame that the style gives a window.
    virtual void adjustWindowRect(sGfxRect& _rect, DWORD _style) = 0;
    // The whole window's or the client area's rectangle on the desktop;
    // false when there is no window to ask.
    virtual Bool getWindowRect(sGfxRect& _rect, Bool _client) = 0;
    // Places the window by its outer rectangle.
    virtual void placeWindow(const sGfxRect& _outer, Bool _topmost, Bool _show) = 0;
    // Shows the window and makes it the active one.
    virtual void showWindow() = 0;
    // Restores a minimised window and brings it to the front.
    virtual void restoreWindow() = 0;
    virtual void sleep(UInt _milliseconds) = 0;
};

// The host over the engine's window (or none: then only the desktop is asked).
iGraphicsHost* createDesktopGraphicsHost(SDL_Window* _window);

}  // namespace Platform
