// The day harness: the demo day of the harness's player, served by its
// barista and waiter alone, played twice from the same seed; and the same
// day with the courier and the musician hired, the player answering the wifi
// each time it rings and starting the band once; and a new player's first
// day (its barista alone, no waiter) against its goal.

#include <gtest/gtest.h>

#include <iostream>

#include "day_harness_world.h"
#include "day_player.h"
#include "staff/staff_kinds.h"
#include "units/unit_state.h"

using namespace Engine;
using DayHarness::DayHarnessWorld;
using DayHarness::sDayResult;

namespace
{

class DayHarness : public DayHarnessWorld
{
protected:
    // The day, its lines printed; an error of the game fails the test with
    // its trail.
    sDayResult playDay(const char* _run)
    {
        m_count_cleaned_tables = true;
        const sDayResult result = runDay();
        EXPECT_EQ(result.error, "") << _run << " threw";
        std::cout << "[" << _run << "] the day " << (result.finished ? "ended" : "did not end")
                  << " after " << result.frames << " frames\n";
        for (const std::string& line : result.lines)
            std::cout << line << "\n";
        EXPECT_TRUE(result.finished) << _run << ": still running after 20 game minutes\n"
                                     << result.stalled;
        EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << _run << ": units left alive";
        return result;
    }
};

TEST_F(DayHarness, TheStaffServeTheDemoDayAndItEnds)
{
    const sDayResult first = playDay("first run");
    EXPECT_GT(first.served, 0);
    EXPECT_GT(first.staff_drinks, 0);
    EXPECT_GT(first.tables_cleaned, 0);
    EXPECT_EQ(first.player_drinks, 0);
    EXPECT_EQ(errorLog(), "");

    const sDayResult second = playDay("second run");
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(errorLog(), "");
}

// The player of the courier's and the band's day: a click on "Wifi" each
// time it rings with an empty hand; the courier's client, once it waits at
// the wifi, gets each open item of its order from the hand, one a frame (the
// staff serve the café, the player the deliveries); and a click on the band's
// first member ten seconds into the day. It counts the songs that started.
class cWifiAndBandPlayer
{
public:
    explicit cWifiAndBandPlayer(Int& _songs) : m_songs(_songs) {}

    void operator()(cGame& _game)
    {
        ++m_frames;
        if (const cGameUnitPtr wifi = _game.getUnitById(u"Wifi"))
            if (wifi->getState() == US_WORK && ::DayHarness::handIsEmpty(_game))
                ::DayHarness::click(_game, wifi);
        serveCourierClient(_game);
        if (m_band_clicked || m_frames < 10 * ::DayHarness::kFramesPerSecond)
            return;
        m_band_clicked = true;
        const auto musician =
            boost::dynamic_pointer_cast<cMusicianUnit>(_game.getUnitById(u"Musician"));
        const cGameUnitPtr member = _game.getUnitById(u"band_0");
        if (!musician || !member)
            return;
        ::DayHarness::click(_game, member);
        if (musician->getTrackTimeLeft() > 0.0f)
            ++m_songs;
    }

private:
    static void serveCourierClient(cGame& _game)
    {
        const auto courier =
            boost::dynamic_pointer_cast<cCourierUnit>(_game.getUnitById(u"Courier"));
        const cClientUnitPtr client = courier ? courier->getCourierClient() : cClientUnitPtr();
        if (!client || !client->hasHotSpot() || !client->isWaitingOrder() ||
            !::DayHarness::handIsEmpty(_game))
            return;
        const cOrderPtr order = client->getOrder();
        if (!order)
            return;
        for (const cOrder::sOrderItem& item : order->getItems())
        {
            if (!item.product || item.isCompleted())
                continue;
            ::DayHarness::takeIntoHand(_game, item);
            ::DayHarness::click(_game, client);
            // A product the client did not take goes in the bin.
            if (!::DayHarness::handIsEmpty(_game))
                _game.getPlayerUnit()->throwProduct(true);
            return;
        }
    }

