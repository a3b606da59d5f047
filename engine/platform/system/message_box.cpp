#include "platform/system/message_box.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Platform
{

namespace
{

bool recordToFile(const char* _path, const char* _caption, const char* _text)
{
    int fd = ::open(_path, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    std::string record = std::string("[") + _caption + "]\n" + _text + "\n";
    const char* p = record.data();
    std::size_t left = record.size();
    while (left > 0)
    {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0)
            break;
        p += n;
        left -= std::size_t(n);
    }
    ::close(fd);
    return true;
}

Uint32 sdlFlags(eMessageBoxIcon _icon)
{
    switch (_icon)
    {
        case MBI_WARNING:
            return SDL_MESSAGEBOX_WARNING;
        case MBI_ERROR:
            return SDL_MESSAGEBOX_ERROR;
        default:
            return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

bool showMessageBox(const char* _caption, const char* _text, eMessageBoxIcon _icon)
{
    const char* caption = _caption ? _caption : "";
    const char* text = _text ? _text : "";

    const char* record = std::getenv("KORVANE_MESSAGE_BOX_LOG");
    if (record && *record && recordToFile(record, caption, text))
        return true;

    bool shown = false;
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        shown = SDL_ShowSimpleMessageBox(sdlFlags(_icon), caption, text, nullptr) == 0;
    if (!shown)
        std::fprintf(stderr, "%s: %s\n", caption, text);
    return shown;
}

}  // namespace Platform
