// The musician and its band: the bands read from the musician's unit file,
// the members made at the start of a day, and a song from the click that
// starts it to the end of its track, across a saved day too.

#include <cmath>
#include <string>

#include "base/error.h"
#include "base/from_string.h"
#include "clients/client_unit.h"
#include "clients/generator.h"
#include "core/timer.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "level/game.h"
#include "level/game_config.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "sound/channel.h"
#include "staff/staff_kinds.h"
#include "units/parse_string.h"
#include "units/unit_record_io.h"
#include "units/units_config.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

const WString kBandIdlePoints = u"BandIdlePoints";

WString decimal(Int _value)
{
    // Digits and the minus sign are plain ASCII, so widening char by char gives the right text: 12
    // becomes u"12".
    const std::string text = std::to_string(_value);
    return WString(text.begin(), text.end());
}

// The band's track at the musician's upgrade level; none above level 2.
String trackOfLevel(Int _level)
{
    switch (_level)
    {
        case 0:
            return "musicbox_2";
        case 1:
            return "musicbox_3";
        case 2:
            return "musicbox_4";
        default:
            return String();
    }
}

}  // namespace

cMusicianUnit::cMusicianUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaffUnit(_type, _parent, _unit_class)
{
}

cMusicianUnit::~cMusicianUnit() noexcept(false)
{
    m_band_units.clear();
    m_bands.clear();
}

void cMusicianUnit::loadUnitXML(iXML* _unit_xml)
{
    GUARD_BEGIN
    cStaffUnit::loadUnitXML(_unit_xml);
    // Cleared before the early return, so that a unit file without a "Band" element leaves no
    // bands from an earlier load.
    m_bands.clear();
    iXML* band_list = nullptr;
    if (!_unit_xml || !_unit_xml->get("Band", band_list))
        return;
    // A band's position is the upgrade level it belongs to, as generateBandUnits and songOfLevel
    // index by level. A node that cannot be read therefore keeps its slot instead of moving the
    // later bands down a level.
    m_bands.resize(band_list->getNodeCount());
    for (UInt i = 0; i < UInt(m_bands.size()); ++i)
    {
        iXML* band = nullptr;
        if (!band_list->get(i, band) || !band)
            continue;
        m_bands[i].name = (*band)[u"name"];
        fromString(m_bands[i].track_len, (*band)[u"track_len"]);
    }
    GUARD_END("void cMusicianUnit::loadUnitXML( iXML* unitXML )")
}

void cMusicianUnit::onStartLevel()
{
    GUARD_BEGIN
    setState(US_HIDDEN);
    // A musician the café has not hired leads no band.
    if (isBought())
    {
        generateBandUnits();
        const cGame* game = getGame();
        const cGameUnitPtr points = game ? game->getUnitById(kBandIdlePoints) : cGameUnitPtr();
        Int i = 0;
        // A member's position in m_band_units is also its number at the idle points: the first
        // member gets 0, the second 1.
        for (const cGameUnitPtr& unit : m_band_units)
        {
            if (const cClientUnitPtr member = boost::dynamic_pointer_cast<cClientUnit>(unit))
                member->placeAtBandPoint(points, i);
            ++i;
        }
    }
    absoluteEnable();
    GUARD_END("void cMusicianUnit::onStartLevel()")
}

