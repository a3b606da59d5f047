// The ordered loading of a level's units, the staff's job suitability and
// the visibility of units after the start steps, over hand-written level.xml
// documents (see level_world.h).

#include <gtest/gtest.h>

#include <vector>

#include "level/game.h"
#include "level_world.h"
#include "staff/staff_kinds.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// At café level 0 (no stored levels unless a test stores one):
//   Floor        max 2, free                      -> bought at level 2
//   FloorToBuy   max 2, to buy                    -> not bought, level 0
//   Hidden       max -1, not staff                -> not created
//   BaristaMan   max -1, staff                    -> created, not bought
//   BaristaWoman max 0, free                      -> bought
//   WaiterMan    max 0, to buy                    -> not bought
//   Covered      covered by the bought Cover      -> not created (listed first)
//   Cover        max 0, free                      -> bought
//   Stars        (1, buy) then an empty S         -> not bought; level 1 of the table (1, 0, true)
//   Stored       max 0, to buy, stored 99 + 1     -> bought at the highest level, 1
//   Flowers      exterior, free                   -> bought
//   LevelSlave   max 1, free, follows Hidden      -> keeps its own level 1
//   Sixth        six S, the sixth max 0 buy 1     -> the sixth is not read
//   Plain        no UpTable                       -> five (-1, 0, false): not created
//   BarQueue     the bar queue, free              -> bought, its state kept
//   (a Unit without Id)                           -> left out
// The staff stand on a row of floor, which joins them.
const char* const kUnitsLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Floor" Type="floor" Pos="100 100"><UpTable><S max_lvl="2" buy="0"/></UpTable></Unit>
    <Unit Id="FloorToBuy" Type="floor" Pos="120 100"><UpTable><S max_lvl="2" buy="1"/></UpTable></Unit>
    <Unit Id="Hidden" Type="chair" Pos="140 100"><UpTable><S max_lvl="-1"/></UpTable></Unit>
    <Unit Id="BaristaMan" Type="BaristaMan" Pos="200 300"><UpTable><S max_lvl="-1"/></UpTable></Unit>
    <Unit Id="BaristaWoman" Type="BaristaWoman" Pos="220 300"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="WaiterMan" Type="WaiterMan" Pos="240 300"><UpTable><S max_lvl="0" buy="1"/></UpTable></Unit>
    <Unit Id="Covered" Type="chair" Pos="300 200"><Conditions overlapping_unit="Cover"/>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Cover" Type="Mebel_table_for_2" Pos="300 200"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Stars" Type="chair" Pos="320 200"><UpTable><S max_lvl="1" buy="1"/><S/></UpTable></Unit>
    <Unit Id="Stored" Type="Mebel_table_for_2" Pos="340 200"><UpTable><S max_lvl="0" buy="1"/></UpTable></Unit>
    <Unit Id="Flowers" Type="flowers" Pos="360 200"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="LevelSlave" Type="floor" Pos="380 200"><Conditions level_slave_of="Hidden"/>
      <UpTable><S max_lvl="1" buy="0"/></UpTable></Unit>
    <Unit Id="Sixth" Type="chair" Pos="400 200"><UpTable><S max_lvl="-1"/><S/><S/><S/><S/>
      <S max_lvl="0" buy="1"/></UpTable></Unit>
    <Unit Id="Plain" Type="chair" Pos="420 200"/>
    <Unit Id="BarQueue" Type="bar_queue" Pos="440 200"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Type="chair" Pos="460 200"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/><Cell Pos="12 18"/><Cell Pos="13 18"/><Cell Pos="14 18"/><Cell Pos="15 18"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

class LevelUnits : public LevelWorld
{
protected:
    std::string levelXml() const override { return kUnitsLevel; }

    void SetUp() override
    {
        LevelWorld::SetUp();
        cProfile::setIntProperty(u"T_Stored", 100);
    }
    cGameUnitPtr unit(const char16_t* _id) { return level().getUnitById(_id); }
};

}  // namespace

TEST_F(LevelUnits, UnitsAreCreatedBoughtAndLevelledByCafeLevelAndProfile)
{
    build();
    struct sCase
    {
        const char16_t* id;
        Bool created;
        Bool bought;
        Int level;
        Int stored;
    };
    const sCase cases[] = {
        {u"Floor", true, true, 2, 3},      {u"FloorToBuy", true, false, 0, 0},
        {u"Hidden", false, false, 0, 0},   {u"BaristaMan", true, false, 0, 0},
        {u"BaristaWoman", true, true, 0, 1}, {u"WaiterMan", true, false, 0, 0},
        {u"Covered", false, false, 0, 0},  {u"Cover", true, true, 0, 1},
        {u"Stars", true, false, 0, 0},     {u"Stored", true, true, 1, 2},
        {u"LevelSlave", true, true, 1, 2}, {u"Sixth", false, false, 0, 0},
        {u"Plain", false, false, 0, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.id, c.id + std::char_traits<char16_t>::length(c.id)));
        const cGameUnitPtr u = unit(c.id);
        ASSERT_EQ(u != nullptr, c.created);
        if (!u)
            continue;
        EXPECT_EQ(u->isBought(), c.bought);
        EXPECT_EQ(u->getUpgradeLevel(), c.level);
        EXPECT_EQ(profileInt(c.id), c.stored);
    }
}

