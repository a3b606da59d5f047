// The loading screen driving the level's building steps and the steps of the
// next day, one per logic step, over a small level written by hand below (a
// barista, a table on the floor cell (3, 4), and a second floor cell); the
// end-of-game word on the game's own layout UI/EndAchieveDlg.xml with the
// panel, button sheet and sounds the build renders and synthesises.

#include <gtest/gtest.h>

#include "awards/award_manager.h"
#include "dialogs/new_day_dlg.h"
#include "frontend/comics.h"
#include "frontend/log_load.h"
#include "frontend/main_menu.h"
#include "frontend/preload.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_world.h"
#include "ui/button_table.h"
#include "ui/text_button.h"
#include "ui/view_registry.h"
#include "ui/yes_no.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

constexpr std::uint8_t kEscape = 1;

std::string loadingLevel(const char* _first_comics)
{
    return std::string(R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="BaristaWoman" Type="BaristaWoman" Pos="160 250"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Table1" Type="Mebel_table_for_2" Pos="100 100">
      <UpTable><S max_lvl="0" buy="0"/></UpTable>
      <Upgrades><U><Cells><c Pos="3,4"/></Cells></U></Upgrades>
    </Unit>
  </Level>
  <Cells>
    <Cell Pos="3 4"/>
    <Cell Pos="4 4"/>
  </Cells>
  <Comics><c>)") +
           _first_comics + R"(</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";
}

class LevelLoading : public LevelWorld
{
protected:
    std::string levelXml() const override { return loadingLevel("-1"); }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        world.writeData("UI/EndAchieveDlg.xml", UnitBaseTest::sourceData("UI/EndAchieveDlg.xml"));
        for (const char* name :
             {"UI/dialog.png", "UI/button.png", "Sounds/click.ogg", "Sounds/hover.ogg"})
            world.writeData(name, UnitBaseTest::builtData(name));
    }
    void TearDown() override
    {
        // A screen left by a failed check must not outlive the test.
        if (cLogLoad* screen = getLogLoad())
            delete screen;
        if (!m_game)
            m_game = getGame();
        LevelWorld::TearDown();
    }
    // The views of the end-of-game word alive.
    static std::vector<cYesNo*> dialogs()
    {
        std::vector<cYesNo*> found;
        for (cView* view : UI::allViews())
            if (auto* dialog = dynamic_cast<cYesNo*>(view))
                found.push_back(dialog);
        return found;
    }
    // Steps until no view fades (the dialog's fade holds every view).
    void stepPastFades()
    {
        for (Int i = 0; i < 1000 && !UI::getTransparenty().empty(); ++i)
            step();
        ASSERT_TRUE(UI::getTransparenty().empty());
    }
};

class LevelLoadingWithComics : public LevelLoading
{
protected:
    std::string levelXml() const override { return loadingLevel("2"); }
};

}  // namespace

// What each logic step leaves behind shows which building step it ran.
TEST_F(LevelLoading, BuildsALevelOneStepPerFrameInTheOrderOfTheStartSequence)
{
    new cLogLoad(cLogLoad::LOADING_LEVEL);
    EXPECT_EQ(getGame(), nullptr);
    struct sFrame
    {
        const char* what;
        Int step_after;
        Bool level;
        Int cell_width;
        std::size_t units;
        Bool player;
        Bool level_enabled;
    };
    const sFrame frames[] = {
        {"the steps counted", 1, false, 0, 0, false, false},
        {"the level object made", 2, true, 0, 0, false, false},
        {"start step 1", 3, true, 16, 0, false, false},
        {"the first unit", 3, true, 16, 1, false, false},
        {"the second unit, the last", 4, true, 16, 2, false, false},
        {"postLoadUnits", 5, true, 16, 2, false, false},
        {"start step 2: the player's unit", 6, true, 16, 2, true, false},
        {"the one client type preloaded", 7, true, 16, 2, true, false},
        {"start step 3 enables the level", 8, true, 16, 2, true, true},
    };
    UInt done = 0;
    for (const sFrame& frame : frames)
    {
        SCOPED_TRACE(frame.what);
        step();
        ++done;
        ASSERT_NE(getLogLoad(), nullptr);
        EXPECT_EQ(getLogLoad()->getStep(), frame.step_after);
        EXPECT_EQ(getLogLoad()->getDone(), done);
        EXPECT_EQ(getLogLoad()->getTotal(), 2u + 1u + 7u)
            << "two units, the generator's one client type, seven more";
        ASSERT_EQ(getGame() != nullptr, frame.level);
        if (!getGame())
            continue;
        EXPECT_EQ(getGame()->getCellWidth(), frame.cell_width);
        EXPECT_EQ(getGame()->getUnitsMap().size(), frame.units);
        EXPECT_EQ(getGame()->getPlayerUnit() != nullptr, frame.player);
        EXPECT_EQ(getGame()->isEnabled(), frame.level_enabled);
        EXPECT_FALSE(getGame()->isVisible());
    }
    EXPECT_TRUE(m_logic->isLoading()) << "the logic goes on while the screen builds";

    // The last step: the screen goes and the level fades in; the first day
    // of café level 0 starts once the new-day dialog has gone.
    step();
    EXPECT_EQ(getLogLoad(), nullptr);
    EXPECT_FALSE(m_logic->isLoading());
    cGame& game = *getGame();
    EXPECT_TRUE(game.isVisible());
    EXPECT_TRUE(game.isFadeInOnStart());
    EXPECT_FALSE(game.isPlaying());
    startDay(game);
    EXPECT_FALSE(game.isCellFree(Point2(3, 4))) << "the table stands on its cell";
    EXPECT_TRUE(game.isCellFree(Point2(4, 4)));
}

