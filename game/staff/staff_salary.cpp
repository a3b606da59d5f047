#include "base/error.h"
#include "staff/staff_unit.h"
#include "units/unit_upgrade.h"

using namespace Engine;

// The staff member's role, read from its id, and its salary.

cStaffUnit::eRoleStaffType cStaffUnit::getRole() const
{
    const WString& id = getName();
    if (id == u"BaristaMan" || id == u"BaristaWoman")
        return RST_Barista;
    if (id == u"WaiterMan" || id == u"WaiterWoman")
        return RST_Waiter;
    if (id == u"Courier")
        return RST_Courier;
    if (id == u"Musician")
        return RST_Musician;
    if (id == u"Player")
        return RST_Player;
    return RST_None;
}

const cStaffUnitUpgrade* cStaffUnit::getCurrentStaffUpgrade() const
{
    return dynamic_cast<const cStaffUnitUpgrade*>(getCurrentUpgrade());
}

void cStaffUnit::setSalary(Int _salary)
{
    GUARD_BEGIN
    m_salary = _salary;
    const cStaffUnitUpgrade* level = getCurrentStaffUpgrade();
    const Int desired = level ? level->getDesiredSalary() : 0;
    m_salary_factor = desired != 0 ? Float(_salary - desired) / Float(desired) + 1.0f : 1.0f;
    GUARD_END("void cStaffUnit::setSalary( Int salary )")
}

Float cStaffUnit::getMoveSpeedSalarySatisfactionFactor() const
{
    GUARD_BEGIN
    const cStaffUnitUpgrade* level = getCurrentStaffUpgrade();
    return level ? level->getMoveSpeedFactor() * m_salary_factor : m_salary_factor;
    GUARD_END("Float cStaffUnit::getMoveSpeedSalarySatisfactionFactor() const")
}
