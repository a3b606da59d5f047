// The level object and its start steps over hand-written Game.xml and
// level.xml documents (see level_world.h).

#include <gtest/gtest.h>

#include "floor/cell_grid.h"
#include "frontend/comics.h"
#include "hud/level_panels.h"
#include "level/game.h"
#include "level_start_rows.h"
#include "level_world.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// Three floor cells (a doorway of context 1, one not visible), the last cell
// of the grid, and three cells off the 50 x 37 grid of width 16: (60, 10),
// (-1, 2) and (10, 37), the row the bottom 8 pixels do not make.
const char* const kStartLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Floor" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells>
    <Cell Pos="3 4"/>
    <Cell Pos="4 4" Context="1"/>
    <Cell Pos="5 4" Visible="0"/>
    <Cell Pos="49 36"/>
    <Cell Pos="60 10"/>
    <Cell Pos="-1 2"/>
    <Cell Pos="10 37"/>
  </Cells>
  <Comics><c>2</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

class LevelStart : public LevelWorld
{
protected:
    std::string levelXml() const override { return kStartLevel; }
};

}  // namespace

// A living level object is what getGame() returns, and constructing another one meanwhile throws.
// The failed attempt must leave that pointer alone, so it is compared again before the teardown
// sets it to null.
TEST_F(LevelStart, ASecondLevelObjectIsRefusedAndTheFirstIsGoneAfterItsTeardown)
{
    cGame& first = level();
    EXPECT_EQ(getGame(), &first);
    EXPECT_EQ(errorOf([] { cGame second; }), "Object already exist.");
    EXPECT_EQ(getGame(), &first);
    endLevel();
    EXPECT_EQ(getGame(), nullptr);
}

