#pragma once
// The café's music: three tunes, each in two renditions of one length that
// loop without a seam. The hi-fi rendition is the clean mix; the radio one
// is the same mix band-limited like a small speaker, with a little hiss.
// Mono at 22.05 kHz and a low quality, as music under the game needs no more.

#include "sound_track.h"

namespace SoundMaker
{

constexpr int kGameMusicTracks = 3;
constexpr int kGameMusicRate = 22050;
// Every rendition is exactly this long.
constexpr int kGameMusicSeconds = 40;

sTrack makeGameMusic(int _index, bool _radio);

// A plucked note into a mono track at the track's rate, wrapped around the
// track's end so that a loop has no seam.
void addPluck(sTrack& _track, double _start, double _length, int _midi, double _level);

}  // namespace SoundMaker
