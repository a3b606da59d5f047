// The in-level HUD over a level of the tips' world, laid out by the
// "LevelUI" written below: the goal and money views of the score, the stars
// bar and the new-star effect, the recipe-book button's winks and textures,
// the tips that hold the buttons back, the tooltips, and the scenes with
// their effects.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "awards/award_manager.h"
#include "awards/scoped_award_manager.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "hud/game_menu.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "hud/watch.h"
#include "level/game_config.h"
#include "level_world_for_tips.h"
#include "ui/anim_button.h"
#include "ui/pyro_effect.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "ui/textured_button.h"
#include "ui/view_registry.h"
#include "units/unit_progress.h"

using namespace Engine;

namespace
{

// Puts this layout in place of the LevelUI section of the suites' Game.xml, builds a level on a
// cHudGame and checks what the HUD shows for given figures. A test sets the figures through
// cHudGame's setters, calls a refresh or one of the static button handlers directly, and reads the
// views back. hud() builds the level on first use and ui() goes through it, so either may be
// called first. Sounds are read from a log that heardTimes() empties, and frame() moves time on
// where winks, effects or keys need it. Many expected values below come from the numbers in this
// layout.
const char* const kLevelUI = R"(<LevelUI Visible="1" Enable="1"
    upgrade_scene_title_pos="400 60" upgrade_scene_title_string="IDS_UPGRADE_TIME"
    restoration_scene_title_string="IDS_RESTORATION">
  <full_score_back_pic Visible="1" Enable="1" position="120 40" size="200 60"
      with_progress_pic="UI/button.png" without_progress_pic="UI/dialog.png"/>
  <Watch Visible="1" Enable="1" position="40 40" size="64 64" period="1" min_alpha="0.5">
    <TimeLayer Visible="1" anim_columns="13" anim_rows="1" frames_count="13" size="64 64"/>
    <Overlay Visible="1" size="64 64"/>
  </Watch>
  <StarsProgress Visible="1" position="300 20" size="172 20" deep="10"/>
  <ScoreProgress Visible="1" position="120 80" size="100 10"/>
  <FullScoreProgressTickPic Visible="0" position="230 80" size="16 16"/>
  <FullScoreProgressTickPyro pyro_file="Effects/cloud.pyro" Visible="1" Enable="1" position="230 80" UseOffset="1"/>
  <ScoreText Visible="1" position="120 40" size="80 20" Localized="0"/>
  <SceneTitleButton position="10 10" size="200 40"/>
  <SceneTitleText Visible="1" position="5 5" size="180 30" Localized="0"/>
  <RecipesButton Visible="1" Enable="1" position="200 40" size="40 40"
      recipes_btn_without_new_texture_n="UI/button.png" recipes_btn_without_new_texture_h="UI/dialog.png"
      recipes_btn_with_new_texture_n="UI/dialog.png" recipes_btn_with_new_texture_p="UI/button.png">
    <winks winks="3" wink_time="1" repetition_after_sleep_time="2"/>
  </RecipesButton>
  <NewStarInStarsProgressPyro pyro_file="Effects/cloud.pyro" Visible="1" Enable="1" position="12 3" deep="5"/>
</LevelUI>)";

// The level with the figures the HUD reads set by the test.
class cHudGame : public cGame
{
public:
    // Writes the fields alone and refreshes nothing, so the display keeps the old figures until
    // the test calls updateScoreText().
    void setScores(Int _global, Int _level)
    {
        m_global_score = _global;
        m_level_score = _level;
    }
    // The HUD takes the day's goal from m_day_clients_count, so this is the figure the score is
    // measured against.
    void setGoal(Int _goal) { m_day_clients_count = _goal; }
    void setExpenses(Int _expenses) { m_total_expenses = _expenses; }
    // The two flags are independent: a day can be running and finished at once, and the goal's
    // wink depends on that difference.
    void setInProgress(Bool _running, Bool _finished)
    {
        m_level_running = _running;
        m_level_finished = _finished;
    }
    void setShopLevel(Int _level) { m_shop_level = _level; }
    void setAllStarsOpened(Bool _opened) { m_all_stars_opened = _opened; }
    // _done of _all tasks completed.
    void setTasks(Int _done, Int _all)
    {
        // assign() replaces the whole list, so completed tasks of an earlier row do not carry
        // over. _done must not exceed _all, or the loop would write past the end.
        m_tasks.assign(std::size_t(_all), cTask());
        for (Int i = 0; i < _done; ++i)
            m_tasks[std::size_t(i)].completed = true;
    }
};

