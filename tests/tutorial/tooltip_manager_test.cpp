// The tooltip manager: one bubble at a time and only its owner hides it, the
// description texts and their parameters, the two-line tooltips, the unit
// tooltips' delay and show time, and what each kind of unit gets.

#include <gtest/gtest.h>

#include "core/text_table.h"
#include "hud/recipe_item.h"
#include "hud/staff_panel.h"
#include "level/game.h"
#include "level/game_config.h"
#include "orders/order.h"
#include "profiles/profile.h"
#include "tooltip_world.h"
#include "ui/button.h"
#include "ui/multiline_text.h"
#include "ui/text_line.h"
#include "ui/view_registry.h"
#include "units/product_unit.h"
#include "units/unit_type.h"
#include "units/units_config.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

// Looks a key up in the loaded string table, so an expectation follows the game's wording and not
// a copy typed here. It asks the string manager, so call it once the test has built its world.
WString text(const char16_t* _key)
{
    return getStringManager()->getString(_key);
}

// Runs the tests on the demo level with a patched Milk.xml. The manager is handed raw pointers to
// buttons and units, so the fixture keeps what it makes alive until TearDown.
class Tooltips : public TooltipWorld
{
protected:
    bool demoLevel() const override { return true; }
    void beforeStart() override
    {
        // The base writes its files first, so the patched Milk.xml below is the later write and
        // the one the level loads.
        TooltipWorld::beforeStart();
        // Milk that can be unavailable, as an ingredient the café cannot
        // make yet would be (the game's own milk has that state for the
        // recipe rows).
        std::string milk = UnitBaseTest::sourceData("Units/Milk.xml");
        // This text must occur in Milk.xml exactly as written. If it doesn't, find gives npos and
        // replace throws std::out_of_range, so a changed file stops the test at once.
        const std::string idle = R"(<L idle="ingredient")";
        // The attribute is added when the file has none, since an element with the same attribute
        // twice is not valid XML. The tag then begins <L idle="ingredient"
        // unavailable="ingredient".
        if (milk.find("unavailable=") == std::string::npos)
            milk.replace(milk.find(idle), idle.size(), idle + R"( unavailable="ingredient")");
        world.writeData("Units/Milk.xml", milk);
    }

    // Buttons and products go before the base takes the world down. The shown count is static, so
    // it is put back to 0 here as well: a test that stops at a failed assertion while it is 1
    // would pass that on to the next one.
    void TearDown() override
    {
        for (cButtonPrototype* button : m_buttons)
            delete button;
        m_products.clear();
        cRecipeItem::setShownCount(0);
        TooltipWorld::TearDown();
    }

