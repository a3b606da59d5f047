// The game music of the sound catalogue: the two renditions of the current
// tune, the band's track beside them, and the silences cut into the music.
#include "effects/game_sounds.h"

#include "base/error.h"
#include "base/log.h"
#include "base/random.h"
#include "sound/i_sound_manager.h"

using namespace Engine;

namespace
{

// The position to carry over from a channel; 0 for none.
Int positionOf(cChannel* _channel)
{
    return _channel ? _channel->getPlayPosition() : 0;
}

}  // namespace

void cGameSounds::logMusic(const char* _format, Double _value, const String& _id)
{
    // The lines tell what is heard: without sound nothing starts or falls
    // silent, and the start of the game said once that the sound is off.
    iSoundManager* sounds = iSoundManager::instance();
    if (!sounds || sounds->isSoundOff())
        return;
    try
    {
        if (cLogManager* logs = getLogManager())
        {
            if (_id.empty())
                logs->getLog(u"game", false, true)->printf(_format, _value);
            else
                logs->getLog(u"game", false, true)->printf(_format, _id.c_str(), _value);
        }
    }
    catch (...)
    {
        // The log is only a record.
    }
}

cChannel* cGameSounds::playMusic(const String& _id, Bool _loop)
{
    GUARD_BEGIN
    iResourcePtr sound = getSound(_id);
    iSoundManager* sounds = iSoundManager::instance();
    return sounds ? sounds->playMusic(sound, _loop, true) : nullptr;
    GUARD_END("cChannel* cGameSounds::playMusic(const String& id, Bool loop)")
}

String cGameSounds::trackOf(const GAME_MUSICS& _musics) const
{
    if (m_track_index < 0 || m_track_index >= Int(_musics.size()))
        return String();
    return _musics[std::size_t(m_track_index)];
}

String cGameSounds::selectRandomTrack(Bool _is_hifi)
{
    GUARD_BEGIN
    const GAME_MUSICS& musics = _is_hifi ? m_hifi_musics : m_radio_musics;
    const Int size = Int(musics.size());
    if (size == 0)
        return String();
    // The radio draw never reaches the list's last entry.
    const Int max = _is_hifi ? size : size - 1;
    const Bool current_in_range = m_track_index >= 0 && m_track_index < max;
    const Int others = max - (current_in_range ? 1 : 0);
    Int index = 0;
    if (others <= 0)
    {
        // Nothing else to draw: the current track starts again.
        index = (m_track_index >= 0 && m_track_index < size) ? m_track_index : 0;
    }
    else
    {
        do
            index = randomInt(0, max, 0);
        while (index == m_track_index);
    }
    m_track_index = index;
    return musics[std::size_t(index)];
    GUARD_END("String cGameSounds::selectRandomTrack(Bool is_hifi)")
}

void cGameSounds::startMainMenuMusic()
{
    GUARD_BEGIN
    if (!m_hifi_channel && !m_radio_channel)
    {
        Int track = m_main_menu_music;
        if (track < 0 || track >= Int(m_hifi_musics.size()))
        {
            try
            {
                if (cLogManager* logs = getLogManager())
                    logs->getLog(u"error", false, true)
                        ->printf("main_menu_music %d is outside the %d hi-fi tracks; track 0 plays\n",
                                 track, Int(m_hifi_musics.size()));
            }
            catch (...)
            {
            }
            track = 0;
        }
        // A fresh start: a silence running for the level left behind must
        // not resume its track over this one at its end.
        m_faded_music.clear();
        m_faded_position = 0;
        m_fade_time_left = 0.0f;
        m_musicbox_pending = false;
        m_level_music_pending = false;
        m_music_playing = true;
        m_music_faded = false;
        m_track_index = track;
        m_hifi_mode = true;
        const String id = trackOf(m_hifi_musics);
        m_hifi_channel.reset(id.empty() ? nullptr : playMusic(id, true));
        if (!id.empty())
            logMusic("music: %s at %.0f ms\n", 0.0, id);
        return;
    }
    if (!m_hifi_mode)
        switchToMenuMusic();
    m_hifi_mode = true;
    GUARD_END("void cGameSounds::startMainMenuMusic()")
}

