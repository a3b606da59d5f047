#pragma once
// A data folder and a writable folder of their own for one test, with the file
// manager and the resource manager over them, as the engine builds them at
// start-up. Files are written into the data folder before start(); the
// writable folder is $XDG_DATA_HOME/<app_directory>. Message boxes (a failed
// save tells the player) are recorded in a file of the world, never shown;
// the logs go to the test program's log folder (support/test_logs.h).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "files/file_manager.h"
#include "graphics/graphics_resources.h"
#include "platform/system/context.h"
#include "resources/resource_manager.h"
#include "sound/sound_resources.h"
#include "support/test_logs.h"
#include "test_folder.h"

class cServicesWorld
{
public:
    static constexpr const char* kAppDirectory = "ServicesTest";

    // A data folder whose constants name the writable folder; _constants_body
    // is the rest of the constants file's root element.
    explicit cServicesWorld(const std::string& _constants_body = "")
    {
        writeData("sys/constants.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<constants>\n"
                  "  <game app_directory=\"" +
                      std::string(kAppDirectory) + "\"/>\n" + _constants_body + "</constants>\n");
        ::setenv("XDG_DATA_HOME", m_folder.file("user").c_str(), 1);
        ::setenv("KORVANE_MESSAGE_BOX_LOG", boxesPath().c_str(), 1);
        TestSupport::logIntoTestFolder();
    }
    ~cServicesWorld()
    {
        stop();
        ::unsetenv("KORVANE_MESSAGE_BOX_LOG");
    }

    void writeData(const std::string& _name, const std::string& _bytes)
    {
        writeFile(dataPath(_name), _bytes);
    }
    void writeCommon(const std::string& _name, const std::string& _bytes)
    {
        writeFile(commonPath(_name), _bytes);
    }

    std::string dataPath(const std::string& _name) const
    {
        return m_folder.file("exe/Data/" + _name);
    }
    std::string commonPath(const std::string& _name) const
    {
        return m_folder.file("user/" + std::string(kAppDirectory) + "/" + _name);
    }
    bool commonExists(const std::string& _name) const
    {
        return std::filesystem::exists(commonPath(_name));
    }
    std::string readCommon(const std::string& _name) const
    {
        return cTestFolder::readAll(commonPath(_name));
    }

    void start()
    {
        m_files = std::make_unique<Engine::cFileManager>(
            m_context, Engine::toWString(Engine::String(m_folder.file("exe/"))), "pack", nullptr);
        // What the engine object registers before it makes its resource
        // manager.
        Engine::registerGraphicsResources();
        Engine::registerSoundResources();
        m_resources = std::make_unique<Engine::cResourceManager>();
    }
    // The services that use them must be gone first.
    void stop()
    {
        m_resources.reset();
        m_files.reset();
    }

    const cTestFolder& folder() const { return m_folder; }
    // The message boxes of the world, as platform/system/message_box.h records them.
    std::string boxesPath() const { return m_folder.file("boxes.txt"); }
    std::string boxes() const { return cTestFolder::readAll(boxesPath()); }

private:
    static void writeFile(const std::string& _path, const std::string& _bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(_path).parent_path());
        std::ofstream out(_path, std::ios::binary | std::ios::trunc);
        out << _bytes;
    }

    cTestFolder m_folder;
    Engine::sContext m_context;
    std::unique_ptr<Engine::cFileManager> m_files;
    std::unique_ptr<Engine::cResourceManager> m_resources;
};

// The bytes of a UTF-16 little-endian text, from UTF-8 source text.
inline std::string utf16le(const std::string& _utf8)
{
    Engine::WString wide = Engine::fromUTF8(Engine::String(_utf8));
    std::string bytes;
    for (char16_t unit : wide)
    {
        bytes.push_back(char(unit & 0xFF));
        bytes.push_back(char(unit >> 8));
    }
    return bytes;
}
