// The unit tooltip (what a device makes, what makes a product) and the
// upgrade-button tooltip (an upgrade's name, number and description, or what
// must be bought first).

#include <gtest/gtest.h>

#include "core/text_table.h"
#include "devices/device_unit.h"
#include "level/game.h"
#include "level/game_types.h"
#include "orders/order.h"
#include "tooltip_world.h"
#include "ui/multiline_text.h"
#include "units/product_unit.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

// Checks tooltip texts by pointing a tip at a unit, having it refresh and comparing the lines that
// are visible. The expected strings come from the same string table and unit records that the game
// loads, so a change of wording in the data does not break the tests. Helpers look up types,
// records and view items by name or number, and the fixtures choose the level and alter its data
// before it starts. Units created by a test are held by the fixture until teardown, because a tip
// whose unit is gone no longer updates.
WString text(const char16_t* _key)
{
    return getStringManager()->getString(_key);
}

// Goes from name to id to type, as the configuration looks types up by id.
cUnitTypeCPtr typeNamed(const char16_t* _name)
{
    return getUnitsConfig()->getUnitType(getUnitsConfig()->getUnitTypeId(_name));
}

// The result is dereferenced without a check, so the type must have a record at that level.
const cUnitUpgrade& record(const char16_t* _type, Int _level)
{
    return *typeNamed(_type)->getUpgrade(_level);
}

// Returns the first item of the unit's current view state with that context number, or null. Null
// also means "the whole unit" to setDataSource(), so tests assert that an item was found before
// using it.
cViewStateButton* itemOf(const cGameUnitPtr& _unit, Int _context)
{
    for (cViewStateButton* item : _unit->getCurrentViewState()->getButtons())
        if (item->getContextId() == _context)
            return item;
    return nullptr;
}

// What the tip shows: caption, product line or "", bonus line or "", the
// icon's picture or "".
struct sShown
{
    WString caption;
    WString produce;
    WString bonus;
    String icon;
};

// A hidden line is reported as "" even if its old text is still stored in it, so comparing two
// results compares what the player sees. The caption is read without asking whether it is visible.
sShown shownBy(cUnitTip& _tip)
{
    sShown shown;
    shown.caption = _tip.getCaptionText()->getText();
    if (_tip.getProduceText()->isVisible())
        shown.produce = _tip.getProduceText()->getText();
    if (_tip.getBonusText()->isVisible())
        shown.bonus = _tip.getBonusText()->getText();
    if (_tip.getProduceIcon()->isVisible())
        shown.icon = _tip.getProduceIcon()->getPictureName();
    return shown;
}

class UnitTip : public TooltipWorld
{
protected:
    bool demoLevel() const override { return m_demo; }
    // The icons have to be in the test's data folder before the level starts. A row that expects
    // another picture needs that picture in this list.
    void beforeStart() override
    {
        TooltipWorld::beforeStart();
        world.writeData("Units/Icons/no_icon.png",
                        UnitBaseTest::builtData("Units/Icons/no_icon.png"));
        for (const char* icon :
             {"Units/Icons/Cake_1.png", "Units/Icons/devices/SyrupMachine_0.png",
              "Units/Icons/devices/MilkFridge_0.png", "Units/Icons/devices/EspressoMachine_0.png",
              "Units/Icons/CoffeeEspresso_0.png", "Units/Icons/devices/CakeBox_0.png",
              "Units/Icons/devices/CakeBox_1.png"})
            world.writeData(icon, UnitBaseTest::builtData(icon));
    }
    void TearDown() override
    {
        // Drops the units the fixture holds before the base class takes the world down around
        // them.
        m_units.clear();
        TooltipWorld::TearDown();
    }
    cUnitTip& tip() { return *getTooltipManager()->getUnitTip(); }
    // Makes a unit of the type that stands apart from the level's own. The name uses the number of
    // units held, as in tip_unit_0 and tip_unit_1, so it stays unique as long as none is removed
    // from m_units. The stored pointer keeps the unit alive for the whole test.
    cGameUnitPtr made(const char16_t* _type, Int _level = 0)
    {
        cGameUnitPtr unit = cGameUnit::createUnit(
            WString(u"tip_unit_") + toWString(Int(m_units.size())),
            getUnitsConfig()->getUnitTypeId(_type), _level, Vector2(200.0f, 200.0f), -1);
        EXPECT_TRUE(unit);
        m_units.push_back(unit);
        return unit;
    }
    sShown update(const cGameUnitPtr& _unit, cViewStateButton* _item)
    {
        // The data source only says what to describe. The texts change with updateTooltipData(),
        // so the result is read after it.
        tip().setDataSource(_unit, _item);
        tip().updateTooltipData();
        return shownBy(tip());
    }

