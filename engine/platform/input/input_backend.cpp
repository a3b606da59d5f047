/*
 * Routes the free cursor and mouse-settings functions to the current backend, which is looked up
 * on every call, so a newly installed one serves from the next call on.
 */
#include "platform/input/input_backend.h"

#include "platform/input/sdl_backend.h"

namespace Platform
{

namespace
{

// Not owned: an installed backend must stay alive until another one, or null, replaces it.
iInputBackend* s_installed = nullptr;

}  // namespace

iInputBackend& inputBackend()
{
    if (s_installed)
        return *s_installed;
    return cSdlInputBackend::instance();
}

void installInputBackend(iInputBackend* _backend)
{
    s_installed = _backend;
}

CursorHandle getCursor()
{
    return inputBackend().getCursor();
}

void setCursor(CursorHandle _cursor)
{
    inputBackend().setCursor(_cursor);
}

CursorHandle loadSystemCursor(eSystemCursor _kind)
{
    return inputBackend().loadSystemCursor(_kind);
}

MouseSettingsKey openMouseSettings()
{
    return inputBackend().openMouseSettings();
}

long queryMouseSetting(MouseSettingsKey _key, const char* _name, char* _data, std::uint32_t* _size)
{
    return inputBackend().queryMouseSetting(_key, _name, _data, _size);
}

void closeMouseSettings(MouseSettingsKey _key)
{
    inputBackend().closeMouseSettings(_key);
}

}  // namespace Platform
