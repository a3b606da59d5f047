#pragma once
// What the fuzz targets share: the entry points libFuzzer calls, a file in
// memory behind the engine's file interface, and the one rule of every
// target: a loader may refuse its input only with the error types the engine
// raises for bad data (the engine's String, a C string or a standard string);
// anything else escapes and is a finding.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/engine_string.h"
#include "files/i_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size);
extern "C" int LLVMFuzzerInitialize(int* _argc, char*** _argv);

namespace Fuzz
{

// Runs the load; the engine's own errors for bad data end it quietly.
template <class F>
void expectOnlyLoadErrors(F&& _load)
{
    try
    {
        _load();
    }
    catch (const Engine::String&)
    {
    }
    catch (const std::string&)
    {
    }
    catch (const char*)
    {
    }
}

// The folder for the files a target writes for each input: TMPDIR when set,
// else /dev/shm (memory) where there is one, else /tmp. The settings save
// syncs its file and folder to the disk on every input; on a disk folder that
// alone held the target to about 200 inputs a second.
inline std::string scratchFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && *tmp)
        return tmp;
    if (::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return "/tmp";
}

// A folder of the target's own under scratchFolder(), made once and removed
// with everything in it when the target ends.
inline std::filesystem::path makeScratchRoot()
{
    static std::filesystem::path root;
    std::string pattern = scratchFolder() + "/korvane-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    root = pattern;
    std::atexit(
        []
        {
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        });
    return root;
}

// Read-only bytes in memory behind the file interface.
class cMemoryFile : public Engine::iFile
{
public:
    cMemoryFile(const std::uint8_t* _data, std::size_t _size) : m_data(_data), m_size(_size) {}

    Engine::ULong getSize() const override { return Engine::ULong(m_size); }
    Engine::ULong seek(Engine::Long _distance, Engine::eSeekFrom _from) override
    {
        long long base = _from == Engine::SF_CURRENT ? (long long)m_position
                         : _from == Engine::SF_END   ? (long long)m_size
                                                     : 0;
        m_position = std::size_t(std::clamp<long long>(base + _distance, 0, (long long)m_size));
        return Engine::ULong(m_position);
    }
    Engine::ULong read(void* _buffer, const Engine::ULong _length) override
    {
        const std::size_t count = std::min<std::size_t>(_length, m_size - m_position);
        if (count)
            std::memcpy(_buffer, m_data + m_position, count);
        m_position += count;
        return Engine::ULong(count);
    }
    Engine::ULong write(const void*, const Engine::ULong) override { return 0; }
    void close() override {}

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

}  // namespace Fuzz
