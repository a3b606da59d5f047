// The recipe rows, the recipe book and the dialog of the recipes a purchase
// opened, over the balance suites' café: an espresso machine, a syrup machine
// and an ice machine bought; no tea, latte or americano machine and no milk
// fridge. The book and the dialog read the game's own layouts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "balance_world.h"
#include "files/xml.h"
#include "hud/icon_text.h"
#include "hud/level_ui.h"
#include "hud/recipe_item.h"
#include "hud/recipes_dlg_for_unit.h"
#include "hud/recipes_panel.h"
#include "support/test_paths.h"
#include "tutorial/tips.h"
#include "tutorial/tool_tip.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "units/game_unit.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;
using namespace BalanceTest;

namespace
{

// Drives the recipe rows, the book and the purchase dialog inside a running café, and checks the
// pictures, positions, page and profile status that result. The fixture first lays down data
// files, then clears the state the rows share class-wide; cafe() builds the level, and openBook(),
// bookRow() or a dialog work on it. A row is filled by update(), which reads the profile's status
// of its recipe: 0 is closed, 1 is new and 2 is seen. Rows and dialogs made with new belong to the
// test, which ends them with destroyMe() or discard(); the one behind dialog() is discarded in
// TearDown().
class Recipes : public BalanceWorld
{
protected:
    // The game's book layout, as converted to UTF-16 by iconv.
    void beforeStart() override
    {
        // The base prepares its data first, so the files written below are added on top of it.
        BalanceWorld::beforeStart();
        world.writeData("UI/Recipes.xml", UnitBaseTest::readFileBytes(TestSupport::fixtures() +
                                                                      "/hud/recipes_utf16.xml"));
        // Levels of 3, 0 and 12 ingredients, and a frame of each variant for
        // its name to load.
        for (std::size_t count : {3u, 0u, 12u})
        {
            // The names are joined with semicolons and no leading one: a count of 3 gives
            // "Milk;Milk;Milk", and a count of 0 leaves the attribute empty, which is the level
            // without ingredients.
            std::string names;
            for (std::size_t i = 0; i < count; ++i)
                names += i ? ";Milk" : "Milk";
            world.writeData("Fixtures/level_" + std::to_string(count) + ".xml",
                            "<Upgrades><Level LocName=\"IDS_UNIT_COFFEE\" Ingredients=\"" + names +
                                "\"/></Upgrades>");
            // The same picture bytes are stored under each name, so a frame test can tell the
            // variants apart only by the picture's name, not by its look.
            world.writeData("UI/edging_" + std::to_string(count) + ".png",
                            UnitBaseTest::builtData("UI/edging_0.png"));
        }
    }
    void SetUp() override
    {
        BalanceWorld::SetUp();
        // The class attributes and the shown count are static and outlive a test. Without this
        // reset a test would depend on the rows that an earlier one loaded or showed.
        cRecipeItem::resetClassAttributes();
        cRecipeItem::setShownCount(0);
    }
    void TearDown() override
    {
        // The dialog goes before the base tears down the world it was built in.
        if (m_dialog)
            discard(m_dialog, KORVANE_WHERE);
        m_dialog = nullptr;
        BalanceWorld::TearDown();
        // Destroying a row lowers the static count, so it is zeroed after the teardown, when the
        // world's own rows can no longer change it.
        cRecipeItem::setShownCount(0);
    }

    // Call this first in a test, since the book is opened from the game it returns. The espresso
    // machine makes the espresso page active and the syrup machine makes vanilla available; the
    // devices left out are what the inactive pages and unavailable ingredients rest on.
    cGame& cafe()
    {
        cGame& game = buildAt(1, 500);
        setUnit(u"EspressoMachine", true);
        setUnit(u"SyrupMachine", true);
        return game;
    }
    static cUnitTypePtr type(const char16_t* _name)
    {
        cUnitsConfig* config = getUnitsConfig();
        return config->getUnitType(config->getUnitTypeId(_name));
    }
    static UnitTypeId typeId(const char16_t* _name) { return getUnitsConfig()->getUnitTypeId(_name); }
    // The book as the level opens it, its fade-in run to its end.
    cRecipesPanel& openBook(cGame& _game)
    {
        // The engine's error arrives as a String. Its text is recorded as a failure here, and the
        // rethrow stops the test from going on with a book that did not open.
        try
        {
            _game.showRecipesPanel();
        }
        catch (const String& _error)
        {
            ADD_FAILURE() << _error;
            throw;
        }
        cRecipesPanel& book = *_game.getRecipesPanel();
        settle(book);
        return book;
    }
    // A row of the book's prototype with the recipe, placed at (0, 0).
    cRecipeItem* bookRow(cRecipesPanel& _book, const char16_t* _type, Int _level)
    {
        // The row is a copy of the prototype the book loaded, so the book has to be open before
        // this is called. The caller fills the row with update() and ends it with destroyMe().
        auto* row = new cRecipeItem(*_book.getRecipeItemProto());
        row->setParent(&_book);
        const cUnitTypePtr drink = type(_type);
        row->setRecipe(drink, drink->getUpgrade(_level), _level, 0);
        return row;
    }
    cRecipesDlgForUnit& dialog()
    {
        // The dialog is built on first use, not in SetUp(), so a test can decide whether it or the
        // book loads its row prototype first.
        if (!m_dialog)
            m_dialog = new cRecipesDlgForUnit(nullptr);
        return *m_dialog;
    }
    static const char* stateName(const cGameUnitPtr& _unit) { return _unit->isVisible() ? "shown" : "hidden"; }

