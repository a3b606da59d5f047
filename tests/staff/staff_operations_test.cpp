// What the staff panel's hire, upgrade, fire and salary scroll do to a staff
// member and the player's profile, called directly (staff/staff_operations.h)
// on the level of staff types typed by hand (staff_level_world.h): its
// "BaristaMan" is a PayBarista, not hired, that may reach level 1. The
// panel's own tests (tests/hud/staff_panel_test.cpp) check the prices paid
// and what the pages show.

#include <gtest/gtest.h>

#include "profiles/profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "staff/staff_operations.h"
#include "staff_level_world.h"
#include "units/unit_upgrade.h"

using namespace StaffTest;

namespace
{

// Adds two typed salary records to the staff level, so the scale tests run on numbers that can be
// checked by hand, apart from the level's own staff types.
class StaffOperations : public StaffLevelWorld
{
protected:
    void beforeStart() override
    {
        StaffLevelWorld::beforeStart();
        // Minimum 10, desired 20, maximum 30; and a record of one salary.
        world.writeData("salary_record.xml",
                        R"(<Level Price="1" DesiredSalary="20" MinMaxSalary="10,30"/>)");
        // Minimum, desired and maximum are all 20, so both parts of the scale span no salaries at
        // all.
        world.writeData("flat_salary_record.xml",
                        R"(<Level Price="1" DesiredSalary="20" MinMaxSalary="20,20"/>)");
    }
    // Reads one written file into an upgrade record by value. The XML is held only until the
    // return, so the record is filled while the holder is still alive.
    static cStaffUnitUpgrade record(const char* _file)
    {
        cStaffUnitUpgrade made;
        const cHeldResource<iXML> xml(getResourceManager()->getXML(String(_file)));
        made.loadXML(xml.get());
        return made;
    }
    static Int profileInt(const char16_t* _key) { return cProfile::getIntProperty(_key); }
};

TEST_F(StaffOperations, TheSalaryScaleMapsPositionsAndSalariesThroughTheDesiredOne)
{
    build();
    const cStaffUnitUpgrade scale = record("salary_record.xml");
    ASSERT_EQ(scale.getDesiredSalary(), 20);
    // Smile 1 (the desired salary) at 40.
    const struct
    {
        Float pos;
        Int salary;
    } to_salary[] = {{0, 10}, {20, 15}, {30, 17}, {40, 20}, {70, 25}, {100, 30}};
    for (const auto& row : to_salary)
        EXPECT_EQ(staffSalaryAt(row.pos, 40, scale), row.salary) << row.pos;
    // The way back: salary 25 is 40 + 5/10 x 60 = 70, and 19 is 9/10 x 40 = 36. The ends differ:
    // 40, above the maximum, is held at 100, while 5, below the minimum, goes negative.
    const struct
    {
        Int salary, pos;
    } to_pos[] = {{15, 20}, {25, 70}, {10, 0}, {20, 40}, {30, 100}, {40, 100}, {5, -19}, {19, 36}};
    for (const auto& row : to_pos)
        EXPECT_EQ(staffSalaryPosition(row.salary, 40, scale), row.pos) << row.salary;
}

TEST_F(StaffOperations, APartOfNoWidthGivesItsLowerSalaryAndItsLowerPosition)
{
    build();
    const cStaffUnitUpgrade scale = record("salary_record.xml");
    const cStaffUnitUpgrade flat = record("flat_salary_record.xml");
    // Smile 1 at 0 or 100 leaves one part without positions, where a plain interpolation would
    // divide by zero. The other part still works: with smile 1 at 100, position 50 is 10 + 50/100
    // x 10 = 15.
    const struct
    {
        const char* what;
        const cStaffUnitUpgrade& record;
        Int smile1;
        Float pos;
        Int salary;
    } to_salary[] = {
        {"smile 1 at 0: the start is the desired salary", scale, 0, 0, 20},
        {"smile 1 at 100: the end is the desired salary", scale, 100, 100, 20},
        {"smile 1 at 100, halfway", scale, 100, 50, 15},
        {"one salary, the bottom", flat, 40, 0, 20},
        {"one salary, the top", flat, 40, 100, 20},
    };
    for (const auto& row : to_salary)
        EXPECT_EQ(staffSalaryAt(row.pos, row.smile1, row.record), row.salary) << row.what;
    // Here the salary picks the part. With smile 1 at 0, salary 15 lies in the lower part, whose
    // positions all are 0; in the flat record 20 counts as the desired salary and gives 40, not
    // the start.
    const struct
    {
        const char* what;
        const cStaffUnitUpgrade& record;
        Int smile1;
        Int salary;
        Int pos;
    } to_pos[] = {
        {"smile 1 at 0, below the desired salary", scale, 0, 15, 0},
        {"smile 1 at 100, the desired salary", scale, 100, 20, 100},
        {"smile 1 at 100, the maximum", scale, 100, 30, 100},
        {"one salary: smile 1", flat, 40, 20, 40},
        {"below one salary: the start", flat, 40, 10, 0},
    };
    for (const auto& row : to_pos)
        EXPECT_EQ(staffSalaryPosition(row.salary, row.smile1, row.record), row.pos) << row.what;
}

TEST_F(StaffOperations, AHireAnUpgradeAndAFireChangeTheMemberAndItsProfileKeys)
{
    cGame& game = build();
    const cStaffUnitPtr barista = staff(u"BaristaMan");
    ASSERT_TRUE(barista);
    // Not hired, whatever the level's start made of it.
    barista->setBought(false);
    barista->setUpgradeLevel(0, US_HIDDEN, true);

    EXPECT_FALSE(hireOrUpgradeStaff(&game, barista)) << "no task completed";
    EXPECT_TRUE(barista->isBought());
    EXPECT_EQ(barista->getUpgradeLevel(), 0);
    // The key holds the level plus one, which leaves 0 to mean not hired: 1 here at level 0, 2
    // after the upgrade.
    EXPECT_EQ(profileInt(u"T_BaristaMan"), 1);
    EXPECT_EQ(profileInt(u"T_BaristaMan_RealUp"), 0);

    // Already hired, so this second call raises the level instead.
    hireOrUpgradeStaff(&game, barista);
    EXPECT_EQ(barista->getUpgradeLevel(), 1);
    EXPECT_EQ(profileInt(u"T_BaristaMan"), 2);
    // Set on the member only; the profile value checked below is written by the firing.
    barista->setSalary(130);

    fireStaffMember(&game, barista);
    EXPECT_FALSE(barista->isBought());
    EXPECT_EQ(barista->getUpgradeLevel(), 0);
    EXPECT_EQ(profileInt(u"T_BaristaMan"), 0);
    EXPECT_EQ(profileInt(u"T_BaristaMan_RealUp"), 2) << "the level it had, plus one";
    EXPECT_EQ(profileInt(u"T_BaristaMan_Salary"), 130) << "the salary it had is kept";

    // Without a level or a member nothing happens.
    EXPECT_FALSE(hireOrUpgradeStaff(nullptr, barista));
    EXPECT_FALSE(hireOrUpgradeStaff(&game, cStaffUnitPtr()));
    fireStaffMember(nullptr, barista);
    saveStaffSalary(cStaffUnitPtr());
    EXPECT_FALSE(barista->isBought());
}

}  // namespace
