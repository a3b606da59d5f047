#pragma once
// The input half of the window's event pump: each SDL event that concerns the
// keyboard, the mouse, a joystick or the window's focus goes to the device
// objects (through the input hub), and key presses and typed text also go to
// the window's key messages. Other events pass untouched.
//
// Keys: an auto-repeat is no device event but is a key message. SDL sends no
// text for Backspace, Tab, Return and Escape, so their characters (U+0008,
// U+0009, U+000D, U+001B) are made here, as the window's character messages
// always carried them. Alt with the main Enter key is the window-mode switch:
// it is no key message and gives no character.
// Mouse: motion is summed for each reading; a wheel notch is 120 units;
// SDL's left, right, middle, X1 and X2 buttons are buttons 0 to 4.

#include <SDL_events.h>

namespace Platform
{

class iInputMessageSink;

void translateInputEvent(const SDL_Event& _event, iInputMessageSink* _sink);

}  // namespace Platform
