/*
 * Builds a small folder tree on disk and runs a real file manager over it. The set-up redirects
 * the environment and writes the constants a start needs. A test then adds its files and calls
 * start(), which indexes what is there at that moment, so files added later need another start.
 * The reading helpers use the running manager and must come after a successful start.
 */
#pragma once
// A file manager over a temporary tree: <root>/exe/ stands for the
// executable's folder with its data folder "Data", and XDG_DATA_HOME points at
// <root>/xdg, so the writable folder is <root>/xdg/<app_directory>/.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "files/file_manager.h"
#include "files_test_support.h"
#include "platform/system/context.h"
#include "support/test_logs.h"

namespace FilesTest
{

inline std::string constantsXml(const std::string& _app_directory,
                                const std::string& _window_title = "")
{
    return "<constants><game app_directory=\"" + _app_directory + "\" window_title=\"" +
           _window_title + "\"/></constants>";
}

class FileManagerTest : public ::testing::Test
{
protected:
    cTempFolder root;
    // These paths are built from root and from each other, so the order of declaration matters.
    std::string exe = root.file("exe") + "/";
    std::string data = exe + "Data/";
    std::string common = root.file("xdg") + "/Korvane Test/";
    std::string boxes = root.file("boxes.log");
    Engine::sContext context;
    // Owns the characters that extra_list points to, so it must stay unchanged while the context
    // is in use.
    std::vector<std::string> extra_names;
    std::vector<const char*> extra_list;
    std::unique_ptr<Engine::cFileManager> files;

    void SetUp() override
    {
        ::setenv("XDG_DATA_HOME", root.file("xdg").c_str(), 1);
        ::setenv("KORVANE_MESSAGE_BOX_LOG", boxes.c_str(), 1);
        TestSupport::logIntoTestFolder();
        std::filesystem::create_directories(data);
        writeData("sys/constants.xml", constantsXml("Korvane Test"));
    }
    void TearDown() override
    {
        files.reset();
        ::unsetenv("KORVANE_MESSAGE_BOX_LOG");
    }

    void writeData(const std::string& _name, const std::string& _content)
    {
        writeFile(data + _name, _content);
    }
    void writeCommon(const std::string& _name, const std::string& _content)
    {
        writeFile(common + _name, _content);
    }
    void copyFixture(const std::string& _fixture, const std::string& _to)
    {
        writeFile(_to, readFile(fixture(_fixture)));
    }

    void setExtraFolders(const std::vector<std::string>& _names)
    {
        // The names are copied first and the pointers taken afterwards, since assigning could move
        // the strings. Two names give three entries, the last one null to end the list.
        extra_names = _names;
        extra_list.clear();
        for (const std::string& name : extra_names)
            extra_list.push_back(name.c_str());
        extra_list.push_back(nullptr);
        context.extraDirs = extra_list.data();
    }

    void start(Engine::fArchiveFilter _filter = {})
    {
        // Only one manager may exist at a time. Without this reset the new one would be
        // constructed while the old one is still alive, and be refused.
        files.reset();
        files = std::make_unique<Engine::cFileManager>(context, Engine::fromUTF8(exe), "pack",
                                                       std::move(_filter));
    }

    // The error that stops the start-up; "no error" when it starts.
    std::string startError()
    {
        try
        {
            start();
        }
        catch (const Engine::String& _error)
        {
            return firstLine(_error);
        }
        return "no error";
    }

    std::string read(const std::string& _name)
    {
        std::unique_ptr<Engine::iFile> file(files->open(_name));
        std::string bytes(file->getSize(), '\0');
        // Cuts the string to the bytes really read, so a short read shows as a shorter result and
        // not as trailing zeros.
        bytes.resize(file->read(bytes.data(), Engine::ULong(bytes.size())));
        return bytes;
    }

    std::string openError(const std::string& _name)
    {
        try
        {
            std::unique_ptr<Engine::iFile> file(files->open(_name));
        }
        catch (const Engine::String& _error)
        {
            return firstLine(_error);
        }
        return "no error";
    }
};

}  // namespace FilesTest