class LevelUI : public TipsTest::TipsWorld
{
protected:
    void beforeStart() override
    {
        TipsTest::TipsWorld::beforeStart();
        std::string game = LevelTest::kGameXml;
        const auto from = game.find("<LevelUI>");
        const auto to = game.find("</LevelUI>") + std::string("</LevelUI>").size();
        // Cuts from the opening tag through the end of the closing one, since kLevelUI brings
        // both. The search needs the tag without attributes in kGameXml; if it were not found,
        // replace() would throw.
        game.replace(from, to - from, kLevelUI);
        world.writeData("Game.xml", game);
        world.writeData(
            "Effects/upgrade-time.xml",
            R"(<Root><Effect pyro_file="Effects/cloud.pyro" Visible="1" Enable="1" LiveTime="0.5"/></Root>)");
        // This file holds two effects and the one above a single effect, in line with the two
        // effects expected of the restoration scene and the one of the upgrade scene.
        world.writeData(
            "Effects/cloud.xml",
            R"(<Root><Effect pyro_file="Effects/cloud.pyro" Visible="1" Enable="1"/>)"
            R"(<Effect2 pyro_file="Effects/cloud.pyro" Visible="1" Enable="1"/></Root>)");
    }

    cHudGame& hud()
    {
        if (!m_hud_game)
        {
            m_hud_game = new cHudGame();
            // m_game is set before build() so that the level built is this object, with its
            // setters. A build that throws is turned into text and reported as a failed check with
            // its message.
            m_game = m_hud_game;
            const std::string error = LevelTest::errorOf([&] { build(); });
            EXPECT_EQ(error, "");
            m_catalogue = std::make_unique<cGameSounds>();
            startSounds();
        }
        return *m_hud_game;
    }
    cLevelUI& ui() { return *hud().getLevelUI(); }

    // Counts the logged names that contain _sound, then clears the whole log, other sounds
    // included. Two sounds can therefore not be counted from the same stretch, and a call whose
    // result is dropped serves to start afresh.
    Int heardTimes(const std::string& _sound)
    {
        Int times = 0;
        for (const std::string& name : m_sounds->played)
            times += name.find(_sound) != std::string::npos ? 1 : 0;
        m_sounds->played.clear();
        return times;
    }
    // One frame of 0.25 s.
    void frame()
    {
        // A frame of 250 ms means 4 frames a second, so the lowest rate is first set to 2, below
        // that. The clock must move before process(), which is what sees the elapsed time.
        Engine::getTimer()->setMinFps(2.0f);
        m_clock.advance(250);
        m_logic->process();
    }

    void TearDown() override
    {
        // The sound catalogue made in hud() goes before the base takes its world down.
        m_catalogue.reset();
        TipsTest::TipsWorld::TearDown();
    }

    // The same object as the base's m_game, kept under its own type to reach the setters. The
    // fixture does not delete it.
    cHudGame* m_hud_game = nullptr;
    std::unique_ptr<cGameSounds> m_catalogue;
};

