// The level paused and resumed around its panels, on a level of one rug: the
// running flag, the balance screen's own pause, the tooltips and the active
// tip's view; the menu, calendar, diary and recipe book; the new-star dialog
// and the awards shown in the middle of a day; and the switches: Escape, the
// panels under the exit panel and the depth view.

#include <gtest/gtest.h>

#include "awards/scoped_award_manager.h"
#include "awards/award.h"
#include "awards/award_info_panel.h"
#include "awards/award_manager.h"
#include "hud/balance_panel.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "level_world.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// Key codes handed to the scripted keyboard, m_script, by the Escape and depth view tests.
constexpr std::uint8_t kEscapeKey = 1;
constexpr std::uint8_t kLeftShiftKey = 42;

// Levels here are built inside the test bodies, so a test can set the profile first or go through
// several levels in a loop. The tutorial and award managers are reached through global getters
// rather than through the level, so what a test changes in them has to be undone apart from ending
// the level.
class LevelPausePanels : public LevelWorld
{
protected:
    std::string levelXml() const override { return kRugLevel; }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        world.writeData("DeepCheat.xml", UnitBaseTest::sourceData("DeepCheat.xml"));
        world.writeData("UI/dialog.png", UnitBaseTest::builtData("UI/dialog.png"));
    }
    void SetUp() override
    {
        LevelWorld::SetUp();
    }
    // showTip leaves the tutorial switched on and a test may end with its tip still active. Both
    // are undone before the base class takes the world down, so that neither reaches the next
    // test.
    void TearDown() override
    {
        tutorial().cancelActiveTip();
        tutorial().setEnabled(false);
        LevelWorld::TearDown();
    }
    // Dereferences the global manager without a check, so it may be called only while a manager
    // exists.
    static cTutorialManager& tutorial() { return *getTutorialManager(); }
    // A tip shown without a pause of its own; the tutorial is on from then.
    static void showTip(Int _tip)
    {
        // Cancelling the active tip first lets a test call this repeatedly, each call replacing
        // the tip before it. A failed ASSERT_TRUE here leaves this helper alone: the calling test
        // goes on, with the failure recorded.
        tutorial().setEnabled(true);
        tutorial().cancelActiveTip();
        ASSERT_TRUE(tutorial().checkAndShow(eTips(_tip), cTutorialManager::TT_Common, false,
                                            nullptr, Vector2(0.0f, 0.0f), false));
    }
    // Builds a level and starts its day, so the level returned is running. A test that loops calls
    // endLevel before it asks for the next one, and must not use the old reference after that.
    cGame& runningDay()
    {
        cGame& game = build();
        startDay(game);
        return game;
    }
    // The diary with _done of _count tasks completed.
    static void setProgress(cGame& _game, Int _done, Int _count)
    {
        // The whole task list is replaced by _count fresh tasks and the first _done of them are
        // marked: 99 of 100 leaves just the last one open. _done must not exceed _count, as the
        // index is not checked.
        _game.getTasks().assign(std::size_t(_count), cTaskDiary::cTask());
        for (Int i = 0; i < _done; ++i)
            _game.getTasks()[std::size_t(i)].completed = true;
    }
};

TEST_F(LevelPausePanels, UnpausingARunningLevelChangesNothing)
{
    cGame& game = runningDay();
    showTip(TIP03_ESPRESSO_CUPS_READY);
    // The tip is hidden by hand while it stays active. A real resume would show it again, as the
    // next test proves, so a tip still hidden after unpause shows that the call did nothing.
    tutorial().showActiveTip(false);
    game.unpause();
    EXPECT_TRUE(game.isRunning());
    EXPECT_TRUE(game.getLevelUI()->isEnabled());
    EXPECT_FALSE(tutorial().isActiveTipShown()) << "the tip is not shown again";
}

