// The pause menu of a running day over the level suites' world with the
// game's own "UI/GameMenu.xml", "UI/Options.xml" and "UI/YesNo.xml": its two
// layouts, the fade-in that holds every button back, the options screen and
// the two confirmations that bring it back, and a confirmation under the
// exit question.

#include <gtest/gtest.h>

#include <string>

#include "awards/scoped_award_manager.h"
#include "awards/award_manager.h"
#include "awards/awards_room.h"
#include "core/timer.h"
#include "frontend/main_menu.h"
#include "frontend/options.h"
#include "hud/game_menu.h"
#include "hud/level_panels.h"
#include "level_world.h"
#include "ui/picture.h"
#include "ui/scroll_box.h"
#include "ui/text_button.h"
#include "ui/yes_no.h"

using namespace Engine;

namespace
{

// Runs the pause menu over a live day by calling its static button handlers directly or feeding
// scripted keys, then stepping frames until the fades end. The handlers do nothing until the
// menu's fade-in has finished, so nearly every test settles before it clicks. The options screen
// and the confirmations are reached through global or static getters rather than through the
// fixture, so whatever a test leaves behind has to be deleted before the level world goes down.
class GameMenu : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }

    cGame& runningDay()
    {
        cGame& game = build();
        startDay(game);
        return game;
    }
    // Frames of 0.25 s until the fades have ended.
    void settle()
    {
        // Six frames of 250 ms make 1.5 s of game time.
        for (Int i = 0; i < 6; ++i)
        {
            // A floor of 2 fps corresponds to a frame of half a second, longer than the 0.25 s
            // step taken here.
            getTimer()->setMinFps(2.0f);
            m_clock.advance(250);
            m_logic->process();
        }
    }
    cGameMenu& openMenu(cGame& _game)
    {
        _game.showGameMenu();
        settle();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(_game.getGameMenu()->isReady());
        return *_game.getGameMenu();
    }
    void TearDown() override
    {
        if (cOptions* options = getOptions())
            delete options;
        // Both pointers are read into the list before the first delete. A question never asked, or
        // already answered, is null here, and deleting null does nothing.
        for (cYesNo* question :
             {cGameMenu::getMainMenuConfirmation(), cGameMenu::getReplayConfirmation()})
            delete question;
        LevelTest::LevelWorld::TearDown();
    }
};

TEST_F(GameMenu, TheButtonsStandOneGapApartUnderResumeAndReplayOnlyDuringTheDay)
{
    cGame& game = runningDay();
    cGameMenu& menu = *game.getGameMenu();
    EXPECT_GT(menu.getGap(), 0.0f);
    EXPECT_FALSE(menu.getExitText().empty());
    EXPECT_NE(menu.getExitText(), u"IDS_EXIT_CURRENT_GAME") << "translated";
    // Read before the menu is shown; the expected places in both layouts are measured from this
    // one point.
    const Vector2 resume = menu.getResumeButton()->getPosition();
    const Float gap = menu.getGap();

    game.showGameMenu();
    const struct
    {
        cTextButton* button;
        // How many gaps the button stands below Resume: with Replay at 2, Awards lands at 3 and
        // Options at 4.
        Float steps;
    } day[] = {{menu.getResumeButton(), 0},
               {menu.getMainMenuButton(), 1},
               {menu.getReplayButton(), 2},
               {menu.getAwardsButton(), 3},
               {menu.getOptionsButton(), 4}};
    for (const auto& row : day)
    {
        SCOPED_TRACE(row.steps);
        EXPECT_EQ(row.button->getPosition(), resume + Vector2(0.0f, gap * row.steps));
        EXPECT_TRUE(row.button->isVisible());
    }
    EXPECT_TRUE(menu.getGameTimeBackground()->isVisible());
    EXPECT_FALSE(menu.getUpgradeTimeBackground()->isVisible());
    // Without this the Resume call below would fall into the fade-in and be ignored.
    settle();
    cGameMenu::s_onResumeBtn(menu.getResumeButton());
    settle();
    EXPECT_FALSE(menu.isVisible());

    // Between days: the upgrade-time look, no replay.
    ASSERT_TRUE(game.checkFinishLevel());
    game.showBalanceLayer();
    ASSERT_TRUE(game.isBalancePanelShown());
    game.showGameMenu();
    // With Replay gone the buttons under it move up one step: Awards from 3 gaps to 2, Options
    // from 4 to 3.
    EXPECT_EQ(menu.getAwardsButton()->getPosition(), resume + Vector2(0.0f, gap * 2));
    EXPECT_EQ(menu.getOptionsButton()->getPosition(), resume + Vector2(0.0f, gap * 3));
    EXPECT_FALSE(menu.getReplayButton()->isVisible());
    EXPECT_FALSE(menu.getReplayButton()->isEnabled());
    EXPECT_TRUE(menu.getUpgradeTimeBackground()->isVisible());
    EXPECT_FALSE(menu.getGameTimeBackground()->isVisible());
}

