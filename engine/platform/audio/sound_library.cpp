/*
 * Holds the single library state and the calls that act on the library as a whole: start,
 * shutdown, file callbacks, stop, global pause and group volume. It also supplies the channel
 * helpers that the other SQUALL_ calls share. SQUALL_Init must succeed first, then
 * SQUALL_SetFileCallbacks, before samples can be loaded; SQUALL_Free undoes both. Finished
 * channels are not reported by OpenAL but noticed when a call looks at them, and their sources are
 * deleted then.
 */
#include "platform/audio/sound_library.h"

#include <cmath>

#include "platform/audio/library_state.h"
#include "platform/audio/pcm_data.h"

namespace Platform::Audio
{

sLibrary& library()
{
    static sLibrary s_library;
    return s_library;
}

void destroyChannelSource(sChannel& _channel)
{
    if (_channel.source)
    {
        alSourceStop(_channel.source);
        // Detaches the buffer, so that the sample can be deleted afterwards.
        alSourcei(_channel.source, AL_BUFFER, 0);
        alDeleteSources(1, &_channel.source);
        // Zero marks the source as gone and makes a second call do nothing.
        _channel.source = 0;
    }
}

void applyChannelState(const sLibrary& _lib, sChannel& _channel)
{
    ALint al_state = AL_INITIAL;
    alGetSourcei(_channel.source, AL_SOURCE_STATE, &al_state);
    // A channel sounds only if its own state and the global pause both allow it. OpenAL is called
    // just when that differs from what the source is doing, because playing a source that already
    // plays would restart it from the beginning.
    bool audible = _channel.state == CHS_PLAYING && !_lib.allPaused;
    if (audible && al_state != AL_PLAYING)
        alSourcePlay(_channel.source);
    else if (!audible && al_state == AL_PLAYING)
        alSourcePause(_channel.source);
}

namespace
{

// OpenAL stops a source only when it plays to its end: nothing here stops
// one without deleting it.
bool hasFinished(const sChannel& _channel)
{
    ALint al_state = AL_INITIAL;
    alGetSourcei(_channel.source, AL_SOURCE_STATE, &al_state);
    return al_state == AL_STOPPED;
}

}  // namespace

void sweepFinishedChannels(sLibrary& _lib)
{
    for (auto it = _lib.channels.begin(); it != _lib.channels.end();)
    {
        if (hasFinished(it->second))
        {
            destroyChannelSource(it->second);
            it = _lib.channels.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

// The pointer leads into the map and holds until that entry is erased, for example by a sweep or a
// stop. Adding other channels does not move it.
sChannel* findChannel(sLibrary& _lib, int _id)
{
    auto it = _lib.channels.find(_id);
    if (it == _lib.channels.end())
        return nullptr;
    if (hasFinished(it->second))
    {
        destroyChannelSource(it->second);
        _lib.channels.erase(it);
        return nullptr;
    }
    return &it->second;
}

int SQUALL_Init(const sInitParameters* _parameters)
{
    sLibrary& lib = library();
    // A second start without SQUALL_Free in between is refused, and the running output is left
    // alone.
    if (lib.started || !_parameters)
        return SE_BAD_PARAMETERS;
    if (_parameters->sampleRate < kMinSampleRate || _parameters->sampleRate > kMaxSampleRate)
        return SE_BAD_PARAMETERS;
    int result = openOutput(lib, _parameters->sampleRate);
    if (result < 0)
        return result;
    lib.started = true;
    lib.allPaused = false;
    return SE_OK;
}

void SQUALL_Free()
{
    sLibrary& lib = library();
    // Sources and buffers can only be deleted while their context exists, so this comes before
    // closeOutput. Without a context there is nothing to delete, and the call is harmless when the
    // library is not started.
    if (lib.context)
    {
        // Channels go before samples, because a buffer still attached to a source cannot be
        // deleted.
        for (auto& [id, channel] : lib.channels)
            destroyChannelSource(channel);
        for (auto& [id, sample] : lib.samples)
            alDeleteBuffers(1, &sample.buffer);
    }
    lib.channels.clear();
    lib.samples.clear();
    closeOutput(lib);
    lib.started = false;
    lib.allPaused = false;
    lib.fileOpen = nullptr;
    lib.fileSeek = nullptr;
    lib.fileRead = nullptr;
    lib.fileClose = nullptr;
}

int SQUALL_SetFileCallbacks(fFileOpen _open, fFileSeek _seek, fFileRead _read, fFileClose _close)
{
    sLibrary& lib = library();
    if (!lib.started)
        return SE_NOT_INITIALISED;
    // The four callbacks are taken together or not at all, so a refused call keeps the earlier
    // set.
    if (!_open || !_seek || !_read || !_close)
        return SE_BAD_PARAMETERS;
    lib.fileOpen = _open;
    lib.fileSeek = _seek;
    lib.fileRead = _read;
    lib.fileClose = _close;
    return SE_OK;
}

// The preset is ignored; the answer only tells whether the library is started.
int SQUALL_Listener_EAX_SetPreset(int)
{
    return library().started ? SE_OK : SE_NOT_INITIALISED;
}

int SQUALL_Stop()
{
    sLibrary& lib = library();
    if (!lib.started)
        return SE_NOT_INITIALISED;
    for (auto& [id, channel] : lib.channels)
        destroyChannelSource(channel);
    // Samples stay loaded and the global pause stays as it was, so a channel created later under
    // that pause is still held.
    lib.channels.clear();
    return SE_OK;
}

int SQUALL_Pause(int _pause)
{
    sLibrary& lib = library();
    if (!lib.started)
        return SE_NOT_INITIALISED;
    // A finished source would start over if it were played again on resume.
    sweepFinishedChannels(lib);
    // The pause is kept outside the channels' own states. With one channel playing and one paused,
    // lifting it resumes the first and leaves the second paused.
    lib.allPaused = _pause != 0;
    for (auto& [id, channel] : lib.channels)
        applyChannelState(lib, channel);
    return SE_OK;
}

int SQUALL_ChannelGroup_SetVolume(int _group, int _volume)
{
    sLibrary& lib = library();
    if (!lib.started)
        return SE_NOT_INITIALISED;
    if (_volume < 0)
        return SE_BAD_PARAMETERS;
    // Reaches only the channels that exist now. One played later in the same group starts with the
    // volume given to SQUALL_Sample_PlayEx.
    for (auto& [id, channel] : lib.channels)
    {
        if (channel.group == _group)
        {
            // Replaces the channel's own volume instead of scaling it, so SQUALL_Channel_GetVolume
            // answers the group's value afterwards.
            channel.volume = _volume;
            alSourcef(channel.source, AL_GAIN, float(_volume) / 100.0f);
        }
    }
    return SE_OK;
}

}  // namespace Platform::Audio
