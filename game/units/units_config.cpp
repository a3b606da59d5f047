/*
 * Builds and looks up the unit type records and stores unit levels in the profile. Construction
 * walks the XML items; the category of a named item selects the record's class, and the record
 * gets its id, name and category, is loaded and then enters the type map. Names become ids through
 * two maps that lookups may extend, so even const queries can change them. Client classes and the
 * profile store are reached through registered hooks, which must be in place before the first call
 * that needs them.
 */
#include "units/units_config.h"

#include <algorithm>

#include "base/error.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "units/kind_hooks.h"
#include "units/unit_categories.h"
#include "units/unit_level.h"
#include "units/unit_xml_values.h"

using namespace Engine;

namespace
{

const char* const kUnitsFile = "Units/Units.xml";
const WString kCourierTypeName = u"courier";

// The comparisons are exact, which is why createUnitType() lower-cases the category before it
// calls this.
cUnitTypePtr makeTypeOfCategory(const WString& _category)
{
    if (_category == kCategoryStaff)
        return cUnitTypePtr(new cStaffUnitType());
    if (_category == kCategoryClient || _category == kCategoryGroup)
    {
        // The registry's constructor already loads the XML, so when that holds a client item, this
        // hook has to be registered before the registry is created.
        const auto make = kindHooks().make_client_type;
        if (!make)
            throw String("cUnitsConfig: a type of the category '") + _category.toString() +
                "', but the clients' folder has not registered how to make its types";
        return make();
    }
    if (_category == kCategoryDrinkDevice || _category == kCategoryBox ||
        _category == kCategoryDevice)
        return cUnitTypePtr(new cDeviceUnitType());
    if (_category == kCategoryTable)
        return cUnitTypePtr(new cTableUnitType());
    if (_category == kCategoryOrderUnit)
        return cUnitTypePtr(new cOrderUnitType());
    if (_category == kCategoryDrink)
        return cUnitTypePtr(new cDrinkUnitType());
    // An unknown or empty category is no error; it ends here as a static type.
    return cUnitTypePtr(new cStaticUnitType());
}

// The unit's stored levels live in the profile of the current game mode,
// which the level keeps.
Int profileInt(const WString& _key)
{
    const auto read = kindHooks().profile_int;
    // Failing matters here: a silent 0 would read as a unit that is not bought.
    if (!read)
        throw String(
            "cUnitsConfig: a unit's stored level is read, but the level has not "
            "registered the profile store");
    return read(_key);
}

void setProfileInt(const WString& _key, Int _value)
{
    const auto write = kindHooks().set_profile_int;
    if (!write)
        throw String(
            "cUnitsConfig: a unit's level is stored, but the level has not "
            "registered the profile store");
    write(_key, _value);
}
}  // namespace

cUnitsConfig::cUnitsConfig()
{
    GUARD_BEGIN
    loadUnitTypes();
    GUARD_END("cUnitsConfig::cUnitsConfig()")
}

cUnitsConfig::~cUnitsConfig() = default;

void cUnitsConfig::loadUnitTypes()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    iXML* document = resources->getXML(kUnitsFile);
    const UInt count = document->getNodeCount();
    iXML* item = nullptr;
    for (UInt i = 0; i < count && document->get(i, item); ++i)
    {
        const WString& name = (*item)[u"Name"];
        if (!name.empty())
            createUnitType(name, item);
    }
    document->release();
    GUARD_END("void cUnitsConfig::loadUnitTypes()")
}

