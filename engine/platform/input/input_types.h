#pragma once
// The records, results and flags of our input devices. They keep the numbers
// the input code was written against: record layouts of 20 and 80 bytes,
// object offsets inside the data formats, success codes and failures.

#include <cstdint>

namespace Platform
{

using HRESULT = std::int32_t;

// Results. Successes are not negative; DI_BUFFEROVERFLOW and DI_NOEFFECT are
// one value, as they always were.
constexpr HRESULT DI_OK = 0;
constexpr HRESULT DI_BUFFEROVERFLOW = 1;
constexpr HRESULT DI_NOEFFECT = 1;
constexpr HRESULT DIERR_NOTACQUIRED = HRESULT(0x8007000Cu);
constexpr HRESULT DIERR_INPUTLOST = HRESULT(0x8007001Eu);
constexpr HRESULT DIERR_OTHERAPPHASPRIO = HRESULT(0x80070005u);
constexpr HRESULT DIERR_INVALIDPARAM = HRESULT(0x80070057u);
constexpr HRESULT DIERR_ACQUIRED = HRESULT(0x800700AAu);
constexpr HRESULT DIERR_NOTBUFFERED = HRESULT(0x80040207u);
constexpr HRESULT DIERR_UNPLUGGED = HRESULT(0x80040209u);
constexpr HRESULT DIERR_UNSUPPORTED = HRESULT(0x80004001u);
constexpr HRESULT DIERR_DEVICENOTREG = HRESULT(0x80040154u);

inline bool succeeded(HRESULT _result)
{
    return _result >= 0;
}
inline bool failed(HRESULT _result)
{
    return _result < 0;
}

// Cooperative levels: exactly one of the first pair and one of the second.
constexpr std::uint32_t DISCL_EXCLUSIVE = 0x01;
constexpr std::uint32_t DISCL_NONEXCLUSIVE = 0x02;
constexpr std::uint32_t DISCL_FOREGROUND = 0x04;
constexpr std::uint32_t DISCL_BACKGROUND = 0x08;

enum eDeviceType
{
    DEVICE_KEYBOARD,
    DEVICE_MOUSE,
    DEVICE_JOYSTICK,
};

// One buffered event. For the keyboard the offset is the scan code; for the
// mouse and the joystick it is the offset of the button inside the state
// record. Bit 0x80 of the data is set for a press. A mouse button's event
// may also carry where the pointer was on the screen when it happened: by
// the time a step reads it the pointer may be far from there.
struct sDeviceObjectData
{
    std::uint32_t offset;
    std::uint32_t data;
    std::uint32_t time_stamp;
    std::uint32_t sequence;
    std::uint32_t app_data;
    std::uint32_t placed = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

constexpr std::uint32_t KEYBOARD_STATE_SIZE = 256;

// The mouse's immediate state: motion since the previous reading, 120 wheel
// units a notch, and eight buttons (bit 0x80 while down).
struct sMouseState
{
    std::int32_t x;
    std::int32_t y;
    std::int32_t z;
    std::uint8_t buttons[8];
};
static_assert(sizeof(sMouseState) == 20);

constexpr std::uint32_t MOUSE_OFFSET_X = 0;
constexpr std::uint32_t MOUSE_OFFSET_Y = 4;
constexpr std::uint32_t MOUSE_OFFSET_Z = 8;
constexpr std::uint32_t MOUSE_OFFSET_BUTTON0 = 12;

// The joystick's immediate state: absolute axes in the device's range, point
// of view hats in hundredths of a degree clockwise from north (centred: all
// bits set), 32 buttons (bit 0x80 while down).
struct sJoystickState
{
    std::int32_t x;
    std::int32_t y;
    std::int32_t z;
    std::int32_t rx;
    std::int32_t ry;
    std::int32_t rz;
    std::int32_t sliders[2];
    std::uint32_t pov[4];
    std::uint8_t buttons[32];
};
static_assert(sizeof(sJoystickState) == 80);

constexpr std::uint32_t JOYSTICK_OFFSET_BUTTON0 = 48;
constexpr std::uint32_t JOYSTICK_AXIS_COUNT = 8;  // six axes and two sliders
constexpr std::uint32_t JOYSTICK_POV_COUNT = 4;
constexpr std::uint32_t JOYSTICK_BUTTON_COUNT = 32;
constexpr std::uint32_t POV_CENTRED = 0xFFFFFFFFu;

constexpr std::uint32_t MOUSE_BUTTON_COUNT = 8;
constexpr std::int32_t WHEEL_NOTCH = 120;

}  // namespace Platform
