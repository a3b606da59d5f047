#pragma once
// The voices: murmured syllables of a pitched buzz through the two
// resonances of a vowel, in the clients' five voices and the staff's; what
// each says is a phrase of such syllables (the list of files in
// sound_maker.cpp says how each sounds).

#include <functional>
#include <vector>

#include "sound_track.h"

namespace SoundMaker
{

// A client's voice: its pitch and the two resonances of its vowel.
struct sClientVoice
{
    const char* name;
    double pitch;
    double formant1;
    double formant2;
};

// woman1, woman2, man1, man2, man3; the staff speak in the first three.
constexpr int kClientVoiceCount = 5;
extern const sClientVoice kClientVoices[kClientVoiceCount];

// The murmur of characters that start to chat, in four voices.
sTrack makeChattingWoman1();
sTrack makeChattingWoman2();
sTrack makeChattingMan1();
sTrack makeChattingMan2();

// A client's reply: syllables of the voice, each at its own share of the
// voice's pitch, one after the other.
sTrack makeClientReply(const sClientVoice& _voice, const std::vector<double>& _pitches);

// What a client says in every voice, by the file name's start: the order,
// the sigh of leaving unhappy and the replies, these as pitch shares of
// their syllables.
struct sVoiceFamily
{
    const char* family;
    std::function<sTrack(const sClientVoice&)> make;
};

const std::vector<sVoiceFamily>& voiceFamilies();

// What a staff member says, in one of the voices above: the file's name,
// the voice and the pitch shares of the syllables. A woman's and a man's
// version of each; the greeting also in the second woman's voice.
struct sStaffPhrase
{
    const char* name;
    const char* voice;
    std::vector<double> pitches;
};

const std::vector<sStaffPhrase>& staffPhrases();

// The voice of that name; the first voice for an unknown name.
const sClientVoice& voiceNamed(const char* _name);

}  // namespace SoundMaker