TEST_F(LevelStart, TheProfileAndGameXmlShapeTheNewLevelObject)
{
    struct sCase
    {
        const char* name;
        Int shop_level;
        Bool all_stars;
        Float show_time;
        Bool diary;
    };
    // The café level picks the look by position: level 0 gives 0.25, level 1 gives 0.5 and level 2
    // gives 0.75.
    const sCase cases[] = {
        {"café level 0", 0, false, 0.25f, true},
        {"café level 2 takes the third look", 2, false, 0.75f, true},
        {"all stars opened: no diary", 1, true, 0.5f, false},
        // No fourth look: the default stays.
        {"café level 3 without a look", 3, false, 1.0f, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        cProfile::setIntProperty(u"T_CoffeeShopLevel", c.shop_level);
        cProfile::setBoolProperty(u"T_AllStarsOpend", c.all_stars);
        // The timer is static, so its value outlives a level object. Setting it to 3600 first
        // proves that the 1800 expected below comes from this construction and not from the
        // previous case.
        cGame::s_oneHourTimer = 3600.0f;
        cGame& game = level();
        EXPECT_EQ(game.getShopLevel(), c.shop_level);
        EXPECT_FLOAT_EQ(game.getShowTime(), c.show_time);
        EXPECT_EQ(game.getTaskDiaryPanel() != nullptr, c.diary);
        EXPECT_EQ(cGame::s_oneHourTimer, 1800.0f);
        EXPECT_EQ(game.getDragStaffDeepOffset(), 12.5f);
        // The object starts hidden and disabled; the start steps enable it and alphaShow() makes
        // it visible.
        EXPECT_FALSE(game.isVisible());
        EXPECT_FALSE(game.isEnabled());
        endLevel();
    }
}

TEST_F(LevelStart, TheFirstStepSizesBothGridsAndFreesOnlyTheListedCellsInside)
{
    cGame& game = level();
    game.start_step1();
    checkStartStep1Grids(game);
    // An ASSERT inside the helper returns only from the helper. Without this check the test would
    // go on to index a grid of the wrong size.
    ASSERT_FALSE(HasFatalFailure());
    const cCellsMap& grid = game.getCellsMap();
    Int free_cells = 0;
    for (Int x = 0; x < 50; ++x)
        for (Int y = 0; y < 37; ++y)
            if (grid.getCell(Point2(x, y)).flags.isClear(cCellsMap::kBlocked))
                ++free_cells;
    // Seven cells are listed and three lie off the grid, which leaves 7 - 3 = 4. The invisible
    // cell (5, 4) is among the free ones, because visibility and blocking are separate.
    EXPECT_EQ(free_cells, 4);
    EXPECT_EQ(grid.getCell(Point2(4, 4)).context, 1);
    EXPECT_FALSE(grid.getCell(Point2(5, 4)).visible);
    EXPECT_TRUE(grid.getCell(Point2(3, 4)).visible);
    EXPECT_TRUE(grid.getCell(Point2(49, 36)).flags.isClear(cCellsMap::kBlocked));
    // The cells off the grid are not on the floor either.
    EXPECT_EQ(game.getStaticMapCells().size(), 4u);
    for (const Point2 outside : {Point2(60, 10), Point2(-1, 2), Point2(10, 37)})
    {
        EXPECT_FALSE(game.isCellPresent(outside));
        EXPECT_FALSE(game.isCellFree(outside));
    }
    EXPECT_TRUE(game.isCellFree(Point2(3, 4)));
    // (3, 5) is on the grid but not listed, so lying inside 50 x 37 does not make a cell present.
    EXPECT_FALSE(game.isCellPresent(Point2(3, 5)));
}

TEST_F(LevelStart, TheFirstStepReadsAndAdvancesTheProfilesDayAndCafeLevel)
{
    // The explicit cGame& return type is needed: a lambda without it would deduce a plain cGame
    // and try to return a copy. 750 is the starting score a fresh profile must take over.
    checkStartStep1ProfileRows([this]() -> cGame& { return level(); }, [this] { endLevel(); }, 750);
}

TEST_F(LevelStart, TheThirdStepShowsTheComicsOfANewStarOnce)
{
    cGame& game = build();
    ASSERT_NE(getComics(), nullptr);
    EXPECT_EQ(getComics()->getNumber(), 2);
    EXPECT_TRUE(game.isEnabled());
    // Finishing the comics is what writes the ComicsShowed2 mark that the second build below
    // depends on.
    getComics()->finish();
    EXPECT_TRUE(profileBool(u"ComicsShowed2"));
    endLevel();
    EXPECT_EQ(getComics(), nullptr);

    // The next profile start of a new player: already shown.
    cProfile::setBoolProperty(u"T_NewPlayerDefaultsSaved", false);
    // Clearing the saved-defaults flag makes the profile a new player's again, so the mark alone
    // keeps the comics away.
    build();
    EXPECT_EQ(getComics(), nullptr);
}

TEST_F(LevelStart, ALevelWithoutTheServiceUnitsStartsItsFirstDay)
{
    cGame& game = build();
    game.setFadeInOnStart(true);
    game.alphaShow();
    EXPECT_TRUE(game.isVisible());
    startDay(game);
    EXPECT_FALSE(game.isPaused());
}

namespace
{

class LevelCellWidth : public LevelWorld
{
protected:
    // Each derived fixture fills m_level in its constructor. GoogleTest constructs the fixture
    // before it calls SetUp, so the text is ready when the level is set up.
    std::string levelXml() const override { return m_level; }
    std::string m_level;
};

class LevelZeroCellWidth : public LevelCellWidth
{
protected:
    LevelZeroCellWidth() { m_level = "<L cell_width=\"0\"><Level/><Cells/></L>"; }
};

class LevelNoCellWidth : public LevelCellWidth
{
protected:
    LevelNoCellWidth() { m_level = "<L><Level/><Cells/></L>"; }
};

class LevelNegativeCellWidth : public LevelCellWidth
{
protected:
    LevelNegativeCellWidth() { m_level = "<L cell_width=\"-16\"><Level/><Cells/></L>"; }
};

// The level object itself can be made from such a document; the first start step refuses it. The
// message has to name both the file and the attribute, and the width stays 0 afterwards, so a
// value such as -16 is not kept.
void expectCellWidthError(cGame& _game)
{
    const std::string error = errorOf([&_game] { _game.start_step1(); });
    EXPECT_NE(error.find("level.xml"), std::string::npos) << error;
    EXPECT_NE(error.find("cell_width"), std::string::npos) << error;
    EXPECT_EQ(_game.getCellWidth(), 0);
}

}  // namespace

TEST_F(LevelZeroCellWidth, FailsNamingTheDocumentAndTheAttribute)
{
    expectCellWidthError(level());
}

TEST_F(LevelNoCellWidth, FailsNamingTheDocumentAndTheAttribute)
{
    expectCellWidthError(level());
}

TEST_F(LevelNegativeCellWidth, FailsNamingTheDocumentAndTheAttribute)
{
    expectCellWidthError(level());
}

namespace
{

// Files a day reads only when something happens in it, one emptied and one
// cut short.
class LevelDayFileDamaged : public LevelStart
{
protected:
    // The damaged files are written after the base's own preparation and before the level starts,
    // so the first step finds them in this state.
    void beforeStart() override
    {
        LevelStart::beforeStart();
        world.writeData("Units/Moods/Moods.xml", "");
        world.writeData("Effects/FlyingIconText.xml", "<FlyingIconText><Text");
    }
};

}  // namespace

// Refused by the level's first step, naming the file and what is wrong with
// it, rather than when the first client's mood changes or the first payment
// flies.
TEST_F(LevelDayFileDamaged, IsRefusedByTheFirstStepOfTheLevel)
{
    cGame& game = level();
    // Both files are damaged at this point, but the error reports the moods file. The second fault
    // shows only once the first is repaired.
    const std::string error = errorOf([&game] { game.start_step1(); });
    EXPECT_NE(error.find("The file is empty. filename: Units/Moods/Moods.xml"), std::string::npos)
        << error;
    world.writeData("Units/Moods/Moods.xml",
                    UnitBaseTest::sourceData("Units/Moods/Moods.xml"));
    // The same level object runs the step again: a refused first step can be repeated after the
    // file is restored.
    const std::string cut = errorOf([&game] { game.start_step1(); });
    EXPECT_NE(cut.find("filename: Effects/FlyingIconText.xml"), std::string::npos) << cut;
}
