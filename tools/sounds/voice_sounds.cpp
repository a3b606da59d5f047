/*
 * Synthesises wordless speech by adding harmonics of a gliding pitch, weighted by two resonances.
 * makeChatter does the synthesis; the phrase makers join its results end to end, so each joined
 * part has already been scaled to the same peak. The two tables pair output names with a maker to
 * call or with pitch shares, and voiceNamed turns a voice name from the staff table into its
 * parameters.
 */
#include "voice_sounds.h"

#include <cmath>
#include <string>
#include <utility>

namespace SoundMaker
{

namespace
{

// A voice-like murmur: syllables of a pitched buzz whose pitch glides, each
// with its own loudness, through two fixed resonances (the vowel colour).
sTrack makeChatter(double _pitch, double _formant1, double _formant2, int _syllables)
{
    const double syllable = 0.13;
    const double gap = 0.04;
    // Every syllable takes 0.17 s, about 7497 frames, including its gap. The gap after the last
    // one stays in the track, so tracks joined later keep the pause between syllables.
    sTrack track = silence(int(kRate * (syllable + gap) * _syllables));
    for (int k = 0; k < _syllables; ++k)
    {
        // A fixed pattern of rises and falls, like speech without words.
        static const double kGlide[] = {1.0, 1.12, 0.94, 1.06, 0.9, 1.15};
        static const double kLevel[] = {0.9, 1.0, 0.7, 0.85, 0.75, 0.95};
        const double f0 = _pitch * kGlide[k % 6];
        // Even syllables rise by 8% and odd ones fall by 8%. With _pitch 200, the first goes from
        // 200 to 216 Hz, the second from 224 down to about 206. A one-syllable call therefore
        // always rises from exactly _pitch.
        const double f1 = f0 * (k % 2 ? 0.92 : 1.08);
        const int start = int(kRate * (syllable + gap) * k);
        const int length = int(kRate * syllable);
        double phase = 0.0;
        addSound(track, start, length,
                 [&](int, double t)
                 {
                     const double f = f0 + (f1 - f0) * (t / syllable);
                     // Summed frame by frame because the frequency changes; this relies on
                     // addSound calling once per frame, in order.
                     phase += 2 * kPi * f / kRate;
                     double v = 0.0;
                     // Twelve harmonics stay far below half the sample rate: the highest pitch in
                     // the tables, 235 * 1.3 * 1.08, puts the twelfth near 3960 Hz.
                     for (int h = 1; h <= 12; ++h)
                     {
                         const double fh = f * h;
                         // Harmonics near the two resonances sound loudest.
                         const double r1 = 1.0 / (1.0 + std::pow((fh - _formant1) / 150.0, 2));
                         // Peaks at 0.6 and drops to half that 250 Hz away; the first resonance
                         // peaks at 1 and halves at 150 Hz.
                         const double r2 = 0.6 / (1.0 + std::pow((fh - _formant2) / 250.0, 2));
                         v += (r1 + r2 + 0.05) * std::sin(phase * h) / h;
                     }
                     // Zero at both ends of the syllable; squaring it also flattens the slope
                     // there, so syllables start and stop without a click.
                     const double envelope = std::sin(kPi * t / syllable);
                     return kLevel[k % 6] * envelope * envelope * v;
                 });
    }
    // Scaling covers the whole call, so kLevel matters only between syllables made together.
    normalise(track, 0.5f);
    return track;
}

// The returned function owns its pitch shares, since it is called long after the argument is gone.
std::function<sTrack(const sClientVoice&)> reply(std::vector<double> _pitches)
{
    return [pitches = std::move(_pitches)](const sClientVoice& _voice)
    { return makeClientReply(_voice, pitches); };
}

}  // namespace

// The first entry doubles as the fallback of voiceNamed.
const sClientVoice kClientVoices[kClientVoiceCount] = {
    {"woman1", 235.0, 810.0, 1950.0}, {"woman2", 205.0, 660.0, 2320.0},
    {"man1", 128.0, 710.0, 1220.0},   {"man2", 108.0, 555.0, 1720.0},
    {"man3", 92.0, 490.0, 1480.0},
};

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

// A client telling its order: a short phrase of three syllables; the last
// one rises like a request.
sTrack makeOrderPhrase(const sClientVoice& _voice)
{
    sTrack track = makeChatter(_voice.pitch, _voice.formant1, _voice.formant2, 2);
    // For a pitch of 128 this syllable starts at 160 Hz. Plain appending works because both tracks
    // are mono at the same rate.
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

// A client's reply: syllables of the voice, each at its own share of the
// voice's pitch, one after the other.
sTrack makeClientReply(const sClientVoice& _voice, const std::vector<double>& _pitches)
{
    sTrack track;
    for (const double share : _pitches)
    {
        // One call per share gives equally loud syllables without the built-in glide pattern:
        // shares 1.0 and 1.3 of 128 Hz start at 128 and 166.4. No shares give an empty track.
        const sTrack syllable =
            makeChatter(_voice.pitch * share, _voice.formant1, _voice.formant2, 1);
        track.samples.insert(track.samples.end(), syllable.samples.begin(), syllable.samples.end());
    }
    return track;
}

const std::vector<sVoiceFamily>& voiceFamilies()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<sVoiceFamily> families = {
        {"client_make_order_", makeOrderPhrase},
        {"client_leaving_mood_bad_", makeLeavingPhrase},
        {"client_order_declined_", reply({1.05, 0.8})},
        {"click_client_", reply({1.2})},
        {"client_order_accept_frustrated_", reply({0.9, 0.82, 0.74})},
        {"client_thanks_", reply({1.0, 1.3})},
        {"client_say_hello_", reply({1.05, 1.25})},
        {"client_another_order_", reply({1.0, 1.1, 0.95, 1.3})},
        {"client_want_order_", reply({1.1, 0.95, 1.2})},
    };
    return families;
}

const std::vector<sStaffPhrase>& staffPhrases()
{
    // The second field must match a name in kClientVoices; a misspelt one silently gets the first
    // voice.
    static const std::vector<sStaffPhrase> phrases = {
        {"barista_say_hello_woman1", "woman1", {1.25, 1.0}},
        {"barista_say_hello_woman2", "woman2", {1.25, 1.0}},
        {"barista_say_hello_man1", "man1", {1.25, 1.0}},
        {"barista_say_hello_man2", "man2", {1.25, 1.0}},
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
    // Compares the text, not the pointers, so _name must not be null.
    for (const sClientVoice& voice : kClientVoices)
        if (std::string(voice.name) == _name)
            return voice;
    return kClientVoices[0];
}

}  // namespace SoundMaker
