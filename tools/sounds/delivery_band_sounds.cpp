#include "delivery_band_sounds.h"

#include <cmath>

namespace SoundMaker
{

namespace
{

double noteFrequency(int _midi)
{
    return 440.0 * std::pow(2.0, (_midi - 69) / 12.0);
}

// A plucked note from _start for _length seconds (cut at the track's end).
void addPluck(sTrack& _track, double _start, double _length, int _midi, double _level)
{
    const double frequency = noteFrequency(_midi);
    const int frames = int(_length * kRate);
    addSound(_track, int(_start * kRate), frames,
             [&](int n, double t)
             {
                 const double envelope = std::fmin(1.0, t / 0.004) *
                                         std::exp(-t / (_length * 0.4)) *
                                         std::fmin(1.0, double(frames - n) / (kRate * 0.01));
                 return _level * envelope *
                        (std::sin(2 * kPi * frequency * t) +
                         0.35 * std::sin(4 * kPi * frequency * t) +
                         0.12 * std::sin(6 * kPi * frequency * t));
             });
}

// A soft drum hit: a falling low thump, or with _snare a short noise burst.
void addDrum(sTrack& _track, double _start, bool _snare, double _level)
{
    const int frames = int(0.18 * kRate);
    unsigned state = unsigned(_start * 1000.0) * 2654435761u + 12345u;
    double phase = 0.0;
    addSound(_track, int(_start * kRate), frames,
             [&](int, double t)
             {
                 if (_snare)
                 {
                     state = state * 1664525u + 1013904223u;
                     const double noise = double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
                     return _level * 0.5 * noise * std::exp(-t / 0.04);
                 }
                 phase += 2 * kPi * (60.0 + 80.0 * std::exp(-t / 0.03)) / kRate;
                 return _level * std::sin(phase) * std::exp(-t / 0.08);
             });
}

// A band's track: the chords, one a bar of four beats, played as a bass on
// the bar, a picked pattern over it and, with _drums, a beat; the last bar
// fades out so the track ends quietly at _seconds.
sTrack makeBandTrack(double _seconds, double _beat, const int (*_chords)[3], int _chord_count,
                     bool _drums)
{
    const int total = int(_seconds * kRate);
    sTrack track = silence(total);
    const double bar = 4 * _beat;
    const int bars = int(_seconds / bar);
    static const int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int b = 0; b < bars; ++b)
    {
        const int* chord = _chords[b % _chord_count];
        const double start = b * bar;
        addPluck(track, start, bar, chord[0] - 24, 0.45);
        for (int step = 0; step < 8; ++step)
            addPluck(track, start + step * _beat / 2, _beat * 1.4,
                     chord[kPattern[step]] + (step == 4 ? 12 : 0), 0.25);
        if (_drums)
            for (int beat = 0; beat < 4; ++beat)
                addDrum(track, start + beat * _beat, beat % 2 == 1, 0.35);
    }
    const int fade = int(bar * kRate);
    for (int n = std::max(0, total - fade); n < total; ++n)
        track.samples[std::size_t(n)] *= float(double(total - n) / fade);
    normalise(track, 0.6f);
    return track;
}

// Two tones a ring, twice, like an old desk phone.
sTrack makeRing(double _low, double _high)
{
    const int frames = int(1.6 * kRate);
    sTrack track = silence(frames);
    for (double start : {0.0, 0.8})
        addSound(track, int(start * kRate), int(0.5 * kRate),
                 [&](int n, double t)
                 {
                     const double f = (n / int(0.025 * kRate)) % 2 == 0 ? _low : _high;
                     const double envelope =
                         std::fmin(1.0, t / 0.005) * std::fmin(1.0, (0.5 - t) / 0.02);
                     return envelope * std::sin(2 * kPi * f * t);
                 });
    normalise(track, 0.5f);
    return track;
}

}  // namespace

sTrack makePhoneRing()
{
    return makeRing(880.0, 1100.0);
}

// A bicycle bell, twice.
sTrack makeCourierBasicleArrived()
{
    const int frames = int(0.9 * kRate);
    sTrack track = silence(frames);
    for (double start : {0.0, 0.3})
        addSound(track, int(start * kRate), frames - int(start * kRate),
                 [](int, double t)
                 {
                     return (std::sin(2 * kPi * 2300 * t) +
                             0.5 * std::sin(2 * kPi * 3450 * t)) *
                            std::fmin(1.0, t / 0.002) * std::exp(-t / 0.15);
                 });
    normalise(track, 0.5f);
    return track;
}

// A small engine running off, and two short toots of the horn.
sTrack makeCourierVehicleArrived()
{
    const int frames = int(1.2 * kRate);
    sTrack track = silence(frames);
    double phase = 0.0;
    addSound(track, 0, frames,
             [&](int n, double t)
             {
                 phase += 2 * kPi * (55.0 + 25.0 * t) / kRate;
                 const double fade = std::fmin(1.0, double(frames - n) / (kRate * 0.4));
                 return 0.4 * fade * (std::sin(phase) + 0.5 * std::sin(2 * phase) +
                                      0.25 * std::sin(3 * phase));
             });
    for (double start : {0.05, 0.3})
        addSound(track, int(start * kRate), int(0.18 * kRate),
                 [](int, double t)
                 {
                     const double envelope =
                         std::fmin(1.0, t / 0.01) * std::fmin(1.0, (0.18 - t) / 0.02);
                     return 0.5 * envelope *
                            (std::sin(2 * kPi * 415 * t) + std::sin(2 * kPi * 523 * t));
                 });
    normalise(track, 0.5f);
    return track;
}

sTrack makeMusicbox2()
{
    // G, E minor, C, D: a guitarist and a singer, no drums.
    static const int kChords[4][3] = {{55, 59, 62}, {52, 55, 59}, {48, 52, 55}, {50, 54, 57}};
    return makeBandTrack(24.0, 0.5, kChords, 4, false);
}

sTrack makeMusicbox3()
{
    // A minor, F, C, G with a drummer.
    static const int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    return makeBandTrack(30.0, 0.4, kChords, 4, true);
}

sTrack makeMusicbox4()
{
    // D, B minor, G, A, faster, with the drummer.
    static const int kChords[4][3] = {{50, 54, 57}, {47, 50, 54}, {55, 59, 62}, {57, 61, 64}};
    return makeBandTrack(20.0, 0.3125, kChords, 4, true);
}

}  // namespace SoundMaker
