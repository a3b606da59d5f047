// WAV files as the sound library reads them.

#include "fuzz_support.h"
#include "platform/audio/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    Platform::Audio::sPcmData pcm;
    Platform::Audio::looksLikeWav(_data, _size);
    Platform::Audio::decodeWav(_data, _size, pcm);
    return 0;
}