// Makes the members for the current upgrade level. The level's list of names, separated by
// semicolons, is matched against the "Clients" entries of the generator file, and each match
// becomes a unit held both here and in the game's list. A level without a band or without names
// gives an empty band and no error.
void cMusicianUnit::generateBandUnits()
{
    GUARD_BEGIN
    m_band_units.clear();
    const Int level = getUpgradeLevel();
    if (level < 0 || level >= Int(m_bands.size()))
        return;
    NAMES_LIST names;
    if (!m_bands[std::size_t(level)].name.empty())
        parseString(m_bands[std::size_t(level)].name, u';', names);
    if (names.empty())
        return;

    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cUnitsConfig* registry = getUnitsConfig();
    if (!registry)
        throw "cMusicianUnit::generateBandUnits(). There are no unit types";
    cHeldResource<iXML> generator(resources->getXML(getGeneratorFileName()));
    iXML* clients = nullptr;
    if (!generator.get() || !generator->get("Clients", clients))
        return;

    cGame* game = getGame();
    Int index = 0;
    for (const WString& name : names)
    {
        // The number follows the name's place in the list, not the count of members made: if the
        // second of three names has no entry, the ids are band_0 and band_2.
        const WString id = u"band_" + decimal(index);
        for (UInt c = 0; c < clients->getNodeCount(); ++c)
        {
            iXML* entry = nullptr;
            if (!clients->get(c, entry) || !entry || (*entry)[u"Name"] != name)
                continue;
            // createUnit works from a type id, so the type for this musician has to be made from
            // the entry first.
            const cUnitTypePtr type = registry->createClientMusicianUnitType(name, entry);
            const cClientUnitPtr member = boost::dynamic_pointer_cast<cClientUnit>(
                cGameUnit::createUnit(id, type->getId(), 0, Vector2(0.0f, 0.0f), -1));
            if (!member)
                throw "cMusicianUnit::generateBandUnits(). '" + name.toString() +
                    "' is not a client type";
            // This flag is what makes playBandMusic pass over the band's own members when it
            // changes the clients' moods.
            member->setBandMemberFlag(true);
            cHeldResource<iXML> states(resources->getXML("Units/" + name.toString() + ".xml"));
            member->loadStates(states.get(), false, false);
            member->randomSkin();
            m_band_units.push_back(member);
            if (game)
                game->addUnitInUnitsList(member);
        }
        ++index;
    }
    GUARD_END("void cMusicianUnit::generateBandUnits()")
}

// Needs both a track and a band for the level. At level 2 with only two bands _track is already
// "musicbox_4", but the result is false and _length is untouched, so callers must go by the result
// and not by the track.
Bool cMusicianUnit::songOfLevel(String& _track, Float& _length) const
{
    const Int level = getUpgradeLevel();
    _track = trackOfLevel(level);
    if (_track.empty() || level < 0 || level >= Int(m_bands.size()))
        return false;
    _length = m_bands[std::size_t(level)].track_len;
    return true;
}

// Shared by a new song, where _time_left equals _length, and a resumed one, where less is left. It
// sets the countdown that absoluteProcess runs down, so a song started any other way would not be
// ended there.
void cMusicianUnit::startTrack(const String& _track, Float _length, Float _time_left)
{
    GUARD_BEGIN
    m_played_track = _track;
    m_track_time_left = _time_left;
    if (cGameSounds* sounds = getGameSounds())
    {
        // The time passed covers the rest of the song and the fade after it: 90 seconds left and a
        // fade of 2 give 92.
        sounds->fadeGameMusic(getGameConfig().after_band_fade_dt + m_track_time_left);
        // The callback captures nothing and asks for the game when it runs, so it does not depend
        // on this musician or this level still existing by then.
        sounds->setBandTrackEnd(getGameConfig().after_band_fade_dt,
                                []
                                {
                                    if (cGame* level_game = getGame())
                                        level_game->stopBandMusic();
                                });
        sounds->playBandMusic(_track);
        // A place past the track's end leaves it at its start: the countdown
        // still ends the song in time.
        const Float played_ms = (_length - _time_left) * 1000.0f;
        // The channel is fetched after playBandMusic so that it belongs to the track just started.
        // A length of 120 seconds with 90 left seeks to 30000 ms; a new song gives 0, which is
        // below 1, and is not moved.
        cChannel* channel = sounds->getBandChannel();
        if (channel && played_ms >= 1.0f && played_ms < Float(channel->getLength()))
            channel->setPlayPosition(Int(played_ms));
    }
    for (const cGameUnitPtr& unit : m_band_units)
        if (const cClientUnitPtr member = boost::dynamic_pointer_cast<cClientUnit>(unit))
            member->setPlayMusicState();
    showMusicPiro(false);
    GUARD_END(
        "void cMusicianUnit::startTrack( const String& track, Float length, Float time_left )")
}

