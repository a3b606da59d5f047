// The level torn down, on the demo level (level_demo_world.h): the results
// dialog going on to the next day or replaying it, the main menu chosen from
// a running day, and the input that no longer reaches a level that is gone.
// Under the sanitizers of the test build, a handler left bound to the old
// level, or a second level made while the old one exists, fails the test.

#include <gtest/gtest.h>

#include <filesystem>

#include "clients/generator.h"
#include "frontend/log_load.h"
#include "frontend/main_menu.h"
#include "hud/level_panels.h"
#include "input/i_input.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "level_demo_world.h"
#include "saved_player.h"
#include "platform/input/cursor.h"
#include "staff/staff_unit.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class LevelDestroy : public LevelDemoWorld
{
protected:
    void TearDown() override
    {
        delete getLogLoad();
        if (!m_game)
            m_game = getGame();
        LevelDemoWorld::TearDown();
    }
    // The first day of the demo level with one planned client, running.
    cGame& runningDay()
    {
        cGame& game = build([](cGame& _game) { _game.getGenerator()->setClientsNumber(1); });
        startDay(game);
        return game;
    }
    // Steps until a level is built and shown again; the old one is gone.
    cGame* stepToTheNextLevel(cGame* _old)
    {
        for (Int i = 0; i < 1000; ++i)
        {
            const std::string error = errorOf([this] { step(); });
            if (!error.empty())
            {
                ADD_FAILURE() << error;
                return nullptr;
            }
            cGame* game = getGame();
            if (game && game != _old && !getLogLoad() && game->isVisible())
                return game;
        }
        return nullptr;
    }
    std::filesystem::path settingsFile() const { return world.commonPath("sys/settings.xml"); }
};

}  // namespace

// The results dialog of a finished day goes on: the day is kept, the old
// level goes at the end of the step, and only then is the next level built.
TEST_F(LevelDestroy, GoingOnFromTheResultsBuildsTheNextDaysLevel)
{
    cGame& game = runningDay();
    game.addScore(40);
    game.clientGoAway(true, 6.0f);
    ASSERT_TRUE(game.isLevelFinished());
    game.getLevelAchievements()->onAlphaHide();
    EXPECT_TRUE(game.isDestroying());
    EXPECT_TRUE(profileBool(u"IncrementDay"));
    EXPECT_EQ(profileInt(u"Profit0"), 40 - game.getTotalExpenses());
    EXPECT_EQ(getLogLoad(), nullptr) << "not while the old level exists";
    m_game = nullptr;

    cGame* next = stepToTheNextLevel(&game);
    ASSERT_NE(next, nullptr);
    m_game = next;
    EXPECT_EQ(next->getDayNumber(), 1);
    EXPECT_FALSE(profileBool(u"IncrementDay"));
    EXPECT_NE(next->getBalancePanel(), nullptr) << "the next day begins with the balance panel";
}

// Replaying from the results, or from the in-game menu, drops the day: the
// same day is built again, and nothing is saved, though a player is there
// to save it for.
TEST_F(LevelDestroy, AReplayBuildsTheSameDayAgainAndSavesNothing)
{
    cSavedPlayer player(world.commonPath("profiles"));
    const std::filesystem::path saved =
        world.commonPath(getGameConfig().makeStoredLevelFullFileName());
    struct sCase
    {
        const char* name;
        Bool finished;
    };
    for (const sCase& c : {sCase{"from the results", true}, sCase{"from the menu", false}})
    {
        SCOPED_TRACE(c.name);
        // The first case's replay reads the profile back from its file, which
        // never held the comics seen that the world set in memory.
        setModeProfileBool(u"ComicsShowed1", true);
        cGame& game = runningDay();
        std::filesystem::remove(settingsFile());
        if (c.finished)
        {
            game.clientGoAway(true, 6.0f);
            cLevelAchievements::s_onReplayButton(game.getLevelAchievements()->getReplayButton());
            game.getLevelAchievements()->onAlphaHide();
        }
        else
            cGameMenu::onReplayConfirm(nullptr);
        EXPECT_TRUE(game.isDestroying());
        EXPECT_FALSE(getGameConfig().isSavedStateExist());
        EXPECT_FALSE(std::filesystem::exists(saved));
        EXPECT_FALSE(profileBool(u"IncrementDay"));
        EXPECT_EQ(getMainMenu(), nullptr);
        m_game = nullptr;

        cGame* next = stepToTheNextLevel(&game);
        ASSERT_NE(next, nullptr);
        m_game = next;
        EXPECT_EQ(next->getTotalDayIndex(), 0);
        EXPECT_FALSE(std::filesystem::exists(settingsFile()));
        EXPECT_FALSE(std::filesystem::exists(saved)) << "nor once the old level has gone";
        // The day built again is left here, which may keep it: the next
        // case starts without a saved day.
        endLevel();
        getGameConfig().deleteSavedState();
        cProfile::clearProperties();
    }
}

