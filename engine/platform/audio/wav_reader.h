#pragma once
// Reads a RIFF WAVE file held in memory: PCM (plain or extensible) with one
// or two channels of 8 or 16 bits. A data chunk that claims more bytes than
// the file holds is taken up to the file's end (streamed writers leave the
// size unknown); anything else malformed is refused.

#include <cstddef>
#include <cstdint>

#include "platform/audio/pcm_data.h"

namespace Platform::Audio
{

// True when the bytes start like a WAVE file.
bool looksLikeWav(const std::uint8_t* _data, std::size_t _size);
// False, with _out left unspecified, for anything it cannot play.
bool decodeWav(const std::uint8_t* _data, std::size_t _size, sPcmData& _out);

}  // namespace Platform::Audio
