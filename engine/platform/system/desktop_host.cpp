#include "platform/system/desktop_host.h"

#include <SDL.h>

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
        if (!windowAlive())
            return kWindowStyleNone;
        return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_BORDERLESS) ? kWindowStyleNone
                                                                      : kWindowStyleFramed;
    }

    void setWindowStyle(DWORD _style) override
    {
        if (!windowAlive())
            return;
        measureFrame();
        SDL_SetWindowBordered(m_window, (_style & kWindowStyleFramed) ? SDL_TRUE : SDL_FALSE);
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

    void placeWindow(const sGfxRect& _outer, Bool _topmost, Bool _show) override
    {
        if (!windowAlive())
            return;
        sGfxRect client = _outer;
        if (getWindowStyle() & kWindowStyleFramed)
        {
            measureFrame();
            client.left += m_frame.left;
            client.top += m_frame.top;
            client.right -= m_frame.right;
            client.bottom -= m_frame.bottom;
        }
        SDL_SetWindowPosition(m_window, client.left, client.top);
        SDL_SetWindowSize(m_window, client.right - client.left, client.bottom - client.top);
        SDL_SetWindowAlwaysOnTop(m_window, _topmost ? SDL_TRUE : SDL_FALSE);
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

    void measureFrame()
    {
        if (!windowAlive() || (SDL_GetWindowFlags(m_window) & SDL_WINDOW_BORDERLESS))
            return;
        sFrame frame;
        if (SDL_GetWindowBordersSize(m_window, &frame.top, &frame.left, &frame.bottom,
                                     &frame.right) == 0)
            m_frame = frame;
    }

    SDL_Window* m_window;
    Uint32 m_window_id;
    sFrame m_frame;
};

}  // namespace

iGraphicsHost* createDesktopGraphicsHost(SDL_Window* _window)
{
    return new cDesktopGraphicsHost(_window);
}

}  // namespace Platform
