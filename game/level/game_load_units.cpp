/*
 * Turns the Unit elements of level.xml into the level's game units in two stages joined by
 * m_unit_load_order. makeLoadUnitsOrder fills that list, and loadUnits walks a range of it per
 * call, looking up by id the masters and covers created before. The order therefore has to exist
 * first, and the ranges have to go upwards without gaps. postLoadUnits then works over the unit
 * map as a whole, while preloadClient stands apart and loads client types by index.
 */
#include "level/game.h"

#include <algorithm>
#include <iterator>

#include "base/error.h"
#include "devtools/cheats.h"
#include "base/from_string.h"
#include "clients/generator.h"
#include "files/xml.h"
#include "level/mode_profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "units/unit_type.h"
#include "units/units_config.h"

using namespace Engine;

// The level's units: put in an order in which each comes after the units its
// conditions name, then created one per call, bought, upgraded or left out by
// café level and profile.

namespace
{

// A chain listed backwards gains one link a pass. With 3 passes, A after B after C still resolves
// from the listing A, B, C, but a fourth link ends in the throw.
constexpr Int kLoadOrderPasses = 3;

// The highest upgrade level a unit of the type can have (0 without a type).
Int highestLevelOf(UnitTypeId _type)
{
    const cUnitsConfig* registry = getUnitsConfig();
    const cUnitTypePtr type = registry ? registry->getUnitType(_type) : cUnitTypePtr();
    // Levels count from 0, so 3 upgrades give 2. A type without upgrades gives 0 and not -1, which
    // loadUnits takes for no stored level.
    return type ? std::max(type->getUpgradesCount() - 1, 0) : 0;
}

// The per-café-level table of a "Unit" element. Every entry starts as
// (-1, 0, false); entry k takes the values after the k-th "S", and the
// entries after the last "S" repeat its values. An "S" past the fifth is
// not read.
void readStarTable(iXML* _unit_xml, cGameUnit::sStarUpgrade (&_table)[cGameUnit::kStarsCount])
{
    cGameUnit::sStarUpgrade current;
    current.max_lvl = -1;
    for (cGameUnit::sStarUpgrade& entry : _table)
        entry = current;

    iXML* up_table = nullptr;
    if (!_unit_xml->get(String("UpTable"), up_table))
        return;
    TAG_LIST stars;
    up_table->get(String("S"), stars);
    const std::size_t read = std::min<std::size_t>(stars.size(), cGameUnit::kStarsCount);
    for (std::size_t k = 0; k < read; ++k)
    {
        fromString(current.max_lvl, (*stars[k])[u"max_lvl"]);
        fromString(current.buy, (*stars[k])[u"buy"]);
        // Filling to the end on every "S" is what makes the last one repeat: max_lvl 0 and then 2
        // gives first 0, 0, 0, 0, 0 and then 0, 2, 2, 2, 2.
        for (std::size_t rest = k; rest < std::size_t(cGameUnit::kStarsCount); ++rest)
            _table[rest] = current;
    }
}

}  // namespace

void cGame::makeLoadUnitsOrder()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> level(resources->getXML("level.xml"));

    std::list<iXML*> pending;
    iXML* level_node = nullptr;
    if (level.get() && level->get(String("Level"), level_node))
    {
        TAG_LIST units;
        level_node->get(String("Unit"), units);
        pending.assign(units.begin(), units.end());
    }

    Int passes_left = kLoadOrderPasses;
    while (!pending.empty())
    {
        if (passes_left == 0)
            throw "cGame::makeLoadUnitsOrder(). Algorithmically unsolvable problem in level.xml in "
                  "'Conditions'";
        --passes_left;
        // The walk needs a copy: units are removed from pending inside the loop, which would
        // invalidate an iterator standing on them.
        const std::list<iXML*> walk = pending;
        for (iXML* unit : walk)
        {
            const WString& id = (*unit)[u"Id"];
            // Left in pending, a unit without an Id would keep the outer loop going until the
            // throw.
            if (id.empty())
            {
                pending.remove(unit);
                continue;
            }
            sUnitLoadConditions record;
            record.id = id;
            // A bare pointer into the level.xml tree. loadUnits reads it later, so the tree must
            // still exist then.
            record.xml = unit;
            iXML* conditions = nullptr;
            if (unit->get(String("Conditions"), conditions))
            {
                record.overlapping_unit = (*conditions)[u"overlapping_unit"];
                record.slave_of = (*conditions)[u"slave_of"];
                record.level_slave_of = (*conditions)[u"level_slave_of"];
            }
            // An empty condition counts as met. Units placed earlier in the same pass count too,
            // so a file that lists masters first needs one pass; two units naming each other never
            // get in and lead to the throw.
            const auto loaded = [this](const WString& _name) {
                return _name.empty() ||
                       std::any_of(m_unit_load_order.begin(), m_unit_load_order.end(),
                                   [&_name](const sUnitLoadConditions& _r) { return _r.id == _name; });
            };
            if (loaded(record.overlapping_unit) && loaded(record.slave_of) &&
                loaded(record.level_slave_of))
            {
                pending.remove(unit);
                m_unit_load_order.push_back(record);
            }
        }
    }
    GUARD_END("void cGame::makeLoadUnitsOrder()")
}

