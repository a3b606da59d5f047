#pragma once
// Plain text logs in one folder (the working folder until the engine names
// its writable folder), opened by name through the one log manager and kept
// open until the program ends. A log with timestamps starts
// with a date header and prefixes every line with the time and a running line
// number shared by all logs.

#include <cstdio>
#include <map>
#include <memory>

#include "base/engine_string.h"
#include "base/singleton.h"

namespace Engine
{

class iLog
{
public:
    // Formats follow the engine's conventions (core/text_format.h).
    virtual void printf(const char* _str, ...) = 0;
    virtual void printf(const char16_t* _str, ...) = 0;
    virtual ~iLog() = default;
};

class cLog : public iLog
{
public:
    // Opens "<folder>/<name>.log": emptied when _overwrite, else appended.
    cLog(const WString& _name, Bool _overwrite, Bool _timestamps);
    ~cLog() override;

    void printf(const char* _str, ...) override;
    void printf(const char16_t* _str, ...) override;

    const WString& getPath() const { return m_path; }

    // The folder logs are opened in from now on; "." (the working folder) by
    // default. Logs already open stay where they are.
    static void setFolder(const String& _folder);

private:
    void writeMessage(const WString& _message);

    Bool m_timestamps;
    WString m_path;
    std::FILE* m_file = nullptr;
};

class iLogManager : public cSingleton<iLogManager>
{
public:
    ~iLogManager() override = default;
    virtual class cLog* getLog(const WString& _log_name, Bool _overwrite, Bool _timestamps) = 0;
};

class cLogManager : public iLogManager
{
public:
    cLogManager() = default;
    ~cLogManager() override;

    // The log registered under the name, or a new one opened with the flags.
    cLog* getLog(const WString& _log_name, Bool _overwrite, Bool _timestamps) override;

private:
    std::map<WString, std::unique_ptr<cLog>> m_logs;
};

// The one log manager; it exists from before the program starts to after it ends.
cLogManager* getLogManager();

// Writes one line to the named log (timestamped, appended). A log that cannot
// be written is only a lost record, so nothing leaves this.
void writeLogLine(const WString& _log_name, const String& _line) noexcept;

}  // namespace Engine