// The main menu chosen on a running day: the day is saved for continuing,
// the settings are written and the menu is shown.
TEST_F(LevelDestroy, TheMainMenuChosenOnARunningDaySavesItAndShowsTheMenu)
{
    cSavedPlayer player(world.commonPath("profiles"));
    cGame& game = runningDay();
    std::filesystem::remove(settingsFile());
    ASSERT_FALSE(getGameConfig().isSavedStateExist());
    cGameMenu::onMainMenuConfirm(nullptr);
    EXPECT_TRUE(game.isDestroying());
    EXPECT_TRUE(getGameConfig().isSavedStateExist());
    EXPECT_FALSE(game.isSaved()) << "only while the file is written";
    EXPECT_FALSE(profileBool(u"IncrementDay"));
    EXPECT_TRUE(std::filesystem::exists(settingsFile()));
    ASSERT_NE(getMainMenu(), nullptr);
    EXPECT_TRUE(getMainMenu()->isAbsoluteEnabled());
    EXPECT_EQ(m_input->getCursor(), Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_ARROW));
    m_game = nullptr;
    removeMainMenu();
    step();
    EXPECT_EQ(getGame(), nullptr);
    EXPECT_EQ(getLogLoad(), nullptr);
}

// A finished day left for the main menu is not saved again.
TEST_F(LevelDestroy, AFinishedDayLeftForTheMainMenuIsNotSaved)
{
    cSavedPlayer player(world.commonPath("profiles"));
    cGame& game = runningDay();
    game.clientGoAway(true, 6.0f);
    game.destroyMe(false, false);
    EXPECT_FALSE(getGameConfig().isSavedStateExist());
}

// Between days (the new-star dialog's reload from the balance panel) the day
// was saved before the panel opened: it is not saved a second time.
TEST_F(LevelDestroy, AReloadFromTheBalancePanelDoesNotSaveTheDayAgain)
{
    cProfile::setIntProperty(u"T_DayNumber", 1);
    cGame& game = build();
    game.alphaShow();
    ASSERT_NE(game.getBalancePanel(), nullptr);
    game.destroyMe(true, true);
    EXPECT_FALSE(profileBool(u"IncrementDay"));
    EXPECT_EQ(profileInt(u"Profit1"), 0);
    EXPECT_EQ(game.getBalancePanel(), nullptr);
    m_game = nullptr;
    cGame* next = stepToTheNextLevel(&game);
    ASSERT_NE(next, nullptr);
    m_game = next;
}

// Once the level is gone no input reaches it: clicks and moves of the mouse
// with both buttons, while a staff member was held when it went.
TEST_F(LevelDestroy, NoInputReachesALevelThatIsGone)
{
    cGame& game = runningDay();
    const cStaffUnitPtr barista =
        boost::dynamic_pointer_cast<cStaffUnit>(game.getUnitById(u"BaristaWoman"));
    ASSERT_TRUE(barista);
    game.captureStaff(barista, Vector2(0.0f, 0.0f));
    game.destroyMe(false, false);
    m_game = nullptr;
    removeMainMenu();
    step();
    ASSERT_EQ(getGame(), nullptr);
    for (const std::uint32_t button : {0u, 1u})
    {
        m_script->pressButton(button);
        m_script->moveMouse(5, 5);
        step();
        m_script->releaseButton(button);
        step();
    }
}

// The tutorial's target, published under a tip's pause, goes with the level
// it belongs to: the teardown lets go of it before the level's units go, so
// that neither the target nor its published pointer outlives them.
TEST_F(LevelDestroy, TheTutorialTargetGoesWithItsLevel)
{
    cGame& game = runningDay();
    cGameUnitPtr dustbin = game.getUnitById(u"Dustbin");
    ASSERT_TRUE(dustbin);
    getTutorialManager()->setGamePausedByTip(true);
    cGameUnit::setTutorTarget(dustbin);
    getTutorialManager()->setGamePausedByTip(false);
    ASSERT_EQ(cGameUnit::getPublishedTutorTarget(), dustbin.get());
    const boost::weak_ptr<cGameUnit> target = dustbin;
    dustbin.reset();

    game.destroyMe(false, false);
    EXPECT_FALSE(cGameUnit::getTutorTarget());
    EXPECT_EQ(cGameUnit::getPublishedTutorTarget(), nullptr);
    m_game = nullptr;
    removeMainMenu();
    step();
    ASSERT_EQ(getGame(), nullptr);
    EXPECT_TRUE(target.expired()) << "the unit is gone with its level";
}
