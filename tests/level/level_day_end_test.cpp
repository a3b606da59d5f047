// The end of a day over a small level written by hand: clients and drinks
// counted as they go, the day ending once when the last client has left and
// no courier order is pending, the end-of-day awards in the profile, and the
// results dialog started with the day's score.

#include <gtest/gtest.h>

#include "awards/award_manager.h"
#include "clients/generator.h"
#include "hud/level_panels.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "level_world.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class LevelDayEnd : public LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
    // The first day of a level with _clients planned clients, running.
    cGame& dayWith(Int _clients)
    {
        cGame& game =
            build([_clients](cGame& _game) { _game.getGenerator()->setClientsNumber(_clients); });
        startDay(game);
        return game;
    }
    // A level on the given day of the game, built, with its day running.
    cGame& dayOn(Int _week, Int _day, Int _clients)
    {
        cProfile::setIntProperty(u"T_WeekNumber", _week);
        cProfile::setIntProperty(u"T_DayNumber", _day);
        cGame& game =
            build([_clients](cGame& _game) { _game.getGenerator()->setClientsNumber(_clients); });
        // Past the first day the balance panel comes first: the day is
        // started as the loading screen starts it.
        game.startGame_step1();
        game.startGame_step21();
        game.startGame_step22();
        game.startGame_step3();
        return game;
    }
    static ULong awardCounter(const char16_t* _id) { return cProfile::getULongProperty(_id); }
    static Bool awardObtained(const char16_t* _id) { return cProfile::getBoolProperty(_id); }
    // How many times the results dialog was started, and with which score.
    Int resultsStarts() const { return m_game->getLevelAchievements()->getStartCount(); }
};

}  // namespace

// Three clients leave, two of them served, with the moods 11.999999, 6 and 0:
// the average mood is about half the highest, and the day ends with the last.
TEST_F(LevelDayEnd, ThreeClientsLeaveAndTheLastEndsTheDayOnce)
{
    cGame& game = dayWith(3);
    ASSERT_EQ(game.getClientsLeft(), 3);
    const Int served_before = game.getServedClients();

    game.clientGoAway(true, 11.999999f);
    game.clientGoAway(true, 6.0f);
    EXPECT_FALSE(game.isLevelFinished());
    EXPECT_EQ(resultsStarts(), 0);
    game.clientGoAway(false, 0.0f);

    EXPECT_TRUE(game.isLevelFinished());
    EXPECT_FALSE(game.isLevelRunning());
    EXPECT_TRUE(game.isPaused());
    EXPECT_EQ(game.getClientsLeft(), 0);
    EXPECT_EQ(game.getServedClients(), served_before + 2);
    EXPECT_EQ(game.getServedToday(), 2);
    EXPECT_EQ(game.getUnsatisfiedClientsCount(), 1);
    EXPECT_NEAR(game.getClientsPleasureRate(), 0.5f, 0.01f);
    EXPECT_EQ(awardCounter(u"AWARD01_X_CLIENTS_SERVICED"), 2u);
    EXPECT_EQ(resultsStarts(), 1);

    // The end-of-day check after the end does nothing.
    EXPECT_FALSE(game.checkFinishLevel());
    EXPECT_EQ(resultsStarts(), 1);
}

TEST_F(LevelDayEnd, NoClientLeftGivesAPleasureRateOfZero)
{
    cGame& game = dayWith(5);
    EXPECT_EQ(game.getClientsPleasureRate(), 0.0f);
    EXPECT_EQ(game.getClientsNumber(), 5);
}

// The last client leaves while a courier is on its way to collect an order:
// the day ends only when the courier leaves with it.
TEST_F(LevelDayEnd, APendingCourierOrderHoldsTheEndOfTheDay)
{
    cGame& game = dayWith(1);
    game.setCourierPending(true);
    game.clientGoAway(true, 8.0f);
    EXPECT_FALSE(game.isLevelFinished());
    EXPECT_FALSE(game.checkFinishLevel());

    game.setCourierPending(false);
    game.deliveryCouriersOrder();
    EXPECT_EQ(game.getDeliveredOrders(), 1);
    EXPECT_EQ(awardCounter(u"AWARD11_X_ORDERS_DELIVERED"), 1u);
    EXPECT_FALSE(game.isLevelFinished()) << "the courier checks the day itself";
    EXPECT_TRUE(game.checkFinishLevel());
    EXPECT_TRUE(game.isLevelFinished());
    EXPECT_EQ(resultsStarts(), 1);
}

