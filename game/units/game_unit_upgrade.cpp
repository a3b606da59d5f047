// A unit's type and upgrade level, the units that follow its level (its
// slaves) and the units it holds inside.

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "units/game_unit.h"
#include "units/kind_hooks.h"
#include "units/unit_categories.h"
#include "units/unit_level.h"
#include "units/unit_type.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// The masters whose level_master_for chain is being walked, innermost last:
// a unit met again on it closes a cycle, which would otherwise recurse until
// the stack runs out.
std::vector<const cGameUnit*>& slaveWalk()
{
    static std::vector<const cGameUnit*> s_walk;
    return s_walk;
}

class cSlaveWalkStep
{
public:
    explicit cSlaveWalkStep(const cGameUnit* _master)
    {
        std::vector<const cGameUnit*>& walk = slaveWalk();
        if (std::find(walk.begin(), walk.end(), _master) != walk.end())
            throw String("cGameUnit::setSlaveInCorrespondence(). Cycle at '") +
                _master->getName().toString() + "'";
        walk.push_back(_master);
    }
    ~cSlaveWalkStep() { slaveWalk().pop_back(); }
    cSlaveWalkStep(const cSlaveWalkStep&) = delete;
    cSlaveWalkStep& operator=(const cSlaveWalkStep&) = delete;
};

// The unit of that id on the running level; none without a level.
cGameUnitPtr unitById(const WString& _id)
{
    iUnitLevel* level = unitLevel();
    if (!level || _id.empty())
        return cGameUnitPtr();
    return level->getUnitById(_id);
}

// Two units agree when both are exterior or neither is; a master's state
// passes only to a slave that agrees with it.
Bool agree(const cGameUnit& _a, const cGameUnit& _b)
{
    return _a.isCategoryOf(kCategoryExterior) == _b.isCategoryOf(kCategoryExterior);
}

const WString kFlowersTable = u"FlowersTable";

}  // namespace

cUnitTypePtr cGameUnit::getUnitType()
{
    GUARD_BEGIN
    cUnitsConfig* config = getUnitsConfig();
    return config ? config->getUnitType(getUnitTypeId()) : cUnitTypePtr();
    GUARD_END("cUnitTypePtr cGameUnit::getUnitType()")
}

cUnitTypeCPtr cGameUnit::getUnitType() const
{
    GUARD_BEGIN
    cUnitsConfig* config = getUnitsConfig();
    return config ? cUnitTypeCPtr(config->getUnitType(getUnitTypeId())) : cUnitTypeCPtr();
    GUARD_END("cUnitTypeCPtr cGameUnit::getUnitType() const")
}

const cUnitUpgrade* cGameUnit::getCurrentUpgrade() const
{
    GUARD_BEGIN
    cUnitTypeCPtr type = getUnitType();
    return type ? type->getUpgrade(getUpgradeLevel()) : nullptr;
    GUARD_END("const cUnitUpgrade* cGameUnit::getCurrentUpgrade() const")
}

Bool cGameUnit::isCategoryOf(const WString& _category) const
{
    GUARD_BEGIN
    cUnitsConfig* config = getUnitsConfig();
    cUnitTypeCPtr type = getUnitType();
    if (!config)
        return false;
    // Asked even without a type, so the name is registered all the same.
    const Bool same = config->isUnitCategory(type ? type->getCategoryId() : kNoUnitId, _category);
    return type && same;
    GUARD_END("bool cGameUnit::isCategoryOf(const std::wstring& category) const")
}

Bool cGameUnit::isCategoryOf(UnitCategoryId _category) const
{
    GUARD_BEGIN
    cUnitTypeCPtr type = getUnitType();
    return type && type->getCategoryId() == _category;
    GUARD_END("bool cGameUnit::isCategoryOf(UnitCategoryId category) const")
}

Bool cGameUnit::isTypeOf(UnitTypeId _type_id) const
{
    GUARD_BEGIN
    cUnitTypeCPtr type = getUnitType();
    return type && type->getId() == _type_id;
    GUARD_END("bool cGameUnit::isTypeOf(UnitTypeId type_id) const")
}

Bool cGameUnit::isTypeOf(const WString& _type) const
{
    GUARD_BEGIN
    cUnitTypeCPtr type = getUnitType();
    return type && type->getName() == _type;
    GUARD_END("bool cGameUnit::isTypeOf(const std::wstring& type) const")
}

Bool cGameUnit::isTypeOf(const std::set<WString>& _types) const
{
    GUARD_BEGIN
    cUnitTypeCPtr type = getUnitType();
    return type && _types.count(type->getName()) > 0;
    GUARD_END("bool cGameUnit::isTypeOf(const std::set<std::wstring>& types) const")
}

void cGameUnit::setUpgradeLevel(Int _new_level, eUnitState _new_state, Bool _is_silently)
{
    GUARD_BEGIN
    m_upgrade_level = _new_level;
    m_prev_state = m_state;
    m_state = _new_state;
    if (!_is_silently)
        onUnitUpgraded();
    GUARD_END(
        "void cGameUnit::setUpgradeLevel( int newLevel, eUnitState newState, bool is_silently )")
}