TEST_F(LevelUI, TheGoalWinksOnceWhileTheDayRunsAndTheTickFollowsTheScore)
{
    cHudGame& game = hud();
    cLevelUI& level_ui = ui();
    getGameConfig().setGameMode(true);
    game.setGoal(100);
    game.setInProgress(true, false);
    heardTimes("");

    // A goal of 0 counts as reached: the tick stands from init on.
    game.setScores(0, 0);
    // At 0 of 100 this refresh takes the standing tick down. Without it the 150 below would find
    // the tick already shown, and neither sound nor effect would come.
    level_ui.updateScoreText();
    game.setScores(0, 150);
    // The refresh asks for the money award: 150 reaches a Need of 150.
    const AwardsTest::cScopedAwardManager awards;
    // The Need sits on the fourth entry to match AWARD04; the three empty entries before it only
    // keep the places.
    const std::string needs = "<R><Awards><A/><A/><A/><A Need=\"150\"/></Awards></R>";
    cXML needs_doc(needs.data(), int(needs.size()));
    awards->loadXML(&needs_doc);
    // Cleared first, so that finding the award obtained further down proves that the refresh
    // granted it.
    cAwardManager::setAwardObtained(AWARD04_X_MONEY_RECEIVED, false);
    heardTimes("");
    level_ui.updateScoreText();
    EXPECT_EQ(level_ui.getScoreText()->getText(), u"150");
    EXPECT_EQ(level_ui.getCalculatedScoreText()->getText(), u"100");
    EXPECT_FLOAT_EQ(level_ui.getScoreProgress()->getValue(), 1.0f) << "capped at full";
    EXPECT_TRUE(level_ui.getFullScoreProgressTickPic()->isVisible());
    EXPECT_EQ(level_ui.getScoreProgressWink().getWinksLeft(), getGameConfig().winks);
    ASSERT_TRUE(level_ui.getFullScoreProgressTickPyro());
    EXPECT_TRUE(level_ui.getFullScoreProgressTickPyro()->isRunning());
    EXPECT_EQ(heardTimes("balance_task_complete"), 1);
    // This is the layout's with_progress_pic: the score plate has one picture for the goal view
    // and another for the money view.
    EXPECT_EQ(level_ui.getFullScoreBackPic()->getPictureName(), "ui/button.png");
    EXPECT_TRUE(cAwardManager::isAwardObtained(AWARD04_X_MONEY_RECEIVED));

    // The wink and the effect are stopped by hand, so that the second time the goal is reached
    // shows which of them starts again.
    level_ui.getScoreProgressWink().resetWinksEffect();
    level_ui.getFullScoreProgressTickPyro()->stop();
    // Falling back to 90 of 100 takes the tick down and sets the bar to 0.9, which makes the goal
    // reachable a second time.
    game.setScores(0, 90);
    level_ui.updateScoreText();
    EXPECT_FALSE(level_ui.getFullScoreProgressTickPic()->isVisible());
    EXPECT_FLOAT_EQ(level_ui.getScoreProgress()->getValue(), 0.9f);

    // A score equal to the goal is enough: 100 of 100 brings the tick back.
    game.setScores(0, 100);
    level_ui.updateScoreText();
    EXPECT_TRUE(level_ui.getFullScoreProgressTickPic()->isVisible());
    EXPECT_TRUE(level_ui.getFullScoreProgressTickPyro()->isRunning()) << "the effect repeats";
    EXPECT_EQ(heardTimes("balance_task_complete"), 1) << "and the sound";
    EXPECT_FALSE(level_ui.getScoreProgressWink().isWinking()) << "the wink does not";

    // The score has not changed and the tick is up, so a further refresh must stay silent; the
    // effects belong to the tick's appearing.
    level_ui.updateScoreText();
    EXPECT_EQ(heardTimes("balance_task_complete"), 0) << "shown already";
}

