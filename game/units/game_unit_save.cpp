// The unit section of a saved game. The game writes one header per
// registered unit (s_save), then one record per unit in the same order
// (save); every kind appends its own fields behind its base's record. Units
// refer to each other by unique id, -1 for none; the headers let the loader
// find or create every unit before any record names one.
//
// A save file comes from disk and may be cut short or damaged. Every value
// that would lead the loader astray (a tag, a string count, a type without a
// record, an id that names no unit, a state or job kind out of range) ends
// in "Error reading save file. pos=" with the offset just after that value.

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/error.h"
#include "units/game_unit.h"
#include "units/unit_level.h"
#include "units/unit_record_io.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// The longest header string, in bytes with its terminator.
constexpr Int kMaxHeaderStringBytes = 2000;
constexpr Int kLastHotSpotType = HST_DrinkDevice;
constexpr Int kLastHotSpotCondition = HSC_Fridge;

// The units that existed when loading began, in registry order; s_load finds
// the level's fixed units by name in it.
std::vector<cGameUnit*>& snapshot()
{
    static std::vector<cGameUnit*> s_units;
    return s_units;
}

ULong positionOf(iFile& _file)
{
    return _file.seek(0, SF_CURRENT);
}

[[noreturn]] void throwReadError(iFile& _file)
{
    throwSaveFileError(_file);
}

// An id the counter can hand out and step past: the counter goes on from one
// above the largest id in use.
Bool isSavedUniqueId(Int _unique_id)
{
    return _unique_id >= 0 && _unique_id < std::numeric_limits<Int>::max();
}

void readTag(iFile& _file)
{
    Int tag = 0;
    _file >> tag;
    if (tag != kUnitRecordTag)
        throwReadError(_file);
}

void writeString(iFile& _file, const WString& _text)
{
    _file << Int(2 * _text.size() + 2);
    for (char16_t unit : _text)
    {
        const Byte bytes[2] = {Byte(unit & 0xFF), Byte(unit >> 8)};
        _file.write(bytes, 2);
    }
    const Byte zero[2] = {0, 0};
    _file.write(zero, 2);
}

