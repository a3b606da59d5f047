// A staff member's pay on a level of staff types typed by hand
// (staff_level_world.h): the salary factor, the laziness and the walking
// speed that follow from it, an upgrade paying the new level's salary, the
// role and gender its id gives, and its part of the saved record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/game_config.h"
#include "staff_level_world.h"
#include "support/memory_file.h"
#include "support/record_errors.h"
#include "units/garbage_unit.h"

using namespace StaffTest;
using TestSupport::cMemoryFile;
using UnitBaseTest::errorOf;
using UnitBaseTest::posError;

namespace
{

// The staff member's tail of its record: salary, factor, the reserved flag,
// the garbage id and three flags.
constexpr std::size_t kStaffTail = 16;
constexpr std::size_t kGarbageIdFromEnd = 7;

Int intAt(const std::string& _bytes, std::size_t _at)
{
    UInt value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= UInt(Byte(_bytes[_at + i])) << (8 * i);
    return Int(value);
}

void putInt(std::string& _bytes, std::size_t _at, Int _value)
{
    for (std::size_t i = 0; i < 4; ++i)
        _bytes[_at + i] = char(UInt(_value) >> (8 * i));
}

class StaffPay : public StaffLevelWorld
{
protected:
    void SetUp() override
    {
        StaffLevelWorld::SetUp();
        if (HasFatalFailure())
            return;
        build();
    }
    void TearDown() override
    {
        for (cGameUnitPtr& unit : m_loose)
            release(unit);
        StaffLevelWorld::TearDown();
    }

    // A new staff member of the type, made outside the level: no salary yet.
    cStaffUnitPtr hire(const char16_t* _id, const char16_t* _type)
    {
        m_loose.push_back(make(_id, _type));
        return boost::dynamic_pointer_cast<cStaffUnit>(m_loose.back());
    }
    cGameUnitPtr loose(const char16_t* _id, const char16_t* _type)
    {
        m_loose.push_back(make(_id, _type));
        return m_loose.back();
    }
    static std::string recordOf(const cGameUnitPtr& _unit)
    {
        cMemoryFile file;
        _unit->save(file);
        return file.bytes();
    }

    std::vector<cGameUnitPtr> m_loose;
};

}  // namespace

TEST_F(StaffPay, LazinessFallsFromTheUpperBoundToTheLowerAsTheSalaryRises)
{
    const cStaffUnitPtr staff = hire(u"BaristaMan", u"PayBarista");
    ASSERT_TRUE(staff);
    // Factor -1 before any salary: 2 - L = 1.6, held at the upper bound.
    EXPECT_EQ(staff->getSalaryFactor(), -1.0f);
    EXPECT_NEAR(staff->getStaffLaziness(), 0.9f, 1e-6f) << "before any salary";

    struct sRow
    {
        Int salary;
        Float laziness;
    };
    const sRow rows[] = {
        {100, 0.4f},  // the desired salary: the level's own
        {0, 0.9f},    // 1, held at the upper bound
        {50, 0.7f},   // 1 - 0.5 x 0.6
        {150, 0.2f},  // (200 - 150) x 0.4 / (200 - 100)
        {200, 0.1f},  // 0 at the top salary, raised to the lower bound
        {250, 0.1f},  // below 0 above it
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.salary);
        staff->setSalary(row.salary);
        EXPECT_NEAR(staff->getStaffLaziness(), row.laziness, 1e-6f);
    }
}

TEST_F(StaffPay, TheWalkingSpeedIsTheLevelsStaffSpeedSlowedByALazyWalk)
{
    const cStaffUnitPtr staff = hire(u"BaristaMan", u"PayBarista");
    ASSERT_TRUE(staff);
    // -1 x 2.0 before any salary: raised to the lower bound.
    EXPECT_EQ(staff->getSpeed(), 0.5f);
    staff->setSalary(100);
    // 1 x 2.0, lowered to the upper bound.
    EXPECT_EQ(staff->getSpeed(), 1.5f);
    getGameConfig().lazy_move_speed_factor = 0.5f;
    staff->setLazyMove(true);
    EXPECT_EQ(staff->getSpeed(), 0.75f) << "a lazy walk";
    staff->setLazyMove(false);
    EXPECT_EQ(staff->getSpeed(), 1.5f);
}

TEST_F(StaffPay, AnUpgradePaysTheNewLevelsDesiredSalary)
{
    m_loose.push_back(make(u"BaristaMan", u"PayBarista", 0, 1));
    const auto barista = boost::dynamic_pointer_cast<cStaffUnit>(m_loose.back());
    ASSERT_TRUE(barista);
    barista->setBought(true);
    barista->setSalary(180);
    barista->upgradeUnit(false);
    ASSERT_EQ(barista->getUpgradeLevel(), 1);
    EXPECT_EQ(barista->getSalary(), 120) << "the extra pay is gone";
    EXPECT_EQ(barista->getSalaryFactor(), 1.0f);
    EXPECT_NEAR(barista->getStaffLaziness(), 0.4f, 1e-6f);
}

