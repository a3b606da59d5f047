#include "clients/mood.h"

#include <cmath>
#include <limits>

#include "base/error.h"
#include "base/random.h"
#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "clients/generator.h"
#include "effects/flying_icon_text.h"
#include "level/game.h"
#include "level/game_config.h"
#include "tutorial/tutorial_manager.h"
#include "units/game_unit.h"
#include "units/unit_record_io.h"

using namespace Engine;

namespace
{

// The width of one of the five levels, about 2.4.
constexpr Float kLevelWidth = cMood::kMaxValue / 5.0f;
constexpr UInt kTopLevel = 4;

// The flying "+" and "-" of a mood change.
const char* const kMoodsLayout = "Units/Moods/Moods.xml";

// The tip shown the first time a waiting client's mood changes its level.

// The type values a mood reads; the defaults of a client type when the mood
// has no client or its client has no client type.
const cClientUnitType* clientTypeOf(const cGameUnit* _client)
{
    if (!_client)
        return nullptr;
    const cUnitTypeCPtr type = _client->getUnitType();
    return dynamic_cast<const cClientUnitType*>(type.get());
}

// The group member whose mood this is; none for a client alone.
cMemberUnit* memberOf(cGameUnit* _client)
{
    if (!_client || _client->getUnitClass() != kUnitClassGroupMember)
        return nullptr;
    return dynamic_cast<cMemberUnit*>(_client);
}

Float clampValue(Float _value)
{
    if (_value > cMood::kMaxValue)
        return cMood::kMaxValue;
    if (_value < 0.0f)
        return 0.0f;
    return _value;
}

ULong positionOf(iFile& _file)
{
    return _file.seek(0, SF_CURRENT);
}

}  // namespace

cMood::cMood(cGameUnit* _client) : m_client(_client)
{
    resetMood();
}

void cMood::resetMood()
{
    GUARD_BEGIN
    Point2 range(3, 8);
    Float time_per_pleasure = 10.0f;
    if (const cClientUnitType* type = clientTypeOf(m_client))
    {
        range = type->getStartPleasureRange();
        time_per_pleasure = type->getTimePerPleasure();
    }
    // Both bounds are kept inside the mood's range, so a type whose lowest
    // start lies above the top cannot start a client beyond it.
    const Float lower = clampValue(Float(range.x));
    const Float upper = clampValue(Float(range.y));
    m_value = randomFloat(lower, upper);
    m_time_per_pleasure = time_per_pleasure;
    GUARD_END("void cMood::resetMood()")
}

void cMood::setMood(UInt _mood)
{
    GUARD_BEGIN
    const UInt level = _mood < kTopLevel ? _mood : kTopLevel;
    const Float value = Float(level) * kLevelWidth;
    m_value = value < kMaxValue ? value : kMaxValue;
    GUARD_END("void cMood::setMood( UInt mood )")
}

UInt cMood::getMood() const
{
    const Float levels = m_value / kLevelWidth;
    if (!(levels > 0.0f))
        return 0;
    const UInt level = UInt(levels);
    return level > kTopLevel ? kTopLevel : level;
}

Float cMood::getSubMoodFloat() const
{
    return m_value / kLevelWidth - Float(getMood());
}

void cMood::applyQuantum(eActionQuantum _quantum)
{
    GUARD_BEGIN
    if (isExhausted())
        return;
    const Bool show_icon = m_last_quantum != AQ_ProductPartlyMatched && _quantum != AQ_Payment;
    if (_quantum != m_last_quantum)
    {
        m_last_quantum = _quantum;
        m_repeat_count = 1;
    }
    if (_quantum == AQ_ProductPartlyMatched || _quantum == AQ_WaitFreeCashDesk ||
        _quantum == AQ_Ignored)
        return;
    const Float delta = _quantum == AQ_BandMusic ? getGameConfig().music_band_mood : 1.0f;
    m_value = clampValue(m_value + delta);
    // A group shares the change: every member (this one among them) takes
    // the value and shows it; the quantum stays this mood's own.
    if (cMemberUnit* member = memberOf(m_client))
    {
        MEMBERS_LIST members;
        member->getMembersOfGroup(members);
        for (const cMemberUnitPtr& other : members)
        {
            cMood& mood = other->getMood();
            mood.m_value = m_value;
            if (show_icon)
                mood.showFlyingIcon(delta);
            mood.updateLevel();
        }
        return;
    }
    if (show_icon)
        showFlyingIcon(delta);
    updateLevel();
    GUARD_END("void cMood::applyQuantum( eActionQuantum quantum )")
}

UInt cMood::getGratuity(UInt _money) const
{
    GUARD_BEGIN
    Float multiplier = 1.0f;
    if (const cGame* game = getGame())
        if (const MoodSpeedFactor* factor = game->getMoodSpeedFactor())
            multiplier = factor->getTipMultiplier();
    const cClientUnitType* type = clientTypeOf(m_client);
    const Float tip_factor = type ? type->getTipFactor() : 1.0f;
    const Float tip = Float(double(multiplier) * double(tip_factor) *
                            ((double(getMood()) / double(kTopLevel)) * double(_money)));
    // A negative tip factor takes nothing from a payment, and no tip can pass
    // what the number holds.
    if (!(tip > 0.0f))
        return 0;
    if (tip >= Float(std::numeric_limits<UInt>::max()))
        return std::numeric_limits<UInt>::max();
    return UInt(tip);
    GUARD_END("UInt cMood::getGratuity( UInt money ) const")
}

