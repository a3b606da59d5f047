#include "platform/system/legacy_title.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

#include "platform/gfx/x11_window.h"

namespace Platform
{

bool latin1FromUtf8(const std::string& _utf8, std::string& _latin1)
{
    std::string text;
    for (std::size_t i = 0; i < _utf8.size();)
    {
        const auto lead = std::uint8_t(_utf8[i]);
        if (lead < 0x80)
        {
            text += char(lead);
            ++i;
            continue;
        }
        // Latin-1 beyond ASCII is U+0080..U+00FF: two bytes led by C2 or C3.
        if ((lead != 0xC2 && lead != 0xC3) || i + 1 >= _utf8.size())
            return false;
        const auto trail = std::uint8_t(_utf8[i + 1]);
        if ((trail & 0xC0) != 0x80)
            return false;
        text += char(((lead & 0x03) << 6) | (trail & 0x3F));
        i += 2;
    }
    _latin1 = text;
    return true;
}

void setLegacyWindowTitle(SDL_Window* _window, const std::string& _title_utf8)
{
    Display* display = nullptr;
    ::Window window = 0;
    if (!x11WindowOf(_window, display, window))
        return;
    std::string latin1;
    if (latin1FromUtf8(_title_utf8, latin1))
    {
        // STRING is Latin-1 by definition, whatever the process's locale.
        XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(latin1.data()),
                        int(latin1.size()));
    }
    else
    {
        // Beyond Latin-1 only COMPOUND_TEXT can carry the title; Xlib makes it
        // from the UTF-8 text. Should it fail, SDL's property stays.
        char* list[] = {const_cast<char*>(_title_utf8.c_str())};
        XTextProperty property{};
        if (Xutf8TextListToTextProperty(display, list, 1, XCompoundTextStyle, &property) < 0)
            return;
        XSetTextProperty(display, window, &property, XA_WM_NAME);
        if (property.value)
            XFree(property.value);
    }
    XFlush(display);
}

}  // namespace Platform
