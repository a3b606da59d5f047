/*
 * Holds a fixed table of short phrases and renders any one of them to samples. A phrase is a set
 * of timed notes that may overlap, so rendering first finds where the last sound ends, then mixes
 * each note into silence with the pluck used for the game music, and evens out the level last.
 */
#include "jingle_sounds.h"

#include <cmath>

#include "game_music.h"

namespace SoundMaker
{

const std::vector<sJingle>& jingles()
{
    static const std::vector<sJingle> kJingles = {
        {"fanfare_bonus", {{60, 0.0, 0.3}, {64, 0.12, 0.3}, {67, 0.24, 0.3}, {72, 0.36, 1.2},
                           {64, 0.36, 1.2}, {67, 0.36, 1.2}}},
        {"end_of_level_good", {{60, 0.0, 0.35}, {64, 0.2, 0.35}, {67, 0.4, 0.35}, {72, 0.6, 0.5},
                               {67, 0.9, 0.3}, {72, 1.1, 1.8}, {76, 1.1, 1.8}, {79, 1.1, 1.8}}},
        {"end_of_level_bad", {{67, 0.0, 0.5}, {63, 0.35, 0.5}, {60, 0.7, 0.5}, {55, 1.05, 1.6},
                              {58, 1.05, 1.6}}},
        {"end_of_the_day", {{76, 0.0, 0.8}, {72, 0.5, 0.8}, {74, 1.0, 0.8}, {67, 1.5, 1.4}}},
        {"upgrade_buy", {{67, 0.0, 0.2}, {71, 0.08, 0.2}, {74, 0.16, 0.5}}},
        {"new_star", {{84, 0.0, 0.25}, {88, 0.07, 0.25}, {91, 0.14, 0.25}, {96, 0.21, 0.7}}},
        {"balance_task_complete", {{72, 0.0, 0.3}, {79, 0.15, 0.9}}},
        {"client_vip_enters", {{67, 0.0, 0.25}, {67, 0.15, 0.25}, {72, 0.3, 0.9}}},
        {"show_dialog", {{79, 0.0, 0.12}, {86, 0.05, 0.2}}},
        {"hide_dialog", {{86, 0.0, 0.12}, {79, 0.05, 0.2}}},
    };
    return kJingles;
}

sTrack makeJingle(const sJingle& _jingle)
{
    double end = 0.0;
    // The latest end counts, not the last entry: fanfare_bonus ends at 0.36 + 1.2 = 1.56 s. The
    // extra frame below covers rounding, since addPluck wraps anything past the end round to the
    // start.
    for (const sJingle::sNote& note : _jingle.notes)
        end = std::fmax(end, note.start + note.length);
    sTrack track = silence(int(end * kRate) + 1);
    for (const sJingle::sNote& note : _jingle.notes)
        addPluck(track, note.start, note.length, note.midi, 0.3);
    normalise(track, 0.7f);
    return track;
}

}  // namespace SoundMaker
