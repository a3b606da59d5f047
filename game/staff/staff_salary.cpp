/*
 * Turns a unit's name into a role and gender through one table, and turns pay into a single ratio,
 * m_salary_factor, which the walking speed and laziness queries read. Both XML loads run the base
 * class first and then repeat the name lookup. The ratio is measured against the upgrade level
 * current when setSalary runs, so a change of level needs a new call, which onUnitUpgraded makes.
 * The two queries store nothing and fetch the level again each time.
 */
#include "base/error.h"
#include "staff/staff_unit.h"
#include "units/unit_upgrade.h"

using namespace Engine;

// The staff member's role and gender, read from its id, its salary and the
// laziness that follows from it.

namespace
{

struct sRoleRow
{
    const char16_t* name;
    cStaffUnit::eRoleStaffType role;
    cStaffUnit::eGenderStaffType gender;
};

const sRoleRow kRoles[] = {
    {u"BaristaMan", cStaffUnit::RST_Barista, cStaffUnit::GST_Man},
    {u"BaristaWoman", cStaffUnit::RST_Barista, cStaffUnit::GST_Woman},
    {u"WaiterMan", cStaffUnit::RST_Waiter, cStaffUnit::GST_Man},
    {u"WaiterWoman", cStaffUnit::RST_Waiter, cStaffUnit::GST_Woman},
    {u"Courier", cStaffUnit::RST_Courier, cStaffUnit::GST_Man},
    {u"Musician", cStaffUnit::RST_Musician, cStaffUnit::GST_Man},
    {u"Player", cStaffUnit::RST_Player, cStaffUnit::GST_Man},
};

}  // namespace

cStaffUnit::eRoleStaffType cStaffUnit::identifyStaffRole(const cGameUnitPtr _staff,
                                                         eRoleStaffType* _role,
                                                         eGenderStaffType* _gender)
{
    GUARD_BEGIN
    eRoleStaffType role = RST_None;
    eGenderStaffType gender = GST_Man;
    if (_staff)
        for (const sRoleRow& row : kRoles)
            if (_staff->getName() == row.name)
            {
                role = row.role;
                gender = row.gender;
                break;
            }
    // Written even when no row matched, so a null unit or an unknown name overwrites earlier
    // values with RST_None and GST_Man. Either pointer may be null.
    if (_role)
        *_role = role;
    if (_gender)
        *_gender = gender;
    return role;
    GUARD_END(
        "cStaffUnit::eRoleStaffType cStaffUnit::identifyStaffRole( const cGameUnitPtr staff, "
        "eRoleStaffType* role, eGenderStaffType* gender )")
}

cStaffUnit::eRoleStaffType cStaffUnit::convertStaffRoleToEnum(const String& _staff_role)
{
    GUARD_BEGIN
    if (_staff_role == "Barista")
        return RST_Barista;
    if (_staff_role == "Waiter")
        return RST_Waiter;
    if (_staff_role == "Courier")
        return RST_Courier;
    if (_staff_role == "Musician")
        return RST_Musician;
    if (_staff_role == "Player")
        return RST_Player;
    // Unlike the lookup by unit name, an unknown word has no RST_None fallback here.
    throw "cStaffUnit::convertStaffRoleToEnum(). Incorrect value";
    GUARD_END(
        "cStaffUnit::eRoleStaffType cStaffUnit::convertStaffRoleToEnum( const String& staff_role "
        ")")
}

void cStaffUnit::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cCharacterUnit::loadXML(_xml_doc);
    identifyStaffRole(getSelfPtr(), &m_role, &m_staff_gender);
    GUARD_END("void cStaffUnit::loadXML( iXML* xml_doc )")
}

void cStaffUnit::loadUnitXML(iXML* _unit_xml)
{
    GUARD_BEGIN
    cCharacterUnit::loadUnitXML(_unit_xml);
    identifyStaffRole(getSelfPtr(), &m_role, &m_staff_gender);
    GUARD_END("void cStaffUnit::loadUnitXML( iXML* unitXML )")
}

const cStaffUnitUpgrade* cStaffUnit::getCurrentStaffUpgrade() const
{
    // Null both without an upgrade and for an upgrade of another type, so callers test the result.
    return dynamic_cast<const cStaffUnitUpgrade*>(getCurrentUpgrade());
}

void cStaffUnit::setSalary(Int _salary)
{
    GUARD_BEGIN
    m_salary = _salary;
    const cStaffUnitUpgrade* level = getCurrentStaffUpgrade();
    const Int desired = level ? level->getDesiredSalary() : 0;
    // With 100 desired, a salary of 80 gives 0.8 and 150 gives 1.5. The test for 0 avoids dividing
    // by zero.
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

Float cStaffUnit::getStaffLaziness() const
{
    GUARD_BEGIN
    const cStaffUnitUpgrade* level = getCurrentStaffUpgrade();
    if (!level)
        return 0.0f;
    // Up to the desired salary, pay cuts raise laziness: with lazy 0.2, a factor of 0.5 gives 1 -
    // 0.5 * 0.8 = 0.6, and a factor of 1 gives 0.2.
    const Float lazy = level->getLaziness();
    Float laziness = 0.0f;
    if (m_salary_factor <= 1.0f)
        laziness = 1.0f - m_salary_factor * (1.0f - lazy);
    else
    {
        const Int top = level->getSalaryRange().y;
        const Int desired = level->getDesiredSalary();
        // Continues from the same 0.2 at the desired salary: with desired 100, top 200 and salary
        // 150 it is 50 * 0.2 / 100 = 0.1. Pay above the top turns it negative, which the lower
        // bound then catches.
        laziness = Float(top - m_salary) * lazy / Float(top - desired);
    }
    const Vector2& bounds = level->getLazinessRange();
    if (laziness <= bounds.x)
        laziness = bounds.x;
    if (laziness >= bounds.y)
        laziness = bounds.y;
    return laziness;
    GUARD_END("Float cStaffUnit::getStaffLaziness() const")
}

void cStaffUnit::onUnitUpgraded()
{
    GUARD_BEGIN
    cCharacterUnit::onUnitUpgraded();
    const cStaffUnitUpgrade* level = getCurrentStaffUpgrade();
    // Drops any raise or cut made before the upgrade: the factor returns to 1, also without a
    // staff level, where the salary becomes 0.
    setSalary(level ? level->getDesiredSalary() : 0);
    GUARD_END("void cStaffUnit::onUnitUpgraded()")
}
