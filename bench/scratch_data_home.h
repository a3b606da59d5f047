#pragma once
// A writable user folder of the benchmark's own under the system's temporary
// folder, set as XDG_DATA_HOME while it lives and removed with whatever the
// run wrote in it, so that a benchmark over the build's Data never touches
// the player's own settings and saves.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Bench
{

class cScratchDataHome
{
public:
    // _name: the folder's name before its random end.
    explicit cScratchDataHome(const char* _name)
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(_name) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()))
        {
            m_root = pattern;
            ::setenv("XDG_DATA_HOME", m_root.c_str(), 1);
        }
    }
    ~cScratchDataHome()
    {
        std::error_code ignored;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }
    // The folder; empty when it could not be made.
    const std::string& root() const { return m_root; }

    cScratchDataHome(const cScratchDataHome&) = delete;
    cScratchDataHome& operator=(const cScratchDataHome&) = delete;

private:
    std::string m_root;
};

}  // namespace Bench