TEST_F(LevelPausePanels, PausingADayStopsItAndHidesTooltipsAndTheTip)
{
    cGame& game = runningDay();
    showTip(TIP03_ESPRESSO_CUPS_READY);
    cGameUnitPtr rug = game.getUnitById(u"Rug");
    // Gives the tooltip manager a description to lose; without it the DI_None expected after the
    // pause would prove nothing.
    getTooltipManager()->buttonHovered(game.getLevelSpaceButton(), cTooltipManager::DI_LarderUnit);
    game.pause();
    EXPECT_FALSE(game.isRunning());
    EXPECT_TRUE(game.isPaused());
    EXPECT_FALSE(game.isEnabled());
    EXPECT_FALSE(game.getLevelUI()->isEnabled());
    EXPECT_EQ(getTooltipManager()->getDescriptionId(), cTooltipManager::DI_None);
    EXPECT_EQ(tutorial().getActiveTipIndex(), 3) << "the tip stays the active one";
    EXPECT_FALSE(tutorial().isActiveTipShown());

    // The level is paused already, so this is a second pause in a row. One unpause must still
    // resume it, since the state is a flag and not a counter.
    game.pause();
    game.unpause();
    EXPECT_TRUE(game.isRunning()) << "pauses are not counted";
    EXPECT_TRUE(game.getLevelUI()->isEnabled());
    EXPECT_TRUE(tutorial().isActiveTipShown());
    EXPECT_EQ(getTooltipManager()->getDescriptionId(), cTooltipManager::DI_None)
        << "tooltips are not brought back";
}

TEST_F(LevelPausePanels, WithTheBalanceScreenItIsTheBalanceThatPauses)
{
    cGame& game = runningDay();
    game.showBalanceLayer();
    cBalancePanel* balance = game.getBalancePanel();
    ASSERT_TRUE(game.isBalancePanelShown());
    // While the balance is shown the pause is passed to it: the balance is disabled and the
    // level's running flag stays true. So isPaused is not simply the opposite of isRunning, and
    // code that needs to know whether the player is held up must ask isPaused.
    game.pause();
    EXPECT_TRUE(game.isRunning()) << "the running flag is left";
    EXPECT_TRUE(game.isPaused());
    EXPECT_EQ(balance->getHideChildCount(), 1);
    EXPECT_FALSE(balance->isEnabled());
    game.unpause();
    EXPECT_FALSE(game.isPaused());
    EXPECT_TRUE(balance->isEnabled());

    // Present but hidden, it still takes the pause, but the paused state is
    // the running flag's.
    game.pause();
    balance->hide();
    EXPECT_FALSE(game.isBalancePanelShown());
    EXPECT_TRUE(game.isRunning());
    EXPECT_FALSE(game.isPaused());
}

TEST_F(LevelPausePanels, ClosingEitherOfTwoPanelsResumes)
{
    using fPanelCall = void (cGame::*)();
    // Pointers to the two close methods let one body test both. Two panels are opened and one is
    // closed; the level resumes although the other was never closed, because the two openings do
    // not add up to two pauses.
    const fPanelCall closers[] = {&cGame::closeCalendarPanel, &cGame::closeTaskDiaryPanel};
    for (const fPanelCall close : closers)
    {
        cGame& game = runningDay();
        game.showCalendarPanel();
        game.showTaskDiaryPanel();
        EXPECT_TRUE(game.isPaused());
        EXPECT_TRUE(game.getCalendarPanel()->isVisible());
        EXPECT_TRUE(game.getTaskDiaryPanel()->isVisible());
        (game.*close)();
        EXPECT_TRUE(game.isRunning());
        endLevel();
    }
}

TEST_F(LevelPausePanels, AVisibleCalendarIsNotOpenedAgain)
{
    cGame& game = runningDay();
    game.showCalendarPanel();
    // Resumes the level behind the calendar's back, leaving the panel visible. If the second
    // showCalendarPanel did its work again, it would pause the level and the running flag would be
    // false.
    game.unpause();
    game.showCalendarPanel();
    EXPECT_TRUE(game.isRunning()) << "already visible: no second pause";
}

TEST_F(LevelPausePanels, TheMenuIsLaidOutEachTimeItOpens)
{
    cGame& game = runningDay();
    game.showGameMenu();
    EXPECT_TRUE(game.isPaused());
    // No frame is stepped after opening, so the fade has just begun and the state is still
    // AS_SHOW.
    EXPECT_EQ(game.getGameMenu()->getAlphaState(), cAlphaBack::AS_SHOW) << "fading in";
    game.closeGameMenu();
    EXPECT_TRUE(game.isRunning());
}

TEST_F(LevelPausePanels, WithEveryStarOpenedTheDiaryDoesNotOpen)
{
    // Set before the level is built, so that the level finds it from the start. The key is written
    // out with the timed mode's prefix.
    cProfile::setBoolProperty(u"T_AllStarsOpend", true);
    cGame& game = runningDay();
    game.showTaskDiaryPanel();
    EXPECT_TRUE(game.isRunning());
    EXPECT_FALSE(game.isTaskDiaryVisible());
}