TEST_F(LevelUI, AGoalReachedAfterTheDayEndedShowsTheTickButDoesNotWink)
{
    cHudGame& game = hud();
    getGameConfig().setGameMode(true);
    game.setGoal(100);
    // Running and finished together: the day is over but the level has not stopped yet.
    game.setInProgress(true, true);
    game.setScores(0, 0);
    ui().updateScoreText();
    heardTimes("");
    game.setScores(0, 120);
    ui().updateScoreText();
    EXPECT_TRUE(ui().getFullScoreProgressTickPic()->isVisible());
    EXPECT_EQ(heardTimes("balance_task_complete"), 1);
    EXPECT_FALSE(ui().getScoreProgressWink().isWinking());
    // Still false with 120 against a goal of 100, so isGoalReached() does not follow from the
    // score alone.
    EXPECT_FALSE(ui().isGoalReached());
}

TEST_F(LevelUI, TheMoneyViewShowsTheGlobalScoreWithTheDaysAndNeverBelowZero)
{
    cHudGame& game = hud();
    struct sRow
    {
        const char* what;
        Bool timed;
        Int global, score, expenses;
        Bool finished;
        const char16_t* shown;
    };
    // While the day runs the expenses are left out: 1000 + 250 = 1250. Once it is finished they
    // are taken off: 1250 - 300 = 950. In the last row 0 + 100 - 300 = -200 is shown as 0.
    const sRow rows[] = {
        {"relaxed, running", false, 1000, 250, 300, false, u"1250"},
        {"relaxed, finished", false, 1000, 250, 300, true, u"950"},
        {"relaxed, finished in the red", false, 0, 100, 300, true, u"0"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        getGameConfig().setGameMode(row.timed);
        game.setScores(row.global, row.score);
        game.setExpenses(row.expenses);
        game.setInProgress(true, row.finished);
        ui().updateScoreText();
        EXPECT_EQ(ui().getScoreText()->getText(), row.shown);
        // The money view has no goal, so the bar, the goal's figure and picture and the tick are
        // all hidden, and the plate takes the layout's without_progress_pic.
        EXPECT_FALSE(ui().getScoreProgress()->isVisible());
        EXPECT_FALSE(ui().getCalculatedScoreText()->isVisible());
        EXPECT_FALSE(ui().getCalculatedScorePic()->isVisible());
        EXPECT_FALSE(ui().getFullScoreProgressTickPic()->isVisible());
        EXPECT_EQ(ui().getFullScoreBackPic()->getPictureName(), "ui/dialog.png");
    }
}

TEST_F(LevelUI, TheBalancePanelBringsTheMoneyViewInTimedModeToo)
{
    cHudGame& game = hud();
    getGameConfig().setGameMode(true);
    game.setScores(500, 20);
    game.setInProgress(false, true);
    game.setExpenses(0);
    ASSERT_FALSE(game.isBalancePanelShown());
    ui().updateScoreText();
    // A finished day is not enough to change the view in the Timed mode: until the panel is shown
    // the day's score stands alone.
    EXPECT_EQ(ui().getScoreText()->getText(), u"20");
    // The panel's start refreshes the display itself: between days the
    // player sees the money, not the day's score.
    game.showBalanceLayer();
    ASSERT_TRUE(game.isBalancePanelShown());
    // The savings and the day's money together, 500 + 20 = 520, with the expenses set to 0 above.
    EXPECT_EQ(ui().getScoreText()->getText(), u"520") << "shown by the panel's start";
    ui().updateScoreText();
    EXPECT_EQ(ui().getScoreText()->getText(), u"520");
    EXPECT_FALSE(ui().getScoreProgress()->isVisible());
}

TEST_F(LevelUI, TheStarsBarFillsAStarALevelAndTheNextWithTheTasks)
{
    cHudGame& game = hud();
    struct sRow
    {
        Int level, done, all;
        Bool all_opened;
        Float value;
    };
    // The values fit 9 + 30 * (level + done / all) over the bar's width of 172: level 2 with one
    // task of two gives 9 + 60 + 15 = 84. With no tasks the share counts as 0, so nothing is
    // divided by zero. With all stars opened the bar is full whatever the tasks say.
    const sRow rows[] = {
        {0, 0, 0, false, 9.0f / 172.0f},
        {2, 1, 2, false, 84.0f / 172.0f},
        {4, 3, 3, false, 159.0f / 172.0f},
        {4, 0, 3, true, 1.0f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.level);
        game.setShopLevel(row.level);
        game.setTasks(row.done, row.all);
        game.setAllStarsOpened(row.all_opened);
        ui().updateStarsProgress();
        EXPECT_FLOAT_EQ(ui().getStarsProgress()->getValue(), row.value);
    }
}

TEST_F(LevelUI, TheNewStarEffectStandsOnTheStarBeingEarnedAndASecondReplacesTheFirst)
{
    cHudGame& game = hud();
    game.setShopLevel(3);
    ui().showNewStarPyroInStarsProgress(true);
    cPyroEffect* first = ui().getNewStarPyro();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getParent(), nullptr) << "a top-level effect";
    EXPECT_TRUE(first->isRunning());
    const Vector2 bar = ui().getStarsProgress()->getPosition();
    // The layout's offset (12, 3) with 30 for each of the three stars already earned, 90 in all.
    // The effect has no parent, so the bar's own position has to be added.
    EXPECT_EQ(first->getPosition(), bar + Vector2(12.0f + 90.0f, 3.0f));
    EXPECT_FLOAT_EQ(first->getDeep(), ui().getStarsProgress()->getDeep() + 5.0f);

    // The id is taken while the first effect is alive. After freeAll() the pointer may no longer
    // be used, and the registry can only be asked by id.
    const ViewId first_id = first->getId();
    ui().showNewStarPyroInStarsProgress(true);
    EXPECT_NE(ui().getNewStarPyro(), nullptr);
    // Read before freeAll(): the replaced effect is stopped and hidden at once, but its memory
    // goes later.
    EXPECT_FALSE(first->isRunning());
    EXPECT_FALSE(first->isVisible());
    cScavenger::freeAll();
    EXPECT_FALSE(UI::allViews().containsId(first_id)) << "the first goes";

    // Passing false takes the effect away and leaves no pointer behind.
    ui().showNewStarPyroInStarsProgress(false);
    EXPECT_EQ(ui().getNewStarPyro(), nullptr);
}

