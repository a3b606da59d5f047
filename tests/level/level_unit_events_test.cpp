// What the units hand the running level, and what they ask of it, on the
// demo level (level_demo_world.h): the state sound that plays only while the
// level runs, the click hand-over to the level, the arrow cursor once the
// last unit is unhovered, the glow held back by the balance panel and by a
// held staff member, the developer's diagnostic texts and walk mode, a
// character's action cancelled while the level runs and let go while it is
// torn down, and the level's list of units as saved records see it.

#include <gtest/gtest.h>

#include "actions/action_item.h"
#include "core/timer.h"
#include "devices/table_unit.h"
#include "effects/game_sounds.h"
#include "input/i_input.h"
#include "hud/level_panels.h"
#include "level/game.h"
#include "level_demo_world.h"
#include "orders/order.h"
#include "platform/input/cursor.h"
#include "staff/staff_unit.h"
#include "support/memory_file.h"
#include "ui/multiline_text.h"
#include "units/character_unit.h"
#include "units/product_unit.h"
#include "units/unit_upgrade.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class LevelUnitEvents : public LevelDemoWorld
{
protected:
    // The demo built and its first day started.
    cGame& running()
    {
        cGame& game = build();
        startDay(game);
        return game;
    }
    static Platform::CursorHandle hand()
    {
        return Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_HAND);
    }
    static Platform::CursorHandle arrow()
    {
        return Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_ARROW);
    }
    Vector2 selectionOf(const char16_t* _id)
    {
        const cGameUnitPtr unit = m_game->getUnitById(_id);
        EXPECT_TRUE(unit && unit->getSelectionButton());
        return unit->getSelectionButton()->getPosition();
    }
    // Far from every unit, on the floor.
    const Vector2 m_away{760.0f, 560.0f};
};

}  // namespace