void cMood::process(Float _dt)
{
    GUARD_BEGIN
    if (m_group_member)
        return;
    processInner(_dt);
    GUARD_END("void cMood::process( Float dt )")
}

void cMood::processGroup(Float _dt)
{
    GUARD_BEGIN
    // Each member decays at its own pace; all then take the lowest value,
    // the stopped ones included.
    cMemberUnit* member = memberOf(m_client);
    if (!member)
    {
        processInner(_dt);
        updateLevel();
        return;
    }
    MEMBERS_LIST members;
    member->getMembersOfGroup(members);
    Float lowest = 3.4e38f;
    for (const cMemberUnitPtr& other : members)
    {
        const Float value = other->getMood().processInner(_dt);
        if (value < lowest)
            lowest = value;
    }
    for (const cMemberUnitPtr& other : members)
    {
        other->getMood().m_value = lowest;
        other->getMood().updateLevel();
    }
    GUARD_END("void cMood::processGroup( Float dt )")
}

Float cMood::processInner(Float _dt)
{
    GUARD_BEGIN
    if (isStopped())
        return m_value;
    if (isLevelChanged())
    {
        updateLevel();
        cTutorialManager* tutorial = getTutorialManager();
        if (tutorial && !tutorial->isDone(TIP18_CLIENT_MOOD))
        {
            Vector2 at;
            if (m_client)
                at = m_client->getMapPosition() + m_client->getHotSpotOffset();
            tutorial->checkAndShow(TIP18_CLIENT_MOOD, cTutorialManager::TT_Arrow, true, nullptr, at,
                                   false);
        }
    }
    if (isExhausted())
        return m_value;
    Float speed = 1.0f;
    if (const cGame* game = getGame())
        if (const MoodSpeedFactor* factor = game->getMoodSpeedFactor())
            speed = factor->getValue();
    // A type without a positive decay time, a still frame or a broken speed
    // leaves the value as it is rather than making it no number.
    if (!(m_time_per_pleasure > 0.0f) || !(_dt > 0.0f) || !std::isfinite(speed))
        return m_value;
    const Float rate = speed * (1.0f / m_time_per_pleasure);
    m_value -= rate * _dt;
    if (!(m_value >= 0.0f))
        m_value = 0.0f;
    return m_value;
    GUARD_END("Float cMood::processInner( Float dt )")
}

void cMood::updateLevel()
{
    if (isStopped())
        return;
    const UInt level = getMood();
    if (level != m_last_level)
        m_last_level = level;
}

Bool cMood::isLevelChanged() const
{
    return getMood() != m_last_level;
}

void cMood::save(iFile& _saver)
{
    GUARD_BEGIN
    const Int id = m_client ? m_client->getUniqueId() : -1;
    _saver << id << m_last_quantum << m_repeat_count << m_value << m_stopped << m_group_member
           << m_boss << m_last_level;
    GUARD_END("void cMood::save( iFile& saver )")
}

// Everything is read into locals and taken over only when the whole record is
// sound, so a damaged record leaves the mood as it was.
void cMood::load(iFile& _loader)
{
    GUARD_BEGIN
    const ULong at = positionOf(_loader);
    const ULong size = _loader.getSize();
    if (at > size || size - at < ULong(kRecordSize))
    {
        _loader.seek(0, SF_END);
        throwSaveFileError(_loader);
    }
    Int id = -1;
    _loader >> id;
    // The record belongs to its own client: no other unit's id is taken.
    if (id != -1 && !(m_client && Int(m_client->getUniqueId()) == id))
        throwSaveFileError(_loader);
    Int last_quantum = 0;
    UInt repeat_count = 1;
    Float value = 0.0f;
    _loader >> last_quantum >> repeat_count >> value;
    if (!(value >= 0.0f && value <= kMaxValue))
        throwSaveFileError(_loader);
    Int stopped = 0;
    _loader >> stopped;
    if (stopped != 0 && stopped != 1)
        throwSaveFileError(_loader);
    Byte group_member = 0;
    _loader >> group_member;
    if (group_member > 1)
        throwSaveFileError(_loader);
    Byte boss = 0;
    _loader >> boss;
    if (boss > 1)
        throwSaveFileError(_loader);
    UInt last_level = 0;
    _loader >> last_level;
    if (last_level > kTopLevel)
        throwSaveFileError(_loader);

    m_last_quantum = last_quantum;
    m_repeat_count = repeat_count;
    m_value = value;
    m_stopped = stopped;
    m_group_member = group_member != 0;
    m_boss = boss != 0;
    m_last_level = last_level;
    GUARD_END("void cMood::load( iFile& loader )")
}

void cMood::showFlyingIcon(Float _d_mood)
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game || !m_client)
        return;
    // The icon belongs to the level's view tree and goes by itself once its
    // flight is over; the mood keeps nothing of it.
    const Bool rise = _d_mood >= 0.0f;
    new cFlyingIconText(game, m_client->getMapPosition(), rise ? u"+" : u"-", WString(),
                        rise ? 1 : 0, false, kMoodsLayout, true);
    GUARD_END("void cMood::showFlyingIcon( Float dMood )")
}
