#pragma once
// SDL's key and hat identities turned into those of the input code: the scan
// code of the keyboard device, the virtual-key code of the window's key
// messages and the point-of-view angle of a joystick hat.

#include <SDL_joystick.h>
#include <SDL_keyboard.h>
#include <cstdint>

namespace Platform
{

// The scan code of the key at this place on the keyboard; 0 for keys that
// have none.
std::uint8_t scanCodeFromSdl(SDL_Scancode _scancode);
// The virtual-key code of the key's meaning; letters and digits follow the
// keyboard layout, the rest the key's place. 0 for keys that have none.
std::uint32_t virtualKeyFromSdl(const SDL_Keysym& _key);
// A hat's position in hundredths of a degree clockwise from north, or
// POV_CENTRED.
std::uint32_t povFromSdlHat(Uint8 _hat);

}  // namespace Platform