// Handles the positions from _from up to but not including _to, and returns true once the range
// reaches the end of the list. With 10 units, 0 to 4 gives false and 8 to 12 gives true; an empty
// list gives true at once.
Bool cGame::loadUnits(UInt _from, UInt _to)
{
    GUARD_BEGIN
    cUnitsConfig* registry = getUnitsConfig();
    if (!registry)
        throw "cGame::loadUnits(). There is no unit type registry";
    // The developer's all-upgrades mode puts every unit of the list on the
    // floor, whatever its conditions.
    const cCheats* cheats = getCheats();
    const Bool all_units = cheats && cheats->getAllUpgradesCheat();
    const UInt count = UInt(m_unit_load_order.size());
    _to = std::min(_to, count);
    auto record = m_unit_load_order.begin();
    std::advance(record, std::min(_from, count));
    for (UInt position = _from; position < _to; ++position, ++record)
    {
        iXML* unit_xml = record->xml;
        const WString& id = record->id;

        cGameUnit::sStarUpgrade stars[cGameUnit::kStarsCount];
        readStarTable(unit_xml, stars);
        // A café level outside the table uses the nearest entry, so level 7 reads the fifth.
        const Int star = std::clamp(m_shop_level, 0, cGameUnit::kStarsCount - 1);
        Int max_lvl = stars[star].max_lvl;
        const Bool buy = stars[star].buy;

        const UnitTypeId type = registry->getUnitTypeId((*unit_xml)[u"Type"]);
        const Int highest = highestLevelOf(type);
        // A stored level past the type's levels is the highest it has.
        Int level = std::min(registry->loadUnitFromProfile(id), highest);
        if (level < -1)
            level = -1;

        cGameUnitPtr master;
        if (!record->slave_of.empty())
        {
            master = getUnitById(record->slave_of);
            // A slave is created only if its master was, and only if that master is bought or has
            // a maximum level other than -1.
            if (!all_units && (!master || (!master->isBought() && master->getMaxUpgradeLevel() == -1)))
                continue;
        }
        if (!all_units && !record->overlapping_unit.empty())
        {
            const cGameUnitPtr cover = getUnitById(record->overlapping_unit);
            if (cover && cover->isBought() && !canUnitSell(cover->getName()))
                continue;
        }
        // Left out when all three hold: it cannot be sold, has no stored level, and the table
        // gives it none at this café level.
        if (!all_units && !canUnitSell(id) && level == -1 && max_lvl <= -1)
            continue;

        Bool bought = true;
        if (level == -1)
        {
            level = 0;
            // The "_RealUp" entry is tested before the table, so a unit that has one starts
            // unbought at level 0 whatever the table grants. Without it, max_lvl 2 and no buy on a
            // type whose highest level is 1 gives a bought unit at level 1; the same entry with
            // buy gives an unbought one at level 0.
            if (registry->loadUnitFromProfile(id + u"_RealUp") != -1)
                bought = false;
            else if (max_lvl > -1 && !buy)
                level = std::min(max_lvl, highest);
            else
                bought = false;
        }
        // A stored level lifts a lower limit: stored 3 against max_lvl 1 makes the limit 3. A
        // limit of -1 stays.
        if (level > max_lvl && max_lvl != -1)
            max_lvl = level;
        // The master's purchase and levels replace everything worked out above, so this has to
        // come after it. In the all-upgrades mode the master may be missing, and the slave then
        // keeps its own values.
        if (master)
        {
            bought = master->isBought();
            level = master->getUpgradeLevel();
            max_lvl = master->getMaxUpgradeLevel();
        }
        // Applied last, so these levels win over those from slave_of; the purchase is not touched.
        if (!record->level_slave_of.empty())
        {
            // A unit that was not created leaves this one its own levels.
            if (const cGameUnitPtr level_master = getUnitById(record->level_slave_of))
            {
                level = level_master->getUpgradeLevel();
                max_lvl = level_master->getMaxUpgradeLevel();
            }
        }

        Vector2 pos(0, 0);
        fromString(pos, (*unit_xml)[u"Pos"]);
        const cGameUnitPtr unit = createUnit(id, type, level, max_lvl, pos, unit_xml);
        for (Int k = 0; k < cGameUnit::kStarsCount; ++k)
            unit->getStarUpgrade(k) = stars[k];
        if (bought)
        {
            unit->setBought(true);
            registry->saveUnitInProfile(unit);
        }
    }
    return _to >= count;
    GUARD_END("Bool cGame::loadUnits( UInt from, UInt to )")
}

// Belongs after the last loadUnits call, since the marking and the reach check go over the units
// created so far. A slave whose master is missing marks nothing.
void cGame::postLoadUnits()
{
    GUARD_BEGIN
    for (auto& entry : m_units)
    {
        const cGameUnitPtr& unit = entry.second;
        if (!unit || unit->getSlaveOf().empty())
            continue;
        if (const cGameUnitPtr master = getUnitById(unit->getSlaveOf()))
            master->setSlaveInCorrespondence(true);
    }
    m_cells_map.reset();
    checkUnitsReachEachOther();
    saveModeProfile();
    GUARD_END("void cGame::postLoadUnits()")
}

Bool cGame::preloadClient(UInt _idx)
{
    GUARD_BEGIN
    cUnitsConfig* registry = getUnitsConfig();
    if (!registry || !m_generator)
        return true;
    const UnitCategoryId client = registry->getUnitCategoryId(u"client");
    const GENERATOR_UNIT_TYPES& types = m_generator->getUnitTypes();
    UInt count = 0;
    for (auto it = types.begin(); it != types.end(); ++it)
    {
        if (!*it || (*it)->getCategoryId() != client)
            continue;
        // Only client types advance the count, so _idx is a position among clients and not in the
        // generator's list.
        if (count++ != _idx)
            continue;
        // Made and dropped at once: making it loads its resources.
        cGameUnit::createUnit(u"preload_client", (*it)->getId(), 0, Vector2(0, 0), -1);
        // True only if this type ends the whole list. With client, client, other, indices 0 and 1
        // give false, and index 2 finds nothing and gives true below.
        return std::next(it) == types.end();
    }
    return true;
    GUARD_END("Bool cGame::preloadClient( UInt idx )")
}
