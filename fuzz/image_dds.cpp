// The DDS (DXT1, DXT3, DXT5 and uncompressed) decoder.

#include "image_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    return Fuzz::decodeOne(Platform::decodeDds, _data, _size);
}
