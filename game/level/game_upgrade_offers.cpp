// What the upgrade ribbons between days offer and the previews of an offer on
// the café floor. A preview is a copy of the unit at the offered level that
// stands in for the real unit, which is hidden until the preview goes; the
// units under it are hidden with it, and the units it is master for are
// previewed at the same level.

#include <algorithm>
#include <functional>
#include <set>

#include "awards/award_manager.h"
#include "base/error.h"
#include "devtools/cheats.h"
#include "level/game.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

const char16_t* const kInteriorCategories[] = {u"drink_device", u"box", u"device", u"table",
                                               u"interior"};
const char16_t* const kExteriorCategories[] = {u"exterior"};

// A class other than UC_Interior and UC_Exterior adds nothing to _units. hasAllUpgrades then has
// no unit to fail on and answers true, and getUpgradesForRibbon adds no offers.
void collectUnitsOfClass(const cGame& _game, eUpgradeClass _up_class, UNITS_LIST& _units)
{
    if (_up_class == UC_Interior)
        for (const char16_t* category : kInteriorCategories)
            _game.getUnitsByCategory(category, _units);
    else if (_up_class == UC_Exterior)
        for (const char16_t* category : kExteriorCategories)
            _game.getUnitsByCategory(category, _units);
}

// Reads through the pointer unchecked, so callers pass a unit they have already tested for null,
// as forEachLinkedUnit does.
Bool isExterior(const cGameUnitPtr& _unit)
{
    return _unit->isCategoryOf(WString(u"exterior"));
}

// Only the exterior category divides units here: one that is in neither category table counts as
// the same class as interior units.
Bool isSameClass(const cGameUnitPtr& _a, const cGameUnitPtr& _b)
{
    return isExterior(_a) == isExterior(_b);
}

// An offer with no unit, no type or no upgrade at its level costs 0, so it sorts among the
// cheapest instead of failing.
Int priceOf(const cUpgradeForRibbon& _offer)
{
    if (!_offer.unit)
        return 0;
    const cUnitTypeCPtr type = static_cast<const cGameUnit&>(*_offer.unit).getUnitType();
    const cUnitUpgrade* upgrade = type ? type->getUpgrade(_offer.up_level) : nullptr;
    return upgrade ? upgrade->getPrice() : 0;
}

// The units a preview call has reached: units that name each other
// ("master_for" both ways, or through overlaps) are met once per call.
using VISITED = std::set<const cGameUnit*>;

}  // namespace

bool cUpgradeForRibbon::lessByPrice(const cUpgradeForRibbon& _first,
                                    const cUpgradeForRibbon& _second)
{
    return priceOf(_first) < priceOf(_second);
}

// Offers are added to what the list already holds. Those already in it count as duplicates for the
// new ones and are sorted along with them.
void cGame::getUpgradesForRibbon(UPGRADES_FOR_RIBBON& _upgrades_for_ribbon,
                                 eUpgradeClass _up_class)
{
    GUARD_BEGIN
    UNITS_LIST units;
    collectUnitsOfClass(*this, _up_class, units);
    // A unit that names a master is not offered by itself; previews reach it through the master's
    // links. Dropping null units here lets the loops below use each unit unchecked.
    units.remove_if([](const cGameUnitPtr& _unit) { return !_unit || !_unit->getSlaveOf().empty(); });

    // The last star looked at, capped so that it stays a valid index for getStarUpgrade: with
    // three stars, a shop level of 5 gives 2. A negative shop level gives no offers.
    const Int top = m_all_upgrades_opened ? cGameUnit::kStarsCount - 1
                                          : std::min(m_shop_level, cGameUnit::kStarsCount - 1);
    for (Int star = 0; star <= top; ++star)
        for (const cGameUnitPtr& unit : units)
        {
            Int from = unit->getUpgradeLevel();
            Int to = unit->getStarUpgrade(star).max_lvl;
            if (!unit->getLevelSlaveOf().empty())
            {
                // This star's top level is still below the unit's own level, so the star has
                // nothing for it.
                if (from > to)
                    continue;
                const cGameUnitPtr master = getUnitById(unit->getLevelSlaveOf());
                // A name of no unit offers nothing: there is no level to follow.
                if (!master || unit->isBought())
                    continue;
                // A unit that follows another's level gets a single offer, at the level its master
                // has now, whatever range its own stars allow.
                from = to = master->getUpgradeLevel();
            }
            // A unit lying under a bought one is not offered. A name that finds no unit does not
            // hold the offer back.
            if (!unit->getOverlappingUnit().empty())
                if (const cGameUnitPtr over = getUnitById(unit->getOverlappingUnit()))
                    if (over->isBought())
                        continue;
            // A bought unit already has its current level, so its offers start one above. At level
            // 1 with a star maximum of 3, a bought unit is offered 2 and 3, an unbought one 1, 2
            // and 3.
            if (unit->isBought())
                ++from;
            for (Int level = from; level <= to; ++level)
            {
                // Each star starts again from the unit's current level, so ranges overlap and the
                // first star to reach a level keeps it. For an unbought unit at level 0 with
                // maximums 1 and 2, star 0 adds levels 0 and 1, and star 1 adds only level 2.
                const Bool offered =
                    std::any_of(_upgrades_for_ribbon.begin(), _upgrades_for_ribbon.end(),
                                [&](const cUpgradeForRibbon& _offer)
                                { return _offer.unit == unit && _offer.up_level == level; });
                if (!offered)
                    _upgrades_for_ribbon.push_back({unit, level, star});
            }
        }
    // The stable sort leaves offers of equal price in star order. With all upgrades opened, the
    // list stays as it was gathered.
    if (!m_all_upgrades_opened)
        std::stable_sort(_upgrades_for_ribbon.begin(), _upgrades_for_ribbon.end(),
                         &cUpgradeForRibbon::lessByPrice);
    GUARD_END("void cGame::getUpgradesForRibbon(UPGRADES_FOR_RIBBON& upgrades_for_ribbon)")
}