    // A button without a parent belongs to the fixture and is deleted in TearDown. One with a
    // parent is left out of the list, as its parent is responsible for it and a second delete must
    // not happen.
    cButtonPrototype* button(const Vector2& _at, cView* _parent = nullptr)
    {
        auto* made = new cButtonPrototype(_parent);
        made->setPosition(_at);
        if (!_parent)
            m_buttons.push_back(made);
        return made;
    }
    // Makes a product of the given type and level and keeps a reference in m_products, so the raw
    // pointer a test passes to the manager stays valid after the test body ends.
    cProductUnitPtr product(const char16_t* _type, Int _level, eUnitState _state)
    {
        // The number in the id is the list's size before the push, so the ids run tip_product_0,
        // tip_product_1 and so on without repeating in a test.
        cProductUnitPtr made = cOrder::createOrderComponent(
            WString(u"tip_product_") + toWString(Int(m_products.size())), _type, _level);
        EXPECT_TRUE(made);
        made->setState(_state);
        made->setPosition(Vector2(300.0f, 200.0f));
        m_products.push_back(made);
        return made;
    }
    static cTooltipManager& tooltips() { return *getTooltipManager(); }
    // An empty answer can mean no tip, no line with that tag or a line without text. A missing
    // bubble thus shows up as a failed comparison and not as a crash.
    static const WString& shownText(cToolTip* _tip, const char16_t* _tag)
    {
        // Static because the function returns a reference, which has to outlive the call.
        static const WString s_none;
        const cMultilineText* line = _tip ? _tip->getText(_tag) : nullptr;
        return line ? line->getText() : s_none;
    }
    // Frames of 0.1 s of game time until _seconds have passed.
    void gameSeconds(Float _seconds)
    {
        // The small margin absorbs rounding: tenths summed in floats can land just under _seconds,
        // which would run one frame too many. For 0.3 the frames start at 0, 0.1 and 0.2.
        for (Float t = 0.0f; t < _seconds - 0.001f; t += 0.1f)
            frameOf(0.1f);
    }
    // Asks the views themselves and not the manager's record of the owner, so a bubble left on
    // screen after its owner was forgotten is still counted. A bubble in its delay counts too: it
    // is visible with alpha 0.
    static Int visibleBubbles()
    {
        cTooltipManager& manager = tooltips();
        Int count = 0;
        // The getters return different view types, and a braced list needs a single one, hence the
        // casts to the common base.
        for (const cView* tip : {static_cast<const cView*>(manager.getTextTip()),
                                 static_cast<const cView*>(manager.getMainMenuTip()),
                                 static_cast<const cView*>(manager.getUpgradeStaffTip()),
                                 static_cast<const cView*>(manager.getOrderItemTip()),
                                 static_cast<const cView*>(manager.getUnitTip()),
                                 static_cast<const cView*>(manager.getUpgradeTip())})
            count += tip->isVisible() ? 1 : 0;
        return count;
    }

    std::vector<cButtonPrototype*> m_buttons;
    std::vector<cProductUnitPtr> m_products;
};

using TooltipsOnARug = TooltipWorld;

// The alias gives these tests a suite name of their own on the plain tooltip world, without the
// demo level or the patched milk.
TEST_F(TooltipsOnARug, EveryResetForgetsTheTooltipAndEnablingResetsToo)
{
    cGame& game = build();
    cGameUnitPtr rug = game.getUnitById(u"Rug");
    ASSERT_TRUE(rug);
    cTooltipManager& manager = *getTooltipManager();
    // enableTooltips has to stay last: each pass begins with disable, so another pass after it
    // would switch the tooltips off again before the check below the loop.
    for (void (cTooltipManager::*reset)() :
         {&cTooltipManager::reset, &cTooltipManager::resetAll, &cTooltipManager::enableTooltips})
    {
        // Disabled on purpose: the rug's name comes up all the same, while a drink's tooltip is
        // held back until the manager is enabled.
        manager.disable();
        manager.unitHovered(rug.get(), nullptr, 0);
        ASSERT_TRUE(manager.isShown());
        EXPECT_EQ(manager.getTip(rug.get()), manager.getTextTip()) << "its name, at once";
        (manager.*reset)();
        EXPECT_FALSE(manager.isShown());
        EXPECT_EQ(manager.getTip(rug.get()), nullptr);
        EXPECT_FALSE(manager.getTextTip()->isVisible());
    }
    EXPECT_TRUE(manager.isEnabled()) << "enableTooltips switched them on";
    manager.reset();
    EXPECT_TRUE(manager.isEnabled()) << "a reset leaves them on";
}

TEST_F(Tooltips, OneBubbleAtATimeAndOnlyItsOwnerHidesIt)
{
    build();
    cTooltipManager& manager = tooltips();
    cButtonPrototype* larder = button(Vector2(500.0f, 400.0f));
    cButtonPrototype* other = button(Vector2(100.0f, 100.0f));
    manager.buttonHovered(larder, cTooltipManager::DI_LarderUnit);
    cToolTip* tip = manager.getTip(larder);
    ASSERT_EQ(tip, manager.getTextTip());
    EXPECT_EQ(shownText(tip, u"Text"), text(u"IDS_TIP_LARDER"));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->getAlpha(), 0.0f) << "it waits its delay";
    EXPECT_EQ(manager.getTip(other), nullptr) << "getTip answers the owner only";
    manager.buttonUnhovered(other);
    EXPECT_EQ(manager.getTip(larder), tip) << "another button's unhover leaves it";

    // A different owner and a different bubble, so the manager has to hide the text tip itself and
    // not merely refill it.
    manager.buttonWithDoubleTextHovered(other, cTooltipManager::DI_TimedGame);
    EXPECT_EQ(manager.getTip(other), manager.getMainMenuTip());
    EXPECT_EQ(visibleBubbles(), 1) << "the text tip went";
    manager.unitUnhovered(nullptr, nullptr);
    EXPECT_EQ(visibleBubbles(), 0) << "a null unhover resets";

    manager.buttonHovered(larder, cTooltipManager::DI_LarderUnit);
    // Null here drops the tooltip whoever owns it, as the null unit did above.
    manager.tryHideUnhoveredView(nullptr);
    EXPECT_EQ(manager.getTip(larder), nullptr);
    EXPECT_EQ(visibleBubbles(), 0);
}

