/*
 * Keeps the registry of live units, builds units through a factory and takes them apart again. The
 * static createUnit picks a kind, wraps it in a shared pointer with unitDiscarder as its deleter,
 * and then lets the unit read its type file. When the last pointer goes, the deleter runs
 * destroy() and queues the object for deletion, so a unit stays registered until its destructor
 * runs. The registry is ordered by unique id, which is why an id may change only through
 * setUniqueId.
 */
#include "units/game_unit.h"

#include "base/error.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/scavenger.h"
#include "units/hot_spot_sets.h"
#include "units/static_kinds.h"
#include "units/unit_categories.h"
#include "units/unit_kinds.h"
#include "units/units_config.h"
#include "units/view_state.h"

using namespace Engine;

namespace
{

// State shared by all units. The unique id counter can be set from outside and restarts at 0 when
// no unit is left, while next_serial only grows, so a serial tells apart two units that share an
// id.
struct sRegistry
{
    UNITS_SET units;
    Int unique_id_counter = 0;
    Int live_units = 0;
    LongLong next_serial = 0;
    Bool categories_made = false;
};

// The registry is built on the first call, so it exists whenever a unit first asks for it, even
// during static initialisation.
sRegistry& registry()
{
    static sRegistry s_registry;
    return s_registry;
}

// The kind the type's category and the unit's id choose: the kinds the
// folders above registered, in their order, then the walls with the larder
// door (by id), products, garbage and the plain static unit of the base.
cGameUnit* makeUnitOfKind(cUnitsConfig& _config, const WString& _id, UnitTypeId _type,
                          UnitCategoryId _category)
{
    const std::vector<sUnitKind>& kinds = registeredUnitKinds();
    // Without them every staff member, client and device would come out a
    // plain static unit; a program that forgot them must say so.
    if (kinds.empty())
        throw "cGameUnit::createUnit(): no unit kinds are registered";
    const auto is = [&](const WString& _name)
    { return _category == _config.getUnitCategoryId(_name); };
    // The first registered kind whose category matches wins, so registration order matters. A
    // registered kind also takes precedence over the fallbacks below, including the one chosen by
    // the id "Walls".
    for (const sUnitKind& kind : kinds)
    {
        if (is(kind.category))
            return kind.make(_id, _type);
    }
    if (_id == u"Walls")
        return new cLarderUnit(_type, nullptr, kUnitClassLarder);
    if (is(kCategoryDrink) || is(kCategoryProduct))
        return new cProductUnit(_type, nullptr);
    if (is(kCategoryGarbage))
        return new cGarbageUnit(_type, nullptr);
    return new cStaticUnit(_type, nullptr, kUnitClassStatic);
}

}  // namespace

// Two units with id 4 and serials 10 and 12 sort with serial 10 first, so both can be listed.
// Neither value may change while a unit is in a set using this order.
bool sUnitRegistryOrder::operator()(const cGameUnit* _a, const cGameUnit* _b) const
{
    if (_a->m_unique_id != _b->m_unique_id)
        return _a->m_unique_id < _b->m_unique_id;
    return _a->m_serial < _b->m_serial;
}

cGameUnit::cGameUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cFieldObject(_parent), m_unit_class(_unit_class), m_type(_type)
{
    GUARD_BEGIN
    hide();
    setSize(Vector2(0.0f, 0.0f));
    // Registered last, so that a unit whose construction fails is never
    // listed.
    sRegistry& reg = registry();
    m_unique_id = reg.unique_id_counter++;
    ++reg.live_units;
    m_serial = reg.next_serial++;
    // The set compares id and serial, so both must be assigned before the insert.
    reg.units.insert(this);
    GUARD_END("cGameUnit::cGameUnit(UnitTypeId type, cView* parent, eUnitClass unit_class)")
}

cGameUnit::~cGameUnit() noexcept(false)
{
    GUARD_BEGIN
    sRegistry& reg = registry();
    // The erase finds the unit by its id and serial, so it must run while they still hold the
    // values it was listed under.
    reg.units.erase(this);
    cHotSpotSetsBase::forgetEverywhere(this);
    forgetHoveredUnit(this);
    // After units 0, 1 and 2 are all deleted, the next one gets id 0 again. Units waiting for
    // deferred deletion still count as live and hold this reset back.
    if (--reg.live_units == 0)
        reg.unique_id_counter = 0;
    // A unit freed without the deleter (one made outside the factory) still
    // frees its view states.
    deleteStates();
    GUARD_END("cGameUnit::~cGameUnit()")
}

