/*
 * Gives the zeroed buffer that sounds are added into and scales the finished mix to a chosen peak.
 */
#include "sound_track.h"

#include <cmath>

namespace SoundMaker
{

void normalise(sTrack& _track, float _peak)
{
    float highest = 0.0f;
    for (float v : _track.samples)
        highest = std::fmax(highest, std::fabs(v));
    // An all-zero track would divide by zero.
    if (highest > 0.0f)
    {
        for (float& v : _track.samples)
            v *= _peak / highest;
    }
}

sTrack silence(int _frames)
{
    sTrack track;
    track.samples.assign(std::size_t(_frames), 0.0f);
    return track;
}

}  // namespace SoundMaker