    // Owned by the fixture: null until dialog() is first called, and null again after TearDown().
    cRecipesDlgForUnit* m_dialog = nullptr;
};

// The recipe at level 1 is opened with false and so starts at status 1. The first update() shows
// the sticker and already writes status 2; the second reads that 2 and hides the sticker.
TEST_F(Recipes, ABookRowMarksANewRecipeSeenAndStillFlagsItThatOnce)
{
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    game.openRecipe(u"CoffeeEspresso", 0, true);
    game.openRecipe(u"CoffeeEspresso", 1, false);
    cRecipeItem* row = bookRow(book, u"CoffeeEspresso", 1);
    row->update();
    EXPECT_TRUE(row->getNewStickerPic()->isVisible());
    EXPECT_EQ(game.getRecipeStatus(u"CoffeeEspresso", 1), 2) << "seen from now on";
    EXPECT_TRUE(row->getStatus()->isVisible());
    EXPECT_EQ(row->getStatus()->getIcon()->getPictureName(), "ui/recipes/status_open.png");
    row->update();
    EXPECT_FALSE(row->getNewStickerPic()->isVisible());
    row->destroyMe();
}

// The counterpart of the book row: update() runs twice because in the book the second call would
// drop the sticker. Here the status stays 1 on both passes, and the status icon gets the "open"
// picture although the status itself is hidden.
TEST_F(Recipes, ADialogRowLeavesTheRecipeNewAndHidesItsStatus)
{
    cGame& game = cafe();
    game.openRecipe(u"CoffeeEspresso", 0, true);
    game.openRecipe(u"CoffeeEspresso", 1, false);
    const cUnitTypePtr espresso = type(u"CoffeeEspresso");
    // The last argument is 77, yet the row's index is 0 below, so the index comes from the row's
    // place in the dialog and not from this call.
    dialog().createItems(espresso, espresso->getUpgrade(1), 1, 77);
    cRecipeItem* row = dialog().getItems().at(0);
    EXPECT_EQ(row->getIndex(), 0) << "numbered by the dialog";
    for (Int pass = 0; pass < 2; ++pass)
    {
        row->update();
        EXPECT_TRUE(row->getNewStickerPic()->isVisible());
        EXPECT_FALSE(row->getStatus()->isVisible());
        EXPECT_EQ(row->getStatus()->getIcon()->getPictureName(), "ui/recipes/status_open.png");
        EXPECT_EQ(game.getRecipeStatus(u"CoffeeEspresso", 1), 1);
    }
}

// The row is for level 2, while the profile value that changes is that of level 0 of the same
// drink. The row's own recipe is never opened, so its status picture is "closed" in both cases.
TEST_F(Recipes, TheProductShowsOnlyOnceItsBaseRecipeIsOpen)
{
    struct Case
    {
        const char* name;
        Int base_status;
        Bool product_shown;
        eUnitState product_state;
    };
    const Case cases[] = {{"base closed", 0, false, US_HIDDEN},
                          {"base open", 2, true, US_IDLE_BIG_ICON}};
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The profile key is "T_", the type's name and the level. Writing it directly lets a case
        // set status 0, where openRecipe() would open the recipe.
        cProfile::setIntProperty(u"T_CoffeeEspresso_0", c.base_status);
        cRecipeItem* row = bookRow(book, u"CoffeeEspresso", 2);
        row->update();
        // Preview 0 is the product itself; the ingredients follow from 1.
        const cGameUnitPtr product = row->getPreviews().at(0);
        EXPECT_EQ(product->getState(), c.product_state);
        EXPECT_EQ(product->isVisible(), c.product_shown);
        // The anonymous icon takes the product's place, so exactly one of the two is visible.
        EXPECT_EQ(row->getAnonymousDrinkIcon()->isVisible(), !c.product_shown);
        EXPECT_EQ(product->getParent(), row);
        EXPECT_EQ(row->getStatus()->getIcon()->getPictureName(), "ui/recipes/status_closed.png");
        row->destroyMe();
    }
}

