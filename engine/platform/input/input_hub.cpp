/*
 * Takes in raw input changes, keeps the current state of keys, buttons, axes and hats, and passes
 * changes on to the attached devices. A key or button report is first compared with the stored
 * state, so only a real change is stored, numbered and pushed to the acquired devices of its type.
 * Mouse motion and wheel steps are not stored here but go straight to the devices, while axes and
 * hats are stored without an event. The device list holds plain pointers that the hub does not
 * own, so a device has to be detached before it is destroyed.
 */
#include "platform/input/input_hub.h"

#include <algorithm>
#include <cstring>

#include "platform/input/input_device.h"

namespace Platform
{

cInputHub& cInputHub::instance()
{
    static cInputHub s_hub;
    return s_hub;
}

cInputHub::cInputHub()
{
    // The state arrays have no initial values of their own; this gives them their first ones.
    reset();
}

void cInputHub::reset()
{
    clearPressed();
    for (std::int32_t& axis : m_joystick_axes)
        axis = 0;
    // Set directly and not through setJoystickAttached, so no device is marked as lost. m_sequence
    // is left alone and goes on rising.
    m_joystick_attached = false;
    m_focus = true;
    for (cInputDevice* device : m_devices)
        device->drop();
}

void cInputHub::clearPressed()
{
    std::memset(m_keys, 0, sizeof(m_keys));
    std::memset(m_mouse_buttons, 0, sizeof(m_mouse_buttons));
    std::memset(m_joystick_buttons, 0, sizeof(m_joystick_buttons));
    // Zero is a real hat angle, north, so the hats cannot be cleared with memset.
    for (std::uint32_t& pov : m_joystick_pov)
        pov = POV_CENTRED;
}

void cInputHub::attach(cInputDevice* _device)
{
    m_devices.push_back(_device);
}

void cInputHub::detach(cInputDevice* _device)
{
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), _device), m_devices.end());
}

namespace
{

sDeviceObjectData strokeEvent(std::uint32_t _offset, bool _pressed)
{
    sDeviceObjectData event{};
    event.offset = _offset;
    event.data = _pressed ? 0x80u : 0u;
    return event;
}

}  // namespace

void cInputHub::broadcastEvent(eDeviceType _type, sDeviceObjectData _event)
{
    // The number rises even when no device takes the event; the devices that do take it see the
    // same number.
    _event.sequence = ++m_sequence;
    for (cInputDevice* device : m_devices)
    {
        if (device->getType() == _type && device->isAcquired())
            device->pushEvent(_event);
    }
}

void cInputHub::keyEvent(std::uint8_t _scan_code, bool _pressed)
{
    if (_scan_code == 0)
        return;
    // A press of a key that is down already is a repeat, not an event.
    const bool was_down = (m_keys[_scan_code] & 0x80) != 0;
    // This also drops the release of a key that a focus loss has already cleared: stored as up,
    // reported as up, no event.
    if (was_down == _pressed)
        return;
    m_keys[_scan_code] = _pressed ? 0x80 : 0;
    broadcastEvent(DEVICE_KEYBOARD, strokeEvent(_scan_code, _pressed));
}

void cInputHub::mouseMotion(std::int32_t _dx, std::int32_t _dy)
{
    for (cInputDevice* device : m_devices)
    {
        if (device->getType() == DEVICE_MOUSE && device->isAcquired())
            device->addMotion(_dx, _dy, 0);
    }
}

void cInputHub::mouseWheel(std::int32_t _delta)
{
    for (cInputDevice* device : m_devices)
    {
        if (device->getType() == DEVICE_MOUSE && device->isAcquired())
            device->addMotion(0, 0, _delta);
    }
}

void cInputHub::mouseButton(std::uint32_t _button, bool _pressed)
{
    mouseButtonEvent(_button, strokeEvent(MOUSE_OFFSET_BUTTON0 + _button, _pressed));
}

void cInputHub::mouseButtonAt(std::uint32_t _button, bool _pressed, std::int32_t _x,
                              std::int32_t _y)
{
    sDeviceObjectData event = strokeEvent(MOUSE_OFFSET_BUTTON0 + _button, _pressed);
    // Tells a click at (0, 0) from an event that carries no place.
    event.placed = 1;
    event.x = _x;
    event.y = _y;
    mouseButtonEvent(_button, event);
}

void cInputHub::mouseButtonEvent(std::uint32_t _button, sDeviceObjectData _event)
{
    // The callers build the offset before this check, but an event for button 8 or above goes no
    // further.
    if (_button >= MOUSE_BUTTON_COUNT)
        return;
    const bool pressed = (_event.data & 0x80) != 0;
    const bool was_down = (m_mouse_buttons[_button] & 0x80) != 0;
    if (was_down == pressed)
        return;
    m_mouse_buttons[_button] = pressed ? 0x80 : 0;
    broadcastEvent(DEVICE_MOUSE, _event);
}

void cInputHub::setJoystickAttached(bool _attached)
{
    if (m_joystick_attached == _attached)
        return;
    m_joystick_attached = _attached;
    // The arrays are cleared directly, so buttons that were down send no release event.
    for (std::int32_t& axis : m_joystick_axes)
        axis = 0;
    std::memset(m_joystick_buttons, 0, sizeof(m_joystick_buttons));
    for (std::uint32_t& pov : m_joystick_pov)
        pov = POV_CENTRED;
    if (!_attached)
        loseInput(DEVICE_JOYSTICK);
}

void cInputHub::joystickAxis(std::uint32_t _axis, std::int32_t _value)
{
    if (_axis >= JOYSTICK_AXIS_COUNT || !m_joystick_attached)
        return;
    m_joystick_axes[_axis] = std::clamp<std::int32_t>(_value, -32768, 32767);
}

void cInputHub::joystickHat(std::uint32_t _hat, std::uint32_t _pov)
{
    if (_hat >= JOYSTICK_POV_COUNT || !m_joystick_attached)
        return;
    m_joystick_pov[_hat] = _pov;
}

void cInputHub::joystickButton(std::uint32_t _button, bool _pressed)
{
    if (_button >= JOYSTICK_BUTTON_COUNT || !m_joystick_attached)
        return;
    const bool was_down = (m_joystick_buttons[_button] & 0x80) != 0;
    if (was_down == _pressed)
        return;
    m_joystick_buttons[_button] = _pressed ? 0x80 : 0;
    // Button 5 gets offset 48 + 5 = 53, its byte inside sJoystickState.
    broadcastEvent(DEVICE_JOYSTICK, strokeEvent(JOYSTICK_OFFSET_BUTTON0 + _button, _pressed));
}

void cInputHub::setFocus(bool _focus)
{
    if (m_focus == _focus)
        return;
    m_focus = _focus;
    if (_focus)
        return;
    // Keys let go while another window has the focus never reach us, so none
    // may stay down.
    clearPressed();
    // Background devices stay acquired, and get no release events for what was just cleared.
    for (cInputDevice* device : m_devices)
    {
        if (device->isForeground() && device->isAcquired())
            device->unacquire();
    }
}

void cInputHub::loseInput(eDeviceType _type)
{
    for (cInputDevice* device : m_devices)
    {
        if (device->getType() == _type && device->isAcquired())
            device->markLost();
    }
}

}  // namespace Platform
