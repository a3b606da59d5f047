/*
 * Plays loaded samples on channels and controls those channels by id. SQUALL_Sample_PlayEx gives
 * each new channel its own OpenAL source, stores it in the library's map and answers the id that
 * the SQUALL_Channel_ calls take. Most of those calls go through lookUp, which refuses a stopped
 * library and drops a channel that has played to its end. Changes of state are written to the
 * channel first and then carried to OpenAL by applyChannelState, which also weighs the global
 * pause. Positions are milliseconds outside and frames of the sample inside.
 */
#include <cmath>

#include "platform/audio/library_state.h"
#include "platform/audio/sound_library.h"

namespace Platform::Audio
{

namespace
{

void applyPan(const sChannel& _channel)
{
    // Pan 0 is hard left, 100 hard right: a direction on the unit circle in
    // front of the listener, so the distance (and the gain) stays the same.
    float x = float(_channel.pan - 50) / 50.0f;
    // Pan 50 gives x 0 and z -1, straight ahead; pan 75 gives x 0.5 and z about -0.87. The fmax
    // keeps a rounding error from putting a negative number under the root.
    float z = -std::sqrt(std::fmax(0.0f, 1.0f - x * x));
    alSource3f(_channel.source, AL_POSITION, x, 0.0f, z);
}

const sSample* sampleOf(const sLibrary& _lib, const sChannel& _channel)
{
    auto it = _lib.samples.find(_channel.sample);
    return it == _lib.samples.end() ? nullptr : &it->second;
}

// Milliseconds to frames, rounded up so that reading the position back gives
// the same milliseconds.
std::int64_t framesOf(std::int64_t _ms, int _frequency)
{
    // At 22050 Hz, 1 ms is 22.05 frames and becomes 23, which reads back as 1 ms; 22 frames would
    // read back as 0.
    return (_ms * _frequency + 999) / 1000;
}

int millisecondsOf(std::int64_t _frames, int _frequency)
{
    return int(_frames * 1000 / _frequency);
}

// A paused source counts as running because OpenAL still reports its offset. One not yet started
// does not, and its position is kept in pendingFrame.
bool isRunningInOpenAL(const sChannel& _channel)
{
    ALint al_state = AL_INITIAL;
    alGetSourcei(_channel.source, AL_SOURCE_STATE, &al_state);
    return al_state == AL_PLAYING || al_state == AL_PAUSED;
}

// The live channel for a call, or the error code to answer.
int lookUp(int _id, sChannel*& _channel)
{
    sLibrary& lib = library();
    if (!lib.started)
        return SE_NOT_INITIALISED;
    // findChannel removes a finished channel as it looks, so a finished id gets the same answer as
    // an unknown one.
    _channel = findChannel(lib, _id);
    return _channel ? SE_OK : SE_BAD_PARAMETERS;
}

}  // namespace

// Answers the new channel's id, or an error code. The unnamed parameter is ignored, and the
// channel is registered only after its source has been set up without error.
int SQUALL_Sample_PlayEx(int _sample, int _loop, int _group, int _start, int, int _volume,
                         int _frequency, int _pan)
{
    sLibrary& lib = library();
    if (!lib.started)
        return SE_NOT_INITIALISED;
    auto sample = lib.samples.find(_sample);
    if (sample == lib.samples.end() || _volume < 0 || _frequency <= 0 || _pan < 0 || _pan > 100)
        return SE_BAD_PARAMETERS;
    // Gives back the sources of finished channels first, since OpenAL has a limited number of
    // them.
    sweepFinishedChannels(lib);

    // Clears any error left by earlier calls, so that the checks below see only what happens here.
    alGetError();
    sChannel channel;
    alGenSources(1, &channel.source);
    if (alGetError() != AL_NO_ERROR)
        return SE_NO_FREE_CHANNEL;
    channel.sample = _sample;
    channel.group = _group;
    channel.volume = _volume;
    channel.pan = _pan;
    channel.state = _start ? CHS_PLAYING : CHS_CREATED;

    alSourcei(channel.source, AL_BUFFER, ALint(sample->second.buffer));
    alSourcei(channel.source, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
    // The position is relative to the listener and has no distance falloff, so it serves for the
    // pan alone.
    alSourcei(channel.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(channel.source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(channel.source, AL_GAIN, float(_volume) / 100.0f);
    // Pitch is a ratio to the sample's own rate: 44100 asked of a 22050 Hz sample gives 2.0, twice
    // as fast and an octave up.
    alSourcef(channel.source, AL_PITCH, float(_frequency) / float(sample->second.frequency));
    applyPan(channel);
    if (alGetError() != AL_NO_ERROR)
    {
        destroyChannelSource(channel);
        return SE_BAD_PARAMETERS;
    }

    int id = lib.nextChannel++;
    sChannel& stored = lib.channels[id] = channel;
    // Under a global pause the source is not started here; the channel keeps its state and starts
    // when the pause is lifted.
    applyChannelState(lib, stored);
    return id;
}

// Starts a created channel and resumes a paused one. One already playing goes on undisturbed,
// because applyChannelState does not play a playing source again.
int SQUALL_Channel_Start(int _channel)
{
    sChannel* channel = nullptr;
    if (int error = lookUp(_channel, channel))
        return error;
    channel->state = CHS_PLAYING;
    applyChannelState(library(), *channel);
    return SE_OK;
}

int SQUALL_Channel_Pause(int _channel, int _pause)
{
    sChannel* channel = nullptr;
    if (int error = lookUp(_channel, channel))
        return error;
    // Lifting the pause acts only on a paused channel, so a created one is not started by it. A
    // created channel that was paused does start when the pause is lifted.
    if (_pause)
        channel->state = CHS_PAUSED;
    else if (channel->state == CHS_PAUSED)
        channel->state = CHS_PLAYING;
    applyChannelState(library(), *channel);
    return SE_OK;
}

// Searches the map itself because it needs the iterator to erase. A channel that finished but has
// not been swept yet is therefore still stopped with SE_OK.
int SQUALL_Channel_Stop(int _channel)
{
    sLibrary& lib = library();
    if (!lib.started)
        return SE_NOT_INITIALISED;
    auto it = lib.channels.find(_channel);
    if (it == lib.channels.end())
        return SE_BAD_PARAMETERS;
    destroyChannelSource(it->second);
    lib.channels.erase(it);
    return SE_OK;
}

int SQUALL_Channel_Status(int _channel)
{
    sChannel* channel = nullptr;
    if (int error = lookUp(_channel, channel))
        return error;
    // This is the channel's own state: under a global pause a playing channel still reports
    // CS_PLAYING. One never started reports CS_NONE.
    switch (channel->state)
    {
        case CHS_PLAYING:
            return CS_PLAYING;
        case CHS_PAUSED:
            return CS_PAUSED;
        default:
            return CS_NONE;
    }
}

int SQUALL_Channel_GetLength(int _channel)
{
    sChannel* channel = nullptr;
    if (int error = lookUp(_channel, channel))
        return error;
    const sSample* sample = sampleOf(library(), *channel);
    // The length is measured at the sample's own rate, whatever frequency the channel plays at.
    return sample ? millisecondsOf(sample->frames, sample->frequency) : SE_BAD_PARAMETERS;
}

int SQUALL_Channel_GetPlayPosition(int _channel)
{
    sChannel* channel = nullptr;
    if (int error = lookUp(_channel, channel))
        return error;
    const sSample* sample = sampleOf(library(), *channel);
    if (!sample)
        return SE_BAD_PARAMETERS;
    // Used until the source has been started; from then on the offset comes from OpenAL.
    std::int64_t frame = channel->pendingFrame;
    if (isRunningInOpenAL(*channel))
    {
        ALint offset = 0;
        alGetSourcei(channel->source, AL_SAMPLE_OFFSET, &offset);
        frame = offset;
    }
    return millisecondsOf(frame, sample->frequency);
}

int SQUALL_Channel_SetPlayPosition(int _channel, int _position)
{
    sChannel* channel = nullptr;
    if (int error = lookUp(_channel, channel))
        return error;
    const sSample* sample = sampleOf(library(), *channel);
    if (!sample || _position < 0)
        return SE_BAD_PARAMETERS;
    std::int64_t frame = framesOf(_position, sample->frequency);
    // The end itself is not a valid position: in a sample of 44100 frames at 44100 Hz, 1000 ms is
    // refused and 999 ms becomes frame 44056.
    if (frame >= sample->frames)
        return SE_BAD_PARAMETERS;
    // OpenAL moves a running source at once and keeps the offset of one it
    // has not started for its start; only the running one can report it.
    alSourcei(channel->source, AL_SAMPLE_OFFSET, ALint(frame));
    if (!isRunningInOpenAL(*channel))
        channel->pendingFrame = frame;
    return SE_OK;
}

int SQUALL_Channel_SetVolume(int _channel, int _volume)
{
    sChannel* channel = nullptr;
    if (int error = lookUp(_channel, channel))
        return error;
    if (_volume < 0)
        return SE_BAD_PARAMETERS;
    channel->volume = _volume;
    // Volume 100 is gain 1.0. This is the same gain that SQUALL_ChannelGroup_SetVolume sets, so
    // the later of the two calls wins.
    alSourcef(channel->source, AL_GAIN, float(_volume) / 100.0f);
    return SE_OK;
}

int SQUALL_Channel_GetVolume(int _channel)
{
    sChannel* channel = nullptr;
    if (int error = lookUp(_channel, channel))
        return error;
    return channel->volume;
}

int SQUALL_Channel_SetPan(int _channel, int _pan)
{
    sChannel* channel = nullptr;
    if (int error = lookUp(_channel, channel))
        return error;
    if (_pan < 0 || _pan > 100)
        return SE_BAD_PARAMETERS;
    channel->pan = _pan;
    applyPan(*channel);
    return SE_OK;
}

int SQUALL_Channel_GetPan(int _channel)
{
    sChannel* channel = nullptr;
    if (int error = lookUp(_channel, channel))
        return error;
    return channel->pan;
}

}  // namespace Platform::Audio
