// Which device makes a product or supplies an ingredient, which device type
// and levels could, which tables a client may take, which icon and name a
// unit type has at a level, and the level's time stamp, on a level of the
// types of level_lookups_world.h.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/timer.h"
#include "devices/device_unit.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level_lookups_world.h"
#include "units/unit_upgrade.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// The units are listed so that neither the load order nor the unique ids
// follow the names: PressB comes before PressA, TableZ before TableA.
//   PressB, PressA   lemon presses
//   BoxA             pie box at level 0 (no room for pies of level 1)
//   BoxB             pie box at level 1
//   IceMachine       the device that lists cream but supplies no ingredients
//   MilkFridge       ingredient device at level 0 (milk only)
//   ZFridge          ingredient device at level 1 (milk and cream)
//   tables, in the order made: TableZ; "Bar", "WaiterTable",
//   "Mebel_bar_table_for_2" (tables for two); Terrace (a street table);
//   TableSide (its only point is not a seat); TableBusy; TableA
const char* const kLookupsLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="PressB" Type="LemonPress" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="PressA" Type="LemonPress" Pos="140 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="BoxA" Type="PieBox" Pos="180 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="BoxB" Type="PieBox" Pos="220 100"><UpTable><S max_lvl="1" buy="0"/></UpTable></Unit>
    <Unit Id="IceMachine" Type="IceMachine" Pos="260 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="ZFridge" Type="MilkFridge" Pos="300 100"><UpTable><S max_lvl="1" buy="0"/></UpTable></Unit>
    <Unit Id="MilkFridge" Type="MilkFridge" Pos="340 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="TableZ" Type="Mebel_table_for_2" Pos="100 300">
      <Upgrades><U><AccessPoints><p Class="0" ClientCell="5,19" StaffCell="6,20"/></AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Bar" Type="Mebel_table_for_2" Pos="140 300">
      <Upgrades><U><AccessPoints><p Class="0" ClientCell="8,19" StaffCell="9,20"/></AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="WaiterTable" Type="Mebel_table_for_2" Pos="180 300">
      <Upgrades><U><AccessPoints><p Class="0" ClientCell="11,19" StaffCell="12,20"/></AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Mebel_bar_table_for_2" Type="Mebel_table_for_2" Pos="220 300">
      <Upgrades><U><AccessPoints><p Class="0" ClientCell="14,19" StaffCell="15,20"><cup CupOffset="0 -18"/></p></AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Terrace" Type="Mebel_street_table" Pos="260 300">
      <Upgrades><U><AccessPoints><p Class="0" ClientCell="17,19" StaffCell="18,20"/></AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="TableSide" Type="Mebel_table_for_2" Pos="300 300">
      <Upgrades><U><AccessPoints><p Class="1" ClientCell="20,19" StaffCell="21,20"/></AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="TableBusy" Type="Mebel_table_for_2" Pos="340 300">
      <Upgrades><U><AccessPoints><p Class="0" ClientCell="23,19" StaffCell="24,20"/></AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="TableA" Type="Mebel_table_for_2" Pos="380 300">
      <Upgrades><U><AccessPoints>
        <p Class="1" ClientCell="25,19" StaffCell="26,20"/>
        <p Class="0" ClientCell="26,19" StaffCell="27,20"/>
      </AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells/>
</LevelDocument>
)";

class LevelLookups : public LevelLookupsWorld
{
protected:
    std::string levelXml() const override { return kLookupsLevel; }

    void SetUp() override
    {
        LevelLookupsWorld::SetUp();
        if (HasFatalFailure())
            return;
        build();
        // A client is on its way to the only seat of TableBusy.
        unit(u"TableBusy")->getAccessPoint(0).client_state = cAccessPoint::AP_ASSIGNED;
    }

    // The names of the units, in order.
    template <class tList>
    static std::vector<std::u16string> names(const tList& _units)
    {
        std::vector<std::u16string> found;
        for (const auto& unit : _units)
            found.push_back(unit->getName());
        return found;
    }
    static std::u16string nameOf(const cDeviceUnitPtr& _device)
    {
        return _device ? std::u16string(_device->getName()) : std::u16string(u"(none)");
    }
    static std::u16string nameOf(const cDeviceUnitTypeCPtr& _type)
    {
        return _type ? std::u16string(_type->getName()) : std::u16string(u"(none)");
    }
};

}  // namespace