// The same button is hovered again for each row, so each hover must replace the text of the row
// before. Parameters are pointers, and null means not given: with "3" and null the diary text
// reads "3 of %param1% done".
TEST_F(Tooltips, DescriptionsTakeTheCallersParametersAndKeepTheMissingOnesMarks)
{
    build();
    cTooltipManager& manager = tooltips();
    cButtonPrototype* at = button(Vector2(200.0f, 200.0f));
    // Contains a mark itself, to show that the caller's own text is not searched for parameters.
    const WString marked = u"keep %param0% as it is";
    const WString three = u"3";
    const WString four = u"4";
    struct sRow
    {
        const char* what;
        cTooltipManager::eDescriptionId id;
        const WString* param0;
        const WString* param1;
        WString expected;
    };
    const sRow rows[] = {
        {"id 0 shows the caller's text as given", cTooltipManager::DI_CallerText, &marked, nullptr,
         marked},
        {"a null parameter keeps its mark", cTooltipManager::DI_BalanceStaffsHire, nullptr, nullptr,
         text(u"IDS_TIP_BALANCE_STAFFS_HIRE")},
        {"one parameter", cTooltipManager::DI_BalanceStaffsHire, &three, nullptr,
         u"Staff can be hired from café level 3."},
        {"two parameters", cTooltipManager::DI_TaskDiary, &three, &four,
         u"Today's tasks: 3 of 4 done"},
        {"the second missing", cTooltipManager::DI_TaskDiary, &three, nullptr,
         u"Today's tasks: 3 of %param1% done"},
        {"an id past the table: nothing to say", cTooltipManager::eDescriptionId(42), &three,
         nullptr, u""},
    };
    // Guards the null-parameter row: if the table's text had no mark, that row would pass without
    // proving anything.
    ASSERT_NE(text(u"IDS_TIP_BALANCE_STAFFS_HIRE").find(u"%param0%"), WString::npos);
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        manager.buttonHovered(at, row.id, row.param0, row.param1);
        EXPECT_EQ(shownText(manager.getTip(at), u"Text"), row.expected);
    }
}