TEST_F(LevelUnitEvents, AStateSoundPlaysOnlyWhileTheLevelRuns)
{
    cGame& game = build();
    auto sounds = std::make_unique<cGameSounds>();
    startSounds();
    const cGameUnitPtr machine = game.getUnitById(u"EspressoMachine");
    ASSERT_TRUE(machine);
    // Between the rows the sound's silence time runs out.
    auto setWork = [&]
    {
        for (Int i = 0; i < 50; ++i)
            step();
        m_sounds->played.clear();
        machine->setState(US_IDLE);
        // The coffee machine's file gives this state the sound "machine_work".
        machine->setState(US_WORK);
        return m_sounds->played;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> work{"sounds/machine_work.ogg"};

    EXPECT_EQ(setWork(), none) << "built, not yet shown";
    game.alphaShow();
    EXPECT_EQ(setWork(), none) << "shown, the new-day dialog still up";
    startDay(game);
    EXPECT_EQ(setWork(), work) << "the day runs";
    game.pause();
    EXPECT_EQ(setWork(), none) << "paused";
    game.unpause();
    EXPECT_EQ(setWork(), work) << "running again";
    endLevel();
    sounds.reset();
}

TEST_F(LevelUnitEvents, AClickOnAStaffMemberHandsItToTheLevelUntilTheRelease)
{
    cGame& game = running();
    const cStaffUnitPtr barista =
        boost::dynamic_pointer_cast<cStaffUnit>(game.getUnitById(u"BaristaWoman"));
    ASSERT_TRUE(barista);
    ASSERT_FALSE(game.isPlayerClicked());

    // The menu desk takes clicks from the level's showing on: the player's
    // click and the recipe book, but nothing to hold.
    moveTo(selectionOf(u"MenuDesk"));
    m_script->pressButton(0);
    step();
    EXPECT_TRUE(game.isPlayerClicked());
    EXPECT_EQ(game.getCapturedStaff(), nullptr);
    m_script->releaseButton(0);
    step();
    // It opens the recipe book, which pauses the day until its fade-out ends.
    ASSERT_NE(game.getRecipesPanel(), nullptr);
    EXPECT_TRUE(game.isPaused());
    game.getRecipesPanel()->onAlphaHide();
    ASSERT_FALSE(game.isPaused());

    // The staff take clicks once the day's staff steps make them active; the
    // test does it by hand.
    barista->setInactive(false);
    moveTo(selectionOf(u"BaristaWoman"));
    m_script->pressButton(0);
    step();
    EXPECT_EQ(game.getCapturedStaff(), barista);
    EXPECT_EQ(game.getStaffDragMode(), 1);
    m_script->releaseButton(0);
    step();
    EXPECT_EQ(game.getCapturedStaff(), nullptr);
    EXPECT_EQ(game.getStaffDragMode(), 0);
}

TEST_F(LevelUnitEvents, BeforeTheDayRunsAClickTakesNoStaffMember)
{
    cGame& game = build();
    const cGameUnitPtr barista = game.getUnitById(u"BaristaWoman");
    // The level's own hand-over, as the unit makes it; a click while the day
    // is not being played is not the player's click of the day.
    game.onUnitClicked(barista, Vector2(0.0f, 0.0f));
    EXPECT_FALSE(game.isPlayerClicked());
    EXPECT_EQ(game.getCapturedStaff(), nullptr);
    EXPECT_EQ(game.getStaffDragMode(), 0);
}

TEST_F(LevelUnitEvents, TheArrowComesBackOnceTheLastUnitIsUnhovered)
{
    running();
    getInput()->setCursor(arrow());
    moveTo(selectionOf(u"Table1"));
    step();
    EXPECT_TRUE(isAnyUnitHovered());
    EXPECT_EQ(getInput()->getCursor(), hand()) << "the level leaves a hovered unit's hand";
    moveTo(selectionOf(u"EspressoMachine"));
    step();
    EXPECT_EQ(getInput()->getCursor(), hand()) << "from one unit to the next";
    moveTo(m_away);
    step();
    EXPECT_FALSE(isAnyUnitHovered());
    EXPECT_EQ(getInput()->getCursor(), arrow());
}

TEST_F(LevelUnitEvents, NoUnitGlowsUnderTheBalancePanelOrWhileAStaffMemberIsHeld)
{
    struct sCase
    {
        const char* name;
        void (*arrange)(cGame&);
        Bool glow;
    };
    const sCase cases[] = {
        {"the day runs", [](cGame&) {}, true},
        {"a staff member held",
         [](cGame& _game)
         {
             _game.captureStaff(
                 boost::dynamic_pointer_cast<cStaffUnit>(_game.getUnitById(u"BaristaWoman")),
                 Vector2(0.0f, 0.0f));
         },
         false},
        {"a staff member dragged",
         [](cGame& _game)
         {
             _game.captureStaff(
                 boost::dynamic_pointer_cast<cStaffUnit>(_game.getUnitById(u"BaristaWoman")),
                 Vector2(0.0f, 0.0f));
             _game.dragStaff();
         },
         false},
        {"the balance panel", [](cGame& _game) { _game.showBalanceLayer(); }, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        cGame& game = running();
        // A cup on the table: what an empty hand could take up.
        const cTableUnitPtr table =
            boost::dynamic_pointer_cast<cTableUnit>(game.getUnitById(u"Table1"));
        cProductUnitPtr cup = cOrder::createOrderComponent(u"cup", u"CoffeeEspresso", 0);
        table->addProductAtCupPoint(cup, 0);
        c.arrange(game);
        cViewStateButton* selection = table->getSelectionButton();
        table->hovered(selection);
        EXPECT_EQ(table->getCurrentViewState()->getGlowingButton() == selection, c.glow);
        table->unhovered(selection);
        game.onUnClick();
        table->getCupFromTable(cup);
        cup->terminate();
        cup.reset();
        endLevel();
    }
}

TEST_F(LevelUnitEvents, TheDiagnosticTextsReachTheLevelAndTheStaff)
{
    cGame& game = running();
    const cGameUnitPtr table = game.getUnitById(u"Table1");
    const cStaffUnitPtr barista =
        boost::dynamic_pointer_cast<cStaffUnit>(game.getUnitById(u"BaristaWoman"));
    ASSERT_TRUE(table && barista);

    // The cursor's text, while the developer has it on: the unit as it
    // stands, and none once it is left.
    game.setCursorDiagnosticsMode(true);
    table->showCursorDiagnostics();
    EXPECT_EQ(game.getCursorDiagnosticsText(), table->toString(cStaffUnitPtr(), false));
    EXPECT_FALSE(game.getCursorDiagnosticsText().empty());
    table->hideCursorDiagnostics();
    EXPECT_TRUE(game.getCursorDiagnosticsText().empty());

    // A job taken shows its text over the staff member only in diagnostics.
    table->acceptProcessing(barista);
    EXPECT_EQ(barista->getDiagnosticsText(), nullptr);
    table->returnProcessing(false);
    game.setDiagnostics(true);
    table->acceptProcessing(barista);
    ASSERT_NE(barista->getDiagnosticsText(), nullptr);
    EXPECT_EQ(barista->getDiagnosticsText()->getText(), table->toString(barista, true));
    table->returnProcessing(false);
}

// A unit read from a save joins the level's units unless it is a product,
// garbage or the player, or the level has a unit of its name already.
TEST_F(LevelUnitEvents, ALoadedUnitJoinsTheLevelUnlessItIsAProductGarbageOrThePlayer)
{
    cGame& game = running();
    struct sCase
    {
        const char16_t* id;
        const char16_t* type;
        Bool joins;
    };
    const sCase cases[] = {
        {u"Table9", u"Mebel_table_for_2", true},
        {u"Chair9", u"chair", true},
        {u"Latte9", u"CoffeeEspresso", false},
        {u"Garbage9", u"Garbage", false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(WString(c.id).toString());
        cGameUnitPtr unit = make(c.id, c.type);
        ASSERT_FALSE(game.getUnitById(c.id));
        TestSupport::cMemoryFile file;
        unit->s_save(file);
        file.rewind();
        cGameUnit::takeRegistrySnapshot();
        const cGameUnitPtr loaded = cGameUnit::s_load(file);
        cGameUnit::clearRegistrySnapshot();
        ASSERT_EQ(loaded, unit);
        EXPECT_EQ(game.getUnitById(c.id) == unit, c.joins);
        game.removeUnitFromUnitsList(unit, c.id);
        unit->terminate();
        release(unit);
    }
}

// The record says whether the unit was one of the level's units, and a unit
// read from it joins them again.
TEST_F(LevelUnitEvents, TheRecordKeepsWhetherTheUnitWasOnTheLevelsList)
{
    cGame& game = running();
    // The tag, enabled, visible, alpha, direction, holder and unique id come
    // first: the byte is at offset 22.
    constexpr std::size_t kInListByte = 22;
    cGameUnitPtr table = make(u"Table9", u"Mebel_table_for_2");
    TestSupport::cMemoryFile outside;
    table->save(outside);
    EXPECT_EQ(outside.bytes().at(kInListByte), '\0');

    game.addUnitInUnitsList(table);
    TestSupport::cMemoryFile listed;
    table->save(listed);
    EXPECT_EQ(listed.bytes().at(kInListByte), '\1');
    EXPECT_EQ(listed.bytes().substr(0, 4), "biuq");

    game.removeUnitFromUnitsList(table, u"Table9");
    listed.rewind();
    table->load(listed);
    EXPECT_EQ(game.getUnitById(u"Table9"), table);
    game.removeUnitFromUnitsList(table, u"Table9");
    table->terminate();
    release(table);
}

// The developer's walk mode drives "BaristaMan" toward the cursor at its
// level's move speed, and not at all within 5 pixels of it.
TEST_F(LevelUnitEvents, TheWalkModeMovesTheDebugUnitTowardTheCursorOutsideFivePixels)
{
    // Hired, so that the day keeps him on the level.
    cProfile::setIntProperty(u"T_BaristaMan", 1);
    cGame& game = running();
    game.setWalkCheat(true);
    const cGameUnitPtr unit = game.getDebugUnit();
    ASSERT_TRUE(unit);
    ASSERT_EQ(unit->getName(), u"BaristaMan");
    const Float speed = unit->getCurrentUpgrade()->getMoveSpeed();
    ASSERT_GT(speed, 0.0f);
    struct sCase
    {
        const char* name;
        Vector2 cursor_offset;
        Bool moves;
    };
    const sCase cases[] = {
        {"exactly 5 away", {3.0f, 4.0f}, false},
        {"100 below", {0.0f, 100.0f}, true},
        {"100 to the left", {-100.0f, 0.0f}, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vector2 from = unit->getPosition();
        cursor = from + c.cursor_offset;
        step();
        const Float dt = getTimer()->getDt();
        ASSERT_GT(dt, 0.0f);
        Vector2 toward = c.cursor_offset;
        toward.normalize();
        const Vector2 want = c.moves ? from + toward * (speed * dt) : from;
        EXPECT_NEAR(unit->getPosition().x, want.x, 1e-4f);
        EXPECT_NEAR(unit->getPosition().y, want.y, 1e-4f);
    }
    game.setWalkCheat(false);
}

// A character's walk is cancelled with a notice while the level runs; while
// the level tears itself down nobody listens any more: it is only let go.
TEST_F(LevelUnitEvents, ACharactersActionIsCancelledUnlessTheLevelIsTearingDown)
{
    cGame& game = running();
    Int cancelled = 0;
    auto actionOn = [&](const char16_t* _id)
    {
        auto* character = dynamic_cast<cCharacterUnit*>(game.getUnitById(_id).get());
        EXPECT_NE(character, nullptr);
        const cActionItemPtr action(new cActionItem(AT_Move));
        action->start();
        action->connectCancelled([&cancelled](cActionItemPtr) { ++cancelled; });
        character->setActionItem(action);
        return std::make_pair(character, action);
    };

    auto [barista, walk] = actionOn(u"BaristaWoman");
    barista->cancel();
    EXPECT_TRUE(walk->isCancelled());
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(barista->isActionRunning());

    const cActionItemPtr last_walk = actionOn(u"BaristaWoman").second;
    endLevel();
    EXPECT_FALSE(last_walk->isCancelled());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(last_walk.use_count(), 1) << "the unit let it go";
}
