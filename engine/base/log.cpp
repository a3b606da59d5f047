#include "base/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <ctime>

#include "base/error.h"
#include "base/text_format.h"

namespace Engine
{

namespace
{

// One running number for every timestamped line of every log.
Int s_line_counter = 0;

String& logFolder()
{
    static String s_folder = ".";
    return s_folder;
}

std::tm localNow()
{
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}

}  // namespace

void cLog::setFolder(const String& _folder) { logFolder() = _folder; }

cLog::cLog(const WString& _name, Bool _overwrite, Bool _timestamps) : m_timestamps(_timestamps)
{
    GUARD_BEGIN
    std::tm now = localNow();
    m_path = toWString(logFolder()) + u"/" + _name + u".log";

    // A link planted in the log's place is not followed, and a new log is
    // readable by its owner only.
    String path = toUTF8(m_path);
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (_overwrite ? O_TRUNC : O_APPEND);
    int fd = ::open(path.c_str(), flags, 0600);
    if (fd >= 0)
    {
        m_file = ::fdopen(fd, _overwrite ? "w" : "a");
        if (!m_file)
            ::close(fd);
    }
    if (!m_file)
    {
        throw String(callStack() + "Unable to open [" + path + "] log file.\n");
    }
    if (m_timestamps)
    {
        std::fprintf(m_file,
                     "%02d/%02d/%04d - %02d:%02d:%02d "
                     "--------------------------------------------------------\n",
                     now.tm_mday, now.tm_mon + 1, now.tm_year + 1900, now.tm_hour, now.tm_min,
                     now.tm_sec);
        std::fflush(m_file);
    }
    GUARD_END("cLog::cLog")
}

cLog::~cLog()
{
    if (m_file)
        std::fclose(m_file);
}

void cLog::writeMessage(const WString& _message)
{
    if (m_timestamps)
    {
        std::tm now = localNow();
        std::fprintf(m_file, "[%02d:%02d:%02d - %05d]\t", now.tm_hour, now.tm_min, now.tm_sec,
                     s_line_counter);
        ++s_line_counter;
    }
    // The file is 8-bit: a character above U+00FF written by the format
    // itself ends the message (those from arguments were made '?').
    String bytes;
    bytes.reserve(_message.size());
    for (char16_t c : _message)
    {
        if (c > 0xFF)
            break;
        bytes.push_back(char(c));
    }
    std::fwrite(bytes.data(), 1, bytes.size(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

void cLog::printf(const char16_t* _str, ...)
{
    GUARD_BEGIN
    va_list args;
    va_start(args, _str);
    WString message = formatWideV(_str, args, true);
    va_end(args);
    writeMessage(message);
    GUARD_END("void cLog::printf (const wchar_t *str, ...)")
}

void cLog::printf(const char* _str, ...)
{
    GUARD_BEGIN
    // Formatted to its full length, whatever that is, then written byte for byte.
    va_list args;
    va_start(args, _str);
    String message = formatNarrowV(_str, args);
    va_end(args);
    WString wide;
    wide.reserve(message.size());
    for (char c : message)
        wide.push_back(char16_t(static_cast<unsigned char>(c)));
    writeMessage(wide);
    GUARD_END("void cLog::printf (const char *str, ...)")
}

cLogManager::~cLogManager()
{
    m_logs.clear();
}

cLog* cLogManager::getLog(const WString& _log_name, Bool _overwrite, Bool _timestamps)
{
    GUARD_BEGIN
    auto it = m_logs.find(_log_name);
    if (it != m_logs.end())
        return it->second.get();
    auto log = std::make_unique<cLog>(_log_name, _overwrite, _timestamps);
    cLog* result = log.get();
    m_logs.emplace(_log_name, std::move(log));
    return result;
    GUARD_END("cLog* cLogManager::getLog (const String &log_name)")
}

namespace
{
// Built before main and destroyed after it, so every log stays open to the end.
cLogManager s_log_manager;
}  // namespace

cLogManager* getLogManager() { return static_cast<cLogManager*>(iLogManager::instance()); }

void writeLogLine(const WString& _log_name, const String& _line) noexcept
{
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(_log_name, false, true)->printf("%s\n", _line.c_str());
    }
    catch (...)
    {
    }
}

}  // namespace Engine
