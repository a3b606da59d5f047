#pragma once
// A sound being made, and the few steps every effect and voice is built on.
// Everything is computed, nothing random, so every build writes the same
// files.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace SoundMaker
{

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Interleaved samples in -1..1, at _rate frames a second, encoded at that
// Vorbis quality.
struct sTrack
{
    int channels = 1;
    int rate = kRate;
    float quality = 0.4f;
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / std::size_t(channels); }
};

// Scales the track so that its loudest sample is _peak; silence stays as it is.
void normalise(sTrack& _track, float _peak);

// A mono track of that many frames of silence.
sTrack silence(int _frames);

// Adds a mono sound to the track from frame _first on, for _count frames or
// up to the track's end: at each frame, _sample(n, t) with n the frame and t
// its time in seconds, both counted from _first.
template <class tSample>
void addSound(sTrack& _track, int _first, int _count, tSample&& _sample)
{
    const int end = std::min(_first + _count, int(_track.frames()));
    for (int n = _first; n < end; ++n)
        _track.samples[std::size_t(n)] += float(_sample(n - _first, double(n - _first) / kRate));
}

}  // namespace SoundMaker
