/*
 * Delivers a message by the first way that works: a record appended to a file, SDL's simple
 * message box, or a line on standard error. showMessageBox picks the way from the environment at
 * each call. Only the SDL box gets wrapped text; the other two receive it as given. Wrapping goes
 * from wrapMessageText, which keeps the text's own lines, to wrapLine, which fills each of them
 * word by word.
 */
#include "platform/system/message_box.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Platform
{

namespace
{

bool recordToFile(const char* _path, const char* _caption, const char* _text)
{
    // Records add up at the end of the file. A new file is readable by its owner only, and a
    // symbolic link as the last part of the path makes the open fail, which sends the caller on to
    // the box.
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

// Characters, not bytes: UTF-8's continuation bytes are not counted.
std::size_t characters(const std::string& _text)
{
    std::size_t count = 0;
    for (const char byte : _text)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            ++count;
    return count;
}

// The byte offset _count characters on from _from.
std::size_t afterCharacters(const std::string& _text, std::size_t _from, std::size_t _count)
{
    std::size_t at = _from;
    // Each turn steps over a lead byte and then its continuation bytes, so a cut never falls
    // inside a UTF-8 character.
    for (std::size_t n = 0; n < _count && at < _text.size(); ++n)
        do
            ++at;
        while (at < _text.size() && (static_cast<unsigned char>(_text[at]) & 0xC0) == 0x80);
    return at;
}

// Separators side by side give empty parts, and an empty text gives one empty part, so joining the
// parts again restores the text.
std::vector<std::string> split(const std::string& _text, char _separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = _text.find(_separator); at != std::string::npos;
         at = _text.find(_separator, from))
    {
        parts.push_back(_text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(_text.substr(from));
    return parts;
}

// With 5 columns, "ab abcdefgh" becomes "ab", "abcde" and "fgh": the long word starts on a new
// line, is cut while more than 5 characters remain, and its rest stays in current for the next
// word to join.
std::string wrapLine(const std::string& _line, std::size_t _columns)
{
    std::string out;
    std::string current;
    std::size_t used = 0;
    // Set by the first word even when it is empty, so that spaces at the start of a line are kept.
    bool started = false;
    const auto breakLine = [&]
    {
        out += current;
        out += '\n';
        current.clear();
        used = 0;
    };
    for (const std::string& word : split(_line, ' '))
    {
        std::size_t length = characters(word);
        if (started && used + 1 + length <= _columns)
        {
            current += ' ';
            current += word;
            used += 1 + length;
            continue;
        }
        // The break takes the place of the space.
        if (started)
            breakLine();
        std::size_t from = 0;
        for (; length > _columns; length -= _columns)
        {
            const std::size_t cut = afterCharacters(word, from, _columns);
            current = word.substr(from, cut - from);
            breakLine();
            from = cut;
        }
        current = word.substr(from);
        used = length;
        started = true;
    }
    return out + current;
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

std::string wrapMessageText(const std::string& _text, std::size_t _columns)
{
    // Zero means no wrapping; wrapLine would never finish cutting a word into pieces of no
    // characters.
    if (_columns == 0)
        return _text;
    std::string out;
    bool first = true;
    for (const std::string& line : split(_text, '\n'))
    {
        if (!first)
            out += '\n';
        out += wrapLine(line, _columns);
        first = false;
    }
    return out;
}

bool areMessageBoxesRecorded()
{
    const char* record = std::getenv("KORVANE_MESSAGE_BOX_LOG");
    return record && *record;
}

bool showMessageBox(const char* _caption, const char* _text, eMessageBoxIcon _icon)
{
    const char* caption = _caption ? _caption : "";
    const char* text = _text ? _text : "";

    // A file that cannot be opened doesn't lose the message: it goes on to the box or standard
    // error.
    if (areMessageBoxesRecorded() &&
        recordToFile(std::getenv("KORVANE_MESSAGE_BOX_LOG"), caption, text))
        return true;

    bool shown = false;
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        shown = SDL_ShowSimpleMessageBox(sdlFlags(_icon), caption,
                                         wrapMessageText(text, kMessageBoxColumns).c_str(),
                                         nullptr) == 0;
    if (!shown)
        std::fprintf(stderr, "%s: %s\n", caption, text);
    return shown;
}

}  // namespace Platform
