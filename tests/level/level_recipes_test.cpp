// The recipes the demo café's own devices open (level_demo_world.h): what a
// brand-new player starts with, which the level's third loading step opens
// and marks seen at café level 0; what a recipe still lacks; the opening of
// what became available, once; and a new café level, whose new recipes stay
// flagged as new.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "level/game.h"
#include "level/mode_profile.h"
#include "level_demo_world.h"
#include "level_lookups_world.h"
#include "saved_player.h"
#include "units/units_config.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

using LevelRecipes = LevelDemoWorld;

// Every recipe of the demo's drinks (data/Units/Units.xml), in registry
// order.
const std::vector<std::pair<std::u16string, Int>> kRecipes = {
    {u"CoffeeEspresso", 0},  {u"CoffeeEspresso", 1},  {u"CoffeeEspresso", 2},
    {u"CoffeeAmericano", 0}, {u"CoffeeAmericano", 1}, {u"Tea", 0},
    {u"Tea", 1},             {u"CoffeeLatte", 0},     {u"CoffeeLatte", 1},
    {u"CoffeeLatte", 2},     {u"CoffeeCapuccino", 0}, {u"CoffeeCapuccino", 1},
    {u"Chocolate", 0},       {u"Chocolate", 1},
};

WString key(const std::pair<std::u16string, Int>& _recipe)
{
    return WString(_recipe.first.c_str()) + u"_" + WString(1, char16_t(u'0' + _recipe.second));
}

std::string text(const std::pair<std::u16string, Int>& _recipe)
{
    return toUTF8(key(_recipe));
}

// The recipes of the list as "<type>_<level>", in its order.
std::vector<std::string> names(const UPGRADE_TYPES_AND_LEVELS& _recipes)
{
    std::vector<std::string> found;
    for (const sUpgradeTypeAndLevel& recipe : _recipes)
    {
        const cUnitTypePtr type = getUnitsConfig()->getUnitType(recipe.type);
        EXPECT_TRUE(type);
        EXPECT_EQ(recipe.ingredient_index, -1);
        found.push_back((type ? toUTF8(type->getName()) : std::string("?")) + "_" +
                        std::to_string(recipe.level));
    }
    return found;
}

// The stored status of every recipe, as "<type>_<level>=<status>".
std::vector<std::string> statuses()
{
    std::vector<std::string> found;
    for (const auto& recipe : kRecipes)
        found.push_back(text(recipe) + "=" + std::to_string(getModeProfileInt(key(recipe))));
    return found;
}

std::vector<std::string> expectedStatuses(const std::vector<std::string>& _open, Int _status)
{
    std::vector<std::string> expected;
    for (const auto& recipe : kRecipes)
    {
        const Bool open = std::find(_open.begin(), _open.end(), text(recipe)) != _open.end();
        expected.push_back(text(recipe) + "=" + std::to_string(open ? _status : 0));
    }
    return expected;
}

// At café level 0 the demo owns its espresso machine and every ingredient
// device; the americano, tea and latte machines stand unbought, and nothing
// makes a capuccino or a chocolate.
const std::vector<std::string> kFirstCafeRecipes = {"CoffeeEspresso_0", "CoffeeEspresso_1",
                                                    "CoffeeEspresso_2"};

TEST_F(LevelRecipes, ABrandNewPlayersFirstLoadingOpensWhatTheCafeMakesAsSeen)
{
    cGame& game = build();
    ASSERT_TRUE(game.isNewPlayer());
    ASSERT_EQ(game.getShopLevel(), 0);
    EXPECT_EQ(statuses(), expectedStatuses(kFirstCafeRecipes, 2));
    // Saved with the profile.
    EXPECT_EQ(cProfile::getIntProperty(u"T_CoffeeEspresso_0"), 2);
    EXPECT_TRUE(game.isRecipeOpen(u"CoffeeEspresso", 0));
    EXPECT_FALSE(game.isRecipeOpen(u"CoffeeAmericano", 0));

    UPGRADE_TYPES_AND_LEVELS again;
    game.openNewRecipes(again);
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(statuses(), expectedStatuses(kFirstCafeRecipes, 2)) << "nothing flagged new";
}

TEST_F(LevelRecipes, OpeningWhatBecameAvailableReturnsItOnlyTheFirstTime)
{
    // A player who has played before: the loading opens nothing.
    cProfile::setBoolProperty(u"T_NewPlayerDefaultsSaved", true);
    cGame& game = build();
    ASSERT_FALSE(game.isNewPlayer());
    EXPECT_EQ(statuses(), expectedStatuses({}, 0));

    UPGRADE_TYPES_AND_LEVELS first;
    game.openNewRecipes(first);
    EXPECT_EQ(names(first), kFirstCafeRecipes);
    EXPECT_EQ(statuses(), expectedStatuses(kFirstCafeRecipes, 1)) << "opened and new";

    UPGRADE_TYPES_AND_LEVELS second;
    game.openNewRecipes(second);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(statuses(), expectedStatuses(kFirstCafeRecipes, 1));
}