TEST_F(LevelLookups, TheDeviceOfAProductIsTheFirstByNameThatMakesItAndFitsTheLevelWhenAsked)
{
    struct sRow
    {
        const char16_t* product;
        Int product_level;
        Bool with_upgrade;
        const char16_t* device;
    };
    const sRow rows[] = {
        // Both presses make lemonade: the lower name wins, though PressB was
        // made first.
        {u"Lemonade", 0, false, u"PressA"},
        // A drink device is taken at once, whatever it holds of the level.
        {u"Lemonade", 1, true, u"PressA"},
        {u"Pie", 1, false, u"BoxA"},
        // BoxA at level 0 holds no pie of level 1: passed over for BoxB.
        {u"Pie", 1, true, u"BoxB"},
        {u"Pie", 0, true, u"BoxA"},
        // No box holds pies of level 2 at its level.
        {u"Pie", 2, true, u"(none)"},
        {u"Pie", -1, true, u"(none)"},
        // No device makes coffee on this level; a product is not a device.
        {u"CoffeeEspresso", 0, false, u"(none)"},
        {u"LemonPress", 0, false, u"(none)"},
    };
    cGame& game = level();
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << Engine::WString(row.product).toString() << " "
                                        << row.product_level << " " << row.with_upgrade);
        EXPECT_EQ(
            nameOf(game.getProducedDevice(type(row.product), row.product_level, row.with_upgrade)),
            row.device);
    }
    EXPECT_FALSE(game.getProducedDevice(cUnitTypeCPtr(), 0, false));
}

TEST_F(LevelLookups, AnIngredientDeviceIsFoundByTheIngredientsOfItsCurrentLevel)
{
    cGame& game = level();
    EXPECT_EQ(nameOf(game.getProducedDevice(WString(u"milk"))), u"MilkFridge");
    // MilkFridge lists cream only at a level it does not have, and
    // IceMachine supplies no ingredients: ZFridge at level 1 is the one.
    EXPECT_EQ(nameOf(game.getProducedDevice(WString(u"cream"))), u"ZFridge");
    EXPECT_EQ(nameOf(game.getProducedDevice(WString(u"sugar"))), u"(none)");
    // The whole name only.
    EXPECT_EQ(nameOf(game.getProducedDevice(WString(u"mil"))), u"(none)");

    game.removeUnitFromUnitsList(unit(u"ZFridge"), u"ZFridge");
    EXPECT_EQ(nameOf(game.getProducedDevice(WString(u"cream"))), u"(none)")
        << "the device's level lacks cream, though its type's next level has it";
    INT_VECTOR levels;
    EXPECT_EQ(nameOf(game.getTypeOfProducedIngredientDevice(levels, u"cream")), u"MilkFridge");
    EXPECT_EQ(levels, INT_VECTOR({1}));
}

TEST_F(LevelLookups, TheIngredientDeviceTypeListsEveryLevelThatSuppliesTheIngredient)
{
    cGame& game = level();
    INT_VECTOR levels = {9};
    EXPECT_EQ(nameOf(game.getTypeOfProducedIngredientDevice(levels, u"milk")), u"MilkFridge");
    EXPECT_EQ(levels, INT_VECTOR({9, 0, 1})) << "appended";

    // A list that is not empty does not make a type that lacks the
    // ingredient the answer.
    levels = {9};
    EXPECT_EQ(nameOf(game.getTypeOfProducedIngredientDevice(levels, u"sugar")), u"(none)");
    EXPECT_EQ(levels, INT_VECTOR({9}));
}

TEST_F(LevelLookups, TheDeviceTypeOfAProductListsTheBoxLevelsThatHoldTheProductLevel)
{
    struct sRow
    {
        const char16_t* product;
        Int product_level;
        const char16_t* device_type;
        INT_VECTOR levels;
    };
    const sRow rows[] = {
        // A drink device type appends no level.
        {u"Lemonade", 1, u"LemonPress", {}},
        {u"CoffeeEspresso", 0, u"EspressoMachine", {}},
        {u"Pie", 0, u"PieBox", {0, 1, 2}},
        // Level 2 of the box lists fewer products than that: not counted.
        {u"Pie", 1, u"PieBox", {1}},
        // Beyond every level's products: the type all the same.
        {u"Pie", 2, u"PieBox", {}},
        // The game's cake box: both levels hold the first cake and the
        // fourth.
        {u"Cake", 0, u"CakeBox", {0, 1}},
        {u"Cake", 3, u"CakeBox", {0, 1}},
        {u"MilkFridge", 0, u"(none)", {}},
    };
    cGame& game = level();
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message()
                     << Engine::WString(row.product).toString() << " " << row.product_level);
        INT_VECTOR levels = {7};
        EXPECT_EQ(
            nameOf(game.getTypeOfProducedDevice(levels, type(row.product), row.product_level)),
            row.device_type);
        INT_VECTOR expected = {7};
        expected.insert(expected.end(), row.levels.begin(), row.levels.end());
        EXPECT_EQ(levels, expected);
    }
}