TEST_F(Recipes, AnIngredientWhoseDeviceIsMissingIsUnavailable)
{
    // Latte with vanilla: no latte machine (the product's own entry, -1), no
    // milk fridge (ingredient 0), a syrup machine for the vanilla.
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    cRecipeItem* row = bookRow(book, u"CoffeeLatte", 1);
    row->update();
    // Three previews: the product, then the milk and the vanilla.
    ASSERT_EQ(row->getPreviews().size(), 3u);
    EXPECT_EQ(row->getPreviews()[1]->getState(), US_UNAVAILABLE);
    EXPECT_EQ(row->getPreviews()[2]->getState(), US_IDLE_BIG_ICON);
    // Filled again: one preview each still.
    row->update();
    EXPECT_EQ(row->getPreviews().size(), 3u);
    // Placed at the row's offsets, the ingredients one step apart.
    const Vector2 at = row->getPosition();
    // The product stands 40 to the right of the row's position and ingredient i at 200 + 36 * i:
    // 200 for the milk and 236 for the vanilla.
    EXPECT_EQ(row->getPreviews()[0]->getPosition(), at + Vector2(40.0f, 0.0f));
    EXPECT_EQ(row->getPreviews()[1]->getPosition(), at + Vector2(200.0f, 0.0f));
    EXPECT_EQ(row->getPreviews()[2]->getPosition(), at + Vector2(236.0f, 0.0f));
    row->destroyMe();
}

// The balance café with a chocolate pot on its floor, not bought at first.
class RecipesWithChocolatePot : public Recipes
{
protected:
    // The pot is inserted just before the level's closing tag, which makes it the last child. The
    // search includes the tag's two leading spaces: if kBalanceLevel no longer holds that exact
    // text, find() returns npos and insert() throws std::out_of_range.
    std::string levelXml() const override
    {
        std::string level = kBalanceLevel;
        level.insert(level.find("  </Level>"),
                     "    <Unit Id=\"ChocolateMachine\" Type=\"ChocolateMachine\" Pos=\"240 "
                     "120\"><UpTable><S max_lvl=\"0\" buy=\"0\"/><S max_lvl=\"0\" buy=\"0\"/><S "
                     "max_lvl=\"0\" buy=\"0\"/><S max_lvl=\"0\" buy=\"0\"/><S max_lvl=\"0\" "
                     "buy=\"0\"/></UpTable></Unit>\n");
        return level;
    }
};

// The profile keeps hot chocolate open (a profile of a café that had a pot):
// the book's row says "open" only while this café's pot is bought; without a
// pot on the floor, as in the demo café, never. A chocolate recipe the
// profile does not hold stays closed with the pot bought too.
struct sChocolateCase
{
    const char* name;
    Bool pot_on_floor;
    // Read only when pot_on_floor is true.
    Bool pot_bought;
    // The value written to the profile before the update: 2 for a recipe kept open, 0 for one the
    // profile does not hold.
    Int status;
    // The expected picture: open needs both status 2 and a bought pot.
    Bool open;
};

// Sets the profile and the pot, then updates the row, in that order, because the picture is worked
// out during update(). The last check shows that a row may say "closed" without lowering the
// status kept in the profile, so buying the pot is enough to open it again.
void checkHotChocolate(cGame& _game, cRecipeItem* _row, const sChocolateCase& _case)
{
    SCOPED_TRACE(_case.name);
    cProfile::setIntProperty(u"T_Chocolate_0", _case.status);
    // Without a pot on the floor getUnitById() finds no unit, so there is nothing to call
    // setBought() on.
    if (_case.pot_on_floor)
        _game.getUnitById(u"ChocolateMachine")->setBought(_case.pot_bought);
    _row->update();
    EXPECT_EQ(_row->getStatus()->getIcon()->getPictureName(),
              _case.open ? "ui/recipes/status_open.png" : "ui/recipes/status_closed.png");
    EXPECT_EQ(_game.getRecipeStatus(u"Chocolate", 0), _case.status) << "the profile is kept";
}

TEST_F(Recipes, HotChocolateIsClosedInACafeWithoutAChocolatePot)
{
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    // Makes sure that the closed row comes from a pot that is absent, not from one that is merely
    // not bought.
    ASSERT_FALSE(game.getUnitById(u"ChocolateMachine"));
    cRecipeItem* row = bookRow(book, u"Chocolate", 0);
    checkHotChocolate(game, row, sChocolateCase{"kept open", false, false, 2, false});
    row->destroyMe();
}

TEST_F(RecipesWithChocolatePot, HotChocolateIsOpenOnlyWhileTheChocolatePotIsBought)
{
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    ASSERT_TRUE(game.getUnitById(u"ChocolateMachine"));
    cRecipeItem* row = bookRow(book, u"Chocolate", 0);
    // The cases run in this order on one row, so each starts from what the one before it left. The
    // last repeats the first after the pot was bought, which shows that the row closes again and
    // does not keep an earlier "open".
    for (const sChocolateCase& c : {sChocolateCase{"kept open, pot not bought", true, false, 2, false},
                                    sChocolateCase{"kept open, pot bought", true, true, 2, true},
                                    sChocolateCase{"not kept, pot bought", true, true, 0, false},
                                    sChocolateCase{"kept open, pot sold again", true, false, 2, false}})
        checkHotChocolate(game, row, c);
    row->destroyMe();
}

