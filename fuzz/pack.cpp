// Pack archives as the file manager uses them: the input written to a
// temporary file, opened and listed through the file manager's own archive
// I/O, and every member opened by its directory position and read whole into
// a buffer of its stated size.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "files/zip_file.h"
#include "fuzz_support.h"

namespace
{

std::string s_path;

void removeArchive()
{
    if (!s_path.empty())
        ::unlink(s_path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = Fuzz::scratchFolder() + "/korvane-fuzz-XXXXXX.pack";
    const int fd = ::mkstemps(pattern.data(), 5);
    if (fd < 0)
        std::abort();
    ::close(fd);
    s_path = pattern;
    std::atexit(removeArchive);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    {
        std::FILE* out = std::fopen(s_path.c_str(), "wb");
        if (!out)
            std::abort();
        if (_size)
            std::fwrite(_data, 1, _size, out);
        std::fclose(out);
    }
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            const Engine::WString path = Engine::fromUTF8(s_path);
            Engine::cZipFile::ZIP_FILE zip = Engine::cZipFile::findOpenW(path);
            std::unique_ptr<void, void (*)(void*)> closer(
                zip, [](void* _zip)
                { Fuzz::expectOnlyLoadErrors([&] { Engine::cZipFile::findClose(_zip); }); });
            Engine::String name;
            for (Engine::Bool more = Engine::cZipFile::findFirstFile(zip, name); more;
                 more = Engine::cZipFile::findNextFile(zip, name))
            {
                Engine::cZipWrapper::ZIP_DIR position;
                if (!Engine::cZipFile::getFilePos(zip, position))
                    continue;
                Fuzz::expectOnlyLoadErrors(
                    [&]
                    {
                        Engine::cZipFile member(path, name, position);
                        std::vector<Engine::Byte> bytes(member.getSize());
                        if (!bytes.empty())
                            member.read(bytes.data(), member.getSize());
                        member.seek(0, Engine::SF_BEGIN);
                        Engine::Byte one;
                        member.read(&one, 1);
                    });
            }
        });
    return 0;
}
