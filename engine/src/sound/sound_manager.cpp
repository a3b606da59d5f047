/*
 * Starts the sound library, feeds it files and turns play requests into its channels. A sound
 * resource gets its sample id from loadResource, and the play methods read that id back from the
 * resource. File access goes through the four static callbacks, which find the instance through
 * getSoundManager and look up open files in m_files by handle. Each volume is kept twice, as the
 * user's number and converted to the library's scale; the converted one goes to the group and to
 * each new channel. The constructor alone decides m_is_sound_off, and the other methods test it
 * before they call the library.
 */
#include "sound/sound_manager.h"

#include "base/error.h"
#include "base/math_types.h"
#include "core/error_report.h"
#include "core/settings.h"
#include "files/file_manager.h"
#include "platform/audio/sound_library.h"
#include "sound/channel.h"
#include "sound/sound.h"

using namespace Platform::Audio;

namespace Engine
{

namespace
{

constexpr Int kSoundGroup = 1;
constexpr Int kMusicGroup = 2;
constexpr Int kCentrePan = 50;

const char16_t* const kSection = u"Sound";
const char16_t* const kMusicKey = u"Music";
const char16_t* const kSoundKey = u"Sound";

// The cast is unchecked, so the resource must be a cSound and not null.
Int sampleOf(iResourcePtr _resource)
{
    return static_cast<cSound*>(_resource)->getSoundId();
}

}  // namespace

// fileOpen counts up before it uses the number, so this starting 1 is not handed out itself.
UInt cSoundManager::s_last_handle = 1;

cSoundManager::cSoundManager()
{
    GUARD_BEGIN
    sInitParameters parameters;
    parameters.leading[0] = 0;
    parameters.leading[1] = 0;
    parameters.sampleRate = 44100;
    parameters.bitsPerSample = 16;
    const std::int32_t trailing[6] = {16, 0, 0, 3, 200, 0};
    for (int i = 0; i < 6; ++i)
        parameters.trailing[i] = trailing[i];
    parameters.factors[0] = 1.0f;
    parameters.factors[1] = 0.001f;
    parameters.factors[2] = 1.0f;

    // A failed start is not an error for the caller: the manager stays silent, and the stored
    // volumes are not read.
    if (SQUALL_Init(&parameters) < 0)
    {
        SQUALL_Free();
        m_is_sound_off = true;
        return;
    }
    if (SQUALL_SetFileCallbacks(fileOpen, fileSeek, fileRead, fileClose) < 0)
    {
        // No destructor runs for a failed constructor: free the library here.
        SQUALL_Free();
        throw "Can't setup squall file callbacks.";
    }
    SQUALL_Listener_EAX_SetPreset(3);

    if (iSettings* settings = getSettings())
    {
        settings->getPropertyT(kSection, kMusicKey, m_music_volume);
        settings->getPropertyT(kSection, kSoundKey, m_sound_volume);
    }
    // The setters convert the values just read and pass them to the library's groups; filling the
    // members alone would do neither.
    setMusicVolume(m_music_volume);
    setSoundVolume(m_sound_volume);
    GUARD_END("cSoundManager::cSoundManager()")
}

cSoundManager::~cSoundManager()
{
    // An error cannot leave a destructor: it goes to the error report, and
    // the library is freed all the same.
    try
    {
        GUARD_BEGIN
        if (!m_is_sound_off)
        {
            // A silent manager never read the stored volumes, so writing its own back would
            // replace the user's choice.
            if (iSettings* settings = getSettings())
            {
                settings->setPropertyT(kSection, kMusicKey, m_music_volume);
                settings->setPropertyT(kSection, kSoundKey, m_sound_volume);
            }
        }
        GUARD_END("cSoundManager::~cSoundManager()")
    }
    catch (const String& _trail)
    {
        reportError(_trail);
    }
    if (!m_is_sound_off)
    {
        SQUALL_Stop();
        SQUALL_Free();
    }
    // Cleared only after the library is freed, because until then it may still hold handles into
    // this map.
    m_files.clear();
}

// With an exact root, 25 becomes 0.25, then 0.5, then 50, and 50 becomes 70, because the cast
// drops the fraction of 70.71. The ends 0 and 100 map to themselves.
Int cSoundManager::toLibraryVolume(UInt _volume)
{
    Float fraction = Float(Double(_volume) / 100.0);
    Float root = fastSqrt(fraction);
    return Int(Float(Double(root) * 100.0));
}

// Both numbers are stored even while silent, so getSoundVolume answers what was last set. The
// converted one is also what later sounds start with.
void cSoundManager::setSoundVolume(UInt _volume)
{
    m_sound_squall_volume = toLibraryVolume(_volume);
    m_sound_volume = _volume;
    if (!m_is_sound_off)
        SQUALL_ChannelGroup_SetVolume(kSoundGroup, m_sound_squall_volume);
}

void cSoundManager::setMusicVolume(UInt _volume)
{
    m_music_squall_volume = toLibraryVolume(_volume);
    m_music_volume = _volume;
    if (!m_is_sound_off)
        SQUALL_ChannelGroup_SetVolume(kMusicGroup, m_music_squall_volume);
}

// Pauses do not nest: after two calls with true, a single call with false resumes the output.
void cSoundManager::pause(Bool _pause)
{
    if (_pause == m_is_paused)
        return;
    m_is_paused = _pause;
    if (!m_is_sound_off)
        SQUALL_Pause(_pause ? 1 : 0);
}

Int cSoundManager::loadResource(const String& _name)
{
    GUARD_BEGIN
    if (m_is_sound_off)
        return 0;
    // Starting at -1 makes a load that assigns nothing count as failed, since 0 and above are
    // taken as valid ids.
    Int sound_id = -1;
    GUARD_STATEMENT(sound_id = SQUALL_Sample_LoadFile(const_cast<char*>(_name.c_str()), 1, 0));
    if (sound_id < 0)
        throw String("Error loading sound file \"") + _name + "\"";
    return sound_id;
    GUARD_END("int cSoundManager::loadResource(const String& _name)")
}

void cSoundManager::releaseSound(Int sound)
{
    GUARD_BEGIN
    if (!m_is_sound_off)
        SQUALL_Sample_Unload(sound);
    GUARD_END("void cSoundManager::releaseSound(int sound)")
}

// A sound asked for during a pause is dropped, not queued, so the caller must expect null then as
// well as when silent. A negative id from the library still yields a channel object.
cChannel* cSoundManager::playSound(iResourcePtr _sound, Bool _loop, Bool _start)
{
    GUARD_BEGIN
    if (m_is_sound_off || m_is_paused)
        return nullptr;
    Int sample = sampleOf(_sound);
    Int frequency = SQUALL_Sample_GetFileFrequency(sample);
    Int id = SQUALL_Sample_PlayEx(sample, _loop ? 1 : 0, kSoundGroup, 1, 0, m_sound_squall_volume,
                                  frequency, kCentrePan);
    // Holds the channel until release, so an error thrown by pause deletes it instead of leaking
    // it.
    std::unique_ptr<cChannel> channel(new cChannel(id, _sound));
    // The library has no way to create a sound channel stopped: it starts
    // and is held at once.
    if (!_start)
        channel->pause();
    channel->setGroup(kSoundGroup);
    return channel.release();
    GUARD_END("cChannel * cSoundManager::playSound(iResourcePtr, Bool _loop, Bool _start)")
}

// The id the library answers is dropped, so nobody can stop, pause or adjust this one sound
// afterwards.
void cSoundManager::playSoundImmediately(iResourcePtr _sound)
{
    GUARD_BEGIN
    if (m_is_sound_off || m_is_paused)
        return;
    Int sample = sampleOf(_sound);
    Int frequency = SQUALL_Sample_GetFileFrequency(sample);
    SQUALL_Sample_PlayEx(sample, 0, kSoundGroup, 1, 0, m_sound_squall_volume, frequency,
                         kCentrePan);
    GUARD_END("void cSoundManager::playSoundImmediately(iResourcePtr)")
}

// Unlike a sound, music is still created during a pause, so the caller gets its channel and can
// play it later. The library takes the start flag here, so music not to be started needs no pause
// call.
cChannel* cSoundManager::playMusic(iResourcePtr _music, Bool _loop, Bool _start)
{
    GUARD_BEGIN
    if (m_is_sound_off)
        return nullptr;
    Int sample = sampleOf(_music);
    Int frequency = SQUALL_Sample_GetFileFrequency(sample);
    Int id = SQUALL_Sample_PlayEx(sample, _loop ? 1 : 0, kMusicGroup, _start ? 1 : 0, 0,
                                  m_music_squall_volume, frequency, kCentrePan);
    std::unique_ptr<cChannel> channel(new cChannel(id, _music));
    channel->setGroup(kMusicGroup);
    // Music started while all output is paused comes back paused.
    if (m_is_paused && _start)
        channel->pause();
    return channel.release();
    GUARD_END("cChannel * cSoundManager::playMusic(iResourcePtr, Bool _loop, Bool _start)")
}

// The map keeps ownership; the pointer is good until fileClose erases the handle. A handle already
// closed is an error like one never given.
iFile* cSoundManager::findFile(unsigned int _handle)
{
    auto it = m_files.find(_handle);
    if (it == m_files.end())
        throw "Invalid handle.";
    return it->second.get();
}

unsigned int cSoundManager::fileOpen(const char* Name)
{
    GUARD_BEGIN
    cSoundManager* self = getSoundManager();
    // Opened before the counter moves, so an open that throws leaves both counter and map
    // unchanged.
    std::unique_ptr<iFile> file(getFileManager()->open(String(Name)));
    ++s_last_handle;
    self->m_files[s_last_handle] = std::move(file);
    return s_last_handle;
    GUARD_END("unsigned int cSoundManager::fileOpen (const char* Name)")
}

int cSoundManager::fileRead(unsigned int Handle, void* Buffer, int Size)
{
    GUARD_BEGIN
    iFile* file = getSoundManager()->findFile(Handle);
    // A negative size would become a huge unsigned one.
    if (Size <= 0)
        return 0;
    return int(file->read(Buffer, ULong(Size)));
    GUARD_END("int cSoundManager::fileRead (unsigned int Handle, void* Buffer, int Size)")
}

// For a file of 5000 bytes, position 0 from SF_END answers 5000, while position 100 from SF_END
// answers 0. The next read goes on from where the last one stopped.
int cSoundManager::fileSeek(unsigned int Handle, int Position, int SeekMode)
{
    GUARD_BEGIN
    iFile* file = getSoundManager()->findFile(Handle);
    if (SeekMode == SF_END && Position == 0)
        return int(file->getSize());
    return 0;
    GUARD_END("int cSoundManager::fileSeek (unsigned int Handle, int Position, int SeekMode)")
}

void cSoundManager::fileClose(unsigned int Handle)
{
    GUARD_BEGIN
    cSoundManager* self = getSoundManager();
    iFile* file = self->findFile(Handle);
    // Closed before the erase, which deletes the file object and leaves the pointer dangling.
    file->close();
    self->m_files.erase(Handle);
    GUARD_END("void cSoundManager::fileClose (unsigned int Handle)")
}

}  // namespace Engine
