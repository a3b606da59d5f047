/*
 * Reads an address out of a shortcut file and hands web addresses to the user's browser.
 * readLinkAddress loads the file through readSmallFile and returns the value as it stands, without
 * judging it. openWebAddress runs isWebAddress itself before SDL sees the text, so a caller may
 * pass the value straight on.
 */
#include "platform/system/web_link.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace Platform
{

namespace
{

// Longer files are no internet shortcuts.
constexpr std::size_t kMaxFileSize = 64 * 1024;
constexpr std::size_t kMaxAddress = 2048;

bool readSmallFile(const std::string& _path, std::string& _text)
{
    // O_NONBLOCK keeps the open from waiting when the path is a pipe without a writer. The type
    // and size are then checked on the open descriptor, so they describe the very file that is
    // read.
    const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        std::size_t(info.st_size) > kMaxFileSize)
    {
        ::close(fd);
        return false;
    }
    char buffer[4096];
    for (;;)
    {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0)
        {
            ::close(fd);
            return false;
        }
        if (n == 0 || _text.size() + std::size_t(n) > kMaxFileSize)
            break;
        _text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return true;
}

char lowerAscii(char _c)
{
    return (_c >= 'A' && _c <= 'Z') ? char(_c - 'A' + 'a') : _c;
}

// Only _text is lowered: _prefix must be given in lower case.
bool startsWithNoCase(const std::string& _text, const char* _prefix)
{
    const std::size_t length = std::strlen(_prefix);
    if (_text.size() < length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (lowerAscii(_text[i]) != _prefix[i])
            return false;
    return true;
}

// The '\r' is dropped at the end only, where a CRLF line leaves it after the split at '\n'.
std::string trim(const std::string& _text)
{
    std::size_t begin = 0;
    std::size_t end = _text.size();
    while (begin < end && (_text[begin] == ' ' || _text[begin] == '\t'))
        ++begin;
    while (end > begin &&
           (_text[end - 1] == ' ' || _text[end - 1] == '\t' || _text[end - 1] == '\r'))
        --end;
    return _text.substr(begin, end - begin);
}

// The characters RFC 3986 allows in an address, percent sign included.
bool isAddressCharacter(char _c)
{
    if ((_c >= 'a' && _c <= 'z') || (_c >= 'A' && _c <= 'Z') || (_c >= '0' && _c <= '9'))
        return true;
    // strchr also finds the terminating zero of its list, so a zero byte has to be refused
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", _c) != nullptr && _c != '\0';
}

}  // namespace

std::string readLinkAddress(const std::string& _path)
{
    std::string text;
    if (!readSmallFile(_path, text))
        return std::string();
    // A UTF-8 byte order mark would otherwise become part of the first line's key.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
        {
            const std::string key = trim(line.substr(0, equals));
            // The length check makes the prefix test a match of the whole key, so "urls" is passed
            // over. The first match ends the search, even with an empty value.
            if (key.size() == 3 && startsWithNoCase(key, "url"))
                return trim(line.substr(equals + 1));
        }
        start = end + 1;
    }
    return std::string();
}

bool isWebAddress(const std::string& _address)
{
    if (_address.empty() || _address.size() > kMaxAddress)
        return false;
    std::size_t rest = 0;
    if (startsWithNoCase(_address, "http://"))
        rest = 7;
    else if (startsWithNoCase(_address, "https://"))
        rest = 8;
    else
        return false;
    for (char c : _address)
        if (!isAddressCharacter(c))
            return false;
    const std::size_t host_end = _address.find_first_of("/?#", rest);
    const std::size_t host_length =
        (host_end == std::string::npos ? _address.size() : host_end) - rest;
    return host_length > 0;
}

bool openWebAddress(const std::string& _address)
{
    if (!isWebAddress(_address))
        return false;
    return SDL_OpenURL(_address.c_str()) == 0;
}

}  // namespace Platform
