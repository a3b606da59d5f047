#pragma once
// The services a profile uses, over a temporary data folder and writable
// folder: the file manager, the resource manager, the constants (profiles
// folder "Profiles", default volumes 40 and 60 unless told otherwise) and a
// sound manager that keeps the volumes. The error log goes into a temporary
// folder of its own. Profile files are read and planted in the writable
// folder's "profiles/" as bytes, so tests compare what lies on the disk.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "core/constants.h"
#include "base/log.h"
#include "fake_sound_manager.h"
#include "profiles/profile.h"
#include "services_world.h"
#include "support/file_size_limit.h"
#include "support/test_paths.h"

namespace ProfileTest
{

const char* const kDefaultConstants =
    "<game profiles=\"Profiles\"/>\n<Sound Music=\"40\" Sound=\"60\"/>\n";

// The bytes of a profile file for a text: FF FE, then UTF-16LE.
inline std::string fileBytes(const std::string& _utf8_text)
{
    return "\xFF\xFE" + utf16le(_utf8_text);
}

// The text of a UTF-16LE file with its signature, as UTF-8 ("(no signature)"
// when the file does not start with FF FE).
inline std::string decodeFile(const std::string& _bytes)
{
    if (_bytes.size() < 2 || _bytes.compare(0, 2, "\xFF\xFE") != 0)
        return "(no signature)";
    Engine::WString text;
    for (std::size_t i = 2; i + 1 < _bytes.size(); i += 2)
        text.push_back(char16_t(Engine::Byte(_bytes[i]) | (Engine::Byte(_bytes[i + 1]) << 8)));
    return Engine::toUTF8(text);
}

inline std::string fixture(const std::string& _name)
{
    return cTestFolder::readAll(TestSupport::fixtures() + "/profiles/" + _name);
}

class ProfileWorld : public ::testing::Test
{
protected:
    explicit ProfileWorld(const std::string& _constants = kDefaultConstants) : m_world(_constants)
    {
        // The log stays open at its first folder for the whole process, so
        // one folder serves every test of a run; each test reads its own part.
        Engine::cLog::setFolder(logFolder().path().string());
        m_log_start = cTestFolder::readAll(logPath()).size();
    }
    ~ProfileWorld() override { stop(); }

    void start()
    {
        m_world.start();
        m_constants = std::make_unique<Engine::cConstants>("sys/constants.xml");
        m_sound = std::make_unique<cFakeSoundManager>();
    }
    void stop()
    {
        m_profile.reset();
        m_sound.reset();
        m_constants.reset();
        m_world.stop();
    }
    // A new run of the program: the index and the caches are built anew.
    void restart()
    {
        stop();
        start();
    }

    Engine::cProfile& open(const char16_t* _name)
    {
        m_profile = std::make_unique<Engine::cProfile>(_name);
        return *m_profile;
    }
    void close() { m_profile.reset(); }

    std::string path(const std::string& _name) const
    {
        return m_world.commonPath("profiles/" + _name);
    }
    std::string read(const std::string& _name) const { return cTestFolder::readAll(path(_name)); }
    bool exists(const std::string& _name) const { return std::filesystem::exists(path(_name)); }
    // Planted before start(), so that the file index finds it.
    void plant(const std::string& _name, const std::string& _bytes)
    {
        m_world.writeCommon("profiles/" + _name, _bytes);
    }
    // The names of the files in the profiles folder, sorted.
    std::set<std::string> folderFiles() const
    {
        std::set<std::string> names;
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(m_world.commonPath("profiles"), ignored))
            names.insert(entry.path().filename().string());
        return names;
    }
    // What the error log received since this test began.
    std::string errorLog() const { return cTestFolder::readAll(logPath()).substr(m_log_start); }

    // The list text as the profile writes it, after the signature.
    static std::string listText(const std::string& _root_attributes, const std::string& _entries)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Profiles " + _root_attributes +
               " >\n" + _entries + "</Profiles>";
    }

    static const cTestFolder& logFolder()
    {
        static const cTestFolder s_folder;
        return s_folder;
    }
    static std::string logPath() { return logFolder().file("error.log"); }

    cServicesWorld m_world;
    std::size_t m_log_start = 0;
    std::unique_ptr<Engine::cConstants> m_constants;
    std::unique_ptr<cFakeSoundManager> m_sound;
    std::unique_ptr<Engine::cProfile> m_profile;
};

}  // namespace ProfileTest
