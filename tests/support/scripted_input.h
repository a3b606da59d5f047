#pragma once
// The input backend of tests: no display and no SDL. While one exists it is
// the backend in use, and the test plays the user: keys, mouse, joystick and
// the window's focus go straight to the input hub. It also stands in for the
// system's cursor (recording what is shown) and for the mouse settings.
// At most one exists at a time; making one resets the input hub.

#include <cstdint>
#include <string>

#include "platform/input/input_backend.h"
#include "platform/input/input_types.h"

namespace Platform
{

class cScriptedInput : public iInputBackend
{
public:
    cScriptedInput();
    ~cScriptedInput() override;
    cScriptedInput(const cScriptedInput&) = delete;
    cScriptedInput& operator=(const cScriptedInput&) = delete;

    // Keyboard, by scan code (see scan_codes.h).
    void pressKey(std::uint8_t _scan_code);
    void releaseKey(std::uint8_t _scan_code);
    void strokeKey(std::uint8_t _scan_code);

    // Mouse: motion in pixels, the wheel in notches, buttons 0 to 7.
    void moveMouse(std::int32_t _dx, std::int32_t _dy);
    void turnWheel(std::int32_t _notches);
    void pressButton(std::uint32_t _button);
    void releaseButton(std::uint32_t _button);
    void clickButton(std::uint32_t _button);
    // A press or release that says where on the screen the pointer was, as
    // the window's button events do.
    void pressButtonAt(std::uint32_t _button, std::int32_t _x, std::int32_t _y);
    void releaseButtonAt(std::uint32_t _button, std::int32_t _x, std::int32_t _y);

    // Joystick. A joystick device can only be made while one is attached.
    void attachJoystick();
    void detachJoystick();
    // _value from -32768 to 32767: axes 0 to 5, then the two sliders.
    void setJoystickAxis(std::uint32_t _axis, std::int32_t _value);
    // Hundredths of a degree, or POV_CENTRED.
    void setJoystickHat(std::uint32_t _hat, std::uint32_t _pov);
    void pressJoystickButton(std::uint32_t _button);
    void releaseJoystickButton(std::uint32_t _button);
    int getJoystickOpenCount() const { return m_joystick_open_count; }

    // The window's focus and passing losses of a device.
    void loseFocus();
    void gainFocus();
    void loseInput(eDeviceType _type);

    // The mouse settings: whether they can be opened, and the text of the
    // value "SwapMouseButtons" (none: the value is missing). At first they can
    // be opened and hold "0".
    void setMouseSettings(bool _available, const char* _swap_buttons);

    // The cursor: what the system showed before anybody set one, what is
    // shown now, and how often it was set.
    void setSystemCursor(CursorHandle _cursor);
    CursorHandle getShownCursor() const { return m_shown_cursor; }
    std::uint32_t getSetCursorCount() const { return m_set_cursor_count; }

    bool isMouseCaptured() const { return m_mouse_captured; }
    std::uint32_t getCaptureChangeCount() const { return m_capture_changes; }

    // The backend's side.
    bool openJoystick() override;
    void closeJoystick() override;
    CursorHandle getCursor() override;
    void setCursor(CursorHandle _cursor) override;
    CursorHandle loadSystemCursor(eSystemCursor _kind) override;
    MouseSettingsKey openMouseSettings() override;
    long queryMouseSetting(MouseSettingsKey _key, const char* _name, char* _data,
                           std::uint32_t* _size) override;
    void closeMouseSettings(MouseSettingsKey _key) override;
    void captureMouse(bool _captured) override;

private:
    int m_joystick_open_count = 0;
    bool m_settings_available = true;
    bool m_has_swap_value = true;
    std::string m_swap_value = "0";
    sMouseSettings m_settings_key;
    CursorHandle m_shown_cursor = nullptr;
    std::uint32_t m_set_cursor_count = 0;
    bool m_mouse_captured = false;
    std::uint32_t m_capture_changes = 0;
};

}  // namespace Platform