// The count of ingredients becomes the number in the frame's file name, so the level files and
// pictures written in beforeStart() are used in pairs. The count 12 checks that a number of two
// digits is written whole, and 0 that a level without ingredients has a frame too.
TEST_F(Recipes, TheFrameVariantIsTheIngredientCountBeforeTheExtension)
{
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    struct Case
    {
        std::size_t count;
        const char* picture;
    };
    for (const Case& c : {Case{3, "UI/edging_3.png"}, Case{0, "UI/edging_0.png"},
                          Case{12, "UI/edging_12.png"}})
    {
        SCOPED_TRACE(c.count);
        const std::string file = "Fixtures/level_" + std::to_string(c.count) + ".xml";
        iXML* doc = world.resources->getXML(file);
        ASSERT_NE(doc, nullptr);
        iXML* level = nullptr;
        ASSERT_TRUE(doc->get("Level", level));
        // The row is given a pointer to this local upgrade, so the row has to be destroyed within
        // the same pass of the loop.
        cUnitUpgrade upgrade;
        upgrade.loadXML(level);
        // The document is released only after loadXML() has read the level from it.
        doc->release();
        cRecipeItem* row = bookRow(book, u"CoffeeEspresso", 0);
        // Replaces the espresso recipe that bookRow() set with the one from the fixture file; the
        // drink stays the same.
        row->setRecipe(type(u"CoffeeEspresso"), &upgrade, 0, 0);
        try
        {
            // An error is caught here so that the pass still reaches its checks and destroyMe().
            row->update();
        }
        catch (const String& _error)
        {
            ADD_FAILURE() << _error;
        }
        // The resource manager names its pictures in lower case.
        String expected(c.picture);
        expected.toLower();
        EXPECT_EQ(row->getEdging()->getPictureName(), expected);
        // One more than the ingredients because the product has a preview too: 3 gives 4, 0 gives
        // 1 and 12 gives 13.
        EXPECT_EQ(row->getPreviews().size(), c.count + 1);
        row->destroyMe();
    }
}

// update() works from the picture the frame holds at that moment, so changing it after bookRow()
// is enough to make the call throw.
TEST_F(Recipes, AFrameWithoutExtensionIsAnError)
{
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    cRecipeItem* row = bookRow(book, u"CoffeeEspresso", 0);
    row->getEdging()->setPicture(String());
    EXPECT_THROW(row->update(), String);
    row->destroyMe();
}

// The count follows calls and not distinct rows: hide() at 0 stays at 0, two show() calls on the
// same row give 2, and two hide() calls bring it back to 0.
TEST_F(Recipes, TheShownCountNeverDropsBelowZero)
{
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    // Zeroed after the book has opened, so the rows that the book showed are not part of the
    // numbers below.
    cRecipeItem::setShownCount(0);
    cRecipeItem* row = bookRow(book, u"CoffeeEspresso", 0);
    row->hide();
    EXPECT_EQ(cRecipeItem::getShownCount(), 0);
    row->show();
    row->show();
    EXPECT_EQ(cRecipeItem::getShownCount(), 2);
    row->hide();
    row->hide();
    EXPECT_EQ(cRecipeItem::getShownCount(), 0);
    EXPECT_FALSE(cRecipeItem::isAnyItemShown());
    // Set by hand to 3 so that both decrements of destroyMe() can be seen, 3 to 1; from 0 the
    // lower bound would hide them.
    cRecipeItem::setShownCount(3);
    row->destroyMe();
    EXPECT_EQ(cRecipeItem::getShownCount(), 1) << "two decrements";
}

// SetUp() cleared the class attributes, so the dialog's prototype, loaded first, supplies them. A
// row copied from the book's prototype must still find its "open" picture.
TEST_F(Recipes, TheClassWideTextsComeFromTheFirstRowLoaded)
{
    cGame& game = cafe();
    // The dialog's prototype loads first here.
    dialog();
    cRecipesPanel& book = openBook(game);
    game.openRecipe(u"CoffeeEspresso", 0, true);
    cRecipeItem* row = bookRow(book, u"CoffeeEspresso", 0);
    row->update();
    EXPECT_EQ(row->getStatus()->getIcon()->getPictureName(), "ui/recipes/status_open.png");
    row->destroyMe();
}

// ---- the book ----

