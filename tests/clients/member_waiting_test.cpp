// A group waiting for a table on the demo level (group_world.h): the walk to
// "GroupIdlePoints", the waiting animations, the boss's table search at the
// end of its animations, the tables a group never takes, the end of the day,
// a level without a place to wait, and a group that goes away while it waits.

#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "clients/generator.h"
#include "group_world.h"
#include "level/game.h"
#include "tutorial/tutorial_manager.h"

using namespace ClientTest;

namespace
{

using GroupWaiting = GroupWorld;

// Four arrive while only tables for two are free: each reserves a point of
// its own and walks; on arrival the boss is parked in the place, the others'
// points read reached, the moods run and the place is no longer free.
TEST_F(GroupWaiting, AGroupOfFourWithoutATableWalksToTheIdlePointsAndWaits)
{
    cGame& game = level();
    const cGameUnitPtr place = idlePoints();
    ASSERT_TRUE(place);
    ASSERT_EQ(place->getAccessPoints().size(), 4u);
    ASSERT_TRUE(game.isGroupIdlePlaceFree());
    Engine::srand(7);
    const MEMBERS_LIST members = group(4);
    members.front()->startNewClient();
    std::set<Int> points;
    for (const cMemberUnitPtr& member : members)
    {
        SCOPED_TRACE(toUTF8(member->getName()));
        EXPECT_TRUE(member->getMood().isGroupMember());
        EXPECT_EQ(member->getMood().isBoss(), member->isBoss());
        EXPECT_TRUE(member->getMood().isStopped()) << "no mood on the way";
        EXPECT_FALSE(member->getTable());
        EXPECT_EQ(member->getState(), US_MOVE);
        EXPECT_EQ(member->getStateFunc(), &cMemberUnit::taskMove);
        EXPECT_EQ(member->getResumeFunc(), &cMemberUnit::startMoveToIdlePoints2);
        const Int index = member->getIndexAp();
        ASSERT_GE(index, 0);
        points.insert(index);
        EXPECT_EQ(place->getAccessPoint(index).client, member);
        EXPECT_EQ(place->getAccessPoint(index).client_state, cAccessPoint::AP_ASSIGNED);
    }
    EXPECT_EQ(points.size(), 4u) << "a point each";

    walkAll(members);
    for (const cMemberUnitPtr& member : members)
    {
        SCOPED_TRACE(toUTF8(member->getName()));
        EXPECT_FALSE(member->getActionItem());
        EXPECT_EQ(place->getAccessPoint(member->getIndexAp()).client_state,
                  cAccessPoint::AP_REACHED);
        EXPECT_EQ(member->getHolder(), member->isBoss() ? place : members.front());
        EXPECT_TRUE(member->isParkedAtIdlePoint());
        EXPECT_FALSE(member->getMood().isStopped());
        EXPECT_GE(member->getState(), US_VIEW_MENU);
        EXPECT_LE(member->getState(), US_CORRECT_HAIRDRESS);
        EXPECT_EQ(member->getStateFunc(), &cMemberUnit::waitPlayingAnimation);
        EXPECT_EQ(member->getAfterWaitFunc(), &cMemberUnit::endRandomWaitIdle);
        EXPECT_EQ(member->getResumeFunc(), &cMemberUnit::endRandomWaitIdle);
    }
    EXPECT_FALSE(game.isGroupIdlePlaceFree());
}

// The waiting animations are drawn from 51 to 57 alike, never the beckon.
TEST_F(GroupWaiting, WaitingAnimationsComeFrom51To57)
{
    const MEMBERS_LIST members = group(1);
    std::set<Int> seen;
    for (UInt seed = 1; seed <= 40; ++seed)
    {
        Engine::srand(seed);
        for (Int i = 0; i < 10; ++i)
        {
            members.front()->startRandomWaitIdle();
            seen.insert(members.front()->getState());
        }
    }
    EXPECT_EQ(seen, (std::set<Int>{51, 52, 53, 54, 55, 56, 57}));
}

// A table for four freed while the group waits is taken at the end of the
// boss's next animation, not at a member's; it reads work until the first
// member sits, then idle. Each failed search asks for the tip.
TEST_F(GroupWaiting, AFreedTableForFourIsTakenAtTheBosssNextWaitEnd)
{
    cGame& game = level();
    cTutorialManager& tutorial = *getTutorialManager();
    const cTableUnitPtr table = tableFor4();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->getCapacity(), 4);
    ASSERT_FALSE(table->isBought());
    const MEMBERS_LIST members = group(4);
    members.front()->startNewClient();
    walkAll(members);

