#pragma once
// The one place where the events of the process's keyboard, mouse and
// joystick arrive, whoever feeds them (the SDL event pump or a test script),
// and from where they reach every device object that is acquired. It also
// keeps what the devices report as immediate state: the keys and buttons that
// are down, the joystick's axes and hats, and whether the window has the
// focus, without which foreground devices cannot be acquired.

#include <cstdint>
#include <vector>

#include "platform/input/input_types.h"

namespace Platform
{

class cInputDevice;

class cInputHub
{
public:
    static cInputHub& instance();

    // Forgets every key, button, axis and the joystick, and gives the window
    // the focus again. The devices stay attached but lose what they buffered.
    void reset();

    // Feeding.
    void keyEvent(std::uint8_t _scan_code, bool _pressed);
    void mouseMotion(std::int32_t _dx, std::int32_t _dy);
    void mouseWheel(std::int32_t _delta);
    void mouseButton(std::uint32_t _button, bool _pressed);
    // The same, with where the pointer was on the screen at the press or
    // release: the step that reads it places its click there.
    void mouseButtonAt(std::uint32_t _button, bool _pressed, std::int32_t _x, std::int32_t _y);
    // A joystick came or went. Devices that were reading the one that went
    // answer "input lost" once and then cannot be acquired until it returns.
    void setJoystickAttached(bool _attached);
    // _value from -32768 to 32767; axes 0 to 5, then the two sliders.
    void joystickAxis(std::uint32_t _axis, std::int32_t _value);
    // Hundredths of a degree, or POV_CENTRED.
    void joystickHat(std::uint32_t _hat, std::uint32_t _pov);
    void joystickButton(std::uint32_t _button, bool _pressed);
    // Losing the focus takes every foreground device away (their buffered
    // events are dropped) and releases every key and button.
    void setFocus(bool _focus);
    // A passing loss: each acquired device of the type answers its next read
    // with DIERR_INPUTLOST and must be acquired again.
    void loseInput(eDeviceType _type);

    bool hasFocus() const { return m_focus; }
    bool isJoystickAttached() const { return m_joystick_attached; }
    const std::uint8_t* getKeys() const { return m_keys; }
    const std::uint8_t* getMouseButtons() const { return m_mouse_buttons; }
    const std::int32_t* getJoystickAxes() const { return m_joystick_axes; }
    const std::uint32_t* getJoystickPov() const { return m_joystick_pov; }
    const std::uint8_t* getJoystickButtons() const { return m_joystick_buttons; }

private:
    friend class cInputDevice;
    cInputHub();
    void attach(cInputDevice* _device);
    void detach(cInputDevice* _device);
    void broadcastEvent(eDeviceType _type, sDeviceObjectData _event);
    void mouseButtonEvent(std::uint32_t _button, sDeviceObjectData _event);
    void clearPressed();

    std::vector<cInputDevice*> m_devices;
    std::uint8_t m_keys[256];
    std::uint8_t m_mouse_buttons[MOUSE_BUTTON_COUNT];
    std::int32_t m_joystick_axes[JOYSTICK_AXIS_COUNT];
    std::uint32_t m_joystick_pov[JOYSTICK_POV_COUNT];
    std::uint8_t m_joystick_buttons[JOYSTICK_BUTTON_COUNT];
    bool m_focus = true;
    bool m_joystick_attached = false;
    std::uint32_t m_sequence = 0;
};

}  // namespace Platform
