/*
 * Creates a uniquely named directory under the system's temporary path, gives out paths inside it
 * and deletes the whole tree on destruction, so the object must outlive any use of those files.
 */
#pragma once
// A fresh temporary folder for one test, removed with everything in it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class cTestFolder
{
public:
    cTestFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-XXXXXX").string();
        // mkdtemp overwrites the X characters in place and returns a pointer into pattern, so
        // m_path must copy the name before pattern goes out of scope.
        char* made = ::mkdtemp(pattern.data());
        if (!made)
            throw std::runtime_error("mkdtemp failed");
        m_path = made;
    }
    ~cTestFolder()
    {
        // With an error code, a failed removal does not throw a filesystem_error out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& _name) const { return (m_path / _name).string(); }

    static std::string readAll(const std::string& _path)
    {
        std::ifstream in(_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
};
