/*
 * Sorts SDL events into calls on the input hub, the joystick backend and the window's message
 * sink. A key press can take two paths: the hub gets its scan code for the devices, and the sink
 * gets its virtual key and, for a few keys, a control character. Typed text goes to the sink
 * alone, and mouse, joystick state and focus go to the hub alone. The sink may be null, which
 * leaves the hub's share unchanged.
 */
#include "platform/input/sdl_events.h"

#include <SDL_video.h>

#include "platform/input/input_hub.h"
#include "platform/input/input_messages.h"
#include "platform/input/key_maps.h"
#include "platform/input/sdl_backend.h"

namespace Platform
{

namespace
{

// SDL's text events do not carry these keys, so their characters are made from the key press. 0
// means the key has none.
char16_t controlCharacter(SDL_Scancode _scancode)
{
    switch (_scancode)
    {
        case SDL_SCANCODE_BACKSPACE:
            return u'\x08';
        case SDL_SCANCODE_TAB:
            return u'\x09';
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return u'\x0D';
        case SDL_SCANCODE_ESCAPE:
            return u'\x1B';
        default:
            return 0;
    }
}

// Sends the UTF-16 units of UTF-8 text; a malformed sequence becomes U+FFFD.
void sendText(const char* _text, iInputMessageSink& _sink)
{
    // Plain char may be signed, which would break the comparisons of bytes from 0x80 up.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(_text);
    while (*p)
    {
        std::uint32_t code = 0xFFFD;
        int extra = 0;
        // The smallest code that needs this many bytes. It catches overlong forms: C0 80 decodes
        // to 0, which is below 0x80, and becomes U+FFFD.
        std::uint32_t least = 0;
        const unsigned char lead = *p++;
        if (lead < 0x80)
        {
            code = lead;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            code = lead & 0x1F;
            extra = 1;
            least = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            code = lead & 0x0F;
            extra = 2;
            least = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            code = lead & 0x07;
            extra = 3;
            least = 0x10000;
        }
        else
        {
            // A stray continuation byte or a lead of F8 and above: only this one byte is consumed.
            extra = -1;
        }
        bool valid = extra >= 0;
        for (int i = 0; i < extra; ++i)
        {
            // The offending byte is not consumed, so it is read next as a lead of its own. The
            // terminating zero fails this test too, which keeps a cut-off sequence from running
            // past the end of the text.
            if ((*p & 0xC0) != 0x80)
            {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (*p++ & 0x3F);
        }
        if (!valid || (extra > 0 && code < least) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            code = 0xFFFD;
        if (code >= 0x10000)
        {
            // Splits the code into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits 0x3D
            // give D83D and lower bits 0x200 give DE00.
            code -= 0x10000;
            _sink.onChar(char16_t(0xD800 + (code >> 10)));
            _sink.onChar(char16_t(0xDC00 + (code & 0x3FF)));
        }
        else
        {
            _sink.onChar(char16_t(code));
        }
    }
}

// SDL's buttons as the mouse device numbers them; -1 for the others.
int mouseButton(Uint8 _button)
{
    // SDL counts the middle button before the right one; the mouse device has them the other way
    // round.
    switch (_button)
    {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

void translateKeyDown(const SDL_KeyboardEvent& _key, iInputMessageSink* _sink)
{
    // Fed before the sink is checked, so the devices get the key without a sink, and also when it
    // is part of the mode switch. Repeats go to the sink only.
    if (!_key.repeat)
        cInputHub::instance().keyEvent(scanCodeFromSdl(_key.keysym.scancode), true);
    if (!_sink)
        return;
    if (_key.keysym.scancode == SDL_SCANCODE_RETURN && (_key.keysym.mod & KMOD_ALT))
    {
        // Holding the keys must not switch the window mode back and forth.
        if (!_key.repeat)
            _sink->onModeSwitch();
        // Repeats of the combination end here as well, so the sink gets neither a key press nor a
        // carriage return from it.
        return;
    }
    if (const std::uint32_t virtual_key = virtualKeyFromSdl(_key.keysym))
        _sink->onKeyDown(virtual_key);
    if (const char16_t control = controlCharacter(_key.keysym.scancode))
        _sink->onChar(control);
}

}  // namespace

void translateInputEvent(const SDL_Event& _event, iInputMessageSink* _sink)
{
    cInputHub& hub = cInputHub::instance();
    cSdlInputBackend& backend = cSdlInputBackend::instance();
    switch (_event.type)
    {
        case SDL_KEYDOWN:
            translateKeyDown(_event.key, _sink);
            break;
        case SDL_KEYUP:
            // Releases concern the hub alone; the sink has no call for them.
            hub.keyEvent(scanCodeFromSdl(_event.key.keysym.scancode), false);
            break;
        case SDL_TEXTINPUT:
            if (_sink)
                sendText(_event.text.text, *_sink);
            break;
        case SDL_MOUSEMOTION:
            hub.mouseMotion(_event.motion.xrel, _event.motion.yrel);
            break;
        case SDL_MOUSEWHEEL:
        {
            std::int32_t notches = _event.wheel.y;
            // SDL reports a flipped wheel with its sign reversed, so this turns it back: -1
            // flipped becomes 1 notch, sent as 120.
            if (_event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                notches = -notches;
            // A purely sideways scroll has y at 0 and is dropped.
            if (notches != 0)
                hub.mouseWheel(notches * WHEEL_NOTCH);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            const int button = mouseButton(_event.button.button);
            if (button < 0)
                break;
            const bool pressed = _event.type == SDL_MOUSEBUTTONDOWN;
            // The screen place, as the cursor's: the window's place plus the
            // event's own place in it.
            if (SDL_Window* window = SDL_GetWindowFromID(_event.button.windowID))
            {
                int x = 0;
                int y = 0;
                SDL_GetWindowPosition(window, &x, &y);
                // With the window at (100, 50) and the event at (20, 30), the click is placed at
                // (120, 80).
                hub.mouseButtonAt(std::uint32_t(button), pressed, x + _event.button.x,
                                  y + _event.button.y);
            }
            else
                hub.mouseButton(std::uint32_t(button), pressed);
            break;
        }
        case SDL_JOYAXISMOTION:
            // Events of other joysticks are ignored. The numbers are not checked here, as the hub
            // drops those out of its range.
            if (_event.jaxis.which == backend.getJoystickId())
                hub.joystickAxis(_event.jaxis.axis, _event.jaxis.value);
            break;
        case SDL_JOYHATMOTION:
            if (_event.jhat.which == backend.getJoystickId())
                hub.joystickHat(_event.jhat.hat, povFromSdlHat(_event.jhat.value));
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (_event.jbutton.which == backend.getJoystickId())
                hub.joystickButton(_event.jbutton.button, _event.type == SDL_JOYBUTTONDOWN);
            break;
        case SDL_JOYDEVICEADDED:
            // The same field holds a device index when a joystick is added, but an instance id
            // when one is removed.
            backend.onJoystickAdded(_event.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            backend.onJoystickRemoved(_event.jdevice.which);
            break;
        case SDL_WINDOWEVENT:
            if (_event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                hub.setFocus(true);
            else if (_event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                hub.setFocus(false);
            break;
        default:
            break;
    }
}

}  // namespace Platform