const UNITS_SET& cGameUnit::getAllUnits()
{
    return registry().units;
}

Int cGameUnit::getLiveUnitsCount()
{
    return registry().live_units;
}

Int cGameUnit::getUniqueIdCounter()
{
    return registry().unique_id_counter;
}

void cGameUnit::setUniqueIdCounter(Int _counter)
{
    registry().unique_id_counter = _counter;
}

void cGameUnit::setUniqueId(Int _unique_id)
{
    sRegistry& reg = registry();
    // The unit must leave the set under its old id, because changing the key in place would break
    // the ordering and later searches. A unit that was not listed is not added.
    const Bool listed = reg.units.erase(this) != 0;
    // The hot-spot sets are ordered by the id as well.
    cHotSpotSetsBase::rekey(this, [&] { m_unique_id = _unique_id; });
    if (listed)
        reg.units.insert(this);
}

// This is a linear scan that returns null when nothing matches. If an id occurs twice, the older
// unit is returned, as it sorts first. The sign check keeps a negative id, which converts to a
// huge unsigned value, from matching.
cGameUnit* cGameUnit::getUnitByUniqueId(ULong _unique_id)
{
    GUARD_BEGIN
    for (cGameUnit* unit : registry().units)
        if (ULong(unit->m_unique_id) == _unique_id && unit->m_unique_id >= 0)
            return unit;
    return nullptr;
    GUARD_END("cGameUnit* cGameUnit::getUnitByUniqueId(ULong id)")
}

void cGameUnit::resetAlredyLoadedDestroyedFlagInAllObjects()
{
    for (cGameUnit* unit : registry().units)
        unit->m_alredy_loaded_destroyed = false;
}

// Units already destroyed but still awaiting deletion remain in the registry, so they are filtered
// out here by their flag.
Int cGameUnit::getCountNotDestroyedUnits()
{
    Int count = 0;
    for (const cGameUnit* unit : registry().units)
        if (!unit->m_destroyed)
            ++count;
    return count;
}

cGameUnitPtr cGameUnit::createUnit(const WString& _id, UnitTypeId _type, Int _upgrade_level,
                                   Vector2 _pos, Int _max_up_level)
{
    GUARD_BEGIN
    cUnitsConfig* config = getUnitsConfig();
    if (!config)
        throw "cGameUnit::createUnit(): there is no unit type registry";
    sRegistry& reg = registry();
    // Done once per run, before the first unit is made; the flag is set only after both calls
    // succeed, so a throw leaves them to be tried again.
    if (!reg.categories_made)
    {
        config->createUnitIntCategory(kCategoryClient);
        config->createUnitIntCategory(kCategoryGroup);
        reg.categories_made = true;
    }
    const cUnitTypePtr type = config->getUnitType(_type);
    if (!type)
        throw String("cGameUnit::createUnit(): unknown unit type ") + String(Int(_type));
    // The pointer owns the unit before its file is read. If loading throws, the deleter still
    // disposes of it, and getSelfPtr() already works during the load.
    cGameUnitPtr unit(makeUnitOfKind(*config, _id, _type, type->getCategoryId()), &unitDiscarder);
    unit->createUnit(_id, _upgrade_level, _pos, _max_up_level);
    return unit;
    GUARD_END(
        "cGameUnitPtr cGameUnit::createUnit(WString id, UnitTypeId type, Int upgrade_level, "
        "Vector2 pos, Int max_up_level)")
}

void cGameUnit::createUnit(const WString& _id, Int _upgrade_level, Vector2 /*_pos*/,
                           Int _max_up_level)
{
    GUARD_BEGIN
    m_name = _id;
    // The levels must be set before loadUnitXML, which loads view states for the unit's level
    // range.
    m_upgrade_level = _upgrade_level;
    m_max_upgrade_level = _max_up_level;
    m_state = US_HIDDEN;
    const cUnitTypePtr type = getUnitType();
    if (!type)
        throw String("cGameUnit::createUnit(): unknown unit type ") + String(Int(m_type));
    const String path = "Units/" + type->getName().toString() + ".xml";
    cFileManager* files = getFileManager();
    if (!files || !files->isExist(path))
        throw "cGameUnit::createUnit(): " + path + " was not found";
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const Engine::cHeldResource<iXML> document(resources->getXML(path));
    loadUnitXML(document.get());
    enable();
    GUARD_END(
        "void cGameUnit::createUnit(WString id, Int upgrade_level, Vector2 pos, Int max_up_level)")
}

