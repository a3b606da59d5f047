#pragma once
// The window's events in the form the engine's window procedure takes them:
// a message and one parameter. SDL's window and mouse events become the
// messages below; keys and typed text go to the input layer instead
// (platform/input/sdl_events.h).

#include <cstdint>

union SDL_Event;

namespace Platform
{

enum eWindowMessage : std::uint32_t
{
    WM_NULL,
    // The window goes: the quit message follows.
    WM_DESTROY,
    // The window changed its size; parameter SIZE_*.
    WM_SIZE,
    // The window gained or lost the activation; parameter WA_*, with
    // WA_MINIMISED added when the window is minimised.
    WM_ACTIVATE,
    // The player asks to close the window.
    WM_CLOSE,
    // The application gained (1) or lost (0) the activation.
    WM_ACTIVATEAPP,
    // A command of the window's system menu; parameter SC_*.
    WM_SYSCOMMAND,
    // The mouse moved over the window.
    WM_MOUSEMOVE,
    // The window was exposed, shown again or resized: nothing kept its
    // picture, which the next frame must draw.
    WM_PAINT,
};

enum : std::uint32_t
{
    WA_INACTIVE = 0,
    WA_ACTIVE = 1,
    WA_CLICKACTIVE = 2,
    WA_MINIMISED = 0x10000,
};

enum : std::uint32_t
{
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

enum : std::uint32_t
{
    SC_MINIMIZE = 1,
    SC_MAXIMIZE = 2,
    SC_RESTORE = 3,
};

struct sWindowMessage
{
    std::uint32_t message = WM_NULL;
    std::uint32_t param = 0;
};

constexpr int kMaxWindowMessages = 2;

// The messages an SDL event stands for, in the order the window receives
// them; answers how many were written (0 for events of no concern to the
// window). _minimised: whether the window is minimised as the event arrives.
int translateWindowEvent(const SDL_Event& _event, bool _minimised,
                         sWindowMessage _messages[kMaxWindowMessages]);

}  // namespace Platform
