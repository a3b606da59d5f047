// The exit panel over a level of one rug and over the credits, driven by
// real logic steps under scripted input: what each request freezes, what No
// (or Escape) gives back and what Yes ends, saves and quits; a repeated
// request, a repeated answer, and a frozen screen deleted while the question
// is open.

#include <gtest/gtest.h>

#include "dialogs/credits.h"
#include "dialogs/exit_panel.h"
#include "dialogs/new_day_dlg.h"
#include "dialogs/yes_no_exit.h"
#include "hud/level_panels.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_world.h"
#include "platform/system/quit.h"
#include "saved_player.h"
#include "tutorial/tool_tip.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/button.h"
#include "ui/text_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

constexpr std::uint8_t kEscape = 1;

class ExitPanel : public LevelWorld
{
protected:
    std::string levelXml() const override { return kRugLevel; }
    void beforeStart() override
    {
        nameProfilesFolder(world);
        LevelWorld::beforeStart();
        world.writeData("UI/YesNoExit.xml", UnitBaseTest::sourceData("UI/YesNoExit.xml"));
        for (const char* built : {"UI/exit_default.png", "UI/exit_yes.png", "UI/exit_no.png",
                                  "Fonts/main.fnt", "Fonts/main.png"})
            world.writeData(built, UnitBaseTest::builtData(built));
        world.writeData("UI/Credits.xml",
                        "<Credits Visible=\"1\" Enable=\"1\"><ReturnButton Visible=\"1\"/>"
                        "</Credits>");
    }
    void SetUp() override
    {
        LevelWorld::SetUp();
        int code = 0;
        while (Platform::takeQuitMessage(&code))
        {
        }
    }
    void TearDown() override
    {
        // After Yes the question is left to the end of the program, and one
        // that No fades out goes only once steps run.
        std::vector<cView*> left;
        for (cView* view : UI::allViews())
            if (dynamic_cast<cYesNoExit*>(view))
                left.push_back(view);
        for (cView* view : left)
            delete view;
        delete getExitPanel();
        delete getCredits();
        int code = 0;
        while (Platform::takeQuitMessage(&code))
        {
        }
        if (getTutorialManager())
        {
            getTutorialManager()->cancelActiveTip();
            getTutorialManager()->setEnabled(false);
        }
        LevelWorld::TearDown();
    }
    // The exit questions alive and not on their way out.
    static std::vector<cYesNoExit*> questions()
    {
        std::vector<cYesNoExit*> found;
        for (cView* view : UI::allViews())
            if (auto* question = dynamic_cast<cYesNoExit*>(view))
                if (!question->isDiscarding())
                    found.push_back(question);
        return found;
    }
    cYesNoExit* ask()
    {
        EXPECT_TRUE(cExitPanel::onAppFinish());
        const std::vector<cYesNoExit*> open = questions();
        EXPECT_EQ(open.size(), 1u);
        return open.empty() ? nullptr : open.front();
    }
    static void answerNo(cYesNoExit* _question)
    {
        cYesNoExit::onNoButton(_question->getNoButton());
    }
    static void answerYes(cYesNoExit* _question)
    {
        cYesNoExit::onYesButton(_question->getYesButton());
    }
    // The exit code of the quit asked for, or none.
    static std::optional<int> quit()
    {
        int code = -1;
        if (!Platform::takeQuitMessage(&code))
            return std::nullopt;
        return code;
    }
    cGame& runningDay()
    {
        cGame& game = build();
        startDay(game);
        return game;
    }
    // The level was ended by Yes: the test must not end it again.
    void levelEnded()
    {
        m_game = nullptr;
        removeMainMenu();
        cScavenger::freeAll();
    }
};

TEST_F(ExitPanel, WithTheBalancePanelShownAndItsFlagClearTheLevelIsNotPaused)
{
    cGame& game = build();
    game.showBalanceLayer();
    ASSERT_TRUE(game.isBalancePanelShown());
    game.onBalancePanelEnabled(true);
    EXPECT_FALSE(game.getPausedFlag());
    EXPECT_FALSE(game.isPaused());
    game.onBalancePanelEnabled(false);
    EXPECT_TRUE(game.getPausedFlag());
    EXPECT_TRUE(game.isPaused());
    EXPECT_EQ(getStarsCount(), 5);
}

