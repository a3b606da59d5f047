#pragma once
// The game's named sounds: a catalogue of sounds by short id, read from the
// "Sounds" list of "GameSounds.xml", each played at once (playImmediately) or
// at most once per silence period (playSingle). A view that is never drawn,
// so that the view tree counts the silence timers down once per logic step
// (absoluteProcess), which also moves the game music: the menu and café
// tunes in two renditions ("GameMusic": "Hifi" and "Radio"), the band's
// track, and the silences a jingle or a band cuts into the music.
//
// Errors: a file with an id twice fails the construction with
// "cGameSounds::loadXML(): duplicated sound id: <id>" (or loadMusics() for
// an id of a music list); playing an id the
// catalogue lacks throws "cGameSounds::playSingle(): unknown sound id: <id>"
// or "Unknown sound id: <id>", and nothing is played or changed.

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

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
    // One list of music entries: entry i of "Hifi" and entry i of "Radio"
    // are the two renditions of one tune.
    using GAME_MUSICS = std::vector<Engine::String>;
    // Reads one music list into _musics and its tracks into the catalogue.
    void loadMusics(Engine::iXML* _xml_doc, GAME_MUSICS& _musics);
    // Counts the running silence timers down by the frame time, then moves
    // the music on (the band's end, the end of a silence).
    void absoluteProcess() override;

    Engine::iResourcePtr getSound(const Engine::String& _id) const;
    // The sound looping on a channel of the caller's; null when the sound
    // service plays nothing.
    Engine::cChannel* play(const Engine::String& _id);
    void playImmediately(const Engine::String& _id, Engine::Bool _fade_music,
                         Engine::Float _fade_time);
    void playSingle(const Engine::String& _id, Engine::Float _mandatory_silence_time,
                    Engine::Float _random_silence_time);
    // ---- the game music ----
    // The track a fresh start of the menu music plays (the game
    // configuration's main_menu_music); one outside the hi-fi list plays
    // track 0 and is reported in "error.log".
    void setMainMenuMusic(Engine::Int _track) { m_main_menu_music = _track; }
    // A fresh start of the menu track when no music plays; otherwise the
    // current tune goes on in hi-fi.
    void startMainMenuMusic();
    // From the level's rendition of the current tune to the menu's at the
    // same position. While silenced it only changes the rendition that the
    // silence's end resumes.
    void switchToMenuMusic();
    // From the menu's tune to the level's at the same position; in the
    // level's rendition a new track from its beginning.
    void switchToLevelMusic();
    // The next hi-fi track (ignored while a band plays).
    void switchToMusicboxMusic();
    // Plays catalogue sound _id on a new music channel; null when the sound
    // service plays nothing.
    Engine::cChannel* playMusic(const Engine::String& _id, Engine::Bool _loop);
    // Draws another track of one list, makes it current and answers its id;
    // empty for an empty list.
    Engine::String selectRandomTrack(Engine::Bool _is_hifi);

    Engine::Int getTrackIndex() const { return m_track_index; }
    Engine::Bool isHifiMode() const { return m_hifi_mode; }
    Engine::cChannel* getHifiChannel() const { return m_hifi_channel.get(); }
    Engine::cChannel* getRadioChannel() const { return m_radio_channel.get(); }
    const GAME_MUSICS& getHifiMusics() const { return m_hifi_musics; }
    const GAME_MUSICS& getRadioMusics() const { return m_radio_musics; }
    const Engine::String& getFadedMusic() const { return m_faded_music; }
    Engine::Int getFadedPosition() const { return m_faded_position; }

    // The silence left for a sound; 0 for a free or unknown one.
    Engine::Float getSilenceTime(const Engine::String& _id) const;

    // ---- the band's channel ----
    // The track of that id plays on a channel of its own (an empty id plays
    // nothing); a track already there is stopped first. The id is kept.
    void playBandMusic(const Engine::String& _id);
    // True lets the band's channel go and keeps its place in the track, so
    // that the game music may play in the pause; false plays the track again
    // from that place.
    void pauseBandMusic(Engine::Bool _pause);
    // The band's channel stops and is let go; its id is forgotten.
    void stopBandMusic();
    // What happens when the band's track has played to its end: the game
    // music's silence becomes _hold seconds and _handler runs (the level ends
    // the band). Kept until replaced.
    void setBandTrackEnd(Engine::Float _hold, std::function<void()> _handler);
    const Engine::String& getBandMusic() const { return m_band_id; }
    Engine::Bool isBandMusicPaused() const { return m_band_paused; }
    Engine::Int getBandPosition() const { return m_band_position; }
    Engine::Bool hasBandChannel() const { return bool(m_band_channel); }
    Engine::cChannel* getBandChannel() const { return m_band_channel.get(); }

    // ---- the silences of the game music ----
    // The game music stops for _fade_time seconds, keeping its track and
    // place; -1 keeps the time left.
    void fadeGameMusic(Engine::Float _fade_time);
    // The game music goes on from its place.
    void continueGameMusic();
    // The silence left.
    Engine::Float getGameMusicFadeTime() const { return m_fade_time_left; }
    Engine::Bool isGameMusicFaded() const { return m_music_faded; }
    Engine::Bool isMusicPlaying() const { return m_music_playing; }

private:
    void init(Engine::iXML* _xml_doc);
    // Reads one entry's id and sound into the catalogue.
    void addSound(Engine::iXML* _entry, const char* _where);
    // The band's track has played to its end.
    Engine::Bool bandTrackEnded();
    // The music steps of a logic step.
    void processMusic(Engine::Float _dt);
    // The entry of a list at the current track; empty outside it.
    Engine::String trackOf(const GAME_MUSICS& _musics) const;
    // A music line for the "game" log.
    static void logMusic(const char* _format, Engine::Double _value, const Engine::String& _id);

    std::map<Engine::String, std::unique_ptr<sGameSound>> m_sounds;
    std::list<sGameSound*> m_silenced_sounds;
    GAME_MUSICS m_radio_musics;
    GAME_MUSICS m_hifi_musics;
    Engine::Int m_track_index = -1;
    std::unique_ptr<Engine::cChannel> m_hifi_channel;
    std::unique_ptr<Engine::cChannel> m_radio_channel;
    Engine::Bool m_hifi_mode = true;
    std::unique_ptr<Engine::cChannel> m_band_channel;
    Engine::String m_band_id;
    Engine::Bool m_band_paused = false;
    Engine::Int m_band_position = 0;
    Engine::Float m_band_end_hold = 0.0f;
    std::function<void()> m_band_end_handler;
    Engine::Float m_fade_time_left = 0.0f;
    Engine::Bool m_music_playing = false;
    Engine::Bool m_music_faded = false;
    Engine::String m_faded_music;
    Engine::Int m_faded_position = 0;
    Engine::Bool m_musicbox_pending = false;
    Engine::Bool m_level_music_pending = false;
    Engine::Int m_main_menu_music = 0;
};

// The game sounds; none before the start-up made them.
inline cGameSounds* getGameSounds()
{
    return cGameSounds::instance();
}