TEST_F(Tooltips, TwoLineTooltipsOfTheMainMenuAndTheStaffPanel)
{
    cGame& game = build();
    cTooltipManager& manager = tooltips();
    cButtonPrototype* start = button(Vector2(400.0f, 300.0f));
    // Week 2 and day 3 give 2 * 7 + 3 = 17 days. With both at 0 the line is a text of its own and
    // not a count of 0.
    for (const auto& [week, day, expected] :
         {std::tuple{2, 3, WString(u"Days played: 17")},
          std::tuple{0, 0, text(u"IDS_TIP_MAIN_MENU_NO_PROGRESS")}})
    {
        cProfile::setIntProperty(u"T_WeekNumber", week);
        cProfile::setIntProperty(u"T_DayNumber", day);
        manager.buttonWithDoubleTextHovered(start, cTooltipManager::DI_TimedGame);
        cToolTip* tip = manager.getTip(start);
        ASSERT_EQ(tip, manager.getMainMenuTip());
        EXPECT_EQ(tip->getQuarter(), 0);
        EXPECT_EQ(shownText(tip, u"Descr"), text(u"IDS_TIP_MAIN_MENU_TIMED"));
        EXPECT_EQ(shownText(tip, u"Progress"), expected);
    }
    // The button hasn't moved since the timed game's tip, so the change of quarter from 0 to 1
    // comes from the description id and not from the position.
    manager.buttonWithDoubleTextHovered(start, cTooltipManager::DI_RelaxedGame);
    EXPECT_EQ(manager.getMainMenuTip()->getQuarter(), 1);
    EXPECT_EQ(shownText(manager.getMainMenuTip(), u"Descr"), text(u"IDS_TIP_MAIN_MENU_RELAXED"));

    auto* panel = new cStaffPanel(&game, nullptr);
    cButtonPrototype* upgrade = button(Vector2(300.0f, 300.0f), panel);
    const WString price = u"250";
    struct sRow
    {
        Int tab;
        cTooltipManager::eDescriptionId id;
        const char16_t* first;
        WString second;
    };
    // The first line follows the panel's current tab, which the hover call doesn't pass: tabs 5
    // and 4 have their own texts, 1 and 0 share the general one. The second follows the id: the
    // price is passed in each row, yet the no-money id shows its own text instead.
    const sRow rows[] = {
        {5, cTooltipManager::DI_StaffUpgradeNoMoney, u"IDS_TIP_STAFF_UPGRADE_COURIER",
         text(u"IDS_TIP_STAFF_UPGRADE_NO_MONEY")},
        {4, cTooltipManager::DI_StaffTab, u"IDS_TIP_STAFF_UPGRADE_MUSICIAN", price},
        {1, cTooltipManager::DI_StaffTab, u"IDS_TIP_STAFF_UPGRADE", price},
        {0, cTooltipManager::DI_StaffUpgradeNoMoney, u"IDS_TIP_STAFF_UPGRADE",
         text(u"IDS_TIP_STAFF_UPGRADE_NO_MONEY")},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.tab);
        panel->setCurrentTab(row.tab);
        manager.buttonWithDoubleTextHovered(upgrade, row.id, &price);
        cToolTip* tip = manager.getTip(upgrade);
        ASSERT_EQ(tip, manager.getUpgradeStaffTip());
        EXPECT_EQ(shownText(tip, u"Descr"), text(row.first));
        EXPECT_EQ(shownText(tip, u"Progress"), row.second);
    }
    // The last row leaves a tooltip owned by the upgrade button. The manager must let go of it
    // before the panel, which that button hangs under, is deleted.
    manager.reset();
    delete panel;
}

TEST_F(Tooltips, AnIdleDrinkWaitsTheGapThenStaysTheShowTime)
{
    running();
    cTooltipManager& manager = tooltips();
    manager.enable();
    cGameConfig& config = getGameConfig();
    // Long enough in 0.1 s frames to check both sides of each limit: hidden at 0.4 s, up by 0.7 s.
    config.unit_tip_timegap = 0.5f;
    config.unit_tip_showtime = 2.0f;
    getTimer()->setSpeed(1.0f);
    cProductUnitPtr drink = product(u"CoffeeEspresso", 0, US_IDLE);
    manager.unitHovered(drink.get(), nullptr, 0);
    EXPECT_TRUE(manager.isWaiting());
    gameSeconds(0.4f);
    EXPECT_EQ(visibleBubbles(), 0);
    // The first frame whose delay left is no longer positive (the tenths
    // summed in floats may leave a trace of it for one more frame).
    gameSeconds(0.3f);
    EXPECT_EQ(manager.getTip(drink.get()), manager.getOrderItemTip());
    EXPECT_TRUE(manager.getOrderItemTip()->isVisible());
    EXPECT_EQ(manager.getOrderItemTip()->getCaption()->getText(),
              getGame()->getUnitLocName(u"CoffeeEspresso", 0));
    // The bubble came up no later than 0.7 s after the hover, so its 2 s are over by about 2.7 s.
    // The checks fall at about 2.5 s and 2.8 s, one on each side.
    gameSeconds(1.8f);
    EXPECT_TRUE(manager.getOrderItemTip()->isVisible());
    gameSeconds(0.3f);
    EXPECT_FALSE(manager.getOrderItemTip()->isVisible()) << "gone after the show time";
    EXPECT_FALSE(manager.isShown());

    config.unit_tip_timegap = 0.0f;
    manager.unitHovered(drink.get(), nullptr, 0);
    frameOf(0.1f);
    EXPECT_EQ(manager.getTip(drink.get()), manager.getOrderItemTip()) << "a 0 gap: the next frame";

    // Disabling holds the tooltip back without dropping it: after 1 s with a gap of 0 it is still
    // waiting, and one frame after enable it appears with no new hover.
    manager.disable();
    manager.unitHovered(drink.get(), nullptr, 0);
    gameSeconds(1.0f);
    EXPECT_EQ(manager.getTip(drink.get()), nullptr) << "disabled, it waits";
    EXPECT_TRUE(manager.isWaiting());
    manager.enable();
    frameOf(0.1f);
    EXPECT_EQ(manager.getTip(drink.get()), manager.getOrderItemTip());
}