TEST_F(LevelRecipes, ARecipeListsTheDevicesItLacks)
{
    cGame& game = build();
    cUnitsConfig& registry = *getUnitsConfig();
    const UnitTypeId americano_machine = registry.getUnitTypeId(u"AmericanoMachine");
    const UnitTypeId chocolate_pot = registry.getUnitTypeId(u"ChocolateMachine");
    struct sRow
    {
        const char16_t* drink;
        Int level;
        std::vector<std::pair<UnitTypeId, Int>> lacks;
    };
    const sRow rows[] = {
        {u"CoffeeEspresso", 2, {}},
        // Its machine stands on the floor unbought; its milk is there.
        {u"CoffeeAmericano", 0, {{americano_machine, 0}}},
        {u"CoffeeAmericano", 1, {{americano_machine, 0}}},
        // Its pot is a type the café does not stand on its floor.
        {u"Chocolate", 0, {{chocolate_pot, 0}}},
        // No device type makes it at all; its milk is there.
        {u"CoffeeCapuccino", 0, {{kNoUnitId, 0}}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(toUTF8(WString(row.drink)) + " " + std::to_string(row.level));
        UPGRADE_TYPES_AND_LEVELS lacks;
        game.getNecessaryDevicesForRecipe(registry.getUnitType(registry.getUnitTypeId(row.drink)),
                                          row.level, lacks);
        std::vector<std::pair<UnitTypeId, Int>> found;
        for (const sUpgradeTypeAndLevel& device : lacks)
        {
            found.emplace_back(device.type, device.level);
            EXPECT_EQ(device.ingredient_index, -1);
        }
        EXPECT_EQ(found, row.lacks);
    }
}

// After a first day the player bought the americano machine between days
// (the profile holds it bought) and the café moves up to level 1: the
// loading opens the americano's recipes, flagged new for the recipe book;
// the espresso's stay seen, and the tea and latte machines, still for sale,
// open nothing.
TEST_F(LevelRecipes, ANewCafeLevelOpensWhatItsDevicesAddAsNew)
{
    build();
    endLevel();
    getUnitsConfig()->saveUnitInProfile(u"AmericanoMachine", 0);
    cProfile::setBoolProperty(u"T_TransitionToNextCoffeeShopLevel", true);
    cGame& game = build();
    ASSERT_FALSE(game.isNewPlayer());
    ASSERT_EQ(game.getShopLevel(), 1);
    ASSERT_TRUE(game.getUnitById(u"AmericanoMachine")->isBought());
    std::vector<std::string> expected;
    for (const auto& recipe : kRecipes)
    {
        Int status = 0;
        if (recipe.first == u"CoffeeEspresso")
            status = 2;
        else if (recipe.first == u"CoffeeAmericano")
            status = 1;
        expected.push_back(text(recipe) + "=" + std::to_string(status));
    }
    EXPECT_EQ(statuses(), expected);
}

}  // namespace

namespace
{

// The counts of the recipe book: a fresh profile counts nothing open; what
// opens afterwards is counted by type, the open
// and the new ones apart; a name of no drink counts nothing. The Relaxed
// mode's keys stay apart from the Timed mode's.
TEST_F(LevelRecipes, TheRecipesAreCountedFromTheProfile)
{
    cProfile::setBoolProperty(u"T_NewPlayerDefaultsSaved", true);
    cGame& game = build();
    cProfile::clearProperties();
    Int purchased = -1;
    Int fresh = -1;
    Int total = -1;
    game.getRecipesStatistic(purchased, fresh, total, WString());
    EXPECT_EQ(purchased, 0);
    EXPECT_EQ(fresh, 0);
    EXPECT_EQ(total, Int(kRecipes.size())) << "the lengths of the drinks' upgrade lists";
    for (const auto& recipe : kRecipes)
    {
        SCOPED_TRACE(text(recipe));
        const WString key = WString(u"T_") + WString(recipe.first.c_str()) + u"_" +
                            WString(1, char16_t(u'0' + recipe.second));
        EXPECT_EQ(cProfile::getIntProperty(key), 0);
    }

    game.openRecipe(u"Tea", 0, false);
    game.openRecipe(u"Tea", 1, true);
    game.openRecipe(u"CoffeeLatte", 2, false);
    struct sCase
    {
        const char16_t* type;
        Int purchased;
        Int fresh;
        Int total;
    };
    const sCase cases[] = {
        {u"", 3, 2, Int(kRecipes.size())},
        {u"Tea", 2, 1, 2},
        {u"tea", 0, 0, 0},
        {u"CoffeeLatte", 1, 1, 3},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(toUTF8(WString(c.type)));
        game.getRecipesStatistic(purchased, fresh, total, WString(c.type));
        EXPECT_EQ(purchased, c.purchased);
        EXPECT_EQ(fresh, c.fresh);
        EXPECT_EQ(total, c.total);
    }
    EXPECT_EQ(game.getRecipeStatus(u"Tea", 1), 2);
    EXPECT_EQ(cProfile::getIntProperty(u"R_Tea_0"), 0) << "the other mode's key is its own";
}

}  // namespace