void cMusicianUnit::resumeSong()
{
    GUARD_BEGIN
    String track;
    Float length = 0.0f;
    if (!songOfLevel(track, length))
    {
        // The level has no song to resume. Without the reset, absoluteProcess would count down and
        // then end a song that was never started.
        m_track_time_left = 0.0f;
        return;
    }
    startTrack(track, length, m_track_time_left);
    m_sparkles_to_hide = true;
    if (!m_is_paused)
        return;
    // startTrack has just set the band playing, so a musician saved while paused is brought back
    // to the state pause leaves: the band held and the game's music going.
    if (cGameSounds* sounds = getGameSounds())
    {
        sounds->pauseBandMusic(true);
        sounds->continueGameMusic();
    }
    GUARD_END("void cMusicianUnit::resumeSong()")
}

void cMusicianUnit::playBandMusic()
{
    GUARD_BEGIN
    String track;
    Float length = 0.0f;
    // Without a band or a track for the level nothing plays: the members
    // stay idle and nobody's mood changes.
    if (!songOfLevel(track, length))
        return;
    startTrack(track, length, length);

    cGame* game = getGame();
    if (!game)
        return;
    // This part belongs to a new song only. resumeSong goes straight to startTrack, so loading a
    // saved day does not change the moods a second time for the same song.
    for (const auto& entry : game->getUnitsMap())
    {
        const cGameUnitPtr& unit = entry.second;
        if (!unit)
            continue;
        // The class is tested before the cast, so tables, staff and other units drop out early.
        const eUnitClass unit_class = unit->getUnitClass();
        if (unit_class != kUnitClassClient && unit_class != kUnitClassGroupMember)
            continue;
        const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(unit);
        if (!client || client->getCourierClientFlag() || client->getBandMemberFlag())
            continue;
        // A group hears the band through its boss, who passes the change on
        // to the others.
        if (unit_class == kUnitClassGroupMember)
        {
            const auto member = boost::dynamic_pointer_cast<cMemberUnit>(client);
            if (!member || !member->isBoss())
                continue;
        }
        client->getMood().applyQuantum(AQ_BandMusic);
    }
    GUARD_END("void cMusicianUnit::playBandMusic()")
}

// Ends the song early or at its natural end. It does not ask whether one is playing, and terminate
// calls it without checking, so each step has to work without a song too.
void cMusicianUnit::deleteBandMusic()
{
    GUARD_BEGIN
    for (const cGameUnitPtr& unit : m_band_units)
        if (const cClientUnitPtr member = boost::dynamic_pointer_cast<cClientUnit>(unit))
            member->setRandomMusicianIdleState();
    if (cGameSounds* sounds = getGameSounds())
        sounds->stopBandMusic();
    // Zero means that no song is playing; pause, unpause, post_load and absoluteProcess all go by
    // it.
    m_track_time_left = 0.0f;
    showMusicPiro(true);
    GUARD_END("void cMusicianUnit::deleteBandMusic()")
}

// Touches looks only: a level without the "Scene" unit, a current look or the "music_pyro" item is
// left as it is, and the song plays without the effect.
void cMusicianUnit::showMusicPiro(Bool _show)
{
    GUARD_BEGIN
    const cGame* game = getGame();
    const cGameUnitPtr scene = game ? game->getUnitById(u"Scene") : cGameUnitPtr();
    if (!scene)
        return;
    const cViewState* state = scene->getCurrentViewState();
    if (!state)
        return;
    cViewStateButton* item = state->getStateItemButton("music_pyro");
    if (!item)
        return;
    item->setVisible(_show);
    GUARD_END("void cMusicianUnit::showMusicPiro( Bool show )")
}

