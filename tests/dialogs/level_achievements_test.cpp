// The end-of-day results on the game's own layouts of both modes over a
// running day: the day's figures, the goal and the sound, the mood icon, and
// how OK, Escape, Enter and Replay end the day, each once.

#include "dialogs/level_achievements.h"

#include "awards/award_manager.h"
#include "core/text_table.h"
#include "day_dialogs_world.h"
#include "dialogs/got_new_star_dlg.h"
#include "frontend/log_load.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "profiles/profile.h"
#include "ui/picture.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;
using namespace DayDialogsTest;

namespace
{

class LevelAchievements : public DayDialogsWorld
{
protected:
    void TearDown() override
    {
        // A level that ended hands over to the loading screen of the next.
        delete getLogLoad();
        if (!m_game)
            m_game = getGame();
        DayDialogsWorld::TearDown();
    }
    // A paused level on day index _day of the game in the mode, with its
    // results.
    cLevelAchievements& resultsOn(Int _day, Bool _timed, Int _clients = 20)
    {
        getGameConfig().setGameMode(_timed);
        cGame& game = dayOn(_day, _clients);
        game.pause();
        return *game.getLevelAchievements();
    }
    // A level whose one client has left: the day is over, the results
    // faded in.
    cLevelAchievements& finishedDay()
    {
        cGame& game = dayOn(0, 1);
        game.addScore(40);
        game.clientGoAway(true, 6.0f);
        EXPECT_TRUE(game.isLevelFinished());
        cLevelAchievements& results = *game.getLevelAchievements();
        steps(50);
        EXPECT_TRUE(results.isVisible());
        EXPECT_FALSE(results.isClosing());
        return results;
    }
    // Steps until the level has ended (it goes at the end of that step);
    // the test no longer owns it.
    Bool stepUntilEnded()
    {
        for (int i = 0; i < 200; ++i)
        {
            step();
            if (getGame() != m_game || m_game->isDestroying())
            {
                m_game = nullptr;
                return true;
            }
        }
        return false;
    }
};

TEST_F(LevelAchievements, TheLayoutFollowsTheModeWhenTheLevelIsMade)
{
    EXPECT_EQ(resultsOn(0, true).getLayout(), "UI/Achievements_Timed.xml");
    endLevel();
    cLevelAchievements& relaxed = resultsOn(0, false);
    EXPECT_EQ(relaxed.getLayout(), "UI/Achievements_Relaxed.xml");
    EXPECT_EQ(relaxed.getMoodIcons().size(), 5u);
    EXPECT_FALSE(relaxed.getTaskReachedText().empty()) << "both layouts carry the task texts";
}

TEST_F(LevelAchievements, TheDaysFiguresTheGoalAndTheSound)
{
    struct sRow
    {
        const char* what;
        Bool timed;
        Int score;
        Int goal;
        Int expenses;
        Int global_score;
        const char* money;
        Int reached;  // 1 reached, 0 missed, -1 no goal
        const char* profit;
        const char* balance;
        Bool good;
    };
    const sRow rows[] = {
        {"below the goal", true, 950, 980, 100, 500, "950/980", 0, "850", "1350", false},
        {"at the goal", true, 980, 980, 100, 500, "980/980", 1, "880", "1380", true},
        {"at the goal, no profit", true, 980, 980, 980, 500, "980/980", 1, "0", "500", false},
        {"relaxed, profit", false, 500, 980, 100, 0, "500", -1, "400", "400", true},
        {"relaxed, no profit", false, 100, 980, 100, 0, "100", -1, "0", "0", false},
        {"a loss over the balance", true, 50, 40, 100, 20, "50/40", 1, "-50", "0", false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Day index 9: the third week day, the 10th.
        cLevelAchievements& results = resultsOn(9, row.timed);
        sBooks::set(*m_game, sBooks::kSatisfied, 17);
        sBooks::set(*m_game, sBooks::kPlayerDrinks, 7);
        sBooks::set(*m_game, sBooks::kGoal, row.goal);
        sBooks::set(*m_game, sBooks::kExpenses, row.expenses);
        sBooks::set(*m_game, sBooks::kSalaries, 30);
        sBooks::set(*m_game, sBooks::kGlobalScore, row.global_score);
        m_sounds->played.clear();
        results.start(row.score);

        const std::vector<WString>& names = getGameConfig().week_days_c;
        ASSERT_EQ(names.size(), 7u);
        EXPECT_EQ(results.getDateText()->getText(), names[2] + u" 10");
        EXPECT_EQ(results.getSatisfiedClientsText()->getText(), u"17/20");
        EXPECT_EQ(results.getDrinksText()->getText(), u"7");
        EXPECT_EQ(results.getMoneyText()->getText(), toWString(row.money));
        EXPECT_EQ(results.getSalaryText()->getText(), u"30");
        // The rest of the total: the money less both is the profit.
        EXPECT_EQ(results.getOtherExpensesText()->getText(), toWString(row.expenses - 30));
        EXPECT_EQ(results.getProfitText()->getText(), toWString(row.profit));
        EXPECT_EQ(results.getBalanceText()->getText(), toWString(row.balance));
        if (row.reached < 0)
        {
            EXPECT_TRUE(results.getTaskText()->getText().empty()) << "as the layout made it";
            EXPECT_EQ(results.getTaskPicture()->getPictureName(), "");
        }
        else
        {
            const Bool reached = row.reached == 1;
            // The layout's text is translated, its picture named in lower case.
            const WString& key =
                reached ? results.getTaskReachedText() : results.getTaskMissedText();
            EXPECT_EQ(results.getTaskText()->getText(), getStringManager()->getString(key));
            EXPECT_EQ(results.getTaskPicture()->getPictureName(),
                      reached ? "ui/day/goal_reached.png" : "ui/day/goal_missed.png");
            EXPECT_EQ(results.getTaskReachedPicture(), "UI/Day/goal_reached.png");
        }
        EXPECT_EQ(played("sounds/end_of_level_good.ogg"), row.good);
        EXPECT_EQ(played("sounds/end_of_level_bad.ogg"), !row.good);
        EXPECT_EQ(results.getAlphaState(), cAlphaBack::AS_SHOW);
        endLevel();
    }
}

TEST_F(LevelAchievements, TheMoodIconSpreadsTheRateOverTheIcons)
{
    struct sRow
    {
        Float pleasure;  // of the one client who left, out of 11.999999
        const char* icon;
    };
    const sRow rows[] = {{0.0f, "ui/day/mood_0.png"},
                         {6.0f, "ui/day/mood_2.png"},
                         {11.88f, "ui/day/mood_4.png"},
                         // Above the highest mood: still the last icon.
                         {14.4f, "ui/day/mood_4.png"}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.pleasure);
        cLevelAchievements& results = resultsOn(0, true);
        sBooks::set(*m_game, sBooks::kSatisfied, 1);
        sBooks::setPleasure(*m_game, row.pleasure);
        results.start(10);
        EXPECT_EQ(results.getMoodPicture()->getPictureName(), row.icon);
        endLevel();
    }
}

TEST_F(LevelAchievements, OkEscapeAndEnterBookTheDayReplayPlaysItAgain)
{
    struct sRow
    {
        const char* how;
        int key;  // 0: a click
        Bool replay;
    };
    const sRow rows[] = {{"OK", 0, false},
                         {"Escape", kEscapeKey, false},
                         {"Enter", kEnterKey, false},
                         {"Replay", 0, true}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.how);
        cProfile::clearProperties();
        cLevelAchievements& results = finishedDay();
        const Int expenses = m_game->getTotalExpenses();
        if (row.key)
            m_script->strokeKey(std::uint8_t(row.key));
        else
            click(row.replay ? results.getReplayButton() : results.getOkButton());
        step();
        EXPECT_TRUE(results.isClosing());
        // A second choice while it fades out changes nothing: neither the
        // other button, nor a key, nor the same button again.
        click(results.getReplayButton());
        click(results.getOkButton());
        m_script->strokeKey(kEnterKey);
        EXPECT_EQ(results.isReplay(), row.replay);
        ASSERT_TRUE(stepUntilEnded());
        EXPECT_EQ(profileBool(u"IncrementDay"), !row.replay);
        EXPECT_EQ(profileInt(u"Profit0"), row.replay ? 0 : 40 - expenses);
        ASSERT_TRUE(stepToTheNextLevel());
        EXPECT_EQ(m_game->getDayNumber(), row.replay ? 0 : 1);
        endLevel();
    }
}

