// Text XML: the parser with its copies and overlays, as a document in memory.

#include "files/xml.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    if (_size > 1u << 20)
        return 0;
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            Engine::cXML document;
            Engine::String error;
            document.readFromMemory(reinterpret_cast<const char*>(_data), int(_size), error);
        });
    return 0;
}