TEST_F(LevelUI, TheRecipeBookButtonWinksInSeriesOnlyWhenAsked)
{
    hud();
    cWinkEffect& wink = ui().getRecipesBtnWink();
    cOverlayButton* button = ui().getRecipesButton();
    ASSERT_EQ(wink.getControl(), button);
    // Clears any winks left from building the level, so that the counts below come from the calls
    // made here.
    wink.resetWinksEffect();

    ui().winkRecipesBookButton();
    EXPECT_EQ(wink.getWinksLeft(), 3) << "one series when idle";
    EXPECT_FALSE(wink.isSleeping());
    wink.processWinksEffect();
    // Taken after one round of processing; a series started anew by the next call would show as a
    // different time left.
    const Float half = wink.getHalfWinkTimeLeft();
    ui().winkRecipesBookButton();
    EXPECT_EQ(wink.getWinksLeft(), 3) << "during a series: nothing";
    EXPECT_EQ(wink.getHalfWinkTimeLeft(), half);

    // Series that repeat: in the pause, the next series starts at once.
    wink.wink(1, 2.0f);
    // Runs up to the pause between two series. The limit of 8 frames, 2 s in all, keeps the test
    // from hanging, and the assertion after the loop catches a pause that never came.
    for (Int i = 0; i < 8 && !wink.isSleeping(); ++i)
        frame(), wink.processWinksEffect();
    ASSERT_TRUE(wink.isSleeping());
    ui().winkRecipesBookButton();
    EXPECT_FALSE(wink.isSleeping());
    EXPECT_EQ(wink.getSleepLeft(), 0.0f);

    // No new recipe: the textures without the label, no wink.
    ui().updateRecipesBookButton();
    EXPECT_FALSE(wink.isWinking());
    EXPECT_EQ(button->getPictureOfState(BS_NORMAL), ui().getRecipesBtnTexture(0));
    EXPECT_EQ(button->getPictureOfState(BS_HOVER), ui().getRecipesBtnTexture(1));
    // The layout names no pressed picture for the book without a new recipe, so the slot stays
    // empty and the button receives null and not a substitute.
    EXPECT_EQ(button->getPictureOfState(BS_PRESSED), nullptr) << "an empty slot";

    ui().updateRecipesBtnTextures(true);
    // The slots with the label start at 4 and keep the order of the first ones: normal is 4 + 0
    // and pressed 4 + 2.
    EXPECT_EQ(button->getPictureOfState(BS_NORMAL), ui().getRecipesBtnTexture(4));
    EXPECT_EQ(button->getPictureOfState(BS_PRESSED), ui().getRecipesBtnTexture(6));
    // The two normal pictures must differ, or the checks above could not tell which set was
    // applied.
    EXPECT_NE(ui().getRecipesBtnTexture(4), ui().getRecipesBtnTexture(0));
}