TEST_F(LevelAchievements, EveryTaskDoneBringsTheNewStarInsteadEitherWay)
{
    for (const Bool replay : {false, true})
    {
        SCOPED_TRACE(replay ? "Replay" : "OK");
        cProfile::clearProperties();
        setModeProfileString(u"Tasks0", "1111111111");
        cLevelAchievements& results = finishedDay();
        ASSERT_EQ(m_game->getTasksProgress(), 1.0f);
        click(replay ? results.getReplayButton() : results.getOkButton());
        steps(50);
        EXPECT_FALSE(results.isVisible());
        EXPECT_FALSE(m_game->isDestroying());
        ASSERT_NE(m_game->getNewStarDlg(), nullptr);
        EXPECT_TRUE(m_game->getNewStarDlg()->isStarted());
        endLevel();
    }
}

TEST_F(LevelAchievements, UnderTheExitQuestionItAndItsButtonsAreOff)
{
    cLevelAchievements& results = finishedDay();
    m_game->enableTopPanelUnderExitPanel(false);
    EXPECT_FALSE(results.isEnabled());
    EXPECT_FALSE(results.getOkButton()->isEnabled());
    EXPECT_FALSE(results.getReplayButton()->isEnabled());
    m_script->strokeKey(kEnterKey);
    steps(5);
    EXPECT_FALSE(results.isClosing()) << "its keys went with it";

    // The question answered No: on again, and the finished day paused again.
    m_game->unpause();
    m_game->enableTopPanelUnderExitPanel(true);
    EXPECT_TRUE(results.isEnabled());
    EXPECT_TRUE(results.getOkButton()->isEnabled());
    EXPECT_TRUE(results.getReplayButton()->isEnabled());
    EXPECT_TRUE(m_game->isPaused());
    showFrame();
    m_script->strokeKey(kEnterKey);
    step();
    EXPECT_TRUE(results.isClosing());
}

}  // namespace
