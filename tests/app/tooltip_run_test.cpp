// Tooltips in the real program, tried as a new player would: in the day, the
// pointer resting on the larder's door brings its description in a bubble
// (data/UI/Tooltip.xml's "TextTip") after its show delay, and leaving the
// door takes it away; resting on the espresso machine brings, after the
// units' delay of Game.xml, the unit tip (data/UI/TipProduce.xml) naming
// the machine and its drink, gone when the pointer leaves. A ready cup of
// espresso, taken from the machine and put on the waiter table, brings the
// order-item tip after the units' delay: a plain espresso has no recipe, so
// its tip is the name alone on the text-only back, opening left of and
// below the cup.
// Where the bubbles stand follows from their layouts: the larder's opens
// right of and below its door, the machine's right of and below its tip
// offset; the probes lie inside the bubbles, clear of their texts. Set
// KORVANE_SHOTS to a folder to get the window at each step as a PPM.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

const std::pair<int, int> kLarderDoor{358, 99};
const std::pair<int, int> kInLarderBubble{590, 160};
const std::pair<int, int> kMachine{120, 120};
const std::pair<int, int> kInMachineBubble{345, 172};
const std::pair<int, int> kFloor{600, 520};
const std::pair<int, int> kWaiterTable{488, 288};
// The cup's white, where the waiter table holds its first cup.
const std::pair<int, int> kCupOnTable{488, 256};
// Inside the cup's name-only tip (data/UI/TipProductIngreds.xml), left of
// its centred name.
const std::pair<int, int> kInCupBubble{260, 293};

class TooltipRun : public cGameRunTest
{
};

TEST_F(TooltipRun, TheLarderTheEspressoMachineAndAReadyCupDescribeThemselvesWhilePointedAt)
{
    markTipsDoneOnThisMachine();
    cGameProcess game(m_folder);
    const Window window = playAs(game, 2, "Anna");
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitLog("Day started"));
    ASSERT_TRUE(skipSeenTips(window));
    m_desktop->movePointer(window, kFloor.first, kFloor.second, false);
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(
        near(m_desktop->pixel(window, kInLarderBubble.first, kInLarderBubble.second), kCream));

    // Before the day's first orders, so that no waiter carries the cup off:
    // the machine's click starts a cycle and, once a cup is ready, takes it;
    // the table's click puts it down.
    bool on_table = false;
    for (auto until = Clock::now() + 30s; !on_table && Clock::now() < until;)
    {
        m_desktop->click(window, kMachine.first, kMachine.second, true);
        std::this_thread::sleep_for(300ms);
        m_desktop->click(window, kWaiterTable.first, kWaiterTable.second, true);
        std::this_thread::sleep_for(700ms);
        on_table = near(m_desktop->pixel(window, kCupOnTable.first, kCupOnTable.second), kMilk);
    }
    ASSERT_TRUE(on_table) << "a ready cup on the waiter table";
    m_desktop->movePointer(window, kFloor.first, kFloor.second, false);
    std::this_thread::sleep_for(300ms);
    m_desktop->movePointer(window, kCupOnTable.first, kCupOnTable.second, false);
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(near(m_desktop->pixel(window, kInCupBubble.first, kInCupBubble.second), kCream))
        << "not before the delay";
    EXPECT_TRUE(waitPixel(window, kInCupBubble, kCream)) << "the cup's order-item tip";
    shot(window, "cup");
    m_desktop->movePointer(window, kFloor.first, kFloor.second, false);
    EXPECT_TRUE(waitGone(window, kInCupBubble, kCream)) << "gone with the pointer";

    m_desktop->movePointer(window, kLarderDoor.first, kLarderDoor.second, false);
    EXPECT_TRUE(waitPixel(window, kInLarderBubble, kCream)) << "the larder's description";
    shot(window, "larder");
    m_desktop->movePointer(window, kFloor.first, kFloor.second, false);
    EXPECT_TRUE(waitGone(window, kInLarderBubble, kCream)) << "gone with the pointer";

    m_desktop->movePointer(window, kMachine.first, kMachine.second, false);
    EXPECT_TRUE(waitPixel(window, kInMachineBubble, kCream)) << "the machine's unit tip";
    shot(window, "machine");
    m_desktop->movePointer(window, kFloor.first, kFloor.second, false);
    EXPECT_TRUE(waitGone(window, kInMachineBubble, kCream)) << "gone with the pointer";
    shot(window, "away");

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
}

}  // namespace