void cGameUnit::upgradeUnit(Bool _coordinate_slave_state_with_master)
{
    GUARD_BEGIN
    if (isBought())
    {
        // Signed: a maximum of -1 buys a unit but never raises it.
        if (getUpgradeLevel() < getMaxUpgradeLevel())
            setUpgradeLevel(getUpgradeLevel() + 1, US_IDLE, false);
    }
    else
    {
        // Buying puts the unit at the level it already has.
        setBought(true);
        setUpgradeLevel(getUpgradeLevel(), US_IDLE, false);
    }
    setSlaveInCorrespondence(_coordinate_slave_state_with_master);
    GUARD_END("void cGameUnit::upgradeUnit(bool coordinate_slave_state_with_master)")
}

void cGameUnit::degradeUnit(Bool _coordinate_slave_state_with_master)
{
    GUARD_BEGIN
    if (getUpgradeLevel() > 0)
        setUpgradeLevel(getUpgradeLevel() - 1, US_IDLE, false);
    else if (isBought())
    {
        // The last step down sells the unit.
        setBought(false);
        setUpgradeLevel(0, US_IDLE, false);
    }
    setSlaveInCorrespondence(_coordinate_slave_state_with_master);
    GUARD_END("void cGameUnit::degradeUnit(bool coordinate_slave_state_with_master)")
}

Bool cGameUnit::setSlaveInCorrespondence(Bool _coordinate_slave_state_with_master)
{
    GUARD_BEGIN
    cSlaveWalkStep step(this);
    Bool result = false;

    // Bought flag and level; the slave's own slaves are not visited.
    for (const WString& id : master_for)
    {
        cGameUnitPtr slave = unitById(id);
        if (!slave)
            continue;
        const Bool coordinate = _coordinate_slave_state_with_master && agree(*this, *slave);
        slave->setBought(isBought());
        slave->setUpgradeLevel(getUpgradeLevel(), coordinate ? getState() : slave->getState(),
                               false);
    }

    // Level only, and the whole chain of each slave before the next one.
    for (const WString& id : level_master_for)
    {
        cGameUnitPtr slave = unitById(id);
        if (!slave)
            continue;
        const Bool coordinate =
            _coordinate_slave_state_with_master && agree(*this, *slave) && slave->isBought();
        slave->setUpgradeLevel(getUpgradeLevel(), coordinate ? getState() : slave->getState(),
                               false);
        slave->setSlaveInCorrespondence(_coordinate_slave_state_with_master);
        result = true;
    }
    return result;
    GUARD_END("bool cGameUnit::setSlaveInCorrespondence(bool coordinate_slave_state_with_master)")
}

void cGameUnit::getLinkedUnitsForWinksEffect(UNITS_LIST& _linked_units) const
{
    GUARD_BEGIN
    if (getName() == kFlowersTable)
    {
        // Every table winks on its flowers only.
        if (const auto link = kindHooks().link_table_flowers)
            link(_linked_units);
        return;
    }
    for (const WString& id : master_for)
    {
        cGameUnitPtr slave = unitById(id);
        if (slave && agree(*this, *slave))
            _linked_units.push_back(slave);
    }
    for (const WString& id : level_master_for)
    {
        cGameUnitPtr slave = unitById(id);
        if (slave && agree(*this, *slave) && slave->isBought())
            _linked_units.push_back(slave);
    }
    GUARD_END("void cGameUnit::getLinkedUnitsForWinksEffect(UNITS_LIST& linked_units) const")
}

void cGameUnit::addInsideUnits(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    // A saved game may bring the same inner unit twice: from its own record
    // and from a kind's post-load step; one entry and one notice.
    iUnitLevel* level = unitLevel();
    if (level && level->isLoadedGame() &&
        std::find(m_inside_units.begin(), m_inside_units.end(), _unit) != m_inside_units.end())
        return;
    m_inside_units.push_back(_unit);
    if (_unit)
        _unit->youAreAddedInside(getSelfPtr<cGameUnit>());
    GUARD_END("void cGameUnit::addInsideUnits( cGameUnitPtr unit )")
}

void cGameUnit::removeInsideUnit(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    auto found = std::find(m_inside_units.begin(), m_inside_units.end(), _unit);
    if (found == m_inside_units.end())
        return;
    m_inside_units.erase(found);
    if (_unit)
        _unit->youAreRemovedFromInside();
    GUARD_END("void cGameUnit::removeInsideUnit( cGameUnitPtr unit )")
}

void cGameUnit::clearInsideUnits()
{
    GUARD_BEGIN
    while (!m_inside_units.empty())
    {
        cGameUnitPtr unit = m_inside_units.front();
        m_inside_units.pop_front();
        if (unit)
            unit->youAreRemovedFromInside();
    }
    GUARD_END("void cGameUnit::clearInsideUnits()")
}

void cGameUnit::showInnerUnits(Bool _show)
{
    GUARD_BEGIN
    // A copy: a unit that changes state may change the list.
    const UNITS_LIST units = m_inside_units;
    for (const cGameUnitPtr& unit : units)
        if (unit)
            unit->setState(_show ? US_IDLE : US_HIDDEN);
    GUARD_END("void cGameUnit::showInnerUnits( bool show )")
}

void cGameUnit::youAreAddedInside(cGameUnitPtr _holder)
{
    m_holder = _holder;
}

void cGameUnit::youAreRemovedFromInside()
{
    m_holder.reset();
}