    Int& m_songs;
    Int m_frames = 0;
    Bool m_band_clicked = false;
};

TEST_F(DayHarness, TheCourierDeliversAndTheBandPlaysOnTheDemoDay)
{
    m_profile_additions = {{u"T_Courier", 1}, {u"T_Musician", 1}};
    std::vector<std::string> runs[2];
    for (Int run = 0; run < 2; ++run)
    {
        const char* name = run == 0 ? "first run" : "second run";
        Int songs = 0;
        const sDayResult result = runDay(cWifiAndBandPlayer(songs));
        EXPECT_EQ(result.error, "") << name << " threw";
        EXPECT_TRUE(result.finished) << name << ": still running after 20 game minutes\n"
                                     << result.stalled;
        runs[run] = result.lines;
        runs[run].push_back("deliveries: " + std::to_string(result.deliveries));
        runs[run].push_back("band played: " + std::to_string(songs));
        std::cout << "[" << name << "] the day " << (result.finished ? "ended" : "did not end")
                  << " after " << result.frames << " frames\n";
        for (const std::string& line : runs[run])
            std::cout << line << "\n";
        EXPECT_GT(result.deliveries, 0) << name;
        EXPECT_EQ(songs, 1) << name;
        EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << name << ": units left alive";
    }
    EXPECT_EQ(runs[1], runs[0]);
    EXPECT_EQ(errorLog(), "");
}

}  // namespace

namespace
{

// The player who serves every order as it is shown: each client that waits
// to order is clicked, and each open item of its order is put into the hand
// and handed over, in the frame the order shows.
void serveEveryOrder(cGame& _game)
{
    for (const cClientUnitPtr& client : ::DayHarness::clientsInTheCafe(_game))
    {
        if (::DayHarness::handIsEmpty(_game) && client->isReadyForMakeOrder())
            ::DayHarness::click(_game, client);
        const cOrderPtr order = client->getOrder();
        if (!order || !client->isWaitingOrder())
            continue;
        const cOrder::ITEMS items = order->getItems();
        for (const cOrder::sOrderItem& item : items)
        {
            if (!item.product || item.isCompleted() || client->isGone())
                continue;
            ::DayHarness::takeIntoHand(_game, item);
            ::DayHarness::click(_game, client);
            if (!::DayHarness::handIsEmpty(_game))
                _game.getPlayerUnit()->deleteHoldingProduct();
        }
    }
}

}  // namespace

// A new player's first day (café level 0, its own barista and no waiter)
// against its goal: a player who serves every order as it is shown meets it
// with room to spare; one who serves nobody leaves the day to the barista,
// whose takings stay below it. The two days are two tests, each of a day's
// time under the sanitizers; they share the day's plan, whose goal is worked
// out before the first frame, so each checks that its goal is still the
// planned one when the day ends, whatever the player did.
namespace
{

class FirstDay : public DayHarness
{
protected:
    void SetUp() override
    {
        DayHarness::SetUp();
        m_profile_additions = {{u"T_BaristaWoman", 0}, {u"T_WaiterMan", 0}};
    }
};

}  // namespace

TEST_F(FirstDay, ItsGoalIsMissedByTheBaristaAlone)
{
    const sDayResult alone = playDay("the barista alone");
    std::cout << "goal " << alone.goal << "; the barista alone took " << alone.money << "\n";
    EXPECT_EQ(alone.goal, alone.planned_goal) << "the day's own goal";
    EXPECT_GT(alone.goal, 0);
    EXPECT_LT(alone.money, alone.goal);
}

TEST_F(FirstDay, ItsGoalIsMetByServingEveryOrder)
{
    const sDayResult served = runDay(serveEveryOrder);
    EXPECT_EQ(served.error, "");
    EXPECT_TRUE(served.finished) << served.stalled;
    std::cout << "goal " << served.goal << "; serving every order took " << served.money << "\n";
    EXPECT_EQ(served.goal, served.planned_goal) << "the day's own goal";
    EXPECT_GT(served.goal, 0);
    EXPECT_EQ(served.served, ::DayHarness::kPlannedClients);
    // Room to spare: a player slower than the one here still meets it.
    EXPECT_GE(served.money, served.goal * 3 / 2);
}
