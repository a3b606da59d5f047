// The settings file as the engine loads it at start-up: the input becomes
// "sys/settings.xml" of a data folder, the file manager and the resource
// manager start over it, and the settings load, answer lookups of each type
// and save into the writable folder, which is emptied again for the next
// input.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/settings.h"
#include "files/file_manager.h"
#include "fuzz_support.h"
#include "platform/system/context.h"
#include "resources/resource_manager.h"

namespace
{

std::filesystem::path s_root;

void write(const std::filesystem::path& _path, const std::uint8_t* _data, std::size_t _size)
{
    std::filesystem::create_directories(_path.parent_path());
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(_data), std::streamsize(_size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_root = Fuzz::makeScratchRoot();
    const std::string constants = "<constants><game app_directory=\"FuzzSettings\"/></constants>";
    write(s_root / "exe/Data/sys/constants.xml",
          reinterpret_cast<const std::uint8_t*>(constants.data()), constants.size());
    ::setenv("XDG_DATA_HOME", (s_root / "user").c_str(), 1);
    // A save that fails is reported in a message box: into nothing here.
    ::setenv("KORVANE_MESSAGE_BOX_LOG", "/dev/null", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    if (_size > 1u << 20)
        return 0;
    write(s_root / "exe/Data/sys/settings.xml", _data, _size);
    std::error_code ignored;
    std::filesystem::remove_all(s_root / "user/FuzzSettings/sys", ignored);

    Engine::sContext context;
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            Engine::cFileManager files(context, Engine::fromUTF8((s_root / "exe").string() + "/"),
                                       "pack", nullptr);
            Engine::cResourceManager resources;
            Fuzz::expectOnlyLoadErrors(
                [&]
                {
                    Engine::cSettings settings("sys/settings.xml");
                    Engine::WString text;
                    Engine::Float number = 0;
                    Engine::Long count = 0;
                    Engine::Bool flag = false;
                    Engine::Vector3 vector;
                    Engine::DXColor colour;
                    settings.getPropertyT(u"sound", u"volume", number);
                    settings.getPropertyT(u"game", u"name", text);
                    settings.getPropertyT(u"game", u"count", count);
                    settings.getPropertyT(u"video", u"windowed", flag);
                    settings.getPropertyT(u"video", u"position", vector);
                    settings.getPropertyT(u"video", u"colour", colour);
                    settings.setPropertyT(u"sound", u"volume", Engine::Float(0.5f));
                });
        });
    return 0;
}
