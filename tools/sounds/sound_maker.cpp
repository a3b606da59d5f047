// Synthesises the game's demo sounds and encodes them to Ogg Vorbis:
//   click.ogg       a short tick for buttons
//   hover.ogg       a softer, higher tick for a pointer entering a button
//   chime.ogg       a bell-like chime
//   music_loop.ogg  eight seconds of music that loops without a seam
//   chatting_woman1.ogg, chatting_woman2.ogg, chatting_man1.ogg,
//   chatting_man2.ogg
//                   a short murmur of syllables in four voices, for
//                   characters that start to chat
//   machine_work.ogg  a drink machine's gurgling hum
//   prepare_coffee.ogg  a drink machine starting: a click and a rising
//                   grind
//   ready_coffee.ogg  a drink machine's cup ready: a hiss and a soft ding
//   box_work.ogg    a rustle of a box being opened
//   cashier_money.ogg  the till's two bright rings as a client pays
//   new_day.ogg     three rising notes that open a day
//   take_unit.ogg   a short rising pop as something is picked up
//   put_unit.ogg    a short falling pop as something is put down
//   throw_in_trash.ogg  a rustle and a dull thud into the bin
//   add_unit.ogg    a double knock as a box is loaded from the cart
//   click_empty_unit.ogg  a dry tap on an empty shelf
//   icemachine_filling.ogg  ice rattling into a cup
//   unit_add_cream.ogg, unit_add_flurries.ogg, unit_add_sirup.ogg
//                   the hiss, sprinkle and pour of an ingredient added
//   personell_drag_woman.ogg, personell_drag_man.ogg
//                   a short swish and a soft landing as a staff member the
//                   player carried is put down, in a higher and a lower voice
//   client_make_order_woman1.ogg, client_make_order_woman2.ogg,
//   client_make_order_man1.ogg, client_make_order_man2.ogg,
//   client_make_order_man3.ogg
//                   a client telling its order: three syllables whose last
//                   one rises, in five voices
//   client_leaving_mood_bad_woman1.ogg, client_leaving_mood_bad_woman2.ogg,
//   client_leaving_mood_bad_man1.ogg, client_leaving_mood_bad_man2.ogg,
//   client_leaving_mood_bad_man3.ogg
//                   a client leaving unhappy: a sigh-like syllable falling
//                   after a first one, in five voices
//   client_order_declined_<voice>.ogg, click_client_<voice>.ogg,
//   client_order_accept_frustrated_<voice>.ogg, client_thanks_<voice>.ogg
//                   a client's replies, each in the five client voices
//                   (woman1, woman2, man1, man2, man3): a falling "uh-uh"
//                   that declines, a short rising "hm?" at a click, a low
//                   sigh that accepts without joy, and a bright two-note
//                   thanks
//   client_say_hello_<voice>.ogg
//                   a client greeting back: a rising "hel-lo", in the five
//                   client voices
//   barista_say_hello_woman1.ogg, barista_say_hello_woman2.ogg,
//   barista_say_hello_man1.ogg
//                   a staff member greeting a client: a bright falling
//                   "hel-lo", in the staff's three voices
//   what_you_want_woman.ogg, what_you_want_man.ogg
//                   a staff member asking for the order: three syllables,
//                   the last one rising
//   take_order_woman.ogg, take_order_man.ogg
//                   a staff member taking the order: a settled "o-kay"
//   mistake_order_woman.ogg, mistake_order_man.ogg
//                   a staff member who cannot make the order: a low,
//                   falling "uh-oh"
//   ok_sound.ogg    two quick rising pings as an order is taken
// Usage: sound_maker <output folder>
// Everything is computed, nothing random, so every build writes the same files.

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tool_arguments/output_folder.h"

namespace
{

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Interleaved samples in -1..1.
struct sTrack
{
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / std::size_t(channels); }
};

void normalise(sTrack& _track, float _peak)
{
    float highest = 0.0f;
    for (float v : _track.samples)
        highest = std::fmax(highest, std::fabs(v));
    if (highest > 0.0f)
    {
        for (float& v : _track.samples)
            v *= _peak / highest;
    }
}