TEST_F(Recipes, TheBookOpensOnTheFirstPageWithNewRecipesElseTheFirstPage)
{
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    // No recipe is new yet, so the book falls back to its first page, the espresso with its three
    // levels.
    EXPECT_EQ(book.getCurrentPage(), typeId(u"CoffeeEspresso"));
    EXPECT_EQ(book.getRows().size(), 3u);
    book.onOkButton();
    settle(book);

    // New on the third page (latte, inactive: no latte machine) and the fifth.
    game.openRecipe(u"CoffeeLatte", 1, false);
    // Two pages now hold something new, at the indexes 2 and 4, and the lower one is opened. The
    // buttons stand in the order espresso, americano, latte, capuccino and the shared other page.
    game.openRecipe(u"Tea", 1, false);
    openBook(game);
    EXPECT_EQ(book.getCurrentPage(), typeId(u"CoffeeLatte"));
    EXPECT_TRUE(book.getPageButtons()[2]->isInactive()) << "no latte machine: inactive all the same";
    EXPECT_FALSE(book.getNewStickers()[2]->isVisible()) << "the current page's sticker";
    EXPECT_TRUE(book.getNewStickers()[4]->isVisible());
    EXPECT_FALSE(book.getNewStickers()[0]->isVisible());
    // The current page's button gets the depth 1104 and the others 1102, so the depth shows which
    // page is chosen even when its button is inactive.
    EXPECT_EQ(book.getPageButtons()[2]->getDeep(), 1104.0f);
    EXPECT_EQ(book.getPageButtons()[0]->getDeep(), 1102.0f);
    EXPECT_FALSE(book.getPageButtons()[0]->isInactive()) << "the espresso machine is bought";
    EXPECT_TRUE(book.getPageButtons()[1]->isInactive()) << "no americano machine";
}

TEST_F(Recipes, TheCurrentPagesButtonChangesNothingAndALeftPageIsRecomputed)
{
    cGame& game = cafe();
    game.openRecipe(u"CoffeeEspresso", 1, false);
    cRecipesPanel& book = openBook(game);
    ASSERT_EQ(book.getCurrentPage(), typeId(u"CoffeeEspresso"));
    // A copy of the row pointers: if the click rebuilt the page, the new rows would differ from
    // these even with the same recipes.
    const std::vector<cRecipeItem*> rows = book.getRows();
    click(book.getPageButtons()[0]);
    EXPECT_EQ(book.getRows(), rows);
    // Away and back: the espresso page's recipe is seen now, no sticker.
    click(book.getPageButtons()[4]);
    EXPECT_EQ(book.getCurrentPage(), cRecipesPanel::kOtherPage);
    // Opening the espresso page has already marked its recipe as seen, so the sticker recomputed
    // on leaving stays hidden.
    EXPECT_FALSE(book.getNewStickers()[0]->isVisible());
    EXPECT_EQ(game.getRecipeStatus(u"CoffeeEspresso", 1), 2);
}

TEST_F(Recipes, RowsFillColumnsTheFirstOneRowShort)
{
    // The game's layout: six a column, from (30, 84), 68 down, columns 400
    // apart; four espresso pages' worth of rows make twelve.
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    // The three rows from the opening have to go first, or the four calls below would make 15 and
    // not 12.
    book.cleanPage();
    for (Int i = 0; i < 4; ++i)
        book.createItems(type(u"CoffeeEspresso"));
    ASSERT_EQ(book.getRows().size(), 12u);
    // createItems() only adds rows; this call gives them their places.
    book.updatePageLayout();
    const Vector2 first(30.0f, 84.0f), step(0.0f, 68.0f), column(400.0f, 0.0f);
    // Row 4 ends the first column at (30, 424), row 5 starts the second at (430, 84), row 10 ends
    // it at (430, 424) and row 11 starts the third at (830, 84).
    for (std::size_t k = 0; k < 12; ++k)
    {
        SCOPED_TRACE(k);
        Vector2 expected;
        if (k < 5)
            expected = first + step * Float(k + 1);
        else if (k < 11)
            expected = first + column + step * Float(k - 5);
        else
            expected = first + column * 2.0f;
        EXPECT_EQ(book.getRows()[k]->getPosition(), expected);
        EXPECT_TRUE(book.getRows()[k]->isVisible());
    }
}

// The game's layout with another column height: the first column holds one
// row less, so a row's slot counts from one.
class RecipesColumns : public Recipes, public ::testing::WithParamInterface<std::pair<int, std::size_t>>
{
protected:
    void beforeStart() override
    {
        Recipes::beforeStart();
        // The layout is taken anew from the source data, because the UTF-16 file written by the
        // base fixture cannot be searched with this narrow text. Writing it last makes it the one
        // the book loads.
        std::string layout = UnitBaseTest::sourceData("UI/Recipes.xml");
        patch(layout, "items_in_column=\"6\"",
              "items_in_column=\"" + std::to_string(GetParam().first) + "\"");
        world.writeData("UI/Recipes.xml", layout);
    }
};

