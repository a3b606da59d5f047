// The mouse on the game's units: the hand cursor, the tooltip each kind
// asks for, the hovered-units list (also when a hovered unit goes or hides),
// the selection's glow, the tutorial target's hold on clicks, the upgrade
// buttons' captions for the prices of ice_cream_freezer (100, 200, 300, 400;
// tests/fixtures/units/ice_cream_freezer.xml, typed by hand) and the first
// star at which a level becomes available.

#include "input/i_input.h"
#include "platform/input/cursor.h"
#include "saved_units_world.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/text_button.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace UnitBaseTest;

namespace
{

// The tests share the mouse, the cursor and the tooltip manager, so SetUp and TearDown put the
// last two back to a known state around each test. Units made through placed are also held by the
// base's units list, which matters to a test that wants one to die.
class UnitClicks : public SavedUnitsWorld
{
protected:
    void SetUp() override
    {
        SavedUnitsWorld::SetUp();
        // Starting from the arrow means that a hand seen later in a test was set by the hover
        // itself.
        getInput()->setCursor(arrow());
    }
    void TearDown() override
    {
        // The tooltip holds the unit it shows, so it has to let go before the base ends the world;
        // otherwise that reference would keep the unit alive.
        getTooltipManager()->forgetUnit(getTooltipManager()->getShownUnit());
        SavedUnitsWorld::TearDown();
    }
    // Makes a unit, stands it at the given place and makes it idle, since the factory leaves a new
    // unit hidden at (0, 0). The position is set before the state, so the unit's view first
    // appears where the test expects it. Besides the pointer returned, keep leaves a reference in
    // units.
    cGameUnitPtr placed(const char16_t* _id, const char16_t* _type, const Vector2& _where,
                        Int _level = 0, Int _max_level = -1)
    {
        cGameUnitPtr unit = keep(make(_id, _type, _level, _max_level));
        unit->setPosition(_where);
        unit->setState(US_IDLE);
        return unit;
    }
    // The tests compare this handle with the input's current cursor by value, which relies on the
    // platform returning the same shared handle each time a system cursor is loaded.
    static Platform::CursorHandle hand()
    {
        return Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_HAND);
    }
    static Platform::CursorHandle arrow()
    {
        return Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_ARROW);
    }
};

TEST_F(UnitClicks, HoverShowsTheHandAndTheTooltipsOfDevicesOnly)
{
    // The tooltip and the glow are expected separately, because one does not imply the other:
    // Machine1 and Latte1 show a tooltip here and still do not glow.
    struct sRow
    {
        const char16_t* id;
        const char16_t* type;
        bool tooltip;
        bool glows = true;
    };
    // Clients, staff and fixed units light up only on a level with the
    // player's hand; there is no level here.
    const sRow rows[] = {
        {u"Machine1", u"EspressoMachine", true, false},
        {u"Latte1", u"CoffeeEspresso", true, false},
        {u"Guest1", u"student", false, false},
        // A staff member is clickable only on a level with the player.
        {u"BaristaMan", u"BaristaMan", false, false},
        {u"Chair1", u"chair", false, false},
        // A device named as the larder: the larder shows its own tooltip.
        {u"Larder", u"EspressoMachine", false, false},
        // A device of the plain kind: only some name theirs. An ingredient
        // device lights up only for a product in the player's hand, in a
        // level.
        {u"Freezer", u"ice_cream_freezer", false, false},
        {u"IceMachine", u"ice_cream_freezer", true, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::PrintToString(WString(row.id).toString()));
        cGameUnitPtr unit = placed(row.id, row.type, Vector2(300.0f, 300.0f));
        // The previous row ends with the hand still set, as its last check states, so without this
        // reset the next hand check would pass even if the hover did nothing.
        getInput()->setCursor(arrow());
        moveTo(unit->getSelectionButton()->getPosition());
        EXPECT_EQ(getInput()->getCursor(), hand());
        EXPECT_TRUE(isAnyUnitHovered());
        // Both sides are booleans, so a false row accepts no tooltip as well as one that belongs
        // to another unit.
        EXPECT_EQ(getTooltipManager()->getShownUnit() == unit.get(), row.tooltip);
        EXPECT_EQ(unit->getCurrentViewState()->getGlowingButton(),
                  row.glows ? unit->getSelectionButton() : nullptr);
        moveTo(Vector2(790.0f, 590.0f));
        EXPECT_FALSE(isAnyUnitHovered());
        EXPECT_FALSE(getTooltipManager()->isShown());
        EXPECT_EQ(unit->getCurrentViewState()->getGlowingButton(), nullptr);
        EXPECT_EQ(getInput()->getCursor(), hand()) << "the level restores the arrow, not the unit";
        // Each row places its unit at (300, 300). The old one has to go first, or two selection
        // buttons would lie under the same mouse position.
        endUnits(units);
    }
}