    tutorial.setEnabled(true);
    for (Int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        endAnimation(members.front());
        EXPECT_EQ(tutorial.getActiveTipIndex(), Int(TIP32_GROUP_MEMBER_WAITS)) << "asked at each failed search";
        EXPECT_EQ(members.front()->getAfterWaitFunc(), &cMemberUnit::endRandomWaitIdle);
        tutorial.cancelActiveTip();
    }
    tutorial.setEnabled(false);

    table->setBought(true);
    endAnimation(members[1]);
    EXPECT_FALSE(members[1]->getBoundUnit()) << "members never search";
    EXPECT_EQ(table->getState(), US_IDLE);

    endAnimation(members.front());
    EXPECT_EQ(table->getState(), US_WORK);
    for (const cMemberUnitPtr& member : members)
    {
        SCOPED_TRACE(toUTF8(member->getName()));
        EXPECT_EQ(member->getBoundUnit(), table);
        EXPECT_EQ(member->getTable(), table);
        EXPECT_EQ(member->getStateFunc(), &cMemberUnit::taskMove);
        EXPECT_EQ(member->getResumeFunc(), &cMemberUnit::startMoveMemberToTable2);
        EXPECT_FALSE(member->isParkedAtIdlePoint());
        EXPECT_TRUE(member->getMood().isStopped());
        EXPECT_EQ(table->getAccessPoint(member->getIndexAp()).client, member);
    }
    EXPECT_TRUE(game.isGroupIdlePlaceFree()) << "every point freed, the boss out";

    while (table->getState() == US_WORK)
    {
        Bool walking = false;
        for (const cMemberUnitPtr& member : members)
            if (member->getStateFunc() == &cMemberUnit::taskMove)
            {
                member->taskMove();
                walking = true;
            }
        ASSERT_TRUE(walking);
    }
    Int seated = 0;
    for (const cMemberUnitPtr& member : members)
        seated += member->getState() == US_SIT_DOWN_AT_TABLE ? 1 : 0;
    EXPECT_EQ(seated, 1) << "idle again when the first sits down";
    walkAll(members);
    EXPECT_EQ(members.front()->getHolder(), table);
}

// The tables a group never takes, and tables that are not free: a search
// over many draws picks none of them.
TEST_F(GroupWaiting, ExcludedAndBusyTablesAreNeverChosen)
{
    const cTableUnitPtr table = tableFor4();
    ASSERT_TRUE(table);
    table->setBought(true);
    const MEMBERS_LIST members = group(1);
    const cMemberUnitPtr& boss = members.front();
    // Every table a group may take made busy a different way.
    const cGameUnitPtr garbage = make(u"left_cup", u"CoffeeEspresso");
    ASSERT_TRUE(garbage);
    garbage->setState(US_TRASH);
    unit(u"Table1")->addInsideUnits(garbage);
    const cTestClientPtr sitting = newClient(u"Sitting", Point2(36, 26));
    seat(sitting, unit(u"Table2"), 1);
    unit(u"Mebel_sofa")->setState(US_WORK);
    table->getAccessPoint(2).client = sitting;
    std::set<WString> chosen;
    for (UInt seed = 1; seed <= 60; ++seed)
    {
        Engine::srand(seed);
        boss->setBoundUnit(cGameUnitPtr());
        boss->groupLooksForFreeTable();
        if (const cGameUnitPtr found = boss->getBoundUnit())
            chosen.insert(found->getName());
    }
    EXPECT_TRUE(chosen.empty()) << toUTF8(*chosen.begin());

    // Freed, the table for four is the one choice.
    table->getAccessPoint(2).client.reset();
    boss->groupLooksForFreeTable();
    EXPECT_EQ(boss->getBoundUnit(), table);
    unit(u"Table1")->removeInsideUnit(garbage);
    garbage->terminate();
    unit(u"Mebel_sofa")->setState(US_IDLE);
}

// Once the day's client time is over the boss's next animation end sends
// the whole group out, even with a table free.
TEST_F(GroupWaiting, AfterTheDaysClientTimeTheGroupQuitsEvenWithATableFree)
{
    cGame& game = level();
    const MEMBERS_LIST members = group(3);
    members.front()->startNewClient();
    walkAll(members);
    const cTableUnitPtr table = tableFor4();
    table->setBought(true);
    game.onLevelTimeExpired();
    endAnimation(members.front());
    EXPECT_EQ(table->getState(), US_IDLE) << "not reserved";
    for (const cMemberUnitPtr& member : members)
    {
        SCOPED_TRACE(toUTF8(member->getName()));
        EXPECT_TRUE(member->isGoingAway());
        EXPECT_EQ(member->getCurrentStep(), &cClientUnit::taskClientQuit);
        EXPECT_FALSE(member->getBoundUnit());
        EXPECT_FALSE(member->isParkedAtIdlePoint());
    }
}

