// The level's clock, money and score over a small level written by hand: the
// day clock of the client generator, payments into the level score and the
// money earned, the global score that never drops below 0, the day's progress
// written into the profile under the game mode's prefix, and the calendar.

#include <gtest/gtest.h>

#include "clients/generator.h"
#include "effects/game_sounds.h"
#include "hud/level_panels.h"
#include "level/game.h"
#include "level_world.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class LevelMoney : public LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        writeFlyingIconText();
    }
    // A level of a player past the new-player defaults, at the given score
    // and day of the game.
    cGame& levelOn(Int _global_score, Int _week, Int _day)
    {
        cProfile::setBoolProperty(prefixProperty(u"NewPlayerDefaultsSaved"), true);
        cProfile::setIntProperty(prefixProperty(u"GlobaleScore"), _global_score);
        cProfile::setIntProperty(prefixProperty(u"WeekNumber"), _week);
        cProfile::setIntProperty(prefixProperty(u"DayNumber"), _day);
        return build();
    }
};

}  // namespace

// A client of price 20 and tip 3 pays as a paying client does: the text and
// the sound, then the money and the score. Two payments in one frame make
// two flying texts and one sound.
TEST_F(LevelMoney, APaymentAddsPriceAndTipToTheScoreAndTheMoneyEarned)
{
    cGame& game = levelOn(0, 0, 0);
    startDay(game);
    auto sounds = std::make_unique<cGameSounds>();
    startSounds();
    const Int earned = game.getEarnedMoney();
    const std::size_t texts = flyingIconTexts().size();

    for (Int i = 0; i < 2; ++i)
    {
        game.startPaymentEffect(Vector2(300.0f, 200.0f), u"20", u"+3");
        game.addCash(20 + 3);
        EXPECT_EQ(game.addScore(20 + 3), 23 * (i + 1));
    }
    EXPECT_EQ(game.getLevelScore(), 46);
    EXPECT_EQ(game.getEarnedMoney(), earned + 46);
    EXPECT_EQ(flyingIconTexts().size(), texts + 2);
    EXPECT_EQ(m_sounds->played, std::vector<std::string>{"sounds/cashier_money.ogg"});

    // The register's silence of 0.1 s has run out ten frames later.
    for (Int i = 0; i < 11; ++i)
        step();
    game.startPaymentEffect(Vector2(300.0f, 200.0f), u"20", u"");
    EXPECT_EQ(m_sounds->played.size(), 2u);
    endLevel();
    sounds.reset();
}

TEST_F(LevelMoney, TheGlobalScoreNeverDropsBelowZeroWhileTheLevelScoreMay)
{
    struct sCase
    {
        Int start, delta, want;
    };
    const sCase cases[] = {{30, -50, 0}, {30, -30, 0}, {30, 5, 35}, {0, -1, 0}, {10, 0, 10}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        cGame& game = levelOn(c.start, 0, 0);
        ASSERT_EQ(game.getGlobalScore(), c.start);
        game.changeGlobalScore(c.delta);
        EXPECT_EQ(game.getGlobalScore(), c.want);
        // Stored only when asked.
        EXPECT_EQ(profileInt(u"GlobaleScore"), c.start);
        game.saveScoreToProfile(false);
        EXPECT_EQ(profileInt(u"GlobaleScore"), c.want);
        endLevel();
        cProfile::clearProperties();
    }
    cGame& game = levelOn(0, 0, 0);
    EXPECT_EQ(game.addScore(-7), -7);
    EXPECT_EQ(game.addExpenses(5), 5);
    EXPECT_EQ(game.getLevelScore(), -12);
}