TEST_F(ExitPanel, NoPanelExistsBeforeTheFirstRequest)
{
    EXPECT_EQ(getExitPanel(), nullptr);
    cYesNoExit* question = ask();
    ASSERT_NE(getExitPanel(), nullptr);
    EXPECT_TRUE(getExitPanel()->isShown());
    EXPECT_EQ(getExitPanel()->getCoveredView(), nullptr);
    EXPECT_TRUE(question->isEnabled());
    EXPECT_TRUE(question->isEscBound());
    // No only closes it; the panel stays for the next request.
    answerNo(question);
    EXPECT_TRUE(questions().empty());
    EXPECT_FALSE(getExitPanel()->isShown());
    EXPECT_FALSE(quit());
    // Yes with nothing open quits without saving anything.
    answerYes(ask());
    EXPECT_EQ(quit(), 0);
}

TEST_F(ExitPanel, ARunningDayPausesRunsOnAfterNoAndIsSavedUncountedAfterYes)
{
    cSavedPlayer player(world.commonPath("profiles"));
    cGame& game = runningDay();
    ASSERT_FALSE(game.isPaused());
    cYesNoExit* question = ask();
    EXPECT_EQ(getExitPanel()->getCoveredView(), &game);
    EXPECT_TRUE(game.isPaused());
    EXPECT_TRUE(getExitPanel()->hasPausedTheGame());
    // A second request changes nothing.
    EXPECT_TRUE(cExitPanel::onAppFinish());
    EXPECT_EQ(questions().size(), 1u);
    // Escape is No, once a frame has shown the question.
    for (int i = 0; i < 30; ++i)
        step();
    m_script->strokeKey(kEscape);
    step();
    EXPECT_FALSE(game.isPaused());
    EXPECT_TRUE(questions().empty());
    EXPECT_FALSE(quit());

    question = ask();
    answerYes(question);
    EXPECT_TRUE(game.isDestroying());
    EXPECT_TRUE(getGameConfig().isSavedStateExist());
    EXPECT_EQ(profileInt(u"Profit0"), 0) << "the day is not booked";
    EXPECT_FALSE(profileBool(u"IncrementDay"));
    EXPECT_EQ(quit(), 0);
    // A second Yes in the same step, and a No after it, do nothing.
    answerYes(question);
    answerNo(question);
    EXPECT_FALSE(quit());
    EXPECT_TRUE(getExitPanel()->isShown());
    levelEnded();
    getGameConfig().deleteSavedState();
}

TEST_F(ExitPanel, ASaveThatFailsDoesNotKeepThePlayerFromLeaving)
{
    // A folder where the day's file would be written.
    cSavedPlayer player(world.commonPath("profiles"));
    std::filesystem::create_directories(
        world.commonPath(getGameConfig().makeStoredLevelFullFileName()) / "in the way");
    cGame& game = runningDay();
    cYesNoExit* question = ask();
    EXPECT_NO_THROW(answerYes(question));
    EXPECT_TRUE(game.isDestroying());
    EXPECT_EQ(quit(), 0);
    // The shut-down deletes what the failed save left of the level.
    m_game = nullptr;
    delete getGame();
    levelEnded();
    std::filesystem::remove_all(world.commonPath(getGameConfig().makeStoredLevelFullFileName()));
}

TEST_F(ExitPanel, OverThePauseMenuTheMenuIsDisabledAndGivenBackStillPaused)
{
    cSavedPlayer player(world.commonPath("profiles"));
    cGame& game = runningDay();
    game.showGameMenu();
    // The game's least menu layout leaves enabling to its buttons' issue.
    game.getGameMenu()->enable();
    ASSERT_TRUE(game.isPaused());
    ASSERT_TRUE(game.getGameMenu()->isAbsoluteEnabled());
    cYesNoExit* question = ask();
    EXPECT_FALSE(getExitPanel()->hasPausedTheGame());
    EXPECT_FALSE(game.getGameMenu()->isEnabled());
    answerNo(question);
    EXPECT_TRUE(game.getGameMenu()->isEnabled());
    EXPECT_TRUE(game.isPaused());

    answerYes(ask());
    EXPECT_TRUE(getGameConfig().isSavedStateExist());
    EXPECT_EQ(quit(), 0);
    levelEnded();
    getGameConfig().deleteSavedState();
}

