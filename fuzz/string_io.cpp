// The length-prefixed string readers, from memory and through a file.

#include "files/string_io.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            Engine::String narrow;
            Engine::WString wide;
            Engine::readStringAsPascal(_data, Engine::ULong(_size), narrow);
            Engine::readWStringAsPascal(_data, Engine::ULong(_size), wide);
        });
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            Fuzz::cMemoryFile file(_data, _size);
            Engine::String narrow;
            Engine::WString wide;
            // Alternating reads, as a save file mixes both.
            while (Engine::readStringAsPascal(&file, narrow) && Engine::readWStringAsPascal(&file, wide))
            {
            }
        });
    return 0;
}