TEST_F(StaffPay, TheRoleAndGenderComeFromTheIdAndTheRoleWordFromTheConfiguration)
{
    const cStaffUnitPtr staff = hire(u"BaristaWoman", u"PayBarista");
    ASSERT_TRUE(staff);
    EXPECT_EQ(staff->getRole(), cStaffUnit::RST_Barista) << "read with the type file";
    EXPECT_EQ(staff->getStaffGender(), cStaffUnit::GST_Woman);

    // Each id is its role's word, then for a barista or a waiter the gender's
    // word: the ids agree with the role words of the configuration.
    for (const char16_t* id : {u"BaristaMan", u"BaristaWoman", u"WaiterMan", u"WaiterWoman",
                               u"Courier", u"Musician", u"Player"})
    {
        const std::string text = WString(id).toString();
        SCOPED_TRACE(text);
        const Bool woman = text.ends_with("Woman");
        const std::size_t gender_word = woman ? 5 : text.ends_with("Man") ? 3 : 0;
        const cStaffUnit::eRoleStaffType expected =
            cStaffUnit::convertStaffRoleToEnum(text.substr(0, text.size() - gender_word).c_str());
        staff->setName(id);
        cStaffUnit::eRoleStaffType role = cStaffUnit::RST_None;
        cStaffUnit::eGenderStaffType gender = woman ? cStaffUnit::GST_Man : cStaffUnit::GST_Woman;
        EXPECT_EQ(cStaffUnit::identifyStaffRole(staff, &role, &gender), expected);
        EXPECT_EQ(role, expected);
        EXPECT_EQ(gender, woman ? cStaffUnit::GST_Woman : cStaffUnit::GST_Man);
        EXPECT_EQ(cStaffUnit::identifyStaffRole(staff, nullptr, nullptr), expected);
    }
    // The id is matched as written: another case is no role, and a man.
    staff->setName(u"baristaWoman");
    cStaffUnit::eRoleStaffType role = cStaffUnit::RST_Player;
    cStaffUnit::eGenderStaffType gender = cStaffUnit::GST_Woman;
    EXPECT_EQ(cStaffUnit::identifyStaffRole(staff, &role, &gender), cStaffUnit::RST_None);
    EXPECT_EQ(role, cStaffUnit::RST_None);
    EXPECT_EQ(gender, cStaffUnit::GST_Man);

    struct sWord
    {
        const char* word;
        std::string outcome;
    };
    const sWord words[] = {
        {"Barista", "1"},
        {"Waiter", "2"},
        {"Courier", "3"},
        {"Musician", "4"},
        {"Player", "5"},
        {"barista", "cStaffUnit::convertStaffRoleToEnum(). Incorrect value"},
        {"", "cStaffUnit::convertStaffRoleToEnum(). Incorrect value"},
    };
    for (const sWord& word : words)
    {
        SCOPED_TRACE(word.word);
        std::string outcome;
        const std::string error = errorOf(
            [&] { outcome = std::to_string(cStaffUnit::convertStaffRoleToEnum(word.word)); });
        EXPECT_EQ(error == "no error" ? outcome : error, word.outcome);
    }
}

TEST_F(StaffPay, TheRecordEndsWithTheStaffTailAndComesBack)
{
    const cStaffUnitPtr staff = hire(u"BaristaMan", u"PayBarista");
    ASSERT_TRUE(staff);
    staff->setSalary(150);
    staff->setLazyMove(true);
    const std::string bytes = recordOf(staff);
    ASSERT_GT(bytes.size(), kStaffTail);
    const std::size_t tail = bytes.size() - kStaffTail;
    EXPECT_EQ(intAt(bytes, tail), 150);
    const Float factor = 1.5f;
    EXPECT_EQ(bytes.substr(tail + 4, 4), std::string(reinterpret_cast<const char*>(&factor), 4));
    EXPECT_EQ(bytes.substr(tail + 8, 1), std::string(1, '\0')) << "the reserved flag";
    EXPECT_EQ(intAt(bytes, tail + 9), -1) << "no garbage";
    EXPECT_EQ(bytes.substr(tail + 13), std::string("\0\0\1", 3));

    const cStaffUnitPtr copy = hire(u"BaristaMan", u"PayBarista");
    cMemoryFile file(bytes);
    copy->load(file);
    EXPECT_EQ(copy->getSalary(), 150);
    EXPECT_EQ(copy->getSalaryFactor(), 1.5f);
    EXPECT_TRUE(copy->isLazyMove());
    EXPECT_FALSE(copy->getGarbage()) << "-1 leaves no garbage";
    EXPECT_EQ(recordOf(copy).substr(tail), bytes.substr(tail));
}

TEST_F(StaffPay, TheGarbageIdMustNameAGarbageUnit)
{
    const cStaffUnitPtr staff = hire(u"BaristaMan", u"PayBarista");
    const auto garbage = boost::dynamic_pointer_cast<cGarbageUnit>(loose(u"trash", u"Garbage"));
    const cGameUnitPtr table = loose(u"Table1", u"Mebel_table_for_2");
    ASSERT_TRUE(staff && garbage && table);
    staff->setGarbage(garbage);
    const std::string bytes = recordOf(staff);
    const std::size_t id_at = bytes.size() - kGarbageIdFromEnd;
    EXPECT_EQ(intAt(bytes, id_at), garbage->getUniqueId());

    const cStaffUnitPtr copy = hire(u"BaristaMan", u"PayBarista");
    {
        cMemoryFile file(bytes);
        copy->load(file);
        EXPECT_EQ(copy->getGarbage(), garbage);
    }

    struct sRow
    {
        const char* what;
        Int id;
    };
    const sRow rows[] = {
        {"a table", table->getUniqueId()},
        {"no unit", 9999},
        {"below -1", -2},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string damaged = bytes;
        putInt(damaged, id_at, row.id);
        const cStaffUnitPtr reader = hire(u"BaristaMan", u"PayBarista");
        cMemoryFile file(damaged);
        EXPECT_EQ(errorOf([&] { reader->load(file); }), posError(id_at + 4));
        EXPECT_FALSE(reader->getGarbage());
    }
}
