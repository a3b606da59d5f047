#pragma once
// Decodes an Ogg Vorbis file held in memory into 16-bit PCM, one or two
// channels. Chained streams must keep one rate and channel count.

#include <cstddef>
#include <cstdint>

#include "platform/audio/pcm_data.h"

namespace Platform::Audio
{

// True when the bytes start with an Ogg page.
bool looksLikeOgg(const std::uint8_t* _data, std::size_t _size);
// False, with _out left unspecified, for anything it cannot play.
bool decodeOgg(const std::uint8_t* _data, std::size_t _size, sPcmData& _out);

}  // namespace Platform::Audio
