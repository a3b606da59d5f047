#pragma once
// Shared helpers of the files tests: a temporary folder, fixture paths and
// the first line of an error trail.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "base/engine_string.h"
#include "support/test_paths.h"

namespace FilesTest
{

inline void writeFile(const std::string& _path, const std::string& _content)
{
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path());
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    out << _content;
}

class cTempFolder
{
public:
    cTempFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvane-files-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~cTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    cTempFolder(const cTempFolder&) = delete;
    cTempFolder& operator=(const cTempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& _relative) const { return m_path + "/" + _relative; }

    // Writes a file, creating its folders.
    void write(const std::string& _relative, const std::string& _content) const
    {
        writeFile(file(_relative), _content);
    }

private:
    std::string m_path;
};

inline std::string readFile(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string fixture(const std::string& _name)
{
    return TestSupport::fixtures() + "/files/" + _name;
}

// The error itself, without the guard lines the trail adds below it.
inline std::string firstLine(const Engine::String& _trail)
{
    return _trail.substr(0, _trail.find('\n'));
}

inline unsigned permissions(const std::string& _path)
{
    struct stat info;
    if (::stat(_path.c_str(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

}  // namespace FilesTest