TEST_P(RecipesColumns, RowsFillColumnsFromTheSlotAfterTheFirstPosition)
{
    const auto [in_column, rows] = GetParam();
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    book.cleanPage();
    // Each call adds three rows, so the parameter has to be a multiple of three; for another
    // number the loop would overshoot and the assertion below would fail.
    while (book.getRows().size() < rows)
        book.createItems(type(u"CoffeeEspresso"));
    ASSERT_EQ(book.getRows().size(), rows);
    book.updatePageLayout();
    const Vector2 first(30.0f, 84.0f), step(0.0f, 68.0f), column(400.0f, 0.0f);
    for (std::size_t k = 0; k < rows; ++k)
    {
        SCOPED_TRACE(k);
        // The quotient of the slot is the column and the remainder the place in it. With ten a
        // column, row 11 has slot 12: column 1, two steps down, at (430, 220). With one a column,
        // row 2 has slot 3: column 3, at (1230, 84).
        const std::size_t slot = k + 1;
        const Vector2 expected = first + column * Float(slot / std::size_t(in_column)) +
                                 step * Float(slot % std::size_t(in_column));
        EXPECT_EQ(book.getRows()[k]->getPosition(), expected);
        EXPECT_TRUE(book.getRows()[k]->isVisible());
    }
    // Spelled out: ten a column puts the tenth row at the second column's
    // top; one a column leaves the first column empty.
    if (in_column == 10)
    {
        EXPECT_EQ(book.getRows()[9]->getPosition(), first + column);
    }
    if (in_column == 1)
    {
        EXPECT_EQ(book.getRows()[0]->getPosition(), first + column);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, RecipesColumns,
                         ::testing::Values(std::pair<int, std::size_t>{10, 12},
                                           std::pair<int, std::size_t>{1, 3}));

TEST_F(Recipes, TheOtherPageListsTeaThenChocolate)
{
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    click(book.getPageButtons()[4]);
    ASSERT_EQ(book.getRows().size(), 4u);
    const char16_t* expected[] = {u"Tea", u"Tea", u"Chocolate", u"Chocolate"};
    // Each drink has two levels, so i % 2 runs through 0, 1 for the tea and again for the
    // chocolate.
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(book.getRows()[i]->getUnitType()->getName(), WString(expected[i]));
        EXPECT_EQ(book.getRows()[i]->getLevel(), Int(i % 2));
    }
    EXPECT_EQ(book.getPageTitle()->getText(), WString(u"Tea and chocolate"));
}

TEST_F(Recipes, AnInactivePagesTooltipNamesItsDevice)
{
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    cTooltipManager* tooltips = getTooltipManager();
    // The latte page lacks its machine; the other page lacks both the tea
    // urn and the chocolate pot, which the café does not stand at all.
    const struct
    {
        std::size_t page;
        // The devices the page lacks, joined by "or" where either of them would do.
        const char16_t* devices;
    } cases[] = {{2, u"Latte machine"}, {4, u"Tea urn or Chocolate pot"}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.page);
        cTextButton* page = book.getPageButtons()[entry.page];
        ASSERT_TRUE(page->isInactive());
        hover(page);
        ASSERT_NE(tooltips->getCurrentTip(), nullptr);
        const cMultilineText* text = tooltips->getCurrentTip()->getText(u"Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getText(), tooltips->getRequiredText() + u" " + entry.devices);
        // The tip has to be gone before the next hover; one left over would also break the check
        // below that the capuccino shows none.
        unhover(page);
    }
    // No device of the catalogue makes the capuccino: its page says nothing
    // rather than a bare "Requires:".
    cTextButton* capuccino = book.getPageButtons()[3];
    // Rules out an active page, which would name its drink, so the absent tip below can only come
    // from the inactive page.
    ASSERT_TRUE(capuccino->isInactive());
    hover(capuccino);
    EXPECT_EQ(tooltips->getCurrentTip(), nullptr);
    unhover(capuccino);
    // An active page names its drink.
    hover(book.getPageButtons()[0]);
    EXPECT_EQ(tooltips->getCurrentTip()->getText(u"Text")->getText(),
              type(u"CoffeeEspresso")->getDisplayName());
    unhover(book.getPageButtons()[0]);
}

// Tip 26 is shown before the book opens, and the end of the fade-in moves the tutorial on to tip
// 27. While that is active, neither OK nor Escape starts a fade, so the alpha state stays AS_NONE.
// Once the tip is cancelled, the same Escape closes the book.
TEST_F(Recipes, UnderTip27TheBookStaysOpenAndTip26HandsOverAtTheFadeInsEnd)
{
    cGame& game = cafe();
    showTip(TIP26_OPEN_RECIPES);
    cRecipesPanel& book = openBook(game);
    EXPECT_EQ(getTutorialManager()->getActiveTipIndex(), Int(TIP27_RECIPES_PANEL));
    click(book.getOkButton());
    pressEscape();
    EXPECT_EQ(book.getAlphaState(), cAlphaBack::AS_NONE);
    EXPECT_TRUE(book.isVisible());
    getTutorialManager()->cancelActiveTip();
    pressEscape();
    settle(book);
    EXPECT_FALSE(book.isVisible());
    EXPECT_TRUE(book.getRows().empty()) << "closing empties the page";
    EXPECT_TRUE(game.isRunning() || !game.isPaused());
}

TEST_F(Recipes, ReopeningRebuildsTheChosenPage)
{
    cGame& game = cafe();
    cRecipesPanel& book = openBook(game);
    // Copied before closing, which empties the book's list. Only the number of rows is compared
    // later, since reopening makes new ones.
    const std::vector<cRecipeItem*> before = book.getRows();
    book.onOkButton();
    settle(book);
    EXPECT_TRUE(book.getRows().empty());
    openBook(game);
    EXPECT_EQ(book.getRows().size(), before.size());
    EXPECT_EQ(book.getCurrentPage(), typeId(u"CoffeeEspresso"));
}