TEST_F(UnitClicks, AUnitThatGoesOrHidesWhileHoveredLeavesTheList)
{
    // The pointer is passed by reference so that the last row can empty the test's own pointer and
    // with it destroy the unit.
    struct sRow
    {
        const char* what;
        void (*end)(cGameUnitPtr&);
    };
    const sRow rows[] = {
        {"hidden", [](cGameUnitPtr& _unit) { _unit->hide(); }},
        {"state hidden", [](cGameUnitPtr& _unit) { _unit->setState(US_HIDDEN); }},
        // The tooltip holds its unit until a reset: then the unit goes.
        {"destroyed",
         [](cGameUnitPtr& _unit)
         {
             getTooltipManager()->resetAll();
             _unit.reset();
         }},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cGameUnitPtr machine = placed(u"Machine1", u"EspressoMachine", Vector2(300.0f, 300.0f));
        // Drops the fixture's reference. Otherwise the reset in the "destroyed" row would leave
        // the unit alive and its removal from the hovered list would not be tested.
        units.clear();
        machine->show();
        machine->enable();
        moveTo(machine->getSelectionButton()->getPosition());
        // Both conditions are asserted before the unit goes, because the checks that follow expect
        // false and would also pass if the hover had never taken place.
        ASSERT_TRUE(isAnyUnitHovered());
        ASSERT_TRUE(getTooltipManager()->isShown());
        row.end(machine);
        cScavenger::freeAll();
        EXPECT_FALSE(isAnyUnitHovered());
        EXPECT_FALSE(getTooltipManager()->isShown());
        // The "destroyed" row has already emptied the pointer; the two hiding rows still own a
        // live unit that must be released.
        if (machine)
            release(machine);
    }
}

TEST_F(UnitClicks, TheTutorialTargetHoldsClicksUntilItIsClicked)
{
    cGameUnitPtr machine = placed(u"Machine1", u"EspressoMachine", Vector2(300.0f, 300.0f));
    cGameUnitPtr chair = placed(u"Chair1", u"chair", Vector2(500.0f, 300.0f));
    // The target is static, one for all units, which is why a click on the chair could disturb it.
    cGameUnit::setTutorTarget(machine);
    cViewStateButton* selection = chair->getSelectionButton();
    chair->clicked(selection);
    chair->unclicked(selection);
    EXPECT_EQ(cGameUnit::getTutorTarget(), machine) << "clicks elsewhere change nothing";

    // The release of the button alone ends the hold; no clicked call on the machine comes before
    // it.
    machine->unclicked(machine->getSelectionButton());
    EXPECT_EQ(cGameUnit::getTutorTarget(), nullptr) << "a click on the target ends its hold";
    chair->clicked(selection);
    EXPECT_EQ(cGameUnit::getTutorTarget(), nullptr);
}

TEST_F(UnitClicks, AnInactiveUnitStillGlowsButItsLayersAreInactive)
{
    cGameUnitPtr machine = placed(u"Machine1", u"EspressoMachine", Vector2(300.0f, 300.0f));
    machine->setInactive(true);
    EXPECT_TRUE(machine->getSelectionButton()->isInactive());
    machine->setInactive(false);
    EXPECT_FALSE(machine->getSelectionButton()->isInactive());

    // The unit is shown and enabled first, so that the disabled state checked below can come from
    // the flag alone.
    machine->show();
    machine->enable();
    machine->setClickability(false);
    EXPECT_FALSE(machine->getClickability());
    EXPECT_FALSE(machine->isEnabled()) << "an unclickable unit is disabled";
    machine->setClickability(true);
    EXPECT_FALSE(machine->isEnabled()) << "the level enables it again, not the flag";
}