void cGameSounds::switchToMenuMusic()
{
    GUARD_BEGIN
    if (m_hifi_mode)
        return;
    // The menu's rendition wants no new radio track at the silence's end.
    m_level_music_pending = false;
    m_hifi_mode = true;
    if (!m_radio_channel)
    {
        // Silenced: the silence's end resumes the other rendition.
        if (!m_faded_music.empty())
            m_faded_music = trackOf(m_hifi_musics);
        return;
    }
    const Int position = positionOf(m_radio_channel.get());
    const String id = trackOf(m_hifi_musics);
    m_hifi_channel.reset(id.empty() ? nullptr : playMusic(id, true));
    if (m_hifi_channel)
        m_hifi_channel->setPlayPosition(position);
    m_radio_channel.reset();
    if (!id.empty())
        logMusic("music: %s at %.0f ms\n", Double(position), id);
    GUARD_END("void cGameSounds::switchToMenuMusic()")
}

void cGameSounds::switchToLevelMusic()
{
    GUARD_BEGIN
    if (m_hifi_mode && (m_hifi_channel || !m_faded_music.empty()))
    {
        m_hifi_mode = false;
        if (!m_hifi_channel)
        {
            // Silenced: the silence's end resumes the other rendition.
            m_faded_music = trackOf(m_radio_musics);
            return;
        }
        const Int position = positionOf(m_hifi_channel.get());
        const String id = trackOf(m_radio_musics);
        m_radio_channel.reset(id.empty() ? nullptr : playMusic(id, true));
        if (m_radio_channel)
            m_radio_channel->setPlayPosition(position);
        m_hifi_channel.reset();
        if (!id.empty())
            logMusic("music: %s at %.0f ms\n", Double(position), id);
        return;
    }
    m_hifi_mode = false;
    if (m_fade_time_left > 0.0f)
    {
        m_level_music_pending = true;
        return;
    }
    m_radio_channel.reset();
    const String id = selectRandomTrack(false);
    if (id.empty())
        return;
    m_radio_channel.reset(playMusic(id, true));
    m_music_playing = true;
    logMusic("music: %s at %.0f ms\n", 0.0, id);
    GUARD_END("void cGameSounds::switchToLevelMusic()")
}

void cGameSounds::switchToMusicboxMusic()
{
    GUARD_BEGIN
    if (m_band_channel)
        return;
    if (m_fade_time_left > 0.0f)
    {
        m_musicbox_pending = true;
        return;
    }
    m_hifi_channel.reset();
    const Int size = Int(m_hifi_musics.size());
    if (size == 1)
        m_track_index = 0;
    else if (size > 1)
        m_track_index = (m_track_index + 1 >= size || m_track_index < 0) ? 0 : m_track_index + 1;
    m_hifi_mode = true;
    m_music_playing = true;
    m_music_faded = false;
    m_fade_time_left = 0.0f;
    const String id = trackOf(m_hifi_musics);
    if (id.empty())
        return;
    m_hifi_channel.reset(playMusic(id, true));
    logMusic("music: %s at %.0f ms\n", 0.0, id);
    GUARD_END("void cGameSounds::switchToMusicboxMusic()")
}

void cGameSounds::fadeGameMusic(Float _fade_time)
{
    GUARD_BEGIN
    if (_fade_time != -1.0f)
        m_fade_time_left = _fade_time;
    m_music_playing = false;
    m_music_faded = true;
    std::unique_ptr<cChannel>& channel = m_hifi_mode ? m_hifi_channel : m_radio_channel;
    if (channel)
    {
        m_faded_music = trackOf(m_hifi_mode ? m_hifi_musics : m_radio_musics);
        m_faded_position = channel->getPlayPosition();
        channel.reset();
    }
    logMusic("music: silence %.3f s\n", Double(m_fade_time_left), String());
    GUARD_END("void cGameSounds::fadeGameMusic(Float fade_time)")
}