TEST_F(LevelLoading, AtOnceBuildsTheWholeLevelWithinOneCallAndShowsItWithoutAFade)
{
    cLogLoad* screen = new cLogLoad(cLogLoad::LOADING_LEVEL);
    screen->loadGame(true);
    EXPECT_EQ(screen->getDone() + 1, screen->getTotal()) << "the last step counts nothing";
    EXPECT_FALSE(screen->isVisible());
    ASSERT_NE(getGame(), nullptr);
    EXPECT_TRUE(getGame()->isVisible());
    EXPECT_FALSE(getGame()->isFadeInOnStart());
    // The screen was handed to deferred deletion: the next step ends it and
    // does not build again.
    step();
    EXPECT_EQ(getLogLoad(), nullptr);
    startDay(*getGame());
}

TEST_F(LevelLoadingWithComics, TheComicsOfANewStarPlaysBeforeTheLevelIsShown)
{
    cLogLoad* screen = new cLogLoad(cLogLoad::LOADING_LEVEL);
    screen->loadGame(true);
    ASSERT_NE(getComics(), nullptr);
    EXPECT_EQ(getComics()->getNumber(), 2);
    EXPECT_TRUE(getComics()->isVisible());
    cGame& game = *getGame();
    EXPECT_FALSE(game.isVisible());
    EXPECT_FALSE(game.isPlaying());
    EXPECT_FALSE(game.getUnitById(u"BaristaWoman")->isEnabled());
}

// Day 1 of week 0: the balance panel comes first, then the screen of the
// next day.
TEST_F(LevelLoading, PreparesTheNextDayOneStepPerFrameAndThenStartsIt)
{
    cProfile::setIntProperty(u"T_DayNumber", 1);
    cGame& game = build();
    game.alphaShow();
    ASSERT_NE(game.getBalancePanel(), nullptr);
    ASSERT_FALSE(game.isPlaying());
    ASSERT_EQ(game.getStaffConfiguration(), u"NoStaff");
    ASSERT_TRUE(game.isCellFree(Point2(3, 4)));

    new cLogLoad(cLogLoad::LOADING_NEXT_DAY);
    struct sFrame
    {
        const char* what;
        Int step_after;
        Bool balance_panel;
        const char16_t* staff;
        Bool table_cell_free;
    };
    const sFrame frames[] = {
        {"the set-up", 101, true, u"NoStaff", true},
        {"startGame_step1 takes the balance panel away", 102, false, u"NoStaff", true},
        {"postBalanceLoad_step1 hires the staff", 104, false, u"Barista", true},
        {"postBalanceLoad_step3 puts the units on the floor", 105, false, u"Barista", false},
        {"startGame_step21", 106, false, u"Barista", false},
    };
    for (const sFrame& frame : frames)
    {
        SCOPED_TRACE(frame.what);
        step();
        ASSERT_NE(getLogLoad(), nullptr);
        EXPECT_EQ(getLogLoad()->getStep(), frame.step_after);
        EXPECT_EQ(game.getBalancePanel() != nullptr, frame.balance_panel);
        EXPECT_EQ(game.getStaffConfiguration(), frame.staff);
        EXPECT_EQ(game.isCellFree(Point2(3, 4)), frame.table_cell_free);
        EXPECT_FALSE(game.isPlaying());
        EXPECT_TRUE(dialogs().empty());
    }
    step();
    EXPECT_EQ(getLogLoad(), nullptr);
    EXPECT_FALSE(game.isPlaying()) << "until the new-day dialog has gone";
    startDay(game);
}