// Unlike the ribbon, this also counts units that have a master. No units at all gives true.
Bool cGame::hasAllUpgrades(eUpgradeClass _up_class)
{
    GUARD_BEGIN
    UNITS_LIST units;
    collectUnitsOfClass(*this, _up_class, units);
    for (const cGameUnitPtr& unit : units)
    {
        if (!unit)
            continue;
        const cUnitTypeCPtr type = static_cast<const cGameUnit&>(*unit).getUnitType();
        // Levels count from 0, so a unit with three upgrades is finished at level 2.
        if (!unit->isBought() || !type || type->getUpgradesCount() != unit->getUpgradeLevel() + 1)
            return false;
    }
    return true;
    GUARD_END("Bool cGame::hasAllUpgrades(eUpgradeClass up_class)")
}

// Needs a non-null unit. The first call for a unit makes its record and copy; later calls return
// the same record until it is erased.
sFakeUnitUpgradeInfo* cGame::createFakeUpgradeUnit(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    sFakeUnitUpgradeInfo& info = m_fake_upgrade_units[_unit];
    // Indexing the map has just added a blank record if there was none, and an empty unit field is
    // how that is told.
    if (!info.unit)
    {
        info.unit = _unit;
        info.fake_unit = cGameUnit::copySimpleUnitForPreview(_unit->getSelfPtr<cGameUnit>(),
                                                             _unit->getUpgradeLevel());
        info.fake_unit->setParent(nullptr);
    }
    return &info;
    GUARD_END("sFakeUnitUpgradeInfo* cGame::createFakeUpgradeUnit(cGameUnitPtr unit)")
}

namespace
{

// The linked units of a preview: those under the unit, its "master_for"
// units and its "level_master_for" units, each of the same class.
template <class F>
void forEachLinkedUnit(cGame& _game, const cGameUnitPtr& _unit, Bool _level_masters_bought_only,
                       const F& _under, const F& _master)
{
    // _under and _master may come back into this function for the unit they are given, so links
    // that form a loop end only because the callers keep a visited set.
    UNITS_LIST under;
    _game.getOverlappedUnits(_unit->getName(), under);
    for (const cGameUnitPtr& other : under)
        if (other && isSameClass(other, _unit))
            _under(other);
    // A name of no unit is passed over.
    for (const WString& name : _unit->getMasterFor())
        if (const cGameUnitPtr other = _game.getUnitById(name))
            if (isSameClass(other, _unit))
                _master(other);
    for (const WString& name : _unit->getLevelMasterFor())
        if (const cGameUnitPtr other = _game.getUnitById(name))
            if ((!_level_masters_bought_only || other->isBought()) && isSameClass(other, _unit))
                _master(other);
}

}  // namespace

