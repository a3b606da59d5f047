/*
 * Moves a staff member between hired and let go, or up a level, and converts between scroll
 * positions and salaries. Firing and hiring form a pair through the profile: the salary that
 * firing stores is read back by the next hire. Both write the unit to the profile only once its
 * level and salary are settled, so the stored record matches the member.
 */
#include "staff/staff_operations.h"

#include "base/error.h"
#include "level/game.h"
#include "level/mode_profile.h"
#include "profiles/profile.h"
#include "staff/staff_unit.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;

Bool hireOrUpgradeStaff(cGame* _game, const cStaffUnitPtr& _staff)
{
    GUARD_BEGIN
    if (!_staff || !_game)
        return false;
    // Read before the upgrade, which hires the member: afterwards a hire could not be told from a
    // raise.
    const Bool rehire = !_staff->isBought();
    _staff->upgradeUnit(true);
    // The upgrade set the record's desired salary; a member hired again is
    // paid what it was paid when it was let go.
    const Int kept = rehire ? getModeProfileInt(_staff->getName() + u"_Salary") : 0;
    if (kept != 0)
        _staff->setSalary(kept);
    _game->updateVisibilityOfOverlappedUnits(true, 0);
    cUnitsConfig* config = getUnitsConfig();
    config->saveUnitInProfile(_staff);
    config->saveUnitInProfile(_staff->getName() + u"_RealUp", -1);
    // Fetched after the upgrade, so the price is that of the level just reached; without a record
    // nothing is charged.
    const cStaffUnitUpgrade* record = _staff->getCurrentStaffUpgrade();
    _game->changeGlobalScore(-(record ? record->getPrice() : 0));
    _game->saveScoreToProfile(false);
    // Progress counts only when this purchase matched a task (a result other than -1), so an
    // unrelated purchase does not report a close when all tasks were complete already.
    const Bool close =
        _game->checkTaskImplementation_BuyStaff(_staff->getRole(), _staff->getUpgradeLevel()) != -1 &&
        _game->getTasksProgress() == 1.0f;
    if (cProfile* profile = getProfile())
        profile->save();
    return close;
    GUARD_END("Bool hireOrUpgradeStaff( cGame* game, const cStaffUnitPtr& staff )")
}

void fireStaffMember(cGame* _game, const cStaffUnitPtr& _staff)
{
    GUARD_BEGIN
    if (!_staff || !_game)
        return;
    cUnitsConfig* config = getUnitsConfig();
    // Level and salary are stored first, because the reset to level 0 below replaces both.
    config->saveUnitInProfile(_staff->getName() + u"_RealUp", _staff->getUpgradeLevel());
    saveStaffSalary(_staff);
    const Int salary = _staff->getSalary();
    _staff->setBought(false);
    _staff->setUpgradeLevel(0, US_HIDDEN, false);
    // The upgrade notification set level 0's desired salary.
    _staff->setSalary(salary);
    _staff->setSlaveInCorrespondence(true);
    _game->updateVisibilityOfOverlappedUnits(true, 0);
    config->saveUnitInProfile(_staff);
    if (cProfile* profile = getProfile())
        profile->save();
    GUARD_END("void fireStaffMember( cGame* game, const cStaffUnitPtr& staff )")
}

void saveStaffSalary(const cStaffUnitPtr& _staff)
{
    GUARD_BEGIN
    if (!_staff)
        return;
    setModeProfileInt(_staff->getName() + u"_Salary", _staff->getSalary());
    if (cProfile* profile = getProfile())
        profile->save();
    GUARD_END("void saveStaffSalary( const cStaffUnitPtr& staff )")
}

// Interpolates linearly in two parts that meet at the desired salary, and drops the fraction. With
// a range of 100 to 400, desired 200 and smile 1 at 40, position 20 gives 100 + 100 * 20 / 40 =
// 150, and position 70 gives 200 + 200 * 30 / 60 = 300.
Int staffSalaryAt(Float _pos, Int _smile1_pos, const cStaffUnitUpgrade& _record)
{
    const Float low = Float(_record.getSalaryRange().x);
    const Float high = Float(_record.getSalaryRange().y);
    const Float desired = Float(_record.getDesiredSalary());
    const Float t = Float(_smile1_pos);
    Float salary = 0.0f;
    if (_pos < t)
        salary = t > 0.0f ? low + (desired - low) * _pos / t : low;
    else
        salary = t < 100.0f ? desired + (high - desired) * (_pos - t) / (100.0f - t) : desired;
    return Int(salary);
}

Int staffSalaryPosition(Int _salary, Int _smile1_pos, const cStaffUnitUpgrade& _record)
{
    const Int low = _record.getSalaryRange().x;
    const Int high = _record.getSalaryRange().y;
    const Int desired = _record.getDesiredSalary();
    const Float t = Float(_smile1_pos);
    if (_salary < desired)
    {
        if (desired == low)
            return 0;
        // Adding 0.5 before the cast rounds to the nearest position.
        const Int p = Int(t * Float(_salary - low) / Float(desired - low) + 0.5f);
        return p > _smile1_pos ? _smile1_pos : p;
    }
    // Equal salaries would divide by zero below.
    if (high == desired)
        return _smile1_pos;
    const Int p = Int(t + (100.0f - t) * Float(_salary - desired) / Float(high - desired) + 0.5f);
    return p > 100 ? 100 : p;
}