// For these units the tooltip's owner is the hovered item and not the unit, which decides both
// what getTip answers to and which unhover hides it.
TEST_F(Tooltips, BoxesAndMostDevicesAreDescribedThroughTheirItems)
{
    cGame& game = running();
    cTooltipManager& manager = tooltips();
    manager.enable();
    getGameConfig().unit_tip_timegap = 0.0f;
    getGameConfig().unit_tip_showtime = 5.0f;
    cButtonPrototype* larder = button(Vector2(500.0f, 400.0f));
    for (const char16_t* id : {u"CakeBox", u"SyrupMachine"})
    {
        SCOPED_TRACE(WString(id).toString());
        cGameUnitPtr unit = game.getUnitById(id);
        ASSERT_TRUE(unit);
        // A tooltip of another owner is put up first as a marker, so that "nothing changes" can be
        // seen when the unit is hovered without an item.
        manager.buttonHovered(larder, cTooltipManager::DI_LarderUnit);
        manager.unitHovered(unit.get(), nullptr, 0);
        EXPECT_EQ(manager.getTip(larder), manager.getTextTip()) << "hovered whole: nothing changes";
        ASSERT_TRUE(unit->getCurrentViewState());
        const VIEW_STATE_BUTTONS& items = unit->getCurrentViewState()->getButtons();
        ASSERT_FALSE(items.empty());
        cViewStateButton* item = items.back();
        // The larder's tooltip goes within this call, and the item's own comes with the next frame
        // even though the gap is 0.
        manager.unitHovered(unit.get(), item, 0);
        EXPECT_EQ(manager.getTip(larder), nullptr);
        frameOf(0.1f);
        cToolTip* tip = manager.getTip(item);
        ASSERT_EQ(tip, manager.getUnitTip());
        EXPECT_EQ(manager.getUnitTip()->getCaptionText()->getText(),
                  unit->getUnitType()->getDisplayName());
        // Placed at the item and its offset: its lug at that point.
        const Vector2 anchor = item->getPosition() + item->getTipOffset();
        const Vector2 half = tip->getSize() * 0.5f;
        // From the anchor to the bubble's centre is half its width plus its own offset. The
        // absolute value lets the bubble open to either side.
        const Vector2 gap = tip->getPosition() - anchor;
        EXPECT_NEAR(std::abs(gap.x), half.x + tip->getOffset().x, 0.5f);
        // The unit alone doesn't match the owner, so the tooltip stays. This differs from a null
        // unit, which resets whatever is shown.
        manager.unitUnhovered(unit.get(), nullptr);
        EXPECT_EQ(manager.getTip(item), tip) << "the unit's unhover leaves its item's tooltip";
        manager.unitUnhovered(unit.get(), item);
        EXPECT_EQ(manager.getTip(item), nullptr);
    }
}