TEST_F(LevelUnits, TheStarTableRepeatsTheLastValuesReadAndDefaultsWithoutOne)
{
    build();
    const cGameUnitPtr stars = unit(u"Stars");
    ASSERT_TRUE(stars);
    for (Int k = 0; k < cGameUnit::kStarsCount; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(stars->getStarUpgrade(k).max_lvl, 1);
        EXPECT_EQ(stars->getStarUpgrade(k).reserved, 0);
        EXPECT_TRUE(stars->getStarUpgrade(k).buy);
    }
    const cGameUnitPtr floor = unit(u"Floor");
    for (Int k = 0; k < cGameUnit::kStarsCount; ++k)
    {
        EXPECT_EQ(floor->getStarUpgrade(k).max_lvl, 2);
        EXPECT_FALSE(floor->getStarUpgrade(k).buy);
    }
}

TEST_F(LevelUnits, TheLoadOrderPutsEveryUnitAfterTheUnitsItNamesAndLeavesOutUnitsWithoutId)
{
    cGame& game = level();
    game.makeLoadUnitsOrder();
    std::vector<WString> order;
    for (const sUnitLoadConditions& record : game.getUnitLoadOrder())
        order.push_back(record.id);
    ASSERT_EQ(order.size(), 15u);
    const auto position = [&order](const char16_t* _id) {
        return std::find(order.begin(), order.end(), WString(_id)) - order.begin();
    };
    EXPECT_LT(position(u"Cover"), position(u"Covered"));
    EXPECT_LT(position(u"Hidden"), position(u"LevelSlave"));
    EXPECT_EQ(order.front(), u"Floor");
}

TEST_F(LevelUnits, LoadingStopsAtTheEndOfTheListAndCutsTheRange)
{
    cGame& game = level();
    game.start_step1();
    EXPECT_FALSE(game.loadUnits(0, 3));
    EXPECT_TRUE(game.loadUnits(3, 100));
    EXPECT_TRUE(game.loadUnits(40, 41));
    EXPECT_TRUE(game.getUnitById(u"BarQueue"));
}

TEST_F(LevelUnits, AfterTheStartStepsOnlyBoughtUnitsThatAreNotExteriorAreShown)
{
    build();
    struct sCase
    {
        const char16_t* id;
        eUnitState state;
    };
    const sCase cases[] = {
        {u"Floor", US_IDLE},          {u"FloorToBuy", US_HIDDEN}, {u"BaristaWoman", US_IDLE},
        {u"BaristaMan", US_HIDDEN},   {u"Cover", US_IDLE},        {u"Flowers", US_HIDDEN},
        // A named service unit keeps the state it was made with.
        {u"BarQueue", US_HIDDEN},     {u"Stored", US_IDLE},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.id, c.id + std::char_traits<char16_t>::length(c.id)));
        ASSERT_TRUE(unit(c.id));
        EXPECT_EQ(unit(c.id)->getState(), c.state);
    }
    EXPECT_FALSE(level().isRestorationShown());
    ASSERT_TRUE(level().getPlayerUnit());
    EXPECT_EQ(level().getPlayerUnit()->getState(), US_HIDDEN);
    EXPECT_FALSE(level().getUnitById(u"Player"));
}

TEST_F(LevelUnits, SuitabilityFollowsTheHiredStaffFromDayToDay)
{
    cGame& game = build();
    const cStaffUnitPtr woman = boost::dynamic_pointer_cast<cStaffUnit>(unit(u"BaristaWoman"));
    const cStaffUnitPtr man = boost::dynamic_pointer_cast<cStaffUnit>(unit(u"BaristaMan"));
    const cStaffUnitPtr waiter = boost::dynamic_pointer_cast<cStaffUnit>(unit(u"WaiterMan"));
    ASSERT_TRUE(woman && man && waiter);

    game.postBalanceLoad_step1();
    EXPECT_EQ(game.getStaffConfiguration(), u"Barista");
    EXPECT_FLOAT_EQ(game.getJobSuitability(woman, HST_MakeOrder, HSC_CashDesk), 0.6f);
    EXPECT_FLOAT_EQ(game.getJobSuitability(woman, HST_MakeOrder, HSC_Table), 0.7f);
    // No record for the pair, no table for the unhired.
    EXPECT_FLOAT_EQ(game.getJobSuitability(woman, HST_WaitBill, HSC_Table), 1.0f);
    EXPECT_EQ(game.getJobSuitabilityMap().count(man), 0u);
    EXPECT_EQ(game.getJobSuitabilityMap().count(waiter), 0u);
    // The units not part of the day left the map.
    EXPECT_FALSE(game.getUnitById(u"Flowers"));
    EXPECT_FALSE(game.getUnitById(u"FloorToBuy"));
    EXPECT_TRUE(game.getUnitById(u"Floor"));

    // The next day a waiter is hired (and is on the level again): the
    // barista's table is made afresh.
    waiter->setBought(true);
    game.addUnitInUnitsList(waiter);
    game.postBalanceLoad_step1();
    EXPECT_EQ(game.getStaffConfiguration(), u"Barista_Waiter");
    EXPECT_FLOAT_EQ(game.getJobSuitability(woman, HST_MakeOrder, HSC_CashDesk), 0.2f);
    EXPECT_FLOAT_EQ(game.getJobSuitability(woman, HST_MakeOrder, HSC_Table), 1.0f);
    EXPECT_FLOAT_EQ(game.getJobSuitability(woman, HST_DirtyTable, HSC_Hall), 0.05f);
    EXPECT_FLOAT_EQ(game.getJobSuitability(waiter, HST_MakeOrder, HSC_CashDesk), 0.3f);
    // An absent attribute is 1.0.
    EXPECT_FLOAT_EQ(game.getJobSuitability(waiter, HST_DirtyTable, HSC_Hall), 1.0f);

    // Nobody hired: no configuration, the tables stay as they were.
    woman->setBought(false);
    waiter->setBought(false);
    game.postBalanceLoad_step1();
    EXPECT_EQ(game.getStaffConfiguration(), u"NoStaff");
}

