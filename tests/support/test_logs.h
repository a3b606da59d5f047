#pragma once
// The game's logs (game.log, error.log) of a test program go to a temporary
// folder of the program's own, never into the folder the test runs from: the
// logs open in the working folder until an engine object names its writable
// folder, and the test worlds build none. A log stays open at its first
// folder for the whole process, so one folder serves every test of a run; it
// goes when the program ends. A test that reads a log points the logs at a
// folder of its own after the world is made.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/log.h"

namespace TestSupport
{

class cTestLogFolder
{
public:
    cTestLogFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvane-logs-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~cTestLogFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The log folder of this test program.
inline const std::filesystem::path& testLogFolder()
{
    static const cTestLogFolder s_folder;
    return s_folder.path();
}

// Logs opened from now on go to the test program's log folder.
inline void logIntoTestFolder()
{
    Engine::cLog::setFolder(testLogFolder().string());
}

}  // namespace TestSupport
