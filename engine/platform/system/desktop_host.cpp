#include "platform/system/desktop_host.h"

#include <SDL.h>

#include "platform/system/window_area.h"

namespace Platform
{

namespace
{

// The window system's frame sizes are known only while a framed window is
// shown; the last ones seen stand for the frame of a window that has none now.
struct sFrame
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

class cDesktopGraphicsHost final : public iGraphicsHost
{
public:
    explicit cDesktopGraphicsHost(SDL_Window* _window)
        : m_window(_window), m_window_id(_window ? SDL_GetWindowID(_window) : 0)
    {
        if (windowAlive() && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_BORDERLESS))
            m_style = kWindowStyleNone;
        measureFrame();
    }

    Bool getWorkArea(sGfxRect& _area) override
    {
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            return false;
        const int display = windowAlive() ? SDL_GetWindowDisplayIndex(m_window) : 0;
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &bounds) != 0)
            return false;
        _area = sGfxRect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
        return true;
    }

    DWORD getWindowStyle() override
    {
        if (!windowAlive() || fullScreen())
            return kWindowStyleNone;
        return m_style;
    }

    // Taken up when the window is next placed as a window: a full-screen
    // window has no frame anyway, and a frame taken off the window before
    // it goes full screen would still be off when it comes back.
    void setWindowStyle(DWORD _style) override
    {
        measureFrame();
        m_style = _style;
    }

    void adjustWindowRect(sGfxRect& _rect, DWORD _style) override
    {
        if (!(_style & kWindowStyleFramed))
            return;
        measureFrame();
        _rect.left -= m_frame.left;
        _rect.top -= m_frame.top;
        _rect.right += m_frame.right;
        _rect.bottom += m_frame.bottom;
    }

    Bool getWindowRect(sGfxRect& _rect, Bool _client) override
    {
        if (!windowAlive())
            return false;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        SDL_GetWindowPosition(m_window, &x, &y);
        SDL_GetWindowSize(m_window, &w, &h);
        _rect = sGfxRect{x, y, x + w, y + h};
        if (!_client)
            adjustWindowRect(_rect, getWindowStyle());
        return true;
    }

    // The graphics object places the window top-most over the whole display
    // only for full screen, which is the window system's full-screen state
    // here. While the window is in it, SDL keeps its windowed place, size and
    // frame (and takes any asked for meanwhile as the windowed window's), so
    // they are left alone; the area is asked of the X server itself for a
    // desktop without a window manager, where nothing carries out the state.
    void placeWindow(const sGfxRect& _outer, Bool _topmost, Bool _show) override
    {
        if (!windowAlive())
            return;
        if (_topmost)
        {
            measureFrame();
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
            coverArea(m_window, _outer.left, _outer.top, _outer.right - _outer.left,
                      _outer.bottom - _outer.top);
            if (_show)
                SDL_ShowWindow(m_window);
            return;
        }
        // Out of full screen first: SDL ignores a frame asked for while the
        // window is full screen, and on the way out gives the window the
        // place and size it kept, over any asked for before.
        if (fullScreen())
            SDL_SetWindowFullscreen(m_window, 0);
        const bool framed = (m_style & kWindowStyleFramed) != 0;
        SDL_SetWindowBordered(m_window, framed ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowAlwaysOnTop(m_window, SDL_FALSE);
        // The frame the rectangle was grown by (adjustWindowRect): the
        // window system tells the frame of a window that has just left full
        // screen only later.
        sGfxRect client = _outer;
        if (framed)
        {
            client.left += m_frame.left;
            client.top += m_frame.top;
            client.right -= m_frame.right;
            client.bottom -= m_frame.bottom;
        }
        SDL_SetWindowSize(m_window, client.right - client.left, client.bottom - client.top);
        SDL_SetWindowPosition(m_window, client.left, client.top);
        if (_show)
            SDL_ShowWindow(m_window);
    }

    void showWindow() override
    {
        if (!windowAlive())
            return;
        SDL_ShowWindow(m_window);
        SDL_RaiseWindow(m_window);
    }

    void restoreWindow() override
    {
        if (!windowAlive())
            return;
        SDL_RestoreWindow(m_window);
        SDL_RaiseWindow(m_window);
    }

    void sleep(UInt _milliseconds) override { SDL_Delay(_milliseconds); }

private:
    // The window may go before the graphics object in a failed start-up; it
    // is then looked up by its id, never touched.
    bool windowAlive() const
    {
        return m_window_id != 0 && SDL_GetWindowFromID(m_window_id) == m_window;
    }

    bool fullScreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0; }

    // A full-screen window has no frame, and one that has just left full
    // screen has none yet as the window system tells it: a frame of none
    // keeps the last one seen.
    void measureFrame()
    {
        if (!windowAlive() || fullScreen() ||
            (SDL_GetWindowFlags(m_window) & SDL_WINDOW_BORDERLESS))
            return;
        sFrame frame;
        if (SDL_GetWindowBordersSize(m_window, &frame.top, &frame.left, &frame.bottom,
                                     &frame.right) == 0 &&
            (frame.top | frame.left | frame.bottom | frame.right) != 0)
            m_frame = frame;
    }

    SDL_Window* m_window;
    Uint32 m_window_id;
    // The style the window has when it is not full screen.
    DWORD m_style = kWindowStyleFramed;
    sFrame m_frame;
};

}  // namespace

iGraphicsHost* createDesktopGraphicsHost(SDL_Window* _window)
{
    return new cDesktopGraphicsHost(_window);
}

}  // namespace Platform
