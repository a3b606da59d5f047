// What the level gives the staff: walking speeds, the staff resting in lazy
// idle, and the common queue of hot spots with the move to its head, on a
// level of the types of level_lookups_world.h.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/game.h"
#include "level/game_config.h"
#include "level_lookups_world.h"
#include "staff/staff_unit.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// Made in this order, so the unique ids do not follow the names:
//   Zeta, Alpha, Mid     floors that offer hot spots in the tests
//   WaiterMan, BaristaWoman, BaristaMan   staff
const char* const kStaffLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Zeta" Type="floor" Pos="100 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Alpha" Type="floor" Pos="140 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Mid" Type="floor" Pos="180 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="WaiterMan" Type="WaiterMan" Pos="200 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="BaristaWoman" Type="BaristaWoman" Pos="220 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="BaristaMan" Type="BaristaMan" Pos="240 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells/>
</LevelDocument>
)";

class LevelStaffSupport : public LevelLookupsWorld
{
protected:
    std::string levelXml() const override { return kStaffLevel; }

    void SetUp() override
    {
        LevelLookupsWorld::SetUp();
        if (HasFatalFailure())
            return;
        build();
    }
    void TearDown() override
    {
        for (cGameUnitPtr& unit : m_loose)
            release(unit);
        LevelLookupsWorld::TearDown();
    }

    // A level unit offering a lazy-idle hot spot at that priority.
    cHotSpotPtr offer(const char16_t* _id, Float _priority)
    {
        const cHotSpotPtr hot_spot = unit(_id);
        hot_spot->createHotSpot(HST_LazyIdle);
        hot_spot->setPriority(_priority);
        return hot_spot;
    }
    static std::vector<Float> priorities(const std::vector<cHotSpotPtr>& _hot_spots)
    {
        std::vector<Float> found;
        for (const cHotSpotPtr& hot_spot : _hot_spots)
            found.push_back(hot_spot->getPriority());
        return found;
    }
    std::vector<cHotSpotPtr> sorted()
    {
        HOT_SPOTS_LIST list;
        level().getAllHotSpotsSortedByPriotity(list);
        return std::vector<cHotSpotPtr>(list.begin(), list.end());
    }
    static void setIncrement(UInt _increment)
    {
        getGameConfig().IncrementHSPriotityForMoveToHead = _increment;
    }

    // Units made outside the level, released at the end of the test.
    std::vector<cGameUnitPtr> m_loose;
};

}  // namespace

TEST_F(LevelStaffSupport, AStaffMembersSpeedIsItsSalaryScaledSpeedHeldWithinItsLevelsBounds)
{
    struct sRow
    {
        const char16_t* type;
        Int level;
        Int salary;
        Float speed;
    };
    const sRow rows[] = {
        // 2.0 at the desired salary: held at the upper bound 1.5...
        {u"SlowBarista", 0, 40, 1.5f},
        // ...or raised to the lower bound 2.5.
        {u"SlowBarista", 1, 40, 2.5f},
        // 2.0 x 1.25 x (30 - 40) / 40 + 1 = 1.875, inside (1, 3).
        {u"KeenBarista", 0, 30, 1.875f},
        {u"KeenBarista", 0, 40, 2.5f},
        // A salary of 0: 0, raised to the lower bound.
        {u"KeenBarista", 0, 0, 1.0f},
        // Crossed bounds (2, 1): the upper one.
        {u"KeenBarista", 1, 40, 1.0f},
    };
    cGame& game = level();
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << Engine::WString(row.type).toString() << " " << row.level
                                        << " " << row.salary);
        m_loose.push_back(make(u"BaristaMan", row.type, row.level));
        const auto staff = boost::dynamic_pointer_cast<cStaffUnit>(m_loose.back());
        ASSERT_TRUE(staff);
        staff->setSalary(row.salary);
        EXPECT_EQ(game.getStaffSpeed(staff), row.speed);
    }
    EXPECT_EQ(game.getStaffSpeed(cStaffUnitPtr()), 0.0f);
}

TEST_F(LevelStaffSupport, TheSalaryFactorIsTheShareAboveTheDesiredSalaryPlusOne)
{
    m_loose.push_back(make(u"BaristaMan", u"KeenBarista", 0));
    const auto staff = boost::dynamic_pointer_cast<cStaffUnit>(m_loose.back());
    ASSERT_TRUE(staff);
    EXPECT_EQ(staff->getSalaryFactor(), -1.0f) << "before a salary is set";
    EXPECT_EQ(staff->getMoveSpeedSalarySatisfactionFactor(), -1.25f) << "before a salary is set";
    staff->setSalary(50);
    EXPECT_EQ(staff->getSalaryFactor(), Float(50 - 40) / 40.0f + 1.0f);
    EXPECT_EQ(staff->getMoveSpeedSalarySatisfactionFactor(), 1.25f * 1.25f);
}

TEST_F(LevelStaffSupport, TheLevelsFactorsAreOne)
{
    cGame& game = level();
    EXPECT_EQ(game.getSysSpeedFactor(), 1.0f);
    EXPECT_EQ(game.getSysLazinessFactor(), 1.0f);
    EXPECT_EQ(game.getStaffLazyFactor(boost::dynamic_pointer_cast<cStaffUnit>(unit(u"BaristaMan"))),
              1.0f);
}

