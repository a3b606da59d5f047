// A group at its table on the demo level (group_world.h): the members sit
// down and wait for each other, ask for a waiter all at once, beckon, play
// games together, pay as one through the boss and leave together.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/random.h"
#include "clients/client_unit_type.h"
#include "clients/generator.h"
#include "effects/flying_icon_text.h"
#include "group_world.h"
#include "level/game.h"
#include "level/game_config.h"
#include "orders/order.h"
#include "support/memory_file.h"
#include "ui/text_line.h"
#include "units/product_unit.h"
#include "units/units_config.h"

using namespace ClientTest;

namespace
{

class GroupAtTable : public GroupWorld
{
protected:
    void beforeStart() override
    {
        GroupWorld::beforeStart();
        writeFlyingIconText();
    }
    void SetUp() override
    {
        GroupWorld::SetUp();
        m_ratio = getGameConfig().ratio_for_make_attention;
    }
    void TearDown() override
    {
        getGameConfig().ratio_for_make_attention = m_ratio;
        Engine::setNextDraws({});
        for (const cOrderPtr& order : m_orders)
            order->resetSharedPtrs();
        m_orders.clear();
        m_products.clear();
        GroupWorld::TearDown();
    }

    // A group of _size walked to the table for four and seated; every
    // member's sit-down has ended, so all ask for a waiter.
    MEMBERS_LIST seatedGroup(Int _size, Bool _table_for_four = true)
    {
        tableFor4()->setBought(_table_for_four);
        // From the left of the table for four, the way to each seat its own.
        const MEMBERS_LIST members = group(_size, Point2(19, 33));
        members.front()->startNewClient();
        walkAll(members);
        for (const cMemberUnitPtr& member : members)
            if (member->getState() == US_SIT_DOWN_AT_TABLE)
                endAnimation(member);
        return members;
    }
    static Bool isIdleAtTable(Int _state)
    {
        return _state >= US_TALK1_AT_TABLE && _state <= US_VIEW_MENU_AT_TABLE;
    }
    // The member's order of the products, at level 0.
    cOrderPtr orderOf(const cMemberUnitPtr& _member, std::initializer_list<const char16_t*> _types)
    {
        cOrderPtr order(new cOrder(_member));
        for (const char16_t* type : _types)
        {
            const std::string id = "ordered_" + std::to_string(m_products.size());
            cProductUnitPtr product =
                cOrder::createOrderComponent(WString(id.begin(), id.end()), type, 0);
            m_products.push_back(product);
            order->addOrderItem(product);
        }
        m_orders.push_back(order);
        _member->setClientOrder(order);
        return order;
    }
    // The member's mood at _value, running, flagged for the group.
    static void moodAt(const cMemberUnitPtr& _member, Float _value)
    {
        const Int id = _member->getUniqueId();
        std::string bytes;
        const auto put = [&bytes](UInt _v)
        {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(char(_v >> (8 * i)));
        };
        UInt bits = 0;
        std::memcpy(&bits, &_value, 4);
        put(UInt(id));
        put(0);
        put(1);
        put(bits);
        put(0);
        bytes.push_back(1);
        bytes.push_back(_member->isBoss() ? 1 : 0);
        put(2);
        TestSupport::cMemoryFile file(bytes);
        _member->getMood().load(file);
    }

    Float m_ratio = 0.0f;
    std::vector<cOrderPtr> m_orders;
    std::vector<cProductUnitPtr> m_products;
};

// The first to sit idles while the others still walk; once the last has
// sat, every member asks for a waiter in the same frame and the boss
// beckons; a member still sitting down is cut out of it.
TEST_F(GroupAtTable, TheFirstSeatedIdlesUntilTheLastHasSatThenAllAskAtOnce)
{
    tableFor4()->setBought(true);
    const MEMBERS_LIST members = group(3, Point2(19, 33));
    members.front()->startNewClient();
    cMemberUnitPtr first;
    for (Int frame = 0; frame < 5000 && !first; ++frame)
        for (const cMemberUnitPtr& member : members)
        {
            if (member->getStateFunc() == &cMemberUnit::taskMove)
                member->taskMove();
            if (!first && member->getState() == US_SIT_DOWN_AT_TABLE)
                first = member;
        }
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getAfterWaitFunc(), &cMemberUnit::taskEndSitDownAtTable);
    endAnimation(first);
    EXPECT_TRUE(isIdleAtTable(first->getState())) << first->getState();
    EXPECT_FALSE(first->hasHotSpot());
    EXPECT_EQ(first->getAfterWaitFunc(), &cMemberUnit::endRandomIdleAtTable);
    walkAll(members);
    for (const cMemberUnitPtr& member : members)
        EXPECT_FALSE(member->hasHotSpot()) << "nobody asks before the last has sat";