// A preview stands in for the unit with its linked units; a unit met
// twice in one call is passed over.
void cGame::showFakeUpgradeUnit(cGameUnitPtr _unit, Int _up_level, Bool _show_fake,
                                Bool _with_wink)
{
    GUARD_BEGIN
    if (!_unit)
        return;
    VISITED visited;
    std::function<void(const cGameUnitPtr&, Int, Bool, Bool)> show =
        [&](const cGameUnitPtr& _u, Int _level, Bool _fake, Bool _wink)
    {
        // The unit is marked before its links are followed; otherwise two units that name each
        // other would call back and forth without end.
        if (!visited.insert(_u.get()).second)
            return;
        // A bought unit at its own level already looks like the preview, so neither it nor its
        // linked units are touched. A request to hide, with _fake false, goes on.
        if (_level == _u->getUpgradeLevel() && _u->isBought() && _fake)
            return;
        sFakeUnitUpgradeInfo* info = createFakeUpgradeUnit(_u);
        info->saved_state = _u->getState();
        _u->setState(US_HIDDEN);
        info->fake_unit->setUpgradeLevel(_level, _fake ? US_IDLE : US_HIDDEN, false);
        // The copy of a unit that is merely hidden stays hidden too. Without this mark
        // hideFakeUpgradeUnit would take the preview as already put away and leave the real unit
        // hidden.
        if (!_fake)
            info->hidden_only = true;
        if (_u->getName() == u"FlowersTable")
            updateFlowersOnTables(_level);
        // Units underneath keep their own level and show no copy, and the hiding passes on to
        // whatever lies under them. Masters' units below take the previewed level instead; only
        // the unit first asked for can wink.
        const std::function<void(const cGameUnitPtr&)> hideUnder = [&](const cGameUnitPtr& _o)
        { show(_o, _o->getUpgradeLevel(), false, false); };
        const std::function<void(const cGameUnitPtr&)> previewMaster =
            [&](const cGameUnitPtr& _o) { show(_o, _level, true, false); };
        forEachLinkedUnit(*this, _u, true, hideUnder, previewMaster);
        if (_fake && _wink)
            info->fake_unit->wink();
    };
    show(_unit, _up_level, _show_fake, _with_wink);
    GUARD_END("void cGame::showFakeUpgradeUnit(cGameUnitPtr unit, Int up_level)")
}

void cGame::hideFakeUpgradeUnit(cGameUnitPtr _unit, Bool _finished_hiding)
{
    GUARD_BEGIN
    if (!_unit)
        return;
    VISITED visited;
    std::function<void(const cGameUnitPtr&)> hide = [&](const cGameUnitPtr& _u)
    {
        if (!visited.insert(_u.get()).second)
            return;
        const auto found = m_fake_upgrade_units.find(_u);
        if (found == m_fake_upgrade_units.end())
            return;
        sFakeUnitUpgradeInfo& info = found->second;
        // A hidden copy without the hidden_only mark has been put away already, so the walk stops
        // here and the unit's state is left alone.
        if (info.fake_unit->getState() == US_HIDDEN && !info.hidden_only)
            return;
        info.fake_unit->setState(US_HIDDEN);
        // With _finished_hiding, an exterior unit keeps its present state instead of getting the
        // saved one back.
        if (_u->getState() != info.saved_state && !(_finished_hiding && isExterior(_u)))
            _u->setState(info.saved_state);
        if (_u->getName() == u"FlowersTable")
            updateFlowersOnTables(-1);
        const std::function<void(const cGameUnitPtr&)> next = [&](const cGameUnitPtr& _o)
        { hide(_o); };
        // Showing follows level links to bought units only, while hiding follows them all, so a
        // unit whose bought flag changed during the preview is still reached. Those that were not
        // previewed have no record and drop out at the lookup.
        forEachLinkedUnit(*this, _u, false, next, next);
    };
    hide(_unit);
    GUARD_END("void cGame::hideFakeUpgradeUnit(cGameUnitPtr unit, Bool finished_hiding)")
}

void cGame::hideAllFakeUpgradeUnits()
{
    GUARD_BEGIN
    // The records are copied first: a hide never adds one, but the walk must
    // not depend on that.
    std::vector<cGameUnitPtr> units;
    for (const auto& [unit, info] : m_fake_upgrade_units)
        units.push_back(unit);
    for (const cGameUnitPtr& unit : units)
        hideFakeUpgradeUnit(unit, true);
    // Cleared last, since each hide reads the saved state from its record.
    m_fake_upgrade_units.clear();
    GUARD_END("void cGame::hideAllFakeUpgradeUnits()")
}

// Drops the record alone. The real unit's state is not restored, so a preview still showing has to
// be hidden first, while its saved state exists.
void cGame::deleteFakeUpgradeUnit(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    m_fake_upgrade_units.erase(_unit);
    GUARD_END("void cGame::deleteFakeUpgradeUnit(cGameUnitPtr unit)")
}

// Works once per level object: the flag set here ends later calls, and also makes the ribbon take
// in every star and skip the price sort.
void cGame::openAllUpgradesCheat()
{
    GUARD_BEGIN
    if (m_all_upgrades_opened)
        return;
    const cCheats* cheats = getCheats();
    if (!cheats || !cheats->getAllUpgradesCheat())
        return;
    m_all_upgrades_opened = true;
    for (auto& [id, unit] : m_units)
    {
        if (!unit)
            continue;
        const cUnitTypeCPtr type = static_cast<const cGameUnit&>(*unit).getUnitType();
        // Three upgrades give a last level of 2. A unit without a type gets -1, which leaves the
        // ribbon an empty range for a unit at level 0.
        const Int last = (type ? type->getUpgradesCount() : 0) - 1;
        unit->setMaxUpgradeLevel(last);
        for (Int star = 0; star < cGameUnit::kStarsCount; ++star)
            unit->getStarUpgrade(star).max_lvl = last;
    }
    GUARD_END("void cGame::openAllUpgradesCheat()")
}
