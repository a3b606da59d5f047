#pragma once
// The input backend of the game: the first SDL joystick, SDL's cursors and
// relative mouse mode. SDL gives the mouse buttons as the user arranged them,
// so its mouse settings never ask for a swap.

#include <SDL_joystick.h>

#include "platform/input/input_backend.h"

namespace Platform
{

class cSdlInputBackend : public iInputBackend
{
public:
    static cSdlInputBackend& instance();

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

    // The instance id of the joystick read, or -1.
    SDL_JoystickID getJoystickId() const;
    // A joystick was plugged in (SDL's device index) or pulled out (its
    // instance id): the devices follow the first one while any is open.
    void onJoystickAdded(int _device_index);
    void onJoystickRemoved(SDL_JoystickID _id);

private:
    cSdlInputBackend() = default;
    bool openJoystickAt(int _device_index);
    void releaseJoystick();

    SDL_Joystick* m_joystick = nullptr;
    int m_open_count = 0;
    CursorHandle m_system_cursors[3] = {nullptr, nullptr, nullptr};
};

}  // namespace Platform