    cMemberUnitPtr last;
    for (const cMemberUnitPtr& member : members)
        if (member->getState() == US_SIT_DOWN_AT_TABLE)
            last = member;
    ASSERT_TRUE(last);
    endAnimation(last);
    for (const cMemberUnitPtr& member : members)
    {
        SCOPED_TRACE(toUTF8(member->getName()));
        EXPECT_TRUE(member->hasHotSpot());
        EXPECT_EQ(member->getHotSpotType(), HST_MakeOrder);
        EXPECT_EQ(member->getHotSpotCondition(), HSC_Table);
        EXPECT_FALSE(member->getMood().isStopped());
        if (member->isBoss())
            EXPECT_EQ(member->getState(), US_BECKON_AT_TABLE);
        else
            EXPECT_TRUE(isIdleAtTable(member->getState())) << member->getState();
    }
}

// With a ratio of 1 a member waiting for a waiter beckons after every idle
// that did not follow a beckon.
TEST_F(GroupAtTable, WithRatioOneAMemberBeckonsAfterEveryIdleButNeverTwiceInARow)
{
    getGameConfig().ratio_for_make_attention = 1.0f;
    const MEMBERS_LIST members = seatedGroup(2);
    const cMemberUnitPtr& member = members[1];
    ASSERT_TRUE(isIdleAtTable(member->getState()));
    for (Int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        Engine::setNextDraws({0.99});
        endAnimation(member);
        EXPECT_EQ(member->getState(), US_BECKON_AT_TABLE);
        // After the beckon: no game (0.5), an idle (67).
        Engine::setNextDraws({0.5, 67.0});
        endAnimation(member);
        EXPECT_EQ(member->getState(), US_SIT_COMFORTABLY_AT_TABLE);
        EXPECT_EQ(Engine::getNextDrawsCount(), 0);
    }
}

// A draw of exactly 0.33 starts a game for every free player with the same
// time; one just above does not; a group of one never plays.
TEST_F(GroupAtTable, ADrawOfExactlyOneThirdStartsAGameForEveryFreePlayer)
{
    getGameConfig().ratio_for_make_attention = 0.3f;
    const MEMBERS_LIST members = seatedGroup(2, false);
    const cMemberUnitPtr& member = members[1];
    // No beckon (0.31), no game (0.3301), an idle (66).
    Engine::setNextDraws({0.31, 0.3301, 66.0});
    endAnimation(member);
    EXPECT_EQ(member->getState(), US_IDLE_AT_TABLE);
    // No beckon, a game (0.33) of 7.5 s, each player's first game state.
    Engine::setNextDraws({0.31, 0.33, 7.5, 60.0, 61.0});
    endAnimation(member);
    EXPECT_EQ(Engine::getNextDrawsCount(), 0);
    Int state = US_GAME_AT_TABLE;
    for (const cMemberUnitPtr& player : members)
    {
        SCOPED_TRACE(toUTF8(player->getName()));
        EXPECT_EQ(player->getGameTimeLeft(), 7.5f);
        EXPECT_EQ(player->getState(), state++);
        EXPECT_EQ(player->getAfterWaitFunc(), &cMemberUnit::endRandomPlayGame);
    }
    // Time left: the next game state; none left: back to idles.
    Engine::setNextDraws({63.0});
    endAnimation(members[0]);
    EXPECT_EQ(members[0]->getState(), US_TALK1_AT_TABLE);
    EXPECT_EQ(members[0]->getAfterWaitFunc(), &cMemberUnit::endRandomPlayGame);
    members[0]->setGameTimeLeft(-0.01f);
    Engine::setNextDraws({68.0});
    endAnimation(members[0]);
    EXPECT_EQ(members[0]->getState(), US_LOOK_ROUND_AT_TABLE);
    EXPECT_EQ(members[0]->getGameTimeLeft(), 0.0f);

    // A group of one: no game draw at all.
    const MEMBERS_LIST alone = group(1, Point2(20, 30));
    alone.front()->setBoundUnit(unit(u"Table1"));
    alone.front()->setTableUnit(unit(u"Table1"));
    alone.front()->createHotSpot(HST_MakeOrder);
    alone.front()->setState(US_IDLE_AT_TABLE);
    alone.front()->startRandomIdleAtTable();
    Engine::setNextDraws({0.9, 64.0});
    endAnimation(alone.front());
    EXPECT_EQ(alone.front()->getState(), US_TALK2_AT_TABLE);
    EXPECT_EQ(alone.front()->getGameTimeLeft(), 0.0f);
    alone.front()->deleteHotSpot(false);
}

