/*
 * Plays both ends of the input system for a test. Calls that act as the user go straight to the
 * input hub singleton, which also keeps whether a joystick is attached; calls made through the
 * backend interface are answered from members that the test sets beforehand or reads back
 * afterwards. The object is the installed backend from construction to destruction, and the hub is
 * reset at both ends so that held keys don't pass from one test to the next.
 */
#include "support/scripted_input.h"

#include <cstring>

#include "platform/input/input_hub.h"

namespace Platform
{

namespace
{

cScriptedInput* s_current = nullptr;

// Stand-ins for the system cursors: distinct addresses nobody reads through.
char s_system_cursors[3];

}  // namespace

cScriptedInput::cScriptedInput()
{
    // Checked before anything changes, so a refused second object leaves the first one installed.
    if (s_current)
        throw "Object already exist.";
    s_current = this;
    installInputBackend(this);
    cInputHub::instance().reset();
}

cScriptedInput::~cScriptedInput()
{
    cInputHub::instance().reset();
    installInputBackend(nullptr);
    s_current = nullptr;
}

void cScriptedInput::pressKey(std::uint8_t _scan_code)
{
    cInputHub::instance().keyEvent(_scan_code, true);
}

void cScriptedInput::releaseKey(std::uint8_t _scan_code)
{
    cInputHub::instance().keyEvent(_scan_code, false);
}

void cScriptedInput::strokeKey(std::uint8_t _scan_code)
{
    // Both events are sent before this returns; a test that needs the key held across a frame
    // calls pressKey and releaseKey apart.
    pressKey(_scan_code);
    releaseKey(_scan_code);
}

void cScriptedInput::moveMouse(std::int32_t _dx, std::int32_t _dy)
{
    cInputHub::instance().mouseMotion(_dx, _dy);
}

void cScriptedInput::turnWheel(std::int32_t _notches)
{
    // The sign is kept, so -2 notches arrive as -2 * WHEEL_NOTCH.
    cInputHub::instance().mouseWheel(_notches * WHEEL_NOTCH);
}

void cScriptedInput::pressButton(std::uint32_t _button)
{
    cInputHub::instance().mouseButton(_button, true);
}

void cScriptedInput::releaseButton(std::uint32_t _button)
{
    cInputHub::instance().mouseButton(_button, false);
}

void cScriptedInput::pressButtonAt(std::uint32_t _button, std::int32_t _x, std::int32_t _y)
{
    cInputHub::instance().mouseButtonAt(_button, true, _x, _y);
}

void cScriptedInput::releaseButtonAt(std::uint32_t _button, std::int32_t _x, std::int32_t _y)
{
    cInputHub::instance().mouseButtonAt(_button, false, _x, _y);
}

void cScriptedInput::clickButton(std::uint32_t _button)
{
    pressButton(_button);
    releaseButton(_button);
}

void cScriptedInput::attachJoystick()
{
    cInputHub::instance().setJoystickAttached(true);
}

void cScriptedInput::detachJoystick()
{
    cInputHub::instance().setJoystickAttached(false);
}

void cScriptedInput::setJoystickAxis(std::uint32_t _axis, std::int32_t _value)
{
    cInputHub::instance().joystickAxis(_axis, _value);
}

void cScriptedInput::setJoystickHat(std::uint32_t _hat, std::uint32_t _pov)
{
    cInputHub::instance().joystickHat(_hat, _pov);
}

void cScriptedInput::pressJoystickButton(std::uint32_t _button)
{
    cInputHub::instance().joystickButton(_button, true);
}

void cScriptedInput::releaseJoystickButton(std::uint32_t _button)
{
    cInputHub::instance().joystickButton(_button, false);
}

void cScriptedInput::loseFocus()
{
    cInputHub::instance().setFocus(false);
}

void cScriptedInput::gainFocus()
{
    cInputHub::instance().setFocus(true);
}

void cScriptedInput::loseInput(eDeviceType _type)
{
    cInputHub::instance().loseInput(_type);
}

void cScriptedInput::setMouseSettings(bool _available, const char* _swap_buttons)
{
    m_settings_available = _available;
    // Kept apart from the text, because a missing value and an empty one both leave m_swap_value
    // empty.
    m_has_swap_value = _swap_buttons != nullptr;
    m_swap_value = _swap_buttons ? _swap_buttons : "";
}

void cScriptedInput::setSystemCursor(CursorHandle _cursor)
{
    // Not counted, unlike setCursor, so the count shows only what the backend's callers did.
    m_shown_cursor = _cursor;
}

bool cScriptedInput::openJoystick()
{
    // Fails until attachJoystick has told the hub.
    if (!cInputHub::instance().isJoystickAttached())
        return false;
    ++m_joystick_open_count;
    return true;
}

void cScriptedInput::closeJoystick()
{
    // Counts joysticks open now, not all opens so far; a surplus close leaves it at 0.
    if (m_joystick_open_count > 0)
        --m_joystick_open_count;
}

CursorHandle cScriptedInput::getCursor()
{
    return m_shown_cursor;
}

void cScriptedInput::setCursor(CursorHandle _cursor)
{
    m_shown_cursor = _cursor;
    ++m_set_cursor_count;
}

CursorHandle cScriptedInput::loadSystemCursor(eSystemCursor _kind)
{
    const int index = int(_kind);
    if (index < 0 || index >= 3)
        return nullptr;
    // One fixed address per kind, so loading a kind twice gives equal handles and two kinds never
    // compare equal.
    return reinterpret_cast<CursorHandle>(&s_system_cursors[index]);
}

MouseSettingsKey cScriptedInput::openMouseSettings()
{
    // The key is the address of a member: it needs no freeing, and queryMouseSetting recognises it
    // by that address.
    return m_settings_available ? &m_settings_key : nullptr;
}

long cScriptedInput::queryMouseSetting(MouseSettingsKey _key, const char* _name, char* _data,
                                       std::uint32_t* _size)
{
    if (_key != &m_settings_key || !_name || !_size || !m_has_swap_value ||
        std::strcmp(_name, "SwapMouseButtons") != 0)
        return SETTINGS_NOT_FOUND;
    // Includes the terminating zero: the text "0" needs 2 bytes.
    const std::uint32_t needed = std::uint32_t(m_swap_value.size() + 1);
    // Copies nothing when the buffer is absent or too small, but reports the size, so the caller
    // can ask again: for "0", a size of 1 comes back as 2.
    if (!_data || *_size < needed)
    {
        *_size = needed;
        return SETTINGS_MORE_DATA;
    }
    std::memcpy(_data, m_swap_value.c_str(), needed);
    *_size = needed;
    return SETTINGS_OK;
}

void cScriptedInput::closeMouseSettings(MouseSettingsKey) {}

void cScriptedInput::captureMouse(bool _captured)
{
    // Counts changes, not calls: true, true, false from the start makes 2.
    if (m_mouse_captured != _captured)
        ++m_capture_changes;
    m_mouse_captured = _captured;
}

}  // namespace Platform
