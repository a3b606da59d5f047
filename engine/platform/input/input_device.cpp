/*
 * Devices attach to the input hub for their whole life and offer two ways of reading. Buffered
 * events and mouse motion gather in the device itself, while keys, buttons and axes are copied
 * from the hub at the moment of reading. The cooperative level, buffer size and axis range are
 * refused while a device is acquired, so callers configure first, then acquire, then read. After a
 * loss, one read reports it and drops the device, which must then be acquired again.
 */
#include "platform/input/input_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/input/input_backend.h"
#include "platform/input/input_hub.h"
#include "platform/system/clock.h"

namespace Platform
{

cInputDevice::cInputDevice(eDeviceType _type, iInputBackend* _joystick_owner)
    : m_type(_type), m_joystick_owner(_joystick_owner)
{
    cInputHub::instance().attach(this);
}

// Releasing comes first, so that a captured mouse is let go. The joystick is closed on the backend
// that opened it, even if another has been installed since.
cInputDevice::~cInputDevice()
{
    unacquire();
    cInputHub::instance().detach(this);
    if (m_joystick_owner)
        m_joystick_owner->closeJoystick();
}

HRESULT cInputDevice::acquire()
{
    if (m_acquired)
        return DI_NOEFFECT;
    cInputHub& hub = cInputHub::instance();
    if (m_type == DEVICE_JOYSTICK && !hub.isJoystickAttached())
        return DIERR_UNPLUGGED;
    if (isForeground() && !hub.hasFocus())
        return DIERR_OTHERAPPHASPRIO;
    // Starts from nothing: addMotion does not ask whether the device is acquired, so motion may
    // have gathered before this point.
    m_acquired = true;
    m_lost = false;
    m_overflow = false;
    m_events.clear();
    m_motion[0] = m_motion[1] = m_motion[2] = 0;
    if (m_type == DEVICE_MOUSE && isExclusive())
        inputBackend().captureMouse(true);
    return DI_OK;
}

HRESULT cInputDevice::unacquire()
{
    if (!m_acquired)
        return DI_NOEFFECT;
    drop();
    return DI_OK;
}

void cInputDevice::drop()
{
    // Must be worked out before m_acquired is cleared, or the mouse would stay captured.
    // checkReadable also comes through here after a loss, which ends the capture too.
    const bool was_captured = m_acquired && m_type == DEVICE_MOUSE && isExclusive();
    m_acquired = false;
    m_lost = false;
    m_overflow = false;
    m_events.clear();
    m_motion[0] = m_motion[1] = m_motion[2] = 0;
    if (was_captured)
        inputBackend().captureMouse(false);
}

HRESULT cInputDevice::setCooperativeLevel(WindowHandle _window, std::uint32_t _flags)
{
    const std::uint32_t sharing = _flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const std::uint32_t place = _flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    // Exactly one flag of each pair is required; DISCL_EXCLUSIVE alone is refused because it names
    // no place.
    if (sharing == 0 || sharing == (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE) || place == 0 ||
        place == (DISCL_FOREGROUND | DISCL_BACKGROUND))
        return DIERR_INVALIDPARAM;
    // acquire and drop both consult the exclusive flag, so a change in between would leave
    // captureMouse calls unpaired.
    if (m_acquired)
        return DIERR_ACQUIRED;
    m_window = _window;
    m_cooperative_level = _flags;
    return DI_OK;
}

HRESULT cInputDevice::setBufferSize(std::uint32_t _size)
{
    if (m_acquired)
        return DIERR_ACQUIRED;
    m_buffer_size = _size;
    return DI_OK;
}

HRESULT cInputDevice::setAxisRange(std::int32_t _min, std::int32_t _max)
{
    if (m_type != DEVICE_JOYSTICK)
        return DIERR_UNSUPPORTED;
    // An empty or reversed range would also break the clamp in mapAxis, which needs its lower
    // bound first.
    if (_min >= _max)
        return DIERR_INVALIDPARAM;
    if (m_acquired)
        return DIERR_ACQUIRED;
    m_range_min = _min;
    m_range_max = _max;
    return DI_OK;
}

void cInputDevice::pushEvent(sDeviceObjectData _event)
{
    // A full buffer keeps its oldest events and loses the new one. With a size of 0 nothing is
    // ever kept.
    if (m_events.size() >= m_buffer_size)
    {
        m_overflow = true;
        return;
    }
    _event.time_stamp = getTime();
    m_events.push_back(_event);
}

void cInputDevice::addMotion(std::int32_t _dx, std::int32_t _dy, std::int32_t _dz)
{
    m_motion[0] += _dx;
    m_motion[1] += _dy;
    m_motion[2] += _dz;
}

HRESULT cInputDevice::checkReadable()
{
    // markLost leaves m_acquired set, so the loss is tested first. The drop clears both flags, so
    // the next read answers DIERR_NOTACQUIRED.
    if (m_lost)
    {
        drop();
        return DIERR_INPUTLOST;
    }
    if (!m_acquired)
        return DIERR_NOTACQUIRED;
    return DI_OK;
}

HRESULT cInputDevice::getDeviceData(sDeviceObjectData* _buffer, std::uint32_t* _count)
{
    if (!_buffer || !_count)
        return DIERR_INVALIDPARAM;
    const HRESULT readable = checkReadable();
    if (failed(readable))
    {
        *_count = 0;
        return readable;
    }
    if (m_buffer_size == 0)
    {
        *_count = 0;
        return DIERR_NOTBUFFERED;
    }
    // A count of 0 takes nothing, yet the call still reports an overflow and clears it.
    std::uint32_t taken = 0;
    while (taken < *_count && !m_events.empty())
    {
        _buffer[taken++] = m_events.front();
        m_events.pop_front();
    }
    *_count = taken;
    const HRESULT result = m_overflow ? DI_BUFFEROVERFLOW : DI_OK;
    m_overflow = false;
    return result;
}

std::int32_t cInputDevice::mapAxis(std::int32_t _value) const
{
    // Each half of the raw range onto its half of the device range, so that
    // both ends are reached and a centred axis reads the middle.
    const double middle = (double(m_range_min) + double(m_range_max)) / 2.0;
    const double half = (double(m_range_max) - double(m_range_min)) / 2.0;
    // The raw range has one more step below zero than above, hence the two divisors. With the
    // default range of 0 to 65535, -32768 gives 0, 32767 gives 65535, and 0 gives 32767.5, which
    // rounds to 32768.
    const double mapped =
        _value <= 0 ? middle + _value * half / 32768.0 : middle + _value * half / 32767.0;
    return std::int32_t(std::clamp<long long>(std::llround(mapped), m_range_min, m_range_max));
}

HRESULT cInputDevice::getDeviceState(std::uint32_t _size, void* _state)
{
    if (!_state)
        return DIERR_INVALIDPARAM;
    // The size must match exactly. It is checked before checkReadable, so a call with a wrong size
    // does not use up the report of a loss.
    const std::uint32_t expected = m_type == DEVICE_KEYBOARD ? KEYBOARD_STATE_SIZE
                                   : m_type == DEVICE_MOUSE  ? sizeof(sMouseState)
                                                             : sizeof(sJoystickState);
    if (_size != expected)
        return DIERR_INVALIDPARAM;
    const HRESULT readable = checkReadable();
    if (failed(readable))
        return readable;

    const cInputHub& hub = cInputHub::instance();
    switch (m_type)
    {
        case DEVICE_KEYBOARD:
            std::memcpy(_state, hub.getKeys(), KEYBOARD_STATE_SIZE);
            break;
        case DEVICE_MOUSE:
        {
            sMouseState state{};
            state.x = m_motion[0];
            state.y = m_motion[1];
            state.z = m_motion[2];
            std::memcpy(state.buttons, hub.getMouseButtons(), sizeof(state.buttons));
            // Reading consumes the motion, so a second read at once gives zeros, while the buttons
            // still show the hub's present state.
            m_motion[0] = m_motion[1] = m_motion[2] = 0;
            std::memcpy(_state, &state, sizeof(state));
            break;
        }
        case DEVICE_JOYSTICK:
        {
            const std::int32_t* axes = hub.getJoystickAxes();
            sJoystickState state{};
            // The hub's eight axes are taken in a fixed order, six axes and then two sliders, all
            // mapped onto the same range.
            state.x = mapAxis(axes[0]);
            state.y = mapAxis(axes[1]);
            state.z = mapAxis(axes[2]);
            state.rx = mapAxis(axes[3]);
            state.ry = mapAxis(axes[4]);
            state.rz = mapAxis(axes[5]);
            state.sliders[0] = mapAxis(axes[6]);
            state.sliders[1] = mapAxis(axes[7]);
            std::memcpy(state.pov, hub.getJoystickPov(), sizeof(state.pov));
            std::memcpy(state.buttons, hub.getJoystickButtons(), sizeof(state.buttons));
            std::memcpy(_state, &state, sizeof(state));
            break;
        }
    }
    return DI_OK;
}

// The caller owns the new device and deletes it. The result is nulled before the joystick is
// opened, so a missing joystick leaves null behind; a successful open is matched by the close in
// the device's destructor.
HRESULT cDirectInput::createDevice(eDeviceType _type, cInputDevice** _device)
{
    if (!_device)
        return DIERR_INVALIDPARAM;
    *_device = nullptr;
    iInputBackend* joystick_owner = nullptr;
    if (_type == DEVICE_JOYSTICK)
    {
        joystick_owner = &inputBackend();
        if (!joystick_owner->openJoystick())
            return DIERR_DEVICENOTREG;
    }
    *_device = new cInputDevice(_type, joystick_owner);
    return DI_OK;
}

// The factory object belongs to the caller.
HRESULT createDirectInput(InstanceHandle, cDirectInput** _input)
{
    if (!_input)
        return DIERR_INVALIDPARAM;
    *_input = new cDirectInput();
    return DI_OK;
}

}  // namespace Platform
