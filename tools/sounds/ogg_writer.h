#pragma once
// The sound files: a track encoded to Ogg Vorbis (at the track's rate and
// quality, one stream of a fixed serial number, so the same track gives the
// same bytes).

#include <string>

#include "sound_track.h"

namespace SoundMaker
{

// Written beside the target and renamed over it, so a failed run leaves no
// half file for the build to take as done. False when it could not be
// written.
bool writeOgg(const std::string& _path, const sTrack& _track);

}  // namespace SoundMaker