// A level without "GroupIdlePoints", or with every point taken: the group
// waits where it stands, its moods running, and still searches.
TEST_F(GroupWaiting, WithoutAPlaceToWaitTheGroupWaitsWhereItStands)
{
    const cGameUnitPtr place = idlePoints();
    for (cAccessPoint& point : place->getAccessPoints())
    {
        point.client_state = cAccessPoint::AP_ASSIGNED;
        point.client = tableFor4();
    }
    const MEMBERS_LIST members = group(3);
    std::vector<Vector2> at;
    for (const cMemberUnitPtr& member : members)
        at.push_back(member->getMapPosition());
    members.front()->startNewClient();
    for (std::size_t m = 0; m < members.size(); ++m)
    {
        const cMemberUnitPtr& member = members[m];
        SCOPED_TRACE(toUTF8(member->getName()));
        EXPECT_EQ(member->getIndexAp(), -1);
        EXPECT_FALSE(member->getActionItem()) << "no walk";
        EXPECT_EQ(member->getMapPosition(), at[m]);
        EXPECT_NE(member->getHolder(), place) << "not parked";
        EXPECT_FALSE(member->getMood().isStopped());
        EXPECT_GE(member->getState(), US_VIEW_MENU);
        EXPECT_LE(member->getState(), US_CORRECT_HAIRDRESS);
        EXPECT_EQ(member->getAfterWaitFunc(), &cMemberUnit::endRandomWaitIdle);
    }
    for (cAccessPoint& point : place->getAccessPoints())
    {
        point.client_state = cAccessPoint::AP_FREE;
        point.client.reset();
    }

    // Taken off the level, the place is not there at all.
    level().removeUnitFromUnitsList(place, place->getName());
    ASSERT_FALSE(idlePoints());
    const MEMBERS_LIST others = group(3, Point2(40, 26));
    others.front()->startNewClient();
    for (const cMemberUnitPtr& member : others)
    {
        EXPECT_EQ(member->getIndexAp(), -1);
        EXPECT_FALSE(member->getActionItem());
        EXPECT_EQ(member->getAfterWaitFunc(), &cMemberUnit::endRandomWaitIdle);
    }
    endAnimation(others.front());
    EXPECT_EQ(others.front()->getAfterWaitFunc(), &cMemberUnit::endRandomWaitIdle);
    others.front()->goAway();
    for (const cMemberUnitPtr& member : others)
        EXPECT_TRUE(member->isLeaving());
}

// A member whose mood runs out while the group waits sends the whole group
// away once: every point is freed, the place is free again, the group count
// falls once; a second goAway does nothing.
TEST_F(GroupWaiting, AnExhaustedMemberSendsTheWaitingGroupAwayOnce)
{
    cGame& game = level();
    const MEMBERS_LIST members = group(3);
    members.front()->startNewClient();
    walkAll(members);
    ASSERT_FALSE(game.isGroupIdlePlaceFree());
    const Int groups = game.getGenerator()->getGroupsNumber();
    members[2]->getMood().setMood(0);
    members[2]->process();
    for (const cMemberUnitPtr& member : members)
    {
        SCOPED_TRACE(toUTF8(member->getName()));
        EXPECT_TRUE(member->isLeaving());
        EXPECT_TRUE(member->isGoingAway());
        EXPECT_EQ(member->getIndexAp(), -1);
        EXPECT_FALSE(member->isParkedAtIdlePoint());
        EXPECT_EQ(member->getCurrentStep(), &cClientUnit::taskClientQuit);
    }
    EXPECT_TRUE(game.isGroupIdlePlaceFree());
    EXPECT_EQ(game.getGenerator()->getGroupsNumber(), groups - 1);
    const cActionItemPtr walk = members[1]->getActionItem();
    members[1]->goAway();
    members.front()->goAway();
    EXPECT_EQ(members[1]->getActionItem(), walk) << "a second goAway does nothing";
    EXPECT_EQ(game.getGenerator()->getGroupsNumber(), groups - 1);
}

}  // namespace