TEST_F(LevelLookups, FreeTablesKeepTheOrderTheyWereMadeInAndLeaveTheCashDeskOut)
{
    struct sRow
    {
        bool bar_counter;
        Bool street;
        std::vector<std::u16string> tables;
    };
    const sRow rows[] = {
        {false, false, {u"TableZ", u"TableA"}},
        {true, false, {u"TableZ", u"Mebel_bar_table_for_2", u"TableA"}},
        {false, true, {u"TableZ", u"Terrace", u"TableA"}},
        {true, true, {u"TableZ", u"Mebel_bar_table_for_2", u"Terrace", u"TableA"}},
    };
    cGame& game = level();
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.bar_counter << " " << row.street);
        std::vector<cTableUnitPtr> tables = {
            boost::dynamic_pointer_cast<cTableUnit>(unit(u"TableBusy"))};
        game.findFreeTables(tables, row.bar_counter, row.street);
        std::vector<std::u16string> expected = {u"TableBusy"};
        expected.insert(expected.end(), row.tables.begin(), row.tables.end());
        EXPECT_EQ(names(tables), expected) << "appended to what the list held";
    }

    // The seat of TableZ taken, then given back.
    cAccessPoint& seat = unit(u"TableZ")->getAccessPoint(0);
    seat.client_state = cAccessPoint::AP_REACHED;
    std::vector<cTableUnitPtr> tables;
    game.findFreeTables(tables, false, false);
    EXPECT_EQ(names(tables), std::vector<std::u16string>({u"TableA"}));
    seat.client_state = cAccessPoint::AP_FREE;
    tables.clear();
    game.findFreeTables(tables, false, false);
    EXPECT_EQ(names(tables), std::vector<std::u16string>({u"TableZ", u"TableA"}));
}

namespace
{

// Icons written into the data folder (any picture does): Tea at level 2 but
// not 0; Cake at level 0, at level 1 among the small ones, and the small one
// of no level; and the no-icon picture.
class LevelUnitIcons : public LevelLookups
{
protected:
    void beforeStart() override
    {
        LevelLookups::beforeStart();
        // Only these icons: the world brings the game's own for the bubbles.
        std::filesystem::remove_all(world.dataPath("Units/Icons"));
        const std::string picture = UnitBaseTest::builtData("UI/coin.png");
        for (const char* name :
             {"Units/Icons/Tea_2.png", "Units/Icons/Cake_0.png", "Units/Icons/products_small/Cake_1.png",
              "Units/Icons/products_small/Cake.png", "Units/Icons/no_icon.png"})
            world.writeData(name, picture);
    }
    // The path the icon was loaded from (the cache keeps it lowercased).
    std::string iconPath(const char16_t* _type, Int _level, Int _kind)
    {
        iResourcePtr icon = level().getUnitIcon(_type, _level, _kind);
        if (!icon)
            return "(none)";
        const std::string path = world.resources->getResourceName(icon);
        icon->release();
        return path;
    }
};

}  // namespace

TEST_F(LevelUnitIcons, AnIconFallsBackToThePlainOneThenLevelZeroThenNoIcon)
{
    struct sRow
    {
        const char16_t* type;
        Int level;
        Int kind;
        const char* path;
    };
    const sRow rows[] = {
        {u"Tea", 2, 1, "units/icons/tea_2.png"},
        {u"Tea", 2, 0, "units/icons/tea_2.png"},
        {u"Tea", 1, 3, "units/icons/no_icon.png"},
        {u"Cake", 1, 1, "units/icons/products_small/cake_1.png"},
        {u"Cake", 1, 2, "units/icons/cake_0.png"},
        {u"Cake", 3, 7, "units/icons/cake_0.png"},
        {u"Cake", -1, 1, "units/icons/products_small/cake.png"},
        {u"Tea", -1, 1, "units/icons/no_icon.png"},
        {u"Nothing", 0, 0, "units/icons/no_icon.png"},
    };
    for (const sRow& row : rows)
        EXPECT_EQ(iconPath(row.type, row.level, row.kind), row.path)
            << toUTF8(WString(row.type)) << " level " << row.level << " kind " << row.kind;
}

TEST_F(LevelLookups, TheNameOfAUnitLevelOrImproperData)
{
    const cUnitTypeCPtr pie = type(u"Pie");
    ASSERT_TRUE(pie);
    ASSERT_EQ(pie->getUpgradesCount(), 3);
    EXPECT_EQ(&level().getUnitLocName(u"Pie", 2), &pie->getUpgrade(2)->getDisplayName());
    const WString improper = u"err:improper data";
    EXPECT_EQ(level().getUnitLocName(u"Pie", 3), improper);
    EXPECT_EQ(level().getUnitLocName(u"Pie", -1), improper);
    EXPECT_EQ(level().getUnitLocName(u"NoSuchUnit", 0), improper);
}

TEST_F(LevelLookups, TheTimeStampCountsWholeSecondsSinceTheLevelStartInAnyTimeZone)
{
    cTimer& timer = *getTimer();
    const Float start = level().getLevelStartTime();
    const Float target = start + 3725.9f;
    m_clock.advance(std::uint32_t(std::llround((target - timer.getTime()) * 1000.0)));
    timer.update();
    ASSERT_NEAR(timer.getTime() - start, 3725.9f, 0.01f);

    const char* const saved_tz = std::getenv("TZ");
    const std::string restore = saved_tz ? saved_tz : "";
    for (const char* zone : {"UTC", "Asia/Kathmandu"})
    {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(level().getTimeStamp(), String("01:02:05"));
        EXPECT_EQ(level().getTimeStampEx(), String("[01:02:05] "));
    }
    if (saved_tz)
        setenv("TZ", restore.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