cUnitTypePtr cUnitsConfig::createUnitType(const WString& _name, const iXML* _item_xml)
{
    GUARD_BEGIN
    if (!_item_xml)
        throw "There is no Units.xml item to read.";
    // A copy, because toLower() works in place and the item is const.
    WString category = (*_item_xml)[u"Category"];
    category.toLower();
    const UnitCategoryId category_id = getUnitCategoryId(category);

    cUnitTypePtr type = makeTypeOfCategory(category);
    // A name met twice gets the same id, so the later item's record replaces the earlier one.
    const UnitTypeId id = getUnitTypeId(_name);
    type->setId(id);
    type->setName(_name);
    type->setCategoryId(category_id);
    type->loadXML(_item_xml);
    // Entered last: assigning before loadXML() would put a half-read record in the old one's place
    // if loading threw.
    m_types[id] = type;
    return type;
    GUARD_END("cUnitTypePtr cUnitsConfig::createUnitType( const WString& name, iXML* item_xml )")
}

Int cUnitsConfig::lookupOrRegister(NAME_TO_ID& _map, const WString& _name)
{
    auto found = _map.find(_name);
    if (found != _map.end())
        return found->second;
    // The size before the insertion is the next free id: in an empty map "a" gets 0, "b" gets 1,
    // and "a" asked again still gives 0. This holds as long as no name is erased, since a smaller
    // size would hand out an id already in use.
    const Int id = Int(_map.size());
    _map.emplace(_name, id);
    return id;
}

UnitTypeId cUnitsConfig::getUnitTypeId(const WString& _type_name) const
{
    GUARD_BEGIN
    return lookupOrRegister(m_type_ids, _type_name);
    GUARD_END("UnitTypeId cUnitsConfig::getUnitTypeId( const WString& type_name ) const")
}

cUnitTypePtr cUnitsConfig::getUnitType(UnitTypeId _type) const
{
    // Uses find() because operator[] would add an empty record for an unknown id, and
    // getUnitTypesByCategory() reads through each record without a check.
    auto found = m_types.find(_type);
    return found == m_types.end() ? cUnitTypePtr() : found->second;
}

UnitCategoryId cUnitsConfig::getUnitCategoryId(const WString& _category_name) const
{
    GUARD_BEGIN
    return lookupOrRegister(m_category_ids, _category_name);
    GUARD_END(
        "UnitCategoryId cUnitsConfig::getUnitCategoryId( const WString& category_name ) const")
}

// Works on the same map as getUnitCategoryId(), so both give the same id for a name.
UnitCategoryId cUnitsConfig::createUnitIntCategory(const WString& _category_name)
{
    GUARD_BEGIN
    return lookupOrRegister(m_category_ids, _category_name);
    GUARD_END("UnitCategoryId cUnitsConfig::createUnitIntCategory( const WString& category_name )")
}

Bool cUnitsConfig::isUnitCategory(UnitCategoryId _id, const WString& _category_name) const
{
    GUARD_BEGIN
    return _id == getUnitCategoryId(_category_name);
    GUARD_END(
        "Bool cUnitsConfig::isUnitCategory( UnitCategoryId id, const WString& category_name ) "
        "const")
}

void cUnitsConfig::getUnitTypesByCategory(const WString& _category_name,
                                          UNIT_TYPES_LIST& _unit_types) const
{
    GUARD_BEGIN
    const UnitCategoryId category = getUnitCategoryId(_category_name);
    for (const auto& [id, type] : m_types)
    {
        if (type->getCategoryId() == category)
            _unit_types.insert({id, type});
    }
    GUARD_END(
        "void cUnitsConfig::getUnitTypesByCategory( const WString& category_name, UNIT_TYPES_LIST& "
        "unit_types ) const")
}

Int cUnitsConfig::profileValue(const cGameUnit& _unit)
{
    // The shift by one leaves 0 for a unit that is not bought: bought at level 0 stores 1, bought
    // at level 2 stores 3, and not bought gives -1 + 1 = 0 whatever its level.
    return (_unit.isBought() ? _unit.getUpgradeLevel() : -1) + 1;
}