// The word shows once, pauses the level, and either answer lets it play on.
TEST_F(LevelLoading, TheEndOfGameWordPausesTheDayUntilItIsAnswered)
{
    cProfile::setIntProperty(u"T_DayNumber", 1);
    cGame& game = build();
    game.alphaShow();
    game.setEndAchieveDlgFlag(true);
    new cLogLoad(cLogLoad::LOADING_NEXT_DAY);
    step();
    step();
    step();
    EXPECT_TRUE(dialogs().empty());
    step();
    EXPECT_FALSE(game.getEndAchieveDlgFlag());
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_TRUE(game.isPaused());
    stepPastFades();
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_TRUE(dialogs()[0]->isAbsoluteVisible());

    // Escape answers no: the level still plays on.
    m_script->strokeKey(kEscape);
    step();
    EXPECT_FALSE(game.isPaused());
    EXPECT_TRUE(dialogs().empty());

    for (Int i = 0; i < 10 && getLogLoad(); ++i)
        step();
    EXPECT_EQ(getLogLoad(), nullptr);
    startDay(game);
    EXPECT_TRUE(dialogs().empty()) << "shown once";
}

// The word still open when the loading screen has gone: the new-day dialog
// stays, by its time or by Enter, until the word is answered; the answer lets
// the level play on, and the dialog's close starts the day.
TEST_F(LevelLoading, TheNewDayDialogWaitsForTheEndOfGameWordsAnswer)
{
    cProfile::setIntProperty(u"T_DayNumber", 1);
    cGame& game = build();
    game.alphaShow();
    game.setEndAchieveDlgFlag(true);
    new cLogLoad(cLogLoad::LOADING_NEXT_DAY);
    // The word's fade holds every view for a while.
    for (Int i = 0; i < 1000 && getLogLoad(); ++i)
        step();
    ASSERT_EQ(getLogLoad(), nullptr);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_TRUE(game.isEndAchieveDlgOpen());
    EXPECT_TRUE(game.getNewDayDlg()->isTerminationHeld());
    stepPastFades();
    // The word has one answer: the log names no button its layout lacks.
    const std::string shown = describeButtons(*dialogs()[0]).c_str();
    EXPECT_NE(shown.find("YesButton "), std::string::npos) << shown;
    EXPECT_EQ(shown.find("NoButton"), std::string::npos) << shown;
    for (Int i = 0; i < 1000; ++i)
        step();
    EXPECT_TRUE(game.getNewDayDlg()->isVisible()) << "its time has run out long ago";
    EXPECT_TRUE(game.isPaused());

    // Enter answers the word (its button is the default); the dialog may
    // close from now on.
    m_script->strokeKey(kEnterKey);
    step();
    EXPECT_TRUE(dialogs().empty());
    EXPECT_FALSE(game.isEndAchieveDlgOpen());
    EXPECT_FALSE(game.isPaused());
    EXPECT_FALSE(game.getNewDayDlg()->isTerminationHeld());
    m_script->strokeKey(kEnterKey);
    for (Int i = 0; i < 500 && game.getNewDayDlg()->isVisible(); ++i)
        step();
    EXPECT_FALSE(game.getNewDayDlg()->isVisible());
    EXPECT_TRUE(game.isPlaying());
}

// A player chosen opens the main menu; its Timed start button removes it and
// opens the loading screen, which builds the level frame by frame until the
// level is shown.
TEST_F(LevelLoading, TheMainMenusStartButtonOpensTheLoadingScreenOfATimedGame)
{
    getGameConfig().setGameMode(false);
    cGame::s_oneHourTimer = 5.0f;
    delete new cProfile(u"Anna");
    cPreload::createMainMenu(false, true);
    cMainMenu* menu = getMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isAbsoluteEnabled());
    EXPECT_EQ(cGame::s_oneHourTimer, 3600.0f) << "the player's managers start again";
    EXPECT_EQ(getLogLoad(), nullptr);

    cButtonPrototype* start = menu->getStartButton();
    start->getClickCallback()(start);
    step();
    EXPECT_EQ(getMainMenu(), nullptr);
    ASSERT_NE(getLogLoad(), nullptr);
    EXPECT_EQ(getLogLoad()->getLoading(), cLogLoad::LOADING_LEVEL);
    EXPECT_TRUE(getGameConfig().isTimedMode());
    EXPECT_TRUE(getGameConfig().isGameStarted());
    EXPECT_TRUE(isTimedModeForProfile());

    for (Int i = 0; i < 100 && getLogLoad(); ++i)
        step();
    EXPECT_EQ(getLogLoad(), nullptr);
    ASSERT_NE(getGame(), nullptr);
    EXPECT_TRUE(getGame()->isVisible());
    EXPECT_EQ(cMainMenu::getFixedBack(), nullptr) << "the level took the menu's background away";
    getGameConfig().setGameStarted(false);
    delete getAwardManager();
    delete getProfile();
}
