#pragma once
// The window's event pump: takes the next waiting event of the system and
// hands it on, the input devices' part to an input sink and the window's part
// as window messages (window_events.h) to a callback, in the order the window
// receives them. Events of another window than the game's (a message box's)
// are dropped whole. The engine's main loop sees no system event itself.

#include <cstdint>

struct SDL_Window;

namespace Platform
{

class iInputMessageSink;

// Receives one window message of an event.
using fWindowMessage = void (*)(void* _user, std::uint32_t _message, std::uint32_t _param);

// Handles one waiting event; false when none was waiting. _minimised: whether
// the window is minimised as the event arrives.
bool pumpEvent(SDL_Window* _window, bool _minimised, iInputMessageSink* _input,
               fWindowMessage _on_message, void* _user);

}  // namespace Platform
