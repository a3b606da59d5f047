#pragma once
// The sound library the engine's sound manager and channels call: samples
// loaded through the caller's file callbacks and played on numbered channels
// that belong to channel groups. Mixed by OpenAL; OGG Vorbis and PCM WAV
// samples are decoded into memory when they are loaded.
//
// Every call answers a negative error code on failure. Sample and channel ids
// are never reused within a run, so a stale id is simply unknown. A channel
// lives from SQUALL_Sample_PlayEx until it is stopped or, once started, plays
// to its end without looping; a channel created without being started is kept
// until it is stopped. Lengths and positions are in milliseconds; volumes and
// pans are 0 to 100 (pan 50 is the centre). Everything runs on the caller's
// one thread; the file callbacks are called inside SQUALL_Sample_LoadFile,
// and an exception they throw passes out of that call.

#include <cstdint>

namespace Platform::Audio
{

// The caller's parameter record: ten integers, then three factors. Only the
// output rate is used by this mixer; the other fields keep the record whole
// and have no effect here.
struct sInitParameters
{
    std::int32_t leading[2] = {0, 0};
    std::int32_t sampleRate = 44100;
    std::int32_t bitsPerSample = 16;
    std::int32_t trailing[6] = {0, 0, 0, 0, 0, 0};
    float factors[3] = {1.0f, 1.0f, 1.0f};
};

// The library's result codes.
enum eSquallError
{
    SE_OK = 0,
    SE_NO_DEVICE = -1,
    SE_NO_MEMORY = -2,
    SE_NOT_INITIALISED = -3,
    SE_BAD_PARAMETERS = -4,
    SE_OUTPUT_CREATION = -6,
    SE_NO_FREE_CHANNEL = -10,
    SE_BUFFER_FILL = -13,
    SE_NOT_SUPPORTED = -15,
    SE_SAMPLE_INIT = -25,
    SE_BAD_SAMPLE = -26,
};

// What SQUALL_Channel_Status answers for a live channel: created and not
// started yet (or stopped) is neither playing nor paused. A channel held only
// by the global pause reports its own state.
enum eChannelStatus
{
    CS_NONE = 0,
    CS_PLAYING = 1,
    CS_PAUSED = 2,
};

// The file callbacks. Open answers a handle, 0 for failure. Seek is asked only
// for the size (position 0 from the end, mode 2); the file is read from its
// start to its end in order and closed once.
using fFileOpen = unsigned int (*)(const char* _name);
using fFileSeek = int (*)(unsigned int _handle, int _position, int _seek_mode);
using fFileRead = int (*)(unsigned int _handle, void* _buffer, int _size);
using fFileClose = void (*)(unsigned int _handle);

int SQUALL_Init(const sInitParameters* _parameters);
// Stops everything, unloads every sample and closes the output. Harmless when
// the library never started.
void SQUALL_Free();
int SQUALL_SetFileCallbacks(fFileOpen _open, fFileSeek _seek, fFileRead _read, fFileClose _close);
// Room presets need an effects unit this mixer does not drive: accepted, no effect.
int SQUALL_Listener_EAX_SetPreset(int _preset);
// Stops and forgets every channel; samples stay loaded.
int SQUALL_Stop();
// Pauses (1) or resumes (0) every channel at once, apart from each channel's own pause.
int SQUALL_Pause(int _pause);

// Samples are always decoded into memory; the memory flag and the defaults
// record are accepted as the caller passes them. Answers the sample id.
int SQUALL_Sample_LoadFile(char* _file_name, int _memory_flag, const void* _defaults);
// Stops the sample's channels first.
int SQUALL_Sample_Unload(int _sample);
// The sample's own rate in hertz.
int SQUALL_Sample_GetFileFrequency(int _sample);
// Answers the channel id. The frequency sets the playback rate (the file's
// own rate plays it unchanged); the priority is not used.
int SQUALL_Sample_PlayEx(int _sample, int _loop, int _group, int _start, int _priority, int _volume,
                         int _frequency, int _pan);

// Sets the volume of every live channel of the group.
int SQUALL_ChannelGroup_SetVolume(int _group, int _volume);

int SQUALL_Channel_Start(int _channel);
// 1 pauses, 0 resumes; a created channel that is paused starts when resumed.
int SQUALL_Channel_Pause(int _channel, int _pause);
int SQUALL_Channel_Stop(int _channel);
int SQUALL_Channel_Status(int _channel);
int SQUALL_Channel_GetLength(int _channel);
int SQUALL_Channel_GetPlayPosition(int _channel);
// From 0 up to the length, exclusive.
int SQUALL_Channel_SetPlayPosition(int _channel, int _position);
int SQUALL_Channel_SetVolume(int _channel, int _volume);
int SQUALL_Channel_GetVolume(int _channel);
int SQUALL_Channel_SetPan(int _channel, int _pan);
int SQUALL_Channel_GetPan(int _channel);

}  // namespace Platform::Audio