// A mono track of that many frames of silence.
sTrack silence(int _frames)
{
    sTrack track;
    track.samples.assign(std::size_t(_frames), 0.0f);
    return track;
}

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

sTrack makeClick()
{
    const int frames = kRate * 40 / 1000;
    sTrack track = silence(frames);
    addSound(track, 0, frames,
             [](int, double t)
             {
                 double attack = std::fmin(1.0, t / 0.001);
                 double tone =
                     0.8 * std::sin(2 * kPi * 1800 * t) + 0.4 * std::sin(2 * kPi * 3700 * t);
                 return attack * tone * std::exp(-t / 0.006);
             });
    normalise(track, 0.7f);
    return track;
}

sTrack makeHover()
{
    // Shorter, higher and quieter than the click, so the two never read as one.
    const int frames = kRate * 25 / 1000;
    sTrack track = silence(frames);
    addSound(track, 0, frames,
             [](int, double t)
             {
                 double attack = std::fmin(1.0, t / 0.0015);
                 double tone = std::sin(2 * kPi * 2600 * t) + 0.2 * std::sin(2 * kPi * 5200 * t);
                 return attack * tone * std::exp(-t / 0.004);
             });
    normalise(track, 0.35f);
    return track;
}

sTrack makeChime()
{
    struct sPartial
    {
        double ratio;
        double level;
        double decay;
    };
    // Inharmonic partials, as a struck metal bar has.
    const sPartial partials[] = {{1.0, 0.6, 0.6}, {2.76, 0.25, 0.3}, {5.40, 0.1, 0.15}};
    const double base = 880.0;
    const int frames = kRate * 3 / 2;
    const int fade = kRate / 20;
    sTrack track = silence(frames);
    addSound(track, 0, frames,
             [&](int n, double t)
             {
                 double v = 0.0;
                 for (const sPartial& p : partials)
                     v += p.level * std::sin(2 * kPi * base * p.ratio * t) * std::exp(-t / p.decay);
                 double envelope =
                     std::fmin(1.0, t / 0.002) * std::fmin(1.0, double(frames - n) / fade);
                 return v * envelope;
             });
    normalise(track, 0.7f);
    return track;
}

double noteFrequency(int _midi)
{
    return 440.0 * std::pow(2.0, (_midi - 69) / 12.0);
}

// Adds a plucked note; what runs past the end comes in again at the start,
// so the track loops without a click.
void addNote(sTrack& _track, double _start, double _length, int _midi, double _level, double _pan)
{
    const std::size_t total = _track.frames();
    const double frequency = noteFrequency(_midi);
    const int frames = int(_length * kRate);
    const std::size_t first = std::size_t(_start * kRate);
    const double left = _level * std::cos(_pan * kPi / 2);
    const double right = _level * std::sin(_pan * kPi / 2);
    for (int n = 0; n < frames; ++n)
    {
        double t = double(n) / kRate;
        double envelope = std::fmin(1.0, t / 0.005) * std::exp(-t / (_length * 0.35)) *
                          std::fmin(1.0, double(frames - n) / (kRate * 0.01));
        double v = envelope *
                   (std::sin(2 * kPi * frequency * t) + 0.3 * std::sin(4 * kPi * frequency * t) +
                    0.1 * std::sin(6 * kPi * frequency * t));
        std::size_t at = (first + std::size_t(n)) % total;
        _track.samples[2 * at] += float(v * left);
        _track.samples[2 * at + 1] += float(v * right);
    }
}

sTrack makeMusicLoop()
{
    // Four chords of four beats at 120 beats a minute: C, A minor, F, G.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const double beat = 0.5;
    sTrack track;
    track.channels = 2;
    track.samples.assign(std::size_t(kRate) * 8 * 2, 0.0f);
    for (int bar = 0; bar < 4; ++bar)
    {
        const double bar_start = bar * 4 * beat;
        addNote(track, bar_start, 4 * beat, chords[bar][0] - 24, 0.5, 0.35);
        for (int step = 0; step < 8; ++step)
        {
            static const int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            int note = chords[bar][kPattern[step]] + (step == 4 ? 12 : 0);
            addNote(track, bar_start + step * beat / 2, beat * 1.5, note, 0.3, 0.65);
        }
    }
    normalise(track, 0.6f);
    return track;
}