TEST_F(LevelUI, TipsHoldTheButtonsBackAndTheDiaryButtonStopsTipSixteen)
{
    cHudGame& game = hud();
    game.pause();
    game.unpause();
    struct sRow
    {
        Int tip;
        Bool menu, calendar, diary;
    };
    // Index -1 stands for no active tip. Tip 16 holds back the menu and the calendar but lets the
    // diary through, while tip 17 holds back all three.
    const sRow rows[] = {
        {-1, true, true, true},
        {16, false, false, true},
        {17, false, false, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.tip);
        cTutorialManager& tutorial = freshManager();
        if (row.tip >= 0)
        {
            ASSERT_TRUE(tutorial.checkAndShow(eTips(row.tip), cTutorialManager::TT_Common, false,
                                              nullptr, Vector2(0.0f, 0.0f), false));
        }
        ASSERT_EQ(tutorial.getActiveTipIndex(), row.tip);

        // The handlers are static and take the pressed button as their argument, so the test can
        // call them without moving a mouse.
        cLevelUI::s_onMenuBtn(ui().getMenuButton());
        EXPECT_EQ(game.getGameMenu()->isVisible(), row.menu);
        // What was opened is closed and hidden before the next button is tried. An open menu
        // leaves the level paused, and the calendar check below reads isPaused().
        if (row.menu)
            game.closeGameMenu(), game.getGameMenu()->hide();

        cLevelUI::s_onDateBtnClick(ui().getDateButton());
        EXPECT_EQ(game.isPaused(), row.calendar) << "the calendar pauses";
        if (row.calendar)
        {
            game.closeCalendarPanel();
            game.getCalendarPanel()->hide();
        }

        cLevelUI::s_onTaskDiaryBtnClick(ui().getTaskDiaryButton());
        EXPECT_EQ(game.isTaskDiaryVisible(), row.diary);
        if (row.tip == 16)
        {
            EXPECT_EQ(tutorial.getActiveTipIndex(), -1) << "the diary button stopped it";
        }
        if (row.diary)
        {
            game.closeTaskDiaryPanel();
            game.getTaskDiaryPanel()->hide();
        }
        // Brings the level back for the next row: no tip, not paused, and 1.5 s of frames passed.
        tutorial.cancelActiveTip();
        game.pause();
        game.unpause();
        for (Int i = 0; i < 6; ++i)
            frame();
    }
}

