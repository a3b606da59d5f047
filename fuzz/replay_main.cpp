// Replays fuzz inputs without the fuzzing engine, so that any compiler builds
// the targets and the test run proves every seed and every fixed finding
// still loads without a fault. Arguments: files or folders of inputs (a
// missing folder is skipped: not every target has findings).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"

// Targets without a set-up of their own.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

namespace
{

std::vector<std::uint8_t> readAll(const std::filesystem::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

}  // namespace

int main(int _argc, char** _argv)
{
    LLVMFuzzerInitialize(&_argc, &_argv);
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < _argc; ++i)
    {
        const std::filesystem::path path(_argv[i]);
        if (std::filesystem::is_directory(path))
        {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        }
        else if (std::filesystem::exists(path))
        {
            inputs.push_back(path);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& path : inputs)
    {
        // The name first, so that a fault points at its input.
        std::fprintf(stderr, "%s\n", path.c_str());
        const std::vector<std::uint8_t> bytes = readAll(path);
        // A copy of exactly the input's size, as libFuzzer hands it over.
        std::vector<std::uint8_t> exact(bytes);
        static std::uint8_t s_none = 0;
        LLVMFuzzerTestOneInput(exact.empty() ? &s_none : exact.data(), exact.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