// A voice-like murmur: syllables of a pitched buzz whose pitch glides, each
// with its own loudness, through two fixed resonances (the vowel colour).
sTrack makeChatter(double _pitch, double _formant1, double _formant2, int _syllables)
{
    const double syllable = 0.13;
    const double gap = 0.04;
    sTrack track = silence(int(kRate * (syllable + gap) * _syllables));
    for (int k = 0; k < _syllables; ++k)
    {
        // A fixed pattern of rises and falls, like speech without words.
        static const double kGlide[] = {1.0, 1.12, 0.94, 1.06, 0.9, 1.15};
        static const double kLevel[] = {0.9, 1.0, 0.7, 0.85, 0.75, 0.95};
        const double f0 = _pitch * kGlide[k % 6];
        const double f1 = f0 * (k % 2 ? 0.92 : 1.08);
        const int start = int(kRate * (syllable + gap) * k);
        const int length = int(kRate * syllable);
        double phase = 0.0;
        addSound(track, start, length,
                 [&](int, double t)
                 {
                     const double f = f0 + (f1 - f0) * (t / syllable);
                     phase += 2 * kPi * f / kRate;
                     double v = 0.0;
                     for (int h = 1; h <= 12; ++h)
                     {
                         const double fh = f * h;
                         // Harmonics near the two resonances sound loudest.
                         const double r1 = 1.0 / (1.0 + std::pow((fh - _formant1) / 150.0, 2));
                         const double r2 = 0.6 / (1.0 + std::pow((fh - _formant2) / 250.0, 2));
                         v += (r1 + r2 + 0.05) * std::sin(phase * h) / h;
                     }
                     const double envelope = std::sin(kPi * t / syllable);
                     return kLevel[k % 6] * envelope * envelope * v;
                 });
    }
    normalise(track, 0.5f);
    return track;
}

sTrack makeChattingWoman1()
{
    return makeChatter(230.0, 800.0, 1900.0, 5);
}

sTrack makeChattingWoman2()
{
    return makeChatter(200.0, 650.0, 2300.0, 4);
}

sTrack makeChattingMan1()
{
    return makeChatter(125.0, 700.0, 1200.0, 5);
}

sTrack makeChattingMan2()
{
    return makeChatter(105.0, 550.0, 1700.0, 4);
}

// A client's voice: its pitch and the two resonances of its vowel.
struct sClientVoice
{
    const char* name;
    double pitch;
    double formant1;
    double formant2;
};

const sClientVoice kClientVoices[] = {
    {"woman1", 235.0, 810.0, 1950.0}, {"woman2", 205.0, 660.0, 2320.0},
    {"man1", 128.0, 710.0, 1220.0},   {"man2", 108.0, 555.0, 1720.0},
    {"man3", 92.0, 490.0, 1480.0},
};

// A client telling its order: a short phrase of three syllables; the last
// one rises like a request.
sTrack makeOrderPhrase(const sClientVoice& _voice)
{
    sTrack track = makeChatter(_voice.pitch, _voice.formant1, _voice.formant2, 2);
    const sTrack request = makeChatter(_voice.pitch * 1.25, _voice.formant1, _voice.formant2, 1);
    track.samples.insert(track.samples.end(), request.samples.begin(), request.samples.end());
    return track;
}

// A client leaving unhappy: two syllables, the second one lower, like a
// disappointed sigh.
sTrack makeLeavingPhrase(const sClientVoice& _voice)
{
    sTrack track = makeChatter(_voice.pitch, _voice.formant1, _voice.formant2, 1);
    const sTrack sigh = makeChatter(_voice.pitch * 0.75, _voice.formant1, _voice.formant2, 1);
    track.samples.insert(track.samples.end(), sigh.samples.begin(), sigh.samples.end());
    return track;
}

