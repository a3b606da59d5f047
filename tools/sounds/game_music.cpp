#include "game_music.h"

#include <cmath>
#include <cstdint>

namespace SoundMaker
{

namespace
{

struct sTune
{
    int chords[4][3];  // MIDI notes of the four chords, a bar each
    double beat;       // seconds
    int pattern[8];    // which chord note each half beat picks
};

// Bars of four beats; 40 s holds a whole number of four-bar rounds at
// 120, 96 and 150 beats a minute.
const sTune kTunes[kGameMusicTracks] = {
    {{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, 0.5, {0, 1, 2, 1, 0, 2, 1, 2}},
    {{{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 61, 64}}, 0.625, {0, 2, 1, 2, 0, 1, 2, 1}},
    {{{64, 67, 71}, {60, 64, 67}, {62, 66, 69}, {59, 62, 66}}, 0.4, {2, 1, 0, 1, 2, 0, 1, 0}},
};

double noteFrequency(int _midi)
{
    return 440.0 * std::pow(2.0, (_midi - 69) / 12.0);
}

}  // namespace

void addPluck(sTrack& _track, double _start, double _length, int _midi, double _level)
{
    const std::size_t total = _track.frames();
    const double frequency = noteFrequency(_midi);
    const int frames = int(_length * _track.rate);
    const std::size_t first = std::size_t(_start * _track.rate);
    for (int n = 0; n < frames; ++n)
    {
        const double t = double(n) / _track.rate;
        const double envelope = std::fmin(1.0, t / 0.005) * std::exp(-t / (_length * 0.35)) *
                                std::fmin(1.0, double(frames - n) / (_track.rate * 0.01));
        const double v = envelope * (std::sin(2 * kPi * frequency * t) +
                                     0.3 * std::sin(4 * kPi * frequency * t));
        _track.samples[(first + std::size_t(n)) % total] += float(v * _level);
    }
}

namespace
{

// A small speaker: a high-pass near 300 Hz and a low-pass near 3 kHz, run
// twice round the loop so that the filters' state at the start is the one
// the end leaves, and a quiet hiss from a fixed generator.
void toRadio(sTrack& _track)
{
    const double dt = 1.0 / _track.rate;
    const double low_a = dt / (1.0 / (2 * kPi * 3000.0) + dt);
    const double high_rc = 1.0 / (2 * kPi * 300.0);
    const double high_a = high_rc / (high_rc + dt);
    const std::vector<float> source = _track.samples;
    double low = 0.0, high = 0.0, previous = 0.0;
    for (int round = 0; round < 2; ++round)
        for (std::size_t n = 0; n < source.size(); ++n)
        {
            low += low_a * (source[n] - low);
            high = high_a * (high + low - previous);
            previous = low;
            if (round == 1)
                _track.samples[n] = float(high);
        }
    std::uint32_t state = 0x5eed;
    for (float& sample : _track.samples)
    {
        state = state * 1664525u + 1013904223u;
        sample += float((double(state >> 8) / double(1u << 24) - 0.5) * 0.04);
    }
}

}  // namespace

sTrack makeGameMusic(int _index, bool _radio)
{
    const sTune& tune = kTunes[_index % kGameMusicTracks];
    sTrack track;
    track.rate = kGameMusicRate;
    track.quality = 0.0f;
    track.samples.assign(std::size_t(kGameMusicRate) * kGameMusicSeconds, 0.0f);
    const double bar_length = 4 * tune.beat;
    const int bars = int(kGameMusicSeconds / bar_length + 0.5);
    for (int bar = 0; bar < bars; ++bar)
    {
        const int* chord = tune.chords[bar % 4];
        const double bar_start = bar * bar_length;
        addPluck(track, bar_start, bar_length, chord[0] - 24, 0.5);
        for (int step = 0; step < 8; ++step)
        {
            const int note = chord[tune.pattern[step]] + (step == 4 ? 12 : 0);
            addPluck(track, bar_start + step * tune.beat / 2, tune.beat * 1.5, note, 0.3);
        }
    }
    normalise(track, 0.6f);
    if (_radio)
    {
        toRadio(track);
        normalise(track, 0.6f);
    }
    return track;
}

}  // namespace SoundMaker