TEST_F(LevelPausePanels, TheRecipeBookStaysShutUnderSomeTipsAndIsMadeOnce)
{
    struct sCase
    {
        Int tip;
        Bool opens;
    };
    // The tip that lets the book open comes last on purpose: an opened book stays visible and the
    // level paused, which would spoil the checks of a refusing tip after it.
    const sCase cases[] = {{16, false}, {21, false}, {41, false}, {22, true}};
    cGame& game = runningDay();
    cRecipesPanel* book = nullptr;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.tip);
        showTip(c.tip);
        game.showRecipesPanel();
        // The book is made even when the tip keeps it shut, so a caller must look at isVisible,
        // not at the pointer, to learn whether it opened.
        ASSERT_NE(game.getRecipesPanel(), nullptr);
        if (!book)
            book = game.getRecipesPanel();
        EXPECT_EQ(game.getRecipesPanel(), book) << "one book for the level";
        EXPECT_EQ(game.isPaused(), c.opens);
        EXPECT_EQ(book->isVisible(), c.opens);
    }
    // Its fade-out ends: closed and resumed; it opens again as the same book.
    book->onAlphaHide();
    EXPECT_TRUE(game.isRunning());
    EXPECT_FALSE(book->isEnabled());
    tutorial().cancelActiveTip();
    game.showRecipesPanel();
    EXPECT_EQ(game.getRecipesPanel(), book);
    EXPECT_TRUE(book->isVisible());
    EXPECT_TRUE(game.isPaused());
}

TEST_F(LevelPausePanels, TheNewStarDialogPausesOnlyARunningLevelAndShowsOnce)
{
    // The dialog remembers whether the pause was its own. Opened over a running level,
    // isPausedByCaller is true and the end of its fade resumes the day; opened over a paused level
    // it is false and the level stays paused. The second round also shows that "shown once" is
    // counted per level, since a new level shows the dialog again.
    for (const Bool paused_before : {false, true})
    {
        SCOPED_TRACE(paused_before);
        cGame& game = runningDay();
        if (paused_before)
            game.pause();
        EXPECT_TRUE(game.showGotNewStarPanel());
        ASSERT_NE(game.getNewStarDlg(), nullptr);
        EXPECT_TRUE(game.isPaused());
        EXPECT_TRUE(game.isNewStarShown());
        EXPECT_EQ(game.getNewStarDlg()->isPausedByCaller(), !paused_before);
        EXPECT_TRUE(cAwardManager::isAwardObtained(AWARD16_STAR1));
        EXPECT_FALSE(game.showGotNewStarPanel()) << "shown for this level";

        // Faded out, it resumes only what it paused itself.
        game.getNewStarDlg()->onAlphaHide();
        EXPECT_EQ(game.isRunning(), !paused_before);
        endLevel();
    }
    cProfile::setBoolProperty(u"T_AllStarsOpend", true);
    EXPECT_FALSE(runningDay().showGotNewStarPanel());
}

