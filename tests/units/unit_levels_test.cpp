// Unit types and their upgrade levels read from Units.xml items: the number
// and order of levels, the defaults of what an item leaves out, and the value
// formats (pairs, lists, first words, product amounts). Items are written in
// the tests; the text table has no file, so every key translates to itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text_table.h"
#include "files/xml.h"
#include "units/unit_type.h"

using namespace Engine;

namespace
{

// Each test writes a Units.xml item as text, has load parse it and read it into a new type, then
// asks that type for its levels by index. Levels come back as the base cUnitUpgrade, so tests on
// one kind's values cast down first, staff ones through staffLevel. A type ends up with at least
// one level in each case here, so level 0 can be asked for even when the item lists none.
class UnitLevels : public ::testing::Test
{
protected:
    // The item written inside a document root, read into a new type.
    template <class T>
    std::unique_ptr<T> load(const std::string& _item)
    {
        // The root is needed because get(0) takes the first child of the root: "<u/>" becomes
        // "<Units><u/></Units>", and item is then the "u" element.
        const std::string text = "<Units>" + _item + "</Units>";
        cXML document(text.c_str(), int(text.size()));
        iXML* item = nullptr;
        // An ASSERT cannot stand here, since it returns without a value and load returns a
        // pointer. The test goes on after a failed parse, so the null item is kept from loadXML
        // below.
        EXPECT_TRUE(document.get(0, item)) << _item;
        auto type = std::make_unique<T>();
        if (item)
            type->loadXML(item);
        // The document dies on return, so a loaded type must hold its own values and not point
        // into the XML.
        return type;
    }

