/*
 * Takes one event per call and passes it to the cursor tracking, the input translation and the
 * window translation in that order; true means only that an event was taken, even a dropped one,
 * so a caller can loop until false.
 */
#include "platform/input/event_pump.h"

#include <SDL_events.h>
#include <SDL_video.h>

#include "platform/input/sdl_events.h"
#include "platform/system/window.h"
#include "platform/system/window_events.h"

namespace Platform
{

bool pumpEvent(SDL_Window* _window, bool _minimised, iInputMessageSink* _input,
               fWindowMessage _on_message, void* _user)
{
    SDL_Event event;
    if (!SDL_PollEvent(&event))
        return false;
    // Another window's events (a message box's) are not ours.
    if (event.type == SDL_WINDOWEVENT && _window &&
        event.window.windowID != SDL_GetWindowID(_window))
        return true;
    trackCursor(event);
    translateInputEvent(event, _input);
    // One event may yield several messages or none.
    sWindowMessage messages[kMaxWindowMessages];
    const int count = translateWindowEvent(event, _minimised, messages);
    for (int i = 0; i < count; ++i)
        _on_message(_user, messages[i].message, messages[i].param);
    return true;
}

}  // namespace Platform