TEST_F(Recipes, ClosingTheBookStopsTheHudButtonsWinkOnceItsNewRecipesAreSeen)
{
    cGame& game = cafe();
    cLevelUI* hud = game.getLevelUI();
    ASSERT_NE(hud, nullptr);
    game.openRecipe(u"CoffeeEspresso", 1, false);
    // Refreshes the button by hand, so that the wink is known to be on before the book is opened.
    hud->updateRecipesBookButton();
    ASSERT_TRUE(hud->getRecipesBtnWink().isWinking());
    // The new recipe is on the espresso page, which therefore opens and marks it as seen. Nothing
    // new is left when the book closes.
    cRecipesPanel& book = openBook(game);
    book.onOkButton();
    settle(book);
    EXPECT_FALSE(hud->getRecipesBtnWink().isWinking()) << "the book's closing refreshes the button";
}

// The espresso listed first among the units: its type id is 0, the id a
// fresh book must not take for a page already shown.
class RecipesOfDrinkZero : public Recipes
{
protected:
    void beforeStart() override
    {
        Recipes::beforeStart();
        std::string units = UnitBaseTest::readFileBytes(world.dataPath("Units/Units.xml"));
        const std::size_t begin = units.find("<Unit Name=\"CoffeeEspresso\"");
        const std::size_t end = units.find("</Unit>", begin) + std::string("</Unit>").size();
        // Taken before the erase and still valid after it: the first unit cannot stand behind the
        // espresso's own entry, so the erased text never lies before this position.
        const std::size_t first = units.find("<Unit ");
        ASSERT_NE(begin, std::string::npos);
        const std::string espresso = units.substr(begin, end - begin);
        units.erase(begin, end - begin);
        units.insert(first, espresso + "\n  ");
        world.writeData("Units/Units.xml", units);
    }
};

TEST_F(RecipesOfDrinkZero, TheFirstDrinkShowsItsRowsAtEveryOpening)
{
    cGame& game = cafe();
    // Confirms that moving the entry to the front did give it the id 0, on which the test depends.
    ASSERT_EQ(typeId(u"CoffeeEspresso"), UnitTypeId(0));
    // The second pass checks that closing, which empties the rows, does not leave page 0 counted
    // as already shown.
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        cRecipesPanel& book = openBook(game);
        EXPECT_EQ(book.getCurrentPage(), UnitTypeId(0));
        EXPECT_EQ(book.getRows().size(), 3u);
        book.onOkButton();
        settle(book);
    }
}

// ---- the dialog ----

TEST_F(Recipes, TheDialogsFrameGrowsDownToFourRowsThenUpStretchingItsLowerPart)
{
    cGame& game = cafe();
    (void)game;
    struct Case
    {
        Int rows;
        Float back_down;  // in row steps
        // How far the top part, the title and the rows move up, in row steps as well.
        Float top_up;
    };
    // The first row needs no room; rows two to four each push the bottom down one step, and each
    // row after that pushes the top up one. Six rows give 3 down and 2 up.
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {3, 2, 0}, {4, 3, 0}, {6, 3, 2}};
    const cUnitTypePtr espresso = type(u"CoffeeEspresso");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rows);
        // A new dialog for each case, because the top and the title keep their shift after closing
        // and would spoil the next case's starting positions.
        auto* dlg = new cRecipesDlgForUnit(nullptr);
        // The starting positions are read before any row is added, as the layout moves the
        // controls.
        const Vector2 ok = dlg->getOkButton()->getPosition();
        const Vector2 back = dlg->getPictureBack()->getPosition();
        const Vector2 back_size = dlg->getPictureBack()->getSize();
        const Vector2 top = dlg->getPictureTop()->getPosition();
        const Vector2 title = dlg->getPageTitle()->getPosition();
        const Vector2 first = dlg->getFirstItemPos();
        const Vector2 step = dlg->getNextItemOffset();
        for (Int i = 0; i < c.rows; ++i)
            dlg->createItems(espresso, espresso->getUpgrade(i % 3), i % 3, 0);
        dlg->enable();
        dlg->updatePageLayout();
        const Vector2 down(0.0f, c.back_down * step.y), up(0.0f, c.top_up * step.y);
        EXPECT_EQ(dlg->getOkButton()->getPosition(), ok + down);
        // The lower part keeps its edges with the OK button below and the
        // top above.
        EXPECT_EQ(dlg->getPictureBack()->getPosition(), back + (down - up) * 0.5f);
        // A position is a centre, so growing by down + up while moving by half of down - up fixes
        // both edges. For six rows the height grows 5 steps and the centre drops 0.5: the bottom
        // edge goes down 3 and the top edge up 2.
        EXPECT_EQ(dlg->getPictureBack()->getSize(), back_size + down + up);
        EXPECT_EQ(dlg->getPictureTop()->getPosition(), top - up);
        EXPECT_EQ(dlg->getPageTitle()->getPosition(), title - up);
        // The rows count from one step below the first position and rise with the top. The last of
        // six lies 6 - 2 = 4 steps down, just where the last of four does.
        for (Int k = 0; k < c.rows; ++k)
            EXPECT_EQ(dlg->getItems()[std::size_t(k)]->getPosition(),
                      first + step * Float(k + 1) - up);
        EXPECT_TRUE(dlg->isVisible());
        settle(*dlg);
        // OK: the button and the lower part return, the top and title stay.
        click(dlg->getOkButton());
        // Checked before the fade-out has run, so the positions return at the click itself;
        // hiding, disabling and emptying are checked only after settle().
        EXPECT_EQ(dlg->getOkButton()->getPosition(), ok);
        EXPECT_EQ(dlg->getPictureBack()->getPosition(), back);
        EXPECT_EQ(dlg->getPictureBack()->getSize(), back_size);
        EXPECT_EQ(dlg->getPictureTop()->getPosition(), top - up);
        EXPECT_EQ(dlg->getPageTitle()->getPosition(), title - up);
        settle(*dlg);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_FALSE(dlg->isEnabled());
        EXPECT_TRUE(dlg->getItems().empty());
        discard(dlg, KORVANE_WHERE);
    }
}

