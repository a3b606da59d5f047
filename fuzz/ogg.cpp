// OGG Vorbis files as the sound library reads them.

#include "fuzz_support.h"
#include "platform/audio/ogg_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    Platform::Audio::sPcmData pcm;
    Platform::Audio::looksLikeOgg(_data, _size);
    Platform::Audio::decodeOgg(_data, _size, pcm);
    return 0;
}
