#pragma once
// What the input devices need of the system beyond the events themselves: the
// first joystick, the cursor, the mouse settings and the capture of the mouse
// for exclusive use. The SDL backend serves the game; a test installs a
// backend of its own instead (tests/support) and feeds the events itself.

#include <cstdint>

#include "platform/input/cursor.h"
#include "platform/input/mouse_settings.h"

namespace Platform
{

class iInputBackend
{
public:
    virtual ~iInputBackend() = default;

    // Opens the first joystick for a joystick device and marks it attached in
    // the input hub; false when there is none. Each successful open is paired
    // with one close.
    virtual bool openJoystick() = 0;
    virtual void closeJoystick() = 0;

    virtual CursorHandle getCursor() = 0;
    virtual void setCursor(CursorHandle _cursor) = 0;
    virtual CursorHandle loadSystemCursor(eSystemCursor _kind) = 0;

    virtual MouseSettingsKey openMouseSettings() = 0;
    virtual long queryMouseSetting(MouseSettingsKey _key, const char* _name, char* _data,
                                   std::uint32_t* _size) = 0;
    virtual void closeMouseSettings(MouseSettingsKey _key) = 0;

    // A mouse device in exclusive use is acquired (true) or released (false):
    // the window keeps the pointer and the system's cursor is hidden meanwhile.
    virtual void captureMouse(bool _captured) = 0;
};

// The backend in use: the one installed last, else the SDL backend.
iInputBackend& inputBackend();
// Installs a backend; none returns to the SDL backend.
void installInputBackend(iInputBackend* _backend);

}  // namespace Platform
