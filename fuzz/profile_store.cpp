// The profile store as the game uses it: the input holds the four files of a
// player, split by the line "||8<||": the list "profiles.xml", its backup
// "b_profiles.xml", the values "00000001.xml" and their backup
// "00000001_b.xml" (an empty part is an empty file; the files after the last
// part given do not exist). They go into the profiles folder of a writable
// folder; the services start over it, the profile of the list's current
// player (else "Fuzz") is opened, some values read, saved and closed. Then
// all of it again, as the next run of the program: the files must then stay
// byte for byte as the first run left them, or the store does not read back
// what it wrote.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/log.h"
#include "core/constants.h"
#include "files/file_manager.h"
#include "fuzz_support.h"
#include "platform/system/context.h"
#include "profiles/profile.h"
#include "resources/resource_manager.h"

namespace
{

const std::string_view kSeparator = "\n||8<||\n";
const char* const kFileNames[] = {"profiles.xml", "b_profiles.xml", "00000001.xml",
                                  "00000001_b.xml"};

std::filesystem::path s_root;

std::filesystem::path profilesFolder()
{
    return s_root / "user/FuzzProfiles/profiles";
}

void write(const std::filesystem::path& _path, std::string_view _bytes)
{
    std::filesystem::create_directories(_path.parent_path());
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    out.write(_bytes.data(), std::streamsize(_bytes.size()));
}

// Every file of the profiles folder with its bytes.
std::map<std::string, std::string> folderBytes()
{
    std::map<std::string, std::string> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(profilesFolder(), ignored))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// One run of the program over the folder.
void run()
{
    Engine::sContext context;
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            Engine::cFileManager files(context, Engine::fromUTF8((s_root / "exe").string() + "/"),
                                       "pack", nullptr);
            Engine::cResourceManager resources;
            Engine::cConstants constants("sys/constants.xml");
            Engine::WString name = Engine::cProfile::readCurrentUserName();
            if (name.empty())
                name = u"Fuzz";
            Engine::cProfile profile(name);
            Engine::cProfile::getStringProperty(u"motto");
            Engine::cProfile::getIntProperty(u"T_GlobaleScore");
            Engine::cProfile::getBoolProperty(u"HideSeenTips");
            Fuzz::expectOnlyLoadErrors([&] { profile.save(); });
        });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_root = Fuzz::makeScratchRoot();
    write(s_root / "exe/Data/sys/constants.xml",
          "<constants><game app_directory=\"FuzzProfiles\" profiles=\"profiles\"/>"
          "<Sound Music=\"40\" Sound=\"60\"/></constants>");
    ::setenv("XDG_DATA_HOME", (s_root / "user").c_str(), 1);
    ::setenv("KORVANE_MESSAGE_BOX_LOG", "/dev/null", 1);
    // The errors each input logs go there, not into the working folder.
    Engine::cLog::setFolder((s_root / "logs").string());
    std::filesystem::create_directories(s_root / "logs");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    if (_size > 1u << 20)
        return 0;
    std::error_code ignored;
    // The log is appended to; emptied for each input so that it stays small.
    std::filesystem::resize_file(s_root / "logs/error.log", 0, ignored);
    std::filesystem::remove_all(profilesFolder(), ignored);
    std::filesystem::create_directories(profilesFolder());
    std::string_view rest(reinterpret_cast<const char*>(_data), _size);
    for (const char* name : kFileNames)
    {
        const std::size_t end = rest.find(kSeparator);
        write(profilesFolder() / name, rest.substr(0, end));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + kSeparator.size());
    }

    run();
    const std::map<std::string, std::string> first = folderBytes();
    run();
    const std::map<std::string, std::string> second = folderBytes();
    if (first != second)
    {
        for (const auto& [name, bytes] : second)
        {
            auto before = first.find(name);
            if (before == first.end() || before->second != bytes)
                std::fprintf(stderr, "\"%s\" changed in the second run\n", name.c_str());
        }
        for (const auto& [name, bytes] : first)
            if (!second.count(name))
                std::fprintf(stderr, "\"%s\" went in the second run\n", name.c_str());
        std::abort();
    }
    return 0;
}