// Low hum with bubbles: a steady tone and short rising blips.
// A switch clicks, then the grinder spins up from a low to a busy hum.
sTrack makePrepareCoffee()
{
    const int frames = kRate * 7 / 10;
    sTrack track = silence(frames);
    addSound(track, 0, int(0.02 * kRate),
             [](int, double t)
             { return 0.6 * std::sin(2 * kPi * 2400 * t) * std::exp(-t / 0.004); });
    const int grind = frames - int(0.05 * kRate);
    double phase = 0.0;
    addSound(track, int(0.05 * kRate), grind,
             [&](int n, double t)
             {
                 const double f = 90.0 + 160.0 * std::fmin(1.0, t / 0.4);
                 phase += 2 * kPi * f / kRate;
                 const double fade =
                     std::fmin(1.0, t / 0.05) * std::fmin(1.0, double(grind - n) / (kRate * 0.1));
                 return fade * (0.35 * std::sin(phase) + 0.2 * std::sin(3.0 * phase));
             });
    normalise(track, 0.5f);
    return track;
}

// Steam hisses out and a small bell says the cup is ready.
sTrack makeReadyCoffee()
{
    const int frames = kRate * 3 / 5;
    sTrack track = silence(frames);
    unsigned state = 24680u;
    double low = 0.0;
    const int hiss = kRate / 4;
    addSound(track, 0, hiss,
             [&](int n, double t)
             {
                 state = state * 1103515245u + 12345u;
                 const double white = double((state >> 8) & 0xFFFF) / 32768.0 - 1.0;
                 low += 0.5 * (white - low);
                 const double envelope = std::fmin(1.0, t / 0.02) * (1.0 - double(n) / hiss);
                 return 0.3 * (white - low) * envelope;
             });
    addSound(track, int(0.2 * kRate), frames - int(0.2 * kRate),
             [](int, double t)
             {
                 return 0.5 * std::sin(2 * kPi * 1320 * t) * std::exp(-t / 0.12) +
                        0.2 * std::sin(2 * kPi * 2640 * t) * std::exp(-t / 0.06);
             });
    normalise(track, 0.5f);
    return track;
}

sTrack makeMachineWork()
{
    const int frames = kRate * 6 / 5;
    sTrack track = silence(frames);
    addSound(track, 0, frames,
             [frames](int n, double t)
             {
                 const double fade =
                     std::fmin(1.0, t / 0.05) * std::fmin(1.0, double(frames - n) / (kRate * 0.1));
                 return fade *
                        (0.3 * std::sin(2 * kPi * 110 * t) + 0.15 * std::sin(2 * kPi * 220 * t));
             });
    const double bubbles[] = {0.1, 0.27, 0.41, 0.58, 0.66, 0.83, 0.97};
    for (double at : bubbles)
    {
        addSound(track, int(at * kRate), int(0.05 * kRate),
                 [](int, double t)
                 {
                     const double f = 500.0 + 9000.0 * t;
                     return 0.5 * std::sin(2 * kPi * f * t) * std::exp(-t / 0.015);
                 });
    }
    normalise(track, 0.5f);
    return track;
}

// Filtered noise in short bursts, from the same fixed generator every build.
sTrack makeBoxWork()
{
    const int frames = kRate * 2 / 5;
    sTrack track = silence(frames);
    unsigned state = 12345u;
    double low = 0.0;
    addSound(track, 0, frames,
             [&](int n, double t)
             {
                 state = state * 1103515245u + 12345u;
                 const double white = double((state >> 8) & 0xFFFF) / 32768.0 - 1.0;
                 low += 0.25 * (white - low);
                 const double bursts = 0.5 + 0.5 * std::sin(2 * kPi * 14 * t);
                 const double fade =
                     std::fmin(1.0, t / 0.01) * std::fmin(1.0, double(frames - n) / (kRate * 0.05));
                 return (white - low) * bursts * fade;
             });
    normalise(track, 0.4f);
    return track;
}