TEST_F(LevelPausePanels, AwardsShownDuringTheDayResumeIt)
{
    const AwardsTest::cScopedAwardManager scope;
    struct sCase
    {
        Int done;
        Int count;
        Bool star;
    };
    // With 99 of 100 tasks done the day simply resumes after the awards; with 2 of 2 the diary is
    // complete and the new-star dialog follows them.
    const sCase cases[] = {{99, 100, false}, {2, 2, true}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.done);
        cGame& game = runningDay();
        setProgress(game, c.done, c.count);
        cAwardManager& awards = *getAwardManager();
        // Asks the manager afresh at each call, so it follows the queue from one award to the
        // next. It holds a reference to this round's manager and must not be called once that is
        // deleted below.
        const auto shown = [&awards] { return awards.getAwardInfoPanel()->getShownAward()->getAwardType(); };
        awards.addNewAward(AWARD01_X_CLIENTS_SERVICED);
        awards.addNewAward(AWARD04_X_MONEY_RECEIVED);
        game.tryImmediatelyShowNewAwardsPanel();
        EXPECT_TRUE(game.isPaused());
        EXPECT_TRUE(awards.isImmediateShow());
        EXPECT_EQ(shown(), AWARD01_X_CLIENTS_SERVICED);
        // Closing a panel moves on to the next queued award, and the level stays paused in
        // between. Closing the last one ends the immediate show and runs the handler that resumes
        // the day or opens the star dialog.
        awards.onAwardPanelClosed();
        EXPECT_TRUE(game.isPaused()) << "the second award is shown";
        EXPECT_EQ(shown(), AWARD04_X_MONEY_RECEIVED);
        awards.onAwardPanelClosed();
        EXPECT_FALSE(awards.isImmediateShow());
        EXPECT_EQ(game.getNewStarDlg() != nullptr, c.star);
        EXPECT_EQ(game.isRunning(), !c.star) << "the star dialog pauses again";
        // One close more than there were awards. If the handler were still set, it would run again
        // and could resume the level under the star dialog.
        awards.onAwardPanelClosed();
        EXPECT_EQ(game.isRunning(), !c.star) << "the handler ran once";
        endLevel();
        // The next player's manager: nothing queued, no handler.
        delete getAwardManager();
        // The new manager is not kept here: its constructor registers it, and getAwardManager
        // returns it from then on. The old one is deleted first, so that two never exist at once.
        new cAwardManager();
    }
    // Without new awards, or before the day runs, nothing happens.
    cGame& game = build();
    // The level is built but its day is not started, so the queued award must stay unshown.
    getAwardManager()->addNewAward(AWARD01_X_CLIENTS_SERVICED);
    game.tryImmediatelyShowNewAwardsPanel();
    EXPECT_EQ(getAwardManager()->getPanelState(), 0);
}

TEST_F(LevelPausePanels, ClosingTheDiaryOffersTheBalancesNextTip)
{
    struct sCase
    {
        Int below_price;
        Int tip;
    };
    // The edge of affording the machine: a score equal to its price gives tip 20, one less gives
    // tip 17.
    const sCase cases[] = {{0, 20}, {1, 17}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.tip);
        cGame& game = runningDay();
        const cUnitsConfig& registry = *getUnitsConfig();
        const Int price =
            registry.getUnitType(registry.getUnitTypeId(u"SyrupMachine"))->getUpgrade(0)->getPrice();
        // changeGlobalScore adds to the score, so the current score is taken off to land on the
        // target. With a price of 500, a score of 10 and below_price 1 the change is 489 and the
        // score becomes 499.
        game.changeGlobalScore(price - c.below_price - game.getGlobalScore());
        ASSERT_EQ(game.getGlobalScore(), price - c.below_price);
        game.showTaskDiaryPanel();
        // Switched on after the diary has opened, so the tip checked below can come only from
        // closing it.
        tutorial().setEnabled(true);
        game.closeTaskDiaryPanel();
        EXPECT_TRUE(game.isRunning());
        EXPECT_EQ(tutorial().getActiveTipIndex(), c.tip);
        tutorial().cancelActiveTip();
        tutorial().setEnabled(false);
        endLevel();
    }
}

TEST_F(LevelPausePanels, EscapeFollowsTheLevelsEnablingWhileItsFlagIsSet)
{
    cGame& game = runningDay();
    // The HUD binds Escape to the menu as well while it is enabled; it is off
    // here, so that only the level's own binding answers.
    game.getLevelUI()->disable();
    const auto pressEscape = [this]
    {
        // The stroke is only scripted here; the step that follows runs the frame in which the
        // level can receive it.
        m_script->strokeKey(kEscapeKey);
        step();
    };
    pressEscape();
    EXPECT_FALSE(game.getGameMenu()->isVisible()) << "the flag is clear";

    game.bindEscape(true);
    showFrame();
    game.disable();
    pressEscape();
    EXPECT_FALSE(game.getGameMenu()->isVisible()) << "unbound while disabled";
    // Enabling the level brings the binding back without another bindEscape call: the flag
    // outlives the disabling.
    game.enable();
    showFrame();
    pressEscape();
    EXPECT_TRUE(game.getGameMenu()->isVisible());
    EXPECT_TRUE(game.isPaused());
}