// The shipped layout from one row to five (a purchase opens three at most):
// the frame's two parts join, hold every row and the OK button, and lie
// inside the 800 x 600 window.
TEST_F(Recipes, TheDialogsFrameStaysWholeInsideTheWindowUpToFiveRows)
{
    cGame& game = cafe();
    (void)game;
    struct sBox
    {
        Float left, top, right, bottom;
    };
    // Turns a control's centre and size into edges. It does not fit the rows, whose position is
    // their left edge.
    const auto box = [](const cControl* _view)
    {
        const Vector2 at = _view->getPosition();
        const Vector2 half = _view->getSize() * 0.5f;
        return sBox{at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y};
    };
    // Edges that touch still count as inside.
    const auto inside = [](const sBox& _inner, const sBox& _outer)
    {
        return _inner.left >= _outer.left && _inner.right <= _outer.right &&
               _inner.top >= _outer.top && _inner.bottom <= _outer.bottom;
    };
    const sBox window{0.0f, 0.0f, 800.0f, 600.0f};
    const cUnitTypePtr espresso = type(u"CoffeeEspresso");
    for (Int rows = 1; rows <= 5; ++rows)
    {
        SCOPED_TRACE(rows);
        auto* dlg = new cRecipesDlgForUnit(nullptr);
        // The espresso has three levels, so the fourth and fifth rows repeat levels 0 and 1; only
        // the number of rows matters here.
        for (Int i = 0; i < rows; ++i)
            dlg->createItems(espresso, espresso->getUpgrade(i % 3), i % 3, 0);
        dlg->enable();
        dlg->updatePageLayout();
        const sBox top = box(dlg->getPictureTop());
        const sBox back = box(dlg->getPictureBack());
        EXPECT_TRUE(inside(top, window)) << top.top;
        EXPECT_TRUE(inside(back, window)) << back.top << " " << back.bottom;
        // Together with the next check this keeps the lower part's upper edge within the top
        // part's height, so no gap opens between the two at any of these row counts.
        EXPECT_LE(back.top, top.bottom) << "the lower part reaches up under the top";
        EXPECT_GE(back.top, top.top) << "and no higher";
        EXPECT_TRUE(inside(box(dlg->getOkButton()), back));
        for (const cRecipeItem* row : dlg->getItems())
        {
            // A row's position is its left edge; its edging spans it.
            const Vector2 at = row->getPosition();
            // A row is taken to reach 30 above and below its position and 340 to the right of it.
            EXPECT_GE(at.y - 30.0f, top.bottom) << "below the title";
            EXPECT_LE(at.y + 30.0f, box(dlg->getOkButton()).top) << "above OK";
            EXPECT_GE(at.x, back.left);
            EXPECT_LE(at.x + 340.0f, back.right);
        }
        settle(*dlg);
        discard(dlg, KORVANE_WHERE);
    }
}

TEST_F(Recipes, EnterClosesTheDialogOnlyWhileItIsEnabled)
{
    cGame& game = cafe();
    (void)game;
    cRecipesDlgForUnit& dlg = dialog();
    EXPECT_FALSE(dlg.isEnabled()) << "its owner enables it";
    dlg.enable();
    dlg.updatePageLayout();
    settle(dlg);
    // Disabled only after the dialog has been laid out and faded in, so the key is ignored because
    // of the enabled flag and not because the dialog was never opened.
    dlg.disable();
    m_script->strokeKey(LevelTest::kEnterKey);
    step();
    EXPECT_EQ(dlg.getAlphaState(), cAlphaBack::AS_NONE) << "not enabled: the key does nothing";
    dlg.enable();
    showFrame();
    m_script->strokeKey(LevelTest::kEnterKey);
    step();
    // Read after a single step: the key has started the fade-out, which is not yet run to its end.
    EXPECT_EQ(dlg.getAlphaState(), cAlphaBack::AS_HIDE);
}

}  // namespace