    // Read by demoLevel() when the level is chosen, so a derived fixture has to change it in its
    // constructor.
    bool m_demo = true;
    std::vector<cGameUnitPtr> m_units;
};

TEST_F(UnitTip, DevicesNameWhatTheyMakeAndProductsWhatMakesThem)
{
    cGame& game = running();
    const cGameUnitPtr box = game.getUnitById(u"CakeBox");
    const cGameUnitPtr espresso = game.getUnitById(u"EspressoMachine");
    const cGameUnitPtr syrups = game.getUnitById(u"SyrupMachine");
    ASSERT_TRUE(box && espresso && syrups);
    ASSERT_TRUE(itemOf(box, 1));
    ASSERT_TRUE(itemOf(syrups, 2));
    const cUnitUpgrade& syrup_record = record(u"SyrupMachine", syrups->getUpgradeLevel());
    // The third ingredient is read by index 2 on the next line, so the list must hold at least
    // three.
    ASSERT_GE(syrup_record.getIngredients().size(), 3u);
    const WString third = syrup_record.getIngredients()[2];

    const cGameUnitPtr latte = made(u"CoffeeEspresso");
    const cGameUnitPtr cake = made(u"Cake");
    const cGameUnitPtr milk = made(u"Milk");
    struct sRow
    {
        const char* what;
        cGameUnitPtr unit;
        cViewStateButton* item;
        sShown shown;
    };
    // The machine is looked up in the level, so the expected caption and icon follow whichever
    // device the game itself names as the maker.
    const cDeviceUnitPtr espresso_maker =
        game.getProducedDevice(typeNamed(u"CoffeeEspresso"), 0, true);
    ASSERT_TRUE(espresso_maker);
    // An item narrows the description to one thing the device makes. Context 1 of the cake box
    // means record 1 of the cake, hence cake_1.png, and context 2 of the syrup machine means the
    // ingredient at index 2. Picture names are compared in lower case, so icons taken from the
    // data are lowered first.
    const sRow rows[] = {
        {"a box's item of context 1: the product's record 1",
         box,
         itemOf(box, 1),
         {text(u"IDS_UNIT_CAKE_BOX"), record(u"Cake", 1).getDisplayName(), u"",
          "units/icons/cake_1.png"}},
        {"a drink machine whole: the product's general name",
         espresso,
         nullptr,
         {espresso->getUnitType()->getDisplayName(), text(u"IDS_UNIT_GENERAL_DRINK"), u"",
          "units/icons/coffeeespresso_0.png"}},
        {"an ingredient device's item 2: the third ingredient",
         syrups,
         itemOf(syrups, 2),
         {syrups->getUnitType()->getDisplayName(), typeNamed(third.c_str())->getDisplayName(), u"",
          "units/icons/" + String(typeNamed(third.c_str())->getIcon()).toLower()}},
        {"a drink: the machine that makes it, no bonus line",
         latte,
         nullptr,
         {typeNamed(u"CoffeeEspresso")->getDisplayName(),
          espresso_maker->getUnitType()->getDisplayName(), u"",
          "units/icons/" + String(espresso_maker->getUnitType()
                                      ->getUpgrade(espresso_maker->getUpgradeLevel())
                                      ->getIcon())
                               .toLower()}},
        {"a product: its box and where it comes from",
         cake,
         nullptr,
         {typeNamed(u"Cake")->getDisplayName(), text(u"IDS_UNIT_CAKE_BOX"),
          text(u"IDS_TIP_GIVEN_BY"),
          "units/icons/devices/cakebox_" + std::to_string(box->getUpgradeLevel()) + ".png"}},
        {"an ingredient: its device",
         milk,
         nullptr,
         {typeNamed(u"Milk")->getDisplayName(), text(u"IDS_UNIT_MILK_FRIDGE"),
          text(u"IDS_TIP_GIVEN_BY"), "units/icons/devices/milkfridge_0.png"}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const sShown shown = update(row.unit, row.item);
        EXPECT_EQ(shown.caption, row.shown.caption);
        EXPECT_EQ(shown.produce, row.shown.produce);
        EXPECT_EQ(shown.bonus, row.shown.bonus);
        EXPECT_EQ(shown.icon, row.shown.icon);
    }

    // Nothing to describe: only hiding happens, the caption stays.
    update(box, nullptr);
    // Taken after a valid update, so the cases below can show that the old caption survives an
    // update with nothing to describe.
    const WString before = tip().getCaptionText()->getText();
    const cGameUnitPtr table = game.getUnitById(u"Table1");
    ASSERT_TRUE(table);
    // The cast gives the null the same pointer type as the other entry. A bare nullptr would make
    // the two tuples different types, and the list could not be formed.
    for (const auto& [what, unit, item] :
         {std::tuple{"a table", table, static_cast<cViewStateButton*>(nullptr)},
          std::tuple{"another unit's item", espresso, itemOf(box, 1)}})
    {
        SCOPED_TRACE(what);
        const sShown shown = update(unit, item);
        EXPECT_EQ(shown.caption, before);
        EXPECT_EQ(shown.produce, u"");
        EXPECT_EQ(shown.icon, "");
    }
    // A unit deleted meanwhile changes nothing at all.
    update(cake, nullptr);
    const sShown kept = shownBy(tip());
    // The new unit's only lasting holder is m_units, so the next two lines can destroy it while
    // the tip still has it as data source.
    tip().setDataSource(made(u"Cake", 2), nullptr);
    m_units.pop_back();
    cScavenger::freeAll();
    // The tip must notice that its unit is gone and leave the cake's texts from the earlier update
    // in place.
    tip().updateTooltipData();
    EXPECT_EQ(shownBy(tip()).caption, kept.caption);
    EXPECT_EQ(shownBy(tip()).bonus, kept.bonus);
}

class UnitTipOnARug : public UnitTip
{
protected:
    // Leaves out the demo level, so no device on the floor can be found as the maker of a product.
    UnitTipOnARug() { m_demo = false; }
};

TEST_F(UnitTipOnARug, WithoutDevicesOnTheFloorAnIngredientStillNamesItsDeviceADrinkNothing)
{
    build();
    // An ingredient's device is known from the configuration alone, so it is named even though
    // none stands in the level.
    const sShown milk = update(made(u"Milk"), nullptr);
    EXPECT_EQ(milk.produce, text(u"IDS_UNIT_MILK_FRIDGE"));
    EXPECT_EQ(milk.icon, "units/icons/devices/milkfridge_0.png") << "the first listed level";
    // A drink needs a machine in the level. Without one only its caption is left, and the maker's
    // line and icon stay hidden.
    const sShown drink = update(made(u"CoffeeEspresso"), nullptr);
    EXPECT_EQ(drink.caption, typeNamed(u"CoffeeEspresso")->getDisplayName());
    EXPECT_EQ(drink.produce, u"");
    EXPECT_EQ(drink.bonus, u"");
    EXPECT_EQ(drink.icon, "");
}

// The cake's level 2 without a name of its own, for the locked cases.
class UpgradeTip : public UnitTip
{
protected:
    void beforeStart() override
    {
        UnitTip::beforeStart();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        const std::string berry = R"( LocName="IDS_UNIT_CAKE_BERRY")";
        // The attribute goes together with the space before it. If the text is not in the file,
        // find() gives npos and erase() throws, so a renamed string in the data stops the test at
        // once.
        units.erase(units.find(berry), berry.size());
        // Writes the altered copy into the test's own data folder after the base class has
        // prepared it, leaving the source data as it is.
        world.writeData("Units/Units.xml", units);
    }
    cUpgradeButtonTip& upgradeTip() { return *getTooltipManager()->getUpgradeTip(); }
};

TEST_F(UpgradeTip, NamesTheUpgradeItsNumberAndItsDescriptionOrWhatComesFirst)
{
    cGame& game = running();
    const cGameUnitPtr machine = game.getUnitById(u"EspressoMachine");
    const cGameUnitPtr cake = made(u"Cake");
    ASSERT_TRUE(machine && cake);
    // Two possible steps before a locked upgrade: level 2 of the machine, whose record has no
    // name, and level 1 of the cake, whose record has one.
    cUpgradeForRibbon machine_2{machine, 2, -1};
    cUpgradeForRibbon cake_1{cake, 1, -1};
    // These pieces join to "<required> <name> <level> 2", with the spaces supplied here.
    const WString required = getTooltipManager()->getRequiredText() + u" ";
    const WString level = u" " + getTooltipManager()->getLevelText() + u" ";
    const WString machine_name = machine->getUnitType()->getDisplayName();
    const WString cake_name = cake->getUnitType()->getDisplayName();
    // Several rows rely on the cake's level 2 having no name, so the altered data is confirmed
    // first.
    ASSERT_TRUE(record(u"Cake", 2).getDisplayName().empty());
    struct sRow
    {
        const char* what;
        cGameUnitPtr unit;
        Int number;
        Bool locked;
        cUpgradeForRibbon* previous;
        WString caption;
        WString bonus;
    };
    // A locked upgrade names what must come first. A previous record with a name of its own gives
    // just that name; one without gives the type's name and the level, as machine_2 gives the
    // machine's name and 2. With no previous upgrade given, the machine's number 2 names itself
    // with its level, while the named cake 3 and number 0 give only the type's name.
    const sRow rows[] = {
        {"open, a named record", cake, 3, false, nullptr, record(u"Cake", 3).getDisplayName(),
         record(u"Cake", 3).getDescription()},
        {"open, a record without a name", machine, 1, false, nullptr, machine_name,
         record(u"EspressoMachine", 1).getDescription()},
        {"locked behind an unnamed level 2", cake, 3, true, &machine_2,
         record(u"Cake", 3).getDisplayName(), required + machine_name + level + u"2"},
        {"locked, nothing named before: its own number", machine, 2, true, nullptr, machine_name,
         required + machine_name + level + u"2"},
        {"locked, unnamed before but named itself: no level", cake, 3, true, nullptr,
         record(u"Cake", 3).getDisplayName(), required + cake_name},
        {"locked behind a named record", machine, 2, true, &cake_1, machine_name,
         required + record(u"Cake", 1).getDisplayName()},
        {"number 0 locked, nothing before it: the type's name", machine, 0, true, nullptr,
         machine_name, required + machine_name},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The machine serves only as the key that opens the tip. The row's own unit replaces the
        // data afterwards, so the cake rows use the same key.
        getTooltipManager()->ribbonItemHovered(machine.get());
        cToolTip* shown = getTooltipManager()->getTip(machine.get());
        ASSERT_EQ(shown, &upgradeTip());
        upgradeTip().setDataSource(row.unit, nullptr);
        upgradeTip().setUpgradeInfo(row.number, row.locked, row.previous);
        upgradeTip().updateTooltipData();
        EXPECT_EQ(upgradeTip().getCaptionText()->getText(), row.caption);
        // The number is the one handed to setUpgradeInfo(), and the line is the same whether the
        // upgrade is open or locked.
        EXPECT_EQ(upgradeTip().getProduceText()->getText(),
                  upgradeTip().getGiveBonusMsg() + u" " + toWString(row.number));
        EXPECT_EQ(upgradeTip().getBonusText()->getText(), row.bonus);
    }
    EXPECT_EQ(upgradeTip().getGiveBonusMsg(), text(u"IDS_TIP_GIVE_BONUS"));
    // Leaving an item hides the tip only if that item is the one that opened it. A late unhover
    // from another item must not close the tip that is showing.
    getTooltipManager()->ribbonItemUnhovered(cake.get());
    EXPECT_TRUE(upgradeTip().isVisible()) << "another item's unhover";
    getTooltipManager()->ribbonItemUnhovered(machine.get());
    EXPECT_FALSE(upgradeTip().isVisible());
}

}  // namespace