// A ring of the till: a struck bell with a bright second partial.
void addBell(sTrack& _track, double _start, double _frequency, double _level)
{
    const int first = int(_start * kRate);
    addSound(_track, first, int(_track.frames()) - first,
             [&](int, double t)
             {
                 const double v =
                     std::sin(2 * kPi * _frequency * t) * std::exp(-t / 0.25) +
                     0.4 * std::sin(2 * kPi * _frequency * 2.4 * t) * std::exp(-t / 0.08);
                 return _level * std::fmin(1.0, t / 0.002) * v;
             });
}

sTrack makeCashierMoney()
{
    const int frames = kRate * 7 / 10;
    sTrack track = silence(frames);
    addBell(track, 0.0, 1568.0, 0.8);
    addBell(track, 0.09, 2093.0, 0.7);
    const int fade = kRate / 20;
    for (int n = frames - fade; n < frames; ++n)
        track.samples[std::size_t(n)] *= float(double(frames - n) / fade);
    normalise(track, 0.6f);
    return track;
}

sTrack makeNewDay()
{
    // C, E, G an octave up, stereo, each note a little later and wider.
    sTrack track;
    track.channels = 2;
    track.samples.assign(std::size_t(kRate) * 2 * 2, 0.0f);
    addNote(track, 0.0, 1.2, 72, 0.5, 0.3);
    addNote(track, 0.18, 1.2, 76, 0.5, 0.5);
    addNote(track, 0.36, 1.4, 79, 0.6, 0.7);
    normalise(track, 0.6f);
    return track;
}

// A short pop whose pitch glides from one frequency to another.
sTrack makePop(double _from, double _to, double _length, float _peak)
{
    const int frames = int(kRate * _length);
    sTrack track = silence(frames);
    double phase = 0.0;
    addSound(track, 0, frames,
             [&](int, double t)
             {
                 const double f = _from + (_to - _from) * (t / _length);
                 phase += 2 * kPi * f / kRate;
                 const double envelope = std::fmin(1.0, t / 0.003) * std::exp(-t / (_length * 0.3));
                 return envelope * std::sin(phase);
             });
    normalise(track, _peak);
    return track;
}

sTrack makeTakeUnit()
{
    return makePop(420.0, 900.0, 0.09, 0.45f);
}

sTrack makePutUnit()
{
    return makePop(700.0, 330.0, 0.1, 0.45f);
}

// Filtered noise shaped by an envelope: the hiss and pour of the devices.
sTrack makeNoise(double _length, double _smoothing, double _pulse, unsigned _seed, float _peak)
{
    const int frames = int(kRate * _length);
    sTrack track = silence(frames);
    unsigned state = _seed;
    double low = 0.0;
    addSound(track, 0, frames,
             [&](int n, double t)
             {
                 state = state * 1103515245u + 12345u;
                 const double white = double((state >> 8) & 0xFFFF) / 32768.0 - 1.0;
                 low += _smoothing * (white - low);
                 const double pulse =
                     _pulse > 0.0 ? 0.6 + 0.4 * std::sin(2 * kPi * _pulse * t) : 1.0;
                 const double fade =
                     std::fmin(1.0, t / 0.01) * std::fmin(1.0, double(frames - n) / (kRate * 0.05));
                 return low * pulse * fade;
             });
    normalise(track, _peak);
    return track;
}

// A cart's box set down on the shelf: a low double knock.
sTrack makeAddUnit()
{
    sTrack track = silence(kRate * 3 / 10);
    for (double start : {0.0, 0.12})
    {
        const int first = int(start * kRate);
        addSound(track, first, int(track.frames()) - first,
                 [](int, double t) { return std::sin(2 * kPi * 140.0 * t) * std::exp(-t / 0.04); });
    }
    normalise(track, 0.5f);
    return track;
}

// A dry tap on an empty shelf.
sTrack makeClickEmptyUnit()
{
    return makePop(260.0, 200.0, 0.06, 0.4f);
}

