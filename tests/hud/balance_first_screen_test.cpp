// What the balance panel shows first when it has faded in: the question
// whether to continue a saved day (and what either answer does), the
// end-of-game word, or upgrade time with its tips; and the task diary on the
// first day of a stars level, after which the tips run once.

#include <gtest/gtest.h>

#include <memory>

#include "balance_world.h"
#include "dialogs/yes_no_dialog.h"
#include "files/file_manager.h"
#include "files/i_file.h"
#include "frontend/log_load.h"
#include "level/game_config.h"
#include "profiles/profile.h"
#include "ui/multiline_text.h"
#include "ui/scavenger.h"
#include "ui/yes_no.h"

using namespace BalanceTest;

namespace
{

class BalanceFirstScreen : public BalanceWorld
{
protected:
    void TearDown() override
    {
        // The loading screen a started day made would build the next day.
        for (cView* view : UI::allViews())
            if (dynamic_cast<cLogLoad*>(view))
                discard(view, KORVANE_WHERE);
        BalanceWorld::TearDown();
        delete getProfile();
    }
    // A player and a saved day of hers in the current mode.
    static void writeSavedDay()
    {
        delete getProfile();
        new cProfile(u"Tess");
        const String name = getGameConfig().makeStoredLevelFullFileName();
        std::unique_ptr<iFile> file(getFileManager()->create(name, true));
        ASSERT_TRUE(file);
        const char bytes[] = {1, 0, 0, 0, 1};
        file->write(bytes, sizeof(bytes));
        file->close();
        ASSERT_TRUE(getGameConfig().isSavedStateExist());
    }
    // The end-of-game word on screen, if any.
    static cYesNo* endOfGameWord()
    {
        for (cView* view : UI::allViews())
            if (auto* word = dynamic_cast<cYesNo*>(view); word && word->isVisible())
                return word;
        return nullptr;
    }
};

TEST_F(BalanceFirstScreen, ASavedDayIsOfferedAndYesContinuesIt)
{
    writeSavedDay();
    cProfile::setIntProperty(u"T_DayNumber", 4);
    build();
    cBalancePanel* panel = openThroughLevel();
    ASSERT_NE(panel, nullptr);
    cYesNoDialog* question = panel->getContinueSavedGamePanel();
    ASSERT_NE(question, nullptr);
    settle(*question);
    EXPECT_FALSE(panel->getContinueSavedGameText().empty());
    EXPECT_EQ(question->getTextView()->getText(), panel->getContinueSavedGameText());
    EXPECT_FALSE(panel->isEnabled()) << "the café is out of play under the question";

    question->answerYes();
    EXPECT_EQ(panel->getContinueSavedGamePanel(), nullptr);
    EXPECT_TRUE(m_game->isContinueSavedGame());
    EXPECT_TRUE(panel->isClosing()) << "the day starts";
    EXPECT_TRUE(getGameConfig().isSavedStateExist()) << "kept for the day to load";
    // The question gave the café back before the day starts. (These five
    // bytes are no day the start could read: a day that cannot be read is
    // set aside and the café's day built afresh, which the program's own
    // test follows.)
    expectCafeInPlay(*panel);
}

TEST_F(BalanceFirstScreen, NoDeletesTheSavedDayAndStartsTheFirstDayOrEntersUpgradeTime)
{
    const struct
    {
        const char* what;
        Int day;
        Bool tutorial;
        Bool starts_day;
        Int tip;
    } rows[] = {
        {"the very first day", 0, true, true, -1},
        // Upgrade time begins with its first tip.
        {"a later day", 4, true, false, 14},
        {"a later day, no tutorial", 4, false, false, -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        writeSavedDay();
        cProfile::setIntProperty(u"T_DayNumber", row.day);
        build();
        cTutorialManager& tutorial = *getTutorialManager();
        tutorial.setEnabled(row.tutorial);
        cBalancePanel* panel = openThroughLevel();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->getContinueSavedGamePanel(), nullptr);
        panel->getContinueSavedGamePanel()->answerNo();
        EXPECT_FALSE(getGameConfig().isSavedStateExist());
        EXPECT_FALSE(m_game->isContinueSavedGame());
        EXPECT_EQ(panel->isClosing(), row.starts_day);
        EXPECT_EQ(tutorial.getActiveTipIndex(), row.tip);
        // The question gave the café back; a tip that shows then holds it
        // on its own account.
        if (row.tip < 0)
            expectCafeInPlay(*panel);
        for (cView* view : UI::allViews())
            if (dynamic_cast<cLogLoad*>(view))
                discard(view, KORVANE_WHERE);
        endLevel();
        resetManagers();
    }
}

TEST_F(BalanceFirstScreen, TheEndOfGameWordPausesTheLevelAndLeadsIntoUpgradeTime)
{
    build();
    m_game->setEndAchieveDlgFlag(true);
    // Tip 14 would pause the level again; upgrade time goes on to tip 16.
    getTutorialManager()->setEnabled(true);
    getTutorialManager()->setDone(TIP14_BALANCE_PANEL);
    cBalancePanel& panel = openPanel();
    cYesNo* word = endOfGameWord();
    ASSERT_NE(word, nullptr);
    EXPECT_FALSE(m_game->getEndAchieveDlgFlag());
    EXPECT_TRUE(m_game->isPaused());
    EXPECT_EQ(getTutorialManager()->getActiveTipIndex(), -1) << "upgrade time waits";

    cYesNo::onYes(word->getYesButton());
    EXPECT_FALSE(m_game->isPaused());
    EXPECT_EQ(getTutorialManager()->getActiveTipIndex(), 16) << "upgrade time begins";
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.isEnabled());
}