// Day index 0, level score 50, expenses 80, global score 10: the day lost 30,
// the global score stops at 0, and the next level start advances the day.
// The task counters carry on from the profile: the money earned (35 today,
// not the score), the couriers' orders delivered and the drinks the player
// made, not the staff's.
TEST_F(LevelMoney, SavingTheDayWritesItsProgressUnderTheModesPrefix)
{
    for (const Bool timed : {true, false})
    {
        SCOPED_TRACE(timed ? "Timed" : "Relaxed");
        setTimedModeForProfile(timed);
        const WString other = timed ? u"R_" : u"T_";
        cProfile::setIntProperty(prefixProperty(u"Task_SERVICE_X_CLIENTS"), 2);
        cProfile::setIntProperty(prefixProperty(u"Task_DELIVERY_X_ORDERS"), 4);
        cProfile::setIntProperty(prefixProperty(u"Task_EARN_X_MONEY"), 100);
        cProfile::setIntProperty(prefixProperty(u"Task_GATHER_X_DRINKS"), 7);
        cGame& game = levelOn(10, 0, 0);
        game.showBalanceLayer();
        game.getBalancePanel()->setBalanceValues(80, 50, 20, 10);
        game.startGame_step1();
        game.addScore(50);
        game.addCash(35);
        game.deliveryCouriersOrder();
        game.incrementGatheredDrinks(true);
        game.incrementGatheredDrinks(true);
        game.incrementGatheredDrinks(false);
        game.saveLevelToProfile();

        EXPECT_EQ(game.getGlobalScore(), 0);
        EXPECT_EQ(game.getLevelScore(), 50) << "the level score is kept";
        EXPECT_TRUE(profileBool(u"IncrementDay"));
        EXPECT_EQ(profileInt(u"Profit0"), -30);
        EXPECT_EQ(profileInt(u"GlobaleScore"), 0);
        EXPECT_EQ(profileInt(u"Task_SERVICE_X_CLIENTS"), 2);
        EXPECT_EQ(profileInt(u"Task_DELIVERY_X_ORDERS"), 5);
        EXPECT_EQ(profileInt(u"Task_EARN_X_MONEY"), 135);
        EXPECT_EQ(profileInt(u"Task_GATHER_X_DRINKS"), 9);
        EXPECT_FALSE(cProfile::getBoolProperty(other + u"IncrementDay"));
        EXPECT_EQ(cProfile::getIntProperty(other + u"Profit0"), 0);
        endLevel();
        cProfile::clearProperties();
    }
}

TEST_F(LevelMoney, ADayOfProfitTakesTheGlobalScoreUpUnderItsDayIndex)
{
    cGame& game = levelOn(100, 2, 3);
    game.addScore(70);
    game.saveLevelToProfile();
    EXPECT_EQ(game.getGlobalScore(), 170);
    EXPECT_EQ(profileInt(u"Profit17"), 70);
    EXPECT_EQ(profileInt(u"GlobaleScore"), 170);
}

// Months of 31 days counted from day index 0, a Monday.
TEST_F(LevelMoney, TheCalendarCountsMonthsOf31DaysFromAMonday)
{
    struct sCase
    {
        Int week, day;
        Int index, day_of_month, month;
    };
    const sCase cases[] = {
        {0, 0, 0, 1, 1}, {4, 2, 30, 31, 1}, {4, 3, 31, 1, 2}, {8, 6, 62, 1, 3}, {10, 4, 74, 13, 3},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "week " << c.week << " day " << c.day);
        cGame& game = levelOn(0, c.week, c.day);
        EXPECT_EQ(game.getTotalDayIndex(), c.index);
        EXPECT_EQ(game.getDayOfMonth(), c.day_of_month);
        EXPECT_EQ(game.getMonthNumber(), c.month);
        EXPECT_EQ(game.getWeekDay(), c.day);
        endLevel();
        cProfile::clearProperties();
    }
    EXPECT_EQ(cGame::getMonthFirstWeekday(0), 0);
    EXPECT_EQ(cGame::getMonthFirstWeekday(1), 3) << "month 2 begins on a Thursday";
    EXPECT_EQ(cGame::getMonthFirstWeekday(2), 6);
}

// The day clock is the generator's; when the day's time runs out, once, the
// clients' mood speed becomes Game.xml's end-of-day factor.
TEST_F(LevelMoney, TheDayClockIsTheGeneratorsAndItsEndChangesTheMoodSpeed)
{
    cGame& game = levelOn(0, 0, 0);
    game.getGenerator()->setMaxLevelTime(0.05f);
    EXPECT_EQ(game.getMaxLevelTime(), 0.05f);
    startDay(game);
    const Float at_start = game.getCurrentLevelTime();
    EXPECT_FALSE(game.isLevelTimeExpired());
    EXPECT_EQ(game.getMoodSpeedFactor()->getValue(), 1.0f);
    step();
    EXPECT_GT(game.getCurrentLevelTime(), at_start);
    for (Int i = 0; i < 10; ++i)
        step();
    EXPECT_TRUE(game.isLevelTimeExpired());
    EXPECT_EQ(game.getMoodSpeedFactor()->getValue(), 2.5f);
}