// A count that is negative, odd, longer than a header string may be or longer
// than what is left of the file is refused before anything is read.
WString readString(iFile& _file)
{
    Int count = 0;
    _file >> count;
    if (count < 0 || count % 2 != 0 || count > kMaxHeaderStringBytes)
        throwReadError(_file);
    const ULong at = positionOf(_file);
    const ULong size = _file.getSize();
    if (at > size || ULong(count) > size - at)
        throwReadError(_file);
    std::vector<Byte> bytes(std::size_t(count), 0);
    if (count > 0)
        _file.read(bytes.data(), ULong(count));
    WString text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    {
        const char16_t unit = char16_t(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

// The unit a record names by unique id; -1 names none. An id of no unit of
// the registry is a damaged file.
cGameUnitPtr readUnitLink(iFile& _file, Bool& _named)
{
    Int id = -1;
    _file >> id;
    _named = id != -1;
    if (!_named)
        return cGameUnitPtr();
    cGameUnit* unit = id >= 0 ? cGameUnit::getUnitByUniqueId(ULong(id)) : nullptr;
    cGameUnitPtr pointer = unit ? unit->getSelfPtr() : cGameUnitPtr();
    if (!pointer)
        throwReadError(_file);
    return pointer;
}

Int uniqueIdOf(const cGameUnitPtr& _unit)
{
    return _unit ? _unit->getUniqueId() : -1;
}

}  // namespace

// ---- the value writers and readers ----

void throwSaveFileError(iFile& _file)
{
    String text("Error reading save file. pos=");
    text += std::to_string(positionOf(_file));
    throw text;
}

namespace Engine
{

iFile& operator<<(iFile& _file, Byte _value)
{
    _file.write(&_value, 1);
    return _file;
}

iFile& operator<<(iFile& _file, Bool _value)
{
    return _file << Byte(_value ? 1 : 0);
}

iFile& operator<<(iFile& _file, UInt _value)
{
    const Byte bytes[4] = {Byte(_value), Byte(_value >> 8), Byte(_value >> 16), Byte(_value >> 24)};
    _file.write(bytes, 4);
    return _file;
}

iFile& operator<<(iFile& _file, Int _value)
{
    return _file << UInt(_value);
}

iFile& operator<<(iFile& _file, Float _value)
{
    UInt bits = 0;
    static_assert(sizeof(bits) == sizeof(_value));
    std::memcpy(&bits, &_value, sizeof(bits));
    return _file << bits;
}

iFile& operator<<(iFile& _file, const Vector2& _value)
{
    return _file << _value.x << _value.y;
}

iFile& operator>>(iFile& _file, Byte& _value)
{
    Byte byte = 0;
    if (_file.read(&byte, 1) == 1)
        _value = byte;
    return _file;
}

iFile& operator>>(iFile& _file, Bool& _value)
{
    Byte byte = _value ? 1 : 0;
    _file >> byte;
    _value = byte != 0;
    return _file;
}

iFile& operator>>(iFile& _file, UInt& _value)
{
    Byte bytes[4] = {};
    if (_file.read(bytes, 4) == 4)
        _value = UInt(bytes[0]) | (UInt(bytes[1]) << 8) | (UInt(bytes[2]) << 16) |
                 (UInt(bytes[3]) << 24);
    return _file;
}

iFile& operator>>(iFile& _file, Int& _value)
{
    UInt bits = UInt(_value);
    _file >> bits;
    _value = Int(bits);
    return _file;
}

iFile& operator>>(iFile& _file, Float& _value)
{
    UInt bits = 0;
    std::memcpy(&bits, &_value, sizeof(bits));
    _file >> bits;
    std::memcpy(&_value, &bits, sizeof(bits));
    return _file;
}

iFile& operator>>(iFile& _file, Vector2& _value)
{
    return _file >> _value.x >> _value.y;
}

}  // namespace Engine

// ---- the registry snapshot ----

void cGameUnit::takeRegistrySnapshot()
{
    snapshot().assign(getAllUnits().begin(), getAllUnits().end());
}

void cGameUnit::clearRegistrySnapshot()
{
    snapshot().clear();
}

cGameUnit* cGameUnit::getUnitByName(const WString _name, const UNITS_SET& _units)
{
    for (cGameUnit* unit : _units)
        if (unit->getName() == _name)
            return unit;
    return nullptr;
}

// ---- the header ----

void cGameUnit::s_save(iFile& _saver)
{
    GUARD_BEGIN
    const cUnitTypeCPtr type = getUnitType();
    _saver << kUnitRecordTag << m_destroyed;
    writeString(_saver, m_name);
    writeString(_saver, type ? type->getName() : WString());
    _saver << m_upgrade_level << m_max_upgrade_level << getPosition() << m_unique_id
           << kUnitRecordTag;
    GUARD_END("void cGameUnit::s_save(iFile& saver)")
}

cGameUnitPtr cGameUnit::s_load(iFile& _loader)
{
    GUARD_BEGIN
    readTag(_loader);
    Bool destroyed = false;
    _loader >> destroyed;
    const WString name = readString(_loader);
    const WString type_name = readString(_loader);
    Int upgrade_level = -1;
    Int max_upgrade_level = -1;
    Vector2 position;
    Int unique_id = -1;
    _loader >> upgrade_level >> max_upgrade_level >> position >> unique_id;
    if (!isSavedUniqueId(unique_id))
        throwReadError(_loader);
    readTag(_loader);

    cGameUnitPtr unit;
    // Only the first unit of the name counts, in the snapshot's order.
    for (cGameUnit* candidate : snapshot())
        if (candidate->getName() == name)
        {
            if (!candidate->isDestroyed())
                unit = candidate->getSelfPtr();
            break;
        }
    if (!unit)
    {
        // A type that has no record cannot be made: the factory would read
        // an empty record.
        cUnitsConfig* config = getUnitsConfig();
        if (!config)
            throwReadError(_loader);
        const UnitTypeId type = config->getUnitTypeId(type_name);
        if (!config->getUnitType(type))
            throwReadError(_loader);
        // A header the factory cannot make a unit of (a staff name without
        // a kind, levels without states) is a damaged file too.
        try
        {
            unit = createUnit(name, type, upgrade_level, position, max_upgrade_level);
        }
        catch (...)
        {
            throwReadError(_loader);
        }
    }
    if (iUnitLevel* level = unitLevel())
    {
        const eUnitClass unit_class = unit->getUnitClass();
        if (!level->getUnitById(name) && unit_class != kUnitClassProduct &&
            unit_class != kUnitClassGarbage && unit_class != kUnitClassPlayer)
            level->addUnitInUnitsList(unit);
    }
    unit->setUniqueId(unique_id);
    unit->setAlredyLoadedDestroyedFlag(destroyed);
    return unit;
    GUARD_END("cGameUnitPtr cGameUnit::s_load(iFile& loader)")
}

// ---- the record ----

void cGameUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    const iUnitLevel* level = unitLevel();
    const Bool in_level_list =
        level && level->getUnitByUniqueId(ULong(m_unique_id), nullptr) != nullptr;
    _saver << kUnitRecordTag << isEnabled() << isVisible() << getAlpha() << m_dst_angle
           << uniqueIdOf(m_holder.lock()) << m_unique_id << in_level_list << Int(m_state)
           << m_direction_angle << getPosition().x << getPosition().y << getDeep() << m_gone
           << m_clickability;
    // The links of the current level's places; a level past the tables has
    // none, and the loader reads none either.
    if (m_upgrade_level >= 0 && std::size_t(m_upgrade_level) < m_access_points.size())
        for (const cAccessPoint& point : m_access_points[std::size_t(m_upgrade_level)])
        {
            _saver << Int(point.client_state) << uniqueIdOf(point.client) << Int(point.staff_state)
                   << uniqueIdOf(point.staff);
            for (const sCupPlace& place : point.cups)
                _saver << uniqueIdOf(place.cup);
        }
    _saver << Int(m_memorized_type);
    if (m_memorized_type != HST_None)
        _saver << m_memorized_priority << m_memorized_priority_speed;
    _saver << Int(m_memorized_condition) << kUnitRecordTag;
    GUARD_END("void cGameUnit::save(iFile& saver)")
}

void cGameUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    readTag(_loader);
    Bool enabled = false;
    Bool visible = false;
    _loader >> enabled >> visible;
    if (enabled)
        enable();
    else
        disable();
    if (visible)
        show();
    else
        hide();
    Float alpha = getAlpha();
    _loader >> alpha;
    setAlpha(alpha);
    _loader >> m_dst_angle;

    Bool named = false;
    if (const cGameUnitPtr holder = readUnitLink(_loader, named))
    {
        // A unit cannot hold itself.
        if (holder.get() == this)
            throwReadError(_loader);
        holder->addInsideUnits(getSelfPtr());
    }
    Int unique_id = m_unique_id;
    _loader >> unique_id;
    if (!isSavedUniqueId(unique_id))
        throwReadError(_loader);
    // Through the setter: the registry keeps its order by id.
    setUniqueId(unique_id);
    Bool in_level_list = false;
    _loader >> in_level_list;
    if (in_level_list)
        if (iUnitLevel* level = unitLevel())
            level->addUnitInUnitsList(getSelfPtr());
    Int state = Int(m_state);
    _loader >> state;
    if (state < 0 || state >= US_STATES_COUNT)
        throwReadError(_loader);
    m_state = eUnitState(state);
    _loader >> m_direction_angle;
    Vector2 position = getPosition();
    _loader >> position.x >> position.y;
    setDstPosition(position);
    Float deep = getDeep();
    _loader >> deep;
    setDeep(deep);
    _loader >> m_gone >> m_clickability;

    if (m_upgrade_level >= 0 && std::size_t(m_upgrade_level) < m_access_points.size())
        for (cAccessPoint& point : m_access_points[std::size_t(m_upgrade_level)])
        {
            Int client_state = point.client_state;
            _loader >> client_state;
            point.client_state = cAccessPoint::eState(client_state);
            cGameUnitPtr client = readUnitLink(_loader, named);
            if (named)
                point.client = client;
            Int staff_state = point.staff_state;
            _loader >> staff_state;
            point.staff_state = cAccessPoint::eState(staff_state);
            cGameUnitPtr staff = readUnitLink(_loader, named);
            if (named)
                point.staff = staff;
            for (sCupPlace& place : point.cups)
            {
                cGameUnitPtr cup = readUnitLink(_loader, named);
                if (named)
                    place.cup = cup;
            }
        }

    Int type = Int(HST_None);
    _loader >> type;
    if (type < HST_None || type > kLastHotSpotType)
        throwReadError(_loader);
    m_memorized_type = eHotSpotType(type);
    if (m_memorized_type != HST_None)
        _loader >> m_memorized_priority >> m_memorized_priority_speed;
    Int condition = Int(HSC_NoCondition);
    _loader >> condition;
    if (condition < HSC_NoCondition || condition > kLastHotSpotCondition)
        throwReadError(_loader);
    m_memorized_condition = eHotSpotCondition(condition);
    m_hot_spot_condition = m_memorized_condition;
    readTag(_loader);
    GUARD_END("void cGameUnit::load(iFile& loader)")
}

void cGameUnit::post_load() {}

// ---- the hot spot across a save ----

void cGameUnit::memorizeActivity()
{
    GUARD_BEGIN
    m_memorized_type = HST_None;
    if (m_has_hot_spot)
    {
        m_memorized_type = m_hot_spot_type;
        m_memorized_priority = m_priority;
        m_memorized_priority_speed = m_priority_speed;
    }
    m_memorized_condition = m_hot_spot_condition;
    GUARD_END("void cGameUnit::memorizeActivity()")
}

void cGameUnit::restorePriorytyOfLoadedHotSpot()
{
    GUARD_BEGIN
    m_priority = m_memorized_priority;
    m_priority_speed = m_memorized_priority_speed;
    m_hot_spot_condition = m_memorized_condition;
    m_memorized_type = HST_None;
    m_memorized_priority = 0.0f;
    m_memorized_priority_speed = 0.0f;
    m_memorized_condition = HSC_NoCondition;
    GUARD_END("void cGameUnit::restorePriorytyOfLoadedHotSpot()")
}