// Ice rattling into the cup: quick bright clicks.
sTrack makeIcemachineFilling()
{
    sTrack track = silence(kRate / 2);
    for (int i = 0; i < 9; ++i)
    {
        const int first = int((0.03 + 0.05 * i) * kRate);
        const double pitch = 2200.0 + 300.0 * (i % 3);
        addSound(track, first, int(track.frames()) - first,
                 [pitch](int, double t)
                 { return std::sin(2 * kPi * pitch * t) * std::exp(-t / 0.008); });
    }
    normalise(track, 0.4f);
    return track;
}

sTrack makeUnitAddCream()
{
    return makeNoise(0.45, 0.08, 6.0, 2468u, 0.35f);
}

sTrack makeUnitAddFlurries()
{
    return makeNoise(0.3, 0.5, 25.0, 1357u, 0.3f);
}

sTrack makeUnitAddSirup()
{
    return makeNoise(0.4, 0.03, 3.0, 9753u, 0.35f);
}

// Rustling noise, then a low thump as the bag lands.
sTrack makeThrowInTrash()
{
    const int frames = kRate * 9 / 20;
    sTrack track = silence(frames);
    unsigned state = 54321u;
    double low = 0.0;
    const int rustle = kRate / 4;
    addSound(track, 0, rustle,
             [&](int n, double t)
             {
                 state = state * 1103515245u + 12345u;
                 const double white = double((state >> 8) & 0xFFFF) / 32768.0 - 1.0;
                 low += 0.3 * (white - low);
                 const double envelope = std::fmin(1.0, t / 0.01) * (1.0 - double(n) / rustle);
                 return 0.5 * (white - low) * envelope;
             });
    const int thump = rustle - kRate / 50;
    addSound(track, thump, frames - thump,
             [](int, double t)
             { return std::sin(2 * kPi * (90.0 - 40.0 * t) * t) * std::exp(-t / 0.05); });
    normalise(track, 0.6f);
    return track;
}

// A short swish of filtered noise, then a pop gliding down as the staff
// member lands: the voice sets the pop's pitch.
sTrack makePersonellDrag(double _from, double _to, unsigned _seed)
{
    sTrack track;
    const int swish = kRate * 12 / 100;
    const sTrack landing = makePop(_from, _to, 0.12, 1.0f);
    track.samples.assign(std::size_t(swish) + landing.samples.size(), 0.0f);
    unsigned state = _seed;
    double low = 0.0;
    for (int n = 0; n < swish; ++n)
    {
        state = state * 1103515245u + 12345u;
        const double white = double((state >> 8) & 0xFFFF) / 32768.0 - 1.0;
        low += 0.15 * (white - low);
        const double phase = double(n) / swish;
        track.samples[std::size_t(n)] = float(0.6 * low * std::sin(kPi * phase));
    }
    for (std::size_t n = 0; n < landing.samples.size(); ++n)
        track.samples[std::size_t(swish) + n] += 0.8f * landing.samples[n];
    normalise(track, 0.5f);
    return track;
}

sTrack makePersonellDragWoman()
{
    return makePersonellDrag(620.0, 380.0, 24680u);
}

sTrack makePersonellDragMan()
{
    return makePersonellDrag(330.0, 190.0, 13579u);
}

// A client's reply: syllables of the voice, each at its own share of the
// voice's pitch, one after the other.
sTrack makeClientReply(const sClientVoice& _voice, const std::vector<double>& _pitches)
{
    sTrack track;
    for (const double share : _pitches)
    {
        const sTrack syllable =
            makeChatter(_voice.pitch * share, _voice.formant1, _voice.formant2, 1);
        track.samples.insert(track.samples.end(), syllable.samples.begin(), syllable.samples.end());
    }
    return track;
}

// What a client says in every voice, by the file name's start: the order,
// the sigh of leaving unhappy and the replies, these as pitch shares of
// their syllables.
struct sVoiceFamily
{
    const char* family;
    std::function<sTrack(const sClientVoice&)> make;
};