TEST_F(GameMenu, DuringTheFadeInNothingActsAndAfterItEscapeResumes)
{
    cGame& game = runningDay();
    cGameMenu& menu = *game.getGameMenu();
    game.showGameMenu();
    EXPECT_FALSE(menu.isReady());
    // Each of these three calls would leave its own trace if it got through: the day unpaused, a
    // confirmation made, an options screen made. The checks below look for each trace.
    cGameMenu::s_onResumeBtn(menu.getResumeButton());
    cGameMenu::s_onMainMenuBtn(menu.getMainMenuButton());
    cGameMenu::s_onOptionsBtn(menu.getOptionsButton());
    EXPECT_TRUE(game.isPaused());
    EXPECT_EQ(cGameMenu::getMainMenuConfirmation(), nullptr);
    EXPECT_EQ(getOptions(), nullptr);
    // Still fading in: none of the calls cut the fade short or turned it into a fade-out.
    EXPECT_EQ(menu.getAlphaState(), cAlphaBack::AS_SHOW);

    settle();
    ASSERT_TRUE(menu.isReady());
    // The key stays down for a whole settle and is let go before the checks, so the press and the
    // release both pass through frames.
    m_script->pressKey(1);
    settle();
    m_script->releaseKey(1);
    settle();
    EXPECT_FALSE(game.isPaused()) << "Escape acts as Resume";
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(GameMenu, OptionsAndItsOkBringTheMenuBackWithTheLevelPaused)
{
    cGame& game = runningDay();
    cGameMenu& menu = openMenu(game);
    cGameMenu::s_onOptionsBtn(menu.getOptionsButton());
    cOptions* options = getOptions();
    ASSERT_NE(options, nullptr);
    // The menu stops being ready at the click itself, before any frame has run.
    EXPECT_FALSE(menu.isReady());
    settle();
    EXPECT_TRUE(options->isVisible());
    EXPECT_TRUE(options->getSoundVolume()->isAbsoluteVisible()) << "its bars are drawn";
    EXPECT_TRUE(options->getOkButton()->isAbsoluteVisible());
    EXPECT_GE(options->getTranparency(), 1.0f) << "faded in";
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(game.isPaused());

    cOptions::onOk(options->getOkButton());
    settle();
    // Asked through the getter, since the pointer taken above is dangling once the screen has been
    // discarded.
    EXPECT_EQ(getOptions(), nullptr) << "discarded at the end of its fade";
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.isReady());
    EXPECT_TRUE(game.isPaused());
}

TEST_F(GameMenu, AnOptionsScreenWithoutAHandlerRefusesOk)
{
    auto* options = new cOptions();
    const std::string error =
        LevelTest::errorOf([&] { cOptions::onOk(options->getOkButton()); });
    EXPECT_NE(error.find("cOptions::onOk(): handler is not specified"), std::string::npos) << error;
    // The refused OK leaves the screen alive and registered, so the test deletes it itself.
    EXPECT_EQ(getOptions(), options);
    delete options;
}

