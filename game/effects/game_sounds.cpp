#include "effects/game_sounds.h"

#include "base/error.h"
#include "base/from_string.h"
#include "base/random.h"
#include "core/timer.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "sound/i_sound_manager.h"

using namespace Engine;

namespace
{

const char* const kSoundsFile = "GameSounds.xml";

// A uniform value from 0 up to _max on the engine's generator.
Float randomUpTo(Float _max)
{
    return _max * (Float(Engine::rand()) / 32768.0f);
}

}  // namespace

cGameSounds::sGameSound::~sGameSound()
{
    if (sound)
        sound->release();
}

cGameSounds::cGameSounds() : cView(nullptr)
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const Engine::cHeldResource<iXML> document(resources->getXML(kSoundsFile));
    init(document.get());
    GUARD_END("cGameSounds::cGameSounds()")
}

cGameSounds::cGameSounds(iXML* _xml_doc) : cView(nullptr)
{
    GUARD_BEGIN
    init(_xml_doc);
    GUARD_END("cGameSounds::cGameSounds(iXML* xml_doc)")
}

void cGameSounds::init(iXML* _xml_doc)
{
    loadXML(_xml_doc);
    hide();
    disable();
    absoluteEnable();
}

// The singleton base's destructor does not throw, so neither may this one;
// giving the sounds back does not.
cGameSounds::~cGameSounds() noexcept
{
    try
    {
        m_band_channel.reset();
    }
    catch (...)
    {
    }
    m_silenced_sounds.clear();
    m_sounds.clear();
}

void cGameSounds::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    m_silenced_sounds.clear();
    m_sounds.clear();
    iXML* sounds = nullptr;
    if (!_xml_doc->get("Sounds", sounds))
        return;
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const UInt count = sounds->getNodeCount();
    iXML* entry = nullptr;
    for (UInt i = 0; i < count; ++i)
    {
        if (!sounds->get(i, entry))
            continue;
        String id;
        fromString(id, (*entry)[u"id"]);
        if (m_sounds.count(id) != 0)
            throw "cGameSounds::loadXML(): duplicated sound id: " + id;
        auto record = std::make_unique<sGameSound>();
        record->sound = resources->getSound((*entry)[u"path"].toString());
        m_sounds.emplace(id, std::move(record));
    }
    GUARD_END("void cGameSounds::loadXML(iXML* xml_doc)")
}

void cGameSounds::absoluteProcess()
{
    GUARD_BEGIN
    cView::absoluteProcess();
    const Float dt = getFrameDt();
    for (auto it = m_silenced_sounds.begin(); it != m_silenced_sounds.end();)
    {
        sGameSound* record = *it;
        record->silence_time -= dt;
        if (record->silence_time <= 0.0f)
        {
            record->silence_time = 0.0f;
            it = m_silenced_sounds.erase(it);
        }
        else
            ++it;
    }
    if (m_band_channel && !m_band_paused && bandTrackEnded())
    {
        m_music_fade_time = m_band_end_hold;
        // The handler may end the band, which lets the channel go: a copy
        // keeps the handler alive while it runs.
        const std::function<void()> handler = m_band_end_handler;
        m_band_channel.reset();
        if (handler)
            handler();
    }
    GUARD_END("void cGameSounds::absoluteProcess()")
}

iResourcePtr cGameSounds::getSound(const String& _id) const
{
    GUARD_BEGIN
    const auto found = m_sounds.find(_id);
    if (found == m_sounds.end())
        throw "Unknown sound id: " + _id;
    return found->second->sound;
    GUARD_END("iResource* cGameSounds::getSound(const String& id)")
}

void cGameSounds::playImmediately(const String& _id, Bool /*_fade_music*/, Float /*_fade_time*/)
{
    GUARD_BEGIN
    iResourcePtr sound = getSound(_id);
    // The game music that a flag would fade comes with the music itself.
    if (iSoundManager* sounds = iSoundManager::instance())
        sounds->playSoundImmediately(sound);
    GUARD_END(
        "void cGameSounds::playImmediately(const String& id, Bool fade_music, Float fade_time)")
}

void cGameSounds::playSingle(const String& _id, Float _mandatory_silence_time,
                             Float _random_silence_time)
{
    GUARD_BEGIN
    const auto found = m_sounds.find(_id);
    if (found == m_sounds.end())
        throw "cGameSounds::playSingle(): unknown sound id: " + _id;
    sGameSound& record = *found->second;
    if (record.silence_time > 0.0f)
        return;
    if (iSoundManager* sounds = iSoundManager::instance())
        sounds->playSoundImmediately(record.sound);
    record.silence_time = randomUpTo(_random_silence_time) + _mandatory_silence_time;
    m_silenced_sounds.push_back(&record);
    GUARD_END(
        "void cGameSounds::playSingle(const String& id, Float mandatory_silence_time, Float "
        "random_silence_time)")
}

// No music channel plays until the game's music is built: the switches
// remember what was asked for, so that the music can start where the game
// stands when it comes.
void cGameSounds::switchToMenuMusic()
{
    m_requested_music = MUSIC_MENU;
    ++m_music_requests;
}

void cGameSounds::switchToLevelMusic()
{
    m_requested_music = MUSIC_LEVEL;
    ++m_music_requests;
}

void cGameSounds::switchToMusicboxMusic(Bool /*_next*/)
{
    m_requested_music = MUSIC_MUSICBOX;
    ++m_music_requests;
}

Float cGameSounds::getSilenceTime(const String& _id) const
{
    const auto found = m_sounds.find(_id);
    return found == m_sounds.end() ? 0.0f : found->second->silence_time;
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
    if (iSoundManager* sounds = iSoundManager::instance())
        m_band_channel.reset(sounds->playSound(sound, false, true));
    GUARD_END("void cGameSounds::playBandMusic(const String& id)")
}

void cGameSounds::pauseBandMusic(Bool _pause)
{
    GUARD_BEGIN
    m_band_paused = _pause;
    if (!m_band_channel)
        return;
    // The channel keeps its position while paused, so going on is a play.
    if (_pause)
        m_band_channel->pause();
    else
        m_band_channel->play();
    GUARD_END("void cGameSounds::pauseBandMusic(Bool pause)")
}

void cGameSounds::stopBandMusic()
{
    GUARD_BEGIN
    m_band_channel.reset();
    m_band_id.clear();
    m_band_paused = false;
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
    if (m_band_channel->getPlayPosition() >= length)
        return true;
    return !m_band_channel->isPlaying() && !m_band_channel->isPaused();
}

// The game music is not built yet: the hold is remembered, so that the
// music can keep to it when it comes.
void cGameSounds::fadeGameMusic(Float _fade_time)
{
    if (_fade_time != -1.0f)
        m_music_fade_time = _fade_time;
    m_music_faded = true;
}

void cGameSounds::continueGameMusic()
{
    m_music_faded = false;
}