TEST_F(LevelStaffSupport, StaffInLazyIdleComeInTheOrderOfTheirNames)
{
    cGame& game = level();
    const cHotSpotPtr rest = offer(u"Zeta", 1.0f);
    const cHotSpotPtr job = unit(u"Alpha");
    job->createHotSpot(HST_DirtyTable);
    const auto staff = [this](const char16_t* _id)
    { return boost::dynamic_pointer_cast<cStaffUnit>(unit(_id)); };
    staff(u"WaiterMan")->setStaffCurrentJob(rest);
    staff(u"BaristaMan")->setStaffCurrentJob(rest);
    staff(u"BaristaWoman")->setStaffCurrentJob(job);

    UNITS_LIST resting = {unit(u"Mid")};
    game.findStaffInLazyIdle(resting);
    std::vector<std::u16string> names;
    for (const cGameUnitPtr& unit : resting)
        names.push_back(unit->getName());
    EXPECT_EQ(names, std::vector<std::u16string>({u"Mid", u"BaristaMan", u"WaiterMan"}));

    for (const char16_t* id : {u"WaiterMan", u"BaristaMan", u"BaristaWoman"})
        staff(id)->setStaffCurrentJob(cHotSpotPtr());
    resting.clear();
    game.findStaffInLazyIdle(resting);
    EXPECT_TRUE(resting.empty()) << "no staff member has a job";
}

TEST_F(LevelStaffSupport, HotSpotsAreRankedByPriorityAndEqualOnesKeepTheirOrder)
{
    // A product offers its hot spot without being a level unit.
    m_loose.push_back(make(u"ReadyCake", u"Cake"));
    const cHotSpotPtr product = m_loose.back();
    product->createHotSpot(HST_ReadyProduct);
    product->setPriority(4.5f);
    const cHotSpotPtr zeta = offer(u"Zeta", 2.0f);
    const cHotSpotPtr alpha = offer(u"Alpha", 2.0f);
    const cHotSpotPtr mid = offer(u"Mid", 6.0f);

    HOT_SPOTS_LIST list = {zeta};
    level().getAllHotSpotsSortedByPriotity(list);
    const std::vector<cHotSpotPtr> ranked(list.begin(), list.end());
    // Zeta was made before Alpha and before the product: of equal
    // priorities the one offered by the older unit comes first, the one
    // already in the list before both.
    EXPECT_EQ(ranked, std::vector<cHotSpotPtr>({mid, product, zeta, zeta, alpha}));
    EXPECT_FALSE(compareHotSpots(zeta, zeta));
    EXPECT_FALSE(compareHotSpots(zeta, alpha));
    EXPECT_TRUE(compareHotSpots(mid, zeta));
}

TEST_F(LevelStaffSupport, MovingToTheHeadRaisesTheHotSpotByTheIncrementAboveTheTop)
{
    const cHotSpotPtr top = offer(u"Zeta", 6.5f);
    const cHotSpotPtr other = offer(u"Mid", 3.25f);
    const cHotSpotPtr hs = offer(u"Alpha", 2.0f);

    setIncrement(1);
    level().moveToCommonQueueHead(hs);
    EXPECT_EQ(priorities({top, other, hs}), std::vector<Float>({6.5f, 3.25f, 7.0f}))
        << "6 + 1 fits: nothing else moves";

    hs->setPriority(2.0f);
    setIncrement(2);
    level().moveToCommonQueueHead(hs);
    // 6 + 2 does not fit: every hot spot drops by 6.5 - (7 - 2) = 1.5.
    EXPECT_EQ(priorities({top, other, hs}), std::vector<Float>({5.0f, 1.75f, 7.0f}));
    EXPECT_EQ(sorted().front(), hs);
}

TEST_F(LevelStaffSupport, MovingToTheHeadDropsTheOthersWithinTheirBounds)
{
    const cHotSpotPtr top = offer(u"Zeta", 7.5f);
    const cHotSpotPtr low = offer(u"Mid", 0.25f);
    const cHotSpotPtr hs = offer(u"Alpha", 7.0f);
    setIncrement(3);
    level().moveToCommonQueueHead(hs);
    // Lowered by 7.5 - 4 = 3.5; the low one stops at 0.
    EXPECT_EQ(priorities({top, low, hs}), std::vector<Float>({4.0f, 0.0f, 7.0f}));
}

TEST_F(LevelStaffSupport, MovingToTheHeadChangesNothingWhenItCannotOrNeedNot)
{
    struct sRow
    {
        const char* what;
        Float top;
        Float hs;
        UInt increment;
        Bool alone;
    };
    const sRow rows[] = {
        {"hs is already above the top", 5.5f, 6.0f, 1, false},
        {"hs is the only hot spot", 0.0f, 2.0f, 1, true},
        {"the increment is above 7", 6.5f, 2.0f, 8, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const cHotSpotPtr hs = offer(u"Alpha", row.hs);
        const cHotSpotPtr top = unit(u"Zeta");
        if (row.alone)
            top->deleteHotSpot(false);
        else
            offer(u"Zeta", row.top);
        setIncrement(row.increment);
        level().moveToCommonQueueHead(hs);
        EXPECT_EQ(hs->getPriority(), row.hs);
        if (!row.alone)
        {
            EXPECT_EQ(top->getPriority(), row.top);
        }
    }
}

TEST_F(LevelStaffSupport, MovingToTheHeadFromTheTopLevelKeepsTheIncrementAsTheGap)
{
    // hs at the top's level (both 6): raised above it.
    const cHotSpotPtr top = offer(u"Zeta", 6.75f);
    const cHotSpotPtr hs = offer(u"Alpha", 6.25f);
    setIncrement(1);
    level().moveToCommonQueueHead(hs);
    EXPECT_EQ(priorities({top, hs}), std::vector<Float>({6.75f, 7.0f}));
    // Now hs is the first of the queue: the top is the one after it.
    setIncrement(2);
    level().moveToCommonQueueHead(hs);
    EXPECT_EQ(priorities({top, hs}), std::vector<Float>({6.75f, 7.0f})) << "already above";
}