TEST_F(GameMenu, TheAwardsRoomComesBackToTheMenu)
{
    // Declared before the day is built, so it lasts to the end of the test body, past the deletion
    // of the room.
    const AwardsTest::cScopedAwardManager awards;
    cGame& game = runningDay();
    cGameMenu& menu = openMenu(game);
    cGameMenu::s_onAwardsBtn(menu.getAwardsButton());
    // The state changes with the click, before a frame runs; it is back at 0 once the room has
    // closed.
    EXPECT_EQ(getAwardManager()->getPanelState(), 2);
    settle();
    ASSERT_NE(getAwards(), nullptr);
    EXPECT_TRUE(getAwards()->isVisible());
    // The room's Return.
    cAwardManager::s_onRoomClosed();
    settle();
    EXPECT_EQ(getAwardManager()->getPanelState(), 0);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.isReady());
    EXPECT_TRUE(game.isPaused());
    // Closing the room does not delete it, and TearDown does not look for it.
    delete getAwards();
}

TEST_F(GameMenu, MainMenuNoBringsTheMenuBackAndADoubleClickAsksOnce)
{
    cGame& game = runningDay();
    cGameMenu& menu = openMenu(game);
    cGameMenu::s_onMainMenuBtn(menu.getMainMenuButton());
    cYesNo* question = cGameMenu::getMainMenuConfirmation();
    ASSERT_NE(question, nullptr);
    // Without this the second click would be stopped by the menu not being ready, and the test
    // would not show that an existing question is kept.
    menu.onAlphaShow();  // as if the menu were ready again: still one question
    cGameMenu::s_onMainMenuBtn(menu.getMainMenuButton());
    EXPECT_EQ(cGameMenu::getMainMenuConfirmation(), question);
    settle();

    cYesNo::onNo(question->getNoButton());
    // The answer clears the pointer at once, while the menu still needs frames to fade back in.
    EXPECT_EQ(cGameMenu::getMainMenuConfirmation(), nullptr);
    settle();
    EXPECT_TRUE(menu.isReady());
    EXPECT_TRUE(game.isPaused());
    EXPECT_FALSE(game.isDestroying());
}

// Replay's Yes builds the day again behind a loading screen: the program
// test follows it there.
TEST_F(GameMenu, MainMenuYesLeavesTheDayForTheMainMenu)
{
    cGame& game = runningDay();
    cGameMenu& menu = openMenu(game);
    cGameMenu::s_onMainMenuBtn(menu.getMainMenuButton());
    cYesNo* question = cGameMenu::getMainMenuConfirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getParent(), nullptr) << "a top-level question";
    settle();
    cYesNo::onYes(question->getYesButton());
    EXPECT_TRUE(game.isDestroying());
    EXPECT_NE(getMainMenu(), nullptr);
    EXPECT_EQ(cGameMenu::getMainMenuConfirmation(), nullptr);
    EXPECT_TRUE(question->isDiscarding()) << "it fades out";
    // The getter has already let go of the question, so TearDown could not find it to delete it.
    delete question;
    // The day is being destroyed, so the fixture's pointer to it is dropped before TearDown runs.
    m_game = nullptr;
}

// Enter under the exit question used to answer the pending question behind
// it and leave the level.
TEST_F(GameMenu, APendingQuestionIsDeafUnderTheExitQuestion)
{
    cGame& game = runningDay();
    cGameMenu& menu = openMenu(game);
    cGameMenu::s_onMainMenuBtn(menu.getMainMenuButton());
    settle();
    cYesNo* question = cGameMenu::getMainMenuConfirmation();
    ASSERT_NE(question, nullptr);

    game.enableTopPanelUnderExitPanel(false);
    m_script->pressKey(LevelTest::kEnterKey);
    settle();
    m_script->releaseKey(LevelTest::kEnterKey);
    settle();
    EXPECT_FALSE(game.isDestroying());
    // The same question is still pending: Enter neither answered it nor replaced it.
    EXPECT_EQ(cGameMenu::getMainMenuConfirmation(), question);

    game.enableTopPanelUnderExitPanel(true);
    EXPECT_TRUE(question->isEnabled()) << "No on the exit question gives it back";
    // Answered No, the question closes by its usual path and the day stays for TearDown to end.
    cYesNo::onNo(question->getNoButton());
    settle();
}

}  // namespace