void cMusicianUnit::absoluteProcess()
{
    GUARD_BEGIN
    cStaffUnit::absoluteProcess();
    // The load sets every unit's look again after the records, the stage's
    // with its sparkles: a song played on hides them once the day runs.
    if (m_sparkles_to_hide)
    {
        m_sparkles_to_hide = false;
        if (m_track_time_left > 0.0f)
            showMusicPiro(false);
    }
    // While paused the remaining time stands still. The test comes after the sparkles, which are
    // therefore hidden for a paused song as well.
    if (m_track_time_left <= 0.0f || m_is_paused)
        return;
    const cTimer* timer = getTimer();
    m_track_time_left -= timer ? timer->getDt() : 0.0f;
    // This runs once per song: 0.01 left less a dt of 0.016 gives -0.006, and deleteBandMusic then
    // sets the countdown to 0, which the test above turns away on the next frame.
    if (m_track_time_left <= 0.0f)
    {
        deleteBandMusic();
        // Only a song that runs out hands over to the musicbox here; one cut short by cancel or
        // terminate goes through deleteBandMusic alone.
        if (cGameSounds* sounds = getGameSounds())
            sounds->switchToMusicboxMusic();
    }
    GUARD_END("void cMusicianUnit::absoluteProcess()")
}

void cMusicianUnit::pause()
{
    GUARD_BEGIN
    cStaffUnit::pause();
    // Stops the countdown in absoluteProcess, so that the time left stays in step with the held
    // track. It is set without a song too, because the flag is saved and resumeSong reads it.
    m_is_paused = true;
    if (m_track_time_left > 0.0f)
        if (cGameSounds* sounds = getGameSounds())
        {
            sounds->pauseBandMusic(true);
            sounds->continueGameMusic();
        }
    GUARD_END("void cMusicianUnit::pause()")
}

void cMusicianUnit::unpause()
{
    GUARD_BEGIN
    cStaffUnit::unpause();
    m_is_paused = false;
    // The sounds are touched only when a song was under way; otherwise the game's music goes on
    // undisturbed.
    if (m_track_time_left > 0.0f)
        if (cGameSounds* sounds = getGameSounds())
        {
            sounds->pauseBandMusic(false);
            sounds->fadeGameMusic(-1.0f);
        }
    GUARD_END("void cMusicianUnit::unpause()")
}

void cMusicianUnit::onUnitUpgraded()
{
    GUARD_BEGIN
    // The new level's band is made at the next start of a day.
    cStaffUnit::onUnitUpgraded();
    GUARD_END("void cMusicianUnit::onUnitUpgraded()")
}

void cMusicianUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cStaffUnit::save(_saver);
    // The track and its length are not written, since resumeSong finds them again from the upgrade
    // level. load must read these two values in the same order.
    _saver << m_track_time_left << m_is_paused;
    GUARD_END("void cMusicianUnit::save( iFile& saver )")
}

void cMusicianUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cStaffUnit::load(_loader);
    // An infinite value would never run down to 0, and a NaN is neither above 0 nor at or below
    // it, so the comparisons that steer the song could not deal with either.
    _loader >> m_track_time_left;
    // The countdown of a song that plays on after the load.
    if (!std::isfinite(m_track_time_left))
        throwSaveFileError(_loader);
    _loader >> m_is_paused;
    GUARD_END("void cMusicianUnit::load( iFile& loader )")
}

void cMusicianUnit::post_load()
{
    GUARD_BEGIN
    cStaffUnit::post_load();
    // Left until now because startTrack reaches other units, the members and the scene, which may
    // not be loaded yet while this record is being read.
    if (m_track_time_left > 0.0f)
        resumeSong();
    GUARD_END("void cMusicianUnit::post_load()")
}

void cMusicianUnit::cancel()
{
    GUARD_BEGIN
    cStaffUnit::cancel();
    // The level's save cancels every unit before it writes them. The song
    // leans on no other unit, so it goes on for the record and the
    // continued day plays it on.
    const cGame* game = getGame();
    if (game && game->isSaved())
        return;
    deleteBandMusic();
    GUARD_END("void cMusicianUnit::cancel()")
}

void cMusicianUnit::terminate()
{
    GUARD_BEGIN
    cStaffUnit::terminate();
    // Has to come before the list is cleared, because it sends each member back to an idle state
    // through m_band_units.
    deleteBandMusic();
    m_band_units.clear();
    GUARD_END("void cMusicianUnit::terminate()")
}

void cMusicianUnit::resetSharedPtrs()
{
    GUARD_BEGIN
    cStaffUnit::resetSharedPtrs();
    // Unlike terminate this only lets the members go; the sound and the countdown are not touched.
    m_band_units.clear();
    GUARD_END("void cMusicianUnit::resetSharedPtrs()")
}