namespace
{

// A player of the profile store, whose values file the openings write.
class LevelRecipesOnDisk : public LevelDemoWorld
{
protected:
    void beforeStart() override
    {
        LevelDemoWorld::beforeStart();
        nameProfilesFolder(world);
    }
};

// Each recipe opened by the café's devices reaches the file by itself, under
// the Timed mode's keys only; a second pass finds nothing and writes nothing.
TEST_F(LevelRecipesOnDisk, OpeningSavesOncePerRecipeUnderItsOwnModesKeys)
{
    cSavedPlayer player(world.commonPath("profiles"));
    cProfile::setBoolProperty(u"T_NewPlayerDefaultsSaved", true);
    // The world's bought syrup machine, in this player's profile too.
    cProfile::setIntProperty(u"T_SyrupMachine", 1);
    cGame& game = build();
    const int saves = player.saves();

    UPGRADE_TYPES_AND_LEVELS first;
    game.openNewRecipes(first);
    EXPECT_EQ(names(first), kFirstCafeRecipes);
    EXPECT_EQ(player.saves(), saves + Int(kFirstCafeRecipes.size()));
    for (const auto& recipe : kRecipes)
    {
        SCOPED_TRACE(text(recipe));
        EXPECT_FALSE(player.holds("R_" + text(recipe)));
    }
    for (const std::string& recipe : kFirstCafeRecipes)
        EXPECT_EQ(player.value("T_" + recipe), "1") << recipe;

    UPGRADE_TYPES_AND_LEVELS second;
    game.openNewRecipes(second);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(player.saves(), saves + Int(kFirstCafeRecipes.size()));
}

}  // namespace

namespace
{

// A drink of one recipe whose only ingredient, "quince", a mill makes at its
// levels 1 and 2 but not at its level 0; the mill stands on the level.
const char* const kQuinceTypes = R"(
  <Unit Name="Quincade" Category="drink" LocName="IDS_UNIT_COFFEE" GeneralizedLocName="IDS_UNIT_GENERAL_DRINK">
    <Upgrades><Level Price="4" Ingredients="quince"/></Upgrades>
  </Unit>
  <Unit Name="QuinceMill" Category="device" Produce="ingredients" LocName="IDS_UNIT_COFFEE_MACHINE" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades>
      <Level Price="100" Ingredients="milk"/>
      <Level Price="200" Ingredients="milk; quince"/>
      <Level Price="300" Ingredients="quince"/>
    </Upgrades>
  </Unit>
)";

const char* const kQuinceLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Mill" Type="QuinceMill" Pos="100 100"><UpTable><S max_lvl="2" buy="0"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

class LevelRecipeIngredients : public LevelLookupsWorld
{
protected:
    std::string levelXml() const override { return kQuinceLevel; }
    void beforeStart() override
    {
        LevelLookupsWorld::beforeStart();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        units.insert(units.rfind("</Units>"), std::string(kLookupTypes) + kQuinceTypes);
        world.writeData("Units/Units.xml", units);
        world.writeData("Units/QuinceMill.xml",
                        UnitBaseTest::readFileBytes(world.dataPath("Units/MilkFridge.xml").string()));
    }
};

// The level the mill must reach for the recipe: the first level above its
// own that makes the ingredient, counted from -1 while its level makes none.
TEST_F(LevelRecipeIngredients, TheIngredientDeviceNeedsTheNextLevelThatMakesIt)
{
    cGame& game = build();
    cUnitsConfig& registry = *getUnitsConfig();
    const cUnitTypePtr drink = registry.getUnitType(registry.getUnitTypeId(u"Quincade"));
    ASSERT_TRUE(drink);
    const UnitTypeId mill_type = registry.getUnitTypeId(u"QuinceMill");
    const cGameUnitPtr mill = game.getUnitById(u"Mill");
    ASSERT_TRUE(mill);
    struct sCase
    {
        Int level;
        Bool bought;
        std::vector<Int> needed;  // empty: the ingredient lacks nothing
    };
    const sCase cases[] = {
        {0, true, {1}},
        {1, true, {}},
        {2, true, {}},
        {1, false, {2}},
        {2, false, {-1}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.level) + (c.bought ? " bought" : " not bought"));
        mill->setBought(c.bought);
        mill->setUpgradeLevel(c.level, mill->getState(), true);
        UPGRADE_TYPES_AND_LEVELS lacks;
        game.getNecessaryDevicesForRecipe(drink, 0, lacks);
        std::vector<Int> needed;
        for (const sUpgradeTypeAndLevel& device : lacks)
            if (device.ingredient_index >= 0)
            {
                EXPECT_EQ(device.type, mill_type);
                EXPECT_EQ(device.ingredient_index, 0);
                needed.push_back(device.level);
            }
        EXPECT_EQ(needed, c.needed);
    }
}

}  // namespace
