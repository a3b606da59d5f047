#pragma once
// The engine's own sound service, mixing into a loopback device that no test
// reads, so that the game music's channels exist in a world without sound
// output; and the music a catalogue plays, as its channels tell it.
//
// The service must exist before the catalogue loads its sounds and outlive
// it; the world's resources are freed after it.

#include <cstdlib>
#include <memory>
#include <string>

#include "effects/game_sounds.h"
#include "platform/audio/audio_output.h"
#include "sound/sound_manager.h"

namespace MusicTest
{

class cLoopbackMusic
{
public:
    cLoopbackMusic()
    {
        // No sound hardware: OpenAL reads this before its first device.
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        ::setenv("ALSOFT_LOGLEVEL", "0", 0);
        Platform::Audio::selectLoopbackOutput();
        m_service = std::make_unique<Engine::cSoundManager>();
    }
    ~cLoopbackMusic()
    {
        m_service.reset();
        Platform::Audio::selectOutputDevice(nullptr);
    }
    cLoopbackMusic(const cLoopbackMusic&) = delete;
    cLoopbackMusic& operator=(const cLoopbackMusic&) = delete;

private:
    std::unique_ptr<Engine::cSoundManager> m_service;
};

// The game music heard: the id of the current track in the list whose
// channel exists ("" when none does), or "both" when two tunes play at once.
inline std::string heardMusic(const cGameSounds& _sounds)
{
    const bool hifi = _sounds.getHifiChannel() != nullptr;
    const bool radio = _sounds.getRadioChannel() != nullptr;
    if (hifi && radio)
        return "both";
    if (!hifi && !radio)
        return "";
    const cGameSounds::GAME_MUSICS& list =
        hifi ? _sounds.getHifiMusics() : _sounds.getRadioMusics();
    const Engine::Int index = _sounds.getTrackIndex();
    if (index < 0 || index >= Engine::Int(list.size()))
        return "outside the list";
    return std::string(list[std::size_t(index)]);
}

}  // namespace MusicTest