TEST_F(BalanceFirstScreen, WithASavedDayTheQuestionComesFirstAndTheEndOfGameFlagStays)
{
    writeSavedDay();
    build();
    m_game->setEndAchieveDlgFlag(true);
    cBalancePanel& panel = openPanel();
    EXPECT_NE(panel.getContinueSavedGamePanel(), nullptr);
    EXPECT_EQ(endOfGameWord(), nullptr);
    EXPECT_TRUE(m_game->getEndAchieveDlgFlag());
}

TEST_F(BalanceFirstScreen, OnTheFirstDayOfAStarTheDiaryOpensAndTheTipsRunOnceItHasClosed)
{
    // Day 9 (week 1, day 2) at café level 2, the day the second star came.
    cProfile::setIntProperty(u"T_WeekNumber", 1);
    cProfile::setIntProperty(u"T_DayNumber", 2);
    cProfile::setIntProperty(u"T_FirstDayOnStar2", 9);
    buildAt(2);
    cTutorialManager& tutorial = *getTutorialManager();
    tutorial.setEnabled(true);
    // The diary's own closing offers tip 20 or 17; done, they stay out of
    // the way.
    tutorial.setDone(TIP20_SYRUP_MACHINE_AFFORDABLE);
    tutorial.setDone(TIP17_START_NEXT_DAY);
    cBalancePanel& panel = openPanel();
    EXPECT_TRUE(m_game->isTaskDiaryVisible());
    EXPECT_TRUE(panel.isTutorialsAfterTaskDiary());
    step();
    EXPECT_EQ(tutorial.getActiveTipIndex(), -1) << "no tip over the diary";

    m_game->closeTaskDiaryPanel();
    // The diary's fade-out is its own; here it ends at once.
    m_game->getTaskDiaryPanel()->hide();
    step();
    EXPECT_EQ(tutorial.getActiveTipIndex(), 14);
    EXPECT_FALSE(panel.isTutorialsAfterTaskDiary());
    tutorial.stopCurrentTip();
    for (Int i = 0; i < 10; ++i)
        step();
    EXPECT_EQ(tutorial.getActiveTipIndex(), -1) << "the tips ran once";
}

TEST_F(BalanceFirstScreen, UpgradeTimeOffersOneTipAtATime)
{
    cTutorialManager& tutorial = *getTutorialManager();
    buildAt(0);
    tutorial.setEnabled(true);
    cBalancePanel& panel = openPanel();
    EXPECT_EQ(tutorial.getActiveTipIndex(), 14) << "a fresh tutorial starts with tip 14";
    EXPECT_TRUE(m_game->isPaused());
    tutorial.stopCurrentTip();
    panel.forbidUserInput(true);
    panel.checkTutorialsOnStartUpgradeTimeMode();
    EXPECT_EQ(tutorial.getActiveTipIndex(), 16);
    EXPECT_TRUE(panel.isEnabled()) << "tip 16 gives the input back";
    EXPECT_TRUE(m_game->getLevelUI()->isEnabled());
    endLevel();
    resetManagers();

    // Café level 1 with 100: less than the syrup machine (250), enough for
    // the barista's first level (50), not its second (150).
    const struct
    {
        const char* what;
        std::initializer_list<Int> done;
        Int shown;
    } rows[] = {
        {"the barista's first level", {14, 16, 20}, 33},
        {"nothing left to offer", {14, 16, 20, 33}, -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        buildAt(1, 100);
        tutorial.setEnabled(true);
        for (Int tip : row.done)
            tutorial.setDone(eTips(tip));
        openPanel();
        EXPECT_EQ(tutorial.getActiveTipIndex(), row.shown);
        endLevel();
        resetManagers();
    }
}

// The barista with its first level only.
class BalanceOneLevelBarista : public BalanceFirstScreen
{
protected:
    void beforeStart() override
    {
        BalanceFirstScreen::beforeStart();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        const std::size_t barista = units.find("<Unit Name=\"BaristaMan\"");
        const std::size_t second = units.find("<Level Price=\"250\"", barista);
        const std::size_t third = units.find("<Level Price=\"400\"", barista);
        units.erase(second, units.find("/>", third) + 2 - second);
        world.writeData("Units/Units.xml", units);
    }
};

TEST_F(BalanceOneLevelBarista, APriceTheTipsNeedMissingFromTheUnitTypesIsAnErrorNamingTheType)
{
    buildAt(1, 1000);
    cTutorialManager& tutorial = *getTutorialManager();
    tutorial.setEnabled(true);
    for (Int tip : {14, 16, 20, 33})
        tutorial.setDone(eTips(tip));
    m_game->showBalanceLayer();
    cBalancePanel& panel = *m_game->getBalancePanel();
    try
    {
        panel.checkTutorialsOnStartUpgradeTimeMode();
        ADD_FAILURE() << "the barista has no level 1";
    }
    catch (const String& _error)
    {
        const std::string text = _error;
        EXPECT_NE(text.find("BaristaMan"), std::string::npos) << text;
    }
}

}  // namespace
