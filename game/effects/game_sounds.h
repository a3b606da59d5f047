#pragma once
// The game's named sounds: a catalogue of sounds by short id, read from the
// "Sounds" list of "GameSounds.xml", each played at once (playImmediately) or
// at most once per silence period (playSingle). A view that is never drawn,
// so that the view tree counts the silence timers down once per logic step
// (absoluteProcess). The music and its tracks come with the game's music.
//
// Errors: a file with an id twice fails the construction with
// "cGameSounds::loadXML(): duplicated sound id: <id>"; playing an id the
// catalogue lacks throws "cGameSounds::playSingle(): unknown sound id: <id>"
// or "Unknown sound id: <id>", and nothing is played or changed.

#include <functional>
#include <list>
#include <map>
#include <memory>

#include "base/engine_string.h"
#include "base/singleton.h"
#include "sound/channel.h"
#include "files/resource.h"
#include "ui/view.h"

class cGameSounds : public Engine::cView, public Engine::cSingleton<cGameSounds>
{
public:
    struct sGameSound
    {
        sGameSound() = default;
        sGameSound(const sGameSound&) = delete;
        sGameSound& operator=(const sGameSound&) = delete;
        // Gives the resource back.
        ~sGameSound();

        // Seconds before playSingle may play the sound again; 0 when free.
        Engine::Float silence_time = 0.0f;
        Engine::iResourcePtr sound = nullptr;
    };

    // Reads "GameSounds.xml".
    cGameSounds();
    // Reads the given document instead (a test's own catalogue).
    explicit cGameSounds(Engine::iXML* _xml_doc);
    ~cGameSounds() noexcept override;

    void loadXML(Engine::iXML* _xml_doc) override;
    // Counts the running silence timers down by the frame time.
    void absoluteProcess() override;

    Engine::iResourcePtr getSound(const Engine::String& _id) const;
    void playImmediately(const Engine::String& _id, Engine::Bool _fade_music,
                         Engine::Float _fade_time);
    void playSingle(const Engine::String& _id, Engine::Float _mandatory_silence_time,
                    Engine::Float _random_silence_time);
    // The music the game asked for last.
    enum eMusic : Engine::Int
    {
        MUSIC_NONE = 0,
        MUSIC_MENU = 1,
        MUSIC_LEVEL = 2,
        MUSIC_MUSICBOX = 3,
    };
    // From the level's rendition of the current tune to the menu's at the
    // same position.
    void switchToMenuMusic();
    // From the menu's tune to the level's at the same position; the music
    // box's next tune (ignored while a band plays).
    void switchToLevelMusic();
    void switchToMusicboxMusic(Engine::Bool _next);
    eMusic getRequestedMusic() const { return m_requested_music; }
    // How many switches were asked for since the catalogue was made.
    Engine::Int getMusicRequestCount() const { return m_music_requests; }

    // The silence left for a sound; 0 for a free or unknown one.
    Engine::Float getSilenceTime(const Engine::String& _id) const;

    // ---- the band's channel ----
    // The track of that id plays on a channel of its own (an empty id plays
    // nothing); a track already there is stopped first. The id is kept.
    void playBandMusic(const Engine::String& _id);
    // True stops the band's channel where it is; false goes on from there.
    void pauseBandMusic(Engine::Bool _pause);
    // The band's channel stops and is let go; its id is forgotten.
    void stopBandMusic();
    // What happens when the band's track has played to its end: the game
    // music's hold becomes _hold seconds and _handler runs (the level ends
    // the band). Kept until replaced.
    void setBandTrackEnd(Engine::Float _hold, std::function<void()> _handler);
    const Engine::String& getBandMusic() const { return m_band_id; }
    Engine::Bool isBandMusicPaused() const { return m_band_paused; }
    Engine::Bool hasBandChannel() const { return bool(m_band_channel); }

    // ---- the game music held back for the band ----
    // The game music stops for _fade_time seconds, keeping its place; -1
    // keeps the time set before.
    void fadeGameMusic(Engine::Float _fade_time);
    // The game music goes on from its place.
    void continueGameMusic();
    Engine::Float getGameMusicFadeTime() const { return m_music_fade_time; }
    Engine::Bool isGameMusicFaded() const { return m_music_faded; }

private:
    void init(Engine::iXML* _xml_doc);
    // The band's track has played to its end (a channel that is neither
    // playing nor paused, or its position at its length).
    Engine::Bool bandTrackEnded();

    std::map<Engine::String, std::unique_ptr<sGameSound>> m_sounds;
    std::list<sGameSound*> m_silenced_sounds;
    eMusic m_requested_music = MUSIC_NONE;
    Engine::Int m_music_requests = 0;
    std::unique_ptr<Engine::cChannel> m_band_channel;
    Engine::String m_band_id;
    Engine::Bool m_band_paused = false;
    Engine::Float m_band_end_hold = 0.0f;
    std::function<void()> m_band_end_handler;
    Engine::Float m_music_fade_time = 0.0f;
    Engine::Bool m_music_faded = false;
};

// The game sounds; none before the start-up made them.
inline cGameSounds* getGameSounds()
{
    return cGameSounds::instance();
}