TEST_F(LevelUnits, SalariesComeFromTheProfileOrTheDesiredSalaryOfTheLevel)
{
    struct sCase
    {
        const char* name;
        Bool bought;
        Int saved;
        Int real_up;
        Int expected;
    };
    // barista level 0 desires 35.
    const sCase cases[] = {
        {"bought with a stored salary", true, 50, 0, 50},
        {"bought, 0 stored", true, 0, 0, 35},
        {"not bought, fired at this level", false, 45, 1, 45},
        {"not bought, fired at another level", false, 45, 2, 35},
    };
    cGame& game = build();
    const cStaffUnitPtr man = boost::dynamic_pointer_cast<cStaffUnit>(unit(u"BaristaMan"));
    ASSERT_TRUE(man);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        man->setBought(c.bought);
        cProfile::setIntProperty(u"T_BaristaMan_Salary", c.saved);
        cProfile::setIntProperty(u"T_BaristaMan_RealUp", c.real_up);
        game.presetsUnit(man);
        EXPECT_EQ(man->getSalary(), c.expected);
    }
}

namespace
{

class LevelChain : public LevelWorld
{
protected:
    std::string levelXml() const override { return m_level; }
    std::string m_level;
};

// A names B, B names C (through each kind of condition).
class LevelChainOfThree : public LevelChain
{
protected:
    LevelChainOfThree()
    {
        m_level = R"(<L cell_width="16"><Level>
  <Unit Id="A" Type="chair"><Conditions slave_of="B"/></Unit>
  <Unit Id="B" Type="chair"><Conditions overlapping_unit="C"/></Unit>
  <Unit Id="C" Type="chair"/>
</Level><Cells/></L>)";
    }
};

class LevelChainOfFour : public LevelChain
{
protected:
    LevelChainOfFour()
    {
        m_level = R"(<L cell_width="16"><Level>
  <Unit Id="A" Type="chair"><Conditions level_slave_of="B"/></Unit>
  <Unit Id="B" Type="chair"><Conditions slave_of="C"/></Unit>
  <Unit Id="C" Type="chair"><Conditions overlapping_unit="D"/></Unit>
  <Unit Id="D" Type="chair"/>
</Level><Cells/></L>)";
    }
};

class LevelMissingCondition : public LevelChain
{
protected:
    LevelMissingCondition()
    {
        m_level = R"(<L cell_width="16"><Level>
  <Unit Id="A" Type="chair"><Conditions slave_of="Nobody"/></Unit>
</Level><Cells/></L>)";
    }
};

const char* const kUnsolvable =
    "cGame::makeLoadUnitsOrder(). Algorithmically unsolvable problem in level.xml in 'Conditions'";

}  // namespace

TEST_F(LevelChainOfThree, LoadsAgainstTheDocumentOrder)
{
    cGame& game = level();
    game.makeLoadUnitsOrder();
    std::vector<WString> order;
    for (const sUnitLoadConditions& record : game.getUnitLoadOrder())
        order.push_back(record.id);
    EXPECT_EQ(order, (std::vector<WString>{u"C", u"B", u"A"}));
}

TEST_F(LevelChainOfFour, IsMoreThanThreePassesResolve)
{
    const std::string error = errorOf([this] { level().makeLoadUnitsOrder(); });
    EXPECT_NE(error.find(kUnsolvable), std::string::npos) << error;
}

TEST_F(LevelMissingCondition, CanNeverBeMet)
{
    const std::string error = errorOf([this] { level().makeLoadUnitsOrder(); });
    EXPECT_NE(error.find(kUnsolvable), std::string::npos) << error;
}