TEST_F(LevelDayEnd, DrinksAreCountedByWhoMadeThem)
{
    cGame& game = dayWith(1);
    game.incrementGatheredDrinks(true);
    game.incrementGatheredDrinks(false);
    game.incrementGatheredDrinks(false);
    Int staff = 0, player = 0, total_player = 0;
    game.getGatheredDrinks(staff, player, total_player);
    EXPECT_EQ(staff, 2);
    EXPECT_EQ(player, 1);
    EXPECT_EQ(total_player, game.getTotalPlayerDrinks());
    EXPECT_EQ(awardCounter(u"AWARD02_X_DRINKS_DONE"), 3u);
}

// The counter of days in a row without an unsatisfied client.
TEST_F(LevelDayEnd, ADayWithoutAnUnsatisfiedClientCountsTowardItsAward)
{
    cProfile::setULongProperty(u"AWARD10_X_LEVELS_ALL_VISITORS_SERVED", 4);
    cGame& game = dayWith(1);
    game.clientGoAway(true, 5.0f);
    EXPECT_EQ(awardCounter(u"AWARD10_X_LEVELS_ALL_VISITORS_SERVED"), 5u);
    endLevel();

    cGame& next = dayWith(2);
    next.clientGoAway(true, 5.0f);
    next.clientGoAway(false, 0.0f);
    EXPECT_EQ(awardCounter(u"AWARD10_X_LEVELS_ALL_VISITORS_SERVED"), 0u);
}

// A day without a click of the player while it was played.
TEST_F(LevelDayEnd, ADayWithoutAClickGivesItsAward)
{
    struct sCase
    {
        const char* name;
        Bool click_before_the_day;
        Bool click_in_the_day;
        Bool awarded;
    };
    const sCase cases[] = {
        {"no click", false, false, true},
        {"a click before the day ran", true, false, true},
        {"a click in the day", false, true, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        cGame& game = build([](cGame& _game) { _game.getGenerator()->setClientsNumber(1); });
        if (c.click_before_the_day)
            game.setPlayerClicked();
        startDay(game);
        if (c.click_in_the_day)
            game.setPlayerClicked();
        game.clientGoAway(true, 5.0f);
        EXPECT_EQ(awardObtained(u"AWARD12_NO_CLICK_ALL_DAY"), c.awarded);
        endLevel();
        cProfile::clearProperties();
    }
}

// Day 0 is a Monday: Friday is day 4 of the week. Week 10 day 4 is day index
// 74, the 13th of the third month; week 1 day 5 is index 12, the 13th of the
// first month but a Saturday.
TEST_F(LevelDayEnd, AFridayThe13thGivesItsAward)
{
    struct sCase
    {
        Int week, day;
        Bool awarded;
    };
    const sCase cases[] = {{10, 4, true}, {1, 5, false}, {1, 4, false}, {5, 4, false}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "week " << c.week << " day " << c.day);
        cGame& game = dayOn(c.week, c.day, 1);
        game.clientGoAway(true, 5.0f);
        ASSERT_TRUE(game.isLevelFinished());
        EXPECT_EQ(awardObtained(u"AWARD13_FRIDAY_13"), c.awarded);
        endLevel();
        cProfile::clearProperties();
    }
}

// The day's last clients are hurried: in the Timed mode once the day's time
// is over, however many clients remain; in the Relaxed mode while at most
// last_clients_number (1 in the fixture's Game.xml, which leaves it out) of
// the day's clients are still to leave, also at 0.
TEST_F(LevelDayEnd, TheLastClientsAreHurriedByTheModesRule)
{
    for (const Bool timed : {true, false})
    {
        SCOPED_TRACE(timed ? "Timed" : "Relaxed");
        setTimedModeForProfile(timed);
        getGameConfig().setGameMode(timed);
        ASSERT_EQ(getGameConfig().last_clients_number, 1);
        cGame& game = dayWith(3);
        EXPECT_FALSE(game.isSpeedClientsHackActive());
        game.clientGoAway(true, 6.0f);
        EXPECT_FALSE(game.isSpeedClientsHackActive()) << "two still to leave";
        game.clientGoAway(true, 6.0f);
        EXPECT_EQ(game.isSpeedClientsHackActive(), !timed) << "one still to leave";
        game.onLevelTimeExpired();
        EXPECT_TRUE(game.isSpeedClientsHackActive()) << "the day's time is over";
        game.clientGoAway(true, 6.0f);
        EXPECT_TRUE(game.isSpeedClientsHackActive()) << "none left";
        endLevel();
        cProfile::clearProperties();
    }
    setTimedModeForProfile(true);
    getGameConfig().setGameMode(true);
}
