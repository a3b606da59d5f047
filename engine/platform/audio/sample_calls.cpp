/*
 * Loads sound files into OpenAL buffers and unloads them again. SQUALL_Sample_LoadFile reads the
 * file through the host's callbacks, picks a decoder by the first bytes, hands the PCM to OpenAL
 * and registers the buffer under a new id. The library must be started and its file callbacks set
 * before a load can succeed. The other calls find samples by that id, and unloading one also ends
 * the channels that play it.
 */
#include <vector>

#include "platform/audio/library_state.h"
#include "platform/audio/ogg_reader.h"
#include "platform/audio/pcm_data.h"
#include "platform/audio/sound_library.h"
#include "platform/audio/wav_reader.h"

namespace Platform::Audio
{

namespace
{

constexpr int kReadChunk = 64 * 1024;

// Closes the handle on the way out when an error from a callback passes by;
// the normal path closes it itself so that an error from closing is seen.
class cOpenFile
{
public:
    cOpenFile(const sLibrary& _lib, unsigned int _handle) : m_lib(_lib), m_handle(_handle) {}
    ~cOpenFile()
    {
        if (m_handle == 0)
            return;
        // A destructor that let a second exception out during unwinding would end the program.
        try
        {
            m_lib.fileClose(m_handle);
        }
        catch (...)
        {
            // The error already in flight is the one to report.
        }
    }
    void close()
    {
        unsigned int handle = m_handle;
        // Cleared before the callback runs, so that if closing throws, the destructor does not
        // close the handle again.
        m_handle = 0;
        m_lib.fileClose(handle);
    }
    unsigned int handle() const { return m_handle; }

private:
    const sLibrary& m_lib;
    unsigned int m_handle;
};

// The whole file through the callbacks: its size, then reads from the start
// until a short read.
int readWholeFile(const sLibrary& _lib, const char* _name, std::vector<std::uint8_t>& _bytes)
{
    unsigned int handle = _lib.fileOpen(_name);
    if (handle == 0)
        return SE_SAMPLE_INIT;
    cOpenFile file(_lib, handle);

    int size = _lib.fileSeek(handle, 0, 2);
    // The reported size only sets the reservation, and a short read marks the end, so a wrong size
    // does not change what is kept.
    if (size > 0)
        _bytes.reserve(std::size_t(size) < kMaxPcmBytes ? std::size_t(size) : kMaxPcmBytes);
    for (;;)
    {
        std::size_t old_size = _bytes.size();
        // Tested before the buffer grows, so the encoded file is held to the same byte limit as
        // decoded sound.
        if (old_size + kReadChunk > kMaxPcmBytes)
            return SE_NO_MEMORY;
        _bytes.resize(old_size + kReadChunk);
        int got = _lib.fileRead(handle, _bytes.data() + old_size, kReadChunk);
        // The count comes from a callback and must be checked before it sizes the buffer. The
        // early returns here leave the closing to the destructor.
        if (got < 0 || got > kReadChunk)
            return SE_SAMPLE_INIT;
        // A file of 70000 bytes gives 65536 and then 4464, which is short and ends the loop. One
        // of exactly 65536 bytes needs a second read that gives 0.
        _bytes.resize(old_size + std::size_t(got));
        if (got < kReadChunk)
            break;
    }
    file.close();
    return SE_OK;
}

// Any depth other than 8 is taken as 16 bits, and any channel count other than 1 as stereo.
ALenum alFormatOf(const sPcmData& _pcm)
{
    if (_pcm.channels == 1)
        return _pcm.bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return _pcm.bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

}  // namespace

// Answers the sample's id, or an error code. The two unnamed parameters are ignored. Nothing is
// registered until the buffer is filled, so a failed load leaves no entry behind.
int SQUALL_Sample_LoadFile(char* _file_name, int, const void*)
{
    sLibrary& lib = library();
    if (!lib.started)
        return SE_NOT_INITIALISED;
    if (!_file_name)
        return SE_BAD_PARAMETERS;
    if (!lib.fileOpen)
        return SE_SAMPLE_INIT;

    std::vector<std::uint8_t> file;
    int result = readWholeFile(lib, _file_name, file);
    if (result < 0)
        return result;

    sPcmData pcm;
    bool decoded = false;
    if (looksLikeOgg(file.data(), file.size()))
        decoded = decodeOgg(file.data(), file.size(), pcm);
    else if (looksLikeWav(file.data(), file.size()))
        decoded = decodeWav(file.data(), file.size(), pcm);
    if (!decoded)
        return SE_BAD_SAMPLE;
    // The encoded bytes are no longer needed; freeing them now keeps them from taking memory while
    // OpenAL makes its own copy of the PCM.
    file.clear();
    file.shrink_to_fit();

    // Discards an older error that would otherwise be taken for a failure of alGenBuffers.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return SE_NO_MEMORY;
    alBufferData(buffer, alFormatOf(pcm), pcm.bytes.data(), ALsizei(pcm.bytes.size()),
                 pcm.frequency);
    if (alGetError() != AL_NO_ERROR)
    {
        // The buffer has no entry in the library yet, so nothing else would delete it.
        alDeleteBuffers(1, &buffer);
        return SE_BUFFER_FILL;
    }

    sSample sample;
    sample.buffer = buffer;
    sample.frequency = pcm.frequency;
    sample.channels = pcm.channels;
    sample.frames = std::int64_t(pcm.frameCount());
    int id = lib.nextSample++;
    lib.samples[id] = sample;
    return id;
}

int SQUALL_Sample_Unload(int _sample)
{
    sLibrary& lib = library();
    if (!lib.started)
        return SE_NOT_INITIALISED;
    auto it = lib.samples.find(_sample);
    if (it == lib.samples.end())
        return SE_BAD_PARAMETERS;
    // OpenAL keeps a buffer alive while a source holds it.
    for (auto ch = lib.channels.begin(); ch != lib.channels.end();)
    {
        if (ch->second.sample == _sample)
        {
            // Destroying the source detaches the buffer. OpenAL refuses to delete a buffer that is
            // still attached, so this loop must come before alDeleteBuffers.
            destroyChannelSource(ch->second);
            ch = lib.channels.erase(ch);
        }
        else
        {
            ++ch;
        }
    }
    alDeleteBuffers(1, &it->second.buffer);
    lib.samples.erase(it);
    return SE_OK;
}

int SQUALL_Sample_GetFileFrequency(int _sample)
{
    sLibrary& lib = library();
    if (!lib.started)
        return SE_NOT_INITIALISED;
    auto it = lib.samples.find(_sample);
    // This is the rate found in the file, the one at which SQUALL_Sample_PlayEx plays with pitch
    // 1.0.
    return it == lib.samples.end() ? SE_BAD_PARAMETERS : it->second.frequency;
}

}  // namespace Platform::Audio