// The last order completed makes the boss pay for all: orders of 10, 12 and
// 8 at a mood of 6.0 and a tip factor of 1 give tips of 5, 6 and 6, one
// payment text of "30" and "+17" over the boss, 47 in cash and score; the
// boss pays (59) and, with no drinking time left, leads the group out.
TEST_F(GroupAtTable, TheBossPaysForTheWholeGroupAndLeadsItOut)
{
    cGame& game = level();
    auto* type = dynamic_cast<cClientUnitType*>(
        getUnitsConfig()->getUnitType(typeId(u"friend")).get());
    ASSERT_TRUE(type);
    type->setTipFactor(1.0f);
    const MEMBERS_LIST members = seatedGroup(3);
    const cOrderPtr boss_order = orderOf(members[0], {u"Cake", u"Tea"});
    orderOf(members[1], {u"Cake", u"Cake"});
    orderOf(members[2], {u"CoffeeCapuccino"});
    for (const cOrderPtr& order : m_orders)
        order->cheat_completeAllProducts();
    ASSERT_EQ(m_orders[0]->getCost(), 10);
    ASSERT_EQ(m_orders[1]->getCost(), 12);
    ASSERT_EQ(m_orders[2]->getCost(), 8);
    for (const cMemberUnitPtr& member : members)
        moodAt(member, 6.0f);
    members[1]->deleteHotSpot(false);
    members[2]->deleteHotSpot(false);
    const Int cash = game.getEarnedMoney();
    const Int score = game.getLevelScore();
    const Int groups = game.getGenerator()->getGroupsNumber();

    EXPECT_TRUE(members[0]->WO_checkOrder(m_products[0]));
    EXPECT_EQ(game.getEarnedMoney() - cash, 47);
    EXPECT_EQ(game.getLevelScore() - score, 47);
    for (const cMemberUnitPtr& member : members)
    {
        EXPECT_TRUE(member->getPaidFlag());
        EXPECT_TRUE(member->getOrder()->isPaid());
        EXPECT_TRUE(member->getMood().isStopped());
    }
    const std::vector<cFlyingIconText*> texts = flyingIconTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(std::u16string(texts[0]->getTextLine()->getText()), u"30");
    EXPECT_EQ(std::u16string(texts[0]->getTipLine()->getText()), u"+17");
    EXPECT_EQ(members[0]->getGratuityOffset(), Vector2(0.0f, -120.0f));
    EXPECT_EQ(members[0]->getState(), US_PAYMENT_AT_TABLE);
    EXPECT_EQ(members[0]->getAfterWaitFunc(), &cMemberUnit::DA_makeDecision);

    endAnimation(members[0]);
    for (const cMemberUnitPtr& member : members)
    {
        SCOPED_TRACE(toUTF8(member->getName()));
        EXPECT_TRUE(member->isLeaving());
        EXPECT_EQ(member->getState(), US_STAND_UP_AT_TABLE);
    }
    EXPECT_EQ(game.getGenerator()->getGroupsNumber(), groups) << "counted off as the boss walks out, not yet";
}

// One member whose mood runs out at the table makes all of them stand up.
TEST_F(GroupAtTable, AnExhaustedMemberAtTheTableStandsTheWholeGroupUp)
{
    const MEMBERS_LIST members = seatedGroup(3);
    members[1]->getMood().setMood(0);
    members[1]->process();
    for (const cMemberUnitPtr& member : members)
    {
        SCOPED_TRACE(toUTF8(member->getName()));
        EXPECT_TRUE(member->isLeaving());
        EXPECT_FALSE(member->hasHotSpot());
        EXPECT_EQ(member->getState(), US_STAND_UP_AT_TABLE);
        EXPECT_EQ(member->getAfterAnimationStep(), &cClientUnit::DA_finishStandUp);
    }
}

// At the exit only the boss reports the group to the level, and lets go of
// the others, which then answer as groups of their own.
TEST_F(GroupAtTable, OnlyTheBossReportsTheGroupAtTheExit)
{
    cGame& game = level();
    const MEMBERS_LIST members = seatedGroup(3);
    const Int left = game.getClientsLeft();
    for (const cMemberUnitPtr& member : members)
        member->onToGraveMoveActionFinished(cActionItemPtr());
    EXPECT_EQ(game.getClientsLeft(), left - 1);
    EXPECT_FALSE(members[1]->getHolder());
    EXPECT_EQ(members[1]->getGroupSize(), 1);
    EXPECT_FALSE(members[2]->isGroupMoving());
}

}  // namespace
