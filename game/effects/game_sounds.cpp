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