TEST_F(Tooltips, OtherUnitsAreNamedAndAnUnavailableIngredientSaysWhatItNeeds)
{
    cGame& game = running();
    cTooltipManager& manager = tooltips();
    manager.enable();
    getGameConfig().unit_tip_timegap = 0.0f;
    getGameConfig().unit_tip_showtime = 5.0f;

    // Stands in for a recipe on screen. With the count at 0 an idle product gets the order-item
    // bubble instead.
    cRecipeItem::setShownCount(1);
    cProductUnitPtr cake = product(u"Cake", 1, US_IDLE);
    manager.unitHovered(cake.get(), nullptr, 0);
    frameOf(0.1f);
    EXPECT_EQ(manager.getTip(cake.get()), manager.getTextTip()) << "a recipe on screen: words only";
    EXPECT_EQ(shownText(manager.getTextTip(), u"Text"), cake->getUnitType()->getDisplayName());
    EXPECT_FALSE(manager.getOrderItemTip()->isVisible());
    cRecipeItem::setShownCount(0);

    cGameUnitPtr milk = cGameUnit::createUnit(u"tip_milk", getUnitsConfig()->getUnitTypeId(u"Milk"),
                                              0, Vector2(300.0f, 200.0f), -1);
    ASSERT_TRUE(milk);
    // The state that the fixture's patched Milk.xml gives a picture to.
    milk->setState(US_UNAVAILABLE);
    manager.unitHovered(milk.get(), nullptr, 0);
    frameOf(0.1f);
    INT_VECTOR levels;
    cDeviceUnitTypeCPtr fridge = game.getTypeOfProducedIngredientDevice(levels, u"Milk");
    ASSERT_TRUE(fridge);
    ASSERT_FALSE(levels.empty());
    // The expected name is that of the first level that makes milk, if that upgrade has a name of
    // its own, otherwise the fridge's.
    const cUnitUpgrade* first = fridge->getUpgrade(levels.front());
    const WString name = first && !first->getDisplayName().empty() ? first->getDisplayName()
                                                                   : fridge->getDisplayName();
    EXPECT_EQ(shownText(manager.getTip(milk.get()), u"Text"),
              manager.getRequiredText() + u" " + name);

    // A table is no product, whatever its state: its name, hovered whole or
    // on an item (it once reached the recipe filling as a product).
    cGameUnitPtr table = game.getUnitById(u"Table1");
    ASSERT_TRUE(table);
    // The null entry comes first and means the table hovered whole, so the loop has a case even
    // when the table has no items.
    std::vector<cViewStateButton*> items = {nullptr};
    if (table->getCurrentViewState())
        for (cViewStateButton* item : table->getCurrentViewState()->getButtons())
            items.push_back(item);
    // Idle is also the state in which a drink gets its order-item bubble, so the check makes sure
    // that the unit's kind decides here and not its state.
    ASSERT_EQ(table->getState(), US_IDLE);
    for (cViewStateButton* item : items)
    {
        // No frame runs before the check: a plain name appears within the hover call, unlike the
        // tooltips that wait for the gap.
        manager.unitHovered(table.get(), item, 0);
        cView* owner = item ? static_cast<cView*>(item) : table.get();
        ASSERT_EQ(manager.getTip(owner), manager.getTextTip());
        EXPECT_EQ(shownText(manager.getTextTip(), u"Text"), table->getUnitType()->getDisplayName());
    }
    // The manager forgets its owner before the test gives up its units.
    manager.reset();
    milk.reset();
}

// A unit can be hidden while its tooltip is still waiting, so forgetting it has to cancel the wait
// too, or the bubble would come up later for a unit no longer there.
TEST_F(Tooltips, AHiddenUnitTakesItsTooltipAlong)
{
    running();
    cTooltipManager& manager = tooltips();
    cProductUnitPtr drink = product(u"CoffeeEspresso", 0, US_IDLE);
    manager.unitHovered(drink.get(), nullptr, 0);
    // No frame has run since the hover, so isShown already holds for a tooltip that is not on
    // screen yet.
    ASSERT_TRUE(manager.isShown());
    manager.forgetUnit(drink.get());
    EXPECT_FALSE(manager.isShown());
    EXPECT_FALSE(manager.isWaiting());
}

}  // namespace