    // Built before the test body runs and kept until it ends, so it is there whenever load reads
    // an item with text keys.
    cStringManager m_strings;
};

const cStaffUnitUpgrade& staffLevel(const cUnitType& _type, Int _level)
{
    // The level must exist, because a null upgrade would be dereferenced here. A level of another
    // kind makes the reference cast throw std::bad_cast, which fails the test.
    return dynamic_cast<const cStaffUnitUpgrade&>(*_type.getUpgrade(_level));
}

TEST_F(UnitLevels, LevelsFollowTheChildrenOfUpgradesOrOneDefaultLevel)
{
    // Price="9" belongs to the item, not to a level: the default level still costs 0.
    auto none = load<cStaticUnitType>("<u Name=\"x\" Price=\"9\"/>");
    ASSERT_EQ(none->getUpgradesCount(), 1);
    // typeid on a reference to a polymorphic object gives its real class, so this checks that the
    // static type made its own kind of level and not the base one.
    const cUnitUpgrade& only = *none->getUpgrade(0);
    EXPECT_EQ(typeid(only), typeid(cStaticUnitUpgrade));
    EXPECT_EQ(none->getUpgrade(0)->getPrice(), 0);
    // Both ends of the range are checked: one past the last level and a negative index give null.
    EXPECT_EQ(none->getUpgrade(1), nullptr);
    EXPECT_EQ(none->getUpgrade(-1), nullptr);

    // An "Upgrades" without children counts like a missing one and yields the default level.
    auto empty = load<cTableUnitType>("<u><Upgrades/></u>");
    EXPECT_EQ(empty->getUpgradesCount(), 1);

    // Children by tag name first: "a" is level 0 although written last.
    auto three = load<cDeviceUnitType>(
        "<u Produce=\"cake\"><Upgrades><b Price=\"2\"/><b Price=\"3\"/><a Price=\"1\"/>"
        "</Upgrades></u>");
    ASSERT_EQ(three->getUpgradesCount(), 3);
    // The order read is a, b, b with prices 1, 2, 3, so each price is level + 1. The two "b"
    // entries share a tag and keep the order they were written in.
    for (Int level = 0; level < 3; ++level)
    {
        SCOPED_TRACE(level);
        const cUnitUpgrade& upgrade = *three->getUpgrade(level);
        EXPECT_EQ(typeid(upgrade), typeid(cDeviceUnitUpgrade));
        EXPECT_EQ(three->getUpgrade(level)->getPrice(), level + 1);
    }
    EXPECT_EQ(three->getProduce(), u"cake");
}

TEST_F(UnitLevels, StaffTimesRepeatTheLazyTimeAndDefaultsFillTheRest)
{
    auto type = load<cStaffUnitType>(
        "<u><Upgrades>"
        "<a LazyTime=\"2,4\"/>"
        "<b/>"
        "<c LazyTime=\"1,2\" CleanTableTime=\"5,6\" Laziness=\"0.5\" MinMaxLaziness=\"0.1,0.9\""
        " LoadBoxTime=\"3\" DeliveryTime=\"5,7\" OrderTime=\"1,2\" DesiredSalary=\"30\""
        " MinMaxSalary=\"20,40\" MoveSpeedFactor=\"1.5\" MistakeFactor=\"0.25\" Star=\"2\""
        " RecipePrice=\"7\"/>"
        "</Upgrades></u>");
    ASSERT_EQ(type->getUpgradesCount(), 3);

    // Only LazyTime "2,4" is given, and the missing CleanTableTime takes the same pair.
    const cStaffUnitUpgrade& lazy_only = staffLevel(*type, 0);
    EXPECT_EQ(lazy_only.getLazyTime(), Vector2(2, 4));
    EXPECT_EQ(lazy_only.getCleanTableTime(), Vector2(2, 4));

    const cStaffUnitUpgrade& neither = staffLevel(*type, 1);
    // With neither time given there is nothing to repeat, and both pairs are zero.
    EXPECT_EQ(neither.getLazyTime(), Vector2(0, 0));
    EXPECT_EQ(neither.getCleanTableTime(), Vector2(0, 0));
    // What a level entry leaves out.
    EXPECT_EQ(neither.getStar(), 0);
    EXPECT_EQ(neither.getRecipePrice(), 0);
    EXPECT_EQ(neither.getDesiredSalary(), 0);
    EXPECT_FLOAT_EQ(neither.getMistakeFactor(), 0.0f);
    // The speed factor falls back to 1, not to 0 like the mistake factor above.
    EXPECT_FLOAT_EQ(neither.getMoveSpeedFactor(), 1.0f);
    EXPECT_EQ(neither.getSalaryRange(), Point2(0, 0));

    // A CleanTableTime of its own wins over the lazy time: "5,6" stays beside "1,2".
    const cStaffUnitUpgrade& full = staffLevel(*type, 2);
    EXPECT_EQ(full.getLazyTime(), Vector2(1, 2));
    EXPECT_EQ(full.getCleanTableTime(), Vector2(5, 6));
    EXPECT_FLOAT_EQ(full.getLaziness(), 0.5f);
    EXPECT_EQ(full.getLazinessRange(), Vector2(0.1f, 0.9f));
    EXPECT_FLOAT_EQ(full.getLoadBoxTime(), 3.0f);
    EXPECT_EQ(full.getDeliveryTime(), Vector2(5, 7));
    EXPECT_EQ(full.getOrderTime(), Vector2(1, 2));
    EXPECT_EQ(full.getDesiredSalary(), 30);
    EXPECT_EQ(full.getSalaryRange(), Point2(20, 40));
    EXPECT_FLOAT_EQ(full.getMoveSpeedFactor(), 1.5f);
    EXPECT_FLOAT_EQ(full.getMistakeFactor(), 0.25f);
    EXPECT_EQ(full.getStar(), 2);
    EXPECT_EQ(full.getRecipePrice(), 7);

    // The one level of a staff type without "Upgrades" was never read.
    auto plain = load<cStaffUnitType>("<u/>");
    const cStaffUnitUpgrade& made = staffLevel(*plain, 0);
    // (0, 1) is what a level holds before any reading. An entry that is read but lacks the times
    // gives (0, 0), as level 1 above shows.
    EXPECT_EQ(made.getLazyTime(), Vector2(0, 1));
    EXPECT_EQ(made.getCleanTableTime(), Vector2(0, 1));
    EXPECT_FLOAT_EQ(made.getMoveSpeedFactor(), 1.0f);
}

TEST_F(UnitLevels, IngredientListsSplitAtSemicolons)
{
    struct sRow
    {
        const char* attribute;
        std::vector<WString> names;
    };
    // A semicolon ends a name, so a trailing one adds nothing: "a; b;" gives two names and ";"
    // gives one empty name. An empty name between two semicolons is kept, blanks around a name are
    // cut, and an empty attribute reads like a missing one.
    const sRow rows[] = {
        {"Ingredients=\"a; b;\"", {u"a", u"b"}},
        {"Ingredients=\"a;;b\"", {u"a", u"", u"b"}},
        {"Ingredients=\" milk ;  foam  \"", {u"milk", u"foam"}},
        {"Ingredients=\";\"", {u""}},
        {"Ingredients=\"\"", {}},
        {"", {}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.attribute);
        auto type =
            load<cUnitType>(std::string("<u><Upgrades><a ") + row.attribute + "/></Upgrades></u>");
        const NAMES_LIST& names = type->getUpgrade(0)->getIngredients();
        EXPECT_EQ(names, row.names);
    }
}

TEST_F(UnitLevels, TextsIconsAndNumbersOfALevel)
{
    auto type = load<cUnitType>(
        "<u LocName=\"IDS_A\" GeneralizedLocName=\"IDS_B\" Icon=\"two words\"><Upgrades>"
        "<a Icon=\"  cup  big\" Descr=\"IDS_KEPT\" LocName=\"IDS_LEVEL\" Price=\"12\""
        " HeightOffset=\"1.5\" MoveSpeed=\"4\" MinMaxMoveSpeed=\"3;6\"/></Upgrades></u>");
    // Just the first word of an icon is kept, with blanks before it skipped: "  cup  big" gives
    // "cup" for the level below.
    EXPECT_EQ(type->getIcon(), "two");
    EXPECT_EQ(type->getDisplayName(), u"IDS_A");
    EXPECT_EQ(type->getGeneralDisplayName(), u"IDS_B");
    const cUnitUpgrade& level = *type->getUpgrade(0);
    EXPECT_EQ(level.getIcon(), "cup");
    EXPECT_EQ(level.getDescription(), u"IDS_KEPT");
    EXPECT_EQ(level.getDisplayName(), u"IDS_LEVEL");
    EXPECT_EQ(level.getPrice(), 12);
    EXPECT_FLOAT_EQ(level.getHeightOffset(), 1.5f);
    EXPECT_FLOAT_EQ(level.getMoveSpeed(), 4.0f);
    // This pair is written with a semicolon, "3;6", and still reads as two numbers.
    EXPECT_EQ(level.getMoveSpeedRange(), Vector2(3, 6));
}

TEST_F(UnitLevels, ProductAmountsTakeZeroForAMissingAmount)
{
    auto type = load<cDeviceUnitType>(
        "<u><Upgrades>"
        "<a PrepareTime=\"2.5\" WorkTime=\"4\" Expenses=\"3\" HandleOffset=\"10,-5\"><Products>"
        "<p MaxProdAmount=\"3\"/><p/><p MaxProdAmount=\"5\"/></Products></a>"
        "<b/>"
        "</Upgrades></u>");
    const auto& with = dynamic_cast<const cDeviceUnitUpgrade&>(*type->getUpgrade(0));
    // The product without an amount keeps its place as 0, so the position in the list still
    // matches the product's position in the item.
    EXPECT_EQ(with.getProductAmounts(), (std::vector<UInt>{3, 0, 5}));
    EXPECT_FLOAT_EQ(with.getPrepareTime(), 2.5f);
    EXPECT_FLOAT_EQ(with.getWorkTime(), 4.0f);
    EXPECT_EQ(with.getExpenses(), 3);
    EXPECT_EQ(with.getHandleOffset(), Vector2(10, -5));
    const auto& without = dynamic_cast<const cDeviceUnitUpgrade&>(*type->getUpgrade(1));
    EXPECT_TRUE(without.getProductAmounts().empty());
}

}  // namespace
