#include "base/error.h"
#include "input/input.h"

namespace Engine
{

using namespace Platform;

Bool cInput::isMouseExclusive()
{
    return m_mouse_exclusive;
}

void cInput::exclusiveMouse(Bool _val)
{
    GUARD_BEGIN
    if (_val == m_mouse_exclusive)
        return;
    // The flag tells the use last asked for, whatever the device answers; the
    // next step takes back a device left unacquired.
    m_mouse_exclusive = _val;
    if (!m_mouse)
        return;
    m_mouse->unacquire();
    m_mouse->setCooperativeLevel(m_window,
                                 (_val ? DISCL_EXCLUSIVE : DISCL_NONEXCLUSIVE) | DISCL_FOREGROUND);
    m_mouse->acquire();
    GUARD_END("void cInput::exclusiveMouse(Bool _val)")
}

Bool cInput::isJoystickExclusive()
{
    return m_joystick_exclusive;
}

void cInput::exclusiveJoystick(Bool _val)
{
    GUARD_BEGIN
    if (!isJoystickPresent() || _val == m_joystick_exclusive)
        return;
    m_joystick_exclusive = _val;
    m_joystick->unacquire();
    m_joystick->setCooperativeLevel(
        m_window, (_val ? DISCL_EXCLUSIVE : DISCL_NONEXCLUSIVE) | DISCL_FOREGROUND);
    m_joystick->acquire();
    GUARD_END("void cInput::exclusiveJoystick(Bool _val)")
}

void cInput::setCursor(CursorHandle _cursor)
{
    GUARD_BEGIN
    // Game code sets its cursor in every frame: the same one again costs a
    // comparison and nothing more.
    if (_cursor == m_cursor)
        return;
    m_cursor = _cursor;
    Platform::setCursor(_cursor);
    GUARD_END("void cInput::setCursor(HCURSOR _cursor)")
}

void cInput::restoreCursor()
{
    GUARD_BEGIN
    m_cursor = m_default_cursor;
    Platform::setCursor(m_cursor);
    GUARD_END("void cInput::restoreCursor()")
}

CursorHandle cInput::getCursor()
{
    return m_cursor;
}

}  // namespace Engine