std::function<sTrack(const sClientVoice&)> reply(std::vector<double> _pitches)
{
    return [pitches = std::move(_pitches)](const sClientVoice& _voice)
    { return makeClientReply(_voice, pitches); };
}

const std::vector<sVoiceFamily>& voiceFamilies()
{
    static const std::vector<sVoiceFamily> families = {
        {"client_make_order_", makeOrderPhrase},
        {"client_leaving_mood_bad_", makeLeavingPhrase},
        {"client_order_declined_", reply({1.05, 0.8})},
        {"click_client_", reply({1.2})},
        {"client_order_accept_frustrated_", reply({0.9, 0.82, 0.74})},
        {"client_thanks_", reply({1.0, 1.3})},
        {"client_say_hello_", reply({1.05, 1.25})},
    };
    return families;
}

// What a staff member says, in one of the voices above: the file's name,
// the voice and the pitch shares of the syllables. A woman's and a man's
// version of each; the greeting also in the second woman's voice.
struct sStaffPhrase
{
    const char* name;
    const char* voice;
    std::vector<double> pitches;
};

const std::vector<sStaffPhrase>& staffPhrases()
{
    static const std::vector<sStaffPhrase> phrases = {
        {"barista_say_hello_woman1", "woman1", {1.25, 1.0}},
        {"barista_say_hello_woman2", "woman2", {1.25, 1.0}},
        {"barista_say_hello_man1", "man1", {1.25, 1.0}},
        {"what_you_want_woman", "woman1", {1.0, 0.95, 1.3}},
        {"what_you_want_man", "man1", {1.0, 0.95, 1.3}},
        {"take_order_woman", "woman1", {1.1, 0.9}},
        {"take_order_man", "man1", {1.1, 0.9}},
        {"mistake_order_woman", "woman1", {0.95, 0.72}},
        {"mistake_order_man", "man1", {0.95, 0.72}},
    };
    return phrases;
}

const sClientVoice& voiceNamed(const char* _name)
{
    for (const sClientVoice& voice : kClientVoices)
        if (std::string(voice.name) == _name)
            return voice;
    return kClientVoices[0];
}

// Two quick pings, the second a fifth higher: an order is taken.
sTrack makeOkSound()
{
    sTrack track = makePop(880.0, 900.0, 0.07, 0.4f);
    const sTrack second = makePop(1320.0, 1340.0, 0.12, 0.4f);
    track.samples.insert(track.samples.end(), second.samples.begin(), second.samples.end());
    return track;
}

bool writeAll(std::FILE* _file, const ogg_page& _page)
{
    return std::fwrite(_page.header, 1, std::size_t(_page.header_len), _file) ==
               std::size_t(_page.header_len) &&
           std::fwrite(_page.body, 1, std::size_t(_page.body_len), _file) ==
               std::size_t(_page.body_len);
}

// The encoder's state, released on every way out.
struct cEncoder
{
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool analysing = false;

    cEncoder()
    {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ogg_stream_init(&stream, 0x4b6f7276);
    }
    ~cEncoder()
    {
        ogg_stream_clear(&stream);
        if (analysing)
        {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

bool drain(cEncoder& _enc, std::FILE* _file)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&_enc.dsp, &_enc.block) == 1)
    {
        vorbis_analysis(&_enc.block, nullptr);
        vorbis_bitrate_addblock(&_enc.block);
        while (vorbis_bitrate_flushpacket(&_enc.dsp, &packet))
        {
            ogg_stream_packetin(&_enc.stream, &packet);
            while (ogg_stream_pageout(&_enc.stream, &page))
            {
                if (!writeAll(_file, page))
                    return false;
            }
        }
    }
    return true;
}

