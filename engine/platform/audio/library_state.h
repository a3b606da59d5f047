#pragma once
// The library's state behind the SQUALL_ calls: the OpenAL device and
// context, the loaded samples and the live channels. One thread only.

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <map>
#include <string>

#include "platform/audio/sound_library.h"

namespace Platform::Audio
{

struct sSample
{
    ALuint buffer = 0;
    int frequency = 0;
    int channels = 0;
    std::int64_t frames = 0;
};

// The channel's own state; the global pause is kept apart from it.
enum eChannelState
{
    CHS_CREATED,
    CHS_PLAYING,
    CHS_PAUSED,
};

struct sChannel
{
    ALuint source = 0;
    int sample = 0;
    int group = 0;
    int volume = 100;
    int pan = 50;
    eChannelState state = CHS_CREATED;
    // Where a source that OpenAL has not started yet will start, in frames.
    std::int64_t pendingFrame = 0;
};

using fRenderSamples = void (*)(ALCdevice*, ALCvoid*, ALCsizei);

struct sLibrary
{
    bool started = false;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    fRenderSamples renderSamples = nullptr;

    fFileOpen fileOpen = nullptr;
    fFileSeek fileSeek = nullptr;
    fFileRead fileRead = nullptr;
    fFileClose fileClose = nullptr;

    bool allPaused = false;
    std::map<int, sSample> samples;
    std::map<int, sChannel> channels;
    // Ids are never reused within a run, not even across a restart.
    int nextSample = 1;
    int nextChannel = 1;
};

struct sOutputChoice
{
    bool loopback = false;
    bool named = false;
    std::string name;
};

sLibrary& library();
sOutputChoice& outputChoice();

// Opens the chosen output and makes its context current; answers an error
// code and leaves nothing open on failure.
int openOutput(sLibrary& _lib, int _sample_rate);
void closeOutput(sLibrary& _lib);

// Stops the channel's source and deletes it; the caller forgets the entry.
void destroyChannelSource(sChannel& _channel);
// Starts or holds the source as the channel's state and the global pause say.
void applyChannelState(const sLibrary& _lib, sChannel& _channel);
// Forgets the channels that played to their end.
void sweepFinishedChannels(sLibrary& _lib);
// The live channel, or none for an unknown id or one that has finished.
sChannel* findChannel(sLibrary& _lib, int _id);

}  // namespace Platform::Audio
