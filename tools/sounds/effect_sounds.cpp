/*
 * Synthesises the game's effects and a stereo music loop from sines, decaying envelopes and seeded
 * noise, without reading any recordings. A maker sizes a track, mixes its voices in, sets the
 * level with normalise and returns the track by value. Single-channel voices go through addSound,
 * whose callback gives the sample for a frame number and a time in seconds; callbacks that keep a
 * phase or a noise state rely on being called once a frame, in order. The stereo tracks use
 * addNote, which writes left and right samples itself. Makers share no state, and fixed seeds keep
 * the noise the same in every run.
 */
#include "effect_sounds.h"

#include <cmath>

namespace SoundMaker
{

namespace
{

// Equal temperament around note 69 at 440 Hz: twelve steps double the frequency, so 57 gives 220
// Hz and 60 about 261.6 Hz.
double noteFrequency(int _midi)
{
    return 440.0 * std::pow(2.0, (_midi - 69) / 12.0);
}

// Adds a plucked note; what runs past the end comes in again at the start,
// so the track loops without a click.
void addNote(sTrack& _track, double _start, double _length, int _midi, double _level, double _pan)
{
    // The track must already be sized for two channels: the wrap below divides by this count, and
    // each frame is written as a pair of samples.
    const std::size_t total = _track.frames();
    const double frequency = noteFrequency(_midi);
    const int frames = int(_length * kRate);
    const std::size_t first = std::size_t(_start * kRate);
    // A pan of 0 is fully left and 1 fully right. The squares of cosine and sine add up to 1, so
    // loudness holds across the range; 0.5 gives each side about 0.71 of the level.
    const double left = _level * std::cos(_pan * kPi / 2);
    const double right = _level * std::sin(_pan * kPi / 2);
    for (int n = 0; n < frames; ++n)
    {
        double t = double(n) / kRate;
        // A 5 ms attack, a decay tied to the note's length and a 10 ms ramp at the end. The ramp
        // matters because the decay alone still leaves about 6% at the last frame, which would be
        // heard as a click.
        double envelope = std::fmin(1.0, t / 0.005) * std::exp(-t / (_length * 0.35)) *
                          std::fmin(1.0, double(frames - n) / (kRate * 0.01));
        double v = envelope *
                   (std::sin(2 * kPi * frequency * t) + 0.3 * std::sin(4 * kPi * frequency * t) +
                    0.1 * std::sin(6 * kPi * frequency * t));
        // In the 8 second music loop the last picked note starts at 7.75 s and lasts 0.75 s, so
        // its final half second lands on the first half second of the track.
        std::size_t at = (first + std::size_t(n)) % total;
        _track.samples[2 * at] += float(v * left);
        _track.samples[2 * at + 1] += float(v * right);
    }
}

// A ring of the till: a struck bell with a bright second partial.
void addBell(sTrack& _track, double _start, double _frequency, double _level)
{
    // The bell rings to the end of the track with no ramp of its own, so the caller has to fade
    // the tail. The upper partial dies about three times as fast as the fundamental: the strike is
    // bright and the ringing plain.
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
                 // The phase is summed step by step so that the pitch heard is exactly f.
                 // Multiplying a moving f by t would make the glide run twice as far.
                 phase += 2 * kPi * f / kRate;
                 const double envelope = std::fmin(1.0, t / 0.003) * std::exp(-t / (_length * 0.3));
                 return envelope * std::sin(phase);
             });
    normalise(track, _peak);
    return track;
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
                 // Unsigned overflow wraps, which this generator relies on. The lowest bits repeat
                 // after short periods, so the next line drops eight of them.
                 state = state * 1103515245u + 12345u;
                 // Maps 0 to 65535 onto -1 to just under 1; 32768 becomes 0.
                 const double white = double((state >> 8) & 0xFFFF) / 32768.0 - 1.0;
                 // A one-pole low-pass: each frame moves part of the way to the new noise value. A
                 // small factor such as 0.03 leaves a dull rumble, 0.5 keeps much of the hiss, and
                 // 1 would filter nothing.
                 low += _smoothing * (white - low);
                 // The pulse swings the level between 0.2 and 1.0, _pulse times a second; zero or
                 // less leaves it steady.
                 const double pulse =
                     _pulse > 0.0 ? 0.6 + 0.4 * std::sin(2 * kPi * _pulse * t) : 1.0;
                 const double fade =
                     std::fmin(1.0, t / 0.01) * std::fmin(1.0, double(frames - n) / (kRate * 0.05));
                 return low * pulse * fade;
             });
    normalise(track, _peak);
    return track;
}