// The HUD asks the level whatever tip is shown; the level itself keeps the
// book shut under some of them.
TEST_F(LevelUI, TheRecipeButtonAsksForTheBookWhateverTipIsShown)
{
    cHudGame& game = hud();
    cTutorialManager& tutorial = freshManager();
    ASSERT_TRUE(tutorial.checkAndShow(eTips(17), cTutorialManager::TT_Common, false, nullptr,
                                      Vector2(0.0f, 0.0f), false));
    // Tip 17 held back the three buttons of the test above. Here only the panel's existence is
    // checked, since whether it opens is up to the level.
    cLevelUI::s_onRecipesButton(ui().getRecipesButton());
    EXPECT_NE(game.getRecipesPanel(), nullptr) << "asked for";
    tutorial.cancelActiveTip();
    cLevelUI::s_onRecipesButton(ui().getRecipesButton());
    // With the tip cancelled the same handler also gets the book shown.
    ASSERT_TRUE(game.getRecipesPanel());
    EXPECT_TRUE(game.getRecipesPanel()->isVisible());
}

TEST_F(LevelUI, TheButtonsTooltipsNameTheirDescriptionAndTheTaskCounts)
{
    cHudGame& game = hud();
    game.setTasks(4, 9);
    cTooltipManager& tooltips = *getTooltipManager();
    cLevelUI::s_onTaskDiaryBtnHover(ui().getTaskDiaryButton());
    EXPECT_EQ(tooltips.getDescriptionId(), cTooltipManager::DI_TaskDiary);
    // The counts are passed as text in a fixed order, completed tasks first and then all of them.
    EXPECT_EQ(tooltips.getDescriptionParam(0), u"4");
    EXPECT_EQ(tooltips.getDescriptionParam(1), u"9");

    // Each row pairs a hover handler with its button; the tooltip must remember that button as
    // well as the description.
    const struct
    {
        void (*hover)(cView*);
        cView* button;
        cTooltipManager::eDescriptionId id;
    } rows[] = {
        {&cLevelUI::s_onDateBtnHover, ui().getDateButton(), cTooltipManager::DI_Date},
        {&cLevelUI::s_onRecipesBtnHover, ui().getRecipesButton(), cTooltipManager::DI_Recipes},
    };
    for (const auto& row : rows)
    {
        row.hover(row.button);
        EXPECT_EQ(tooltips.getDescriptionId(), row.id);
        EXPECT_EQ(tooltips.getDescriptionButton(), row.button);
    }
    ui().showRecipesBookBtnSmartTip();
    EXPECT_EQ(tooltips.getDescriptionId(), cTooltipManager::DI_RecipesSmartTip);
}