void cGameSounds::continueGameMusic()
{
    GUARD_BEGIN
    m_music_playing = true;
    m_music_faded = false;
    if (m_faded_music.empty())
        return;
    std::unique_ptr<cChannel>& channel = m_hifi_mode ? m_hifi_channel : m_radio_channel;
    channel.reset(playMusic(m_faded_music, true));
    if (channel)
        channel->setPlayPosition(m_faded_position);
    logMusic("music: %s at %.0f ms\n", Double(m_faded_position), m_faded_music);
    m_faded_music.clear();
    m_faded_position = 0;
    GUARD_END("void cGameSounds::continueGameMusic()")
}

void cGameSounds::processMusic(Float _dt)
{
    if (m_band_channel && bandTrackEnded())
    {
        m_fade_time_left = m_band_end_hold;
        // The handler may end the band, which lets the channel go: a copy
        // keeps the handler alive while it runs.
        const std::function<void()> handler = m_band_end_handler;
        m_band_channel.reset();
        if (handler)
            handler();
    }
    if (m_music_playing || m_fade_time_left <= 0.0f)
        return;
    m_fade_time_left -= _dt;
    if (m_fade_time_left > 0.0f)
        return;
    m_fade_time_left = 0.0f;
    if (m_musicbox_pending)
    {
        m_musicbox_pending = false;
        switchToMusicboxMusic();
    }
    else if (m_level_music_pending)
    {
        m_level_music_pending = false;
        switchToLevelMusic();
    }
    else
        continueGameMusic();
}

void cGameSounds::playBandMusic(const String& _id)
{
    GUARD_BEGIN
    // An unknown id throws before the track already there is touched.
    iResourcePtr sound = _id.empty() ? nullptr : getSound(_id);
    stopBandMusic();
    m_band_id = _id;
    if (!sound)
        return;
    m_band_channel.reset(playMusic(_id, false));
    logMusic("music: %s at %.0f ms\n", 0.0, _id);
    GUARD_END("void cGameSounds::playBandMusic(const String& id)")
}

void cGameSounds::pauseBandMusic(Bool _pause)
{
    GUARD_BEGIN
    if (_pause)
    {
        // The channel goes, so that the game music may take its place in the
        // pause; only the place in the track is kept.
        if (!m_band_channel)
            return;
        m_band_position = m_band_channel->getPlayPosition();
        m_band_channel.reset();
        m_band_paused = true;
        return;
    }
    const Bool was_paused = m_band_paused;
    m_band_paused = false;
    // Only a pause that kept a place goes on: a band stopped or never started
    // has nothing to go on with.
    if (!was_paused || m_band_id.empty() || m_band_channel)
        return;
    m_band_channel.reset(playMusic(m_band_id, false));
    if (m_band_channel)
        m_band_channel->setPlayPosition(m_band_position);
    logMusic("music: %s at %.0f ms\n", Double(m_band_position), m_band_id);
    GUARD_END("void cGameSounds::pauseBandMusic(Bool pause)")
}

void cGameSounds::stopBandMusic()
{
    GUARD_BEGIN
    m_band_channel.reset();
    m_band_id.clear();
    m_band_paused = false;
    m_band_position = 0;
    GUARD_END("void cGameSounds::stopBandMusic()")
}

void cGameSounds::setBandTrackEnd(Float _hold, std::function<void()> _handler)
{
    m_band_end_hold = _hold;
    m_band_end_handler = std::move(_handler);
}

Bool cGameSounds::bandTrackEnded()
{
    // A silent sound service reports no length: its tracks never end by
    // themselves, the band's own countdown ends them.
    const Int length = m_band_channel->getLength();
    if (length <= 0)
        return false;
    return m_band_channel->getPlayPosition() >= length;
}
