/*
 * Turns one SDL event into at most two window messages, written to the caller's array in the order
 * the window procedure must see them. The translator keeps no state: whether the window is
 * minimised comes from the caller, and only the activation messages use it. Events it does not
 * recognise yield a count of zero and leave the array untouched.
 */
#include "platform/system/window_events.h"

#include <SDL_events.h>

namespace Platform
{

namespace
{

// Writes at index _count and answers the next free index, so chained calls append. It checks no
// bound: a case may call it at most kMaxWindowMessages times.
int put(sWindowMessage* _messages, int _count, std::uint32_t _message, std::uint32_t _param)
{
    _messages[_count].message = _message;
    _messages[_count].param = _param;
    return _count + 1;
}

}  // namespace

int translateWindowEvent(const SDL_Event& _event, bool _minimised,
                         sWindowMessage _messages[kMaxWindowMessages])
{
    int count = 0;
    switch (_event.type)
    {
        case SDL_QUIT:
            // Only the session or another program asks this way (SDL makes no
            // quit of the last window closed nor of signals here): a close
            // request like the window's own.
            count = put(_messages, count, WM_CLOSE, 0);
            break;
        case SDL_MOUSEMOTION:
            count = put(_messages, count, WM_MOUSEMOVE, 0);
            break;
        case SDL_WINDOWEVENT:
            switch (_event.window.event)
            {
                case SDL_WINDOWEVENT_CLOSE:
                    count = put(_messages, count, WM_CLOSE, 0);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // The application comes first, then its window.
                    count = put(_messages, count, WM_ACTIVATEAPP, 1);
                    // The minimised flag is or-ed in above the activation value: a minimised
                    // window gaining the focus gets 0x10001.
                    count = put(_messages, count, WM_ACTIVATE,
                                WA_ACTIVE | (_minimised ? WA_MINIMISED : 0u));
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The reverse of the gain: the window is deactivated before its application.
                    count = put(_messages, count, WM_ACTIVATE,
                                WA_INACTIVE | (_minimised ? WA_MINIMISED : 0u));
                    count = put(_messages, count, WM_ACTIVATEAPP, 0);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    count = put(_messages, count, WM_SYSCOMMAND, SC_MINIMIZE);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    count = put(_messages, count, WM_SYSCOMMAND, SC_RESTORE);
                    break;
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Two messages fill the array; a third would need a larger kMaxWindowMessages.
                    count = put(_messages, count, WM_SYSCOMMAND, SC_MAXIMIZE);
                    count = put(_messages, count, WM_SIZE, SIZE_MAXIMIZED);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    count = put(_messages, count, WM_PAINT, 0);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return count;
}

}  // namespace Platform