TEST_F(LevelUI, EachSceneHasItsPlateTitleAndEffects)
{
    hud();
    cLevelUI& level_ui = ui();
    // The layout gives (5, 5) for the title and (10, 10) for its plate, yet the difference is (5,
    // 5): the title's place counts from the plate, so it moves along with it.
    const Vector2 text_offset =
        level_ui.getSceneTitleText()->getPosition() - level_ui.getSceneTitleButton()->getPosition();
    EXPECT_EQ(text_offset, Vector2(5.0f, 5.0f)) << "the title is laid out on its plate";

    level_ui.enable(cLevelUI::SCENE_UPGRADE);
    cPyroEffect* upgrade = level_ui.getSceneEffect();
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(level_ui.getSceneEffect2(), nullptr);
    EXPECT_TRUE(level_ui.getSceneTitleButton()->isVisible());
    EXPECT_EQ(level_ui.getSceneTitleButton()->getPosition(), Vector2(400.0f, 60.0f));
    EXPECT_EQ(level_ui.getSceneTitleText()->getText(), u"IDS_UPGRADE_TIME");
    // Kept for the registry check after freeAll(), when the effect itself can no longer be read.
    const ViewId upgrade_id = upgrade->getId();

    // Hidden by hand to show which scene touches the score plate: the restoration leaves it
    // hidden, the level scene shows it again.
    level_ui.getFullScoreBackPic()->hide();
    level_ui.enable(cLevelUI::SCENE_RESTORATION);
    // The old effect may still be read here because deletion is put off until freeAll() below.
    EXPECT_FALSE(upgrade->isVisible()) << "discarded";
    ASSERT_TRUE(level_ui.getSceneEffect());
    ASSERT_TRUE(level_ui.getSceneEffect2());
    EXPECT_NE(level_ui.getSceneEffect(), level_ui.getSceneEffect2());
    EXPECT_EQ(level_ui.getSceneEffect()->getParent(), &level_ui);
    EXPECT_EQ(level_ui.getSceneTitleText()->getText(), u"IDS_RESTORATION");
    // The layout gives a title position for the upgrade scene alone, and the restoration's plate
    // stands in the same place. The title follows at (400 + 5, 60 + 5).
    EXPECT_EQ(level_ui.getSceneTitleButton()->getPosition(), Vector2(400.0f, 60.0f));
    EXPECT_EQ(level_ui.getSceneTitleText()->getPosition(), Vector2(405.0f, 65.0f));
    EXPECT_FALSE(level_ui.getFullScoreBackPic()->isVisible()) << "left as it was";
    cScavenger::freeAll();
    EXPECT_FALSE(UI::allViews().containsId(upgrade_id));

    // Going back to the level drops both effects and hides the title's plate.
    level_ui.enable(cLevelUI::SCENE_LEVEL);
    EXPECT_EQ(level_ui.getSceneEffect(), nullptr);
    EXPECT_EQ(level_ui.getSceneEffect2(), nullptr);
    EXPECT_FALSE(level_ui.getSceneTitleButton()->isVisible());
    EXPECT_TRUE(level_ui.getFullScoreBackPic()->isVisible());
}

// The upgrade effect's file gives it half a second: it discards itself.
// The HUD must not hand it to deferred deletion a second time (ASan would
// see the freed view).
TEST_F(LevelUI, AnEffectThatEndedByItselfIsNotDiscardedAgain)
{
    cHudGame& game = hud();
    game.pause();
    game.unpause();
    ui().show();
    ui().enable();
    ui().enable(cLevelUI::SCENE_UPGRADE);
    ASSERT_TRUE(ui().getSceneEffect());
    // Taken before the frames run, since the effect will be gone by the time it is looked up.
    const ViewId id = ui().getSceneEffect()->getId();
    // Four frames of 0.25 s make 1 s, twice the effect's life of 0.5 s, so it has surely ended and
    // been freed.
    for (Int i = 0; i < 4; ++i)
        frame();
    EXPECT_EQ(ui().getSceneEffect(), nullptr) << "its end cleared the field";
    EXPECT_FALSE(UI::allViews().containsId(id));
    // Leaving the scene would discard its effect, but the field is already null; freeAll() then
    // carries out whatever deletions are waiting.
    ui().enable(cLevelUI::SCENE_LEVEL);
    cScavenger::freeAll();
}

TEST_F(LevelUI, EscapeOpensTheMenuOnceWhileTheHudIsEnabled)
{
    cHudGame& game = hud();
    game.setInProgress(true, false);
    ui().show();
    game.pause();
    game.unpause();
    // The key counts only while the HUD and its parents are enabled, so this is checked before the
    // press to keep a wrong setup from looking like a key that failed.
    ASSERT_TRUE(ui().isAbsoluteEnabled());
    // The press and the release each get a frame of their own, so the input is processed in both
    // states.
    m_script->pressKey(1);
    frame();
    m_script->releaseKey(1);
    frame();
    EXPECT_TRUE(game.isPaused());
    EXPECT_TRUE(game.getGameMenu()->isVisible());
    // After the release the menu is still coming in or shown and not fading out, so one stroke of
    // the key did not close it again.
    EXPECT_EQ(game.getGameMenu()->getAlphaState(), cAlphaBack::AS_SHOW);
}

}  // namespace
