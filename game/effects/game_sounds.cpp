/*
 * Loads the sound catalogue from an XML document, plays its entries by id and keeps the per-sound
 * silence timers. Entries of the plain list and of both music lists go through addSound into one
 * map, which owns the records, so an id may occur once across all of them. playSingle puts a
 * pointer to such a record on the silence list, and absoluteProcess takes it off when its time has
 * run out. The list therefore has to be emptied before the map.
 */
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

}  // namespace

cGameSounds::sGameSound::~sGameSound()
{
    // Null when fetching the resource in addSound threw after the record was made.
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
    // The channels hold references on the catalogue's sounds: they go first.
    try
    {
        m_hifi_channel.reset();
        m_radio_channel.reset();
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
    m_radio_musics.clear();
    m_hifi_musics.clear();
    iXML* sounds = nullptr;
    if (_xml_doc->get("Sounds", sounds))
    {
        const UInt count = sounds->getNodeCount();
        iXML* entry = nullptr;
        for (UInt i = 0; i < count; ++i)
            if (sounds->get(i, entry))
                addSound(entry, "cGameSounds::loadXML()");
    }
    iXML* music = nullptr;
    if (_xml_doc->get("GameMusic", music))
    {
        iXML* list = nullptr;
        if (music->get("Radio", list))
            loadMusics(list, m_radio_musics);
        if (music->get("Hifi", list))
            loadMusics(list, m_hifi_musics);
    }
    GUARD_END("void cGameSounds::loadXML(iXML* xml_doc)")
}

void cGameSounds::loadMusics(iXML* _xml_doc, GAME_MUSICS& _musics)
{
    GUARD_BEGIN
    const UInt count = _xml_doc->getNodeCount();
    // Sized up front so that indexes stay in step with the document: if entry 1 of 3 cannot be
    // read, the list is {a, empty, c} and c is still track 2. trackOf answers an empty id for the
    // gap, and the switching methods then start nothing.
    _musics.assign(count, String());
    iXML* entry = nullptr;
    for (UInt i = 0; i < count; ++i)
    {
        if (!_xml_doc->get(i, entry))
            continue;
        fromString(_musics[i], (*entry)[u"id"]);
        addSound(entry, "cGameSounds::loadMusics()");
    }
    GUARD_END("void cGameSounds::loadMusics(iXML* xml_doc, GAME_MUSICS& musics)")
}

void cGameSounds::addSound(iXML* _entry, const char* _where)
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    String id;
    fromString(id, (*_entry)[u"id"]);
    // Checked before the resource is fetched, so a rejected entry leaves nothing to give back.
    if (m_sounds.count(id) != 0)
        throw String(_where) + ": duplicated sound id: " + id;
    auto record = std::make_unique<sGameSound>();
    record->sound = resources->getSound((*_entry)[u"path"].toString());
    m_sounds.emplace(id, std::move(record));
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
            // Set to exactly 0 because getSilenceTime hands it out: 0.05 s left and a frame of 0.1
            // s would otherwise leave -0.05.
            record->silence_time = 0.0f;
            it = m_silenced_sounds.erase(it);
        }
        else
            ++it;
    }
    // Comes after the loop: a silence that the band's end handler starts through playSingle does
    // not lose this frame's time.
    processMusic(dt);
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

cChannel* cGameSounds::play(const String& _id)
{
    GUARD_BEGIN
    iResourcePtr sound = getSound(_id);
    // The id is looked up first, so an unknown one throws even without a sound service.
    iSoundManager* sounds = iSoundManager::instance();
    return sounds ? sounds->playSound(sound, true, true) : nullptr;
    GUARD_END("cChannel* cGameSounds::play(const String& id)")
}

void cGameSounds::playImmediately(const String& _id, Bool _fade_music, Float _fade_time)
{
    GUARD_BEGIN
    iResourcePtr sound = getSound(_id);
    if (iSoundManager* sounds = iSoundManager::instance())
        sounds->playSoundImmediately(sound);
    // Reached only for a known id, as the lookup throws before the music is touched.
    if (_fade_music)
        fadeGameMusic(_fade_time);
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
    // A call during the silence is dropped, not queued, and does not lengthen the time left.
    if (record.silence_time > 0.0f)
        return;
    if (iSoundManager* sounds = iSoundManager::instance())
        sounds->playSoundImmediately(record.sound);
    // The silence starts with or without a sound service. With 3 s mandatory and a random draw of
    // 1.5 s, calls are ignored for 4.5 s.
    record.silence_time = randomFloat(0.0f, _random_silence_time, 0.0f) + _mandatory_silence_time;
    m_silenced_sounds.push_back(&record);
    GUARD_END(
        "void cGameSounds::playSingle(const String& id, Float mandatory_silence_time, Float "
        "random_silence_time)")
}

Float cGameSounds::getSilenceTime(const String& _id) const
{
    const auto found = m_sounds.find(_id);
    return found == m_sounds.end() ? 0.0f : found->second->silence_time;
}