TEST_F(LevelPausePanels, EscapeOpensTheMenuOnlyWhileTheDayRuns)
{
    struct sCase
    {
        const char* name;
        void (*prepare)(cGame&);
    };
    // Three states in which Escape must do nothing. The lambdas capture nothing, so they convert
    // to plain function pointers, and they return void, which ASSERT_TRUE needs.
    const sCase cases[] = {
        {"menu shown", [](cGame& _game) { _game.getGameMenu()->show(); }},
        {"paused", [](cGame& _game) { _game.pause(); }},
        {"day over", [](cGame& _game) { ASSERT_TRUE(_game.checkFinishLevel()); }},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        cGame& game = runningDay();
        c.prepare(game);
        // Read after prepare, because the first case changes the menu's state itself. An unchanged
        // state then means that the handler left the menu alone.
        const Int state = game.getGameMenu()->getAlphaState();
        // The handler is called directly with the level as its argument, so the result does not
        // depend on the key being bound.
        cGame::onEscBtn(&game);
        EXPECT_EQ(game.getGameMenu()->getAlphaState(), state);
        endLevel();
    }
    cGame& game = runningDay();
    cGame::onEscBtn(&game);
    EXPECT_EQ(game.getGameMenu()->getAlphaState(), cAlphaBack::AS_SHOW);
}

TEST_F(LevelPausePanels, TheExitPanelSwitchesOnlyVisiblePanels)
{
    cGame& game = runningDay();
    game.showRecipesPanel();
    cRecipesPanel* book = game.getRecipesPanel();
    ASSERT_TRUE(book->isEnabled());
    // The hidden calendar is enabled by hand so that a wrong disabling would show; had it been
    // disabled already, the check could not tell.
    game.getCalendarPanel()->enable();
    ASSERT_FALSE(game.getCalendarPanel()->isVisible());
    game.enableTopPanelUnderExitPanel(false);
    EXPECT_FALSE(book->isEnabled());
    EXPECT_TRUE(game.getCalendarPanel()->isEnabled()) << "hidden: left as it is";
    game.enableTopPanelUnderExitPanel(true);
    EXPECT_TRUE(book->isEnabled());

    game.showBalanceLayer();
    game.enableTopPanelUnderExitPanel(false);
    EXPECT_EQ(game.getBalancePanel()->getTopPanelCount(), 1);
    EXPECT_FALSE(game.getBalancePanel()->isTopPanelEnabled());
    game.getBalancePanel()->hide();
    // The balance is hidden by now, so this call must not reach it and its count stays at the 1
    // left by the call made while it was shown.
    game.enableTopPanelUnderExitPanel(true);
    EXPECT_EQ(game.getBalancePanel()->getTopPanelCount(), 1) << "reached only while shown";
}

TEST_F(LevelPausePanels, TheWheelMovesTheDepthView)
{
    cGame& game = runningDay();
    game.setDeepCheat(true);
    auto* view = dynamic_cast<cControl*>(game.getDeepCheat());
    ASSERT_NE(view, nullptr);
    game.setDeepCheat(true);
    EXPECT_EQ(game.getDeepCheat(), view) << "on while on is inert";

    struct sCase
    {
        Bool shift;
        Long delta;
        Float moved;
    };
    // Without Shift the view moves by the delta itself. With Shift it moves by whole notches of
    // 120, the fraction dropped towards zero: 120 gives 1, -240 gives -2 and -60 gives 0.
    const sCase cases[] = {{false, 120, 120.0f}, {true, 120, 1.0f}, {true, -60, 0.0f},
                           {true, -240, -2.0f}, {false, -60, -60.0f}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.delta);
        if (c.shift)
            m_script->pressKey(kLeftShiftKey);
        // A frame has to pass for the key press to be seen before the wheel handler runs; the step
        // at the end of the loop does the same for the release, so the next case starts with Shift
        // up.
        step();
        // The depth adds up over the cases, so each one is measured as a difference from the value
        // before it.
        const Float before = view->getDeep();
        game.onDeepCheatMouse(CONTROL_MOUSE_WHEEL, c.delta);
        EXPECT_EQ(view->getDeep() - before, c.moved);
        if (c.shift)
            m_script->releaseKey(kLeftShiftKey);
        step();
    }
    const Float before = view->getDeep();
    game.onDeepCheatMouse(CONTROL_MOUSE_X, 120);
    EXPECT_EQ(view->getDeep(), before) << "only the wheel";

    // Switching off drops the view, so the pointer kept above must not be used from here on. The
    // second switching off checks that doing it with no view is harmless.
    game.setDeepCheat(false);
    EXPECT_EQ(game.getDeepCheat(), nullptr);
    game.setDeepCheat(false);
    EXPECT_EQ(game.getDeepCheat(), nullptr);
}

}  // namespace