bool encode(const sTrack& _track, std::FILE* _file)
{
    cEncoder enc;
    if (vorbis_encode_init_vbr(&enc.info, _track.channels, kRate, 0.4f) != 0)
        return false;
    vorbis_comment_add_tag(&enc.comment, "TITLE", "Korvane demo sound");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    enc.analysing = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &comments);
    ogg_stream_packetin(&enc.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&enc.stream, &page))
    {
        if (!writeAll(_file, page))
            return false;
    }

    const std::size_t total = _track.frames();
    const std::size_t chunk = 1024;
    for (std::size_t done = 0; done < total; done += chunk)
    {
        int count = int(std::min(chunk, total - done));
        float** buffer = vorbis_analysis_buffer(&enc.dsp, count);
        for (int n = 0; n < count; ++n)
        {
            for (int c = 0; c < _track.channels; ++c)
                buffer[c][n] =
                    _track.samples[(done + std::size_t(n)) * std::size_t(_track.channels) +
                                   std::size_t(c)];
        }
        vorbis_analysis_wrote(&enc.dsp, count);
        if (!drain(enc, _file))
            return false;
    }
    vorbis_analysis_wrote(&enc.dsp, 0);
    if (!drain(enc, _file))
        return false;
    while (ogg_stream_flush(&enc.stream, &page))
    {
        if (!writeAll(_file, page))
            return false;
    }
    return true;
}

// Written beside the target and renamed over it, so a failed run leaves no
// half file for the build to take as done.
bool writeOgg(const std::string& _path, const sTrack& _track)
{
    const std::string temporary = _path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = encode(_track, file);
    ok = (std::fclose(file) == 0) && ok;
    if (ok)
        ok = std::rename(temporary.c_str(), _path.c_str()) == 0;
    if (!ok)
        std::remove(temporary.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    int exit_code = 0;
    if (!Tools::readOutputFolder(argc, argv, "sound_maker", folder, exit_code))
        return exit_code;
    struct sOutput
    {
        const char* name;
        sTrack (*make)();
    };
    const sOutput outputs[] = {
        {"click.ogg", makeClick},
        {"hover.ogg", makeHover},
        {"chime.ogg", makeChime},
        {"music_loop.ogg", makeMusicLoop},
        {"chatting_woman1.ogg", makeChattingWoman1},
        {"chatting_woman2.ogg", makeChattingWoman2},
        {"chatting_man1.ogg", makeChattingMan1},
        {"chatting_man2.ogg", makeChattingMan2},
        {"machine_work.ogg", makeMachineWork},
        {"prepare_coffee.ogg", makePrepareCoffee},
        {"ready_coffee.ogg", makeReadyCoffee},
        {"box_work.ogg", makeBoxWork},
        {"cashier_money.ogg", makeCashierMoney},
        {"new_day.ogg", makeNewDay},
        {"take_unit.ogg", makeTakeUnit},
        {"put_unit.ogg", makePutUnit},
        {"throw_in_trash.ogg", makeThrowInTrash},
        {"personell_drag_woman.ogg", makePersonellDragWoman},
        {"personell_drag_man.ogg", makePersonellDragMan},
        {"add_unit.ogg", makeAddUnit},
        {"click_empty_unit.ogg", makeClickEmptyUnit},
        {"icemachine_filling.ogg", makeIcemachineFilling},
        {"unit_add_cream.ogg", makeUnitAddCream},
        {"unit_add_flurries.ogg", makeUnitAddFlurries},
        {"unit_add_sirup.ogg", makeUnitAddSirup},
        {"ok_sound.ogg", makeOkSound},
    };
    for (const sOutput& out : outputs)
    {
        const std::string path = folder + "/" + out.name;
        if (!writeOgg(path, out.make()))
        {
            std::fprintf(stderr, "sound_maker: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    for (const sVoiceFamily& family : voiceFamilies())
        for (const sClientVoice& voice : kClientVoices)
        {
            const std::string path = folder + "/" + family.family + voice.name + ".ogg";
            if (!writeOgg(path, family.make(voice)))
            {
                std::fprintf(stderr, "sound_maker: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    for (const sStaffPhrase& phrase : staffPhrases())
    {
        const std::string path = folder + "/" + phrase.name + ".ogg";
        if (!writeOgg(path, makeClientReply(voiceNamed(phrase.voice), phrase.pitches)))
        {
            std::fprintf(stderr, "sound_maker: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