cGameUnitPtr cGameUnit::copySimpleUnitForPreview(cGameUnitPtr _templated_unit, Int _upgrade_level)
{
    GUARD_BEGIN
    cGameUnit& source = *_templated_unit;
    cGameUnitPtr copy = createUnit(source.m_name, source.m_type, _upgrade_level,
                                   source.getPosition(), source.m_max_upgrade_level);
    // Both depth settings are copied before the position, because setPosition consults them when
    // it decides whether depth follows y. The source pointer must not be empty.
    copy->setDeepFromPosition(source.getDeepFromPosition());
    copy->setFixedDeep(source.getFixedDeep());
    copy->setPosition(source.getPosition());
    copy->setDirectionAngle(source.m_direction_angle);
    copy->setState(US_HIDDEN);
    return copy;
    GUARD_END(
        "cGameUnitPtr cGameUnit::copySimpleUnitForPreview(cGameUnitPtr templated_unit, Int "
        "upgrade_level)")
}

void cGameUnit::unitDiscarder(cGameUnit* _unit)
{
    // destroy() runs here while the derived object is still whole, so its virtual calls reach the
    // overrides of the kind; from the base destructor they would not.
    GUARD_BEGIN
    _unit->destroy();
    discard(_unit, KORVANE_WHERE);
    GUARD_END("void cGameUnit::unitDiscarder(cGameUnit* unit)")
}

void cGameUnit::destroy()
{
    GUARD_BEGIN
    if (m_has_hot_spot)
        deleteHotSpot(false);
    // Dropping an entry may release the last pointer to an inner unit and run that unit's own
    // destroy() from inside this loop.
    while (!m_inside_units.empty())
        m_inside_units.pop_front();
    if (const cGameUnitPtr holder = m_holder.lock())
    {
        // The holder's list names this unit by its own pointer, which is
        // expiring now: find the entry by object.
        for (const cGameUnitPtr& inner : holder->m_inside_units)
            if (inner.get() == this)
            {
                holder->removeInsideUnit(inner);
                // The removal changes the list being walked, so the loop must stop here.
                break;
            }
    }
    disable();
    hide();
    setParent(nullptr);
    // The upgrade buttons are views of their own that name the unit.
    discardUpgradeButtons();
    deleteStates();
    resetSharedPtrs();
    // Set last, so the unit counts as destroyed only once every step above has finished.
    m_destroyed = true;
    GUARD_END("void cGameUnit::destroy()")
}

void cGameUnit::resetSharedPtrs()
{
    // Covers the points of every upgrade level, not just the current one, since any of them may
    // link to another unit and keep it alive.
    GUARD_BEGIN
    for (POINTS_VECTOR& level : m_access_points)
        for (cAccessPoint& point : level)
            point.reset();
    GUARD_END("void cGameUnit::resetSharedPtrs()")
}

void cGameUnit::terminate()
{
    // Cancelling comes first, while the access points still have their links for an override to
    // use.
    GUARD_BEGIN
    cancel();
    resetSharedPtrs();
    GUARD_END("void cGameUnit::terminate()")
}

void cGameUnit::cancel()
{
    GUARD_BEGIN
    resetWinksEffect();
    GUARD_END("void cGameUnit::cancel()")
}

void cGameUnit::process()
{
    GUARD_BEGIN
    cPicture::process();
    // The test is for any published target, not for this unit being it, so the target's own hot
    // spot and wink pause as well.
    if (getPublishedTutorTarget())
        return;
    updateHotSpot();
    processWinksEffect();
    GUARD_END("void cGameUnit::process()")
}

Bool cGameUnit::isEqual(cGameUnitPtr _unit)
{
    // An empty pointer compares as unequal, and so do levels 1 and 2 of the same type.
    return _unit && _unit->m_type == m_type && _unit->m_upgrade_level == m_upgrade_level;
}

Int cGameUnit::getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr /*_staff*/, Vector2 /*_currsor*/,
                                                     Point2& /*_nearest_cell*/) const
{
    return 0;
}

String cGameUnit::getSkin() const
{
    // With three skins the valid indices are 0 to 2; -1 or an index past the end gives an empty
    // name instead of reading outside the list.
    if (m_skin_idx < 0 || std::size_t(m_skin_idx) >= m_skins.size())
        return String();
    return m_skins[std::size_t(m_skin_idx)];
}