TEST_F(ExitPanel, OverTheNewDayDialogItStopsCountingUntilNo)
{
    cSavedPlayer player(world.commonPath("profiles"));
    cGame& game = build();
    game.alphaShow();
    for (int i = 0; i < 5; ++i)
        step();
    cNewDayDlg* dialog = game.getNewDayDlg();
    ASSERT_TRUE(dialog->isAbsoluteEnabled());
    cYesNoExit* question = ask();
    EXPECT_FALSE(dialog->isEnabled());
    for (int i = 0; i < 400; ++i)
        step();
    EXPECT_FALSE(game.isPlaying()) << "the dialog does not close meanwhile";
    answerNo(question);
    EXPECT_TRUE(dialog->isEnabled());

    answerYes(ask());
    EXPECT_FALSE(getGameConfig().isSavedStateExist()) << "no day has started to be kept";
    EXPECT_EQ(quit(), 0);
    levelEnded();
    getGameConfig().deleteSavedState();
}

TEST_F(ExitPanel, TheCreditsAreDisabledAndGivenBackButADeletedScreenIsNotTouched)
{
    auto* credits = new cCredits();
    credits->show();
    cYesNoExit* question = ask();
    EXPECT_EQ(getExitPanel()->getCoveredView(), credits);
    EXPECT_TRUE(getExitPanel()->wasCoveredEnabled());
    EXPECT_FALSE(credits->isEnabled());
    answerNo(question);
    EXPECT_TRUE(credits->isEnabled());

    // Deleted while asked: No gives nothing back and reaches nothing.
    question = ask();
    delete credits;
    answerNo(question);
    EXPECT_FALSE(getExitPanel()->isShown());
    // A new screen is not taken for the old one.
    credits = new cCredits();
    credits->show();
    credits->disable();
    question = ask();
    EXPECT_FALSE(getExitPanel()->wasCoveredEnabled());
    answerNo(question);
    EXPECT_FALSE(credits->isEnabled()) << "it was not enabled, so it is not enabled on No";
}

TEST_F(ExitPanel, NoTooltipOfTheScreenInFrontStaysOverTheQuestion)
{
    // A button of the screen in front describes itself, as its tooltip does
    // while the pointer rests on it when the window's close button is
    // pressed: the button is frozen with its screen and never unhovered.
    auto* credits = new cCredits();
    credits->show();
    auto* button = new cButtonPrototype(credits);
    button->setPosition(Vector2(400.0f, 300.0f));
    cTooltipManager& tooltips = *getTooltipManager();
    const WString text = u"The credits";
    tooltips.buttonHovered(button, cTooltipManager::DI_CallerText, &text);
    ASSERT_TRUE(tooltips.getTextTip()->isVisible());
    cYesNoExit* question = ask();
    EXPECT_EQ(tooltips.getOwnerView(), nullptr);
    EXPECT_FALSE(tooltips.getTextTip()->isVisible());
    answerNo(question);
    EXPECT_FALSE(tooltips.getTextTip()->isVisible()) << "it does not come back by itself";
}

TEST_F(ExitPanel, TheActiveTipIsCancelledForGood)
{
    // A tip that pauses the day: cancelling it must not let the day run
    // under the question, nor keep it paused after No.
    cSavedPlayer player(world.commonPath("profiles"));
    cGame& game = runningDay();
    getTutorialManager()->setEnabled(true);
    ASSERT_TRUE(getTutorialManager()->checkAndShow(eTips(3), cTutorialManager::TT_Common, true,
                                                  nullptr, Vector2(0.0f, 0.0f), false));
    ASSERT_TRUE(getTutorialManager()->isTipActive());
    ASSERT_TRUE(game.isPaused());
    cYesNoExit* question = ask();
    EXPECT_FALSE(getTutorialManager()->isTipActive());
    EXPECT_FALSE(getTutorialManager()->isGamePausedByTip());
    EXPECT_TRUE(getExitPanel()->hasPausedTheGame());
    for (int i = 0; i < 50; ++i)
        step();
    EXPECT_TRUE(game.isPaused()) << "the day stays paused while the question shows";
    answerNo(question);
    EXPECT_FALSE(getTutorialManager()->isTipActive());
    EXPECT_FALSE(game.isPaused());

    // The same over a tip again, then Yes: the day is kept.
    ASSERT_TRUE(getTutorialManager()->checkAndShow(eTips(4), cTutorialManager::TT_Common, true,
                                                  nullptr, Vector2(0.0f, 0.0f), false));
    ASSERT_TRUE(game.isPaused());
    question = ask();
    for (int i = 0; i < 50; ++i)
        step();
    EXPECT_TRUE(game.isPaused());
    answerYes(question);
    EXPECT_TRUE(getGameConfig().isSavedStateExist());
    EXPECT_EQ(quit(), 0);
    levelEnded();
    getGameConfig().deleteSavedState();
}

}  // namespace
