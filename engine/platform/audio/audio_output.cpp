/*
 * Opens and closes the OpenAL device and context that the sound library plays through. The select
 * calls only record a choice in a static; openOutput reads it and, on success, stores the device,
 * context and mode in the library state. A choice made while the output is open therefore takes
 * effect at the next openOutput. On a loopback device nothing is mixed until renderLoopbackMix
 * asks for frames.
 */
#include "platform/audio/audio_output.h"

#include <AL/alext.h>

#include "platform/audio/library_state.h"

namespace Platform::Audio
{

sOutputChoice& outputChoice()
{
    static sOutputChoice s_choice;
    return s_choice;
}

void selectOutputDevice(const char* _name)
{
    sOutputChoice& choice = outputChoice();
    choice.loopback = false;
    choice.named = _name != nullptr;
    // The name is copied, so the caller's buffer need not outlive the call. A null name selects
    // the default device.
    choice.name = _name ? _name : "";
}

void selectLoopbackOutput()
{
    sOutputChoice& choice = outputChoice();
    choice.loopback = true;
    choice.named = false;
    choice.name.clear();
}

namespace
{

using fLoopbackOpen = ALCdevice* (*)(const ALCchar*);

ALCdevice* openLoopbackDevice(sLibrary& _lib)
{
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return nullptr;
    auto open =
        reinterpret_cast<fLoopbackOpen>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    // The render function is an extension entry point, so it is looked up at run time and kept in
    // the library for renderLoopbackMix.
    _lib.renderSamples =
        reinterpret_cast<fRenderSamples>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !_lib.renderSamples)
        return nullptr;
    return open(nullptr);
}

}  // namespace

int openOutput(sLibrary& _lib, int _sample_rate)
{
    const sOutputChoice& choice = outputChoice();
    ALCdevice* device = choice.loopback
                            ? openLoopbackDevice(_lib)
                            : alcOpenDevice(choice.named ? choice.name.c_str() : nullptr);
    if (!device)
        return SE_NO_DEVICE;

    // A loopback device has no hardware format to fall back on, so channels and sample type must
    // be stated here. 16-bit stereo matches the buffer that renderLoopbackMix fills; the 0 ends
    // the list.
    ALCint loopback_attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                    ALC_STEREO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_SHORT_SOFT,
                                    ALC_FREQUENCY,
                                    _sample_rate,
                                    0};
    ALCint playback_attributes[] = {ALC_FREQUENCY, _sample_rate, 0};
    ALCcontext* context =
        alcCreateContext(device, choice.loopback ? loopback_attributes : playback_attributes);
    if (!context || !alcMakeContextCurrent(context))
    {
        // The context goes before its device: OpenAL refuses to close a device that still has
        // contexts.
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        _lib.renderSamples = nullptr;
        return SE_OUTPUT_CREATION;
    }
    _lib.device = device;
    _lib.context = context;
    _lib.loopback = choice.loopback;
    return SE_OK;
}

void closeOutput(sLibrary& _lib)
{
    if (_lib.context)
    {
        // A context must not be current when it is destroyed, so it is released first.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_lib.context);
    }
    if (_lib.device)
        alcCloseDevice(_lib.device);
    _lib.context = nullptr;
    _lib.device = nullptr;
    _lib.loopback = false;
    _lib.renderSamples = nullptr;
}

int renderLoopbackMix(std::int16_t* _frames, int _frame_count)
{
    sLibrary& lib = library();
    if (!lib.started)
        return SE_NOT_INITIALISED;
    if (!lib.loopback || !lib.renderSamples)
        return SE_NOT_SUPPORTED;
    if (!_frames || _frame_count < 0)
        return SE_BAD_PARAMETERS;
    // The count is in stereo frames, so 480 frames fill 960 values of the buffer.
    lib.renderSamples(lib.device, _frames, _frame_count);
    return SE_OK;
}

}  // namespace Platform::Audio
