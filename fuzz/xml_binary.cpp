// Binary XML: the record reader, and the file reader that picks text or binary
// by the first byte.

#include "files/xml.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            Engine::cXML document;
            document.readBinary(_data, Engine::ULong(_size), true);
        });
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            Engine::cXML document;
            document.readBinary(_data, Engine::ULong(_size), false);
        });
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            Fuzz::cMemoryFile file(_data, _size);
            Engine::cXML document;
            Engine::String error;
            document.readFromFile(&file, error);
        });
    return 0;
}
