#pragma once
// A keyboard, mouse or joystick device object over the input hub. A device
// sees events only while it is acquired; it buffers at most as many events as
// its buffer size (later ones are lost and the next read says so), and a
// foreground device can only be acquired while the window has the focus.
// Reading a device that is not acquired answers DIERR_NOTACQUIRED.
//
// The data format is fixed by the type: 256 key bytes for the keyboard,
// sMouseState for the mouse, sJoystickState for the joystick.

#include <cstdint>
#include <deque>

#include "platform/input/input_types.h"

struct SDL_Window;

namespace Platform
{

using WindowHandle = SDL_Window*;
using InstanceHandle = void*;

class iInputBackend;

class cInputDevice
{
public:
    ~cInputDevice();
    cInputDevice(const cInputDevice&) = delete;
    cInputDevice& operator=(const cInputDevice&) = delete;

    eDeviceType getType() const { return m_type; }

    HRESULT acquire();
    HRESULT unacquire();
    // Refused while acquired.
    HRESULT setCooperativeLevel(WindowHandle _window, std::uint32_t _flags);
    // The number of events kept between reads; refused while acquired.
    HRESULT setBufferSize(std::uint32_t _size);
    // The range onto which the joystick's axes and sliders are mapped (both
    // ends included); refused for the keyboard and the mouse.
    HRESULT setAxisRange(std::int32_t _min, std::int32_t _max);

    // Takes at most *_count buffered events, oldest first, and answers in
    // *_count how many were taken. DI_BUFFEROVERFLOW when events were lost
    // since the previous read.
    HRESULT getDeviceData(sDeviceObjectData* _buffer, std::uint32_t* _count);
    // The immediate state; _size must be that of the type's record. The
    // mouse's motion is what was gathered since its previous reading.
    HRESULT getDeviceState(std::uint32_t _size, void* _state);

private:
    friend class cInputHub;
    friend class cDirectInput;
    cInputDevice(eDeviceType _type, iInputBackend* _joystick_owner);

    // Buffers _event stamped with the device's time.
    void pushEvent(sDeviceObjectData _event);
    void addMotion(std::int32_t _dx, std::int32_t _dy, std::int32_t _dz);
    void drop();
    void markLost() { m_lost = true; }
    bool isAcquired() const { return m_acquired; }
    bool isForeground() const { return (m_cooperative_level & DISCL_BACKGROUND) == 0; }
    bool isExclusive() const { return (m_cooperative_level & DISCL_EXCLUSIVE) != 0; }
    HRESULT checkReadable();
    std::int32_t mapAxis(std::int32_t _value) const;

    eDeviceType m_type;
    iInputBackend* m_joystick_owner;
    WindowHandle m_window = nullptr;
    std::uint32_t m_cooperative_level = DISCL_NONEXCLUSIVE | DISCL_FOREGROUND;
    std::uint32_t m_buffer_size = 0;
    std::int32_t m_range_min = 0;
    std::int32_t m_range_max = 65535;
    bool m_acquired = false;
    bool m_lost = false;
    bool m_overflow = false;
    std::deque<sDeviceObjectData> m_events;
    std::int32_t m_motion[3] = {0, 0, 0};
};

// Makes the devices. The keyboard and the mouse always exist; the joystick
// device reads the first joystick and cannot be made without one.
class cDirectInput
{
public:
    HRESULT createDevice(eDeviceType _type, cInputDevice** _device);
};

// The device factory of this process; _instance is the program's, unused here.
HRESULT createDirectInput(InstanceHandle _instance, cDirectInput** _input);

}  // namespace Platform