void cUnitsConfig::saveUnitInProfile(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    if (!_unit)
        throw "There is no unit to store in the profile.";
    NAMES_LIST& masters = _unit->getMasterFor();
    const iUnitLevel* level = unitLevel();
    // The units it is master for live on the level; storing the master alone
    // would leave their stored state behind its own.
    if (!masters.empty() && !level)
        throw "There is no level to find the units of the master list on.";

    setProfileInt(_unit->getName(), profileValue(*_unit));
    for (const WString& id : masters)
    {
        // Names of the list that are not on the level are skipped. The level pointer may be null
        // when the list is empty, but then this loop does not run.
        if (cGameUnitPtr slave = level->getUnitById(id))
            setProfileInt(slave->getName(), profileValue(*slave));
    }
    GUARD_END("void cUnitsConfig::saveUnitInProfile( cGameUnitPtr unit )")
}

void cUnitsConfig::saveUnitInProfile(const WString& _unit_id, Int _up_level)
{
    GUARD_BEGIN
    setProfileInt(_unit_id, _up_level + 1);
    GUARD_END("void cUnitsConfig::saveUnitInProfile( WString unit_id, Int up_level )")
}

Int cUnitsConfig::loadUnitFromProfile(const WString& _unit_id)
{
    // Undoes the shift made when storing: 3 gives level 2, 1 gives level 0 and 0 gives -1.
    GUARD_BEGIN
    return profileInt(_unit_id) - 1;
    GUARD_END("Int cUnitsConfig::loadUnitFromProfile( WString unit_id )")
}

cUnitTypePtr cUnitsConfig::createClientCourierUnitType(const WString& _name)
{
    GUARD_BEGIN
    const UnitCategoryId category = getUnitCategoryId(kCategoryClient);
    cUnitTypePtr type = makeTypeOfCategory(kCategoryClient);
    const UnitTypeId id = getUnitTypeId(_name);
    type->setId(id);
    type->setName(_name);
    type->setCategoryId(category);

    // Courier clients order by the courier's upgrade level, so they have its
    // number of levels; without a courier type they still have the one level
    // every type has.
    Int levels = 1;
    // Asking for the id registers "courier" if it was unknown, but gives it no record, so the
    // pointer is then empty and one level remains. The max() covers a courier record with no
    // levels.
    if (cUnitTypePtr courier = getUnitType(getUnitTypeId(kCourierTypeName)))
        levels = std::max(courier->getUpgradesCount(), 1);
    for (Int i = 0; i < levels; ++i)
        type->addUpgrade(type->createUpgrade());

    m_types[id] = type;
    return type;
    GUARD_END("cUnitTypePtr cUnitsConfig::createClientCourierUnitType( const WString& name )")
}

cUnitTypePtr cUnitsConfig::createClientMusicianUnitType(const WString& _name, const iXML* _item_xml)
{
    GUARD_BEGIN
    const UnitCategoryId category = getUnitCategoryId(kCategoryClient);
    const UnitTypeId id = getUnitTypeId(_name);
    // Looked up before the item is checked, so a caller may pass a null item for a name that
    // already has a record.
    if (cUnitTypePtr known = getUnitType(id))
        return known;
    if (!_item_xml)
        throw "There is no band member entry to read.";

    // The class and category are fixed to client here, whereas createUnitType() takes them from
    // the item's "Category".
    cUnitTypePtr type = makeTypeOfCategory(kCategoryClient);
    type->setId(id);
    type->setName(_name);
    type->setCategoryId(category);
    type->loadXML(_item_xml);
    // Translates the type's own "LocName", which needs the text table to exist.
    type->setDisplayName(translateUnitText((*_item_xml)[u"LocName"]));
    // Unlike the hook that makes client types, this one is optional: without it the type keeps
    // what loadXML() read.
    if (const auto read = kindHooks().read_band_member_type)
        read(*type, *_item_xml);

    m_types[id] = type;
    return type;
    GUARD_END(
        "cUnitTypePtr cUnitsConfig::createClientMusicianUnitType( const WString& name, iXML* "
        "item_xml )")
}