TEST_F(UnitClicks, TheUpgradeButtonsShowTheLevelAndPriceAClickWouldReach)
{
    // The unit starts at level 0 with a maximum of 3, so all four prices are within reach.
    cGameUnitPtr freezer = placed(u"Freezer", u"ice_cream_freezer", Vector2(300.0f, 300.0f), 0, 3);
    freezer->createUpgradeButtons();
    cTextButton* next = freezer->getNextUpgradeButton();
    cTextButton* prev = freezer->getPrevUpgradeButton();
    ASSERT_TRUE(next && prev);
    EXPECT_EQ(next->getParent(), nullptr) << "views of their own";
    EXPECT_EQ(next->getUserData(), freezer.get());
    // The offset is added to the unit's position: (300, 300) plus (30, -60) gives (330, 240).
    EXPECT_EQ(next->getPosition(), Vector2(330.0f, 240.0f)) << "the unit's next_upgrade_btn_offset";
    EXPECT_EQ(prev->getPosition(), next->getPosition() + getGameConfig().PrevNextButtonsOffset);
    EXPECT_NE(prev->getInverceY(), next->getInverceY());

    struct sRow
    {
        const char* step;
        const char16_t* next;
        bool next_enabled;
        const char16_t* prev;
        bool prev_enabled;
    };
    // A caption is the level a click leads to and that level's price. At level 2, next reads 3-400
    // and prev reads 1-200; at level 0 the step down is a sale, and a direction with no step reads
    // UnAv.
    auto expectRow = [&](const sRow& _row)
    {
        SCOPED_TRACE(_row.step);
        EXPECT_EQ(next->getText(), _row.next);
        EXPECT_EQ(next->isEnabled(), _row.next_enabled);
        EXPECT_EQ(prev->getText(), _row.prev);
        EXPECT_EQ(prev->isEnabled(), _row.prev_enabled);
    };
    expectRow({"level 0, not bought", u"0-100", true, u"UnAv", false});
    // The first upgrade of an unbought unit buys it and leaves it at level 0; the three after it
    // raise the level to 3.
    freezer->upgradeUnit(true);
    expectRow({"bought at level 0", u"1-200", true, u"sell", true});
    freezer->upgradeUnit(true);
    freezer->upgradeUnit(true);
    freezer->upgradeUnit(true);
    ASSERT_EQ(freezer->getUpgradeLevel(), 3);
    expectRow({"level 3 of 3", u"UnAv", false, u"2-300", true});
    freezer->degradeUnit(true);
    expectRow({"back to level 2", u"3-400", true, u"1-200", true});

    // The raw pointers next and prev are not to be used past this call.
    freezer->discardUpgradeButtons();
    EXPECT_EQ(freezer->getNextUpgradeButton(), nullptr);
    EXPECT_EQ(freezer->getPrevUpgradeButton(), nullptr);
}

TEST_F(UnitClicks, AUnitGivenForNothingCannotBeSold)
{
    // The floor's first level costs 0.
    cGameUnitPtr floor = placed(u"Floor", u"floor", Vector2(400.0f, 300.0f), 0, 1);
    floor->setBought(true);
    floor->createUpgradeButtons();
    EXPECT_EQ(floor->getPrevUpgradeButton()->getText(), u"free");
    EXPECT_FALSE(floor->getPrevUpgradeButton()->isEnabled());
    EXPECT_EQ(floor->getNextUpgradeButton()->getText(), u"1-200");
    // A unit that goes takes its buttons with it.
    release(floor);
    units.clear();
}

TEST_F(UnitClicks, AvailableFromTheFirstStarWhoseMaxLevelReachesTheTarget)
{
    cGameUnitPtr machine = placed(u"Machine1", u"EspressoMachine", Vector2(300.0f, 300.0f));
    // A maximum of -1 lies below level 0, so stars 0 and 1 do not offer the unit at all.
    const Int max_levels[cGameUnit::kStarsCount] = {-1, -1, 0, 1, 1};
    for (Int star = 0; star < cGameUnit::kStarsCount; ++star)
        machine->getStarUpgrade(star).max_lvl = max_levels[star];
    struct sRow
    {
        Int current_star, target, expected;
    };
    // The search starts at the current star and goes up. From star 0, target 1 skips -1, -1 and 0
    // and stops at star 3. From star 4, target 0 gives 4, although star 2 would do. Target 2
    // exceeds every maximum and gives -1, while target -1 is met at once by the current star.
    const sRow rows[] = {{0, 0, 2}, {0, 1, 3}, {3, 1, 3}, {0, 2, -1},
                         {4, 1, 4}, {4, 0, 4}, {2, -1, 2}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.current_star << " " << row.target);
        EXPECT_EQ(machine->getAvailableFromStar(row.current_star, row.target), row.expected);
    }
}

}  // namespace
