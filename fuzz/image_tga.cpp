// The TGA decoder.

#include "image_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    // Decoded or refused, the input returns 0; a broken promise aborts.
    return Fuzz::decodeOne(Platform::decodeTga, _data, _size);
}