// A short swish of filtered noise, then a pop gliding down as the staff
// member lands: the voice sets the pop's pitch.
sTrack makePersonellDrag(double _from, double _to, unsigned _seed)
{
    sTrack track;
    const int swish = kRate * 12 / 100;
    const sTrack landing = makePop(_from, _to, 0.12, 1.0f);
    // Room for the swish and the landing end to end. Sample counts are added to frame counts here,
    // which holds for one channel only.
    track.samples.assign(std::size_t(swish) + landing.samples.size(), 0.0f);
    unsigned state = _seed;
    double low = 0.0;
    for (int n = 0; n < swish; ++n)
    {
        state = state * 1103515245u + 12345u;
        const double white = double((state >> 8) & 0xFFFF) / 32768.0 - 1.0;
        low += 0.15 * (white - low);
        // Half a sine over the swish: silent at the start, loudest in the middle and almost silent
        // where the landing takes over.
        const double phase = double(n) / swish;
        track.samples[std::size_t(n)] = float(0.6 * low * std::sin(kPi * phase));
    }
    for (std::size_t n = 0; n < landing.samples.size(); ++n)
        track.samples[std::size_t(swish) + n] += 0.8f * landing.samples[n];
    normalise(track, 0.5f);
    return track;
}

}  // namespace

