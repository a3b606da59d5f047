/*
 * Connects SDL's joystick, cursors and relative mouse mode to the input code. Opens of the
 * joystick are counted, and SDL's joystick subsystem runs from the first open to the last close.
 * In between, the joystick itself may go and come back: m_joystick is then null while the count
 * stays above zero, and the next one added is opened in its place. Opening also copies the
 * joystick's current state into the hub.
 */
#include "platform/input/sdl_backend.h"

#include <SDL.h>
#include <cstring>

#include "platform/input/input_hub.h"
#include "platform/input/key_maps.h"

namespace Platform
{

namespace
{

// Holds nothing; its address serves as the non-null key that openMouseSettings hands out.
sMouseSettings s_settings_key;

}  // namespace

cSdlInputBackend& cSdlInputBackend::instance()
{
    static cSdlInputBackend s_backend;
    return s_backend;
}

bool cSdlInputBackend::openJoystickAt(int _device_index)
{
    m_joystick = SDL_JoystickOpen(_device_index);
    if (!m_joystick)
        return false;
    cInputHub& hub = cInputHub::instance();
    // Has to come before the readings below, since the hub ignores axes, hats and buttons while no
    // joystick is attached.
    hub.setJoystickAttached(true);
    // The state it has now: the devices report it before anything moves.
    const int axes = SDL_JoystickNumAxes(m_joystick);
    for (int i = 0; i < axes && i < int(JOYSTICK_AXIS_COUNT); ++i)
        hub.joystickAxis(std::uint32_t(i), SDL_JoystickGetAxis(m_joystick, i));
    const int hats = SDL_JoystickNumHats(m_joystick);
    for (int i = 0; i < hats && i < int(JOYSTICK_POV_COUNT); ++i)
        hub.joystickHat(std::uint32_t(i), povFromSdlHat(SDL_JoystickGetHat(m_joystick, i)));
    const int buttons = SDL_JoystickNumButtons(m_joystick);
    for (int i = 0; i < buttons && i < int(JOYSTICK_BUTTON_COUNT); ++i)
        hub.joystickButton(std::uint32_t(i), SDL_JoystickGetButton(m_joystick, i) != 0);
    return true;
}

void cSdlInputBackend::releaseJoystick()
{
    if (m_joystick)
    {
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
    }
    cInputHub::instance().setJoystickAttached(false);
}

bool cSdlInputBackend::openJoystick()
{
    // A further open succeeds even while the joystick is pulled out, because only the count is
    // looked at.
    if (m_open_count > 0)
    {
        ++m_open_count;
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return false;
    if (SDL_NumJoysticks() <= 0 || !openJoystickAt(0))
    {
        // Balances the successful init above; the count stays 0, so a later call starts afresh.
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    ++m_open_count;
    return true;
}

void cSdlInputBackend::closeJoystick()
{
    // Two opens need two closes: going from 2 to 1 returns here, going from 1 to 0 carries on. A
    // close without an open is ignored.
    if (m_open_count == 0 || --m_open_count > 0)
        return;
    releaseJoystick();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

SDL_JoystickID cSdlInputBackend::getJoystickId() const
{
    return m_joystick ? SDL_JoystickInstanceID(m_joystick) : -1;
}

void cSdlInputBackend::onJoystickAdded(int _device_index)
{
    // SDL also announces joysticks that were present when its subsystem started, so the null check
    // keeps the one already open.
    if (m_open_count > 0 && !m_joystick)
        openJoystickAt(_device_index);
}

void cSdlInputBackend::onJoystickRemoved(SDL_JoystickID _id)
{
    if (m_joystick && _id == SDL_JoystickInstanceID(m_joystick))
        releaseJoystick();
}

CursorHandle cSdlInputBackend::getCursor()
{
    // A hidden cursor is reported as none, so the result can be handed back to setCursor to
    // restore what was there.
    if (SDL_ShowCursor(SDL_QUERY) != SDL_ENABLE)
        return nullptr;
    return SDL_GetCursor();
}

void cSdlInputBackend::setCursor(CursorHandle _cursor)
{
    // SDL keeps a cursor while it is hidden; none hides it.
    if (_cursor)
    {
        SDL_SetCursor(_cursor);
        SDL_ShowCursor(SDL_ENABLE);
    }
    else
    {
        SDL_ShowCursor(SDL_DISABLE);
    }
}

CursorHandle cSdlInputBackend::loadSystemCursor(eSystemCursor _kind)
{
    // The order has to follow the values of eSystemCursor, since the kind is used as the index.
    static const SDL_SystemCursor c_kinds[] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND,
                                               SDL_SYSTEM_CURSOR_WAIT};
    const int index = int(_kind);
    if (index < 0 || index >= 3)
        return nullptr;
    // Created on first use and then kept; if SDL fails to create it, the next call tries again.
    if (!m_system_cursors[index])
        m_system_cursors[index] = SDL_CreateSystemCursor(c_kinds[index]);
    return m_system_cursors[index];
}

MouseSettingsKey cSdlInputBackend::openMouseSettings()
{
    return &s_settings_key;
}

long cSdlInputBackend::queryMouseSetting(MouseSettingsKey _key, const char* _name, char* _data,
                                         std::uint32_t* _size)
{
    if (!_key || !_name || !_size || std::strcmp(_name, "SwapMouseButtons") != 0)
        return SETTINGS_NOT_FOUND;
    static const char c_no_swap[] = "0";
    // The size includes the terminating zero, so it is 2. A null buffer or a size of 1 gets the
    // needed size back and no data.
    if (!_data || *_size < sizeof(c_no_swap))
    {
        *_size = sizeof(c_no_swap);
        return SETTINGS_MORE_DATA;
    }
    std::memcpy(_data, c_no_swap, sizeof(c_no_swap));
    *_size = sizeof(c_no_swap);
    return SETTINGS_OK;
}

void cSdlInputBackend::closeMouseSettings(MouseSettingsKey) {}

void cSdlInputBackend::captureMouse(bool _captured)
{
    SDL_SetRelativeMouseMode(_captured ? SDL_TRUE : SDL_FALSE);
}

}  // namespace Platform
