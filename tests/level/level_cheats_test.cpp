// The developer's switches and shortcuts on the demo level
// (level_demo_world.h): the units' diagnostics texts, the cursor and job
// texts that change only while their switch is on, and the money and clients
// shortcuts.

#include <gtest/gtest.h>

#include "clients/generator.h"
#include "hud/level_panels.h"
#include "level/game.h"
#include "level_demo_world.h"
#include "staff/staff_unit.h"
#include "ui/multiline_text.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class LevelCheats : public LevelDemoWorld
{
protected:
    cGame& runningDay(Int _clients)
    {
        cGame& game =
            build([_clients](cGame& _game) { _game.getGenerator()->setClientsNumber(_clients); });
        startDay(game);
        return game;
    }
};

}  // namespace

// One clients shortcut: ten clients come and go served at the top mood, with
// a courier order and a player's drink each, and ten more served on the
// counters; the clients still to come are as many as before.
TEST_F(LevelCheats, TheClientsShortcutCountsTwentyServedAndLeavesTheClientsToCome)
{
    cGame& game = runningDay(3);
    const Int served = game.getServedClients();
    const Int drinks = game.getTotalPlayerDrinks();
    game.addClientsCheat();
    EXPECT_EQ(game.getClientsLeft(), 3);
    EXPECT_EQ(game.getServedClients(), served + 20);
    EXPECT_EQ(game.getServedToday(), 20);
    EXPECT_EQ(cProfile::getULongProperty(u"AWARD01_X_CLIENTS_SERVICED"), 20u);
    EXPECT_EQ(game.getDeliveredOrders(), 10);
    EXPECT_EQ(game.getTotalPlayerDrinks(), drinks + 10);
    EXPECT_FLOAT_EQ(game.getPleasureSum(), 10 * 11.999999f);
    EXPECT_FALSE(game.isLevelFinished());
}

// With no client left to come, every one of the ten passes the end-of-day
// check: the day ends, once.
TEST_F(LevelCheats, TheClientsShortcutOnAnEmptyCafeEndsTheDayOnce)
{
    cGame& game = runningDay(0);
    game.addClientsCheat();
    EXPECT_TRUE(game.isLevelFinished());
    EXPECT_EQ(game.getClientsLeft(), 0);
    EXPECT_EQ(game.getLevelAchievements()->getStartCount(), 1);
}

TEST_F(LevelCheats, TheMoneyShortcutPaysTheDayOrThePlayerBetweenDays)
{
    cGame& game = runningDay(1);
    const Int global = game.getGlobalScore();
    const Int earned = game.getEarnedMoney();
    game.addMoneyCheat();
    EXPECT_EQ(game.getLevelScore(), 500);
    EXPECT_EQ(game.getEarnedMoney(), earned + 500);
    EXPECT_EQ(game.getGlobalScore(), global);
    endLevel();

    cProfile::setIntProperty(u"T_DayNumber", 1);
    cGame& between = build();
    between.alphaShow();
    ASSERT_NE(between.getBalancePanel(), nullptr);
    between.getBalancePanel()->show();
    const Int before = between.getGlobalScore();
    between.addMoneyCheat();
    EXPECT_EQ(between.getGlobalScore(), before + 500);
    EXPECT_EQ(between.getLevelScore(), 0);
    // A hidden panel is not between days.
    between.getBalancePanel()->hide();
    between.addMoneyCheat();
    EXPECT_EQ(between.getGlobalScore(), before + 500);
    EXPECT_EQ(between.getLevelScore(), 500);
}

TEST_F(LevelCheats, TheCursorAndJobTextsChangeOnlyWhileTheirSwitchIsOn)
{
    cGame& game = build();
    game.setCursorDiagnostics(u"before");
    EXPECT_EQ(game.getCursorDiagnosticsText(), u"");
    game.setCursorDiagnosticsMode(true);
    game.setCursorDiagnostics(u"on");
    game.setCursorDiagnosticsMode(false);
    game.setCursorDiagnostics(u"off");
    EXPECT_EQ(game.getCursorDiagnosticsText(), u"on") << "the older text stays";

    const cStaffUnitPtr barista =
        boost::dynamic_pointer_cast<cStaffUnit>(game.getUnitById(u"BaristaWoman"));
    ASSERT_TRUE(barista);
    game.setJobsQueuesDiagnostics(barista, u"ignored");
    EXPECT_TRUE(game.getJobsQueues().empty());
    game.setJobsQueuesCheat(true);
    game.setJobsQueuesDiagnostics(barista, u"MakeOrder");
    ASSERT_EQ(game.getJobsQueues().size(), 1u);
    EXPECT_EQ(game.getJobsQueues().begin()->second, u"MakeOrder");
    game.setJobsQueuesCheat(false);
    EXPECT_TRUE(game.getJobsQueues().empty());
    game.setJobsQueuesCheat(true);
    EXPECT_TRUE(game.getJobsQueues().empty()) << "on again, the table starts empty";
}

TEST_F(LevelCheats, DiagnosticsShowAndHideTheUnitsTexts)
{
    cGame& game = build();
    const cGameUnitPtr barista = game.getUnitById(u"BaristaWoman");
    const cGameUnitPtr table = game.getUnitById(u"Table1");
    ASSERT_TRUE(barista && table);
    barista->setDiagnostics(u"P=1");
    table->setDiagnostics(u"P=2");
    for (const Bool on : {false, true, false})
    {
        game.setDiagnosticsCheat(on);
        EXPECT_EQ(game.isDiagnostics(), on);
        EXPECT_EQ(barista->getDiagnosticsText()->isVisible(), on);
        EXPECT_EQ(table->getDiagnosticsText()->isVisible(), on);
    }
}
