#pragma once
// The jingles and interface sounds: short phrases of plucked notes (the list
// of files in sound_maker.cpp says how each sounds).

#include <vector>

#include "sound_track.h"

namespace SoundMaker
{

struct sJingle
{
    const char* name;
    // Each note: its MIDI number, start and length in seconds.
    struct sNote
    {
        int midi;
        double start;
        double length;
    };
    std::vector<sNote> notes;
};

const std::vector<sJingle>& jingles();

// A mono track of the jingle's notes, as long as its last note.
sTrack makeJingle(const sJingle& _jingle);

}  // namespace SoundMaker