sTrack makeClick()
{
    // The 40 ms are more than six decay times of 6 ms, so only about 0.1% is left at the end and
    // no closing ramp is needed.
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
    // The ratio multiplies the base frequency, so 2.76 gives 2428.8 Hz; the decay is the time in
    // seconds in which the partial falls to about 37%. Higher partials fade sooner.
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
    // After 1.5 s the lowest partial still has about 8% of its level, so the last twentieth of a
    // second is ramped down.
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

sTrack makeMusicLoop()
{
    // Four chords of four beats at 120 beats a minute: C, A minor, F, G.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const double beat = 0.5;
    sTrack track;
    track.channels = 2;
    // Eight seconds, two samples a frame. This must equal four bars of four half-second beats, or
    // the wrapped notes and the repeat fall out of time.
    track.samples.assign(std::size_t(kRate) * 8 * 2, 0.0f);
    for (int bar = 0; bar < 4; ++bar)
    {
        const double bar_start = bar * 4 * beat;
        // The bass holds the chord's first note two octaves down for the whole bar, panned a
        // little left; the picked notes sit as far to the right.
        addNote(track, bar_start, 4 * beat, chords[bar][0] - 24, 0.5, 0.35);
        for (int step = 0; step < 8; ++step)
        {
            static const int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            // Eight half-beat steps, the fifth an octave higher. The first bar plays 60, 64, 67,
            // 64, 72, 67, 64, 67.
            int note = chords[bar][kPattern[step]] + (step == 4 ? 12 : 0);
            addNote(track, bar_start + step * beat / 2, beat * 1.5, note, 0.3, 0.65);
        }
    }
    normalise(track, 0.6f);
    return track;
}

// A switch clicks, then the grinder spins up from a low to a busy hum.
sTrack makePrepareCoffee()
{
    const int frames = kRate * 7 / 10;
    sTrack track = silence(frames);
    addSound(track, 0, int(0.02 * kRate),
             [](int, double t)
             { return 0.6 * std::sin(2 * kPi * 2400 * t) * std::exp(-t / 0.004); });
    // The grinder takes what is left after 0.05 s, by when the 20 ms click is over.
    const int grind = frames - int(0.05 * kRate);
    double phase = 0.0;
    addSound(track, int(0.05 * kRate), grind,
             [&](int n, double t)
             {
                 // Rises from 90 to 250 Hz in 0.4 s and then holds; at 0.2 s it is at 170 Hz. The
                 // phase is summed, so the wave stays unbroken while the pitch moves.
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
                 // Taking the low-passed part away from the noise leaves the high hiss. The
                 // envelope falls in a straight line to nothing over the quarter second.
                 return 0.3 * (white - low) * envelope;
             });
    // Starts 50 ms before the hiss ends, so the two overlap. Sines begin at zero, so the bell
    // needs no attack ramp.
    addSound(track, int(0.2 * kRate), frames - int(0.2 * kRate),
             [](int, double t)
             {
                 return 0.5 * std::sin(2 * kPi * 1320 * t) * std::exp(-t / 0.12) +
                        0.2 * std::sin(2 * kPi * 2640 * t) * std::exp(-t / 0.06);
             });
    normalise(track, 0.5f);
    return track;
}

// Low hum with bubbles: a steady tone and short rising blips.
sTrack makeMachineWork()
{
    const int frames = kRate * 6 / 5;
    sTrack track = silence(frames);
    addSound(track, 0, frames,
             [=](int n, double t)
             {
                 const double fade =
                     std::fmin(1.0, t / 0.05) * std::fmin(1.0, double(frames - n) / (kRate * 0.1));
                 return fade *
                        (0.3 * std::sin(2 * kPi * 110 * t) + 0.15 * std::sin(2 * kPi * 220 * t));
             });
    // Uneven gaps keep the bubbling from sounding like a rhythm. The last blip ends at 1.02 s,
    // well inside the 1.2 s track.
    const double bubbles[] = {0.1, 0.27, 0.41, 0.58, 0.66, 0.83, 0.97};
    for (double at : bubbles)
    {
        addSound(track, int(at * kRate), int(0.05 * kRate),
                 [](int, double t)
                 {
                     // As f is multiplied by t, the pitch heard climbs twice as fast as f itself:
                     // from 500 Hz to about 1400 Hz by the end of the 50 ms blip.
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
                 // Opens and closes the noise fully 14 times a second, which makes between five
                 // and six bursts in 0.4 s.
                 const double bursts = 0.5 + 0.5 * std::sin(2 * kPi * 14 * t);
                 const double fade =
                     std::fmin(1.0, t / 0.01) * std::fmin(1.0, double(frames - n) / (kRate * 0.05));
                 return (white - low) * bursts * fade;
             });
    normalise(track, 0.4f);
    return track;
}

sTrack makeCashierMoney()
{
    const int frames = kRate * 7 / 10;
    sTrack track = silence(frames);
    addBell(track, 0.0, 1568.0, 0.8);
    addBell(track, 0.09, 2093.0, 0.7);
    // Both bells are still ringing at the end, the later one at about 9% of its fundamental, so
    // the mixed track is faded over its last twentieth of a second. Indexing samples by frame
    // number relies on a single channel.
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
    // Two seconds of two channels. The last note ends at 1.76 s, so nothing reaches the wrap in
    // addNote and no tail is heard at the start.
    track.samples.assign(std::size_t(kRate) * 2 * 2, 0.0f);
    addNote(track, 0.0, 1.2, 72, 0.5, 0.3);
    addNote(track, 0.18, 1.2, 76, 0.5, 0.5);
    addNote(track, 0.36, 1.4, 79, 0.6, 0.7);
    normalise(track, 0.6f);
    return track;
}

// Taking glides up and putting down glides down, so the two actions can be told apart by ear.
sTrack makeTakeUnit()
{
    return makePop(420.0, 900.0, 0.09, 0.45f);
}

sTrack makePutUnit()
{
    return makePop(700.0, 330.0, 0.1, 0.45f);
}

// A cart's box set down on the shelf: a low double knock.
sTrack makeAddUnit()
{
    sTrack track = silence(kRate * 3 / 10);
    for (double start : {0.0, 0.12})
    {
        // The second knock starts 0.12 s in, when the first has fallen to about 5%, so they are
        // heard as two.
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
        // Nine clicks, 50 ms apart from 0.03 s to 0.43 s. Each dies away within a few hundredths
        // of a second, so they hardly overlap.
        const int first = int((0.03 + 0.05 * i) * kRate);
        // Cycles through 2200, 2500 and 2800 Hz so that neighbouring clicks differ.
        const double pitch = 2200.0 + 300.0 * (i % 3);
        addSound(track, first, int(track.frames()) - first,
                 [pitch](int, double t)
                 { return std::sin(2 * kPi * pitch * t) * std::exp(-t / 0.008); });
    }
    normalise(track, 0.4f);
    return track;
}

// The three topping sounds differ only in the arguments to makeNoise. Cream is soft with slow
// pulses, flurries are brighter with 25 pulses a second, and syrup is the dullest and slowest.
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
    // The thump comes in 20 ms before the rustle ends, when the rustle is down to 8% of its level,
    // so no gap is heard.
    const int thump = rustle - kRate / 50;
    addSound(track, thump, frames - thump,
             [](int, double t)
             { return std::sin(2 * kPi * (90.0 - 40.0 * t) * t) * std::exp(-t / 0.05); });
    normalise(track, 0.6f);
    return track;
}

// Both voices share one recipe; the man's pop lies about an octave lower, and another seed varies
// the swish.
sTrack makePersonellDragWoman()
{
    return makePersonellDrag(620.0, 380.0, 24680u);
}

sTrack makePersonellDragMan()
{
    return makePersonellDrag(330.0, 190.0, 13579u);
}

// Two quick pings, the second a fifth higher: an order is taken.
sTrack makeOkSound()
{
    sTrack track = makePop(880.0, 900.0, 0.07, 0.4f);
    const sTrack second = makePop(1320.0, 1340.0, 0.12, 0.4f);
    // Appended, not mixed: the second ping starts when the first one's 70 ms are over. Each was
    // normalised to the same level on its own, so the result needs no further scaling.
    track.samples.insert(track.samples.end(), second.samples.begin(), second.samples.end());
    return track;
}

// A plain 1000 Hz tone of 5 ms, ramped in and out over a millisecond so that
// it does not click.
sTrack makeCheatBeep()
{
    const int frames = kRate * 5 / 1000;
    sTrack track = silence(frames);
    addSound(track, 0, frames,
             [frames](int n, double t)
             {
                 // The nearer end of the tone sets the ramp: 0 at the first frame, 1 from one
                 // millisecond in until one millisecond before the end.
                 const double edge = std::fmin(1.0, std::fmin(n, frames - n) / (kRate / 1000.0));
                 return edge * std::sin(2 * kPi * 1000 * t);
             });
    normalise(track, 0.5f);
    return track;
}

}  // namespace SoundMaker
