#pragma once
// The sound service over the sound library: it starts the library, hands it
// file callbacks that read through the file manager, loads and unloads the
// samples of the sound resources and keeps the sound and music volumes in the
// settings ("Sound"/"Sound" and "Sound"/"Music"). When the library cannot
// start, it stays silent for the whole run and writes nothing back.

#include <map>
#include <memory>

#include "base/engine_string.h"
#include "files/i_file.h"
#include "sound/i_sound_manager.h"

namespace Engine
{

class cSoundManager : public iSoundManager
{
public:
    cSoundManager();
    // Writes the volumes back, stops and frees the library, deletes the files
    // it left open.
    ~cSoundManager() override;

    // The sample id of the file; 0 when silent.
    Int loadResource(const String& _name);
    void releaseSound(Int sound);

    cChannel* playSound(iResourcePtr _sound, Bool _loop, Bool _start) override;
    void playSoundImmediately(iResourcePtr _sound) override;
    cChannel* playMusic(iResourcePtr _music, Bool _loop, Bool _start) override;

    Bool isSoundOff() override { return m_is_sound_off; }
    UInt getSoundVolume() override { return m_sound_volume; }
    void setSoundVolume(UInt _volume) override;
    UInt getMusicVolume() override { return m_music_volume; }
    void setMusicVolume(UInt _volume) override;
    Bool isPaused() override { return m_is_paused; }
    void pause(Bool _pause) override;

    // The library's file callbacks; they reach the instance through
    // getSoundManager. Handles start at 2 and are never reused in a run.
    static unsigned int fileOpen(const char* Name);
    static int fileRead(unsigned int Handle, void* Buffer, int Size);
    // Answers the size for the end of the file (position 0, mode 2) and 0
    // for anything else, without moving the file.
    static int fileSeek(unsigned int Handle, int Position, int SeekMode);
    static void fileClose(unsigned int Handle);

    // The 0 to 100 volume on the library's scale: the square root curve,
    // through the engine's fast square root. Not clamped.
    static Int toLibraryVolume(UInt _volume);

private:
    iFile* findFile(unsigned int _handle);

    Bool m_is_paused = false;
    std::map<UInt, std::unique_ptr<iFile>> m_files;
    UInt m_music_volume = 100;
    UInt m_sound_volume = 100;
    Int m_music_squall_volume = 100;
    Int m_sound_squall_volume = 100;
    Bool m_is_sound_off = false;

    static UInt s_last_handle;
};

// The sound manager, or none (no sound wanted, or not yet created).
// cSoundManager is the one implementation of the interface.
inline cSoundManager* getSoundManager()
{
    return static_cast<cSoundManager*>(iSoundManager::instance());
}

}  // namespace Engine
